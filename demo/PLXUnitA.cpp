// PLXUnitA: the main form's reading, page switching, grid binding, notes and start-up check.
#include "demo/PLXUnitA.h"

#include "platform/db/DBTables.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"

#include <memory>

String AutoDisplayNote =
    "Autodisplay for the current record does not take affect until you move off the record";
String EnabledNote = "Not all controls have a uniform appearance when not Enabled";
String RunTimePageNote =
    "This page is created at run time, so it draws a bit slowly when first viewed";
String CheckBoxAlignNote =
    "Checkbox left justification only valid when when Ctl3D is False (Win 3.1x only)";
String HideButtonNote = "TwwDBComboBox cannot hide it's button";

TForm1* Form1 = nullptr;

namespace {

constexpr const char* kAlias = "DBDEMOS";
constexpr const char* kCaptionPrefix = "16 Bit ";

} // namespace

// ---- TForm1 -----------------------------------------------------------------------------------

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    readForm(PLXUnitAFormText, kPLXUnitAFormName);
}

TForm1::TForm1(TComponent* AOwner, const String& FormText, const String& FormName)
    : TForm(AOwner) {
    readForm(FormText, FormName);
}

void TForm1::readForm(const String& FormText, const String& FormName) {
    TReader::ReadRootComponent(this, FormText, FormName);
}

void TForm1::FormCreate(TObject*) {
    SetCaption(kCaptionPrefix + Caption());
}

void TForm1::TabSet1Change(TObject*, Integer NewTab, bool& AllowChange) {
    AllowChange = true;
    Notebook1->SetPageIndex(NewTab);
}

void TForm1::Notebook1PageChanged(TObject* Sender) {
    for (TkvDBPLX* grid : {MainPLX, BoxPLX, BlobPLX, ThirdPLX}) grid->SetDataSource(nullptr);
    CustomerTable->SetIndexFieldNames("CustNo");
    // LOOKUPSOURCE DBLookupCombo1->SetLookupSource(nullptr);
    switch (As<TNotebook>(Sender)->PageIndex()) {
    case 1:
        MainPLX->SetDataSource(CustomerDataSource);
        break;
    case 2:
        BoxPLX->SetDataSource(OrdersDataSource);
        // LOOKUPSOURCE DBLookupCombo1->SetLookupSource(CustomerDataSource);
        break;
    case 3:
        BlobPLX->SetDataSource(BioLifeDataSource);
        break;
    case 4:
        ShowInfo(RunTimePageNote);
        ThirdPLX->SetDataSource(OrdersDataSource);
        break;
    default:
        break;
    }
}

namespace {

void FocusIfEnabled(TWinControl* Control) {
    if (Control->Enabled()) Control->SetFocus();
}

} // namespace

void TForm1::MainRecordPanelClick(TObject*) {
    FocusIfEnabled(DBEdit1);
}
void TForm1::BoxRecordPanelClick(TObject*) {
    FocusIfEnabled(OrderNoDBEdit);
}
void TForm1::BlobRecordPanelClick(TObject*) {
    FocusIfEnabled(SpeciesDBEdit);
}

// ---- Notes ------------------------------------------------------------------------------------

void ShowInfo(String& Note) {
    if (Note.empty() || !Form1 || !Form1->InfoCheckBox->Checked()) return;
    MessageDlg(Note, mtInformation, TMsgDlgButtons{mbOK}, 0);
    Note.clear();
}

// ---- The start-up check -----------------------------------------------------------------------

bool CheckSampleDatabase() {
    bool result = false;
    auto list = std::make_unique<TStringList>(); // freed on every path
    auto CheckTable = [&](const String& Name) {
        if (list->IndexOf(Name) >= 0) return;
        result = false;
        MessageDlg("Table " + Name + " not found", mtError, TMsgDlgButtons{mbOK}, 0);
    };
    Session->GetAliasNames(list.get());
    if (list->IndexOf(kAlias) < 0) {
        MessageDlg(String("Could not find alias ") + kAlias, mtError, TMsgDlgButtons{mbOK}, 0);
        return result;
    }
    result = true;
    Session->GetTableNames(kAlias, "*.DB", false, false, list.get());
    for (const char* name : {"CUSTOMER", "ORDERS", "EMPLOYEE", "BIOLIFE"}) CheckTable(name);
    return result;
}

// ---- Start-up ---------------------------------------------------------------------------------

