// The entry-field pack's live fields over a copy of ORDERS: what they show, typing and writing
// back, the masks and refusals, overwrite mode, the controller's removal, the class cursor, and
// the live text at the place its record image puts it (the built-in test face: a glyph drawn at
// (X, Y) has its left column at X + 1 and its top row at Y + 2).
#include "tests/platform/dbctrls/DBCtrlsFixture.h"
#include "tests/platform/vcl/BoxRecorder.h"

#include "platform/packs/OvcDbFields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/system/System.h"

using namespace dbctrlstest;

namespace {

using vcltest::BoxRecorder;
std::vector<std::string>& Boxes() {
    return vcltest::RecordedBoxes();
}

class OvcFieldsTest : public DBCtrlsTest {
  protected:
    TTable* orders = nullptr;
    TDataSource* source = nullptr;
    TOvcController* controller = nullptr;
    TOvcDbSimpleField* simple = nullptr;
    TOvcDbPictureField* picture = nullptr;
    TOvcDbNumericField* numeric = nullptr;
    TFont face;

    void SetUp() override {
        DBCtrlsTest::SetUp();
        InitOvcDbFields();
        orders = OpenTable("ORDERS.DB", &source);
        face.SetName(win::gdi::kTestFaceName);
        face.SetHeight(13);
        face.SetColor(clRed);
    }
    void TearDown() override {
        DBCtrlsTest::TearDown();
        win::SetWindowsVersion(win::WinVersion::V3_10);
        ControlsInitialization();
    }
    template <typename T> T* Entry(const char* field, int top) {
        T* f = Bound<T>(source, field, 10, top, 129, 21);
        f->SetController(controller);
        f->SetFont(&face);
        f->SetCtl3D(false);
        return f;
    }
    // The page's three fields, the simple one focused.
    void MakeFields() {
        controller = new TOvcController(form);
        simple = Entry<TOvcDbSimpleField>("ShipVIA", 10);
        simple->SetMaxLength(7);
        picture = Entry<TOvcDbPictureField>("PaymentMethod", 50);
        picture->SetMaxLength(10);
        picture->SetPictureMask("!!!!!!!!!!");
        numeric = Entry<TOvcDbNumericField>("AmountPaid", 90);
        numeric->SetFieldType(ftCurrency);
        numeric->SetPictureMask("$###,###.##");
        Show();
    }
    void Focus(TWinControl* c) {
        c->SetFocus();
        Pump();
    }
    double OrderNo() { return orders->FieldByName("OrderNo")->AsFloat(); }
    static win::COLORREF Pixel(TWinControl* c, int x, int y) {
        win::HDC dc = win::GetDC(c->Handle());
        win::COLORREF p = win::GetPixel(dc, x, y);
        win::ReleaseDC(c->Handle(), dc);
        return p;
    }
    // The leftmost column and top row of colour k in a control's window (-1: none).
    static win::POINT FirstInk(TWinControl* c, win::COLORREF k) {
        win::POINT p{-1, -1};
        for (int y = 0; y < c->Height(); ++y)
            for (int x = 0; x < c->Width(); ++x)
                if (Pixel(c, x, y) == k) {
                    if (p.y < 0) p.y = y;
                    if (p.x < 0 || x < p.x) p.x = x;
                }
        return p;
    }
};

TEST_F(OvcFieldsTest, PublishesThePropertiesThePageWrites) {
    struct Case {
        const char* cls;
        std::vector<const char*> props;
        std::vector<const char*> absent;
    };
    const std::vector<const char*> common = {
        "DataSource", "DataField", "FieldType", "BorderStyle", "Ctl3D", "MaxLength", "CaretOvr",
        "ErrorColors", "HighlightColors", "Controller", "Hint", "Left", "Cursor", "Font",
        "ParentFont", "Enabled", "Color", "TabOrder"};
    const Case cases[] = {
        {"TOvcDbSimpleField", {"PasswordMode", "PasswordChar"}, {"PictureMask", "RightJustify"}},
        {"TOvcDbPictureField", {"PasswordMode", "PasswordChar", "PictureMask", "RightJustify"}, {}},
        {"TOvcDbNumericField", {"PictureMask"}, {"PasswordMode", "PasswordChar", "RightJustify"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        const TClassEntry* e = FindClassEntry(c.cls);
        ASSERT_NE(e, nullptr);
        for (const char* p : common) EXPECT_NE(FindPropInfo(e->Meta, p), nullptr) << p;
        for (const char* p : c.props) EXPECT_NE(FindPropInfo(e->Meta, p), nullptr) << p;
        for (const char* p : c.absent) EXPECT_EQ(FindPropInfo(e->Meta, p), nullptr) << p;
        std::unique_ptr<TComponent> made(CreateComponentByName(c.cls, nullptr));
        EXPECT_TRUE(made->InheritsFrom(TOvcBaseEntryField::StaticClass()));
    }
    ASSERT_NE(FindClassEntry("TOvcController"), nullptr);
    const TPropInfo* shape = FindPropInfo(TOvcCaret::StaticClass(), "Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(GetEnumValue(*shape, "csBlock"), int(csBlock));
    EXPECT_NE(FindPropInfo(TOvcColors::StaticClass(), "BackColor"), nullptr);
    EXPECT_NE(FindPropInfo(TOvcColors::StaticClass(), "TextColor"), nullptr);
}

TEST_F(OvcFieldsTest, ShowTheCurrentRecordAndFollowEveryMove) {
    MakeFields();
    auto check = [&] {
        EXPECT_EQ(simple->EditText(), orders->FieldByName("ShipVIA")->DisplayText());
        EXPECT_EQ(picture->EditText(), orders->FieldByName("PaymentMethod")->DisplayText());
        // The numeric mask with the SysUtils settings: "$", thousands, two decimals.
        EXPECT_EQ(numeric->EditText(),
                  numeric->FormatValue(orders->FieldByName("AmountPaid")->AsFloat()));
    };
    check();
    orders->Next();
    check();
    orders->Last();
    check();
    struct Case {
        double v;
        const char* shown;
    };
    for (Case c : {Case{0, "$0.00"}, Case{1234567.891, "$1,234,567.89"}, Case{-42.5, "-$42.50"},
                   Case{999.999, "$1,000.00"}})
        EXPECT_EQ(numeric->FormatValue(c.v), c.shown) << c.v;
}

TEST_F(OvcFieldsTest, TypedValuesAreWrittenBackAndReadAfterReopening) {
    MakeFields();
    const double key = OrderNo();
    Focus(simple);
    simple->SelectAll();
    Type("Zep");
    EXPECT_EQ(orders->State(), dsEdit);
    Focus(picture); // leaving writes
    EXPECT_EQ(orders->FieldByName("ShipVIA")->AsString(), "Zep");
    picture->SelectAll();
    Type("visa");  // upper case by the mask
    Focus(numeric);
    EXPECT_EQ(orders->FieldByName("PaymentMethod")->AsString(), "VISA");
    // The numeric field edits the plain number; digits, a point and the decimals the mask has.
    EXPECT_EQ(numeric->EditText(),
              FloatToStrF(orders->FieldByName("AmountPaid")->AsFloat(), ffFixed, 18, 2));
    numeric->SelectAll();
    Type("1234.5");
    Focus(simple);
    EXPECT_DOUBLE_EQ(orders->FieldByName("AmountPaid")->AsFloat(), 1234.5);
    EXPECT_EQ(numeric->EditText(), "$1,234.50");
    orders->Post();
    orders->Close();
    orders->Open();
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "ShipVIA"), "Zep");
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "PaymentMethod"), "VISA");
    EXPECT_EQ(orders->FieldByName("OrderNo")->AsFloat(), key); // back on the first record
    EXPECT_EQ(numeric->EditText(), "$1,234.50");
}

