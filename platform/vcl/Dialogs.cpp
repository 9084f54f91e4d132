// Dialogs: the font and colour dialogs and the small controls they are built of.
//
// The dialog parts are controls of this unit: a push button, a list of strings (or colour
// swatches) and a grid of colour cells, each painted in the button-face scheme of the dialog
// and each a tab stop that takes its own keys. A dialog is a TForm made for one Execute and
// freed after it.
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/system/System.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace win;

namespace {

// DrawFocusRect inverts the pixels it covers, so drawing the same frame twice would erase it.
// Callers therefore fill the background first and draw the frame once per paint.
void FocusFrame(TCanvas* C, TRect R) {
    HDC dc = C->Handle();
    DrawFocusRect(dc, &R);
}

// ---- Parts of the dialogs ---------------------------------------------------------------------

// A part that shows whether it has the focus repaints when the focus comes or goes.
class TDialogPart : public TCustomControl {
    PLX_CLASS(TDialogPart, TCustomControl)
    explicit TDialogPart(TComponent* AOwner) : TCustomControl(AOwner) {}

  protected:
    void WMSetFocus(TMessage& m) override {
        inherited::WMSetFocus(m);
        Invalidate();
    }
    void WMKillFocus(TMessage& m) override {
        inherited::WMKillFocus(m);
        Invalidate();
    }
};

// A part that moves its choice with the arrow keys.
class TArrowPart : public TDialogPart {
    PLX_CLASS(TArrowPart, TDialogPart)
    explicit TArrowPart(TComponent* AOwner) : TDialogPart(AOwner) {}

  protected:
    // Only the arrow keys are claimed here, and the inherited answer is not asked for. Without
    // this the arrows would be taken as dialog navigation and not reach KeyDown, while Tab still
    // moves between the parts.
    void WMGetDlgCode(TMessage& m) override { m.Result = DLGC_WANTARROWS; }
};

// ---- Push button ------------------------------------------------------------------------------

class TDialogButton : public TDialogPart {
    PLX_CLASS(TDialogButton, TDialogPart)
    explicit TDialogButton(TComponent* AOwner) : TDialogPart(AOwner) {
        SetTabStop(true);
        // Without csDoubleClicks the second press of a quick pair counts as an ordinary one, so
        // fast repeated presses are not lost.
        FControlStyle -= csDoubleClicks;
    }
    // A button left at mrNone only runs its click handler and keeps the dialog open.
    TModalResult Result = mrNone; // given to the form on a click
    bool Default = false;
    // Opens the protected Click to the form, which calls this when Enter is pressed while the
    // button has the focus.
    void Press() { Click(); }

