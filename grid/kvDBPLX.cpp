// kvDBPLX: class, properties, lifecycle, layout, the paint cycle and panel images of the
// multi-record grid. The painters of the other control classes sit in companion sources.
#include "grid/kvDBPLX.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/grids/wwDBComb.h"
#include "platform/grids/wwDBLook.h"
#include "platform/packs/ComboPlus.h"
#include "platform/packs/OvcDbFields.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/system/SysColors.h"
#include "platform/win/system/SysMetrics.h"
#include "platform/win/system/System.h"

using namespace win;

namespace {

// Draws a grid whose rows are images of one live record panel. UpdateLayout fits the grid, the
// panels and the display field's width to one another, and ApplyRowHeights makes the data rows as
// high as the panel. For a paint in browse state HandlePaint hides the live panel, and
// DrawRecordCell paints the panel's background and then its controls through DrawChildren and the
// table in DrawControl; at the selected row it moves the live panel into place instead. Writers
// that resize the grid do so under the layout lock and lay out once afterwards, so resize messages
// do not re-enter the layout.
constexpr const char* kNoActiveFields = "The DataSet does not have any active fields.\r"
                                        "Use the field editor to add the appropriate fields.";

void Shrink(TRect& R, int By) {
    R.left += By;
    R.top += By;
    R.right -= By;
    R.bottom -= By;
}

// With these alignments the grid's height is its own to choose. Under the others the parent sets
// it, and snapping to whole records would work against the alignment.
bool AlignedForHeight(TAlign A) {
    return A == alNone || A == alTop || A == alBottom;
}
bool AlignedForWidth(TAlign A) {
    return A == alNone || A == alLeft || A == alRight;
}

// True when Control lies inside Container, at any depth.
bool IsInside(const TControl* Control, const TControl* Container) {
    if (!Control || !Container) return false;
    // The walk starts at the parent, so a control does not count as lying inside itself.
    for (const TControl* p = Control->Parent(); p; p = p->Parent())
        if (p == Container) return true;
    return false;
}

// A panel that holds the grid cannot stand for its rows: hiding it for a paint would hide the
// grid, whose next paint would hide it again.
void RefuseContainingPanel(const TkvDBPLX* Grid, const TPanel* Panel, const char* Role) {
    // A null panel passes, because IsInside answers false for it; the writers rely on this when a
    // panel is cleared.
    if (IsInside(Grid, Panel))
        throw EInvalidOperation(String("The ") + Role + " " + Panel->Name() +
                                " contains the grid " + Grid->Name() + " itself");
}

} // namespace

bool DataSourceActive(const TDataSource* DataSource) {
    return DataSource && DataSource->DataSet() && DataSource->DataSet()->Active();
}

// Only the origin's left and top count. With an origin at (11, 40), a control at (8, 4) of 100 x
// 20 gets the rectangle 19, 44, 119, 64.
TRect ControlImageRect(const TControl* Control, const TRect& Origin) {
    return {Origin.left + Control->Left(), Origin.top + Control->Top(),
            Origin.left + Control->Left() + Control->Width(),
            Origin.top + Control->Top() + Control->Height()};
}

// ---- construction and destruction -------------------------------------------------------------

TkvDBPLX::TkvDBPLX(TComponent* AOwner) : TwwDBGrid(AOwner) {
    // Every own field is still zero here, so of the writer's adjustments only the indicator
    // one applies: the grid loses the indicator's 11 pixels.
    SetOptions(TwwDBGridOptions{} + dgEditing + dgConfirmDelete + dgCancelOnExit);
    SetDefaultDrawing(false);
    FAutoHeight = FAutoWidth = FAutoTitleHeight = true;
    FBackgroundColor = clBtnFace;
    FFrameWidth = 1;
    FLayoutLock = 0;
    FFlags = kAllPLXFlags;
    FMarginFonts = std::make_unique<TList>();
    FMouseClicked = false;
    FMargins = std::make_unique<TList>();
    FUseColor = FUseFont = true;
    // -1 means that no field is chosen yet; the next layout that runs picks one.
    FDisplayFieldIndex = -1;
    SetTabStop(false);
    ComputeDitherTrack();
}

TkvDBPLX::~TkvDBPLX() {
    // The hook must not call a destroyed grid, whatever the flags said when it was installed.
    RemoveClickHook();
    FMarginFonts.reset();
    FMargins.reset();
    DropCachedBitmaps();
}

