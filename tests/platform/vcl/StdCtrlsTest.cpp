// StdCtrls: what a user notices of each standard control, driven by queued mouse and keys.
#include "VclFixture.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/gdi/Fonts.h"

using namespace win;
using namespace vcltest;

namespace {

class StdCtrlsTest : public VclTest {
  protected:
    void SetUp() override {
        VclTest::SetUp();
        StdCtrlsInitialization();
        SetClipboardText("");
    }
    // A shown form in the test face (cell 13, every character 7 wide).
    TProbeForm* Form() {
        TProbeForm* f = MakeForm();
        f->Font()->SetName(gdi::kTestFaceName);
        f->Font()->SetHeight(13);
        f->Show();
        Pump();
        return f;
    }
    template <typename T>
    T* Add(TWinControl* parent, const char* name, int x, int y, int w, int h) {
        T* c = new T(parent);
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(Integer(x), Integer(y), Integer(w), Integer(h));
        return c;
    }
    static void Type(const std::string& s) {
        for (char ch : s) user::QueueChar(ch);
        Pump();
    }
    static void Chord(UINT mod, UINT vk) {
        user::QueueKey(mod, true);
        user::QueueKey(vk, true);
        user::QueueKey(vk, false);
        user::QueueKey(mod, false);
        Pump();
    }
    static void ClickAt(TControl* c, int x, int y) {
        POINT p = c->ClientToScreen({x, y});
        user::QueueMouse(user::Mouse::Move, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftUp, p.x, p.y);
        Pump();
    }
    struct TCounts {
        int Changes = 0, Clicks = 0;
        void Changed(TObject*) { ++Changes; }
        void Clicked(TObject*) { ++Clicks; }
    } Counts;
};

// ---- Edit -------------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, EditTypingMovesTheCaretAndShiftKeysSelect) {
    TProbeForm* f = Form();
    auto* e = Add<TEdit>(f, "E", 10, 10, 120, 21);
    e->OnChange = TNotifyEvent(&Counts, &TCounts::Changed);
    Click(e);
    ASSERT_TRUE(e->Focused());
    Type("hello");
    EXPECT_EQ(e->Text(), "hello");
    EXPECT_EQ(Counts.Changes, 5);
    EXPECT_EQ(e->SelStart(), 5);
    // Old look, single border: the text starts at the margin of the font (3 for the test face
    // beside the 16-pixel system font), and the caret stands after five 7-pixel characters.
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 3 + 5 * 7);
    EXPECT_EQ(caret.y, 3);

    Key(VK_HOME, true); // Shift+Home selects back to the start
    EXPECT_EQ(e->SelStart(), 0);
    EXPECT_EQ(e->SelLength(), 5);
    Key(VK_RIGHT); // collapses to the end of the selection
    EXPECT_EQ(e->SelStart(), 5);
    EXPECT_EQ(e->SelLength(), 0);
    Key(VK_LEFT);
    Key(VK_LEFT, true);
    Key(VK_LEFT, true);
    EXPECT_EQ(e->SelStart(), 2);
    EXPECT_EQ(e->SelText(), "ll");
    Key(VK_DELETE);
    EXPECT_EQ(e->Text(), "heo");
    Key(VK_BACK); // WM_CHAR 8 from the key
    EXPECT_EQ(e->Text(), "ho");
    Key(VK_END);
    Key(VK_BACK);
    EXPECT_EQ(e->Text(), "h");
    EXPECT_EQ(e->SelStart(), 1);
}

TEST_F(StdCtrlsTest, EditClipboardCopiesCutsAndPastesWithinTheProgram) {
    TProbeForm* f = Form();
    auto* e = Add<TEdit>(f, "E", 10, 10, 120, 21);
    Click(e);
    Type("abc def");
    Chord(VK_CONTROL, 'A');
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(ClipboardText(), "abc def");
    Key(VK_HOME);
    Key(VK_RIGHT, true);
    Key(VK_RIGHT, true);
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(ClipboardText(), "ab");
    EXPECT_EQ(e->Text(), "c def");
    Key(VK_END);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(e->Text(), "c defab");
    // Shift+Insert pastes too, and a pasted line break ends the pasted text.
    SetClipboardText("xy\r\nz");
    Chord(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(e->Text(), "c defabxy");
    // A password edit gives nothing to the clipboard.
    e->SetPasswordChar('*');
    e->SelectAll();
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(ClipboardText(), "xy\r\nz");
}

TEST_F(StdCtrlsTest, EditLimitsAndCaseAndReadOnly) {
    TProbeForm* f = Form();
    auto* e = Add<TEdit>(f, "E", 10, 10, 120, 21);
    Click(e);
    e->SetMaxLength(4);
    Type("abcdef");
    EXPECT_EQ(e->Text(), "abcd");
    e->SetMaxLength(0);
    e->SetCharCase(ecUpperCase);
    EXPECT_EQ(e->Text(), "ABCD");
    EXPECT_EQ(e->SelStart(), 0); // a new text puts the caret at its start
    Key(VK_END);
    Type("x");
    EXPECT_EQ(e->Text(), "ABCDX");
    e->SetReadOnly(true);
    Type("y");
    Key(VK_BACK);
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(e->Text(), "ABCDX");
    // A text longer than 255 characters is cut.
    e->SetText(String(300, 'q'));
    EXPECT_EQ(e->Text().size(), 255u);
}

TEST_F(StdCtrlsTest, EditMousePlacesTheCaretAndDragSelects) {
    TProbeForm* f = Form();
    auto* e = Add<TEdit>(f, "E", 10, 10, 120, 21);
    e->SetText("abcdefgh");
    Click(e);
    // Focus by the mouse selects nothing: the caret goes to the nearest boundary.
    EXPECT_EQ(e->SelLength(), 0);
    ClickAt(e, 3 + 2 * 7 + 2, 8); // just right of the boundary after "ab"
    EXPECT_EQ(e->SelStart(), 2);
    POINT a = e->ClientToScreen({3 + 1 * 7, 8}), b = e->ClientToScreen({3 + 4 * 7 + 1, 8});
    user::QueueMouse(user::Mouse::Move, a.x, a.y);
    user::QueueMouse(user::Mouse::LeftDown, a.x, a.y);
    user::QueueMouse(user::Mouse::Move, b.x, b.y);
    user::QueueMouse(user::Mouse::LeftUp, b.x, b.y);
    Pump();
    EXPECT_EQ(e->SelStart(), 1);
    EXPECT_EQ(e->SelText(), "bcd");
    // Tab into an edit selects all of it.
    auto* e2 = Add<TEdit>(f, "E2", 10, 40, 120, 21);
    e2->SetText("tabbed");
    Key(VK_TAB);
    ASSERT_TRUE(e2->Focused());
    EXPECT_EQ(e2->SelLength(), 6);
    // The edit's window class shows the I-beam.
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(HInstance, "TEdit", &wc));
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_IBEAM));
}

