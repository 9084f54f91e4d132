// DB: datasets, fields, data sources and data links.
//
//   TDataSet      states, a window of record buffers, moves, edits, bookmarks, events
//   TField ...    one class per field type: conversions to and from text (US settings)
//   TDataSource   joins a dataset to its data links
//   TDataLink     a client's view of the window (BufferCount rows, ActiveRecord)
//   TFieldDataLink the link of one field, for data-aware controls
//
// The window: a dataset holds up to BufferCount records (the largest BufferCount of its links,
// at least 1) in buffer order, which is the order of travel; CurrentRecord is the cursor, and
// ActiveRecord is the buffer every field reads. A link sees BufferCount consecutive buffers
// from its own first buffer, which follows the cursor so that the cursor stays in view; a
// link's SetActiveRecord points the fields at any row of its view without moving the cursor.
// The dataset's records come from a descendant (TTable) through the Get* operations, a few
// records at a time: memory grows with the buffers, never with the table.
//
// BOF and EOF: First and a Prior past the first record set BOF; Last, a Next or MoveBy past the
// last record and Append set EOF; an empty dataset has both; every other move clears them.
// Moves, bookmarks and key searches first bring the dataset to browse mode (a pending edit or
// insert is posted when modified, cancelled when not). Dataset events may call the dataset
// again (Post from AfterInsert, Delete and Abort from BeforePost): each operation rereads the
// state after an event and never assumes it.
#pragma once
#include "platform/db/engine/Types.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <memory>
#include <optional>
#include <vector>

class TDataSet;
class TDataSource;
class TDataLink;
class TField;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields };

enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    dePropertyChange,
    deFieldListChange,
    deFocusControl
};

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftBlob,
    ftMemo,
    ftGraphic
};

// The field type of an engine field and back (ftUnknown / false for types the engine lacks).
TFieldType FieldTypeOf(dbe::FieldType t);

using TDataSetNotifyEvent = Event<TDataSet*>;
using TFieldNotifyEvent = Event<TField*>;
using TFieldGetTextEvent = Event<TField*, String&, bool>;
using TFieldSetTextEvent = Event<TField*, const String&>;
using TDataChangeEvent = Event<TObject*, TField*>;

// A bookmark: where a record stands. Made by GetBookmark, released by FreeBookmark.
struct TBookmarkData {
    dbe::Bookmark Mark;
};
using TBookmark = TBookmarkData*;

// --- TField ---------------------------------------------------------------------------------

class TField : public TComponent {
    PLX_CLASS(TField, TComponent)
    TField(TComponent* AOwner, TFieldType DataType);
    explicit TField(TComponent* AOwner) : TField(AOwner, ftUnknown) {}
    ~TField() override;