namespace {

#define PLX_FIELD(N) .Field(#N, &TForm1::N)
#define PLX_METHOD(N) .Method(#N, &TForm1::N)

void RegisterForm1() {
    RegisterClass<TForm1>()
        // the form and page 0
        PLX_FIELD(TabSet1) PLX_FIELD(Notebook1) PLX_FIELD(FontDialog1) PLX_FIELD(ColorDialog1)
        PLX_FIELD(IntroKVPanel) PLX_FIELD(IntroKVLabel1) PLX_FIELD(IntroKVLabel2)
        PLX_FIELD(IntroKVLabel3) PLX_FIELD(IntroMemo) PLX_FIELD(IntroPanel) PLX_FIELD(InfoCheckBox)
        // page 1
        PLX_FIELD(MainPLX) PLX_FIELD(MainKVPanel) PLX_FIELD(MainKVLabel1) PLX_FIELD(MainKVLabel2)
        PLX_FIELD(MainKVLabel3) PLX_FIELD(MainOptionsGroupBox) PLX_FIELD(BorderStyleCheckBox)
        PLX_FIELD(IndicatorCheckBox) PLX_FIELD(RowLinesCheckBox) PLX_FIELD(TitlesCheckBox)
        PLX_FIELD(AutoHeightCheckBox) PLX_FIELD(AutoWidthCheckBox) PLX_FIELD(PLXColorCheckBox)
        PLX_FIELD(OnDrawBackgroundCheckBox) PLX_FIELD(TabCheckBox) PLX_FIELD(UseColorCheckBox)
        PLX_FIELD(UseFontCheckBox) PLX_FIELD(MainRecordPanel)
        PLX_FIELD(MainRecordBevel) PLX_FIELD(MainRecordLabel) PLX_FIELD(DBEdit1) PLX_FIELD(DBEdit2)
        PLX_FIELD(DBEdit3) PLX_FIELD(DBEdit4) PLX_FIELD(DBEdit5) PLX_FIELD(DBEdit6)
        PLX_FIELD(DBEdit7) PLX_FIELD(DBEdit8) PLX_FIELD(DBEdit9) PLX_FIELD(DBEdit10)
        PLX_FIELD(DBEdit11) PLX_FIELD(MainRecordGroupBox) PLX_FIELD(DBText1)
        PLX_FIELD(MainTitlePanel) PLX_FIELD(TitleLabel1) PLX_FIELD(TitleLabel2)
        PLX_FIELD(TitleLabel3) PLX_FIELD(TitleLabel4) PLX_FIELD(TitleLabel5) PLX_FIELD(TitleLabel6)
        PLX_FIELD(TitleLabel7) PLX_FIELD(TitleLabel8) PLX_FIELD(TitleLabel9)
        PLX_FIELD(TitleLabel10) PLX_FIELD(TitleLabel11)
        // page 2
        PLX_FIELD(BoxPLX) PLX_FIELD(xdAllGroupBox) PLX_FIELD(xdCtl3dCheckBox)
        PLX_FIELD(xdEnabledCheckBox) PLX_FIELD(xdColorBtn) PLX_FIELD(xdFontBtn)
        PLX_FIELD(xdPanelGroupBox) PLX_FIELD(xdPanelComboBox) PLX_FIELD(xdBevelInnerComboBox)
        PLX_FIELD(xdBevelOuterComboBox) PLX_FIELD(xdPanelScrollBar1) PLX_FIELD(xdPanelScrollBar2)
        PLX_FIELD(xdEditGroupBox) PLX_FIELD(xdEditBorderStyleComboBox)
        PLX_FIELD(xdCheckBoxGroupBox) PLX_FIELD(xdCheckBoxJustifyComboBox1)
        PLX_FIELD(xdLabelGroupBox) PLX_FIELD(xdLabelAccelCharCheckBox2)
        PLX_FIELD(xdLabelTransparentCheckBox) PLX_FIELD(xdLabelJustifyComboBox)
        PLX_FIELD(BoxRecordPanel) PLX_FIELD(OrderNoLabel) PLX_FIELD(CompanyLabel)
        PLX_FIELD(TermsLabel) PLX_FIELD(PaymentLabel) PLX_FIELD(EmployeeLabel)
        PLX_FIELD(OrderNoDBEdit) PLX_FIELD(DBListBox1) PLX_FIELD(DBRadioGroup1)
        PLX_FIELD(DBLookupCombo1) PLX_FIELD(DBComboBox1) PLX_FIELD(DBCheckBox1)
        PLX_FIELD(DBLookupList1)
        // page 3
        PLX_FIELD(BlobPLX) PLX_FIELD(bdAllGroupBox) PLX_FIELD(bdCtl3DCheckBox)
        PLX_FIELD(bdBorderStyleComboBox) PLX_FIELD(bdColorBtn) PLX_FIELD(bdFontBtn)
        PLX_FIELD(bdEditGroupBox) PLX_FIELD(bdEditAlignComboBox) PLX_FIELD(bdMemoGroupBox)
        PLX_FIELD(bdMemoAutoDisplayCheckBox) PLX_FIELD(bdMemoWordWrapCheckBox)
        PLX_FIELD(bdMemoScrollBarComboBox) PLX_FIELD(bdMemoAlignComboBox)
        PLX_FIELD(bdImageGroupBox) PLX_FIELD(bdImageAutoDisplayCheckBox)
        PLX_FIELD(bdImageStretchCheckBox) PLX_FIELD(bdTextGroupBox)
        PLX_FIELD(bdTextTransparentCheckBox) PLX_FIELD(BlobRecordPanel)
        PLX_FIELD(CommonNameDBText) PLX_FIELD(DBImage1) PLX_FIELD(DBMemo1)
        PLX_FIELD(SpeciesDBEdit)
        // page 4
        PLX_FIELD(ThirdPLX) PLX_FIELD(tpAllControlsGroupBox) PLX_FIELD(tpCtl3DCheckBox)
        PLX_FIELD(tpEnabledCheckBox) PLX_FIELD(tpBorderStyleComboBox) PLX_FIELD(tpColorBtn)
        PLX_FIELD(tpFontBtn) PLX_FIELD(ThirdPanel) PLX_FIELD(GridPackGroupBox)
        PLX_FIELD(EntryPackGroupBox) PLX_FIELD(ComboPackGroupBox) PLX_FIELD(tpCombosGroupBox)
        PLX_FIELD(tpHideButtonCheckBox)
        // datasets and fields
        PLX_FIELD(CustomerTable) PLX_FIELD(CustomerTableCompany) PLX_FIELD(CustomerTableCustNo)
        PLX_FIELD(CustomerTableAddr1) PLX_FIELD(CustomerTableAddr2) PLX_FIELD(CustomerTableCity)
        PLX_FIELD(CustomerTableState) PLX_FIELD(CustomerTableZip) PLX_FIELD(CustomerTableCountry)
        PLX_FIELD(CustomerTablePhone) PLX_FIELD(CustomerTableFAX) PLX_FIELD(CustomerTableTaxRate)
        PLX_FIELD(CustomerTableContact) PLX_FIELD(CustomerTableLastInvoiceDate)
        PLX_FIELD(CustomerDataSource) PLX_FIELD(OrdersTable) PLX_FIELD(OrdersTableOrderNo)
        PLX_FIELD(OrdersTableCustNo) PLX_FIELD(OrdersTableSaleDate) PLX_FIELD(OrdersTableShipDate)
        PLX_FIELD(OrdersTableEmpNo) PLX_FIELD(OrdersTableShipVIA) PLX_FIELD(OrdersTableTerms)
        PLX_FIELD(OrdersTablePaymentMethod) PLX_FIELD(OrdersTableShipToContact)
        PLX_FIELD(OrdersTableAmountPaid) PLX_FIELD(OrdersDataSource) PLX_FIELD(EmployeeTable)
        PLX_FIELD(EmployeeTableEmpNo) PLX_FIELD(EmployeeTableLastName)
        PLX_FIELD(EmployeeDataSource) PLX_FIELD(BioLifeTable) PLX_FIELD(BioLifeTableCommon_Name)
        PLX_FIELD(BioLifeTableSpeciesName) PLX_FIELD(BioLifeTableNotes)
        PLX_FIELD(BioLifeTableGraphic) PLX_FIELD(BioLifeDataSource)
        // handlers
        PLX_METHOD(FormCreate) PLX_METHOD(TabSet1Change) PLX_METHOD(Notebook1PageChanged)
        PLX_METHOD(MainRecordPanelClick) PLX_METHOD(BoxRecordPanelClick)
        PLX_METHOD(BlobRecordPanelClick);
}

#undef PLX_FIELD
#undef PLX_METHOD

} // namespace

bool InitPLXUnitA() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterForm1();
    }
    return CheckSampleDatabase();
}
