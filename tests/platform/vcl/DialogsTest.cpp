// The font and colour dialogs, answered by keys and by the mouse with OK and with Cancel.
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"

#include "VclFixture.h"

#include <algorithm>
#include <functional>

using namespace win;
using namespace vcltest;

namespace {

// Drives the font, colour and message dialogs through their real modal loops and checks what each
// leaves behind. A test first calls Answer, which installs an idle handler, and then Execute or
// MessageDlg, which blocks until that handler has fed the dialog enough input to close it. The
// steps only queue keys and mouse events, so their effect comes after the step returns, and a step
// that depends on an earlier one has to be a separate entry. Windows are found by class, caption
// and screen position.
std::string ClassOf(HWND h) {
    char cls[64] = {};
    GetClassName(h, cls, sizeof cls);
    return cls;
}

std::string TextOf(HWND h) {
    char text[256] = {};
    GetWindowText(h, text, sizeof text);
    return text;
}

// The child windows of a class, top to bottom, then left to right.
std::vector<HWND> Children(HWND box, const char* cls) {
    std::vector<HWND> list;
    // The walk follows the stacking order, which need not match the layout, hence the sort below.
    for (HWND c = GetTopWindow(box); c; c = GetWindow(c, GW_HWNDNEXT))
        if (ClassOf(c) == cls) list.push_back(c);
    // Rows compare by exact top edge, so two windows one pixel apart in height count as different
    // rows whatever their left edges.
    std::sort(list.begin(), list.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return list;
}

// The caption must match in full, including marks such as the ">>" of the define button. The
// result is 0 when no button carries it.
HWND Button(HWND box, const std::string& text) {
    for (HWND b : Children(box, kDialogButtonClass))
        if (TextOf(b) == text) return b;
    return 0;
}

void ClickScreen(int x, int y) {
    // The move comes first so that the pointer is already over the target when the press arrives.
    user::QueueMouse(user::Mouse::Move, x, y);
    user::QueueMouse(user::Mouse::LeftDown, x, y);
    user::QueueMouse(user::Mouse::LeftUp, x, y);
}

// Offsets count from the window's outer corner, not its client area. A negative offset means the
// middle of that axis, so -1 cannot be used to click just outside the window.
void ClickWindow(HWND h, int dx = -1, int dy = -1) {
    RECT r;
    GetWindowRect(h, &r);
    ClickScreen(dx < 0 ? (r.left + r.right) / 2 : r.left + dx,
                dy < 0 ? (r.top + r.bottom) / 2 : r.top + dy);
}

// Each key is released before the next is pressed, so a modifier cannot be held through this call;
// Shift has to be queued separately around it.
void Keys(std::initializer_list<UINT> keys) {
    for (UINT k : keys) {
        user::QueueKey(k, true);
        user::QueueKey(k, false);
    }
}

class DialogsTest : public VclTest {
  protected:
    // The main form is shown and its messages are drained before a test starts, which gives every
    // dialog a visible, enabled window to disable while it is up.
    void SetUp() override {
        VclTest::SetUp();
        ControlsInitialization();
        DialogsInitialization();
        main_ = MakeForm();
        main_->Show();
        Pump();
    }
    // Answers the dialog of class cls, once it is up, with steps run on successive idle
    // moments (each step may queue input). A dialog still up after the steps is closed, so that
    // a step that missed fails the test instead of hanging it.
    void Answer(const char* cls, std::vector<std::function<void(HWND)>> steps) {
        // The counter lives on the heap because the handler captures by value and may be copied;
        // all copies must advance the same position.
        auto step = std::make_shared<size_t>(0);
        user::SetIdleHandler([this, cls, steps, step] {
            HWND box = GetActiveWindow();
            // Until the dialog is the active window, no step is used up. This also keeps the steps
            // from running against the main form.
            if (!box || ClassOf(box) != cls) return false;
            // Modality has to be sampled here, while the dialog is open, because the form is
            // enabled again by the time Execute returns.
            seenDisabled_ = !IsWindowEnabled(main_->Handle());
            if (*step < steps.size()) {
                // The position advances before the step runs, so a step that leaves early through
                // a failed ASSERT is not repeated.
                steps[(*step)++](box);
                return true;
            }
            ADD_FAILURE() << "the dialog is still up after its answer";
            PostMessage(box, WM_CLOSE, 0, 0);
            return true;
        });
    }
    TProbeForm* main_ = nullptr;
    // Rewritten at each idle moment with the awaited dialog active, so it holds the last state
    // seen.
    bool seenDisabled_ = false;
};

// ---- Font dialog ------------------------------------------------------------------------------

TEST_F(DialogsTest, FontDialogOkWritesFaceStyleSizeAndColour) {
    TFontDialog dlg(nullptr);
    dlg.Font()->SetColor(clWindowText);
    dlg.Font()->SetHeight(-13);
    dlg.Font()->SetName("System");
    // Faces: Home is "Arial"; styles: two down from Regular is Bold; sizes: End is the largest
    // allowed; colours: End is White. Enter answers OK.
    Answer(kFontDialogClass, {[](HWND) {
               Keys({VK_HOME, VK_TAB, VK_DOWN, VK_DOWN, VK_TAB, VK_END, VK_TAB, VK_END, VK_RETURN});
           }});
    dlg.SetMaxFontSize(24);
    dlg.SetMinFontSize(8);
    EXPECT_TRUE(dlg.Execute());
    EXPECT_TRUE(seenDisabled_);
    EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
    EXPECT_EQ(dlg.Font()->Name(), "Arial");
    EXPECT_EQ(dlg.Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(dlg.Font()->Size(), 24);
    // 24 points at 96 pixels per inch is 24 * 96 / 72 = 32 pixels; the minus sign marks a
    // character height rather than a cell height.
    EXPECT_EQ(dlg.Font()->Height(), -32);
    EXPECT_EQ(dlg.Font()->Color(), clWhite);
}

TEST_F(DialogsTest, FontDialogCancelAndUntouchedOkKeepTheFont) {
    TFontDialog dlg(nullptr);
    dlg.Font()->SetName("System");
    dlg.Font()->SetHeight(-13);
    dlg.Font()->SetColor(clWindowText);
    // The same choices, then Escape.
    Answer(kFontDialogClass, {[](HWND) {
               // Something is changed in every list before Escape, so a dialog that wrote choices
               // through at once would be caught by the checks at the end.
               Keys({VK_HOME, VK_TAB, VK_DOWN, VK_TAB, VK_END, VK_TAB, VK_END, VK_ESCAPE});
           }});
    EXPECT_FALSE(dlg.Execute());
    // A click on Cancel.
    Answer(kFontDialogClass, {[](HWND box) {
               // Home picks another face first, so that Cancel has a change to discard.
               Keys({VK_HOME});
               ClickWindow(Button(box, "Cancel"));
           }});
    EXPECT_FALSE(dlg.Execute());
    // OK by the mouse with nothing changed writes nothing: the height stays exactly -13.
    Answer(kFontDialogClass, {[](HWND box) { ClickWindow(Button(box, "OK")); }});
    EXPECT_TRUE(dlg.Execute());
    // The same dialog object went through all three runs, so these checks cover the two cancelled
    // ones as well as the untouched OK.
    EXPECT_EQ(dlg.Font()->Name(), "System");
    EXPECT_EQ(dlg.Font()->Height(), -13);
    EXPECT_EQ(dlg.Font()->Style(), TFontStyles{});
    EXPECT_EQ(dlg.Font()->Color(), clWindowText);
    EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
}

TEST_F(DialogsTest, FontDialogListsChooseByClick) {
    TFontDialog dlg(nullptr);
    dlg.Font()->SetName("Arial");
    // The face list is the first list; its rows are as high as a text line plus 2 in the
    // dialog's font. Click the second row ("Courier"), then OK.
    Answer(kFontDialogClass, {[](HWND box) {
                                  std::vector<HWND> lists = Children(box, kDialogListClass);
                                  // ASSERT returns from this step only, not from the test; it
                                  // guards the indexing of the list below.
                                  ASSERT_GE(lists.size(), 4u);
                                  HDC dc = GetDC(lists[0]);
                                  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
                                  TEXTMETRIC tm;
                                  GetTextMetrics(dc, &tm);
                                  SelectObject(dc, old);
                                  ReleaseDC(lists[0], dc);
                                  int row = tm.tmHeight + 2;
                                  // Skips a border of 1 and the whole first row, then goes half
                                  // way into the second. With a text height of 16, row is 18 and y
                                  // is 1 + 18 + 9 = 28, inside the second row at 19 to 36.
                                  ClickWindow(lists[0], 10, 1 + row + row / 2);
                              },
                              [](HWND box) { ClickWindow(Button(box, "OK")); }});
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Font()->Name(), "Courier");
}

// A list longer than its window has a vertical bar; its down arrow brings the last face into
// view, where a click chooses it. A list that fits has no bar.
TEST_F(DialogsTest, FontDialogListsScrollByTheirBar) {
    TFontDialog dlg(nullptr);
    dlg.Font()->SetName("Arial");
    bool faceBar = false, styleBar = true;
    Answer(kFontDialogClass,
           {[&](HWND box) {
                std::vector<HWND> lists = Children(box, kDialogListClass);
                ASSERT_GE(lists.size(), 4u);
                faceBar = GetWindowLong(lists[0], GWL_STYLE) & WS_VSCROLL;
                styleBar = GetWindowLong(lists[1], GWL_STYLE) & WS_VSCROLL;
                RECT r;
                GetWindowRect(lists[0], &r);
                ClickScreen(r.right - 4, r.bottom - 4); // the down arrow
            },
            [](HWND box) {
                HWND faces = Children(box, kDialogListClass)[0];
                RECT c;
                GetClientRect(faces, &c);
                int row = 16 + 2; // the System font's line and 2
                int rows = (c.bottom - 2) / row;
                ClickWindow(faces, 10, 1 + (rows - 1) * row + row / 2);
            },
            [](HWND box) { ClickWindow(Button(box, "OK")); }});
    EXPECT_TRUE(dlg.Execute());
    EXPECT_TRUE(faceBar);
    EXPECT_FALSE(styleBar);
    EXPECT_EQ(dlg.Font()->Name(), "Times New Roman");
}

// ---- Colour dialog ----------------------------------------------------------------------------

TEST_F(DialogsTest, ColorDialogArrowsInTheBasicGridAndOk) {
    TColorDialog dlg(nullptr);
    dlg.SetColor(clRed);
    dlg.SetOptions({cdPreventFullOpen});
    dlg.SetCtl3D(true);
    bool defineEnabled = true;
    int width = 0;
    Answer(kColorDialogClass, {[&](HWND box) {
               // Read inside the step because the button exists only while the dialog is up; the
               // option set above should have greyed it.
               defineEnabled = IsWindowEnabled(Button(box, "Define Custom Colors >>"));
               RECT r;
               GetClientRect(box, &r);
               width = r.right;
               // Red is selected; the cell right of it is yellow.
               Keys({VK_RIGHT, VK_RETURN});
           }});
    EXPECT_TRUE(dlg.Execute());
    EXPECT_TRUE(seenDisabled_);
    EXPECT_FALSE(defineEnabled);
    EXPECT_EQ(width, 208);
    EXPECT_EQ(dlg.Color(), clYellow);
}

TEST_F(DialogsTest, ColorDialogCancelKeepsTheColour) {
    TColorDialog dlg(nullptr);
    // A system colour is an index, not an RGB value, so the comparisons below also fail if the
    // dialog replaces it with the colour it resolves to.
    dlg.SetColor(clBtnFace);
    Answer(kColorDialogClass, {[](HWND) { Keys({VK_RIGHT, VK_DOWN, VK_ESCAPE}); }});
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.Color(), clBtnFace);
    // A click on a cell and on Cancel.
    Answer(kColorDialogClass, {[](HWND box) {
               // The first grid in top to bottom order is the basic one, and (5, 5) falls in its
               // first cell.
               ClickWindow(Children(box, kColorGridClass)[0], 5, 5);
               ClickWindow(Button(box, "Cancel"));
           }});
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.Color(), clBtnFace);
    // Enter presses the focused button: Shift+Tab from the grid wraps round to Cancel.
    Answer(kColorDialogClass, {[](HWND) {
               Keys({VK_RIGHT});
               // Shift goes down and up in separate events so that it is still held when Tab
               // arrives.
               user::QueueKey(VK_SHIFT, true);
               Keys({VK_TAB});
               user::QueueKey(VK_SHIFT, false);
               Keys({VK_RETURN});
           }});
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.Color(), clBtnFace);
    // OK with nothing chosen leaves even a system colour as it was.
    Answer(kColorDialogClass, {[](HWND) { Keys({VK_RETURN}); }});
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Color(), clBtnFace);
}