void TkvDBPLX::ComputeDitherTrack() {
    FDitherTrack = ScrollTrackDithered();
}

// The pointers are nulled after the delete, so a second call, such as the destructor's after a
// colour change, finds nothing to free.
void TkvDBPLX::DropCachedBitmaps() {
    delete FTrackPattern;
    FTrackPattern = nullptr;
    // Both pointers may name the same bitmap. Clearing the second one first keeps that bitmap from
    // being deleted twice.
    if (FCheck3DBitmap == FCheckBitmap) FCheck3DBitmap = nullptr;
    delete FCheckBitmap;
    FCheckBitmap = nullptr;
    delete FCheck3DBitmap;
    FCheck3DBitmap = nullptr;
}

// ---- property writers -------------------------------------------------------------------------

void TkvDBPLX::SetAutoHeight(bool Value) {
    if (Value == FAutoHeight) return;
    FAutoHeight = Value;
    UpdateLayout();
}

void TkvDBPLX::SetAutoWidth(bool Value) {
    if (Value == FAutoWidth) return;
    FAutoWidth = Value;
    UpdateLayout();
}

void TkvDBPLX::SetBackgroundColor(TColor Value) {
    if (Value == FBackgroundColor) return;
    FBackgroundColor = Value;
    // The colour is read when a row is painted, so a repaint is enough and no layout runs.
    Invalidate();
}

void TkvDBPLX::SetUseColor(bool Value) {
    if (Value == FUseColor) return;
    FUseColor = Value;
    Invalidate();
}

void TkvDBPLX::SetUseFont(bool Value) {
    if (Value == FUseFont) return;
    FUseFont = Value;
    Invalidate();
}

void TkvDBPLX::SetDataSource(TwwDataSource* Value) {
    if (Value && Value->DataSet() && ComponentState().Contains(csDesigning)) {
        TDataSet* ds = Value->DataSet();
        // At design time a data set without fields, or with only its default ones, is refused. The
        // source then becomes null, so the grid is detached and does not keep its earlier source.
        bool persistent = ds->FieldCount() > 0 && !ds->DefaultFields();
        if (!persistent) {
            if (Application) MessageDlg(kNoActiveFields, mtError, TMsgDlgButtons{} + mbOK, 0);
            Value = nullptr;
        }
    }
    TwwCustomDBGrid::SetDataSource(Value);
    // The index counts in the field list of the earlier data set, so it is dropped before the
    // layout chooses from the new one.
    FDisplayFieldIndex = -1;
    UpdateLayout();
}

void TkvDBPLX::SetRecordPanel(TPanel* Value) {
    if (Value == FRecordPanel) return;
    // The check stands before the assignment, so when it throws the grid still has its former
    // panel.
    RefuseContainingPanel(this, Value, "record panel");
    FRecordPanel = Value;
    // UpdateLayout does nothing without a record panel, so clearing the property ends here.
    if (!Value) return;
    Value->SetVisible(true);
    Value->BringToFront();
    // UpdateLayout positions the panel from the grid's own Left, that is, in coordinates outside
    // the grid. A panel that is a child of the grid is therefore moved to the form.
    if (Value->Parent() == this) Value->SetParent(GetParentForm(this));
    UpdateLayout();
}

void TkvDBPLX::SetTitlePanel(TPanel* Value) {
    if (Value == FTitlePanel) return;
    RefuseContainingPanel(this, Value, "title panel");
    if (Value) {
        Value->BringToFront();
        // The title panel becomes a sibling of the grid, since UpdateLayout places it by the
        // grid's Left and Top. It shows only while the options contain dgTitles.
        Value->SetParent(Parent());
        Value->SetVisible(Options().Contains(dgTitles));
    }
    FTitlePanel = Value;
    UpdateLayout();
}

void TkvDBPLX::HandleComponentRemoval(TComponent* AComponent, TOperation Operation) {
    TwwCustomDBGrid::Notification(AComponent, Operation);
    if (Operation != opRemove || !AComponent) return;
    // A panel that is being removed has to be let go here, or the next layout or paint would use a
    // dangling pointer. Passing null to the writers is enough: it gets through the containment
    // check, and for the title panel a new layout follows.
    if (AComponent == FRecordPanel) {
        FMarginFonts->Clear();
        FMargins->Clear();
        SetRecordPanel(nullptr);
    } else if (AComponent == FTitlePanel) {
        SetTitlePanel(nullptr);
    }
}