// A double click selects the word under the pointer, so typing replaces that word only; in a
// password edit it selects the whole text.
TEST_F(StdCtrlsTest, EditDoubleClickSelectsTheWord) {
    TProbeForm* f = Form();
    auto* e = Add<TEdit>(f, "E", 10, 10, 120, 21);
    e->SetText("ab cdef gh");
    struct Case {
        int at; // the character the pointer is over
        const char* word;
    } cases[] = {{4, "cdef"}, {0, "ab"}, {9, "gh"}};
    for (const Case& c : cases) {
        ClickAt(e, 3 + c.at * 7 + 2, 8);
        ClickAt(e, 3 + c.at * 7 + 2, 8);
        EXPECT_EQ(e->SelText(), c.word) << c.at;
    }
    ClickAt(e, 3 + 4 * 7 + 2, 8);
    ClickAt(e, 3 + 4 * 7 + 2, 8);
    user::QueueChar('X');
    Pump();
    EXPECT_EQ(e->Text(), "ab X gh");
    e->SetPasswordChar('*');
    ClickAt(e, 3 + 1 * 7 + 2, 8);
    ClickAt(e, 3 + 1 * 7 + 2, 8);
    EXPECT_EQ(e->SelLength(), 7);
}

TEST_F(StdCtrlsTest, EditSelectsAllOnlyWhenTabbedInto) {
    TProbeForm* f = Form();
    auto* e = Add<TEdit>(f, "E", 10, 10, 120, 21);
    auto* other = Add<TEdit>(f, "O", 10, 40, 120, 21);
    e->SetText("abcdef");
    Click(e);
    ClickAt(e, 3 + 2 * 7, 8);
    Key(VK_RIGHT, true);
    ASSERT_EQ(e->SelStart(), 2);
    ASSERT_EQ(e->SelLength(), 1);
    // Hidden while focused (as the grid hides its live panel to paint) and focused again by
    // the program: text, caret and selection stay.
    e->SetVisible(false);
    Pump();
    EXPECT_FALSE(e->Focused());
    e->SetVisible(true);
    e->SetFocus();
    Pump();
    ASSERT_TRUE(e->Focused());
    EXPECT_EQ(e->Text(), "abcdef");
    EXPECT_EQ(e->SelStart(), 2);
    EXPECT_EQ(e->SelLength(), 1);
    // Focus by the program from another control keeps them too; Shift+Tab back selects all.
    other->SetFocus();
    e->SetFocus();
    EXPECT_EQ(e->SelLength(), 1);
    other->SetFocus();
    Key(VK_TAB, true);
    ASSERT_TRUE(e->Focused());
    EXPECT_EQ(e->SelStart(), 0);
    EXPECT_EQ(e->SelLength(), 6);
}

// ---- Label ------------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, LabelAcceleratorFocusesItsFocusControl) {
    TProbeForm* f = Form();
    auto* e1 = Add<TEdit>(f, "E1", 10, 10, 100, 21);
    auto* e2 = Add<TEdit>(f, "E2", 10, 60, 100, 21);
    auto* l = Add<TLabel>(f, "L", 10, 40, 60, 15);
    l->SetCaption("&Name");
    l->SetFocusControl(e2);
    Click(e1);
    ASSERT_TRUE(e1->Focused());
    Chord(VK_MENU, 'X'); // no label owns X
    EXPECT_TRUE(e1->Focused());
    Chord(VK_MENU, 'N');
    EXPECT_TRUE(e2->Focused());
    EXPECT_EQ(f->ActiveControl(), e2);
    EXPECT_EQ(e2->Text(), ""); // the Alt+N is no character for the edit
    // Also while a window of no standard control (a panel, a notebook) has the focus.
    auto* p = Add<TPanel>(f, "P", 200, 100, 50, 50);
    p->SetFocus();
    ASSERT_TRUE(p->Focused());
    Chord(VK_MENU, 'N');
    EXPECT_TRUE(e2->Focused());
    // Without ShowAccelChar the "&" is plain text and no accelerator.
    Click(e1);
    l->SetShowAccelChar(false);
    Chord(VK_MENU, 'N');
    EXPECT_TRUE(e1->Focused());
    // The accelerator of a check box's caption focuses and toggles it; a button's clicks it.
    auto* c = Add<TCheckBox>(f, "C", 150, 10, 100, 17);
    c->SetCaption("&Bold");
    auto* b = Add<TButton>(f, "B", 150, 40, 75, 25);
    b->SetCaption("&Go");
    b->OnClick = TNotifyEvent(&Counts, &TCounts::Clicked);
    Chord(VK_MENU, 'B');
    EXPECT_TRUE(c->Checked());
    EXPECT_TRUE(c->Focused());
    Chord(VK_MENU, 'G');
    EXPECT_EQ(Counts.Clicks, 1);
    // A label freed with its focus control gone keeps no dangling pointer.
    delete e2;
    EXPECT_EQ(l->FocusControl(), nullptr);
}

TEST_F(StdCtrlsTest, LabelAutoSizeFitsItsCaption) {
    TProbeForm* f = Form();
    auto* l = Add<TLabel>(f, "L", 10, 40, 60, 40);
    l->SetCaption("&Four"); // the "&" takes no room
    EXPECT_EQ(l->Width(), 4 * 7);
    EXPECT_EQ(l->Height(), 13);
    l->SetAutoSize(false);
    l->SetCaption("Much longer");
    EXPECT_EQ(l->Width(), 4 * 7);
}

