// ExtCtrls: Frame3D, panels, bevels, notebooks and their pages.
#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/TypInfo.h"

#include <algorithm>

using namespace win;

// The edges are held as inclusive pixel positions while the loop runs, so a rectangle 0,0,10,6 is
// worked as 0,0,9,5. With Width 2 the frames run along 0,0,9,5 and 1,1,8,4, and the caller gets
// 2,2,8,4 back, ready for the next band inside it.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    Canvas->Pen()->SetWidth(1);
    // Work on the last column and row inside the rectangle.
    --Rect.bottom;
    --Rect.right;
    for (; Width > 0; --Width) {
        TPoint topLeft = Point(Rect.left, Rect.top), topRight = Point(Rect.right, Rect.top);
        TPoint bottomLeft = Point(Rect.left, Rect.bottom);
        TPoint bottomRight = Point(Rect.right, Rect.bottom);
        // Up the left side and along the top, stopping short of the top-right corner.
        Canvas->Pen()->SetColor(TopColor);
        Canvas->Polyline({bottomLeft, topLeft, topRight});
        // Down the right side and back along the bottom, through the bottom-left corner.
        Canvas->Pen()->SetColor(BottomColor);
        // Drawn after the TopColor line because that line starts on the bottom-left pixel; this
        // one paints it over. The end point lies one pixel further left because a polyline does
        // not draw its last point.
        Canvas->Polyline({topRight, bottomRight, Point(bottomLeft.x - 1, bottomLeft.y)});
        win::InflateRect(&Rect, -1, -1);
    }
    // Back to exclusive edges. This runs for a Width of 0 as well, so such a call returns Rect
    // unchanged.
    ++Rect.bottom;
    ++Rect.right;
}


// ---- TPanel -----------------------------------------------------------------------------------

void AdjustBevelColors(TPanelBevel Bevel, TColor& TopColor, TColor& BottomColor) {
    // Any value other than bvLowered gives the raised colours, bvNone included, so callers test
    // for bvNone before they ask.
    TopColor = clBtnHighlight;
    BottomColor = clBtnShadow;
    if (Bevel == bvLowered) std::swap(TopColor, BottomColor);
}

// Each step shrinks R and hands it to the next, so the order of the calls is the order of the
// bands from the outside in. A panel of 185 by 41 with one raised outer bevel of width 1 and no
// border band fills 1,1,184,40. The geometry and the band colour come from P, while FillColor and
// FillFont come from the caller and may differ from the panel's own.
void PaintPanelImage(TCanvas* Canvas, TPanel* P, TRect& R, TColor FillColor, TFont* FillFont,
                     bool Frame) {
    TColor top, bottom;
    // A live panel passes false for Frame, since its border belongs to the window and lies outside
    // the client rectangle; drawing it here too would double it.
    if (Frame && P->BorderStyle() == bsSingle) {
        Canvas->Brush()->SetColor(clWindowFrame);
        Canvas->FrameRect(R);
        InflateRect(&R, -1, -1);
    }
    if (P->BevelOuter() != bvNone) {
        AdjustBevelColors(P->BevelOuter(), top, bottom);
        Frame3D(Canvas, R, top, bottom, P->BevelWidth());
    }
    // The same colour for both sides turns the nested frames into a solid band. A BorderWidth of 0
    // draws nothing and leaves R as it is.
    Frame3D(Canvas, R, P->Color(), P->Color(), P->BorderWidth());
    if (P->BevelInner() != bvNone) {
        AdjustBevelColors(P->BevelInner(), top, bottom);
        Frame3D(Canvas, R, top, bottom, P->BevelWidth());
    }
    Canvas->Brush()->SetColor(FillColor);
    Canvas->SetFont(FillFont);
    Canvas->FillRect(R);
    String caption = P->Caption();
    if (caption.empty()) return;
    // A clear brush lets the text go over the fill without a background of its own.
    Canvas->Brush()->SetStyle(bsClear);
    int h = Canvas->TextHeight("W");
    TRect text = R;
    // The height of one line, not of this caption, sets the position, so captions with and without
    // descenders sit alike. With R from 1 to 40 and a line of 13 the text runs from (1 + 40 - 13)
    // / 2 = 14 to 27.
    text.top = (text.top + text.bottom - h) / 2;
    text.bottom = text.top + h;
    DrawText(Canvas->Handle(), caption.c_str(), int(caption.size()), &text,
             AlignmentTextFlags[P->Alignment()] | DT_EXPANDTABS | DT_VCENTER);
}

// FParentColor is turned off along with setting FColor, so that the button face colour is the
// panel's own and not taken from its parent.
TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle += csAcceptsControls;
    FControlStyle += csOpaque;
    SetBounds(0, 0, 185, 41);
    FColor = clBtnFace;
    FParentColor = false;
}