TEST_F(DialogsTest, ColorDialogMouseChoosesACell) {
    TColorDialog dlg(nullptr);
    // The basic grid is 8 cells across and 6 down; its last cell is white.
    Answer(kColorDialogClass, {[](HWND box) {
                                   HWND grid = Children(box, kColorGridClass)[0];
                                   RECT r;
                                   GetWindowRect(grid, &r);
                                   int cw = (r.right - r.left) / 8, ch = (r.bottom - r.top) / 6;
                                   // Aims at the middle of column 7, row 5, counted from 0. A grid
                                   // of 160 x 96 would have cells of 20 x 16 and be clicked at
                                   // (150, 88).
                                   ClickWindow(grid, 7 * cw + cw / 2, 5 * ch + ch / 2);
                               },
                               [](HWND box) { ClickWindow(Button(box, "OK")); }});
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Color(), clWhite);
}

TEST_F(DialogsTest, ColorDialogMixesACustomColour) {
    TColorDialog dlg(nullptr);
    dlg.SetColor(clBlack);
    int narrow = 0, wide = 0;
    Answer(kColorDialogClass, {[&](HWND box) {
                                   RECT r;
                                   GetClientRect(box, &r);
                                   narrow = r.right;
                                   // The width is taken before this click, which widens the dialog
                                   // only after the step has returned; the next step measures it
                                   // again.
                                   ClickWindow(Button(box, "Define Custom Colors >>"));
                               },
                               [&](HWND box) {
                                   RECT r;
                                   GetClientRect(box, &r);
                                   wide = r.right;
                                   // The red value has the focus: End makes it 255; green up by 16
                                   // and 1.
                                   Keys({VK_END, VK_TAB, VK_PRIOR, VK_RIGHT});
                               },
                               [](HWND box) { ClickWindow(Button(box, "Add to Custom Colors")); },
                               [](HWND box) { ClickWindow(Button(box, "OK")); }});
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(narrow, 208);
    EXPECT_EQ(wide, 420);
    // Starting from black, red goes to 255, green to 0 + 16 + 1 = 17, and blue stays 0.
    EXPECT_EQ(dlg.Color(), TColor(RGB(255, 17, 0)));
    // The stored text is hexadecimal in the order blue, green, red: 00, 11 (17) and FF (255).
    EXPECT_EQ(dlg.CustomColors()->Values("ColorA"), "0011FF");
    // Opened fully at once with cdFullOpen: the mixer shows the starting colour.
    dlg.SetOptions({cdFullOpen});
    Answer(kColorDialogClass, {[&](HWND box) {
               RECT r;
               GetClientRect(box, &r);
               wide = r.right;
               Keys({VK_ESCAPE});
           }});
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(wide, 420);
}

} // namespace