TEST_F(StdCtrlsTest, LabelThatShrinksLeavesNoOldTextBehind) {
    TProbeForm* f = Form();
    auto* l = Add<TLabel>(f, "L", 10, 40, 60, 40);
    // The left edge of the fourth character's box.
    POINT p = f->ClientToScreen({10 + 3 * 7 + 1, 40 + 6});
    l->SetCaption("Much longer");
    Pump();
    EXPECT_EQ(ScreenPixel(p), RGB(0, 0, 0));
    l->SetCaption("On");
    Pump();
    // Where the old caption's fourth character stood the form's face shows again.
    EXPECT_EQ(ScreenPixel(p), GetSysColor(COLOR_BTNFACE));
}

// ---- Buttons ----------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, ButtonClicksOnReleaseInsideAndBySpaceEnterDefaultCancel) {
    TProbeForm* f = Form();
    auto* ok = Add<TButton>(f, "Ok", 10, 10, 75, 25);
    auto* cancel = Add<TButton>(f, "Cancel", 100, 10, 75, 25);
    auto* e = Add<TEdit>(f, "E", 10, 50, 100, 21);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    int okClicks = 0, cancelClicks = 0;
    struct Counter {
        int* n;
        void Hit(TObject*) { ++*n; }
    } okCount{&okClicks}, cancelCount{&cancelClicks};
    ok->OnClick = TNotifyEvent(&okCount, &Counter::Hit);
    cancel->OnClick = TNotifyEvent(&cancelCount, &Counter::Hit);

    Click(ok);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(f->ModalResult(), mrOk);
    f->SetModalResult(mrNone);
    // Pressed while the button is held inside; a release outside clicks nothing.
    POINT in = Center(ok), out = ok->ClientToScreen({-20, -5});
    user::QueueMouse(user::Mouse::Move, in.x, in.y);
    user::QueueMouse(user::Mouse::LeftDown, in.x, in.y);
    Pump();
    EXPECT_TRUE(ok->Pressed());
    user::QueueMouse(user::Mouse::Move, out.x, out.y);
    Pump();
    EXPECT_FALSE(ok->Pressed());
    user::QueueMouse(user::Mouse::LeftUp, out.x, out.y);
    Pump();
    EXPECT_EQ(okClicks, 1);

    Key(VK_SPACE);
    EXPECT_EQ(okClicks, 2);
    Click(e);
    Key(VK_RETURN); // Enter in an edit clicks the default button
    EXPECT_EQ(okClicks, 3);
    Key(VK_ESCAPE);
    EXPECT_EQ(cancelClicks, 1);
    cancel->SetFocus();
    Key(VK_RETURN); // Enter on a focused button clicks that button
    EXPECT_EQ(cancelClicks, 2);
    EXPECT_EQ(okClicks, 3);
}

TEST_F(StdCtrlsTest, CheckBoxTogglesByClickAndSpaceThroughGreyWhenAllowed) {
    TProbeForm* f = Form();
    auto* c = Add<TCheckBox>(f, "C", 10, 10, 100, 17);
    c->OnClick = TNotifyEvent(&Counts, &TCounts::Clicked);
    Click(c);
    EXPECT_TRUE(c->Checked());
    EXPECT_TRUE(c->Focused());
    Key(VK_SPACE);
    EXPECT_EQ(c->State(), cbUnchecked);
    c->SetAllowGrayed(true);
    const TCheckBoxState cycle[] = {cbChecked, cbGrayed, cbUnchecked};
    for (TCheckBoxState s : cycle) {
        Key(VK_SPACE);
        EXPECT_EQ(c->State(), s);
    }
    EXPECT_EQ(Counts.Clicks, 5);
    // Setting the state is no click.
    c->SetChecked(true);
    EXPECT_EQ(Counts.Clicks, 5);
}

// Two quick clicks at one place are a double click for the window system; the check box still
// toggles at each of them, as the system's check box does.
TEST_F(StdCtrlsTest, CheckBoxTogglesAtBothClicksOfADoubleClick) {
    TProbeForm* f = Form();
    auto* c = Add<TCheckBox>(f, "C", 10, 10, 100, 17);
    c->OnClick = TNotifyEvent(&Counts, &TCounts::Clicked);
    Click(c);
    Click(c);
    EXPECT_FALSE(c->Checked());
    EXPECT_EQ(Counts.Clicks, 2);
    Click(c);
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(Counts.Clicks, 3);
}

TEST_F(StdCtrlsTest, RadioButtonUnchecksOnlyItsSiblings) {
    TProbeForm* f = Form();
    auto* g = Add<TGroupBox>(f, "G", 150, 10, 120, 80);
    auto* a = Add<TRadioButton>(f, "A", 10, 10, 100, 17);
    auto* b = Add<TRadioButton>(f, "B", 10, 30, 100, 17);
    auto* c = Add<TRadioButton>(g, "C", 10, 20, 100, 17);
    a->SetChecked(true);
    c->SetChecked(true);
    Click(b);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked()); // in another container
    a->SetFocus();
    Key(VK_SPACE);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
}

