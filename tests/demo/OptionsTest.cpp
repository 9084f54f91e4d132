// The option controls of pages 1 to 3, worked through the window system's input on the main
// form read from its stored form: check boxes, combo boxes, scroll bars, the font and colour
// buttons with their dialogs answered OK and Cancel, the notes, and BIOLIFE's two events.
#include "DemoFixture.h"

#include "platform/db/engine/Table.h"
#include "tests/platform/vcl/VclFixture.h"

#include <functional>
#include <memory>

using namespace demotest;
using vcltest::ScreenPixel;

namespace {

class DemoOptionsTest : public DemoInputTest {
  protected:
    // Chooses item Index of a combo box by the keyboard (the box takes the focus by a click
    // on its edit part; Up, as often as there are items, chooses the first, Down each next).
    static void Choose(TComboBox* Combo, int Index) {
        Click(Combo, 8);
        for (int i = 0; i < Combo->Items()->Count(); ++i) Key(win::VK_UP);
        for (int i = 0; i < Index; ++i) Key(win::VK_DOWN);
        ASSERT_EQ(Combo->ItemIndex(), Index) << Combo->Name();
    }
    // Text typed into a combo box's edit part: no item is selected any more.
    static void Type(TComboBox* Combo) {
        Click(Combo, 8);
        win::user::QueueChar('x');
        Pump();
        ASSERT_EQ(Combo->ItemIndex(), -1) << Combo->Name();
    }
};

constexpr win::COLORREF kFace = 0xC0C0C0, kHighlight = 0xFFFFFF, kAqua = 0xFFFF00;

} // namespace

// Check boxes of the three pages: their property before, after one click and after a second.
// Setting handlers follow the check mark, toggling ones the property itself.
TEST_F(DemoOptionsTest, CheckBoxesSetOrToggleTheirProperty) {
    struct Case {
        int page;
        TCheckBox* box;
        std::function<int()> value;
        int before, once, twice;
    };
    TForm1* f = Form1;
    auto opt = [f](TwwDBGridOption o) {
        return [f, o] { return int(f->MainPLX->Options().Contains(o)); };
    };
    const Case cases[] = {
        {1, f->BorderStyleCheckBox, [f] { return int(f->MainPLX->BorderStyle()); }, bsSingle,
         bsNone, bsSingle},
        {1, f->IndicatorCheckBox, opt(dgIndicator), 1, 0, 1},
        {1, f->RowLinesCheckBox, opt(dgRowLines), 1, 0, 1},
        {1, f->TitlesCheckBox, opt(dgTitles), 0, 1, 0},
        {1, f->TitlesCheckBox, [f] { return int(f->MainTitlePanel->Visible()); }, 0, 1, 0},
        {1, f->UseColorCheckBox, [f] { return int(f->MainPLX->UseColor()); }, 0, 1, 0},
        {1, f->UseFontCheckBox, [f] { return int(f->MainPLX->UseFont()); }, 1, 0, 1},
        {1, f->OnDrawBackgroundCheckBox, [f] { return int(bool(f->MainPLX->OnDrawBackground())); },
         0, 1, 0},
        {1, f->PLXColorCheckBox, [f] { return int(f->MainPLX->Color()); }, clBtnFace,
         int(0x00FFFF00), clBtnFace},
        {2, f->xdCtl3dCheckBox, [f] { return int(f->BoxRecordPanel->Ctl3D()); }, 1, 0, 1},
        {2, f->xdCtl3dCheckBox, [f] { return int(f->OrderNoDBEdit->Ctl3D()); }, 1, 0, 1},
        {2, f->xdLabelTransparentCheckBox, [f] { return int(f->PaymentLabel->Transparent()); }, 1,
         0, 1},
        {2, f->xdLabelAccelCharCheckBox2, [f] { return int(f->EmployeeLabel->ShowAccelChar()); }, 1,
         0, 1},
        {3, f->bdCtl3DCheckBox, [f] { return int(f->BlobRecordPanel->Ctl3D()); }, 1, 0, 1},
        {3, f->bdTextTransparentCheckBox, [f] { return int(f->CommonNameDBText->Transparent()); },
         1, 0, 1},
        {3, f->bdMemoWordWrapCheckBox, [f] { return int(f->DBMemo1->WordWrap()); }, 1, 0, 1},
        {3, f->bdMemoAutoDisplayCheckBox, [f] { return int(f->DBMemo1->AutoDisplay()); }, 1, 0, 1},
        {3, f->bdImageAutoDisplayCheckBox, [f] { return int(f->DBImage1->AutoDisplay()); }, 1, 0,
         1},
        {3, f->bdImageStretchCheckBox, [f] { return int(f->DBImage1->Stretch()); }, 1, 0, 1},
    };
    f->InfoCheckBox->SetChecked(false);
    for (const Case& c : cases) {
        ShowPage(c.page);
        EXPECT_EQ(c.value(), c.before) << c.box->Name();
        Click(c.box);
        EXPECT_EQ(c.value(), c.once) << c.box->Name();
        Click(c.box);
        EXPECT_EQ(c.value(), c.twice) << c.box->Name();
    }
    EXPECT_TRUE(Boxes().empty());
    // The indicator toggle goes by the grid's state: removed by code, one click brings it back
    // while the check mark goes off.
    ShowPage(1);
    f->MainPLX->SetOptions(f->MainPLX->Options() - dgIndicator);
    Click(f->IndicatorCheckBox);
    EXPECT_TRUE(f->MainPLX->Options().Contains(dgIndicator));
    EXPECT_FALSE(f->IndicatorCheckBox->Checked());
}

