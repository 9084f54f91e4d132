// kvDBPLXInput: the mouse over the painted records and the keys of the record panel.
//
//   HandleMouseMove    shows the cursor the live control at the same place of the record panel
//                      would show (its Cursor, else its window class's), the arrow over its
//                      scroll bars
//   HandleMouseDown/Up a click on a painted row moves there (the base grid), focuses the live
//                      control under the pointer and, at the next message, posts it the click
//                      (ClickHook, a one-shot application hook); the bare panel gets OnClick
//   NotifyParentEvent  the mouse-click flag that keeps TabOutOfRecord out of click focusing
//   RecordKeyDown, FilterRecordKey, TabOutOfRecord: record navigation for a host form
//
// Nothing here is cached; a mouse move costs two WindowFromPoint-sized look-ups and a class
// look-up, a key one dataset move.
#include "grid/kvDBPLX.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/grids/wwDBLook.h"
#include "platform/packs/ComboPlus.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/system/Resources.h"
#include "platform/win/system/System.h"

using namespace win;

namespace {

// The cursor of a window's class, among the screen's cursors -2 down to -17; crDefault when
// the class is unknown or its cursor is none of them.
TCursor ClassCursor(HWND H) {
    char name[60] = {};
    WNDCLASS wc{};
    if (!GetClassName(H, name, int(sizeof name)) || !GetClassInfo(HInstance, name, &wc))
        return crDefault;
    for (TCursor c = crArrow; c >= -17; --c)
        if (Screen && Screen->Cursors(c) == wc.hCursor) return c;
    return crDefault;
}

bool HasScrollRange(HWND H, int Bar) {
    int lo = 0, hi = 0;
    return GetScrollRange(H, Bar, &lo, &hi) && lo != hi;
}

} // namespace

// ---- mouse mirroring ------------------------------------------------------------------------------

void TkvDBPLX::HandleMouseMove(TShiftState Shift, Integer X, Integer Y) {
    TwwDBGrid::MouseMove(Shift, X, Y);
    if (!FRecordPanel || !FFlags.Contains(plxAutoCursor)) return;
    const int rl = Options().Contains(dgRowLines) ? 1 : 0;
    const int stride = FRecordPanel->Height() + rl;
    // A panel of no height without row lines maps no point: the cursor is left alone.
    if (stride < 1) return;
    // The point in the live record panel: title row off, then folded onto the live row.
    int py = Y;
    if (FTitlePanel && Options().Contains(dgTitles)) py -= FTitlePanel->Height() + rl;
    py %= stride;
    const int px = X - IndicatorWidth();
    const HWND h = WindowFromPoint(FRecordPanel->ClientToScreen({px, py}));
    if (!h) return;

    TCursor cursor = crDefault;
    TWinControl* c = FindControl(h);
    if (c && c->Cursor() != crDefault)
        cursor = c->Cursor();
    else
        cursor = ClassCursor(h);

    // The live control's scroll bars, compared with the real pointer: the painted row shares
    // the live row's columns, and its rows are folded back by whole strides.
    POINT s = ClientToScreen({X, Y});
    RECT r{};
    GetWindowRect(h, &r);
    const LONG style = GetWindowLong(h, GWL_STYLE);
    if ((style & WS_VSCROLL) && s.x >= r.right - FVScrollWidth && HasScrollRange(h, SB_VERT))
        cursor = crArrow;
    if (style & WS_HSCROLL) {
        while (s.y < r.top) s.y += stride;
        while (s.y > r.bottom) s.y -= stride;
        if (s.y >= r.bottom - FHScrollHeight && HasScrollRange(h, SB_HORZ)) cursor = crArrow;
    }
    SetCursor(cursor);
}

void TkvDBPLX::HandleMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    FClickWnd = 0;
    FClickPending = false;
    // The base grid moves to the clicked record; the live panel then lies under the pointer.
    TwwDBGrid::MouseDown(Button, Shift, X, Y);
    const POINT s = ClientToScreen({X, Y});
    const HWND h = WindowFromPoint(s);
    if (!h) return;
    // The window really under the pointer keeps the click (the edit inside a combo box); the
    // control is its own or its parent's.
    FClickWnd = h;
    TWinControl* c = FindControl(h);
    if (!c) c = FindControl(GetParent(h));
    if (!c || c == this || !c->Enabled()) {
        FClickWnd = 0;
        return;
    }
    auto storePoint = [&] {
        POINT p = s;
        win::ScreenToClient(FClickWnd, &p);
        FClickPoint = {Integer(p.x), Integer(p.y)};
    };
    if (c == FRecordPanel) {
        // The bare panel gets neither focus nor point; a window of no control lying on the
        // panel still gets the click at its own point.
        if (h != FRecordPanel->Handle()) storePoint();
        return;
    }
    // The point is stored before the focus too, so a focus that fails leaves no stale one.
    storePoint();
    c->SetFocus();
    storePoint();
}

void TkvDBPLX::HandleMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TwwDBGrid::MouseUp(Button, Shift, X, Y);
    if (!FClickWnd) return;
    if (FRecordPanel && FClickWnd == FRecordPanel->Handle()) {
        if (FRecordPanel->OnClick) FRecordPanel->OnClick(FRecordPanel);
        return;
    }
    FClickPending = true;
    if (!FFlags.Contains(plxMouseClick) || !Application) return;
    const TMessageEvent hook(this, &TkvDBPLX::ClickHook);
    // Installed once: a second mouse-up before the next message keeps the first saved hook.
    if (Application->OnMessage == hook) return;
    FSavedOnMessage = Application->OnMessage;
    Application->OnMessage = hook;
}

