// The grid's painter table: which painter DrawControl runs for a control of each class on the
// record panel.
#include "tests/grid/GridFixture.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/vcl/TypInfo.h"

#include <functional>

using namespace gridtest;

namespace {

// Logs the painter DrawControl chose, drawing nothing.
class TPainterLogGrid : public TTestGrid {
    PLX_CLASS(TPainterLogGrid, TTestGrid)
    explicit TPainterLogGrid(TComponent* owner) : TTestGrid(owner) {}
    // Painter names in the order they ran; a test clears this before the call it checks, because
    // painting done while the grid is being set up is logged here too.
    std::vector<std::string> Ran;

// The stringised name is both the override and the log entry, so the two cannot drift apart, and
// override stops the build if the grid has no such virtual painter.
#define LOG_PAINTER(Name)                                                                          \
    void Name(TControl*, const TRect&) override {                                                  \
        Ran.push_back(#Name);                                                                      \
    }
    LOG_PAINTER(DrawBevel)
    LOG_PAINTER(DrawGroupBox)
    LOG_PAINTER(DrawLabel)
    LOG_PAINTER(DrawDBCheckBox)
    LOG_PAINTER(DrawDBComboBox)
    LOG_PAINTER(DrawDBEdit)
    LOG_PAINTER(DrawDBImage)
    LOG_PAINTER(DrawDBListBox)
    LOG_PAINTER(DrawDBLookupList)
    LOG_PAINTER(DrawDBLookupCombo)
    LOG_PAINTER(DrawDBMemo)
    LOG_PAINTER(DrawDBRadioGroup)
    LOG_PAINTER(DrawDBComboBoxPlus)
    LOG_PAINTER(DrawDBLookupComboPlus)
    LOG_PAINTER(DrawOvcDbNumericField)
    LOG_PAINTER(DrawOvcDbPictureField)
    LOG_PAINTER(DrawOvcDbSimpleField)
    LOG_PAINTER(DrawDBText)
    LOG_PAINTER(DrawWwDBLookupCombo)
#undef LOG_PAINTER
    void DrawPanel(TPanel*, const TRect&) override {
        // Written out because this painter takes a TPanel* where the macro's take a TControl*. It
        // doesn't call the inherited version, so nothing reaches Painted.
        Ran.push_back("DrawPanel");
    }
};

// A user's descendant of a listed class, not registered.
class TMyDBMemo : public TDBMemo {
    // CreateComponentByName can't make this class, so the test constructs it directly; its painter
    // has to be found through its ancestor TDBMemo.
    PLX_CLASS(TMyDBMemo, TDBMemo)
    explicit TMyDBMemo(TComponent* owner) : TDBMemo(owner) {}
};

struct PainterCase {
    const char* ClassName; // made by name through the class registry, except TMyDBMemo
    const char* Painter;   // "" for no image
};

// The painter strings are compared as text with what LOG_PAINTER records, so they must match the
// method names exactly.
const PainterCase kCases[] = {
    {"TDBEdit", "DrawDBEdit"},
    {"TLabel", "DrawLabel"},
    {"TDBText", "DrawDBText"},
    {"TDBComboBox", "DrawDBComboBox"},
    {"TwwDBComboBox", "DrawDBComboBox"},
    {"TDBLookupCombo", "DrawDBLookupCombo"},
    {"TwwDBLookupCombo", "DrawWwDBLookupCombo"},
    {"TDBComboBoxPlus", "DrawDBComboBoxPlus"},
    {"TDBLookupComboPlus", "DrawDBLookupComboPlus"},
    {"TOvcDbSimpleField", "DrawOvcDbSimpleField"},
    {"TOvcDbPictureField", "DrawOvcDbPictureField"},
    {"TOvcDbNumericField", "DrawOvcDbNumericField"},
    {"TBevel", "DrawBevel"},
    {"TPanel", "DrawPanel"},
    {"TGroupBox", "DrawGroupBox"},
    {"TDBRadioGroup", "DrawDBRadioGroup"},
    {"TDBCheckBox", "DrawDBCheckBox"},
    {"TDBMemo", "DrawDBMemo"},
    {"TDBImage", "DrawDBImage"},
    {"TDBListBox", "DrawDBListBox"},
    {"TDBLookupList", "DrawDBLookupList"},
    {"TMyDBMemo", "DrawDBMemo"},
    // Classes the table leaves out, among them the bases of listed classes.
    {"TEdit", ""},
    {"TButton", ""},
    {"TCheckBox", ""},
    {"TComboBox", ""},
    {"TMemo", ""},
    {"TListBox", ""},
};

TEST_F(GridTest, DrawControlRunsThePainterOfTheFirstListedClassOfTheControl) {
    MakeForm();
    // A local grid, not the fixture's: the member grid stays null here, so PaintAll and PixelAt
    // must not be used in this test.
    auto* logGrid = new TPainterLogGrid(form);
    logGrid->SetName("Grid");
    logGrid->SetParent(form);
    logGrid->SetBounds(10, 10, 300, 150);
    logGrid->SetDataSource(source);
    logGrid->SetRecordPanel(panel);
    form->Show();
    Pump();
    // The panel's 200 x 40 size placed one record down (top 40, bottom 80). The logging painters
    // ignore it.
    const TRect origin{0, 40, 200, 80};
    for (const PainterCase& c : kCases) {
        SCOPED_TRACE(c.ClassName);
        TComponent* made = std::string(c.ClassName) == "TMyDBMemo"
                               ? new TMyDBMemo(form)
                               : CreateComponentByName(c.ClassName, form);
        // A null here ends the whole test, not just this case, since the next lines dereference
        // it.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassName(), c.ClassName);
        auto* control = As<TControl>(made);
        control->SetParent(panel);
        control->SetBounds(20, 10, 60, 20);
        // Cleared only after the control is placed, so that painting caused by SetParent or
        // SetBounds would not count.
        logGrid->Ran.clear();
        logGrid->DrawControl(control, origin);
        // An empty name gives an empty list and "DrawLabel" a list of one, so the comparison also
        // catches a second painter run for the same control.
        const std::vector<std::string> expected =
            *c.Painter ? std::vector<std::string>{c.Painter} : std::vector<std::string>{};
        EXPECT_EQ(logGrid->Ran, expected);
        // Removed before the next case, so the panel never holds controls from two cases; the
        // non-fatal check above lets a failed case get here too.
        delete made;
    }
}

} // namespace