// Enabled of page 2 reaches all twelve controls, then shows its note once.
TEST_F(DemoOptionsTest, TheEnabledCheckBoxReachesEveryControlOfTheBoxPage) {
    ShowPage(2);
    TForm1* f = Form1;
    const std::vector<TControl*> controls = {f->OrderNoDBEdit, f->DBLookupCombo1, f->DBLookupList1,
                                             f->DBComboBox1,   f->DBListBox1,     f->DBRadioGroup1,
                                             f->DBCheckBox1,   f->OrderNoLabel,   f->CompanyLabel,
                                             f->TermsLabel,    f->EmployeeLabel,  f->PaymentLabel};
    Click(f->xdEnabledCheckBox);
    for (TControl* c : controls) EXPECT_FALSE(c->Enabled()) << c->Name();
    Click(f->xdEnabledCheckBox);
    for (TControl* c : controls) EXPECT_TRUE(c->Enabled()) << c->Name();
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Not all controls have a uniform appearance when not Enabled"});
}

// Every combo box at each of its items gives that ordinal to its properties; text typed into
// its edit part (no item) changes nothing.
TEST_F(DemoOptionsTest, ComboBoxesGiveTheItemIndexAsTheOrdinalAndTypedTextChangesNothing) {
    struct Case {
        int page;
        TComboBox* combo;
        std::function<std::vector<int>()> values;
    };
    TForm1* f = Form1;
    const Case cases[] = {
        {2, f->xdEditBorderStyleComboBox,
         [f] {
             return std::vector<int>{f->OrderNoDBEdit->BorderStyle(), f->DBListBox1->BorderStyle(),
                                     f->DBLookupList1->BorderStyle(), f->BoxPLX->BorderStyle()};
         }},
        {2, f->xdPanelComboBox, [f] { return std::vector<int>{f->BoxRecordPanel->BorderStyle()}; }},
        {2, f->xdBevelInnerComboBox,
         [f] { return std::vector<int>{f->BoxRecordPanel->BevelInner()}; }},
        {2, f->xdBevelOuterComboBox,
         [f] { return std::vector<int>{f->BoxRecordPanel->BevelOuter()}; }},
        {2, f->xdLabelJustifyComboBox,
         [f] {
             std::vector<int> v;
             for (TLabel* l : {f->OrderNoLabel, f->CompanyLabel, f->EmployeeLabel, f->TermsLabel,
                               f->PaymentLabel})
                 v.push_back(l->Alignment());
             return v;
         }},
        {2, f->xdCheckBoxJustifyComboBox1,
         [f] {
             return std::vector<int>{f->OrdersTableOrderNo->Alignment(),
                                     f->DBCheckBox1->Alignment()};
         }},
        {3, f->bdBorderStyleComboBox,
         [f] {
             return std::vector<int>{f->SpeciesDBEdit->BorderStyle(), f->DBMemo1->BorderStyle(),
                                     f->DBImage1->BorderStyle(), f->BlobPLX->BorderStyle()};
         }},
        {3, f->bdEditAlignComboBox,
         [f] {
             return std::vector<int>{f->CommonNameDBText->Alignment(),
                                     f->BioLifeTableSpeciesName->Alignment()};
         }},
        {3, f->bdMemoScrollBarComboBox, [f] { return std::vector<int>{f->DBMemo1->ScrollBars()}; }},
        {3, f->bdMemoAlignComboBox, [f] { return std::vector<int>{f->DBMemo1->Alignment()}; }},
    };
    f->InfoCheckBox->SetChecked(false);
    for (const Case& c : cases) {
        ShowPage(c.page);
        // From the last item back to the first, so that every index is a change.
        for (int i = c.combo->Items()->Count() - 1; i >= 0; --i) {
            Choose(c.combo, i);
            for (int v : c.values()) EXPECT_EQ(v, i) << c.combo->Name() << " item " << i;
        }
        Choose(c.combo, 1);
        Type(c.combo);
        for (int v : c.values()) EXPECT_EQ(v, 1) << c.combo->Name() << " after typing";
    }
    // The five labels end equal even when one was changed by code before.
    ShowPage(2);
    f->CompanyLabel->SetAlignment(taCenter);
    Choose(f->xdLabelJustifyComboBox, 0);
    Choose(f->xdLabelJustifyComboBox, 1);
    for (TLabel* l :
         {f->OrderNoLabel, f->CompanyLabel, f->EmployeeLabel, f->TermsLabel, f->PaymentLabel})
        EXPECT_EQ(l->Alignment(), taRightJustify) << l->Name();
}

