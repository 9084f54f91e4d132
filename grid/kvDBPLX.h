// kvDBPLX: the multi-record grid.
//
//   TkvDBPLX  a TwwDBGrid that shows every record of its dataset as a copy of one panel of
//             controls (RecordPanel): each data row is as tall as the panel, the live panel
//             lies over the current row, and every other visible row is painted as a record
//             image, control by control, with that row's values. An optional TitlePanel is a
//             live panel over the title row.
//
// Layout: UpdateLayout snaps the grid's height to whole records, fits the record width to whole
// "0" characters of the grid font, places both panels and widens the one displayed field to
// the record width. FLayoutLock counts the holders of a size change; while it is above 0 the
// layout and the paint handler do nothing, so the size messages a change sends synchronously
// cannot lay out (or paint) in the middle of it.
// Painting: DrawRecordCell is the base grid's data-cell step; the base makes the drawn row the
// data link's active record around it, so every painter reads the drawn row's values. Painters
// draw straight on the grid's canvas; the metric fields are read once per paint message, the
// glyph and pattern bitmaps live until a colour change, text margins until a font change.
#pragma once
#include "platform/grids/wwDBGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <array>
#include <functional>

class TPlusTextPart;

enum TPLXFlag { plxAutoCursor, plxMouseClick, plxBtnWidth };
using TPLXFlags = Set<TPLXFlag>;
using TPLXDrawEvent = Event<TObject*, TControl*, const TRect&>;
// S holds at most 255 characters; the handler replaces the text.
using TPLXPrepareEvent = Event<TObject*, TControl*, String&>;

inline constexpr TPLXFlags kAllPLXFlags = TPLXFlags{} + plxAutoCursor + plxMouseClick + plxBtnWidth;

// Text-drawing flags by TAlignment: left DT_LEFT, right DT_RIGHT, centre DT_CENTER; the class
// library's table, which the panel caption (PaintPanelImage) draws by too.
inline constexpr const auto& TextAlignFlags = AlignmentTextFlags;
// The larger and the smaller of two signed 16-bit Integers (for equal values, that value).
inline Integer IntMax(Integer A, Integer B) {
    return A > B ? A : B;
}
inline Integer IntMin(Integer A, Integer B) {
    return A < B ? A : B;
}

// The combo and scroll insets by NewLookActive.
inline constexpr std::array<Integer, 2> NewLookInsets = {0, 1};

// True when DataSource is not nil and has an active dataset.
bool DataSourceActive(const TDataSource* DataSource);
// The image rectangle of a control placed relative to Origin's Left and Top.
TRect ControlImageRect(const TControl* Control, const TRect& Origin);
// The lookup of the class library's and the combo pack's lookup-combo images: while
// LookupSource is active and its dataset a TTable, a key search for S on the table's current
// index; when found, S becomes the display text of the field named by the first name of
// LookupDisplay, and the table stays on the record found. A database error passes on.
void FindKeyLookup(TDataSource* LookupSource, const String& LookupDisplay, String& S);

class TkvDBPLX : public TwwDBGrid {
    PLX_CLASS(TkvDBPLX, TwwDBGrid)
    explicit TkvDBPLX(TComponent* AOwner);
    ~TkvDBPLX() override;