// ---- List box ---------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, ListBoxKeysClicksAndScrollBarReachTheLastItem) {
    TProbeForm* f = Form();
    auto* l = Add<TListBox>(f, "L", 10, 10, 120, 13 * 5 + 2);
    for (int i = 0; i < 20; ++i) l->Items()->Add("Item " + std::to_string(i));
    l->OnChange = TNotifyEvent(&Counts, &TCounts::Changed);
    EXPECT_EQ(l->VisibleRows(), 5);
    EXPECT_TRUE(l->ScrollBarShown());
    ClickAt(l, 20, 1 + 13 * 2 + 5); // the third row
    EXPECT_EQ(l->ItemIndex(), 2);
    EXPECT_EQ(Counts.Changes, 1);
    Key(VK_END);
    EXPECT_EQ(l->ItemIndex(), 19);
    EXPECT_EQ(l->TopIndex(), 15); // the last item is the last whole row
    Key(VK_PRIOR);
    EXPECT_EQ(l->ItemIndex(), 15);
    Key(VK_HOME);
    EXPECT_EQ(l->TopIndex(), 0);
    // The scroll bar's down arrow scrolls a row, the track below the thumb a page; neither
    // changes the selection.
    int cyv = GetSystemMetrics(SM_CYVSCROLL);
    ClickAt(l, 120 - 3, 67 - cyv / 2);
    EXPECT_EQ(l->TopIndex(), 1);
    ClickAt(l, 120 - 3, 67 - cyv - 3);
    EXPECT_EQ(l->TopIndex(), 6);
    for (int i = 0; i < 12; ++i) ClickAt(l, 120 - 3, 67 - cyv / 2);
    EXPECT_EQ(l->TopIndex(), 15); // no further than the last page
    EXPECT_EQ(l->ItemIndex(), 0);
    // A shorter list needs no bar; a removed selected item leaves no selection.
    l->SetItemIndex(19);
    l->Items()->Delete(19);
    EXPECT_EQ(l->ItemIndex(), -1);
    while (l->Items()->Count() > 3) l->Items()->Delete(0);
    EXPECT_FALSE(l->ScrollBarShown());
}

TEST_F(StdCtrlsTest, ListsAndMemosHaveTheWindowSystemsBarsWithARangeOnlyWhileTheyOverflow) {
    TProbeForm* f = Form();
    auto vrange = [](TWinControl* c) {
        int lo = -1, hi = -1;
        GetScrollRange(c->Handle(), SB_VERT, &lo, &hi);
        return std::pair<int, int>(lo, hi);
    };
    auto style = [](TWinControl* c) { return DWORD(GetWindowLong(c->Handle(), GWL_STYLE)); };
    // A list box: the bar comes with the items that do not fit and goes with them.
    auto* l = Add<TListBox>(f, "L", 10, 10, 120, 13 * 5 + 2);
    Pump();
    EXPECT_FALSE(style(l) & WS_VSCROLL);
    for (int i = 0; i < 8; ++i) l->Items()->Add("Item " + std::to_string(i));
    EXPECT_TRUE(style(l) & WS_VSCROLL);
    EXPECT_EQ(vrange(l), std::make_pair(0, 3));
    l->SetTopIndex(2);
    EXPECT_EQ(GetScrollPos(l->Handle(), SB_VERT), 2);
    while (l->Items()->Count() > 5) l->Items()->Delete(0);
    EXPECT_FALSE(style(l) & WS_VSCROLL);
    EXPECT_EQ(vrange(l).first, vrange(l).second);

    // A memo: the bars its ScrollBars asks for stay, with a range only while the text overflows.
    auto* m = Add<TMemo>(f, "M", 150, 10, 150, 13 * 8 + 4);
    m->SetWordWrap(false);
    m->SetScrollBars(ssBoth);
    Pump();
    EXPECT_EQ(style(m) & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL);
    EXPECT_EQ(vrange(m).first, vrange(m).second);
    int hlo = -1, hhi = -1;
    GetScrollRange(m->Handle(), SB_HORZ, &hlo, &hhi);
    EXPECT_EQ(hlo, hhi);
    for (int i = 0; i < 10; ++i) m->Lines()->Add("line " + std::to_string(i));
    m->Lines()->Add(String(40, 'w'));
    EXPECT_LT(vrange(m).first, vrange(m).second);
    GetScrollRange(m->Handle(), SB_HORZ, &hlo, &hhi);
    EXPECT_LT(hlo, hhi);
    // The thumb dragged from the top of the track to its end shows the last page.
    m->SetFocus();
    RECT wr;
    GetWindowRect(m->Handle(), &wr);
    int cxv = GetSystemMetrics(SM_CXVSCROLL), cyh = GetSystemMetrics(SM_CYHSCROLL);
    ASSERT_EQ(m->TopLine(), 0);
    POINT grab{wr.right - cxv / 2, wr.top + GetSystemMetrics(SM_CYVSCROLL) + 3};
    user::QueueMouse(user::Mouse::Move, grab.x, grab.y);
    user::QueueMouse(user::Mouse::LeftDown, grab.x, grab.y);
    user::QueueMouse(user::Mouse::Move, grab.x, wr.bottom - 1);
    user::QueueMouse(user::Mouse::LeftUp, grab.x, wr.bottom - 1);
    Pump();
    EXPECT_EQ(m->TopLine(), vrange(m).second);
    // The mouse scrolls by the bar's down arrow; the caret stays where it was.
    m->SetCaret(0, 2);
    ASSERT_EQ(m->TopLine(), 0);
    POINT down{wr.right - cxv / 2, wr.bottom - cyh - GetSystemMetrics(SM_CYVSCROLL) / 2};
    user::QueueMouse(user::Mouse::Move, down.x, down.y);
    user::QueueMouse(user::Mouse::LeftDown, down.x, down.y);
    user::QueueMouse(user::Mouse::LeftUp, down.x, down.y);
    Pump();
    EXPECT_EQ(m->TopLine(), 1);
    EXPECT_EQ(m->CaretLine(), 0);
    EXPECT_EQ(m->CaretCol(), 2);
    EXPECT_EQ(GetScrollPos(m->Handle(), SB_VERT), 1);
    // The border style changes at once and keeps the text, the caret and the scroll position.
    m->SetBorderStyle(bsNone);
    Pump();
    EXPECT_EQ(m->TopLine(), 1);
    EXPECT_EQ(m->CaretCol(), 2);
    EXPECT_EQ(m->Lines()->Count(), 11);
    // Without bars the style has none.
    m->SetScrollBars(ssNone);
    EXPECT_FALSE(style(m) & (WS_VSCROLL | WS_HSCROLL));
    // The memo's limits act as the edit's.
    m->Lines()->Clear();
    m->SetMaxLength(3);
    Type("abcdef");
    EXPECT_EQ(m->Text(), "abc\r\n");
}

