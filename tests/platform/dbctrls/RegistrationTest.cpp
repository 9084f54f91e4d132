// The data-aware controls read from a text form: every property the stored form, the record
// images and the option handlers use, with the platform's defaults where the form is silent.
#include "DBCtrlsFixture.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"

using namespace dbctrlstest;

namespace {

class Registration : public DBCtrlsTest {
  protected:
    void SetUp() override {
        DBCtrlsTest::SetUp();
        RegisterClass<vcltest::TProbeForm>();
    }
    // Wraps the body in a form that already has an open ORDERS table and its source, so the
    // objects in the body can name OrdersSource. The body must close its own objects, as in
    // "object E: TDBEdit end"; the last "end" added here closes the form.
    void Read(const String& body) {
        String text = "object Form: TProbeForm\n"
                      "  object Orders: TTable\n"
                      "    DatabaseName = '" +
                      dir +
                      "'\n"
                      "    TableName = 'ORDERS.DB'\n"
                      "    Active = True\n"
                      "  end\n"
                      "  object OrdersSource: TDataSource\n"
                      "    DataSet = Orders\n"
                      "  end\n" +
                      body + "end\n";
        TReader::ReadRootComponent(form, text, "dbctrls.dfm");
    }
    // Finds a component by the name the text gave it. The tests use the result without checking it
    // for null, so the name and the type must match the text passed to Read.
    template <typename T> T* Get(const char* name) { return As<T>(form->FindComponent(name)); }
};

// The objects are written without a single property, so what is read back is what the constructors
// set.
TEST_F(Registration, DefaultsOfEveryClass) {
    Read("object E: TDBEdit end\n object T: TDBText end\n object M: TDBMemo end\n"
         "object I: TDBImage end\n object L: TDBListBox end\n object C: TDBComboBox end\n"
         "object K: TDBCheckBox end\n object R: TDBRadioGroup end\n"
         "object N: TDBNavigator end\n");
    auto* e = Get<TDBEdit>("E");
    // OrdersSource is on the same form, yet the edit stays unbound: a source is taken only when
    // the text names one.
    EXPECT_EQ(e->DataSource(), nullptr);
    EXPECT_EQ(e->DataField(), "");
    EXPECT_FALSE(e->ReadOnly());
    EXPECT_EQ(e->BorderStyle(), bsSingle);
    EXPECT_EQ(e->MaxLength(), 0);
    EXPECT_TRUE(e->AutoSize());
    EXPECT_FALSE(Get<TDBText>("T")->ShowAccelChar());
    EXPECT_TRUE(Get<TDBMemo>("M")->AutoDisplay());
    auto* i = Get<TDBImage>("I");
    EXPECT_TRUE(i->AutoDisplay());
    EXPECT_FALSE(i->Stretch());
    EXPECT_TRUE(i->Center());
    EXPECT_EQ(i->BorderStyle(), bsSingle);
    EXPECT_TRUE(i->TabStop());
    EXPECT_EQ(Get<TDBComboBox>("C")->Style(), csDropDown);
    auto* k = Get<TDBCheckBox>("K");
    EXPECT_EQ(k->ValueChecked(), "True");
    EXPECT_EQ(k->ValueUnchecked(), "False");
    EXPECT_FALSE(k->AllowGrayed());
    EXPECT_EQ(k->Alignment(), taRightJustify);
    // -1 stands for no button chosen, which fits a group that has no items and no field.
    EXPECT_EQ(Get<TDBRadioGroup>("R")->ItemIndex(), -1);
    auto* n = Get<TDBNavigator>("N");
    EXPECT_TRUE(n->ConfirmDelete());
    EXPECT_FALSE(n->TabStop());
    // Ten buttons, the whole range from nbFirst to nbRefresh.
    EXPECT_EQ(n->VisibleButtons(), (TButtonSet{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete,
                                               nbEdit, nbPost, nbCancel, nbRefresh}));
}

// Many values here differ from the defaults on purpose of the check: AutoSize, AutoDisplay and
// Center are given as False where the default is True, so a property the reader skipped would show
// up as a failure.
TEST_F(Registration, PropertiesOfTheStoredForm) {
    Read("object E: TDBEdit\n DataSource = OrdersSource\n DataField = 'OrderNo'\n"
         "  MaxLength = 10\n AutoSize = False\n ReadOnly = True\n end\n"
         "object T: TDBText\n DataSource = OrdersSource\n DataField = 'ShipVIA'\n"
         "  Alignment = taCenter\n Transparent = True\n end\n"
         "object M: TDBMemo\n DataSource = OrdersSource\n DataField = 'Terms'\n"
         "  AutoDisplay = False\n ScrollBars = ssBoth\n WordWrap = False\n end\n"
         "object I: TDBImage\n DataSource = OrdersSource\n DataField = 'Terms'\n"
         "  Stretch = True\n Center = False\n AutoDisplay = False\n BorderStyle = bsNone\n end\n"
         "object L: TDBListBox\n DataSource = OrdersSource\n DataField = 'PaymentMethod'\n"
         "  ItemHeight = 15\n Items.Strings = ( 'AmEx' 'Check' 'Visa' )\n end\n"
         "object C: TDBComboBox\n DataSource = OrdersSource\n DataField = 'Terms'\n"
         "  Style = csDropDownList\n ItemHeight = 15\n Items.Strings = ( 'FOB' 'Net 30' )\n end\n"
         "object K: TDBCheckBox\n DataSource = OrdersSource\n DataField = 'ShipToContact'\n"
         "  Caption = 'Ship'\n ValueChecked = 'Tomas Brunwald'\n ValueUnchecked = 'No'\n"
         "  AllowGrayed = True\n Alignment = taLeftJustify\n end\n"
         "object R: TDBRadioGroup\n DataSource = OrdersSource\n DataField = 'ShipVIA'\n"
         "  Caption = '&Ship Via'\n Items.Strings = ( 'DHL' 'UPS' )\n"
         "  Values.Strings = ( 'D' )\n end\n"
         "object N: TDBNavigator\n DataSource = OrdersSource\n"
         "  VisibleButtons = [nbFirst, nbPrior, nbPost]\n ConfirmDelete = False\n"
         "  TabStop = False\n end\n");
    auto* source = Get<TDataSource>("OrdersSource");
    auto* e = Get<TDBEdit>("E");
    EXPECT_EQ(e->DataSource(), source);
    EXPECT_EQ(e->DataField(), "OrderNo");
    // The next line goes through this pointer, so a null has to stop the test here. A field that
    // is present also shows that the source and the field name were resolved against the open
    // table, not just stored.
    ASSERT_NE(e->Field(), nullptr);
    EXPECT_EQ(e->Field()->FieldName(), "OrderNo");
    EXPECT_EQ(e->MaxLength(), 10);
    EXPECT_FALSE(e->AutoSize());
    EXPECT_TRUE(e->ReadOnly());
    auto* t = Get<TDBText>("T");
    EXPECT_EQ(t->DataField(), "ShipVIA");
    EXPECT_EQ(t->Alignment(), taCenter);
    EXPECT_TRUE(t->Transparent());
    auto* m = Get<TDBMemo>("M");
    EXPECT_FALSE(m->AutoDisplay());
    EXPECT_EQ(m->ScrollBars(), ssBoth);
    EXPECT_FALSE(m->WordWrap());
    auto* i = Get<TDBImage>("I");
    EXPECT_TRUE(i->Stretch());
    EXPECT_FALSE(i->Center());
    EXPECT_FALSE(i->AutoDisplay());
    EXPECT_EQ(i->BorderStyle(), bsNone);
    auto* l = Get<TDBListBox>("L");
    EXPECT_EQ(l->ItemHeight(), 15);
    // Three quoted strings in the parentheses give three items.
    EXPECT_EQ(l->Items()->Count(), 3);
    auto* c = Get<TDBComboBox>("C");
    EXPECT_EQ(c->Style(), csDropDownList);
    // Items count from 0, so index 1 is the second string. It also shows that a quoted string with
    // a space in it stays one item.
    EXPECT_EQ(c->Items()->Get(1), "Net 30");
    auto* k = Get<TDBCheckBox>("K");
    EXPECT_EQ(k->Caption(), "Ship");
    EXPECT_EQ(k->ValueChecked(), "Tomas Brunwald");
    EXPECT_EQ(k->ValueUnchecked(), "No");
    EXPECT_TRUE(k->AllowGrayed());
    EXPECT_EQ(k->Alignment(), taLeftJustify);
    auto* r = Get<TDBRadioGroup>("R");
    // The ampersand that marks the access key remains part of the caption text.
    EXPECT_EQ(r->Caption(), "&Ship Via");
    // The group holds one child control for an item, two here. The count is asserted because the
    // next line reaches for the child at index 1.
    ASSERT_EQ(r->ControlCount(), 2);
    EXPECT_EQ(r->Controls(1)->Caption(), "UPS");
    EXPECT_EQ(r->ItemValue(0), "D");
    // Values has one entry for two items. Item 0 takes its value "D" from there; item 1 has no
    // entry and falls back to its own text, "UPS".
    EXPECT_EQ(r->ItemValue(1), "UPS");
    auto* n = Get<TDBNavigator>("N");
    EXPECT_EQ(n->DataSource(), source);
    EXPECT_EQ(n->VisibleButtons(), (TButtonSet{nbFirst, nbPrior, nbPost}));
    EXPECT_FALSE(n->ConfirmDelete());
}

// Here the edit is created and bound in code instead of being read from text, and the setters are
// called while both tables are open. After a change of source or field name the edit has to look
// its field up again and refresh its text at once.
TEST_F(Registration, DataSourceAndDataFieldWritersRebindAtRunTime) {
    TDataSource* orders = nullptr;
    TDataSource* customers = nullptr;
    // OpenTable hands the new data source back through its second argument.
    OpenTable("ORDERS.DB", &orders);
    OpenTable("CUSTOMER.DB", &customers);
    auto* e = Bound<TDBEdit>(orders, "ShipVIA");
    ASSERT_NE(e->Field(), nullptr);
    EXPECT_EQ(e->Text(), orders->DataSet()->FieldByName("ShipVIA")->DisplayText());
    // Only the source changes; the edit keeps the field name "ShipVIA" and looks for it in the
    // other table.
    e->SetDataSource(customers);
    EXPECT_EQ(e->Field(), nullptr); // CUSTOMER has no ShipVIA: nothing shown
    EXPECT_EQ(e->Text(), "");
    // The name now exists in CUSTOMER, so the field is found and the text appears without the
    // source being set again.
    e->SetDataField("Company");
    EXPECT_EQ(e->Text(), customers->DataSet()->FieldByName("Company")->DisplayText());
    e->SetDataSource(nullptr);
    EXPECT_EQ(e->Text(), "");
    // The field name outlives the source: clearing the source empties the text but leaves the name
    // as it was set, ready for another source.
    EXPECT_EQ(e->DataField(), "Company");
}

} // namespace