// The scroll bars of page 2 give their position (0 to 5) to the panel's bevel and border widths;
// a bevel width of 0 is kept as it is.
TEST_F(DemoOptionsTest, ScrollBarsSetBevelAndBorderWidth) {
    ShowPage(2);
    TForm1* f = Form1;
    struct Case {
        TScrollBar* bar;
        std::function<int()> value;
    };
    const Case cases[] = {
        {f->xdPanelScrollBar1, [f] { return int(f->BoxRecordPanel->BevelWidth()); }},
        {f->xdPanelScrollBar2, [f] { return int(f->BoxRecordPanel->BorderWidth()); }}};
    for (const Case& c : cases) {
        int start = c.bar->Position();
        EXPECT_EQ(c.value(), start) << c.bar->Name();
        Click(c.bar, c.bar->Width() - 4); // the right arrow
        EXPECT_EQ(c.bar->Position(), start + 1);
        EXPECT_EQ(c.value(), start + 1) << c.bar->Name();
        for (int i = 0; i <= start + 1; ++i) Click(c.bar, 4); // the left arrow, down to 0
        EXPECT_EQ(c.bar->Position(), 0);
        EXPECT_EQ(c.value(), 0) << c.bar->Name();
    }
}

// AutoHeight off grows the grid by 26, on snaps it back; AutoWidth off adds 3 pixels right of
// the records, which show the grid's colour: clAqua under "PLX Color", which alternates
// whatever its check mark shows.
TEST_F(DemoOptionsTest, AutoSizeAndPLXColorChangeTheGridByThePartsNumbers) {
    ShowPage(1);
    TForm1* f = Form1;
    int h = f->MainPLX->Height(), w = f->MainPLX->Width();
    Click(f->AutoHeightCheckBox);
    EXPECT_EQ(f->MainPLX->Height(), h + 26);
    Click(f->AutoHeightCheckBox);
    EXPECT_EQ(f->MainPLX->Height(), h);
    Click(f->AutoWidthCheckBox);
    EXPECT_EQ(f->MainPLX->Width(), w + 3);
    // The strip's last column, in the middle of the second row.
    win::POINT strip = f->MainPLX->ClientToScreen(
        {f->MainPLX->ClientWidth() - 1, f->MainRecordPanel->Height() * 3 / 2});
    EXPECT_EQ(ScreenPixel(strip), kFace);
    Click(f->PLXColorCheckBox);
    EXPECT_EQ(ScreenPixel(strip), kAqua);
    f->PLXColorCheckBox->SetChecked(false); // the mark does not decide
    Click(f->PLXColorCheckBox);
    EXPECT_EQ(f->MainPLX->Color(), clBtnFace);
    EXPECT_EQ(ScreenPixel(strip), kFace);
    Click(f->AutoWidthCheckBox);
    EXPECT_EQ(f->MainPLX->Width(), w);
}

