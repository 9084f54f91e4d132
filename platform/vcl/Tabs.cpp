// Tabs: TTabSet.
#include "platform/vcl/Tabs.h"

#include "platform/vcl/TypInfo.h"

using namespace win;

namespace {
// Draws, hit-tests and operates a strip of overlapping tabs that narrow towards the bottom.
// Painting and hit testing share the rectangles from layout and the slanted edges from RowSpan, so
// a click finds the tab seen at that point. Clicks and arrow keys end in SetTabIndex, which asks
// OnChange, stores the index, repaints and then calls Click. Edits to the list of names come back
// through tabsChanged, which keeps FTabIndex within the list. TabsInitialization has to run before
// the class can be found by name.
constexpr int kSlant = 4;   // how far each slanted edge leans over the tab's height
constexpr int kTextPad = 4; // space between a slanted edge and the text

// The span of a tab's row y: the tab narrows from its top to its bottom.
void RowSpan(const TRect& R, int y, int& left, int& right) {
    int h = R.bottom - R.top;
    // A height of 20 gives inset 0 on the first row, 4 * 10 / 19 = 2 on row 10 and the full 4 on
    // row 19. The test on h avoids dividing by zero for a one-row tab.
    int inset = h > 1 ? kSlant * (y - R.top) / (h - 1) : 0;
    left = R.left + inset;
    right = R.right - inset;
}
} // namespace

TTabSet::TTabSet(TComponent* AOwner)
    : TCustomControl(AOwner), FTabs(std::make_unique<TStringList>()) {
    // Callers may edit the list through the pointer from Tabs(); this hook is how the control
    // learns of it.
    FTabs->OnChange = TNotifyEvent(this, &TTabSet::tabsChanged);
    SetBounds(0, 0, 185, 21);
    FColor = clBtnFace;
    FParentColor = false;
    FControlStyle -= csDoubleClicks;
    FTabStop = true;
}

TTabSet::~TTabSet() {
    // The list is destroyed after this body, so it is unhooked first and cannot call back into a
    // half-destroyed control.
    FTabs->OnChange = nullptr;
}

TStrings* TTabSet::Tabs() const {
    return FTabs.get();
}

void TTabSet::SetTabs(TStrings* Value) {
    // The names go into the existing list, so a pointer from Tabs() stays valid, and tabsChanged
    // does the repainting.
    FTabs->Assign(Value);
}

void TTabSet::tabsChanged(TObject*) {
    // With index 2 and the list cut to two names, the index becomes 1; an emptied list gives -1.
    // OnChange is not asked and Click is not called.
    if (FTabIndex >= FTabs->Count()) FTabIndex = Integer(FTabs->Count() - 1);
    Invalidate();
}

void TTabSet::SetTabIndex(Integer Value) {
    // While a form loads, the names may not be there yet, so the index is stored unchecked and
    // without events; Loaded checks it afterwards.
    if (ComponentState().Contains(csLoading)) {
        FTabIndex = Value;
        return;
    }
    if (Value == FTabIndex) return;
    if (Value < -1 || Value >= FTabs->Count())
        throw EInvalidOperation("Tab index out of bounds (" + std::to_string(Value) + ")");
    bool allow = true;
    // FTabIndex still holds the old tab here, so a handler can compare it with Value. Since allow
    // starts as true, a handler that leaves it alone accepts the change.
    OnChange(this, Value, allow);
    if (!allow) return;
    FTabIndex = Value;
    Invalidate();
    Click();
}

void TTabSet::Loaded() {
    inherited::Loaded();
    // A stored index that fits no tab selects none, unlike tabsChanged, which falls back to the
    // last tab.
    if (FTabIndex < -1 || FTabIndex >= FTabs->Count()) FTabIndex = -1;
}

void TTabSet::SetStartMargin(Integer Value) {
    FStartMargin = Value;
    Invalidate();
}

void TTabSet::SetTabHeight(Integer Value) {
    // At least two rows are kept, so the slant has a first and a last row to run between.
    FTabHeight = Value > 2 ? Value : Integer(2);
    Invalidate();
}

void TTabSet::SetSelectedColor(TColor Value) {
    FSelectedColor = Value;
    Invalidate();
}

void TTabSet::SetUnselectedColor(TColor Value) {
    FUnselectedColor = Value;
    Invalidate();
}

void TTabSet::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    // No widths are cached, so a repaint is enough to pick up the new font.
    Invalidate();
}

std::vector<TRect> TTabSet::layout(TCanvas* Canvas) {
    std::vector<TRect> rects;
    // Measuring needs the control's font, and paintTab relies on this call too, as it draws text
    // without choosing a font.
    Canvas->SetFont(Font());
    int x = FStartMargin;
    for (int i = 0; i < FTabs->Count(); ++i) {
        int w = Canvas->TextWidth(FTabs->Get(i)) + 2 * (kSlant + kTextPad);
        rects.push_back({x, 0, x + w, FTabHeight});
        // With margin 5 and a first text 30 wide, w is 46: tab 0 spans 5 to 51 and tab 1 starts at
        // 47, an overlap of 4.
        x += w - kSlant; // neighbours share the slant between them
    }
    return rects;
}

TRect TTabSet::TabRect(int Index) {
    if (Index < 0 || Index >= FTabs->Count()) return {0, 0, 0, 0};
    return layout(Canvas())[size_t(Index)];
}