TEST_F(OvcFieldsTest, ARefusedCharacterShowsTheErrorColoursAndEscapeRestores) {
    MakeFields();
    const String before = numeric->EditText();
    Focus(numeric);
    const String editing = numeric->EditText();
    numeric->SetSelection(int(editing.size()), 0);
    Type("x");
    EXPECT_TRUE(numeric->InError());
    EXPECT_EQ(numeric->EditText(), editing);
    EXPECT_EQ(Pixel(numeric, 60, 2), win::COLORREF(clRed)); // ErrorColors.BackColor
    // The mask's limits: six integer digits, one point, two decimals, a sign only in front.
    numeric->SelectAll();
    Type("1234567");
    EXPECT_EQ(numeric->EditText(), "123456");
    Type(".129");
    EXPECT_EQ(numeric->EditText(), "123456.12");
    numeric->SetSelection(0, 0);
    Type("-");
    EXPECT_EQ(numeric->EditText(), "-123456.12");
    EXPECT_FALSE(numeric->InError()); // an accepted character ends the error
    Type("-");
    EXPECT_TRUE(numeric->InError());
    // A paste takes what the mask takes up to the first refused character, which shows.
    numeric->SelectAll();
    SetClipboardText("78x9");
    win::user::QueueKey(win::VK_CONTROL, true);
    Key('V');
    win::user::QueueKey(win::VK_CONTROL, false);
    Pump();
    EXPECT_EQ(numeric->EditText(), "78");
    EXPECT_TRUE(numeric->InError());
    // Escape: the field's value again, no error, the focus still here.
    Key(win::VK_ESCAPE);
    EXPECT_FALSE(numeric->InError());
    EXPECT_EQ(numeric->EditText(), editing);
    EXPECT_TRUE(numeric->Focused());
    Focus(simple);
    EXPECT_EQ(numeric->EditText(), before);
    EXPECT_EQ(orders->State(), dsEdit); // typing started an edit; nothing was changed
    orders->Cancel();
    // The simple field stops at MaxLength (and at the string field's size).
    Focus(simple);
    simple->SelectAll();
    Type("ABCDEFGHI");
    EXPECT_EQ(simple->EditText(), "ABCDEFG");
    EXPECT_TRUE(simple->InError());
    // The picture field's MaxLength of 10 over a field of 7: no more than the field holds.
    Focus(picture);
    picture->SelectAll();
    Type("abcdefghij");
    EXPECT_EQ(picture->EditText(), "ABCDEFG");
}