  protected:
    void Paint() override {
        TCanvas* C = Canvas();
        TRect r = ClientRect();
        C->Brush()->SetColor(clWindowFrame);
        C->FrameRect(r);
        InflateRect(&r, -1, -1);
        // A default button gets a second frame line, and everything below is drawn inside the
        // rectangle that is left.
        if (Default) {
            C->FrameRect(r);
            InflateRect(&r, -1, -1);
        }
        C->Brush()->SetColor(clBtnFace);
        C->FillRect(r);
        TColor top = FPressed ? clBtnShadow : clBtnHighlight;
        TColor bottom = FPressed ? clBtnFace : clBtnShadow;
        C->Pen()->SetColor(top);
        // GDI leaves out the last point of a polyline, so ending at r.right lights the pixels up
        // to r.right - 1 and stays inside the frame.
        C->Polyline({Point(r.left, r.bottom - 1), Point(r.left, r.top), Point(r.right, r.top)});
        C->Pen()->SetColor(bottom);
        C->Polyline({Point(r.right - 1, r.top + 1), Point(r.right - 1, r.bottom - 1),
                     Point(r.left, r.bottom - 1)});
        C->Font()->SetColor(Enabled() ? clBtnText : clGrayText);
        // A clear brush keeps DrawText from painting a box behind the letters.
        C->Brush()->SetStyle(bsClear);
        String text = Caption();
        TRect t = r;
        // Shifting the text by one pixel makes the button look pushed in. The focus frame is
        // derived from the same rectangle and moves with it.
        if (FPressed) OffsetRect(&t, 1, 1);
        DrawText(C->Handle(), text.c_str(), int(text.size()), &t,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (Focused()) {
            InflateRect(&t, -3, -3);
            FocusFrame(C, t);
        }
    }
    void MouseDown(TMouseButton b, TShiftState s, Integer x, Integer y) override {
        if (b == mbLeft) {
            if (CanFocus()) SetFocus();
            setPressed(true);
        }
        inherited::MouseDown(b, s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, Integer x, Integer y) override {
        // Any mouse button coming up releases the pressed look. setPressed ignores the call when
        // the button was not down.
        setPressed(false);
        inherited::MouseUp(b, s, x, y);
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        if (Key == VK_SPACE) {
            // Zeroing the key marks it as used. Space clicks as soon as it goes down, without
            // showing the pressed look.
            Key = 0;
            Click();
            return;
        }
        inherited::KeyDown(Key, Shift);
    }
    void Click() override {
        // The inherited click goes first, so a click handler has finished before the modal result
        // tells the form to close.
        inherited::Click();
        if (Result != mrNone)
            if (TForm* f = GetParentForm(this)) f->SetModalResult(Result);
    }
    void CMEnabledChanged(TMessage& m) override {
        inherited::CMEnabledChanged(m);
        Invalidate();
    }

  private:
    void setPressed(bool v) {
        // Leaving early when nothing changes saves a needless repaint.
        if (v == FPressed) return;
        FPressed = v;
        Invalidate();
    }
    bool FPressed = false;
};

// ---- List of strings, optionally with a colour swatch per row ---------------------------------

class TDialogList : public TArrowPart {
    PLX_CLASS(TDialogList, TArrowPart)
    explicit TDialogList(TComponent* AOwner) : TArrowPart(AOwner) {
        SetTabStop(true);
        FColor = clWindow;
        // The list keeps its own window colour instead of taking over the face colour of the form.
        FParentColor = false;
        FControlStyle -= csDoubleClicks;
    }
    // A plain vector: adding to it neither repaints the list nor adjusts its bar. The font dialog
    // fills it before it makes the first selection.
    std::vector<String> Items;
    // Paint reads this with the index of the item, so a list that has swatches must add one
    // together with each string.
    std::vector<TColor> Swatches; // one per item when not empty
    // Called after each real change of the selection, whether it came from the mouse, a key or a
    // call to SetItemIndex.
    std::function<void()> OnSelect;

    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int i) {
        // -1 is valid and means no selection. Any other index outside the list is ignored and the
        // old selection stays.
        if (i < -1 || i >= int(Items.size())) return;
        if (i == FItemIndex) return;
        FItemIndex = i;
        // Scrolling comes before the repaint, and OnSelect comes last, so a handler already sees
        // the new index and top row.
        scrollInView();
        Invalidate();
        if (OnSelect) OnSelect();
    }
    // Ignores case, so "arial" finds "Arial". The -1 for a missing string can be passed straight
    // to SetItemIndex.
    int IndexOf(const String& s) const {
        for (size_t i = 0; i < Items.size(); ++i)
            if (CompareText(Items[i], s) == 0) return int(i);
        return -1;
    }
    int TopIndex() const { return FTop; }

  protected:
    // A vertical bar, shown while the items overflow the list, scrolls it.
    void CreateParams(TCreateParams& Params) override {
        inherited::CreateParams(Params);
        Params.Style |= WS_VSCROLL;
    }
    void CreateWnd() override {
        inherited::CreateWnd();
        // A selection made before the window existed could not set the bar, since updateBar needs
        // a handle. This catches up on it.
        scrollInView();
    }
    void WMSize(TMessage& m) override {
        inherited::WMSize(m);
        // A new height changes how many rows fit, so the top row and the range of the bar have to
        // be worked out again.
        scrollInView();
    }
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_VSCROLL) {
            // The bar counts rows, not pixels: its position is FTop, its end is maxTop() and a
            // page is the number of whole rows in view.
            int top = ScrollTarget(m.WParam, GET_X_LPARAM(m.LParam), FTop, 1, visibleRows(),
                                   maxTop());
            if (top != FTop) {
                // Scrolling moves only the view. The selected row keeps its index and may leave
                // the visible part.
                FTop = top;
                Invalidate();
            }
            // Done even when the top row stays the same, so that the bar agrees with FTop after
            // every scroll message.
            updateBar();
            m.Result = 0;
            return;
        }
        inherited::Dispatch(m);
    }
    // Measured on a screen DC of its own, as the bar is set also outside a paint.
    int rowHeight() {
        HDC dc = GetDC(0);
        HGDIOBJ old = SelectObject(dc, Font()->Handle());
        SIZE size{};
        GetTextExtentPoint(dc, "Wg", 2, &size);
        // The old font goes back into the DC before the DC is released, so the list's font is not
        // left selected in it.
        SelectObject(dc, old);
        ReleaseDC(0, dc);
        // The two extra pixels leave one above and one below the text, which Paint draws at
        // row.top + 1.
        return size.cy + 2;
    }
    // Counts whole rows inside the one-pixel frame: a client height of 120 with 15-pixel rows
    // gives 118 / 15 = 7. The minimum of one keeps the page keys moving in a very low list.
    int visibleRows() { return std::max(1, (ClientHeight() - 2) / rowHeight()); }
    // The highest top row that still fills the view: 16 items with 7 visible rows give 9. It is 0
    // when everything fits.
    int maxTop() { return std::max(0, int(Items.size()) - visibleRows()); }
    void updateBar() {
        if (HandleAllocated()) SetBar(Handle(), SB_VERT, maxTop(), FTop, false);
    }
    void scrollInView() {
        // With neither a window nor a height there is nothing to measure rows against yet.
        if (!HandleAllocated() && Height() == 0) return;
        int rows = visibleRows();
        // With no selection this sets FTop to -1, which the clamp below turns into 0.
        if (FItemIndex < FTop) FTop = FItemIndex;
        // Scrolls just far enough to make the selected row the last whole one: item 9 with 7 rows
        // gives top row 3, showing rows 3 to 9.
        if (FItemIndex >= FTop + rows) FTop = FItemIndex - rows + 1;
        // Also pulls the top row back when the list has grown taller, so no empty space is left
        // below the last item.
        FTop = std::clamp(FTop, 0, maxTop());
        updateBar();
    }
    void Paint() override {
        TCanvas* C = Canvas();
        TRect r = ClientRect();
        C->Brush()->SetColor(clWindowFrame);
        C->FrameRect(r);
        InflateRect(&r, -1, -1);
        C->Brush()->SetColor(clWindow);
        C->FillRect(r);
        int h = rowHeight();
        for (int i = FTop; i < int(Items.size()); ++i) {
            int y = r.top + (i - FTop) * h;
            // A row that is only partly visible at the bottom is still painted, although
            // visibleRows does not count it.
            if (y >= r.bottom) break;
            // The last row is cut at the frame, so its fill does not paint over the border.
            TRect row{r.left, y, r.right, std::min<int>(y + h, r.bottom)};
            bool sel = i == FItemIndex;
            C->Brush()->SetColor(sel ? clHighlight : clWindow);
            C->FillRect(row);
            int x = row.left + 2;
            if (!Swatches.empty()) {
                // The swatch is 20 pixels wide and the text then starts 24 further on, which
                // leaves a gap of four.
                TRect sw{x, row.top + 2, x + 20, row.bottom - 2};
                C->Brush()->SetColor(clWindowFrame);
                C->FrameRect(sw);
                InflateRect(&sw, -1, -1);
                C->Brush()->SetColor(Swatches[size_t(i)]);
                C->FillRect(sw);
                x += 24;
            }
            C->Font()->SetColor(sel ? clHighlightText : clWindowText);
            C->Brush()->SetStyle(bsClear);
            C->TextOut(x, row.top + 1, Items[size_t(i)]);
            if (sel && Focused()) FocusFrame(C, row);
        }
    }
    void MouseDown(TMouseButton b, TShiftState s, Integer x, Integer y) override {
        if (b == mbLeft) {
            if (CanFocus()) SetFocus();
            // Takes off the frame line and adds the scrolled rows: with 15-pixel rows and FTop 3,
            // y = 32 gives 3 + 31 / 15 = 5.
            int i = FTop + (y - 1) / rowHeight();
            // The test on y is needed because -1 divided by the row height rounds to 0, so a press
            // on the top frame line would otherwise pick the first visible row. A press below the
            // last item changes nothing.
            if (y >= 1 && i < int(Items.size())) SetItemIndex(i);
        }
        inherited::MouseDown(b, s, x, y);
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        // With nothing selected i starts at -1, so Down goes to the first item and Page Down to
        // the last row of the first page.
        int n = int(Items.size()), i = FItemIndex, page = visibleRows();
        switch (Key) {
        case VK_UP:
            i = std::max(0, i - 1);
            break;
        case VK_DOWN:
            i = std::min(n - 1, i + 1);
            break;
        case VK_HOME:
            i = 0;
            break;
        case VK_END:
            i = n - 1;
            break;
        case VK_PRIOR:
            i = std::max(0, i - page);
            break;
        case VK_NEXT:
            i = std::min(n - 1, i + page);
            break;
        default:
            inherited::KeyDown(Key, Shift);
            return;
        }
        Key = 0;
        // In an empty list n - 1 is -1, so nothing is selected, but the key still counts as used.
        if (n > 0) SetItemIndex(std::max(0, i));
    }