// Tests the slanted shape, not the bounding box. With tab 0 at 5 to 51, tab 1 from 47 and height
// 20, x = 48 on the top row lies in both, while on the bottom row it falls in the gap between them
// and hits neither.
int TTabSet::ItemAtPos(TPoint Pos) {
    std::vector<TRect> rects = layout(Canvas());
    auto hit = [&](int i) {
        const TRect& r = rects[size_t(i)];
        if (Pos.y < r.top || Pos.y >= r.bottom) return false;
        int l, rt;
        RowSpan(r, Pos.y, l, rt);
        return Pos.x >= l && Pos.x < rt;
    };
    // The shown tab lies on top of its neighbours; among the others a later one covers.
    if (FTabIndex >= 0 && FTabIndex < int(rects.size()) && hit(FTabIndex)) return FTabIndex;
    for (int i = int(rects.size()) - 1; i >= 0; --i)
        if (hit(i)) return i;
    return -1;
}

void TTabSet::paintTab(TCanvas* C, const TRect& R, int Index, bool Selected) {
    // Selected tabs run up into the top frame line; the others start below it.
    int top = Selected ? R.top : R.top + 1;
    C->Brush()->SetColor(Selected ? FSelectedColor : FUnselectedColor);
    // The last row is left out because the outline's bottom edge is drawn there.
    for (int y = top; y < R.bottom - 1; ++y) {
        int l, r;
        RowSpan(R, y, l, r);
        C->FillRect({l + 1, y, r - 1, y + 1});
    }
    int bl, br;
    RowSpan(R, R.bottom - 1, bl, br);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(clWindowFrame);
    C->MoveTo(R.left, R.top);
    C->LineTo(bl, R.bottom - 1);
    C->LineTo(br - 1, R.bottom - 1);
    C->LineTo(R.right - 1, R.top);
    // LineTo leaves out its end point, so one more step upwards is needed to draw the pixel at the
    // top right corner.
    C->LineTo(R.right - 1, R.top - 1);
    if (Selected) {
        // A light edge inside the left slant lifts the shown tab.
        C->Pen()->SetColor(clBtnHighlight);
        C->MoveTo(R.left + 1, R.top);
        C->LineTo(bl + 1, R.bottom - 1);
    }
    String text = FTabs->Get(Index);
    TRect t{R.left + kSlant, R.top + 1, R.right - kSlant, R.bottom - 1};
    C->Brush()->SetStyle(bsClear);
    DrawText(C->Handle(), text.c_str(), int(text.size()), &t,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TTabSet::Paint() {
    TCanvas* C = Canvas();
    TRect client = ClientRect();
    C->Brush()->SetColor(FColor);
    C->FillRect(client);
    // The frame line along the top, where the page above ends.
    C->Brush()->SetColor(clWindowFrame);
    C->FillRect({client.left, 0, client.right, 1});
    // Must come before the paintTab calls, since it also sets the canvas font.
    std::vector<TRect> rects = layout(C);
    // Ascending order lets a later tab cover an earlier one, which ItemAtPos mirrors by scanning
    // backwards.
    for (int i = 0; i < int(rects.size()); ++i)
        if (i != FTabIndex) paintTab(C, rects[size_t(i)], i, false);
    if (FTabIndex >= 0 && FTabIndex < int(rects.size()))
        paintTab(C, rects[size_t(FTabIndex)], FTabIndex, true);
}

void TTabSet::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == mbLeft) {
        if (FTabStop && CanFocus()) SetFocus();
        int i = ItemAtPos({X, Y});
        // A click beside the tabs gives -1, which must not be passed on: SetTabIndex would accept
        // it and deselect the current tab.
        if (i >= 0) SetTabIndex(Integer(i));
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TTabSet::KeyDown(Word& Key, TShiftState Shift) {
    int n = FTabs->Count();
    if (n > 0 && (Key == VK_LEFT || Key == VK_RIGHT)) {
        // With three tabs, Right from 2 gives 3 and wraps to 0. From -1, Right selects the first
        // tab and Left gives -2, which wraps to the last.
        int i = FTabIndex + (Key == VK_RIGHT ? 1 : -1);
        if (i < 0) i = n - 1; // wrap round, as the strip scrolls nowhere
        if (i >= n) i = 0;
        SetTabIndex(Integer(i));
        // The key counts as used even when OnChange refuses the move.
        Key = 0;
    }
    inherited::KeyDown(Key, Shift);
}

void TTabSet::WMGetDlgCode(TMessage& Message) {
    // Without this, dialog-style keyboard handling would take the arrow keys to move the focus,
    // and KeyDown would not see them.
    Message.Result = DLGC_WANTARROWS;
}

void TabsInitialization() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The ancestors' entries come first, as property lookups on TTabSet continue into them.
    ControlsInitialization();
    RegisterClass<TTabSet>()
        .Object("Tabs", [](TTabSet* t) { return t->Tabs(); })
        .Integer("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex)
        .Integer("StartMargin", &TTabSet::StartMargin, &TTabSet::SetStartMargin)
        .Integer("TabHeight", &TTabSet::TabHeight, &TTabSet::SetTabHeight)
        .Color("SelectedColor", &TTabSet::SelectedColor, &TTabSet::SetSelectedColor)
        .Color("UnselectedColor", &TTabSet::UnselectedColor, &TTabSet::SetUnselectedColor)
        .Event("OnChange", &TTabSet::OnChange);
}