bool TkvDBPLX::IsInRecordPanel(const TControl* Control) const {
    return IsInside(Control, FRecordPanel);
}

Integer TkvDBPLX::IndicatorWidth() const {
    return Options().Contains(dgIndicator) ? kIndicatorWidth : 0;
}

// ---- layout -----------------------------------------------------------------------------------

void TkvDBPLX::UpdateLayout() {
    // A call made under the lock is dropped, not queued, so whoever takes the lock must call this
    // again after releasing it. Past this line the record panel and an active data set are
    // certain, and the rest uses both without a check.
    if (FLayoutLock > 0 || !FRecordPanel || Loading() || !DataSourceActive(DataSource())) return;
    if (FDisplayFieldIndex == -1) ChooseDisplayField();
    const int fw = FFrameWidth;

    // Height: whole records, plus the grid lines of the visible rows.
    if (FAutoHeight && AlignedForHeight(Align())) {
        // SetHeight can come back through HandleSize, which calls UpdateLayout; the lock makes
        // that inner call return at once.
        WithLayoutLock([&] {
            // The rows are counted at the record height, also at the first layout, before the
            // base layout refresh has applied it.
            ApplyRowHeights();
            int rl = Options().Contains(dgRowLines) ? 1 : 0;
            // Only a title row with a height of its own is set aside. With AutoTitleHeight the
            // title row is as high as a record and counts as one of them, so th stays 0.
            int th = (Options().Contains(dgTitles) && FTitlePanel && !FAutoTitleHeight)
                         ? FTitlePanel->Height()
                         : 0;
            int ph = FRecordPanel->Height();
            // A record panel of no height defines no record: nothing to snap to.
            if (ph <= 0) return;
            // Without row lines, a height of 215, a frame of 1, a title of 20 and records of 60
            // leave 193 % 60 = 13 spare pixels. The grid becomes 202 high: 20 + 3 * 60 + 2.
            int rem = Integer(Height() - th - 2 * fw) % ph;
            // A grid with no room for more than one record keeps its height, since cutting the
            // remainder off could leave next to nothing.
            if (Height() - 2 * fw > ph)
                SetHeight(Integer(Height() - rem + (VisibleRowCount() + GridLineWidth()) * rl));
        });
    }

    // Record width: the largest k x "0" + 4 that fits beside the indicator, by the base grid's
    // column rule. A room under the 4 pixels takes the room itself; a font whose "0" has no
    // width gives no whole characters: the record takes the room.
    const int iw = IndicatorWidth();
    // The font is set before the "0" is measured, because painting can leave another font on the
    // canvas.
    Canvas()->SetFont(Font());
    const int cw = ZeroWidth();
    const int pad = kColumnPadding;
    const int room = std::max(0, ClientWidth() - iw);
    // With a client of 311, an indicator of 11 and a "0" of 7 pixels the room is 300, and 296 / 7
    // = 42 characters give 42 * 7 + 4 = 298. A room of 3 gives min(3, 0 + 4) = 3.
    const int w = cw > 0 ? std::min(room, std::max(0, room - pad) / cw * cw + pad) : room;

    // In that example the client shrinks from 311 to 309. When the parent sets the width, the
    // client stays as it is and the spare pixels remain beside the record.
    if (FAutoWidth && AlignedForWidth(Align()))
        WithLayoutLock([&] { SetClientWidth(Integer(w + iw)); });

    // Only the left edge and the width are set here; the panel's top follows the selected row in
    // DrawRecordCell.
    FRecordPanel->SetLeft(Integer(Left() + iw + fw));
    FRecordPanel->SetWidth(Integer(w));
    // The title panel lies over row 0 with the record's left edge and width. Its height follows
    // the record panel or, without AutoTitleHeight, stays its own, and ApplyRowHeights then gives
    // that height to row 0.
    if (FTitlePanel && Options().Contains(dgTitles)) {
        FTitlePanel->SetTop(Integer(Top() + fw));
        FTitlePanel->SetLeft(FRecordPanel->Left());
        FTitlePanel->SetWidth(Integer(w));
        if (FAutoTitleHeight) FTitlePanel->SetHeight(FRecordPanel->Height());
    }
    // For the 298 pixels above, (298 - 4) / 7 gives back the 42 characters.
    TDataSet* ds = DataSource()->DataSet();
    // The characters that the column rule turns back into W pixels.
    if (cw > 0 && FDisplayFieldIndex >= 0 && FDisplayFieldIndex < ds->FieldCount())
        ds->Fields(FDisplayFieldIndex)->SetDisplayWidth(Integer(std::max(0, w - pad) / cw));
    // This comes last so that the base grid's refresh works from the new display width and panel
    // sizes.
    LayoutChanged();
}