void TkvDBPLX::ClickHook(MSG&, bool&) {
    if (FClickPending) {
        const LPARAM point = MAKELONG(Word(FClickPoint.x), Word(FClickPoint.y));
        PostMessage(FClickWnd, WM_LBUTTONDOWN, 0, point);
        PostMessage(FClickWnd, WM_LBUTTONUP, 0, point);
        FClickWnd = 0;
        FClickPending = false;
    }
    // Whatever Flags say now: the hook is installed for one message at most.
    RemoveClickHook();
}

void TkvDBPLX::RemoveClickHook() {
    if (Application && Application->OnMessage == TMessageEvent(this, &TkvDBPLX::ClickHook))
        Application->OnMessage = FSavedOnMessage;
}

void TkvDBPLX::NotifyParentEvent(Word Code) {
    if (Code == WM_LBUTTONDOWN)
        FMouseClicked = true;
    else if (Code == WM_SETFOCUS && !(Screen && Screen->ActiveControl() == this))
        FMouseClicked = false;
}

// ---- record navigation by keys ---------------------------------------------------------------------

void TkvDBPLX::WritePendingValues(TDataSet* DataSet) {
    if (DataSet->State() == dsEdit || DataSet->State() == dsInsert) DataSet->UpdateRecord();
}

namespace {

bool UntouchedInsert(TDataSet* D) {
    return D->State() == dsInsert && !D->Modified();
}

// One navigation key: the key, the whole shift state it needs, whether Key is cleared before
// the action (else after it, so that a failing action leaves the key), and the action.
struct KeyRow {
    Word Key;
    bool Ctrl;
    bool ClearFirst;
    void (*Act)(TkvDBPLX* Grid, TDataSet* D);
};

void Up(TkvDBPLX*, TDataSet* D) {
    if (UntouchedInsert(D) && D->Eof())
        D->Cancel();
    else
        D->Prior();
}

void Down(TkvDBPLX* G, TDataSet* D) {
    if (UntouchedInsert(D)) {
        if (D->Eof()) return;
        D->Cancel();
    } else {
        D->Next();
    }
    if (D->Eof() && !G->ReadOnly() && G->Options().Contains(dgEditing)) D->Append();
}

void DeleteRecord(TkvDBPLX* G, TDataSet* D) {
    if (G->ReadOnly() || !D->CanModify()) return;
    if (G->Options().Contains(dgConfirmDelete)) {
        char text[256] = {};
        LoadString(HInstance, SDeleteRecordQuestion, text, int(sizeof text));
        if (MessageDlg(text, mtConfirmation, mbOKCancel, 0) == mrCancel) return;
    }
    D->Delete();
}

const KeyRow kKeys[] = {
    {VK_UP, false, false, Up},
    {VK_DOWN, false, true, Down},
    {VK_PRIOR, false, false,
     [](TkvDBPLX* G, TDataSet* D) { D->MoveBy(-int(G->VisibleRowCount())); }},
    {VK_NEXT, false, false, [](TkvDBPLX* G, TDataSet* D) { D->MoveBy(int(G->VisibleRowCount())); }},
    {VK_HOME, true, false, [](TkvDBPLX*, TDataSet* D) { D->First(); }},
    {VK_END, true, false, [](TkvDBPLX*, TDataSet* D) { D->Last(); }},
    {VK_DELETE, true, false, DeleteRecord},
};

} // namespace

void TkvDBPLX::RecordKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    TControl* c = As<TControl>(Sender);
    if (!IsInRecordPanel(c) && c != FRecordPanel) return;
    if (!DataSourceActive(DataSource())) return;
    TDataSet* d = DataSource()->DataSet();
    const TShiftState ctrl = TShiftState{} + ssCtrl;
    for (const KeyRow& row : kKeys) {
        if (row.Key != Key || Shift != (row.Ctrl ? ctrl : TShiftState{})) continue;
        if (row.ClearFirst) Key = 0;
        // A value typed into the panel counts before the record's state is tested.
        if (row.Key == VK_UP || row.Key == VK_DOWN) WritePendingValues(d);
        row.Act(this, d);
        Key = 0;
        return;
    }
}

void TkvDBPLX::FilterRecordKey(TObject* Sender, Word& Key, TShiftState Shift) {
    if (!Sender) return;
    // The controls that use the navigation keys themselves, descendants included.
    static const TMetaClass* const kOwnKeys[] = {
        TDBComboBox::StaticClass(),        TDBLookupCombo::StaticClass(),
        TDBListBox::StaticClass(),         TDBLookupList::StaticClass(),
        TwwDBLookupCombo::StaticClass(),   TDBLookupComboPlus::StaticClass(),
        TDBMemo::StaticClass(),
    };
    for (const TMetaClass* k : kOwnKeys)
        if (Sender->InheritsFrom(k)) return;
    if (dynamic_cast<TWinControl*>(Sender)) RecordKeyDown(Sender, Key, Shift);
}

void TkvDBPLX::TabOutOfRecord(TWinControl* ActiveCtl, TWinControl* Sentinel, TWinControl* FocusCtl,
                              bool Forward) {
    // A click moved the focus, or it left the record elsewhere than at its boundary.
    if (FMouseClicked || ActiveCtl != Sentinel) return;
    if (!DataSourceActive(DataSource())) return;
    TDataSet* d = DataSource()->DataSet();
    if (Forward) {
        d->Next();
    } else {
        WritePendingValues(d);
        if (UntouchedInsert(d))
            d->Cancel();
        else
            d->Prior();
    }
    FocusCtl->SetFocus();
}
