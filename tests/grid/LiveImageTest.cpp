// Live against painted: a record panel of the main demonstration page's shape (eleven borderless
// data edits, a bevel, a label, a group box with a data text) over the sample CUSTOMER table. A
// record is shot while it is the current record (the live panel over it), then shot again as a
// painted record image after the dataset moved to the next record; the record keeps its screen
// rows. Every control, and the panel's own background, must show the same pixels in both shots,
// in both looks, with the grid's UseFont and UseColor off and the focus outside the panel.
//
// Left out of the count: the caret, the selection and the focus rectangle (the focus is outside
// the panel, so none shows), and everything outside the record panel. Every control of this
// panel counts: its label and data text fit on one line, no caption holds a tab or a value an
// "&", no edit is disabled and none has a CharCase.
#include "tests/grid/GridFixture.h"
#include "tools/mkdemodb/DemoDb.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/image/Png.h"

#include <cstdio>

using namespace win;
using namespace gridtest;

namespace {

struct EditRow {
    const char* name;
    int l, t, w, h;
    const char* field;
    Integer maxLength;
    bool autoSize;
};

// The record panel's edits in stored order.
const EditRow kEdits[] = {
    {"DBEdit1", 8, 3, 123, 16, "Company", 30, false},
    {"DBEdit2", 8, 20, 123, 16, "Addr1", 30, false},
    {"DBEdit3", 8, 37, 123, 16, "Addr2", 30, false},
    {"DBEdit8", 135, 3, 123, 16, "Phone", 15, false},
    {"DBEdit9", 135, 20, 123, 16, "FAX", 15, false},
    {"DBEdit10", 135, 37, 123, 16, "Contact", 20, false},
    {"DBEdit4", 8, 54, 123, 16, "City", 15, false},
    {"DBEdit11", 295, 65, 41, 14, "TaxRate", 0, true},
    {"DBEdit5", 8, 71, 61, 16, "State", 20, false},
    {"DBEdit6", 71, 71, 60, 16, "Country", 20, false},
};

class LiveImageTest : public GridTest {
  protected:
    TwwTable* customers = nullptr;
    std::vector<TControl*> counted; // the controls compared, in panel child order and nested