  private:
    int FItemIndex = -1;
    int FTop = 0;
};

// ---- Grid of colour cells ---------------------------------------------------------------------

class TColorGrid : public TArrowPart {
    PLX_CLASS(TColorGrid, TArrowPart)
    explicit TColorGrid(TComponent* AOwner) : TArrowPart(AOwner) {
        SetTabStop(true);
        FControlStyle -= csDoubleClicks;
    }
    // Cells run row by row: index i lies in column i % Cols and row i / Cols.
    std::vector<TColor> Colors;
    int Cols = 8;
    std::function<void()> OnSelect;

    // Rounds up, so a partly filled last row counts: 48 cells in 8 columns make 6 rows, and 49
    // would make 7. An empty grid has none.
    int Rows() const { return (int(Colors.size()) + Cols - 1) / Cols; }
    int Selected() const { return FSelected; }
    void SetSelected(int i) {
        // As in the list, -1 clears the selection and other indexes outside the grid are ignored.
        if (i < -1 || i >= int(Colors.size()) || i == FSelected) return;
        FSelected = i;
        Invalidate();
        // Clearing the selection calls the handler too, so a handler must be ready to find
        // Selected() at -1.
        if (OnSelect) OnSelect();
    }
    // The cell rectangle in client coordinates.
    TRect CellRect(int i) const {
        // Whole-pixel division may leave an unused strip at the right and bottom. A 192 x 120 grid
        // of 48 cells gives cells of 24 x 20, so cell 10 starts at (48, 20). The minimum of one
        // row avoids dividing by zero when the grid is empty.
        int cw = Width() / Cols, ch = Height() / std::max(1, Rows());
        int x = (i % Cols) * cw, y = (i / Cols) * ch;
        return {x, y, x + cw, y + ch};
    }

  protected:
    void Paint() override {
        TCanvas* C = Canvas();
        C->Brush()->SetColor(clBtnFace);
        C->FillRect(ClientRect());
        for (int i = 0; i < int(Colors.size()); ++i) {
            TRect r = CellRect(i);
            // The two-pixel margin leaves room for the selection frame, which is drawn on the
            // outer edge of the cell.
            InflateRect(&r, -2, -2);
            if (i == FSelected) {
                C->Brush()->SetColor(clWindowFrame);
                TRect s = r;
                InflateRect(&s, 2, 2);
                C->FrameRect(s);
                // The focus frame sits one pixel inside the selection frame, so both can be seen
                // at once.
                if (Focused()) {
                    InflateRect(&s, -1, -1);
                    FocusFrame(C, s);
                }
            }
            // A sunken well around each swatch.
            C->Pen()->SetColor(clBtnShadow);
            C->Polyline({Point(r.left, r.bottom - 1), Point(r.left, r.top), Point(r.right, r.top)});
            C->Pen()->SetColor(clBtnHighlight);
            C->Polyline({Point(r.right - 1, r.top + 1), Point(r.right - 1, r.bottom - 1),
                         Point(r.left, r.bottom - 1)});
            InflateRect(&r, -1, -1);
            C->Brush()->SetColor(Colors[size_t(i)]);
            C->FillRect(r);
        }
    }
    void MouseDown(TMouseButton b, TShiftState s, Integer x, Integer y) override {
        if (b == mbLeft) {
            if (CanFocus()) SetFocus();
            for (int i = 0; i < int(Colors.size()); ++i) {
                TRect r = CellRect(i);
                // The right and bottom edges belong to the next cell, so a press on a shared edge
                // matches one cell only. A press in the leftover strip matches none.
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) SetSelected(i);
            }
        }
        inherited::MouseDown(b, s, x, y);
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        int n = int(Colors.size()), i = std::max(0, FSelected);
        switch (Key) {
        case VK_LEFT:
            // Left and Right follow the index, so Left from the first cell of a row goes to the
            // end of the row above. They stop at the ends of the grid.
            i = i > 0 ? i - 1 : i;
            break;
        case VK_RIGHT:
            i = i + 1 < n ? i + 1 : i;
            break;
        case VK_UP:
            i = i >= Cols ? i - Cols : i;
            break;
        case VK_DOWN:
            // Up and Down keep the column and stay put when no cell lies there: from cell 45 of
            // 48, Down would reach 53 and so does nothing.
            i = i + Cols < n ? i + Cols : i;
            break;
        default:
            inherited::KeyDown(Key, Shift);
            return;
        }
        Key = 0;
        // With nothing selected, the first arrow key selects the first cell instead of moving on
        // from it.
        if (FSelected < 0) i = 0;
        if (n > 0) SetSelected(i);
    }

  private:
    int FSelected = -1;
};