TEST_F(OvcFieldsTest, AValueTheFieldRefusesKeepsTheFocusAndTheErrorColours) {
    BoxRecorder boxes;
    MakeFields();
    Focus(numeric);
    numeric->SelectAll();
    Type("-");
    Key(win::VK_TAB);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("'-'"), std::string::npos) << Boxes()[0];
    EXPECT_TRUE(numeric->Focused());
    EXPECT_TRUE(numeric->InError());
    EXPECT_EQ(numeric->EditText(), "-");
    // With the controller's OnError the message goes there instead of a box.
    std::vector<String> errors;
    struct Sink {
        std::vector<String>* to;
        void Error(TObject*, const String& m) { to->push_back(m); }
    } sink{&errors};
    controller->OnError = TOvcErrorEvent(&sink, &Sink::Error);
    Key(win::VK_TAB);
    EXPECT_EQ(Boxes().size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(numeric->Focused());
    Key(win::VK_ESCAPE);
    Key(win::VK_TAB);
    EXPECT_FALSE(numeric->Focused());
    EXPECT_EQ(errors.size(), 1u);
    orders->Cancel();
}

TEST_F(OvcFieldsTest, InsertTogglesOverwriteForEveryFieldOfTheController) {
    MakeFields();
    simple->CaretOvr()->SetShape(csBlock);
    Focus(simple);
    simple->SelectAll();
    Type("ABCD");
    EXPECT_EQ(simple->CaretWidth(), 1);
    Key(win::VK_HOME);
    Key(win::VK_INSERT);
    EXPECT_FALSE(controller->InsertMode());
    EXPECT_FALSE(picture->InsertMode());
    EXPECT_EQ(simple->CaretWidth(), 7); // a block one character of the test face wide
    Type("xy");
    EXPECT_EQ(simple->EditText(), "xyCD");
    Key(win::VK_END);
    Type("Z");
    EXPECT_EQ(simple->EditText(), "xyCDZ"); // at the end overwrite appends
    Key(win::VK_INSERT);
    EXPECT_TRUE(controller->InsertMode());
    EXPECT_EQ(simple->CaretWidth(), 1);
    orders->Cancel();
}