// A painted record's top-left pixel is the raised outer bevel's highlight; with the background
// event the painted rows are flat button face.
TEST_F(DemoOptionsTest, TheBackgroundEventPaintsTheRowsFlat) {
    ShowPage(1);
    TForm1* f = Form1;
    TPanel* p = f->MainRecordPanel;
    // The painted record below the live one (row lines on: one pixel between rows).
    win::POINT corner = p->Parent()->ClientToScreen({p->Left(), p->Top() + p->Height() + 1});
    EXPECT_EQ(ScreenPixel(corner), kHighlight);
    Click(f->OnDrawBackgroundCheckBox);
    EXPECT_EQ(ScreenPixel(corner), kFace);
    Click(f->OnDrawBackgroundCheckBox);
    EXPECT_EQ(ScreenPixel(corner), kHighlight);
}

// The font buttons: the record panel's font goes through the dialog and comes back only on OK;
// OK and Cancel alike send the font-changed message to the grid (its text-margin cache is
// emptied: a font changed behind its back is measured again).
TEST_F(DemoOptionsTest, FontButtonsCopyTheFontOnlyOnOkAndTellTheGridEitherWay) {
    struct Case {
        int page;
        TButton* button;
        TPanel* panel;
        TkvDBPLX* grid;
    };
    TForm1* f = Form1;
    const Case cases[] = {{2, f->xdFontBtn, f->BoxRecordPanel, f->BoxPLX},
                          {3, f->bdFontBtn, f->BlobRecordPanel, f->BlobPLX}};
    for (const Case& c : cases) {
        ShowPage(c.page);
        for (bool ok : {false, true}) {
            TFont* font = c.panel->Font();
            font->SetName("Arial"); // a face whose height counts ("System" has one size)
            font->SetHeight(-13);
            String name = font->Name();
            c.grid->Perform(CM_FONTCHANGED);
            Integer large = c.grid->TextMargin(font);
            font->SetHeight(-6); // behind the grid's back: the cache keeps the old margin
            ASSERT_EQ(c.grid->TextMargin(font), large);
            // Home and Down in the face list choose its second face; then OK or Cancel.
            AnswerDialog({win::VK_HOME, win::VK_DOWN}, ok ? win::VK_RETURN : win::VK_ESCAPE);
            Click(c.button);
            const char* what = ok ? " OK" : " Cancel";
            EXPECT_EQ(c.grid->TextMargin(font), Integer(ComputeTextMargin(font)))
                << c.button->Name() << what;
            EXPECT_NE(c.grid->TextMargin(font), large)
                << c.button->Name() << what << " " << font->Name() << " " << font->Height();
            EXPECT_EQ(font->Name() != name, ok) << c.button->Name() << what << " " << font->Name();
        }
    }
}