TEST_F(StdCtrlsTest, DropDownListScrollsByItsBarAndStaysOpen) {
    TProbeForm* f = Form();
    auto* c = Add<TComboBox>(f, "C", 10, 10, 145, 21);
    for (int i = 0; i < 12; ++i) c->Items()->Add("Item " + std::to_string(i));
    c->SetDropDownCount(4);
    Click(c);
    Chord(VK_MENU, VK_DOWN);
    ASSERT_TRUE(c->DroppedDown());
    TComboListWindow* list = c->ListWindow();
    ASSERT_TRUE(GetWindowLong(list->Handle(), GWL_STYLE) & WS_VSCROLL);
    RECT wr;
    GetWindowRect(list->Handle(), &wr);
    int cxv = GetSystemMetrics(SM_CXVSCROLL);
    POINT down{wr.right - cxv / 2, wr.bottom - GetSystemMetrics(SM_CYVSCROLL) / 2};
    user::QueueMouse(user::Mouse::Move, down.x, down.y);
    user::QueueMouse(user::Mouse::LeftDown, down.x, down.y);
    user::QueueMouse(user::Mouse::LeftUp, down.x, down.y);
    Pump();
    ASSERT_TRUE(c->DroppedDown());
    EXPECT_EQ(list->TopIndex(), 1);
    ClickAt(list, 10, 5); // the first row shown now: "Item 1"
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->Text(), "Item 1");
}

// ---- Combo box --------------------------------------------------------------------------------

// A text written before any item was chosen (as a stored form writes it) stands for the item
// equal to it: Down and Up step from there, as the list opens there.
TEST_F(StdCtrlsTest, ComboBoxKeysStepFromTheItemEqualToTheText) {
    TProbeForm* f = Form();
    auto* c = Add<TComboBox>(f, "C", 10, 10, 145, 21);
    for (const char* s : {"Apple", "Banana", "Cherry"}) c->Items()->Add(s);
    struct Case {
        const char* text;
        win::UINT key;
        int chosen;
    };
    const Case cases[] = {
        {"Banana", VK_DOWN, 2}, {"banana", VK_UP, 0}, {"Cherry", VK_DOWN, 2}, {"Fig", VK_DOWN, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        c->SetItemIndex(-1);
        c->SetText(k.text);
        ASSERT_EQ(c->ItemIndex(), -1);
        c->SetFocus();
        Key(k.key);
        EXPECT_EQ(c->ItemIndex(), k.chosen);
    }
}

TEST_F(StdCtrlsTest, ComboBoxChoosesByKeysAndByItsList) {
    TProbeForm* f = Form();
    auto* c = Add<TComboBox>(f, "C", 10, 10, 145, 21);
    for (const char* s : {"Apple", "Banana", "Cherry", "Date"}) c->Items()->Add(s);
    c->OnChange = TNotifyEvent(&Counts, &TCounts::Changed);
    Click(c);
    ASSERT_TRUE(c->Focused());
    // Closed: Down and Up choose the next and previous item.
    Key(VK_DOWN);
    EXPECT_EQ(c->ItemIndex(), 0);
    EXPECT_EQ(c->Text(), "Apple");
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_UP);
    EXPECT_EQ(c->ItemIndex(), 1);
    EXPECT_EQ(Counts.Changes, 4);
    // Alt+Down opens the list; Down moves in it; Return chooses and closes.
    Chord(VK_MENU, VK_DOWN);
    ASSERT_TRUE(c->DroppedDown());
    ASSERT_NE(c->ListWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(c->ListWindow()->Handle()));
    EXPECT_EQ(c->ListWindow()->ItemIndex(), 1);
    Key(VK_DOWN);
    EXPECT_EQ(c->ItemIndex(), 1); // not chosen yet
    Key(VK_RETURN);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->ItemIndex(), 2);
    EXPECT_EQ(c->Text(), "Cherry");
    // F4 opens; Escape closes without a choice.
    Key(VK_F1 + 3);
    ASSERT_TRUE(c->DroppedDown());
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->ItemIndex(), 2);
    // The button opens the list; a click on an item chooses it.
    ClickAt(c, 145 - 5, 10);
    ASSERT_TRUE(c->DroppedDown());
    TComboListWindow* list = c->ListWindow();
    ClickAt(list, 10, 13 * 3 + 4); // "Date"
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->Text(), "Date");
    EXPECT_EQ(c->ItemIndex(), 3);
    // A click outside the open list closes it unchanged.
    ClickAt(c, 145 - 5, 10);
    ASSERT_TRUE(c->DroppedDown());
    ClickAt(f, 300, 250);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->ItemIndex(), 3);
    // Typing makes the text the user's: no item is chosen.
    Key(VK_END);
    Type("s");
    EXPECT_EQ(c->Text(), "Dates");
    EXPECT_EQ(c->ItemIndex(), -1);
}