TEST_F(OvcFieldsTest, FreeingTheControllerDropsEveryReference) {
    MakeFields();
    delete controller;
    EXPECT_EQ(simple->Controller(), nullptr);
    EXPECT_EQ(numeric->Controller(), nullptr);
    // Across owners: a controller of no owner.
    auto* other = new TOvcController(nullptr);
    picture->SetController(other);
    delete other;
    EXPECT_EQ(picture->Controller(), nullptr);
    // And a field freed first leaves the controller nothing to call.
    auto* third = new TOvcController(nullptr);
    simple->SetController(third);
    delete simple;
    delete third;
    // A data source freed under its fields: they show nothing and keep no reference.
    delete source;
    EXPECT_EQ(numeric->DataSource(), nullptr);
    EXPECT_EQ(numeric->EditText(), "");
    Pump();
}

TEST_F(OvcFieldsTest, AMoveWritesThePendingValue) {
    MakeFields();
    const double key = OrderNo();
    Focus(simple);
    simple->SelectAll();
    Type("Barge");
    orders->Next(); // the dataset asks the field for its change before it posts and moves
    EXPECT_EQ(Stored("ORDERS.DB", "OrderNo", key, "ShipVIA"), "Barge");
    EXPECT_EQ(simple->EditText(), orders->FieldByName("ShipVIA")->Text());
}

TEST_F(OvcFieldsTest, TheClassCursorIsTheIBeam) {
    MakeFields();
    for (const char* cls : {"TOvcDbSimpleField", "TOvcDbPictureField", "TOvcDbNumericField"}) {
        win::WNDCLASS wc{};
        ASSERT_TRUE(win::GetClassInfo(HInstance, cls, &wc)) << cls;
        EXPECT_EQ(wc.hCursor, win::LoadCursor(0, win::IDC_IBEAM)) << cls;
    }
}

// The live text where the image puts it: (L + M, T + OM + 1 for bsSingle), M 2 or 3, OM the
// pack's margin (3 for the test face on the old look, 1 on the new).
TEST_F(OvcFieldsTest, TheLiveTextStandsWhereItsImageDoes) {
    for (win::WinVersion v : {win::WinVersion::V3_10, win::WinVersion::V3_95}) {
        win::SetWindowsVersion(v);
        ControlsInitialization();
        const int om = NewLookActive ? 1 : 3;
        for (TBorderStyle b : {bsNone, bsSingle}) {
            SCOPED_TRACE(std::to_string(om) + (b == bsSingle ? " single" : " none"));
            auto* f = Entry<TOvcDbSimpleField>("ShipVIA", 150);
            f->SetBorderStyle(b);
            Show();
            const int m = b == bsSingle ? 3 : 2, y = om + (b == bsSingle ? 1 : 0);
            EXPECT_EQ(f->TextOrigin().x, m);
            EXPECT_EQ(f->TextOrigin().y, y);
            const win::POINT ink = FirstInk(f, win::COLORREF(clRed));
            EXPECT_EQ(ink.x, m + 1);
            EXPECT_EQ(ink.y, y + 2);
            // The frame: DrawEditFrame's ring, on the old look a second one inside it.
            const win::COLORREF frame = win::GetSysColor(win::COLOR_WINDOWFRAME);
            const win::COLORREF window = win::GetSysColor(win::COLOR_WINDOW);
            EXPECT_EQ(Pixel(f, 0, 10), b == bsSingle ? frame : window);
            EXPECT_EQ(Pixel(f, 1, 10), b == bsSingle && !NewLookActive ? frame : window);
            delete f;
        }
    }
}