// ---- A sample: text in a font on the face colour, or a plain colour ---------------------------

class TDialogSample : public TCustomControl {
    PLX_CLASS(TDialogSample, TCustomControl)
    explicit TDialogSample(TComponent* AOwner) : TCustomControl(AOwner) {}
    TColor Fill = clBtnFace;
    bool Framed = true;
    // DT_NOPREFIX shows an ampersand as it is, instead of underlining the letter after it.
    UINT Format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

  protected:
    void Paint() override {
        TCanvas* C = Canvas();
        TRect r = ClientRect();
        if (Framed) {
            C->Brush()->SetColor(clWindowFrame);
            C->FrameRect(r);
            InflateRect(&r, -1, -1);
        }
        C->Brush()->SetColor(Fill);
        C->FillRect(r);
        String text = Caption();
        // Without a caption the control is a plain patch of Fill, which is how the colour dialog
        // shows its mixed colour.
        if (text.empty()) return;
        // The text takes both font and colour from the control's own Font, so callers set the text
        // colour there and not on the canvas.
        C->SetFont(Font());
        C->Brush()->SetStyle(bsClear);
        DrawText(C->Handle(), text.c_str(), int(text.size()), &r, Format);
    }
};

// ---- The dialog form --------------------------------------------------------------------------

// A dialog window: Enter answers OK, Escape Cancel, wherever the focus is.
class TDialogForm : public TForm {
    PLX_CLASS(TDialogForm, TForm)
    explicit TDialogForm(TComponent* AOwner) : TForm(AOwner) {
        SetPosition(poScreenCenter);
        FColor = clBtnFace;
    }
    template <typename T> T* Add(TWinControl* parent, int x, int y, int w, int h) {
        // The form becomes the owner of the control and frees it, so the pointers kept by the
        // dialogs must not be deleted. A null parent puts the control directly on the form.
        T* c = new T(this);
        c->SetParent(parent ? parent : this);
        c->SetBounds(Integer(x), Integer(y), Integer(w), Integer(h));
        return c;
    }
    TDialogButton* AddButton(const char* caption, TModalResult result, int x, int y) {
        auto* b = Add<TDialogButton>(nullptr, x, y, 72, 24);
        b->SetCaption(caption);
        b->Result = result;
        // Default only draws the heavier border. What Enter does is decided in CMDialogKey.
        b->Default = result == mrOk;
        return b;
    }
    // Sizes the window so that its client area is w x h.
    void SetClientSize(int w, int h) {
        // Adds the frame on both sides and the caption, and must match the window style set in
        // CreateParams. With a frame of 3 and a caption of 19 pixels, a client area of 420 x 250
        // gives a window of 426 x 275.
        SetBounds(
            Left(), Top(), Integer(w + 2 * GetSystemMetrics(SM_CXDLGFRAME)),
            Integer(h + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION)));
    }
    // A caption over a part of the dialog.
    void AddLabel(const char* text, int x, int y, int w) {
        auto* l = Add<TDialogSample>(nullptr, x, y, w, 16);
        l->SetCaption(text);
        l->Fill = clBtnFace;
        l->Font()->SetColor(clBtnText);
        l->Framed = false;
        l->Format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    }

  protected:
    // A dialog frame with a caption and a system menu; not sizeable.
    void CreateParams(TCreateParams& Params) override {
        inherited::CreateParams(Params);
        // Assigned, not added, so style bits of an ordinary form such as a sizing border are
        // dropped. WS_CLIPCHILDREN keeps the form from painting over its controls.
        Params.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN;
        Params.ExStyle |= WS_EX_DLGMODALFRAME;
    }
    void CMDialogKey(TMessage& Message) override {
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) {
            // Enter presses the button that has the focus, else OK.
            if (auto* b = dynamic_cast<TDialogButton*>(ActiveControl());
                b && Message.WParam == VK_RETURN) {
                // The button's own Result decides what follows: Enter on Cancel cancels, and on a
                // button with mrNone it only runs the click handler.
                b->Press();
                Message.Result = 1;
                return;
            }
            // Escape cancels even while a button has the focus, since the branch above takes only
            // Enter.
            SetModalResult(Message.WParam == VK_RETURN ? mrOk : mrCancel);
            Message.Result = 1;
            return;
        }
        inherited::CMDialogKey(Message);
    }
};

} // namespace

namespace {

// ---- A value from 0 to 255 on a bar (the colour mixer's red, green and blue) ------------------

class TColorValue : public TArrowPart {
    PLX_CLASS(TColorValue, TArrowPart)
    explicit TColorValue(TComponent* AOwner) : TArrowPart(AOwner) {
        SetTabStop(true);
        FControlStyle -= csDoubleClicks;
    }
    TColor Ink = clRed;
    std::function<void()> OnSelect;
    int Value() const { return FValue; }
    void SetValue(int v) {
        // Clamping here lets callers step past the ends: Page Up at 250 asks for 266 and gets 255.
        v = std::clamp(v, 0, 255);
        if (v == FValue) return;
        FValue = v;
        Invalidate();
        if (OnSelect) OnSelect();
    }