TEST_F(StdCtrlsTest, DropDownComboHoldsItsTextInAChildOfTheSystemsEditClass) {
    TProbeForm* f = Form();
    auto* c = Add<TComboBox>(f, "C", 10, 10, 145, 21);
    c->SetCtl3D(false);
    for (const char* s : {"Apple", "Banana"}) c->Items()->Add(s);
    c->OnChange = TNotifyEvent(&Counts, &TCounts::Changed);
    Pump();
    // The system's edit class, registered under 0, found under the program's instance too.
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(HInstance, "Edit", &wc));
    EXPECT_EQ(wc.hInstance, HINSTANCE(0));
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_IBEAM));
    ASSERT_TRUE(GetClassInfo(HInstance, "TComboBox", &wc));
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));
    // The child: of that class, owned by no control, a child of the combo box's window over
    // its text part (old look: inside the frame, up to the seven columns before the button).
    HWND e = c->EditHandle();
    ASSERT_NE(e, HWND(0));
    char name[60];
    ASSERT_GT(GetClassName(e, name, sizeof name), 0);
    EXPECT_STREQ(name, "Edit");
    EXPECT_EQ(FindControl(e), nullptr);
    EXPECT_EQ(GetParent(e), c->Handle());
    int cxv = GetSystemMetrics(SM_CXVSCROLL);
    RECT er;
    GetWindowRect(e, &er);
    POINT o = c->ClientToScreen({1, 1});
    EXPECT_EQ(er.left, o.x);
    EXPECT_EQ(er.top, o.y);
    EXPECT_EQ(er.right - er.left, 145 - cxv - 8 - 1);
    EXPECT_EQ(WindowFromPoint(c->ClientToScreen({20, 10})), e);
    EXPECT_EQ(WindowFromPoint(c->ClientToScreen({145 - 5, 10})), c->Handle());
    // The pointer shows the I-beam over the text and the arrow over the button.
    POINT over = c->ClientToScreen({20, 10});
    user::QueueMouse(user::Mouse::Move, over.x, over.y);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_IBEAM));
    over = c->ClientToScreen({145 - 5, 10});
    user::QueueMouse(user::Mouse::Move, over.x, over.y);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    // Typing: the combo box has the focus, the caret stands in the child, the text is the
    // user's (no item) and every key is a change.
    ClickAt(c, 20, 10);
    ASSERT_TRUE(c->Focused());
    Type("Bx");
    EXPECT_EQ(c->Text(), "Bx");
    EXPECT_EQ(c->ItemIndex(), -1);
    EXPECT_EQ(Counts.Changes, 2);
    char text[16];
    EXPECT_EQ(GetWindowText(e, text, sizeof text), 2);
    EXPECT_STREQ(text, "Bx");
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 2 + 2 * 7); // the text starts at (3, 3) of the box, (2, 2) of the child
    EXPECT_EQ(caret.y, 2);
    // The text is painted in the child: the ink of "B" starts at the box's (3, 3).
    HDC dc = GetDC(0);
    POINT ink = c->ClientToScreen({3 + 1, 3 + 2});
    EXPECT_EQ(GetPixel(dc, ink.x, ink.y), RGB(0, 0, 0));
    ReleaseDC(0, dc);
    // A click posted to the child at one of its client points puts the caret there.
    PostMessage(e, WM_LBUTTONDOWN, 0, MAKELPARAM(2 + 7 + 1, 6));
    PostMessage(e, WM_LBUTTONUP, 0, MAKELPARAM(2 + 7 + 1, 6));
    Pump();
    EXPECT_EQ(c->SelStart(), 1);
    EXPECT_EQ(c->SelLength(), 0);
    EXPECT_EQ(GetCapture(), HWND(0));
    // Choosing an item still shows in the child; a drop-down list has no child.
    Key(VK_DOWN);
    EXPECT_EQ(c->Text(), "Apple");
    c->SetStyle(csDropDownList);
    EXPECT_EQ(c->EditHandle(), HWND(0));
    EXPECT_EQ(GetWindow(c->Handle(), GW_CHILD), HWND(0));
    EXPECT_FALSE(IsWindow(e));
    EXPECT_EQ(c->Text(), "Apple");
    c->SetStyle(csDropDown);
    EXPECT_NE(c->EditHandle(), HWND(0));
    EXPECT_EQ(c->Text(), "Apple");
}

TEST_F(StdCtrlsTest, DropDownListComboTakesNoTypingButFindsByLetter) {
    TProbeForm* f = Form();
    auto* c = Add<TComboBox>(f, "C", 10, 10, 145, 21);
    c->SetStyle(csDropDownList);
    for (const char* s : {"Apple", "Banana", "Blueberry", "Cherry"}) c->Items()->Add(s);
    c->SetFocus();
    Type("b");
    EXPECT_EQ(c->ItemIndex(), 1);
    Type("b");
    EXPECT_EQ(c->ItemIndex(), 2);
    EXPECT_EQ(c->Text(), "Blueberry");
    Key(VK_BACK);
    EXPECT_EQ(c->Text(), "Blueberry");
    Key(VK_END);
    EXPECT_EQ(c->ItemIndex(), 3);
    // A click anywhere on it opens the list.
    ClickAt(c, 10, 10);
    EXPECT_TRUE(c->DroppedDown());
    Key(VK_ESCAPE);
    EXPECT_FALSE(c->DroppedDown());
}

// ---- Memo -------------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, MemoEditsLinesAndMovesInsideTheText) {
    TProbeForm* f = Form();
    auto* m = Add<TMemo>(f, "M", 10, 10, 150, 13 * 4 + 8);
    m->SetScrollBars(ssVertical);
    for (int i = 0; i < 10; ++i) m->Lines()->Add("line" + std::to_string(i));
    m->OnChange = TNotifyEvent(&Counts, &TCounts::Changed);
    Click(m);
    m->SetCaret(0, 0);
    Key(VK_END);
    EXPECT_EQ(m->CaretCol(), 5);
    Key(VK_RETURN); // splits the line at the caret
    EXPECT_EQ(m->Lines()->Count(), 11);
    EXPECT_EQ(m->Lines()->Get(0), "line0");
    EXPECT_EQ(m->Lines()->Get(1), "");
    Type("new");
    EXPECT_EQ(m->Lines()->Get(1), "new");
    Key(VK_HOME);
    Key(VK_BACK); // joins with the line above
    EXPECT_EQ(m->Lines()->Get(0), "line0new");
    EXPECT_EQ(m->CaretLine(), 0);
    EXPECT_EQ(m->CaretCol(), 5);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(m->CaretLine(), 2);
    int vis = m->VisibleLines();
    ASSERT_GE(vis, 2);
    Key(VK_NEXT);
    EXPECT_EQ(m->CaretLine(), 2 + vis);
    EXPECT_LE(m->TopLine(), m->CaretLine());
    EXPECT_GT(m->TopLine() + vis, m->CaretLine());
    Chord(VK_CONTROL, VK_END);
    EXPECT_EQ(m->CaretLine(), 9);
    EXPECT_EQ(m->TopLine(), 10 - vis);
    Key(VK_PRIOR);
    EXPECT_EQ(m->CaretLine(), 9 - vis);
    EXPECT_GT(Counts.Changes, 0);
    EXPECT_EQ(m->Text(), m->Lines()->Text());
    m->SetReadOnly(true);
    Type("x");
    EXPECT_EQ(m->Lines()->Get(m->CaretLine()).find('x'), String::npos);
}