void TPanel::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // The window border is the single frame: the client area starts one pixel inside.
    if (FBorderStyle == bsSingle) Params.Style |= WS_BORDER;
}

// WMEraseBkgnd reports the background as done without painting it, so the bands and the fill drawn
// here have to cover the whole client area between them.
void TPanel::Paint() {
    TRect r = ClientRect();
    PaintPanelImage(Canvas(), this, r, FColor, Font(), false);
}

// The inset must equal what PaintPanelImage takes off for the bevels and the band, or aligned
// children would cover them or leave a gap. A BorderWidth of 3 with both bevels at width 2 gives 3
// + 2 + 2 = 7. The single border is not counted, as it lies outside the client area.
void TPanel::AlignControls(TControl* AControl, RECT& Rect) {
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    InflateRect(&Rect, -inset, -inset);
    inherited::AlignControls(AControl, Rect);
}

// The caption is painted by Paint, so a new text needs a repaint to show.
void TPanel::CMTextChanged(TMessage& Message) {
    inherited::CMTextChanged(Message);
    Invalidate();
}

// A bevel that appears or goes changes the inset of AlignControls, so the children are realigned
// as well as the panel repainted.
void TPanel::SetBevelInner(TPanelBevel Value) {
    if (Value == FBevelInner) return;
    FBevelInner = Value;
    Realign();
    Invalidate();
}

void TPanel::SetBevelOuter(TPanelBevel Value) {
    if (Value == FBevelOuter) return;
    FBevelOuter = Value;
    Realign();
    Invalidate();
}

// The value is clamped before the comparison, so -3 on a panel whose width is already 0 changes
// nothing and causes no repaint.
void TPanel::SetBevelWidth(TBevelWidth Value) {
    Value = std::max<TBevelWidth>(0, Value);
    if (Value == FBevelWidth) return;
    FBevelWidth = Value;
    Realign();
    Invalidate();
}

void TPanel::SetBorderWidth(TBorderWidth Value) {
    Value = std::max<TBorderWidth>(0, Value);
    if (Value == FBorderWidth) return;
    FBorderWidth = Value;
    Realign();
    Invalidate();
}

// The border is a window style set in CreateParams, so the window has to be made again; a repaint
// would not bring it up.
void TPanel::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    RecreateWnd();
}

// Alignment moves the caption and not the children, so a repaint is enough.
void TPanel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

// ---- TBevel -----------------------------------------------------------------------------------