  protected:
    void Paint() override {
        TCanvas* C = Canvas();
        TRect r = ClientRect();
        C->Brush()->SetColor(clWindowFrame);
        C->FrameRect(r);
        InflateRect(&r, -1, -1);
        // Scales the value to the inner width: a bar 136 wide has 134 pixels inside, so 128 fills
        // 134 * 128 / 255 = 67 of them. At 255 the split falls exactly on r.right.
        int split = r.left + (r.right - r.left) * FValue / 255;
        C->Brush()->SetColor(Ink);
        C->FillRect({r.left, r.top, split, r.bottom});
        C->Brush()->SetColor(clWindow);
        C->FillRect({split, r.top, r.right, r.bottom});
        String text = std::to_string(FValue);
        C->Font()->SetColor(clWindowText);
        C->Brush()->SetStyle(bsClear);
        DrawText(C->Handle(), text.c_str(), int(text.size()), &r,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (Focused()) {
            InflateRect(&r, -1, -1);
            FocusFrame(C, r);
        }
    }
    void MouseDown(TMouseButton b, TShiftState s, Integer x, Integer y) override {
        if (b == mbLeft) {
            if (CanFocus()) SetFocus();
            int w = std::max(1, Width() - 2);
            // The reverse of the split in Paint: x = 68 on a bar 136 wide gives 67 * 255 / 134 =
            // 127. A press on the left frame line comes out below zero and SetValue clamps it to
            // 0.
            SetValue((x - 1) * 255 / w);
        }
        inherited::MouseDown(b, s, x, y);
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        int v = FValue;
        switch (Key) {
        case VK_LEFT:
        case VK_DOWN:
            v -= 1;
            break;
        case VK_RIGHT:
        case VK_UP:
            v += 1;
            break;
        case VK_PRIOR:
            // Page Up raises the value and Page Down lowers it, in line with Up and Down on this
            // bar and opposite to their direction in a list.
            v += 16;
            break;
        case VK_NEXT:
            v -= 16;
            break;
        case VK_HOME:
            v = 0;
            break;
        case VK_END:
            v = 255;
            break;
        default:
            inherited::KeyDown(Key, Shift);
            return;
        }
        Key = 0;
        SetValue(v);
    }

  private:
    int FValue = 0;
};

// ---- Font dialog ------------------------------------------------------------------------------

const char* const kFaces[] = {"Arial",         "Courier", "Courier New",     "Helv",
                              "MS Sans Serif", "System",  "Times New Roman", "Tms Rmn"};
// Must stay in ascending order, because the dialog sorts the sizes only when it adds one of its
// own. The face names above depend on their order in the same way.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The position is a bit pattern, bit 0 for italic and bit 1 for bold. StyleIndex and Apply both
// rely on it, so the order cannot change alone.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

struct NamedColor {
    const char* name;
    TColor color;
};
const NamedColor kFontColors[] = {
    {"Black", clBlack},   {"Maroon", clMaroon},   {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple},   {"Teal", clTeal},   {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},         {"Lime", clLime},   {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},   {"White", clWhite},
};

// Underline and strikeout play no part in the index. Bold with italic gives 2 + 1 = 3, the "Bold
// Italic" row.
int StyleIndex(TFontStyles s) {
    return (s.Contains(fsBold) ? 2 : 0) + (s.Contains(fsItalic) ? 1 : 0);
}

class TFontDialogForm : public TDialogForm {
    PLX_CLASS(TFontDialogForm, TDialogForm)
    TFontDialogForm(TComponent* AOwner, TFontDialog* Dialog)
        : TDialogForm(AOwner), FDialog(Dialog) {
        SetCaption("Font");
        SetClientSize(420, 250);
        TFont* font = Dialog->Font();
        AddLabel("Font:", 8, 6, 150);
        Faces = Add<TDialogList>(nullptr, 8, 24, 150, 120);
        for (const char* f : kFaces) Faces->Items.push_back(f);
        // A face that is not in the table is added, so the current font can be shown as selected,
        // and the names are then sorted again.
        if (Faces->IndexOf(font->Name()) < 0) {
            Faces->Items.push_back(font->Name());
            std::sort(Faces->Items.begin(), Faces->Items.end(),
                      [](const String& a, const String& b) { return CompareText(a, b) < 0; });
        }
        AddLabel("Font Style:", 166, 6, 110);
        Styles = Add<TDialogList>(nullptr, 166, 24, 110, 120);
        for (const char* s : kStyles) Styles->Items.push_back(s);
        AddLabel("Size:", 284, 6, 50);
        Sizes = Add<TDialogList>(nullptr, 284, 24, 50, 120);
        int minSize = Dialog->MinFontSize(), maxSize = Dialog->MaxFontSize();
        // A maximum of zero or less switches off both limits, the minimum included. Limits of 10
        // and 14 leave 10, 11, 12 and 14.
        auto allowed = [&](int s) { return maxSize <= 0 || (s >= minSize && s <= maxSize); };
        std::vector<int> sizes;
        for (int s : kSizes)
            if (allowed(s)) sizes.push_back(s);
        // A current size such as 13 is slotted in between 12 and 14. One outside the limits is
        // left out, so the size list starts with no selection.
        if (allowed(font->Size()) &&
            std::find(sizes.begin(), sizes.end(), font->Size()) == sizes.end()) {
            sizes.push_back(font->Size());
            std::sort(sizes.begin(), sizes.end());
        }
        for (int s : sizes) Sizes->Items.push_back(std::to_string(s));
        AddLabel("Color:", 8, 150, 150);
        Colors = Add<TDialogList>(nullptr, 8, 168, 150, 74);
        bool known = false;
        // Compares the stored values without resolving system colours, so a font in a system
        // colour counts as unknown and gets the "Current" row.
        for (const NamedColor& c : kFontColors) known |= c.color == font->Color();
        if (!known) {
            Colors->Items.push_back("Current");
            Colors->Swatches.push_back(font->Color());
        }
        for (const NamedColor& c : kFontColors) {
            Colors->Items.push_back(c.name);
            Colors->Swatches.push_back(c.color);
        }
        AddLabel("Sample", 166, 150, 110);
        Sample = Add<TDialogSample>(nullptr, 166, 168, 246, 74);
        Sample->SetCaption("AaBbYyZz");
        AddButton("OK", mrOk, 340, 24);
        AddButton("Cancel", mrCancel, 340, 54);

        Faces->SetItemIndex(Faces->IndexOf(font->Name()));
        Styles->SetItemIndex(StyleIndex(font->Style()));
        Sizes->SetItemIndex(Sizes->IndexOf(std::to_string(font->Size())));
        int ci = 0;
        for (size_t i = 0; i < Colors->Swatches.size(); ++i)
            if (Colors->Swatches[i] == font->Color()) ci = int(i);
        Colors->SetItemIndex(ci);
        // Remembers the starting rows in the order face, style, size, colour. Apply compares
        // against them to tell what the user has changed.
        FStart = {Faces->ItemIndex(), Styles->ItemIndex(), Sizes->ItemIndex(), Colors->ItemIndex()};
        // Connected only after FStart is taken. Before that, Apply would treat each starting
        // selection as a change made by the user.
        for (TDialogList* l : {Faces, Styles, Sizes, Colors})
            l->OnSelect = [this] { updateSample(); };
        updateSample();
        SetActiveControl(Faces);
    }
    TDialogList *Faces, *Styles, *Sizes, *Colors;
    TDialogSample* Sample;