TEST_F(StdCtrlsTest, MemoSelectsAcrossLinesAndCutsAndPastesThem) {
    TProbeForm* f = Form();
    auto* m = Add<TMemo>(f, "M", 10, 10, 150, 80);
    m->Lines()->Add("abc");
    m->Lines()->Add("def");
    Click(m);
    m->SetCaret(0, 1);
    Key(VK_DOWN, true);
    EXPECT_EQ(m->SelText(), "bc\r\nd");
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(ClipboardText(), "bc\r\nd");
    ASSERT_EQ(m->Lines()->Count(), 1);
    EXPECT_EQ(m->Lines()->Get(0), "aef");
    Chord(VK_CONTROL, 'V');
    ASSERT_EQ(m->Lines()->Count(), 2);
    EXPECT_EQ(m->Lines()->Get(0), "abc");
    EXPECT_EQ(m->Lines()->Get(1), "def");
    EXPECT_EQ(m->CaretLine(), 1);
    EXPECT_EQ(m->CaretCol(), 1);
    // Typing replaces the selection; Delete at a line's end joins the next line.
    Key(VK_RIGHT, true);
    Type("Z");
    EXPECT_EQ(m->Lines()->Get(1), "dZf");
    m->SetCaret(0, 3);
    Key(VK_DELETE);
    EXPECT_EQ(m->Lines()->Get(0), "abcdZf");
    EXPECT_EQ(m->Lines()->Count(), 1);
}

TEST_F(StdCtrlsTest, MemoWrapsAtBlanksAndMovesByRows) {
    TProbeForm* f = Form();
    // Old look, single border: the text area is 2 pixels in from the border on each side, so
    // a memo 62 wide has room for 8 characters of 7 pixels a row.
    auto* m = Add<TMemo>(f, "M", 10, 10, 62, 60);
    m->SetCtl3D(false);
    m->Lines()->Add("aaaa bbbb cccc");
    Click(m);
    m->SetCaret(0, 14);
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(caret.y, 3 + 2 * 13); // the third row: "cccc"
    EXPECT_EQ(caret.x, 3 + 4 * 7);
    Key(VK_UP);
    EXPECT_EQ(m->CaretLine(), 0);
    EXPECT_EQ(m->CaretCol(), 9); // after "bbbb" on the second row
    Key(VK_UP);
    EXPECT_EQ(m->CaretCol(), 4);
    Pump();
    HDC dc = GetDC(0);
    POINT p = m->ClientToScreen({3 + 1, 3 + 13 + 2}); // the first "b"'s ink
    EXPECT_EQ(GetPixel(dc, p.x, p.y), RGB(0, 0, 0));
    m->SetWordWrap(false);
    Pump();
    EXPECT_EQ(GetPixel(dc, p.x, p.y), GetSysColor(COLOR_WINDOW));
    ReleaseDC(0, dc);
}

// A word that fits a row only without the blank after it goes to the next row, as DrawText
// (and so the memo's record image) breaks words.
TEST_F(StdCtrlsTest, MemoBreaksAWordWhoseBlankDoesNotFitAsDrawTextDoes) {
    TProbeForm* f = Form();
    auto* m = Add<TMemo>(f, "M", 10, 10, 62, 60); // 8 characters of 7 pixels a row
    m->SetCtl3D(false);
    m->Lines()->Add("aaaa bbb cccc"); // "aaaa bbb" is 8 characters, its blank a ninth
    Click(m);
    m->SetCaret(0, 6); // after the first "b"
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(caret.y, 3 + 13); // "bbb cccc" is the second row
    EXPECT_EQ(caret.x, 3 + 7);
    // DrawText with the memo's text rectangle breaks the line into the same two rows.
    HDC dc = GetDC(m->Handle());
    HGDIOBJ old = SelectObject(dc, m->Font()->Handle());
    RECT r{3, 3, 3 + 56, 3};
    DrawText(dc, "aaaa bbb cccc", -1, &r, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(m->Handle(), dc);
    EXPECT_EQ(r.bottom - r.top, 2 * 13);
}

// ---- Scroll bar -------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, ScrollBarMovesByArrowsTrackAndKeysWithinItsRange) {
    TProbeForm* f = Form();
    auto* s = Add<TScrollBar>(f, "S", 10, 10, 200, GetSystemMetrics(SM_CYHSCROLL));
    s->SetParams(0, 0, 50);
    s->SetSmallChange(1);
    s->SetLargeChange(10);
    s->OnChange = TNotifyEvent(&Counts, &TCounts::Changed);
    int cxh = GetSystemMetrics(SM_CXHSCROLL);
    ClickAt(s, 200 - cxh / 2, 5); // right arrow
    EXPECT_EQ(s->Position(), 1);
    ClickAt(s, 150, 5); // the track right of the thumb
    EXPECT_EQ(s->Position(), 11);
    ClickAt(s, cxh / 2, 5); // left arrow
    EXPECT_EQ(s->Position(), 10);
    Key(VK_END);
    EXPECT_EQ(s->Position(), 50);
    Key(VK_RIGHT);
    EXPECT_EQ(s->Position(), 50);
    Key(VK_PRIOR);
    EXPECT_EQ(s->Position(), 40);
    EXPECT_EQ(Counts.Changes, 5);
    s->SetPosition(999);
    EXPECT_EQ(s->Position(), 50);
    EXPECT_THROW(s->SetParams(0, 10, 5), EInvalidOperation);
    EXPECT_EQ(s->Min(), 0);
    EXPECT_EQ(s->Max(), 50);
}

// ---- Form reader ------------------------------------------------------------------------------

class TStdForm : public TProbeForm {
    PLX_CLASS(TStdForm, TProbeForm)
    using TProbeForm::TProbeForm;
    int ScrollChanges = 0;
    void ScrollChanged(TObject*) { ++ScrollChanges; }
};

// An edit class of its own below TCustomEdit, as the data-aware edit is.
class TBareEdit : public TCustomEdit {
    PLX_CLASS(TBareEdit, TCustomEdit)
    using TCustomEdit::TCustomEdit;
};