// Leaves one visible field, so that the grid has a single column to stand for the whole record.
// The first visible field is kept and later ones are hidden in the data set itself, which also
// affects other users of those fields. If none is visible, field 0 is shown; with no fields at all
// the index stays -1, and the next layout tries again.
void TkvDBPLX::ChooseDisplayField() {
    FDisplayFieldIndex = -1;
    TDataSet* ds = DataSource()->DataSet();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        if (!f->Visible()) continue;
        if (FDisplayFieldIndex == -1)
            FDisplayFieldIndex = Integer(i);
        else
            f->SetVisible(false);
    }
    if (FDisplayFieldIndex == -1 && ds->FieldCount() > 0) {
        FDisplayFieldIndex = 0;
        ds->Fields(0)->SetVisible(true);
    }
}

void TkvDBPLX::ApplyRowHeights() {
    if (!FRecordPanel || Loading()) {
        TwwCustomDBGrid::ApplyRowHeights();
        return;
    }
    Integer h = FRecordPanel->Height();
    // The default height goes before the height of row 0, because in a VCL grid setting the
    // default discards the heights of single rows.
    if (DefaultRowHeight() != h) SetDefaultRowHeight(h);
    // Row 0 is the title row with titles, else a data row that takes H like the others.
    Integer t = h;
    if (Options().Contains(dgTitles) && FTitlePanel && !FAutoTitleHeight) t = FTitlePanel->Height();
    if (RowHeights(0) != t) SetRowHeights(0, t);
}

void TkvDBPLX::SetOptions(TwwDBGridOptions Value) {
    WithLayoutLock([&] {
        // During loading the options are only stored; the grid's size and the title panel are left
        // alone. Otherwise the old and new sets are compared, which has to happen before the base
        // call below replaces the old one.
        if (!Loading()) {
            TwwDBGridOptions o = Options();
            auto added = [&](TwwDBGridOption x) { return Value.Contains(x) && !o.Contains(x); };
            auto removed = [&](TwwDBGridOption x) { return o.Contains(x) && !Value.Contains(x); };
            // Room is added for the new lines so that the same rows still fit: three visible rows
            // and a line width of 1 add 4 pixels.
            if (FAutoHeight && added(dgRowLines))
                SetClientHeight(Integer(ClientHeight() + VisibleRowCount() + GridLineWidth()));
            // The width changes with the indicator, so the room for the record stays the same.
            if (removed(dgIndicator)) SetWidth(Integer(Width() - kIndicatorWidth));
            if (added(dgIndicator)) SetWidth(Integer(Width() + kIndicatorWidth));
            if (FTitlePanel) {
                if (added(dgTitles)) {
                    FTitlePanel->SetVisible(true);
                    FTitlePanel->BringToFront();
                } else if (removed(dgTitles)) {
                    FTitlePanel->SetVisible(false);
                }
            }
        }
        // One column fills the whole record, so column resizing, column lines and tabbing between
        // columns are taken out whatever the caller asks for.
        TwwCustomDBGrid::SetOptions(Value - dgColumnResize - dgColLines - dgTabs);
    });
    // This has to stand outside the locked block, where it would return without doing anything.
    UpdateLayout();
}

void TkvDBPLX::SetBorderStyle(TBorderStyle Value) {
    if (Value == BorderStyle()) return;
    WithLayoutLock([&] {
        if (Value == bsSingle) {
            // The layout reads FFrameWidth, so it is set before the layout runs. The two pixels
            // added below pay for the frame on both sides and leave the client area its size.
            FFrameWidth = 1;
            if (FAutoHeight && AlignedForHeight(Align())) SetHeight(Integer(Height() + 2));
            if (FAutoWidth && AlignedForWidth(Align())) SetWidth(Integer(Width() + 2));
        } else {
            // The closing layout takes the two freed pixels back.
            FFrameWidth = 0;
        }
        TCustomGrid::SetBorderStyle(Value);
    });
    UpdateLayout();
}