    // Writes what the user changed into Font.
    void Apply(TFont* Font) const {
        // Only a part whose row differs from the starting one is written, so a size or colour the
        // user left alone keeps its exact value. Moving away and back again counts as no change.
        if (Faces->ItemIndex() != FStart[0] && Faces->ItemIndex() >= 0)
            Font->SetName(Faces->Items[size_t(Faces->ItemIndex())]);
        if (Styles->ItemIndex() != FStart[1] && Styles->ItemIndex() >= 0) {
            // Starts from the present style and replaces just bold and italic, so underline and
            // strikeout survive.
            TFontStyles s = Font->Style();
            s -= fsBold;
            s -= fsItalic;
            if (Styles->ItemIndex() & 2) s += fsBold;
            if (Styles->ItemIndex() & 1) s += fsItalic;
            Font->SetStyle(s);
        }
        if (Sizes->ItemIndex() != FStart[2] && Sizes->ItemIndex() >= 0)
            Font->SetSize(Integer(StrToInt(Sizes->Items[size_t(Sizes->ItemIndex())])));
        if (Colors->ItemIndex() != FStart[3] && Colors->ItemIndex() >= 0)
            Font->SetColor(Colors->Swatches[size_t(Colors->ItemIndex())]);
    }

  private:
    void updateSample() {
        if (!Sample) return;
        // Begins again from the dialog's font each time. Otherwise a choice that was changed and
        // then put back would leave its earlier effect in the sample, as Apply skips unchanged
        // parts.
        Sample->Font()->Assign(FDialog->Font());
        Apply(Sample->Font());
    }
    TFontDialog* FDialog;
    // -2 can never be an item index, since the lowest is -1.
    std::vector<int> FStart = {-2, -2, -2, -2};
};

// ---- Colour dialog ----------------------------------------------------------------------------

// Six rows of eight: light tints, the pure and half colours, shades, and the greys.
const TColor kBasicColors[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 64, 64),    RGB(255, 255, 255),
};
// The custom colours are stored under the keys ColorA to ColorP.
constexpr int kCustomCount = 16;

TColor ReadCustomColor(TStrings* list, int i) {
    String key = String("Color") + char('A' + i);
    String v = list->Values(key);
    // An absent entry must be caught here, because strtol would read an empty string as 0 and give
    // black.
    if (v.empty()) return clWhite;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 16);
    // Text left over after the digits, a negative number or more than 24 bits also falls back to
    // white. "0000FF" is accepted and means red, as red is the lowest byte of a colour value.
    if (!end || *end || n < 0 || n > 0xFFFFFF) return clWhite;
    return TColor(n);
}