    // ---- published properties
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool Value);
    bool AutoTitleHeight() const { return FAutoTitleHeight; }
    void SetAutoTitleHeight(bool Value) { FAutoTitleHeight = Value; }
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);
    TBorderStyle GetBorderStyle() const { return TCustomGrid::BorderStyle(); }
    TBorderStyle BorderStyle() const { return GetBorderStyle(); }
    void SetBorderStyle(TBorderStyle Value);
    TwwDataSource* GetDataSource() const { return TwwCustomDBGrid::DataSource(); }
    TwwDataSource* DataSource() const { return GetDataSource(); }
    void SetDataSource(TwwDataSource* Value);
    TPLXFlags Flags() const { return FFlags; }
    void SetFlags(TPLXFlags Value) { FFlags = Value; }
    TwwDBGridOptions GetOptions() const { return TwwCustomDBGrid::Options(); }
    TwwDBGridOptions Options() const { return GetOptions(); }
    void SetOptions(TwwDBGridOptions Value);
    TPanel* RecordPanel() const { return FRecordPanel; }
    void SetRecordPanel(TPanel* Value);
    TPanel* TitlePanel() const { return FTitlePanel; }
    void SetTitlePanel(TPanel* Value);
    bool UseColor() const { return FUseColor; }
    void SetUseColor(bool Value);
    bool UseFont() const { return FUseFont; }
    void SetUseFont(bool Value);

    TPLXDrawEvent& OnDrawControl() { return FOnDrawControl; }
    TPLXDrawEvent& OnDrawBackground() { return FOnDrawBackground; }
    TPLXPrepareEvent& OnPrepareLookup() { return FOnPrepareLookup; }

    // ---- shared routines
    // True for a control nested at any depth inside the record panel (not the panel itself).
    bool IsInRecordPanel(const TControl* Control) const;
    // The width of the base grid's indicator column: 11 with dgIndicator, else 0.
    Integer IndicatorWidth() const;
    // The grid's Color with UseColor, else Color.
    TColor ColorFor(TColor Color) const { return FUseColor ? this->Color() : Color; }
    // The grid's Font with UseFont, else Font (a reference, not a copy).
    TFont* FontFor(TFont* Font) const { return FUseFont ? this->Font() : Font; }
    // The drop-down button of every combo image, on the grid's canvas: the live combo box's
    // button routine (StdCtrls DrawComboButton) with the same six parameters.
    void DrawComboButton(const TRect& R, Integer ButtonWidth, bool DoubleShadow, bool StandardCombo,
                         bool Enabled, bool Bordered);
    // The scroll-bar picture on the grid's canvas, inside R (unchanged for the caller), with
    // the metric fields of the paint and the cached track pattern; the brush is left as the
    // last step set it.
    void DrawScrollBars(const TRect& R, TScrollStyle ScrollBars, double HPosition, double VPosition,
                        double VPage);
    // The inner text margin of Font (ComputeTextMargin), cached per font at run time until the
    // next font change of the grid or the record panel's removal; nothing is cached in design
    // mode. The cache is keyed by the font's serial number, never by its address.
    Integer TextMargin(TFont* Font);

    // ---- layout
    void UpdateLayout();

    // ---- operations for a host form (mouse-click flag, record navigation by keys)
    // Codes of the host's WM_PARENTNOTIFY and 7 for each setting of its active control:
    // WM_LBUTTONDOWN sets the mouse-click flag, 7 clears it unless this grid is the screen's
    // active control; other codes do nothing.
    void NotifyParentEvent(Word Code);
    // The navigation keys typed in a control of the record panel (Sender, the host's active
    // control): Up, Down (appending at the end), PgUp, PgDn, Ctrl+Home, Ctrl+End, Ctrl+Del; a
    // handled key is cleared. EInvalidCast for a Sender that is no control.
    void RecordKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // RecordKeyDown for every windowed Sender but the controls that use the arrows themselves.
    void FilterRecordKey(TObject* Sender, Word& Key, TShiftState Shift);
    // From the exit of the record's first (Forward False) or last field: when the focus went to
    // Sentinel by Tab (not by a click), moves to the prior or next record and focuses FocusCtl.
    void TabOutOfRecord(TWinControl* ActiveCtl, TWinControl* Sentinel, TWinControl* FocusCtl,
                        bool Forward);

    // ---- new virtual operations, in their declared order; the painters of control classes
    // that have no image yet draw nothing.
    virtual void DrawEditFrame(TBorderStyle BorderStyle, bool Ctl3D, const TRect& R);
    virtual void DrawControl(TControl* Control, const TRect& Origin);
    virtual void DrawCellText(TAlignment Alignment, TColor Color, bool Enabled, TFont* Font, int DX,
                              int DY, const TRect& R, const String& S);
    virtual void DrawBevel(TControl* Control, const TRect& Origin);
    virtual void DrawGroupBox(TControl* Control, const TRect& Origin);
    virtual void DrawLabel(TControl* Control, const TRect& Origin);
    virtual void DrawPanel(TPanel* Panel, const TRect& Origin);
    virtual void DrawRadioButton(TRadioButton* Button, const TRect& Origin, bool Checked);
    virtual void DrawDBCheckBox(TControl* Control, const TRect& Origin);
    virtual void DrawDBComboBox(TControl* Control, const TRect& Origin);
    virtual void DrawDBEdit(TControl* Control, const TRect& Origin);
    virtual void DrawDBImage(TControl* Control, const TRect& Origin);
    virtual void DrawDBListBox(TControl* Control, const TRect& Origin);
    virtual void DrawDBLookupList(TControl* Control, const TRect& Origin);
    virtual void DrawDBLookupCombo(TControl* Control, const TRect& Origin);
    virtual void DrawDBMemo(TControl* Control, const TRect& Origin);
    virtual void DrawDBRadioGroup(TControl* Control, const TRect& Origin);
    virtual void DrawDBComboBoxPlus(TControl* Control, const TRect& Origin);
    virtual void DrawDBLookupComboPlus(TControl* Control, const TRect& Origin);
    virtual void DrawEntryField(TBorderStyle BorderStyle, TColor Color, TFont* Font, const TRect& R,
                                bool Ctl3D, bool Enabled, TAlignment Alignment, String& S);
    virtual void DrawOvcDbNumericField(TControl* Control, const TRect& Origin);
    virtual void DrawOvcDbPictureField(TControl* Control, const TRect& Origin);
    virtual void DrawOvcDbSimpleField(TControl* Control, const TRect& Origin);
    virtual void DrawDBText(TControl* Control, const TRect& Origin);
    virtual void DrawWwDBLookupCombo(TControl* Control, const TRect& Origin);

  protected:
    // ---- layout
    void ChooseDisplayField();
    void ApplyRowHeights() override;
    void HandleSize(TMessage& Message);
    // Runs F with the layout lock raised; the lock is lowered on every path.
    template <typename F> void WithLayoutLock(F&& F_) {
        ++FLayoutLock;
        struct Lower {
            Integer& n;
            ~Lower() { --n; }
        } lower{FLayoutLock};
        F_();
    }
    bool Loading() const { return TwwCustomDBGrid::Loading(); }

    // ---- lookup images
    // A painter's own lookup: replaces the key in S by the display text where it finds one.
    using TLookupStep = std::function<void(String&)>;
    // The display text of a lookup-combo image, the steps the three lookup painters share:
    // false for an invisible control (no handler call, no lookup, no image). With
    // OnPrepareLookup assigned, S is what the handler leaves, cut to 255 characters, and
    // nothing is read; its exceptions pass on. Else, while DataSource is active, inside the
    // protected read: S := the string value of DataField (the key), then Lookup.
    bool LookupDisplayText(TControl* Control, TDataSource* DataSource, const String& DataField,
                           const TLookupStep& Lookup, String& S);

    // ---- painting
    // The drawing both Plus combo images share, after their text S is settled: the frame by
    // the control's BorderStyle, S at the control's text offsets (TextPart) less the border's
    // inset, grey only for a disabled control on Windows NT, and with ShowSpeedButton the
    // button of the scroll-bar width on the control rectangle shrunk by 1.
    void DrawPlusCombo(TCustomEdit* Control, const TRect& Origin, bool ShowSpeedButton,
                       const TPlusTextPart& TextPart, const String& S);
    // The protected value read of a record image: a database error (EDatabaseError or a
    // descendant) ends Read silently and keeps what it stored before; any other exception
    // passes on to the paint's caller.
    template <typename F> void ProtectedRead(F&& Read) {
        try {
            Read();
        } catch (const EDatabaseError&) {
        }
    }
    void DrawRecordCell(const TRect& Rect, TField* Field, TGridDrawState State) override;
    // Paints each child of Container at Origin: OnDrawControl when assigned, else DrawControl.
    void DrawChildren(TWinControl* Container, const TRect& Origin);
    void HandlePaint(TMessage& Message);
    void HandleColorChanged(TMessage& Message);
    void HandleFontChanged(TMessage& Message);
    void HandleSysColorChange(TMessage& Message);
    void HandleWinIniChange(TMessage& Message);
    void HandleComponentRemoval(TComponent* AComponent, TOperation Operation);
    // Frees the cached bitmaps (a bitmap both check-box fields share once) and computes
    // FDitherTrack again.
    void DropCachedBitmaps();
    // The glyph bitmap for a control with that Ctl3D (kvDBPLXChecks.cpp); the grid owns it.
    TBitmap* GetCheckBitmap(bool Ctl3D);
    void ComputeDitherTrack();
    // The application's message hook for one message after a mouse-up on a painted row: posts
    // the pending click to its window and puts the saved hook back. Reads neither argument.
    void ClickHook(win::MSG& Msg, bool& Handled);
    // Puts FSavedOnMessage back when this grid's hook is the installed one.
    void RemoveClickHook();

    // ---- mouse mirroring
    void HandleMouseMove(TShiftState Shift, Integer X, Integer Y);
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
        HandleMouseMove(Shift, X, Y);
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        HandleMouseDown(Button, Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        HandleMouseUp(Button, Shift, X, Y);
    }
    // The dataset's pending control values written into the record while it is edited, so that
    // a typed value counts as a modification.
    static void WritePendingValues(TDataSet* DataSet);

    void WMPaint(TMessage& Message) override { HandlePaint(Message); }
    void WMSize(TMessage& Message) override { HandleSize(Message); }
    void CMColorChanged(TMessage& Message) override { HandleColorChanged(Message); }
    void CMFontChanged(TMessage& Message) override { HandleFontChanged(Message); }
    void CMSysColorChange(TMessage& Message) override { HandleSysColorChange(Message); }
    void CMWinIniChange(TMessage& Message) override { HandleWinIniChange(Message); }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        HandleComponentRemoval(AComponent, Operation);
    }

    // ---- own fields, in their declared order
    bool FAutoHeight = false;
    bool FAutoTitleHeight = false;
    bool FAutoWidth = false;
    TColor FBackgroundColor = 0;
    Integer FFrameWidth = 0;
    TBitmap* FTrackPattern = nullptr;
    Integer FButtonWidth = 0;
    Integer FLayoutLock = 0;
    TBitmap* FCheckBitmap = nullptr;
    TBitmap* FCheck3DBitmap = nullptr;
    std::unique_ptr<TList> FMarginFonts;
    bool FDitherTrack = false;
    TPLXFlags FFlags;
    Integer FHScrollHeight = 0;
    Integer FHScrollArrowWidth = 0;
    bool FMouseClicked = false;
    win::HWND FClickWnd = 0;
    bool FClickPending = false;
    win::POINT FClickPoint{0, 0};
    std::unique_ptr<TList> FMargins;
    TPLXDrawEvent FOnDrawControl;
    TPLXDrawEvent FOnDrawBackground;
    TPLXPrepareEvent FOnPrepareLookup;
    TPanel* FRecordPanel = nullptr;
    TMessageEvent FSavedOnMessage;
    TPanel* FTitlePanel = nullptr;
    bool FUseColor = false;
    bool FUseFont = false;
    Integer FDisplayFieldIndex = 0;
    Integer FVScrollArrowHeight = 0;
    Integer FVScrollWidth = 0;
    Integer FButtonInset = 0;
    Integer FScrollInset = 0;
};

// The unit's start-up: registers TkvDBPLX and its published properties with the class registry.
void InitKvDBPLX();
