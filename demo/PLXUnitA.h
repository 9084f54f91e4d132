// PLXUnitA: the demonstration's main form.
//
//   TForm1    a tab strip under a notebook of five pages: an introduction, and four pages that
//             each hold one TkvDBPLX grid over a sample table, its record panel and the option
//             controls that change them while the program runs
//   Form1     the one instance, made by the application at start-up
//   CheckSampleDatabase   the start-up check of the alias "DBDEMOS" and its four tables
//   ShowInfo  shows a note once, while "Show info dialogs" is checked
//
// Everything on the form comes from its stored form PLXUnitA.dfm, built into the program and
// read by the constructor; reading it opens the four tables. On every page change the form
// unbinds all four grids and binds only the grid of the page shown.
#pragma once
#include "grid/kvDBPLX.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/grids/wwDBComb.h"
#include "platform/grids/wwDBLook.h"
#include "platform/grids/wwTable.h"
#include "platform/packs/ComboPlus.h"
#include "platform/packs/OvcDbFields.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"

#include <array>
#include <functional>
#include <initializer_list>

// The name a reading error gives for the stored form.
inline constexpr const char* kPLXUnitAFormName = "PLXUnitA.dfm";
// The stored form's text (a source generated from PLXUnitA.dfm at build time).
extern const char* const PLXUnitAFormText;

// The information notes: shown at most once each, then emptied.
extern String AutoDisplayNote;
extern String EnabledNote;
extern String RunTimePageNote;
extern String CheckBoxAlignNote;
extern String HideButtonNote;

class TForm1 : public TForm {
    PLX_CLASS(TForm1, TForm)
    // Reads the stored form; a reading error is an EReadError naming PLXUnitA.dfm and its line.
    explicit TForm1(TComponent* AOwner);
    // Reads the given form text instead (tests read altered copies).
    TForm1(TComponent* AOwner, const String& FormText, const String& FormName);