TEST_F(OvcFieldsTest, LiveLooksRightJustifyHighlightAndDisabledText) {
    MakeFields();
    // RightJustify: the live text ends M + 2 left of the right edge (the last glyph's column).
    picture->SetRightJustify(true);
    Pump();
    const String s = TrimTrailingBlanks(picture->EditText());
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(picture->TextOrigin().x, 129 - 7 * int(s.size()) - 3);
    EXPECT_EQ(Pixel(picture, 129 - 3 - 2, 8), win::COLORREF(clRed));
    // Selected text in HighlightColors.
    Focus(simple);
    simple->SelectAll();
    Pump();
    const win::COLORREF hl = win::GetSysColor(win::COLOR_HIGHLIGHT);
    EXPECT_EQ(Pixel(simple, 3, 8), hl);
    EXPECT_NE(Pixel(simple, 3 + 7 * int(simple->EditText().size()) + 2, 8), hl);
    // Disabled: grey text.
    numeric->SetEnabled(false);
    Pump();
    EXPECT_EQ(FirstInk(numeric, win::COLORREF(clRed)).x, -1);
    EXPECT_GE(FirstInk(numeric, win::GetSysColor(win::COLOR_GRAYTEXT)).x, 0);
}

} // namespace

namespace {

TEST_F(OvcFieldsTest, HidingAndShowingKeepsTheCaretAndAPostedClickPlacesIt) {
    // What the grid does around a paint in browse state: the panel hides, the focus goes to
    // the parent, the panel shows and the field gets the focus back.
    MakeFields();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(200, 100, 200, 60);
    auto* inside = Entry<TOvcDbNumericField>("AmountPaid", 5);
    inside->SetPictureMask("$###,###.##");
    inside->SetParent(panel);
    Pump();
    Focus(inside);
    inside->SetSelection(1, 2);
    const String text = inside->EditText();
    panel->SetVisible(false);
    Pump();
    EXPECT_NE(inside->EditText(), text); // unfocused: the mask's picture of the value
    panel->SetVisible(true);
    Focus(inside);
    EXPECT_EQ(inside->EditText(), text);
    EXPECT_EQ(inside->SelStart(), 1);
    EXPECT_EQ(inside->SelLength(), 2);
    EXPECT_EQ(orders->State(), dsBrowse);
    // A click between the second and third character of the simple field (text from x 3).
    orders->FieldByName("ShipVIA")->SetAlignment(taLeftJustify);
    PostClick(simple->Handle(), 3 + 14, 8);
    EXPECT_TRUE(simple->Focused());
    EXPECT_EQ(simple->SelStart(), 2);
    EXPECT_EQ(simple->SelLength(), 0);
}

} // namespace

namespace {

// The numeric mask's "$", "," and "." are the SysUtils settings as the unit's start-up found
// them; a later change of the settings shows at the next start-up.
TEST(OvcNumericSettings, TakenFromSysUtilsAtTheUnitsStartUp) {
    const String currency = CurrencyString;
    const char thousands = ThousandSeparator, decimal = DecimalSeparator;
    CurrencyString = "DM ";
    ThousandSeparator = '.';
    DecimalSeparator = ',';
    TOvcDbNumericField f(nullptr);
    f.SetPictureMask("$###,###.##");
    const String before = f.FormatValue(1234.5);
    InitOvcDbFields();
    const String after = f.FormatValue(1234.5);
    CurrencyString = currency;
    ThousandSeparator = thousands;
    DecimalSeparator = decimal;
    InitOvcDbFields();
    EXPECT_EQ(before, "$1,234.50");
    EXPECT_EQ(after, "DM 1.234,50");
    EXPECT_EQ(f.FormatValue(1234.5), "$1,234.50");
}

} // namespace