void TkvDBPLX::HandleSize(TMessage& Message) {
    // Resizing done by the base handler cannot start a layout of its own; one layout follows for
    // the final size. If a caller further out holds the lock, the call below returns too, and that
    // caller's closing layout does the work.
    WithLayoutLock([&] { TwwCustomDBGrid::WMSize(Message); });
    UpdateLayout();
}

// ---- painting ---------------------------------------------------------------------------------

void TkvDBPLX::HandlePaint(TMessage& Message) {
    // Under the lock the update region stays invalid; a later WM_PAINT paints the grid.
    if (FLayoutLock > 0) return;
    // Insets and metrics are read again at each paint, so the painters follow a change of look or
    // of system metrics without being told.
    FButtonInset = NewLookInsets[NewLookActive ? 1 : 0];
    FScrollInset = FButtonInset;
    FVScrollWidth = Integer(GetSystemMetrics(SM_CXVSCROLL));
    FVScrollArrowHeight = Integer(GetSystemMetrics(SM_CYVSCROLL));
    FHScrollArrowWidth = Integer(GetSystemMetrics(SM_CXHSCROLL));
    FHScrollHeight = Integer(GetSystemMetrics(SM_CYHSCROLL));
    // In the new look plxBtnWidth fixes the button at 17 pixels; in other cases it is as wide as a
    // vertical scroll bar.
    FButtonWidth = (NewLookActive && FFlags.Contains(plxBtnWidth)) ? Integer(17) : FVScrollWidth;

    TDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
    // While a record is edited or inserted the panel stays visible, because hiding it would take
    // the focus from the control being typed in. The containment test is repeated because the grid
    // can be moved into the panel after SetRecordPanel has checked it.
    if (FRecordPanel && ds && ds->State() != dsEdit && ds->State() != dsInsert &&
        !IsInside(this, FRecordPanel)) {
        // Browse state: the base paints every row while the live panel is hidden; the control
        // inside the panel that had the focus gets it back.
        TWinControl* c = Screen ? Screen->ActiveControl() : nullptr;
        // The active control had to be read before this line, since hiding the panel takes the
        // focus away from a control inside it.
        FRecordPanel->SetVisible(false);
        // A destructor does the reshowing, so the panel also comes back when the base paint
        // throws. It tests the panel first, in case the property was cleared during the paint, and
        // a null c fails IsInRecordPanel before it is used.
        struct Reshow {
            TkvDBPLX* g;
            TWinControl* c;
            ~Reshow() {
                if (!g->FRecordPanel) return;
                g->FRecordPanel->SetVisible(true);
                if (g->IsInRecordPanel(c) && c->CanFocus()) c->SetFocus();
            }
        } reshow{this, c};
        TwwDBGrid::WMPaint(Message);
    } else {
        TwwDBGrid::WMPaint(Message);
    }
}

void TkvDBPLX::DrawRecordCell(const TRect& Rect, TField* Field, TGridDrawState State) {
    // Without a record panel or a field there is nothing to picture, and the base grid draws the
    // cell in its usual way.
    if (!FRecordPanel || !Field) {
        TwwCustomDBGrid::DrawRecordCell(Rect, Field, State);
        return;
    }
    if (State.Contains(gdSelected)) {
        // The live panel stands for the current row; nothing is painted under it.
        Integer t = Integer(Top() + Rect.top + FFrameWidth);
        // Moving the panel uncovers part of the grid and so causes another paint. Moving it only
        // when the position differs lets this come to rest. With the grid at top 40, a frame of 1
        // and a row at 120, the panel goes to 161.
        if (FRecordPanel->Top() != t) FRecordPanel->SetTop(t);
        return;
    }
    // A handler replaces the background only; the controls are painted over it in either case.
    if (FOnDrawBackground)
        FOnDrawBackground(this, FRecordPanel, Rect);
    else
        DrawPanel(FRecordPanel, Rect);
    TRect r = Rect;
    // The border takes one pixel on each side, and the children's positions count from inside it.
    if (FRecordPanel->BorderStyle() == bsSingle) Shrink(r, 1);
    DrawChildren(FRecordPanel, r);
}