// The colour buttons: page 2's sets exactly cdPreventFullOpen and starts from the order edit's
// colour; page 3's keeps the options the last use left (none before any); the colour goes to
// the listed controls only on OK.
TEST_F(DemoOptionsTest, ColourButtonsGiveTheColourOnlyOnOkAndPageThreeKeepsTheOptions) {
    TForm1* f = Form1;
    ShowPage(3);
    f->DBMemo1->SetColor(clRed);
    AnswerDialog({}, win::VK_ESCAPE);
    Click(f->bdColorBtn);
    EXPECT_TRUE(f->ColorDialog1->Options().Empty());
    EXPECT_EQ(f->DBMemo1->Color(), clRed);
    AnswerDialog({}, win::VK_RETURN); // OK with the start colour, the species edit's
    Click(f->bdColorBtn);
    EXPECT_EQ(f->DBMemo1->Color(), f->SpeciesDBEdit->Color());
    EXPECT_EQ(f->DBImage1->Color(), f->SpeciesDBEdit->Color());

    ShowPage(2);
    for (TControl* c : std::vector<TControl*>{f->DBLookupCombo1, f->DBLookupList1, f->DBComboBox1,
                                              f->DBListBox1, f->DBRadioGroup1})
        c->SetColor(clRed);
    AnswerDialog({}, win::VK_RETURN);
    Click(f->xdColorBtn);
    EXPECT_EQ(f->ColorDialog1->Options(), TColorDialogOptions{cdPreventFullOpen});
    for (TControl* c : std::vector<TControl*>{f->DBLookupCombo1, f->DBLookupList1, f->DBComboBox1,
                                              f->DBListBox1, f->DBRadioGroup1})
        EXPECT_EQ(c->Color(), f->OrderNoDBEdit->Color()) << c->Name();
    ShowPage(3);
    AnswerDialog({}, win::VK_ESCAPE);
    Click(f->bdColorBtn);
    EXPECT_EQ(f->ColorDialog1->Options(), TColorDialogOptions{cdPreventFullOpen});
}

// The notes: each once, only while "Show info dialogs" is checked, at the first toggle after it
// is checked; one note for both AutoDisplay boxes; the check-box alignment note never on the
// new look.
TEST_F(DemoOptionsTest, NotesShowOnceWhileInfoDialogsAreOn) {
    TForm1* f = Form1;
    const String autoDisplay = AutoDisplayNote, alignNote = CheckBoxAlignNote;
    f->InfoCheckBox->SetChecked(false);
    ShowPage(3);
    Click(f->bdMemoAutoDisplayCheckBox);
    EXPECT_TRUE(Boxes().empty());
    f->InfoCheckBox->SetChecked(true);
    Click(f->bdImageAutoDisplayCheckBox);
    Click(f->bdMemoAutoDisplayCheckBox);
    EXPECT_EQ(Boxes(), std::vector<std::string>{autoDisplay});
    ShowPage(2);
    for (bool newLook : {true, false}) {
        NewLookActive = newLook;
        Boxes().clear();
        Choose(f->xdCheckBoxJustifyComboBox1, 0);
        Choose(f->xdCheckBoxJustifyComboBox1, 1);
        EXPECT_EQ(Boxes(),
                  newLook ? std::vector<std::string>{} : std::vector<std::string>{alignNote});
    }
    AutoDisplayNote = autoDisplay;
    CheckBoxAlignNote = alignNote;
}

// BIOLIFE's events on a writable copy whose key is not required: an insert stores an empty
// record that stands in edit state with a change pending; posting it unchanged removes it
// silently, posting it with a name keeps it. The stored read-only table refuses the insert
// before either event runs; a writable copy of the sample table, whose key is required, refuses
// the empty record's post with the engine's message and stores nothing.
TEST_F(DemoOptionsTest, BioLifeEventsStoreAnEmptyRecordAndRemoveItWhenPostedEmpty) {
    TwwTable* t = Form1->BioLifeTable;
    Longint count = t->RecordCount();
    EXPECT_THROW(t->Insert(), EDatabaseError);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->RecordCount(), count);

    t->Close();
    t->SetReadOnly(false);
    t->Open();
    EXPECT_THROW(t->Insert(), EDatabaseError); // "Field 'Species No' must have a value"
    t->Cancel();
    EXPECT_EQ(t->RecordCount(), count);

    fs::path dir = ScratchDir("biolife");
    dbe::TableDef def = demodb::BioLifeDef();
    for (dbe::FieldDef& field : def.fields) field.required = false;
    dbe::Table::Create((dir / "BIOLIFE.DB").string(), def);
    t->Close();
    t->SetDatabaseName(dir.string());
    t->Open();
    t->Insert();
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_TRUE(t->Modified());
    EXPECT_EQ(t->RecordCount(), 1);
    EXPECT_THROW(t->Post(), EAbort);
    EXPECT_EQ(t->RecordCount(), 0);
    EXPECT_EQ(t->State(), dsBrowse);

    t->Insert();
    Form1->BioLifeTableCommon_Name->SetAsString("Test Fish");
    t->Post();
    EXPECT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_TRUE(Boxes().empty());
}