namespace {

TEST_F(DialogsTest, DialogsAreReadFromAStoredForm) {
    const char* text = "object Form2: TProbeForm\n"
                       "  object FontDialog1: TFontDialog\n"
                       "    Font.Color = clWindowText\n    Font.Height = -13\n"
                       "    Font.Name = 'System'\n    Font.Style = []\n"
                       "    MinFontSize = 0\n    MaxFontSize = 0\n"
                       "  end\n"
                       "  object ColorDialog1: TColorDialog\n"
                       "    Ctl3D = True\n    Options = [cdPreventFullOpen]\n"
                       "  end\n"
                       "end\n";
    ::RegisterClass<TProbeForm>();
    auto* f = new TProbeForm(Application);
    f->SetName("Form2");
    // The reader fills the form already created rather than making one, and the nested objects
    // become components that can be found by name.
    TReader::ReadRootComponent(f, text, "dialogs.dfm");
    auto* fd = As<TFontDialog>(f->FindComponent("FontDialog1"));
    auto* cd = As<TColorDialog>(f->FindComponent("ColorDialog1"));
    // A missing component or one of another class stops the test here, before the pointers are
    // used.
    ASSERT_NE(fd, nullptr);
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(fd->Font()->Name(), "System");
    EXPECT_EQ(fd->Font()->Height(), -13);
    EXPECT_EQ(fd->MaxFontSize(), 0);
    EXPECT_TRUE(cd->Ctl3D());
    EXPECT_EQ(cd->Options(), TColorDialogOptions{cdPreventFullOpen});
}

// ---- MessageDlg -------------------------------------------------------------------------------

TEST_F(DialogsTest, MessageDlgShowsItsKindAndAnswersWithTheButtonChosen) {
    // The mtCustom case has no caption of its own and is expected to show this title.
    Application->SetTitle("Probe app");
    struct Case {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        UINT key; // 0: click the button at index click
        // Counts from 0 in the order the box shows its buttons: 1 in a Yes, No, Cancel box is No,
        // and 2 in Abort, Retry, Ignore is Ignore.
        int click;
        const char* caption;
        TModalResult result;
    };
    // Escape gives mrCancel where there is a Cancel button, but mrOk for the box with OK and Help,
    // which has none.
    const Case cases[] = {
        {mtError, {mbOK}, VK_RETURN, 0, "Error", mrOk},
        {mtWarning, mbOKCancel, VK_ESCAPE, 0, "Warning", mrCancel},
        {mtInformation, {mbOK, mbHelp}, VK_ESCAPE, 0, "Information", mrOk},
        {mtConfirmation, {mbYes, mbNo}, VK_RETURN, 0, "Confirm", mrYes},
        {mtConfirmation, mbYesNoCancel, 0, 1, "Confirm", mrNo},
        {mtConfirmation, mbYesNoCancel, VK_ESCAPE, 0, "Confirm", mrCancel},
        {mtCustom, mbOKCancel, 0, 0, "Probe app", mrOk},
        {mtWarning, mbAbortRetryIgnore, 0, 2, "Warning", mrIgnore},
    };
    for (const Case& c : cases) {
        std::string caption;
        RECT at{};
        // "#32770" is the system's own dialog class, which message boxes use.
        Answer("#32770", {[&](HWND box) {
                   caption = TextOf(box);
                   GetWindowRect(box, &at);
                   if (c.key) {
                       Keys({c.key});
                   } else {
                       RECT r;
                       // The button is located by index through the box itself, not by caption as
                       // in the other dialogs, and the rectangle is in screen coordinates.
                       ASSERT_TRUE(user::MessageBoxButtonRect(box, c.click, &r));
                       ClickScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                   }
               }});
        // The step runs inside this call, so caption and at are filled in by the time it returns.
        EXPECT_EQ(MessageDlg("Delete the record?", c.type, c.buttons, 0), c.result) << c.caption;
        EXPECT_EQ(caption, c.caption);
        // Centred on the 640 x 480 screen.
        EXPECT_NEAR((at.left + at.right) / 2, 320, 1) << c.caption;
        // The tolerance of 1 allows for odd sizes: a box 201 wide at 219 to 420 has its middle at
        // 639 / 2 = 319.
        EXPECT_NEAR((at.top + at.bottom) / 2, 240, 1) << c.caption;
        EXPECT_TRUE(seenDisabled_) << "the box is modal";
        EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
    }
}

TEST_F(DialogsTest, MessageDlgKeepsTheHelpContextAndRefusesButtonsNoBoxHas) {
    Answer("#32770", {[](HWND) { Keys({VK_RETURN}); }});
    EXPECT_EQ(MessageDlg("Saved.", mtInformation, {mbOK}, 1234), mrOk);
    EXPECT_EQ(LastMessageDlgHelpContext(), 1234);
    // The calls below must throw before any box opens, so no answer is left waiting for one.
    user::SetIdleHandler(nullptr);
    // In turn: no button at all, Yes alone, OK with No, and a set with All; none is a combination
    // a system message box offers.
    for (TMsgDlgButtons bad : {TMsgDlgButtons{}, TMsgDlgButtons{mbYes}, TMsgDlgButtons{mbOK, mbNo},
                               TMsgDlgButtons{mbAll, mbYes, mbNo}})
        EXPECT_THROW(MessageDlg("?", mtConfirmation, bad, 0), EInvalidOperation);
    // Here the buttons are valid and only the type is out of range, so the type has to be checked
    // on its own.
    EXPECT_THROW(MessageDlg("?", TMsgDlgType(99), {mbOK}, 0), EInvalidOperation);
}

} // namespace