    // ---- the components of the stored form
    TTabSet* TabSet1 = nullptr;
    TNotebook* Notebook1 = nullptr;
    TFontDialog* FontDialog1 = nullptr;
    TColorDialog* ColorDialog1 = nullptr;
    // page 0
    TPanel* IntroKVPanel = nullptr;
    TLabel* IntroKVLabel1 = nullptr;
    TLabel* IntroKVLabel2 = nullptr;
    TLabel* IntroKVLabel3 = nullptr;
    TMemo* IntroMemo = nullptr;
    TPanel* IntroPanel = nullptr;
    TCheckBox* InfoCheckBox = nullptr;
    // page 1
    TkvDBPLX* MainPLX = nullptr;
    TPanel* MainKVPanel = nullptr;
    TLabel* MainKVLabel1 = nullptr;
    TLabel* MainKVLabel2 = nullptr;
    TLabel* MainKVLabel3 = nullptr;
    TGroupBox* MainOptionsGroupBox = nullptr;
    TCheckBox* BorderStyleCheckBox = nullptr;
    TCheckBox* IndicatorCheckBox = nullptr;
    TCheckBox* RowLinesCheckBox = nullptr;
    TCheckBox* TitlesCheckBox = nullptr;
    TCheckBox* AutoHeightCheckBox = nullptr;
    TCheckBox* AutoWidthCheckBox = nullptr;
    TCheckBox* PLXColorCheckBox = nullptr;
    TCheckBox* OnDrawBackgroundCheckBox = nullptr;
    TCheckBox* TabCheckBox = nullptr;
    TCheckBox* UseColorCheckBox = nullptr;
    TCheckBox* UseFontCheckBox = nullptr;
    TDBNavigator* MainDBNavigator = nullptr;
    TPanel* MainRecordPanel = nullptr;
    TBevel* MainRecordBevel = nullptr;
    TLabel* MainRecordLabel = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    TDBEdit* DBEdit3 = nullptr;
    TDBEdit* DBEdit4 = nullptr;
    TDBEdit* DBEdit5 = nullptr;
    TDBEdit* DBEdit6 = nullptr;
    TDBEdit* DBEdit7 = nullptr;
    TDBEdit* DBEdit8 = nullptr;
    TDBEdit* DBEdit9 = nullptr;
    TDBEdit* DBEdit10 = nullptr;
    TDBEdit* DBEdit11 = nullptr;
    TGroupBox* MainRecordGroupBox = nullptr;
    TDBText* DBText1 = nullptr;
    TPanel* MainTitlePanel = nullptr;
    TLabel* TitleLabel1 = nullptr;
    TLabel* TitleLabel2 = nullptr;
    TLabel* TitleLabel3 = nullptr;
    TLabel* TitleLabel4 = nullptr;
    TLabel* TitleLabel5 = nullptr;
    TLabel* TitleLabel6 = nullptr;
    TLabel* TitleLabel7 = nullptr;
    TLabel* TitleLabel8 = nullptr;
    TLabel* TitleLabel9 = nullptr;
    TLabel* TitleLabel10 = nullptr;
    TLabel* TitleLabel11 = nullptr;
    // page 2
    TkvDBPLX* BoxPLX = nullptr;
    TGroupBox* xdAllGroupBox = nullptr;
    TCheckBox* xdCtl3dCheckBox = nullptr;
    TCheckBox* xdEnabledCheckBox = nullptr;
    TButton* xdColorBtn = nullptr;
    TButton* xdFontBtn = nullptr;
    TGroupBox* xdPanelGroupBox = nullptr;
    TComboBox* xdPanelComboBox = nullptr;
    TComboBox* xdBevelInnerComboBox = nullptr;
    TComboBox* xdBevelOuterComboBox = nullptr;
    TScrollBar* xdPanelScrollBar1 = nullptr;
    TScrollBar* xdPanelScrollBar2 = nullptr;
    TGroupBox* xdEditGroupBox = nullptr;
    TComboBox* xdEditBorderStyleComboBox = nullptr;
    TGroupBox* xdCheckBoxGroupBox = nullptr;
    TComboBox* xdCheckBoxJustifyComboBox1 = nullptr;
    TGroupBox* xdLabelGroupBox = nullptr;
    TCheckBox* xdLabelAccelCharCheckBox2 = nullptr;
    TCheckBox* xdLabelTransparentCheckBox = nullptr;
    TComboBox* xdLabelJustifyComboBox = nullptr;
    TPanel* BoxRecordPanel = nullptr;
    TLabel* OrderNoLabel = nullptr;
    TLabel* CompanyLabel = nullptr;
    TLabel* TermsLabel = nullptr;
    TLabel* PaymentLabel = nullptr;
    TLabel* EmployeeLabel = nullptr;
    TDBEdit* OrderNoDBEdit = nullptr;
    TDBListBox* DBListBox1 = nullptr;
    TDBRadioGroup* DBRadioGroup1 = nullptr;
    TDBLookupCombo* DBLookupCombo1 = nullptr;
    TDBComboBox* DBComboBox1 = nullptr;
    TDBCheckBox* DBCheckBox1 = nullptr;
    TDBLookupList* DBLookupList1 = nullptr;
    // page 3
    TkvDBPLX* BlobPLX = nullptr;
    TGroupBox* bdAllGroupBox = nullptr;
    TCheckBox* bdCtl3DCheckBox = nullptr;
    TComboBox* bdBorderStyleComboBox = nullptr;
    TButton* bdColorBtn = nullptr;
    TButton* bdFontBtn = nullptr;
    TGroupBox* bdEditGroupBox = nullptr;
    TComboBox* bdEditAlignComboBox = nullptr;
    TGroupBox* bdMemoGroupBox = nullptr;
    TCheckBox* bdMemoAutoDisplayCheckBox = nullptr;
    TCheckBox* bdMemoWordWrapCheckBox = nullptr;
    TComboBox* bdMemoScrollBarComboBox = nullptr;
    TComboBox* bdMemoAlignComboBox = nullptr;
    TGroupBox* bdImageGroupBox = nullptr;
    TCheckBox* bdImageAutoDisplayCheckBox = nullptr;
    TCheckBox* bdImageStretchCheckBox = nullptr;
    TGroupBox* bdTextGroupBox = nullptr;
    TCheckBox* bdTextTransparentCheckBox = nullptr;
    TPanel* BlobRecordPanel = nullptr;
    TDBText* CommonNameDBText = nullptr;
    TDBImage* DBImage1 = nullptr;
    TDBMemo* DBMemo1 = nullptr;
    TDBEdit* SpeciesDBEdit = nullptr;
    // page 4
    TkvDBPLX* ThirdPLX = nullptr;
    TGroupBox* tpAllControlsGroupBox = nullptr;
    TCheckBox* tpCtl3DCheckBox = nullptr;
    TCheckBox* tpEnabledCheckBox = nullptr;
    TComboBox* tpBorderStyleComboBox = nullptr;
    TButton* tpColorBtn = nullptr;
    TButton* tpFontBtn = nullptr;
    TPanel* ThirdPanel = nullptr;
    TGroupBox* GridPackGroupBox = nullptr;
    TGroupBox* EntryPackGroupBox = nullptr;
    TGroupBox* ComboPackGroupBox = nullptr;
    TGroupBox* tpCombosGroupBox = nullptr;
    TCheckBox* tpHideButtonCheckBox = nullptr;
    // datasets and their persistent fields
    TwwTable* CustomerTable = nullptr;
    TStringField* CustomerTableCompany = nullptr;
    TFloatField* CustomerTableCustNo = nullptr;
    TStringField* CustomerTableAddr1 = nullptr;
    TStringField* CustomerTableAddr2 = nullptr;
    TStringField* CustomerTableCity = nullptr;
    TStringField* CustomerTableState = nullptr;
    TStringField* CustomerTableZip = nullptr;
    TStringField* CustomerTableCountry = nullptr;
    TStringField* CustomerTablePhone = nullptr;
    TStringField* CustomerTableFAX = nullptr;
    TFloatField* CustomerTableTaxRate = nullptr;
    TStringField* CustomerTableContact = nullptr;
    TDateTimeField* CustomerTableLastInvoiceDate = nullptr;
    TwwDataSource* CustomerDataSource = nullptr;
    TwwTable* OrdersTable = nullptr;
    TFloatField* OrdersTableOrderNo = nullptr;
    TFloatField* OrdersTableCustNo = nullptr;
    TDateTimeField* OrdersTableSaleDate = nullptr;
    TDateTimeField* OrdersTableShipDate = nullptr;
    TIntegerField* OrdersTableEmpNo = nullptr;
    TStringField* OrdersTableShipVIA = nullptr;
    TStringField* OrdersTableTerms = nullptr;
    TStringField* OrdersTablePaymentMethod = nullptr;
    TStringField* OrdersTableShipToContact = nullptr;
    TCurrencyField* OrdersTableAmountPaid = nullptr;
    TwwDataSource* OrdersDataSource = nullptr;
    TwwTable* EmployeeTable = nullptr;
    TIntegerField* EmployeeTableEmpNo = nullptr;
    TStringField* EmployeeTableLastName = nullptr;
    TwwDataSource* EmployeeDataSource = nullptr;
    TwwTable* BioLifeTable = nullptr;
    TStringField* BioLifeTableCommon_Name = nullptr;
    TStringField* BioLifeTableSpeciesName = nullptr;
    TMemoField* BioLifeTableNotes = nullptr;
    TGraphicField* BioLifeTableGraphic = nullptr;
    TwwDataSource* BioLifeDataSource = nullptr;