    TDataSet* DataSet() const { return FDataSet; }
    // Joins the field to a dataset's field list (nil leaves it); refused while the dataset is
    // open.
    void SetDataSet(TDataSet* Value);
    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& Value);
    TFieldType DataType() const { return FDataType; }
    // The position in the record (the engine's field number), -1 while unbound.
    int FieldNo() const { return FFieldNo; }
    // The position in the dataset's field list.
    int Index() const;
    void SetIndex(int Value);
    Integer Size() const { return FSize; }
    virtual void SetSize(Integer Value);

    String DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const String& Value);
    String DisplayName() const { return DisplayLabel(); }
    Integer DisplayWidth() const;
    void SetDisplayWidth(Integer Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Required() const { return FRequired; }
    void SetRequired(bool Value) { FRequired = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // True when the field can be written: not read-only and its dataset can modify.
    bool CanModify() const;
    bool Calculated() const { return false; }

    bool IsNull() const;
    void Clear();
    // The field's value in the active record.
    String AsString() const;
    void SetAsString(const String& Value);
    Longint AsInteger() const;
    void SetAsInteger(Longint Value);
    double AsFloat() const;
    void SetAsFloat(double Value);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime Value);
    bool AsBoolean() const;
    void SetAsBoolean(bool Value);
    // The text for display: the OnGetText handler when assigned, else the field's own display
    // conversion; at most 255 characters.
    String DisplayText() const;
    // The text for editing: OnGetText with DisplayText False, else the edit conversion.
    String Text() const;
    void SetText(const String& Value);

    // The raw value of the active record (null without a record).
    dbe::Value Value() const;
    void SetValue(dbe::Value v);

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnChange;

    void SetParentComponent(TComponent* Value) override;
    TComponent* GetParentComponent() const override;

  protected:
    // The conversions of each type; the value is never null when they are called.
    virtual String GetText(const dbe::Value& v, bool Display) const;
    virtual dbe::Value ParseText(const String& s) const;
    virtual bool CheckValueKind(const dbe::Value& v) const { return true; }
    [[noreturn]] void ConvertError(const String& s, const char* kind) const;
    [[noreturn]] void AccessError(const char* kind) const;
    void Changed(); // a layout property changed
    virtual Integer DefaultWidth() const { return 10; }

  private:
    friend class TDataSet;
    TDataSet* FDataSet = nullptr;
    String FFieldName;
    TFieldType FDataType;
    int FFieldNo = -1;
    Integer FSize = 0;
    String FDisplayLabel;
    Integer FDisplayWidth = 0; // 0: the type's default
    TAlignment FAlignment = taLeftJustify;
    bool FVisible = true;
    bool FRequired = false;
    bool FReadOnly = false;
};

class TStringField : public TField {
    PLX_CLASS(TStringField, TField)
    explicit TStringField(TComponent* AOwner);

  protected:
    String GetText(const dbe::Value& v, bool Display) const override;
    dbe::Value ParseText(const String& s) const override;
    Integer DefaultWidth() const override { return Size(); }
};

class TNumericField : public TField {
    PLX_CLASS(TNumericField, TField)
    TNumericField(TComponent* AOwner, TFieldType DataType);
};

class TIntegerField : public TNumericField {
    PLX_CLASS(TIntegerField, TNumericField)
    explicit TIntegerField(TComponent* AOwner) : TIntegerField(AOwner, ftInteger) {}

  protected:
    TIntegerField(TComponent* AOwner, TFieldType DataType);
    String GetText(const dbe::Value& v, bool Display) const override;
    dbe::Value ParseText(const String& s) const override;
    Integer DefaultWidth() const override { return 11; }
    virtual int64_t MinValue() const { return INT32_MIN; }
    virtual int64_t MaxValue() const { return INT32_MAX; }
};

class TSmallintField : public TIntegerField {
    PLX_CLASS(TSmallintField, TIntegerField)
    explicit TSmallintField(TComponent* AOwner) : TIntegerField(AOwner, ftSmallint) {}

  protected:
    Integer DefaultWidth() const override { return 6; }
    int64_t MinValue() const override { return -32768; }
    int64_t MaxValue() const override { return 32767; }
};

class TFloatField : public TNumericField {
    PLX_CLASS(TFloatField, TNumericField)
    explicit TFloatField(TComponent* AOwner) : TFloatField(AOwner, ftFloat) {}
    // Shown as money ("$1,234.50") when set.
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool Value);

  protected:
    TFloatField(TComponent* AOwner, TFieldType DataType);
    String GetText(const dbe::Value& v, bool Display) const override;
    dbe::Value ParseText(const String& s) const override;

  private:
    bool FCurrency = false;
};

class TCurrencyField : public TFloatField {
    PLX_CLASS(TCurrencyField, TFloatField)
    explicit TCurrencyField(TComponent* AOwner);
};

class TBooleanField : public TField {
    PLX_CLASS(TBooleanField, TField)
    explicit TBooleanField(TComponent* AOwner);

  protected:
    String GetText(const dbe::Value& v, bool Display) const override;
    dbe::Value ParseText(const String& s) const override;
    Integer DefaultWidth() const override { return 5; }
};