void TkvDBPLX::DrawChildren(TWinControl* Container, const TRect& Origin) {
    const int n = Container->ControlCount();
    for (int i = 0; i < n; ++i) {
        TControl* child = Container->Controls(i);
        // The handler takes the place of DrawControl altogether, so a nested panel's own children
        // are reached only if the handler sees to them. It is given the origin of the container,
        // not the child's rectangle; ControlImageRect turns one into the other.
        if (FOnDrawControl)
            FOnDrawControl(this, child, Origin);
        else
            DrawControl(child, Origin);
    }
}

void TkvDBPLX::DrawControl(TControl* Control, const TRect& Origin) {
    // The painter table: the first class that Control is or descends from decides; a control
    // of no listed class gets no image.
    struct Row {
        const TMetaClass* Class;
        void (*Paint)(TkvDBPLX*, TControl*, const TRect&);
    };
    // The first match ends the search, so a new row for a descendant of a listed class has to
    // stand above that class's row to take effect.
    static const Row kPainters[] = {
        {TDBEdit::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBEdit(c, o); }},
        {TLabel::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawLabel(c, o); }},
        {TDBText::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBText(c, o); }},
        {TDBComboBox::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBComboBox(c, o); }},
        {TDBLookupCombo::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBLookupCombo(c, o); }},
        {TwwDBLookupCombo::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawWwDBLookupCombo(c, o); }},
        {TDBComboBoxPlus::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBComboBoxPlus(c, o); }},
        {TDBLookupComboPlus::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBLookupComboPlus(c, o); }},
        {TOvcDbSimpleField::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawOvcDbSimpleField(c, o); }},
        {TOvcDbPictureField::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawOvcDbPictureField(c, o); }},
        {TOvcDbNumericField::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawOvcDbNumericField(c, o); }},
        {TBevel::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawBevel(c, o); }},
        {TPanel::StaticClass(), [](TkvDBPLX* g, TControl* c,
                                   const TRect& o) { g->DrawPanel(static_cast<TPanel*>(c), o); }},
        {TGroupBox::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawGroupBox(c, o); }},
        {TDBRadioGroup::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBRadioGroup(c, o); }},
        {TDBCheckBox::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBCheckBox(c, o); }},
        {TDBMemo::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBMemo(c, o); }},
        {TDBImage::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBImage(c, o); }},
        {TDBListBox::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBListBox(c, o); }},
        {TDBLookupList::StaticClass(),
         [](TkvDBPLX* g, TControl* c, const TRect& o) { g->DrawDBLookupList(c, o); }},
    };
    for (const Row& row : kPainters)
        if (Control->InheritsFrom(row.Class)) {
            row.Paint(this, Control, Origin);
            return;
        }
}

void TkvDBPLX::DrawPanel(TPanel* Panel, const TRect& Origin) {
    TPanel* p = Panel;
    // The method has two uses. For the record panel Origin is the row's own rectangle and is used
    // whole; for a panel nested in it Origin is that of the container, and the panel's position is
    // added.
    const bool isRecord = p == FRecordPanel;
    // The record panel is drawn as the background also while it is hidden for the paint.
    if (!p->Visible() && !isRecord) return;
    TRect r = isRecord ? Origin : ControlImageRect(p, Origin);
    // The live panel's steps; the record background keeps BackgroundColor and the panel's own
    // font whatever UseColor and UseFont say.
    if (isRecord)
        PaintPanelImage(Canvas(), p, r, FBackgroundColor, p->Font(), true);
    else
        PaintPanelImage(Canvas(), p, r, ColorFor(p->Color()), FontFor(p->Font()), true);
    if (isRecord) return; // its controls are painted by DrawRecordCell
    // A nested panel at (10, 5) with a single border hands its children an origin 11 pixels right
    // of and 6 below its own. DrawChildren and this method call each other in this way down to the
    // innermost panel.
    TRect inner = ControlImageRect(p, Origin);
    if (p->BorderStyle() == bsSingle) Shrink(inner, 1);
    DrawChildren(p, inner);
}

// ---- notifications ----------------------------------------------------------------------------

