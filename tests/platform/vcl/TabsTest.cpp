// The tab set: choosing tabs by mouse and keys, OnChange's veto, and a tab set driving a
// notebook the way the demonstration's main form does.
#include "platform/vcl/Tabs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"

#include "VclFixture.h"

using namespace win;
using namespace vcltest;

namespace {

// A form with a notebook over a tab set, wired as the demonstration wires them.
class TTabForm : public TProbeForm {
    PLX_CLASS(TTabForm, TProbeForm)
    explicit TTabForm(TComponent* owner) : TProbeForm(owner) {}
    TTabSet* TabSet1 = nullptr;
    TNotebook* Notebook1 = nullptr;
    int Refuse = -2; // a tab whose change is refused
    std::vector<std::string> Log;

    void TabSet1Change(TObject*, Integer NewTab, bool& AllowChange) {
        Log.push_back("change " + std::to_string(NewTab));
        AllowChange = NewTab != Refuse;
        if (AllowChange) Notebook1->SetPageIndex(NewTab);
    }
    void Notebook1PageChanged(TObject*) {
        Log.push_back("page " + std::to_string(Notebook1->PageIndex()));
    }
};

class TabsTest : public VclTest {
  protected:
    void SetUp() override {
        VclTest::SetUp();
        ControlsInitialization();
        ExtCtrlsInitialization();
        TabsInitialization();
        ::RegisterClass<TTabForm>()
            .Method("TabSet1Change", &TTabForm::TabSet1Change)
            .Method("Notebook1PageChanged", &TTabForm::Notebook1PageChanged);
    }
    TTabForm* ReadForm() {
        auto* f = new TTabForm(Application);
        const char* text = "object Form: TTabForm\n"
                           "  Width = 400\n  Height = 300\n"
                           "  object TabSet1: TTabSet\n"
                           "    Left = 0\n    Top = 200\n    Width = 392\n    Height = 25\n"
                           "    Align = alBottom\n"
                           "    Font.Color = clBlue\n    Font.Height = -16\n"
                           "    Font.Name = 'Arial'\n    Font.Style = [fsBold]\n"
                           "    Tabs.Strings = (\n      'Introduction'\n      'Main Demo'\n"
                           "      'Box Demo')\n"
                           "    TabIndex = 0\n"
                           "    OnChange = TabSet1Change\n"
                           "  end\n"
                           "  object Notebook1: TNotebook\n"
                           "    Align = alClient\n    TabOrder = 1\n"
                           "    OnPageChanged = Notebook1PageChanged\n"
                           "    object TPage\n      Caption = 'Introduction'\n    end\n"
                           "    object TPage\n      Caption = 'Main Demo'\n    end\n"
                           "    object TPage\n      Caption = 'Box Demo'\n    end\n"
                           "  end\n"
                           "end\n";
        TReader::ReadRootComponent(f, text, "tabs.dfm");
        f->TabSet1 = As<TTabSet>(f->FindComponent("TabSet1"));
        f->Notebook1 = As<TNotebook>(f->FindComponent("Notebook1"));
        return f;
    }
    static void ClickAt(TControl* c, TPoint p) {
        POINT s = c->ClientToScreen(p);
        user::QueueMouse(user::Mouse::Move, s.x, s.y);
        user::QueueMouse(user::Mouse::LeftDown, s.x, s.y);
        user::QueueMouse(user::Mouse::LeftUp, s.x, s.y);
        Pump();
    }
    static TPoint Middle(const TRect& r) {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(TabsTest, ClicksAndKeysSwitchTheNotebookPages) {
    TTabForm* f = ReadForm();
    ASSERT_NE(f->TabSet1, nullptr);
    ASSERT_NE(f->Notebook1, nullptr);
    TTabSet* tabs = f->TabSet1;
    EXPECT_EQ(tabs->Tabs()->Count(), 3);
    EXPECT_EQ(tabs->TabIndex(), 0);
    EXPECT_EQ(tabs->Font()->Color(), clBlue);
    f->Show();
    Pump();
    // Along the bottom of the form, under the notebook.
    EXPECT_EQ(tabs->Top() + tabs->Height(), f->ClientHeight());
    EXPECT_EQ(f->Notebook1->Height(), tabs->Top());

    // Tabs stand side by side, each wide enough for its text.
    TRect r0 = tabs->TabRect(0), r1 = tabs->TabRect(1), r2 = tabs->TabRect(2);
    EXPECT_LT(r0.left, r1.left);
    EXPECT_LT(r1.left, r2.left);
    EXPECT_GE(r1.right - r1.left, tabs->Canvas()->TextWidth("Main Demo"));
    EXPECT_EQ(tabs->ItemAtPos(Middle(r1)), 1);
    EXPECT_EQ(tabs->ItemAtPos({r2.right + 5, 5}), -1);

    ClickAt(tabs, Middle(r2));
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(f->Notebook1->PageIndex(), 2);
    EXPECT_TRUE(f->Notebook1->Page(2)->Visible());
    EXPECT_FALSE(f->Notebook1->Page(0)->Visible());
    // Clicking the shown tab again changes nothing.
    ClickAt(tabs, Middle(r2));
    EXPECT_EQ(f->Log, (std::vector<std::string>{"change 2", "page 2"}));

    // With the focus, Left and Right walk the tabs, wrapping round.
    tabs->SetTabStop(true);
    tabs->SetFocus();
    Key(VK_RIGHT);
    EXPECT_EQ(tabs->TabIndex(), 0);
    EXPECT_EQ(f->Notebook1->PageIndex(), 0);
    Key(VK_LEFT);
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(f->Notebook1->PageIndex(), 2);

    // OnChange may refuse a tab: nothing moves.
    f->Refuse = 1;
    f->Log.clear();
    ClickAt(tabs, Middle(r1));
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(f->Notebook1->PageIndex(), 2);
    EXPECT_EQ(f->Log, (std::vector<std::string>{"change 1"}));
}

TEST_F(TabsTest, ShownTabIsPaintedInTheSelectedColour) {
    auto* f = MakeForm();
    auto* tabs = new TTabSet(f);
    tabs->SetParent(f);
    tabs->SetBounds(0, 100, 300, 25);
    tabs->Tabs()->Add("One");
    tabs->Tabs()->Add("Two");
    tabs->SetSelectedColor(clLime);
    tabs->SetUnselectedColor(clAqua);
    tabs->SetTabIndex(1);
    f->Show();
    Pump();
    auto pixel = [&](TPoint p) { return ScreenPixel(tabs->ClientToScreen(p)); };
    TRect r0 = tabs->TabRect(0), r1 = tabs->TabRect(1);
    // Near the bottom of each tab, inside its slants and below the text.
    EXPECT_EQ(pixel({r0.left + 8, r0.bottom - 3}), RGB(0, 255, 255));
    EXPECT_EQ(pixel({r1.left + 8, r1.bottom - 3}), RGB(0, 255, 0));
    // The frame line runs along the top except where the shown tab opens into the page.
    EXPECT_EQ(pixel({r0.left + 8, 0}), RGB(0, 0, 0));
    EXPECT_EQ(pixel({(r1.left + r1.right) / 2, 0}), RGB(0, 255, 0));
    EXPECT_EQ(pixel({r1.right + 20, 0}), RGB(0, 0, 0));
    EXPECT_EQ(pixel({r1.right + 20, 10}), GetSysColor(COLOR_BTNFACE));
}

TEST_F(TabsTest, TabIndexOutOfRangeIsRefused) {
    auto* f = MakeForm();
    auto* tabs = new TTabSet(f);
    tabs->SetParent(f);
    tabs->Tabs()->Add("One");
    EXPECT_THROW(tabs->SetTabIndex(1), EInvalidOperation);
    EXPECT_THROW(tabs->SetTabIndex(-2), EInvalidOperation);
    tabs->SetTabIndex(0);
    EXPECT_EQ(tabs->TabIndex(), 0);
    tabs->SetTabIndex(-1);
    EXPECT_EQ(tabs->TabIndex(), -1);
    // Removing the tab shown leaves a valid index.
    tabs->SetTabIndex(0);
    tabs->Tabs()->Clear();
    EXPECT_EQ(tabs->TabIndex(), -1);
}

} // namespace