    // ---- handlers
    void FormCreate(TObject* Sender);
    void TabSet1Change(TObject* Sender, Integer NewTab, bool& AllowChange);
    void Notebook1PageChanged(TObject* Sender);
    void MainRecordPanelClick(TObject* Sender);
    void BoxRecordPanelClick(TObject* Sender);
    void BlobRecordPanelClick(TObject* Sender);

    // ---- option handlers of page 1
    void BorderStyleCheckBoxClick(TObject* Sender);
    void IndicatorCheckBoClick(TObject* Sender);
    void RowLinesCheckBoxClick(TObject* Sender);
    void TitlesCheckBoxClick(TObject* Sender);
    void AutoHeightCheckBoxClick(TObject* Sender);
    void AutoWidthCheckBoxClick(TObject* Sender);
    void PLXColorCheckBoxClick(TObject* Sender);
    void OnDrawBackgroundCheckBoxClick(TObject* Sender);
    void UseColorCheckBoxClick(TObject* Sender);
    void UseFontCheckBoxClick(TObject* Sender);
    void MainPLXDrawBackground(TObject* Sender, TControl* Control, const TRect& CellRect);
    // ---- option handlers of page 2
    void xdCtl3dCheckBoxClick(TObject* Sender);
    void xdEnabledCheckBoxClick(TObject* Sender);
    void xdColorBtnClick(TObject* Sender);
    void xdFontBtnClick(TObject* Sender);
    void xdEditBorderStyleComboBoxChange(TObject* Sender);
    void xdLabelJustifyComboBoxChange(TObject* Sender);
    void xdLabelTransparentCheckBoxClick(TObject* Sender);
    void xdLabelAccelCharCheckBox2Click(TObject* Sender);
    void xdPanelComboBoxChange(TObject* Sender);
    void xdBevelInnerComboBoxChange(TObject* Sender);
    void xdBevelOuterComboBoxChange(TObject* Sender);
    void xdPanelScrollBar1Change(TObject* Sender);
    void xdPanelScrollBar2Change(TObject* Sender);
    void xdCheckBoxJustifyComboBox1Change(TObject* Sender);
    // ---- option handlers of page 3
    void bdCtl3DCheckBoxClick(TObject* Sender);
    void bdBorderStyleComboBoxChange(TObject* Sender);
    void bdColorBtnClick(TObject* Sender);
    void bdFontBtnClick(TObject* Sender);
    void bdEditAlignComboBoxChange(TObject* Sender);
    void bdTextTransparentCheckBoxClick(TObject* Sender);
    void bdMemoAutoDisplayCheckBoxClick(TObject* Sender);
    void bdMemoWordWrapCheckBoxClick(TObject* Sender);
    void bdMemoScrollBarComboBoxChange(TObject* Sender);
    void bdMemoAlignComboBoxChange(TObject* Sender);
    void bdImageAutoDisplayCheckBoxClick(TObject* Sender);
    void bdImageStretchCheckBoxClick(TObject* Sender);
    // ---- events of BioLifeTable
    void BioLifeTableAfterInsert(TDataSet* DataSet);
    void BioLifeTableBeforePost(TDataSet* DataSet);
    // ---- routing of keys, clicks and Tab to the grids
    // Under KeyPreview every key goes, with the active control, to the grid of the page shown.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // The exits of the first and last field of MainRecordPanel: with "Tab to Next/Prior"
    // checked, a Tab out of the record moves MainPLX to the neighbouring record.
    void DBEdit1Exit(TObject* Sender);
    void DBEdit11Exit(TObject* Sender);
    // ---- the page of other firms' controls ("3d Party")
    // Builds the seven pack controls and the entry fields' controller on ThirdPanel's group
    // boxes; a build that fails halfway leaves what it built until the next page change.
    void BuildThirdPartyControls();
    // Frees whatever was built, each field nil afterwards; nothing for nil fields.
    void FreeThirdPartyControls();
    void tpCtl3DCheckBoxClick(TObject* Sender);
    void tpEnabledCheckBoxClick(TObject* Sender);
    void tpBorderStyleComboBoxChange(TObject* Sender);
    void tpColorBtnClick(TObject* Sender);
    void tpFontBtnClick(TObject* Sender);
    void tpHideButtonCheckBoxClick(TObject* Sender);