TEST_F(StdCtrlsTest, StoredFormMakesEveryControlWithItsProperties) {
    static bool once = [] {
        ::RegisterClass<TStdForm>().Method("ScrollChanged", &TStdForm::ScrollChanged);
        ::RegisterClass<TBareEdit>();
        return true;
    }();
    (void)once;
    auto* f = new TStdForm(Application);
    TReader::ReadRootComponent(f,
                               "object Form: TStdForm\n"
                               "  object L: TLabel\n"
                               "    Caption = '&Name'\n"
                               "    FocusControl = E\n"
                               "    Alignment = taRightJustify\n"
                               "    Transparent = True\n"
                               "    WordWrap = True\n"
                               "  end\n"
                               "  object E: TEdit\n"
                               "    Text = 'abc'\n"
                               "    MaxLength = 10\n"
                               "    PasswordChar = '*'\n"
                               "    CharCase = ecUpperCase\n"
                               "    BorderStyle = bsNone\n"
                               "  end\n"
                               "  object G: TGroupBox\n"
                               "    Caption = 'Combos && Lists'\n"
                               "    object R: TRadioButton\n"
                               "      Checked = True\n"
                               "    end\n"
                               "    object C: TCheckBox\n"
                               "      Alignment = taLeftJustify\n"
                               "      State = cbGrayed\n"
                               "      AllowGrayed = True\n"
                               "    end\n"
                               "  end\n"
                               "  object B: TButton\n"
                               "    Caption = 'OK'\n"
                               "    Default = True\n"
                               "    ModalResult = 1\n"
                               "  end\n"
                               "  object LB: TListBox\n"
                               "    Items.Strings = (\n"
                               "      'one'\n"
                               "      'two')\n"
                               "    ItemHeight = 16\n"
                               "    ItemIndex = 1\n"
                               "  end\n"
                               "  object CB: TComboBox\n"
                               "    Style = csDropDownList\n"
                               "    Items.Strings = (\n"
                               "      'x'\n"
                               "      'y')\n"
                               "  end\n"
                               "  object M: TMemo\n"
                               "    Lines.Strings = (\n"
                               "      'first'\n"
                               "      'second')\n"
                               "    ScrollBars = ssBoth\n"
                               "    Alignment = taCenter\n"
                               "  end\n"
                               "  object S: TScrollBar\n"
                               "    Kind = sbVertical\n"
                               "    Max = 20\n"
                               "    Position = 7\n"
                               "    LargeChange = 5\n"
                               "    OnChange = ScrollChanged\n"
                               "  end\n"
                               "  object BE: TBareEdit\n"
                               "    PasswordChar = '#'\n"
                               "  end\n"
                               "end\n",
                               "std.dfm");
    auto* l = As<TLabel>(f->FindComponent("L"));
    auto* e = As<TEdit>(f->FindComponent("E"));
    EXPECT_EQ(l->FocusControl(), e);
    EXPECT_EQ(l->Alignment(), taRightJustify);
    EXPECT_TRUE(l->Transparent());
    EXPECT_TRUE(l->WordWrap());
    EXPECT_EQ(e->Text(), "ABC"); // the case is applied to the stored text too
    EXPECT_EQ(e->MaxLength(), 10);
    EXPECT_EQ(e->PasswordChar(), '*');
    EXPECT_EQ(e->CharCase(), ecUpperCase);
    EXPECT_EQ(e->BorderStyle(), bsNone);
    auto* g = As<TGroupBox>(f->FindComponent("G"));
    EXPECT_EQ(g->Caption(), "Combos && Lists");
    EXPECT_EQ(As<TRadioButton>(f->FindComponent("R"))->Parent(), g);
    EXPECT_TRUE(As<TRadioButton>(f->FindComponent("R"))->Checked());
    auto* c = As<TCheckBox>(f->FindComponent("C"));
    EXPECT_EQ(c->State(), cbGrayed);
    EXPECT_EQ(c->Alignment(), taLeftJustify);
    auto* b = As<TButton>(f->FindComponent("B"));
    EXPECT_TRUE(b->Default());
    EXPECT_EQ(b->ModalResult(), mrOk);
    auto* lb = As<TListBox>(f->FindComponent("LB"));
    EXPECT_EQ(lb->Items()->Count(), 2);
    EXPECT_EQ(lb->ItemIndex(), 1);
    EXPECT_EQ(lb->ItemHeight(), 16);
    auto* cb = As<TComboBox>(f->FindComponent("CB"));
    EXPECT_EQ(cb->Style(), csDropDownList);
    EXPECT_EQ(cb->Items()->Get(1), "y");
    auto* m = As<TMemo>(f->FindComponent("M"));
    EXPECT_EQ(m->Lines()->Get(1), "second");
    EXPECT_EQ(m->ScrollBars(), ssBoth);
    EXPECT_EQ(m->Alignment(), taCenter);
    auto* s = As<TScrollBar>(f->FindComponent("S"));
    EXPECT_EQ(s->Kind(), sbVertical);
    EXPECT_EQ(s->Max(), 20);
    EXPECT_EQ(s->Position(), 7);
    EXPECT_EQ(s->LargeChange(), 5);
    // The stored position is no change: the handler runs only for later moves.
    EXPECT_EQ(f->ScrollChanges, 0);
    s->SetPosition(8);
    EXPECT_EQ(f->ScrollChanges, 1);
    // PasswordChar belongs to every edit class, not to TEdit only.
    EXPECT_EQ(As<TBareEdit>(f->FindComponent("BE"))->PasswordChar(), '#');
    // An unknown enumeration name is an error that names the line.
    auto* f2 = new TStdForm(Application);
    try {
        TReader::ReadRootComponent(f2,
                                   "object Form2: TStdForm\n"
                                   "  object E: TEdit\n"
                                   "    CharCase = ecTitle\n"
                                   "  end\n"
                                   "end\n",
                                   "bad.dfm");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& err) {
        EXPECT_NE(String(err.Message()).find("bad.dfm:3"), String::npos) << err.Message();
    }
}

} // namespace