class TDateTimeField : public TField {
    PLX_CLASS(TDateTimeField, TField)
    explicit TDateTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftDateTime) {}

  protected:
    TDateTimeField(TComponent* AOwner, TFieldType DataType);
    String GetText(const dbe::Value& v, bool Display) const override;
    dbe::Value ParseText(const String& s) const override;
    Integer DefaultWidth() const override { return 18; }
};

class TDateField : public TDateTimeField {
    PLX_CLASS(TDateField, TDateTimeField)
    explicit TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}

  protected:
    String GetText(const dbe::Value& v, bool Display) const override;
    dbe::Value ParseText(const String& s) const override;
    Integer DefaultWidth() const override { return 10; }
};

// Binary and text data of any length; read and written whole, or through a TBlobStream.
class TBlobField : public TField {
    PLX_CLASS(TBlobField, TField)
    explicit TBlobField(TComponent* AOwner) : TBlobField(AOwner, ftBlob) {}
    // The bytes of the active record (empty for null).
    String Bytes() const;
    void SetBytes(const String& Value);
    Longint BlobSize() const;

  protected:
    TBlobField(TComponent* AOwner, TFieldType DataType);
    String GetText(const dbe::Value& v, bool Display) const override;
    dbe::Value ParseText(const String& s) const override;
};

class TMemoField : public TBlobField {
    PLX_CLASS(TMemoField, TBlobField)
    explicit TMemoField(TComponent* AOwner) : TBlobField(AOwner, ftMemo) {}
};

class TGraphicField : public TBlobField {
    PLX_CLASS(TGraphicField, TBlobField)
    explicit TGraphicField(TComponent* AOwner) : TBlobField(AOwner, ftGraphic) {}
    // The picture's bitmap: the bytes without the 8-byte header that some pictures carry
    // (the 16-bit words 1 and 256, then the 32-bit size of the rest).
    String BitmapData() const;
};

// Makes the field class of a type (ftUnknown: nil).
TField* CreateField(TComponent* AOwner, TFieldType DataType);

// --- TDataSet -------------------------------------------------------------------------------