void TkvDBPLX::HandleColorChanged(TMessage& Message) {
    // The cached bitmaps may hold the old colours, so they are dropped and the state of the scroll
    // track is worked out anew before the base class reacts to the change.
    DropCachedBitmaps();
    ComputeDitherTrack();
    TWinControl::CMColorChanged(Message);
}

void TkvDBPLX::HandleFontChanged(TMessage& Message) {
    FMarginFonts->Clear();
    FMargins->Clear();
    TwwCustomDBGrid::CMFontChanged(Message);
}

void TkvDBPLX::HandleSysColorChange(TMessage& Message) {
    // A change of system colours goes through the same steps as a change of the grid's own colour,
    // because the cached bitmaps depend on both.
    HandleColorChanged(Message);
    TWinControl::CMSysColorChange(Message);
}

void TkvDBPLX::HandleWinIniChange(TMessage& Message) {
    TWinControl::CMWinIniChange(Message);
    // HandlePaint reads the metrics afresh, so a repaint is all that is needed.
    Invalidate();
}

// ---- registration -----------------------------------------------------------------------------

void InitKvDBPLX() {
    // The units of the base grid and of the controls in the painter table are initialised first,
    // before the grid registers itself. These calls run each time; the flag below guards only the
    // grid's own registration.
    InitWwDBGrid();
    InitDBCtrls();
    InitDBLookup();
    InitWwDBComb();
    InitWwDBLook();
    InitOvcDbFields();
    InitComboPlus();
    ExtCtrlsInitialization();
    StdCtrlsInitialization();
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Loading a form sets these properties through the same writers as code does. Their layouts
    // return early while the grid is loading, so the order in which the properties arrive does not
    // start a half-finished layout.
    RegisterClass<TkvDBPLX>()
        .Boolean("AutoHeight", &TkvDBPLX::AutoHeight, &TkvDBPLX::SetAutoHeight)
        .Boolean("AutoWidth", &TkvDBPLX::AutoWidth, &TkvDBPLX::SetAutoWidth)
        .Boolean("AutoTitleHeight", &TkvDBPLX::AutoTitleHeight, &TkvDBPLX::SetAutoTitleHeight)
        .Color("BackgroundColor", &TkvDBPLX::BackgroundColor, &TkvDBPLX::SetBackgroundColor)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TkvDBPLX::GetBorderStyle,
              &TkvDBPLX::SetBorderStyle)
        .Component("DataSource", &TkvDBPLX::GetDataSource, &TkvDBPLX::SetDataSource)
        .SetOf("Flags", {"plxAutoCursor", "plxMouseClick", "plxBtnWidth"}, &TkvDBPLX::Flags,
               &TkvDBPLX::SetFlags)
        .Event<TPLXDrawEvent>(
            "OnDrawControl", [](TkvDBPLX* g) { return g->OnDrawControl(); },
            [](TkvDBPLX* g, const TPLXDrawEvent& e) { g->OnDrawControl() = e; })
        .Event<TPLXDrawEvent>(
            "OnDrawBackground", [](TkvDBPLX* g) { return g->OnDrawBackground(); },
            [](TkvDBPLX* g, const TPLXDrawEvent& e) { g->OnDrawBackground() = e; })
        .Event<TPLXPrepareEvent>(
            "OnPrepareLookup", [](TkvDBPLX* g) { return g->OnPrepareLookup(); },
            [](TkvDBPLX* g, const TPLXPrepareEvent& e) { g->OnPrepareLookup() = e; })
        .SetOf("Options",
               {"dgEditing", "dgAlwaysShowEditor", "dgTitles", "dgIndicator", "dgColumnResize",
                "dgColLines", "dgRowLines", "dgTabs", "dgRowSelect", "dgAlwaysShowSelection",
                "dgConfirmDelete", "dgCancelOnExit"},
               &TkvDBPLX::GetOptions, &TkvDBPLX::SetOptions)
        .Component("RecordPanel", &TkvDBPLX::RecordPanel, &TkvDBPLX::SetRecordPanel)
        .Component("TitlePanel", &TkvDBPLX::TitlePanel, &TkvDBPLX::SetTitlePanel)
        .Boolean("UseColor", &TkvDBPLX::UseColor, &TkvDBPLX::SetUseColor)
        .Boolean("UseFont", &TkvDBPLX::UseFont, &TkvDBPLX::SetUseFont);
}