class TColorDialogForm : public TDialogForm {
    PLX_CLASS(TColorDialogForm, TDialogForm)
    TColorDialogForm(TComponent* AOwner, TColorDialog* Dialog) : TDialogForm(AOwner) {
        SetCaption("Color");
        // Holds the colour just as the dialog had it, possibly a system colour. Execute copies it
        // back only when Changed is set.
        Result = Dialog->Color();
        SetClientSize(kNarrow, kHeight);
        AddLabel("Basic Colors:", 8, 6, 192);
        Basic = Add<TColorGrid>(nullptr, 8, 24, 192, 120);
        Basic->Colors.assign(std::begin(kBasicColors), std::end(kBasicColors));
        AddLabel("Custom Colors:", 8, 150, 192);
        Custom = Add<TColorGrid>(nullptr, 8, 168, 192, 40);
        for (int i = 0; i < kCustomCount; ++i)
            Custom->Colors.push_back(ReadCustomColor(Dialog->CustomColors(), i));
        Define = Add<TDialogButton>(nullptr, 8, 216, 192, 24);
        Define->SetCaption("Define Custom Colors >>");
        Define->OnClick = TNotifyEvent(this, &TColorDialogForm::DefineClick);
        // The button's enabled state is tested again further down, so cdPreventFullOpen wins when
        // both options are set.
        Define->SetEnabled(!Dialog->Options().Contains(cdPreventFullOpen));
        AddButton("OK", mrOk, 8, 248);
        AddButton("Cancel", mrCancel, 88, 248);

        // The mixer, shown when the dialog opens fully.
        const char* names[3] = {"Red:", "Green:", "Blue:"};
        const TColor inks[3] = {clRed, clLime, clBlue};
        for (int i = 0; i < 3; ++i) {
            Mixer[i] = Add<TColorValue>(nullptr, 276, 24 + 30 * i, 136, 22);
            Mixer[i]->Ink = inks[i];
            // The mixer lies to the right of the narrow window. Hiding it also keeps Tab from
            // moving the focus to a bar nobody can see.
            Mixer[i]->SetVisible(false);
            MixerLabels[i] = Add<TDialogSample>(nullptr, 212, 27 + 30 * i, 60, 16);
            MixerLabels[i]->SetCaption(names[i]);
            MixerLabels[i]->Framed = false;
            MixerLabels[i]->Format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
            MixerLabels[i]->SetVisible(false);
        }
        Mix = Add<TDialogSample>(nullptr, 212, 120, 200, 60);
        Mix->SetVisible(false);
        AddCustom = Add<TDialogButton>(nullptr, 212, 216, 200, 24);
        AddCustom->SetCaption("Add to Custom Colors");
        AddCustom->OnClick = TNotifyEvent(this, &TColorDialogForm::AddCustomClick);
        AddCustom->SetVisible(false);

        // Select the cell of the starting colour, if one has it.
        COLORREF start = COLORREF(::ColorToRGB(Result));
        for (int i = 0; i < 48 && Basic->Selected() < 0; ++i)
            if (COLORREF(kBasicColors[i]) == start) Basic->SetSelected(i);
        // Custom cells are tried only when no basic cell matched. White is therefore found among
        // the basic colours and not in an unused custom cell, which is white as well.
        for (int i = 0; i < kCustomCount && Basic->Selected() < 0 && Custom->Selected() < 0; ++i)
            if (COLORREF(Custom->Colors[size_t(i)]) == start) Custom->SetSelected(i);
        setMixer(TColor(start));
        // Connected after the starting selection. Otherwise opening the dialog would already set
        // Changed and replace a system colour with its resolved value.
        Basic->OnSelect = [this] { pick(Basic, Custom); };
        Custom->OnSelect = [this] { pick(Custom, Basic); };
        for (TColorValue* v : Mixer) v->OnSelect = [this] { mixed(); };
        if (Dialog->Options().Contains(cdFullOpen) && Define->Enabled()) open();
        SetActiveControl(Basic);
    }

    TColor Result;
    bool Changed = false;
    TColorGrid *Basic, *Custom;
    TDialogButton *Define, *AddCustom;
    TColorValue* Mixer[3];
    TDialogSample* MixerLabels[3];
    TDialogSample* Mix;

    bool IsOpen() const { return FOpen; }
    void DefineClick(TObject*) {
        open();
        // open() disables the Define button, so the focus moves on to the red bar, which is
        // visible by now.
        SetActiveControl(Mixer[0]);
    }
    void AddCustomClick(TObject*) {
        // Overwrites the selected custom cell, or else takes the next slot in turn. After slot 15
        // the turn wraps round to 0.
        int slot = Custom->Selected() >= 0 ? Custom->Selected() : FNextCustom;
        FNextCustom = (slot + 1) % kCustomCount;
        Custom->Colors[size_t(slot)] = mixerColor();
        FCustomChanged = true;
        Custom->Invalidate();
        Custom->SetSelected(slot);
        // SetSelected does not call its handler when the slot was already selected, so the new
        // colour is picked explicitly. When the handler did run, this only repeats the same
        // result.
        pick(Custom, Basic);
    }
    // Writes the custom colours back into the dialog's list.
    void StoreCustom(TStrings* list) const {
        // When no custom colour was added the list is left alone, and missing entries are not
        // filled in with white.
        if (!FCustomChanged) return;
        for (int i = 0; i < kCustomCount; ++i) {
            // Six hex digits and the closing zero need seven bytes. The mask below keeps the
            // number within six digits, the form that ReadCustomColor reads back.
            char hex[8];
            std::snprintf(hex, sizeof hex, "%06X", unsigned(Custom->Colors[size_t(i)]) & 0xFFFFFFu);
            list->SetValues(String("Color") + char('A' + i), hex);
        }
    }

  private:
    static constexpr int kNarrow = 208, kWide = 420, kHeight = 280;
    void open() {
        if (FOpen) return;
        FOpen = true;
        int oldWidth = Width();
        SetClientSize(kWide, kHeight);
        // Keep a shown dialog centred where it was as it widens, on the screen.
        if (Visible()) SetLeft(Integer(std::max(0, Left() - (Width() - oldWidth) / 2)));
        for (int i = 0; i < 3; ++i) {
            Mixer[i]->SetVisible(true);
            MixerLabels[i]->SetVisible(true);
        }
        Mix->SetVisible(true);
        AddCustom->SetVisible(true);
        Define->SetEnabled(false);
    }
    void pick(TColorGrid* from, TColorGrid* other) {
        // Clearing the other grid calls its handler, which comes back here with the grids swapped
        // and nothing selected. Returning at once ends that round trip and leaves Result alone.
        if (from->Selected() < 0) return;
        other->SetSelected(-1);
        Result = from->Colors[size_t(from->Selected())];
        Changed = true;
        setMixer(Result);
    }
    TColor mixerColor() const {
        return TColor(RGB(Mixer[0]->Value(), Mixer[1]->Value(), Mixer[2]->Value()));
    }
    void setMixer(TColor c) {
        // Each SetValue may call mixed(). Without the flag the first call would store a half-set
        // colour, new red with old green and blue, and mark the dialog as changed.
        FSetting = true;
        // The lowest byte is red, then green, then blue, the same order that RGB packs in
        // mixerColor.
        Mixer[0]->SetValue(int(c & 0xFF));
        Mixer[1]->SetValue(int((c >> 8) & 0xFF));
        Mixer[2]->SetValue(int((c >> 16) & 0xFF));
        FSetting = false;
        Mix->Fill = c;
        Mix->Invalidate();
    }
    void mixed() {
        // Past this check the change came from the user moving a bar. The grid selection stays, so
        // AddCustomClick can put the mix into the selected custom cell.
        if (FSetting) return;
        Result = mixerColor();
        Changed = true;
        Mix->Fill = Result;
        Mix->Invalidate();
    }
    bool FOpen = false, FSetting = false, FCustomChanged = false;
    int FNextCustom = 0;
};