class TDataSet : public TComponent {
    PLX_CLASS(TDataSet, TComponent)
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    bool Active() const { return FState != dsInactive; }
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }
    // True while the fields are the ones the dataset made when it opened (no persistent ones).
    bool DefaultFields() const { return FDefaultFields; }

    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves Distance records (negative: backwards), stopping at either end; returns the
    // distance moved.
    Longint MoveBy(Longint Distance);
    // (EOF is a macro of the C library, so both flags read Bof and Eof.)
    bool Bof() const { return FBOF; }
    bool Eof() const { return FEOF; }

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return FModified; }
    bool CanModify() const;
    // Posts a modified pending edit or insert, cancels an unmodified one, leaves key mode.
    void CheckBrowseMode();
    // Reads the window again around the current record (changes of other writers show).
    void Refresh();
    // Asks the data links to write their pending changes into the fields.
    void UpdateRecord();

    // Nil when not browsing or when there is no record.
    TBookmark GetBookmark();
    void GotoBookmark(TBookmark Bookmark); // nil is ignored
    void FreeBookmark(TBookmark Bookmark); // nil is ignored

    // Raises EDatabaseError "Field 'X' not found".
    TField* FieldByName(const String& FieldName) const;
    TField* FindField(const String& FieldName) const;
    TField* Fields(int Index) const;
    Integer FieldCount() const { return Integer(FFields.size()); }
    Longint RecordCount();
    bool IsEmpty() const { return FBuffers.empty(); }

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // The window: every field reads the buffer at ActiveRecord.
    Integer ActiveRecord() const { return FActiveRecord; }
    Integer CurrentRecord() const { return FCurrentRecord; }
    Integer BufferCount() const { return FBufferCount; }
    Integer BufferRecordCount() const { return Integer(FBuffers.size()); }

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, AfterScroll, OnNewRecord;

  protected:
    // --- what a descendant provides
    virtual void InternalOpen() = 0; // opens the cursor; fills FieldDefs()
    virtual void InternalClose() = 0;
    virtual std::vector<dbe::Record> GetFirst(int n) = 0;
    virtual std::vector<dbe::Record> GetLast(int n) = 0;
    virtual std::vector<dbe::Record> GetNext(const dbe::Record& from, int n) = 0;
    virtual std::vector<dbe::Record> GetPrior(const dbe::Record& from, int n) = 0;
    virtual std::optional<dbe::Record> GetBookmarked(const dbe::Bookmark& b) = 0;
    virtual dbe::Bookmark BookmarkOf(const dbe::Record& r) = 0;
    // Stores the record and returns it as stored (its row id set).
    virtual dbe::Record InternalPost(const dbe::Record& r, bool Inserting) = 0;
    virtual void InternalDelete(const dbe::Record& r) = 0;
    virtual Longint GetRecordCount() = 0;
    virtual bool GetCanModify() const { return true; }

    std::vector<dbe::FieldDef>& FieldDefs() { return FFieldDefs; }
    // Fills the window around `r`, which lands at buffer `pos` when the neighbours allow.
    void LoadAround(const dbe::Record& r, int pos);
    // Refills the window around the current record, keeping its row.
    void Resync();
    // Lands on a record found by a search or a bookmark: the window is centred on it.
    void PositionOn(const dbe::Record& r);
    // Key mode: fields read and write the key buffer. A quiet key mode (a search that ends
    // before anyone could look) sends no notices.
    void EnterKeyMode(bool Clear, bool Quiet);
    void LeaveKeyMode();
    // The cursor's record, nil when there is none.
    const dbe::Record* CurrentBuffer() const;
    // Sends an event to every data link (nothing while controls are disabled, except that
    // the links' views always follow the window).
    void DataEvent(TDataEvent Event, TField* Field = nullptr);
    void SetState(TDataSetState Value);
    void CheckActive() const;
    void CheckCanModify() const;
    // The record buffer fields read and write; nil when there is none.
    dbe::Record* ActiveBuffer();
    const dbe::Record* ActiveBuffer() const;
    const dbe::Record& KeyBuffer() const { return FKeyBuffer; }
    const std::vector<bool>& KeyAssigned() const { return FKeyAssigned; }
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

  private:
    friend class TField;
    friend class TDataSource;
    friend class TDataLink;

    void DoOpen();
    void DoClose();
    void BindFields();
    void SetFieldValue(TField* Field, dbe::Value v);
    void CheckRequiredFields();
    void BeginInsertAppend();
    void EndInsertAppend();
    // Drops the buffer of a new record; the cursor goes back to the record beside it.
    void DropInsertBuffer();
    void SetBufferCount(int Value);
    void UpdateBufferCount();
    void AddDataSource(TDataSource* ds);
    void RemoveDataSource(TDataSource* ds);
    void AddField(TField* f);
    void RemoveField(TField* f);
    // Window edits that keep the links' views on the same records.
    void ShiftViews(int delta);
    void ResetViews();
    void UpdateViews();
    template <typename F> void ForEachLink(F f);
    void SetEmptyFlags();
    void ResetActive() { FActiveRecord = FCurrentRecord; }
    void DoEvent(const TDataSetNotifyEvent& e) { e(this); }

    TDataSetState FState = dsInactive;
    bool FStreamedActive = false;
    bool FBOF = true, FEOF = true;
    bool FModified = false;
    int FDisableCount = 0;
    TDataSetState FDisableState = dsInactive;
    bool FDefaultFields = false;
    std::vector<dbe::FieldDef> FFieldDefs;
    std::vector<TField*> FFields;
    std::vector<TDataSource*> FDataSources;

    std::vector<dbe::Record> FBuffers;
    Integer FBufferCount = 1;
    Integer FActiveRecord = 0;
    Integer FCurrentRecord = 0;
    dbe::Record FOldRecord; // the record as it was before Edit
    bool FAppending = false;
    std::optional<dbe::Record> FAnchor; // the record beside a new one, for its cancel
    dbe::Record FKeyBuffer;
    std::vector<bool> FKeyAssigned;
    bool FQuietKey = false;
};