    void MakeMainPanel() {
        demodb::MakeDemoDatabase(dir);
        form = VclTest::MakeForm();
        form->SetBounds(0, 0, 620, 460);
        customers = new TwwTable(form);
        customers->SetDatabaseName(dir);
        customers->SetTableName("CUSTOMER.DB");
        customers->SetIndexFieldNames("CustNo");
        customers->Open();
        source = new TwwDataSource(form);
        source->SetDataSet(customers);

        panel = MakePanel("MainRecordPanel", form, 20, 9, 382, 92);
        panel->SetBevelInner(bvLowered);
        panel->Font()->SetColor(clBlack);
        panel->Font()->SetHeight(-11);
        panel->Font()->SetName("Arial");

        auto* bevel = new TBevel(form);
        bevel->SetName("MainRecordBevel");
        bevel->SetParent(panel);
        bevel->SetBounds(272, 46, 89, 38);
        bevel->SetShape(bsFrame);
        auto* label = new TLabel(form);
        label->SetName("MainRecordLabel");
        label->SetParent(panel);
        label->SetAutoSize(false);
        label->SetBounds(286, 49, 59, 14);
        label->SetAlignment(taCenter);
        label->SetCaption("Tax Rate");
        for (const EditRow& e : kEdits) AddEdit(e);
        auto* box = new TGroupBox(form);
        box->SetName("MainRecordGroupBox");
        box->SetParent(panel);
        box->SetBounds(272, 4, 89, 39);
        box->SetCaption("Customer #");
        auto* text = new TDBText(form);
        text->SetName("DBText1");
        text->SetParent(box);
        text->SetBounds(26, 19, 42, 14);
        text->SetAlignment(taCenter);
        text->SetDataSource(source);
        text->SetDataField("CustNo");
        AddEdit({"DBEdit7", 135, 71, 60, 16, "Zip", 10, false});

        for (int i = 0; i < panel->ControlCount(); ++i) counted.push_back(panel->Controls(i));
        counted.push_back(text);

        grid = new TTestGrid(form);
        grid->SetName("MainPLX");
        grid->SetParent(form);
        grid->SetBounds(8, 8, 411, 374);
        grid->SetOptions(TwwDBGridOptions{} + dgEditing + dgIndicator + dgRowLines +
                         dgConfirmDelete + dgCancelOnExit);
        grid->SetUseColor(false);
        grid->SetUseFont(false);
        grid->Font()->SetName("Courier New");
        grid->Font()->SetHeight(-11);
        // The focus outside the record panel.
        auto* outside = new TEdit(form);
        outside->SetName("Outside");
        outside->SetParent(form);
        outside->SetBounds(440, 20, 100, 20);
        form->Show();
        grid->SetDataSource(source);
        grid->SetRecordPanel(panel);
        outside->SetFocus();
        Pump();
    }
    void AddEdit(const EditRow& e) {
        auto* edit = new TDBEdit(form);
        edit->SetName(e.name);
        edit->SetParent(panel);
        edit->SetBorderStyle(bsNone);
        edit->SetAutoSize(e.autoSize);
        edit->SetBounds(Integer(e.l), Integer(e.t), Integer(e.w), Integer(e.h));
        edit->SetMaxLength(e.maxLength);
        edit->SetDataSource(source);
        edit->SetDataField(e.field);
    }
    static std::vector<uint32_t> Shot() { return gdi::Screen().px; }
};

TEST_F(LiveImageTest, APaintedRecordMatchesTheLivePanelInBothLooks) {
    for (bool newLook : {false, true}) {
        SCOPED_TRACE(newLook ? "new look" : "old look");
        NewLookActive = newLook;
        counted.clear();
        MakeMainPanel();
        customers->First();
        customers->Next(); // the record compared is the second, away from the top row
        PaintAll();
        const POINT at = panel->ClientToScreen({0, 0});
        const TRect panelRect{at.x, at.y, at.x + panel->Width(), at.y + panel->Height()};
        const std::vector<uint32_t> live = Shot();
        image::WritePng(gdi::Screen(), std::string(PLX_BUILD_DIR) + "/grid-live-" +
                                           (newLook ? "new" : "old") + ".png");

        customers->Next();
        PaintAll();
        ASSERT_NE(panel->ClientToScreen({0, 0}).y, at.y) << "the live panel moved on";
        const std::vector<uint32_t> painted = Shot();
        image::WritePng(gdi::Screen(), std::string(PLX_BUILD_DIR) + "/grid-painted-" +
                                           (newLook ? "new" : "old") + ".png");

        const int W = gdi::Screen().width;
        auto differ = [&](const TRect& r, int& n) {
            int d = 0;
            n = 0;
            for (int y = std::max(r.top, panelRect.top); y < std::min(r.bottom, panelRect.bottom);
                 ++y)
                for (int x = std::max(r.left, panelRect.left);
                     x < std::min(r.right, panelRect.right); ++x) {
                    ++n;
                    size_t i = size_t(y) * size_t(W) + size_t(x);
                    if (live[i] != painted[i]) {
                        if (d < 6)
                            std::printf("  at %d,%d live %06x painted %06x\n", x - r.left,
                                        y - r.top, live[i], painted[i]);
                        ++d;
                    }
                }
            return d;
        };
        std::vector<TRect> grown;
        for (TControl* c : counted) {
            // Where the control stood on the screen while its record was current.
            POINT p{at.x, at.y};
            for (TControl* k = c; k != panel; k = k->Parent()) {
                p.x += k->Left();
                p.y += k->Top();
            }
            TRect r{p.x - 1, p.y - 1, p.x + c->Width() + 1, p.y + c->Height() + 1};
            grown.push_back(r);
            int n = 0;
            const int d = differ(r, n);
            std::printf("%s: %d of %d pixels differ\n", c->Name().c_str(), d, n);
            EXPECT_EQ(d, 0) << c->Name();
        }
        // The panel's own background: every pixel of the panel outside the controls.
        int d = 0, n = 0;
        for (int y = panelRect.top; y < panelRect.bottom; ++y)
            for (int x = panelRect.left; x < panelRect.right; ++x) {
                bool inside = false;
                for (const TRect& r : grown)
                    inside = inside || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
                if (inside) continue;
                ++n;
                size_t i = size_t(y) * size_t(W) + size_t(x);
                if (live[i] != painted[i]) ++d;
            }
        std::printf("MainRecordPanel: %d of %d pixels differ\n", d, n);
        EXPECT_EQ(d, 0);

        TearDown();
        SetUp();
    }
    NewLookActive = false;
}

} // namespace