    // The controls built on page 4 (nil while nothing is built).
    TwwDBLookupCombo* FwwLookupCombo = nullptr;
    TwwDBComboBox* FwwComboBox = nullptr;
    TOvcDbSimpleField* FOvcSimpleField = nullptr;
    TOvcDbPictureField* FOvcPictureField = nullptr;
    TOvcDbNumericField* FOvcNumericField = nullptr;
    TOvcController* FOvcController = nullptr;
    TDBLookupComboPlus* FLookupComboPlus = nullptr;
    TDBComboBoxPlus* FComboBoxPlus = nullptr;

  protected:
    // Every WM_PARENTNOTIFY event code and every setting of the active control go to MainPLX's
    // mouse-click flag.
    void WMParentNotify(TMessage& Message) override { ParentNotify(Message); }
    void ParentNotify(TMessage& Message);
    void ActiveControlChanged() override;

  private:
    void readForm(const String& FormText, const String& FormName);
    // The font button of a page: the record panel's font through FontDialog1 (copied back
    // only on OK, after OnOK), then the font-changed message and a repaint of the grid in
    // either case.
    void ChooseRecordFont(TPanel* Panel, TkvDBPLX* Grid, const std::function<void()>& OnOK = {});
    // The colour button of a page: ColorDialog1 from Start (its options as they are); on OK
    // the colour goes to the controls in order (nil ones skipped); a repaint of the grid in
    // either case.
    void ChooseControlColor(TColor Start, std::initializer_list<TControl*> Controls,
                            TkvDBPLX* Grid);
    void ToggleGridOption(TwwDBGridOption Option);
    // The five labels of page 2, in the order the handlers visit them.
    std::array<TLabel*, 5> BoxLabels() const;
};

extern TForm1* Form1;

// Shows Note in an information box and empties it, when Note is not empty and InfoCheckBox of
// Form1 is checked; otherwise the note stays for a later time.
void ShowInfo(String& Note);

// The alias "DBDEMOS" and its tables "CUSTOMER", "ORDERS", "EMPLOYEE" and "BIOLIFE" exist; an
// error box for the missing alias, or one for each missing table, in that order.
bool CheckSampleDatabase();

// The start-up of the units this one stands on, in the platform's fixed order (control
// library and forms, standard and extra controls, tabs, dialogs, the database unit with the
// default session, the data-aware controls, grids, the grid pack, the combo pack, the entry
// fields, the multi-record grid); the program runs it before InitPLXUnitA.
void InitPlatformUnits();

// The unit's start-up: registers TForm1 with its fields and handlers, then checks the sample
// database; false when the check failed (the program ends then).
bool InitPLXUnitA();