// --- TDataSource ----------------------------------------------------------------------------

class TDataSource : public TComponent {
    PLX_CLASS(TDataSource, TComponent)
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool Value) { FAutoEdit = Value; }
    // The dataset's state; dsInactive without a dataset or while disabled.
    TDataSetState State() const { return FState; }
    // Puts the dataset into edit state when AutoEdit allows and it is browsing.
    void Edit();

    TNotifyEvent OnStateChange;
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnUpdateData;

  protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

  private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent Event, TField* Field);
    void NotifyLinks(TDataEvent Event, TField* Field);
    void SetState(TDataSetState Value);
    void AddLink(TDataLink* l);
    void RemoveLink(TDataLink* l);

    TDataSet* FDataSet = nullptr;
    bool FEnabled = true;
    bool FAutoEdit = true;
    TDataSetState FState = dsInactive;
    std::vector<TDataLink*> FLinks;
};

// --- TDataLink ------------------------------------------------------------------------------

class TDataLink : public TPersistent {
    PLX_CLASS(TDataLink, TPersistent)
    TDataLink();
    ~TDataLink() override;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value);
    TDataSet* DataSet() const;
    // The data source has an open dataset and is enabled.
    bool Active() const { return FActive; }
    bool Editing() const { return FEditing; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    Integer BufferCount() const { return FBufferCount; }
    void SetBufferCount(Integer Value);
    // The cursor's row in this link's view; writing points the fields at another row of the
    // view without moving the cursor (put it back afterwards).
    Integer ActiveRecord() const;
    void SetActiveRecord(Integer Value);
    // Rows of this link's view that hold records.
    Integer RecordCount() const;
    // Puts the dataset into edit state when the link and the source allow; true when editing.
    bool Edit();
    void UpdateRecord();

  protected:
    virtual void ActiveChanged() {}
    virtual void CheckBrowseMode() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int Distance) { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void FocusControl(TField* Field) {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* Field) {}
    virtual void UpdateData() {}

  private:
    friend class TDataSource;
    friend class TDataSet;
    void DataEvent(TDataEvent Event, TField* Field);
    void UpdateState();
    void SetActive(bool Value);
    void SetEditing(bool Value);
    // Keeps the view on the cursor; returns how far the view scrolled.
    int UpdateRange();

    TDataSource* FDataSource = nullptr;
    Integer FBufferCount = 1;
    int FFirstRecord = 0; // the dataset buffer shown in the link's first row
    bool FActive = false;
    bool FEditing = false;
    bool FReadOnly = false;
    bool FUpdating = false;
};

// --- TFieldDataLink -------------------------------------------------------------------------

class TFieldDataLink : public TDataLink {
    PLX_CLASS(TFieldDataLink, TDataLink)
    TField* Field() const { return FField; }
    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& Value);
    // The data-aware control that owns the link.
    TComponent* Control() const { return FControl; }
    void SetControl(TComponent* Value) { FControl = Value; }
    bool Modified() const { return FModified; }
    // The control's text changed: the record must be written before it is posted.
    void SetModified() { FModified = true; }
    bool CanModify() const;
    bool Edit();
    // Shows the field's value again, dropping the control's change.
    void Reset();
    // Writes the control's change into the field (OnUpdateData) when there is one.
    void UpdateRecord();

    TNotifyEvent OnDataChange;
    TNotifyEvent OnEditingChange;
    TNotifyEvent OnUpdateData;
    TNotifyEvent OnActiveChange;

  protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;

  private:
    void UpdateField();
    TField* FField = nullptr;
    String FFieldName;
    TComponent* FControl = nullptr;
    bool FModified = false;
};

// The next name of a semicolon-separated list from a 1-based position, which moves past the
// semicolon.
String ExtractFieldName(const String& Fields, int& Pos);

// Registers the classes of this unit with the class registry.
void RegisterDBClasses();
