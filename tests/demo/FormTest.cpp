// The main form read in the test process: its fields, the refusal of broken copies, the page
// changes and their grid binding, the notes and the record-panel clicks.
#include "DemoFixture.h"

#include "platform/vcl/TypInfo.h"

#include <memory>

using namespace demotest;

namespace {

// The stored form with one piece of its text replaced.
String FormWith(const String& from, const String& to) {
    String text = PLXUnitAFormText;
    size_t at = text.find(from);
    EXPECT_NE(at, String::npos) << from;
    if (at != String::npos) text.replace(at, from.size(), to);
    return text;
}

// Which of the four grids are bound, and to what.
std::vector<TDataSource*> Bindings() {
    std::vector<TDataSource*> out;
    for (TkvDBPLX* g : {Form1->MainPLX, Form1->BoxPLX, Form1->BlobPLX, Form1->ThirdPLX})
        out.push_back(g->DataSource());
    return out;
}

} // namespace

// Every published field holds the component of its name, of the field's class; the form stands
// centred on the screen with the caption its creation handler made, on page 0 and tab 0, and
// all four grids are bound as stored.
TEST_F(DemoFormTest, EveryFieldHoldsItsComponentAndTheFormStartsAsStored) {
    // One field per named component of the form.
    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        const String& name = Form1->Components(i)->Name();
        if (!name.empty()) {
            EXPECT_NE(FindFieldInfo(TForm1::StaticClass(), name), nullptr) << name;
        }
    }
    for (const TFieldInfo* f : GetFieldList(TForm1::StaticClass())) {
        TComponent* c = f->Get(Form1);
        ASSERT_NE(c, nullptr) << f->Name;
        EXPECT_EQ(c, Form1->FindComponent(f->Name)) << f->Name;
        EXPECT_TRUE(c->InheritsFrom(f->FieldClass)) << f->Name;
    }
    EXPECT_EQ(Form1->Caption(), "16 Bit Demonstration of TkvDBPLX");
    EXPECT_EQ(Form1->Left(), 88);
    EXPECT_EQ(Form1->Top(), 69);
    EXPECT_EQ(Form1->Notebook1->PageIndex(), 0);
    EXPECT_EQ(Form1->TabSet1->TabIndex(), 0);
    EXPECT_EQ(Bindings(),
              (std::vector<TDataSource*>{Form1->CustomerDataSource, Form1->OrdersDataSource,
                                         Form1->BioLifeDataSource, Form1->OrdersDataSource}));
    for (TTable* t :
         {static_cast<TTable*>(Form1->CustomerTable), static_cast<TTable*>(Form1->OrdersTable),
          static_cast<TTable*>(Form1->EmployeeTable), static_cast<TTable*>(Form1->BioLifeTable)})
        EXPECT_EQ(t->State(), dsBrowse) << t->Name();
    EXPECT_TRUE(Boxes().empty());
}

// Copies of the form with a component of another class under a field's name, or without a
// field's component, are refused with an error naming the form file.
TEST_F(DemoFormTest, CopiesWithAWrongOrMissingComponentAreRefused) {
    struct Case {
        String text;
        String message;
    };
    const Case cases[] = {
        {FormWith("object InfoCheckBox: TCheckBox", "object InfoCheckBox: TRadioButton"),
         "component InfoCheckBox is a TRadioButton, expected a TCheckBox for field InfoCheckBox "
         "of TForm1"},
        {FormWith("object InfoCheckBox: TCheckBox", "object InfoCheckBox2: TCheckBox"),
         "PLXUnitA.dfm: no component for field InfoCheckBox of TForm1"},
    };
    for (const Case& c : cases) {
        try {
            std::unique_ptr<TForm1> form(new TForm1(nullptr, c.text, kPLXUnitAFormName));
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EReadError& e) {
            EXPECT_EQ(String(e.what()).rfind("PLXUnitA.dfm:", 0), 0u) << e.what();
            EXPECT_NE(String(e.what()).find(c.message), String::npos) << e.what();
        }
    }
}