void PaintBevelShape(TCanvas* Canvas, const TRect& R, TBevelShape Shape, TBevelStyle Style) {
    // Rt and B are exclusive, so the last column and row drawn are Rt - 1 and B - 1.
    const int L = R.left, T = R.top, Rt = R.right, B = R.bottom;
    TColor first = Style == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor second = Style == bsLowered ? clBtnHighlight : clBtnShadow;
    Canvas->Pen()->SetWidth(1);
    // Left and top edges in one colour, right and bottom in the other.
    auto box = [Canvas](int l, int t, int r, int b, TColor c1, TColor c2) {
        // Neither polyline draws its end point: the bottom-left pixel keeps c1 and the top-right
        // one takes c2. Frame3D differs here, as it gives both corners to the bottom colour.
        Canvas->Pen()->SetColor(c1);
        Canvas->Polyline({Point(l, b), Point(l, t), Point(r, t)});
        Canvas->Pen()->SetColor(c2);
        Canvas->Polyline({Point(r, t), Point(r, b), Point(l, b)});
    };
    // The end point is not drawn, so callers pass Rt or B itself to reach the last pixel.
    auto line = [Canvas](TColor c, int x1, int y1, int x2, int y2) {
        Canvas->Pen()->SetColor(c);
        Canvas->MoveTo(x1, y1);
        Canvas->LineTo(x2, y2);
    };
    switch (Shape) {
    case bsBox:
        box(L, T, Rt - 1, B - 1, first, second);
        break;
    case bsFrame:
        // Two one-colour boxes, shifted by one pixel, make the etched frame. At 50 by 50 the
        // second colour runs along 1,1,49,49 and the first along 0,0,48,48. The first colour is
        // drawn last and so wins where the two cross.
        box(L + 1, T + 1, Rt - 1, B - 1, second, second);
        box(L, T, Rt - 2, B - 2, first, first);
        break;
    case bsTopLine:
        line(first, L, T, Rt, T);
        line(second, L, T + 1, Rt, T + 1);
        break;
    case bsBottomLine:
        line(first, L, B - 2, Rt, B - 2);
        line(second, L, B - 1, Rt, B - 1);
        break;
    case bsLeftLine:
        line(first, L, T, L, B);
        line(second, L + 1, T, L + 1, B);
        break;
    case bsRightLine:
        line(first, Rt - 2, T, Rt - 2, B);
        line(second, Rt - 1, T, Rt - 1, B);
        break;
    }
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::Paint() {
    PaintBevelShape(Canvas(), TRect{0, 0, FWidth, FHeight}, FShape, FStyle);
}

void TBevel::SetShape(TBevelShape Value) {
    if (Value == FShape) return;
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Invalidate();
}

// ---- TNotebook and TPage ----------------------------------------------------------------------

// The notebook's Pages: the captions of its pages, each with its page as object.
class TNotebook::TPageAccess : public TStrings {
  public:
    // The adapter stores no strings: each call goes to the notebook's page list, so the captions
    // and the pages cannot drift apart.
    explicit TPageAccess(TNotebook* nb) : nb_(nb) {}
    int Count() const override { return nb_->PageCount(); }
    String Get(int Index) const override { return nb_->Page(Index)->Caption(); }
    void Put(int Index, const String& S) override { nb_->Page(Index)->SetCaption(S); }
    TObject* GetObject(int Index) const override { return nb_->Page(Index); }
    // Ends because deleting a page takes it out of the list through the page's destructor. Going
    // from the last page down avoids moving the others.
    void Clear() override {
        while (Count() > 0) Delete(Count() - 1);
    }
    // The TPage destructor calls dropPage, which removes the entry and corrects the page index, so
    // nothing else is to be done here.
    void Delete(int Index) override { delete nb_->Page(Index); }
    void Insert(int Index, const String& S) override {
        if (Index < 0 || Index > Count()) Error("List index out of bounds (%d)", Index);
        auto* page = new TPage(nb_);
        page->SetCaption(S);
        page->SetParent(nb_);
        auto& pages = nb_->FPages;
        // SetParent led to adoptPage, which put the new page last; it is taken off the end and put
        // in at the asked position.
        pages.pop_back();
        pages.insert(pages.begin() + Index, page);
        // Keeps the same page selected when one is put in at or before it. With A, B and index 1,
        // inserting at 0 gives N, A, B and index 2, still B. The very first page keeps the index 0
        // that adoptPage gave it.
        if (nb_->FPageIndex >= Index && pages.size() > 1) ++nb_->FPageIndex;
        // adoptPage set the visibility by the page's place at the end, so it is settled again for
        // the final order.
        nb_->showPage(nb_->FPageIndex);
    }

  private:
    TNotebook* nb_;
};

// Pages start hidden; the notebook shows the one it selects.
TPage::TPage(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle += csAcceptsControls;
    FAlign = alClient;
    FVisible = false;
    SetBounds(0, 0, 100, 100);
}

TPage::~TPage() {
    if (FNotebook) FNotebook->dropPage(this);
}

// A notebook as parent takes the page through adoptPage, which sets the parent itself. Any other
// parent, nil included, first takes the page out of its notebook's list.
void TPage::SetParent(TWinControl* AParent) {
    if (auto* nb = dynamic_cast<TNotebook*>(AParent)) {
        if (FNotebook != nb) nb->adoptPage(this);
        return;
    }
    if (FNotebook) FNotebook->dropPage(this);
    inherited::SetParent(AParent);
}

TNotebook::TNotebook(TComponent* AOwner)
    : TCustomControl(AOwner), FAccess(std::make_unique<TPageAccess>(this)) {
    SetBounds(0, 0, 150, 150);
    FColor = clBtnFace;
    FParentColor = false;
    // A fresh notebook has one page, as the platform's does; a form read replaces it.
    FAccess->Add("Default");
}

TNotebook::~TNotebook() {
    // Each page is taken off the list and cut from the notebook before it is deleted, so its
    // destructor does not call dropPage. This has to happen here, while FPages still exists.
    FDestroying = true;
    while (!FPages.empty()) {
        TPage* p = FPages.back();
        FPages.pop_back();
        p->FNotebook = nullptr;
        delete p;
    }
}

TStrings* TNotebook::Pages() const {
    return FAccess.get();
}

void TNotebook::SetPages(TStrings* Value) {
    FAccess->Assign(Value);
}

TPage* TNotebook::Page(int Index) const {
    if (Index < 0 || Index >= PageCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FPages[size_t(Index)];
}

// The starting page is recognised by having no name, the caption "Default", no controls and no
// csLoading state. The last test matters: a page made by the form reader carries csLoading and is
// listed there, so deleting it would leave the reader with a dead pointer.
void TNotebook::adoptPage(TPage* Page) {
    // The page made by the constructor gives way to the first page a form brings.
    if (ComponentState().Contains(csLoading) && FPages.size() == 1 && FPages[0] != Page &&
        FPages[0]->Name().empty() && FPages[0]->Caption() == "Default" &&
        FPages[0]->ControlCount() == 0 && !FPages[0]->ComponentState().Contains(csLoading))
        delete FPages[0];
    if (Page->FNotebook) Page->FNotebook->dropPage(Page);
    Page->FNotebook = this;
    FPages.push_back(Page);
    if (FPageIndex < 0) FPageIndex = 0;
    // While a form is read every page stays hidden, since the final index is not known until
    // Loaded.
    Page->SetVisible(!ComponentState().Contains(csLoading) && int(FPages.size()) - 1 == FPageIndex);
    // Names the base method on purpose: TPage::SetParent would find FNotebook already set to this
    // notebook and return without setting the parent.
    Page->TCustomControl::SetParent(this);
}

void TNotebook::dropPage(TPage* Page) {
    auto it = std::find(FPages.begin(), FPages.end(), Page);
    if (it == FPages.end()) return;
    int index = int(it - FPages.begin());
    FPages.erase(it);
    Page->FNotebook = nullptr;
    // While a form is read the stored PageIndex stands; Loaded shows its page.
    if (FDestroying || ComponentState().Contains(csLoading)) return;
    if (FPages.empty()) {
        FPageIndex = -1;
        return;
    }
    // With three pages and index 2, dropping page 0 or page 2 gives index 1. Dropping the selected
    // page 1 keeps index 1, which now stands for the page that followed it. OnPageChanged is not
    // raised here.
    if (index < FPageIndex || FPageIndex >= PageCount()) --FPageIndex;
    showPage(FPageIndex);
}

// Changes visibility and stacking but not FPageIndex; an index out of range hides all pages.
void TNotebook::showPage(int Index) {
    // Show the new page before hiding the others, so that the focus does not fall back to the
    // notebook from a page that stays.
    if (Index >= 0 && Index < PageCount()) {
        FPages[size_t(Index)]->BringToFront();
        FPages[size_t(Index)]->SetVisible(true);
    }
    for (int i = 0; i < PageCount(); ++i)
        if (i != Index) FPages[size_t(i)]->SetVisible(false);
}

void TNotebook::SetPageIndex(Integer Value) {
    // The pages may not have been read yet, so the value is stored unchecked and Loaded puts it
    // right.
    if (ComponentState().Contains(csLoading)) {
        FPageIndex = Value;
        return;
    }
    if (Value < 0 || Value >= PageCount() || Value == FPageIndex) return;
    FPageIndex = Value;
    // The page is up before the event, so a handler sees the new state.
    showPage(Value);
    OnPageChanged(this);
}

String TNotebook::ActivePage() const {
    // The range is checked because a stored index may lie outside the pages while a form is being
    // read.
    return FPageIndex >= 0 && FPageIndex < PageCount() ? FPages[size_t(FPageIndex)]->Caption()
                                                       : String();
}

void TNotebook::SetActivePage(const String& Value) {
    // A name that no page has leaves the selection as it is.
    int i = FAccess->IndexOf(Value);
    if (i >= 0) SetPageIndex(Integer(i));
}

void TNotebook::Loaded() {
    inherited::Loaded();
    // An index that fits no page falls back to the first one: 5 with three pages becomes 0. No
    // event is raised.
    if (FPageIndex < 0 || FPageIndex >= PageCount()) FPageIndex = PageCount() > 0 ? 0 : -1;
    showPage(FPageIndex);
}

// ---- Start-up ---------------------------------------------------------------------------------

void ExtCtrlsInitialization() {
    // The flag makes repeated calls harmless.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ControlsInitialization();
    // The names stand in the order of the enumerators, as a name's position is its value; a new
    // enumerator needs its name at the same place.
    RegisterClass<TPanel>()
        .Enum("BevelInner", {"bvNone", "bvLowered", "bvRaised"}, &TPanel::BevelInner,
              &TPanel::SetBevelInner)
        .Enum("BevelOuter", {"bvNone", "bvLowered", "bvRaised"}, &TPanel::BevelOuter,
              &TPanel::SetBevelOuter)
        .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
        .Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TPanel::BorderStyle, &TPanel::SetBorderStyle)
        .Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TPanel::Alignment,
              &TPanel::SetAlignment);
    RegisterClass<TBevel>()
        .Enum("Shape",
              {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine"},
              &TBevel::Shape, &TBevel::SetShape)
        .Enum("Style", {"bsLowered", "bsRaised"}, &TBevel::Style, &TBevel::SetStyle);
    RegisterClass<TPage>();
    RegisterClass<TNotebook>()
        .Integer("PageIndex", &TNotebook::PageIndex, &TNotebook::SetPageIndex)
        .Str("ActivePage", &TNotebook::ActivePage, &TNotebook::SetActivePage)
        .Event("OnPageChanged", &TNotebook::OnPageChanged);
}