// Runs a dialog form modally; true for OK.
bool RunDialog(TForm& Form) {
    return Form.ShowModal() == mrOk;
}

} // namespace

// ---- TFontDialog and TColorDialog -------------------------------------------------------------

TFontDialog::TFontDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
    TFontDialogForm form(nullptr, this);
    // Cancel leaves FFont as it was, because the form tries its changes only on the font of the
    // sample.
    if (!RunDialog(form)) return false;
    form.Apply(FFont.get());
    return true;
}

TColorDialog::TColorDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FCustomColors(std::make_unique<TStringList>()) {}

TColorDialog::~TColorDialog() = default;

TStrings* TColorDialog::CustomColors() const {
    // The dialog keeps ownership of the list, so the caller may change it but must not free it.
    return FCustomColors.get();
}

void TColorDialog::SetCustomColors(TStrings* Value) {
    // Copies the strings into the dialog's own list. The caller keeps its list.
    FCustomColors->Assign(Value);
}

bool TColorDialog::Execute() {
    TColorDialogForm form(nullptr, this);
    if (!RunDialog(form)) return false;
    // Answering OK without a new choice keeps FColor untouched, so a system colour stays a system
    // colour.
    if (form.Changed) FColor = form.Result;
    form.StoreCustom(FCustomColors.get());
    return true;
}

// ---- MessageDlg -------------------------------------------------------------------------------

namespace {

struct DlgKind {
    TMsgDlgType type;
    const char* caption; // nullptr: the application's title
    UINT icon;
};
const DlgKind kDlgKinds[] = {
    {mtWarning, "Warning", MB_ICONEXCLAMATION},
    {mtError, "Error", MB_ICONHAND},
    {mtInformation, "Information", MB_ICONASTERISK},
    {mtConfirmation, "Confirm", MB_ICONQUESTION},
    {mtCustom, nullptr, 0},
};

struct DlgRow {
    TMsgDlgButtons buttons;
    UINT type;
};
// A button set must equal one of these rows exactly, since no message box type exists for other
// combinations.
const DlgRow kDlgRows[] = {
    {{mbOK}, MB_OK},
    {mbOKCancel, MB_OKCANCEL},
    {{mbYes, mbNo}, MB_YESNO},
    {mbYesNoCancel, MB_YESNOCANCEL},
    {mbAbortRetryIgnore, MB_ABORTRETRYIGNORE},
    {{mbRetry, mbCancel}, MB_RETRYCANCEL},
};

// Keeps the help context of the latest MessageDlg call, for LastMessageDlgHelpContext to return.
Longint g_lastHelpContext = 0;

} // namespace

TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        Longint HelpCtx) {
    const DlgKind* kind = nullptr;
    for (const DlgKind& k : kDlgKinds)
        if (k.type == DlgType) kind = &k;
    if (!kind) throw EInvalidOperation("MessageDlg: unknown dialog type");
    const DlgRow* row = nullptr;
    // The Help button is removed before the comparison, so OK with Help shows a plain OK box. A
    // set such as Yes alone matches no row and throws.
    for (const DlgRow& r : kDlgRows)
        if (r.buttons == Buttons - mbHelp) row = &r;
    if (!row) throw EInvalidOperation("MessageDlg: no message box has these buttons");
    if (!Application) throw EInvalidOperation("MessageDlg: no application");
    // Stored only once all checks have passed, so a call that throws leaves the earlier value. It
    // is set before the box opens and can be read while the box is up.
    g_lastHelpContext = HelpCtx;
    String caption = kind->caption ? String(kind->caption) : Application->Title();
    // The box type and the icon occupy separate bits, so they combine with an or. mtCustom adds 0
    // and shows no icon.
    return Application->MessageBox(Msg, caption, row->type | kind->icon);
}

Longint LastMessageDlgHelpContext() {
    return g_lastHelpContext;
}

void DialogsInitialization() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a further call returns at once and no class is registered
    // twice.
    registered = true;
    ControlsInitialization();
    RegisterClass<TCommonDialog>()
        .Boolean("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D)
        .Integer("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext);
    // Font is registered with a getter only, so the dialog's own font object is reached through it
    // and is not replaced.
    RegisterClass<TFontDialog>()
        .Object("Font", [](TFontDialog* d) { return d->Font(); })
        .Integer("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize)
        .Integer("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize)
        .SetOf("Options",
               {"fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly", "fdForceFontExist",
                "fdNoFaceSel", "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel", "fdNoStyleSel",
                "fdNoVectorFonts", "fdShowHelp", "fdWysiwyg", "fdLimitSize", "fdScalableOnly"},
               &TFontDialog::Options, &TFontDialog::SetOptions);
    RegisterClass<TColorDialog>()
        .Color("Color", &TColorDialog::Color, &TColorDialog::SetColor)
        .Object("CustomColors", [](TColorDialog* d) { return d->CustomColors(); })
        .SetOf("Options", {"cdFullOpen", "cdPreventFullOpen", "cdShowHelp"}, &TColorDialog::Options,
               &TColorDialog::SetOptions);
}