// Reading the form runs none of its handlers: a form read without the application's creation
// step keeps its stored caption and its stored bindings.
TEST_F(DemoFormTest, NoHandlerRunsWhileTheFormIsRead) {
    std::unique_ptr<TForm1> form(new TForm1(nullptr));
    EXPECT_EQ(form->Caption(), "Demonstration of TkvDBPLX");
    EXPECT_EQ(form->MainPLX->DataSource(), form->CustomerDataSource);
    EXPECT_EQ(form->BoxPLX->DataSource(), form->OrdersDataSource);
    EXPECT_EQ(form->xdPanelScrollBar1->Position(), 1);
    EXPECT_TRUE(Boxes().empty());
}

// BIOLIFE is opened read-only: an append is refused and the table stays in browse state.
TEST_F(DemoFormTest, TheReadOnlyBioLifeTableRefusesAnAppend) {
    EXPECT_THROW(Form1->BioLifeTable->Append(), EDatabaseError);
    EXPECT_EQ(Form1->BioLifeTable->State(), dsBrowse);
}

// After each page change only the shown page's grid is bound; the index of CUSTOMER is back on
// CustNo, except on page 4, whose grid-pack lookup images write back the empty IndexName that an
// index chosen by field names reads, leaving CUSTOMER on its primary index.
TEST_F(DemoFormTest, APageChangeBindsOnlyTheShownPagesGrid) {
    TDataSource* none = nullptr;
    struct Case {
        int page;
        std::vector<TDataSource*> bound;
    };
    const Case cases[] = {
        {1, {Form1->CustomerDataSource, none, none, none}},
        {2, {none, Form1->OrdersDataSource, none, none}},
        {3, {none, none, Form1->BioLifeDataSource, none}},
        {4, {none, none, none, Form1->OrdersDataSource}},
        {0, {none, none, none, none}},
        {2, {none, Form1->OrdersDataSource, none, none}},
        {1, {Form1->CustomerDataSource, none, none, none}},
    };
    for (const Case& c : cases) {
        Form1->CustomerTable->SetIndexFieldNames("Company");
        ShowPage(c.page);
        EXPECT_EQ(Form1->Notebook1->PageIndex(), c.page);
        EXPECT_EQ(Bindings(), c.bound) << "page " << c.page;
        EXPECT_EQ(Form1->CustomerTable->IndexFieldNames(), c.page == 4 ? "" : "CustNo")
            << "page " << c.page;
        EXPECT_EQ(Form1->CustomerTable->IndexName(), "") << "page " << c.page;
        // The lookup combo of page 2 has its lookup source only while page 2 is shown.
        EXPECT_EQ(Form1->DBLookupCombo1->LookupSource(),
                  c.page == 2 ? Form1->CustomerDataSource : nullptr)
            << "page " << c.page;
    }
}

// The last page's note is shown once, at the first visit while "Show info dialogs" is checked.
TEST_F(DemoFormTest, TheRunTimePageNoteShowsOnceWhileInfoDialogsAreOn) {
    Form1->InfoCheckBox->SetChecked(false);
    ShowPage(4);
    EXPECT_TRUE(Boxes().empty());
    Form1->InfoCheckBox->SetChecked(true);
    for (int page : {0, 4, 0, 4}) ShowPage(page);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "This page is created at run time, so it draws a bit slowly when first "
                           "viewed"});
    EXPECT_TRUE(RunTimePageNote.empty());
}

// A click on a record panel focuses its first edit, only while that edit is enabled.
TEST_F(DemoFormTest, ARecordPanelClickFocusesItsEditWhileEnabled) {
    struct Case {
        int page;
        TPanel* panel;
        TDBEdit* edit;
    };
    const Case cases[] = {
        {1, Form1->MainRecordPanel, Form1->DBEdit1},
        {2, Form1->BoxRecordPanel, Form1->OrderNoDBEdit},
        {3, Form1->BlobRecordPanel, Form1->SpeciesDBEdit},
    };
    for (const Case& c : cases) {
        ShowPage(c.page);
        c.edit->SetEnabled(false);
        win::SetFocus(Form1->Notebook1->Handle());
        c.panel->OnClick(c.panel);
        Pump();
        EXPECT_NE(win::GetFocus(), c.edit->Handle()) << c.edit->Name();
        c.edit->SetEnabled(true);
        c.panel->OnClick(c.panel);
        Pump();
        EXPECT_EQ(win::GetFocus(), c.edit->Handle()) << c.edit->Name();
    }
}
