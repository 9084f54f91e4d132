// StdCtrls: the standard controls. Sections follow the header's index: shared drawing, label,
// the windowed base, edit, button, check box and radio button, group box, list box, combo box,
// memo, scroll bar, registration.
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/System.h"

#include <algorithm>
#include <cctype>

using namespace win;

namespace {

// Text shared by the controls of this process: edit, combo box and memo cut, copy and paste go
// through ClipboardText and SetClipboardText, which do nothing but read and replace this string. A
// copy in one control is therefore what the next paste in another inserts.
String gClipboard;

// A canvas over a DC that someone else owns, detached again on every path.
struct DCCanvas {
    TCanvas Canvas;
    explicit DCCanvas(HDC dc) { Canvas.SetHandle(dc); }
    // The destructor body runs before the Canvas member is destroyed, so by then the canvas no
    // longer holds the borrowed DC. The DC's owner still has to release it.
    ~DCCanvas() { Canvas.SetHandle(0); }
    DCCanvas(const DCCanvas&) = delete;
    DCCanvas& operator=(const DCCanvas&) = delete;
};

// Raises a re-entry flag for a scope and lowers it on every path.
struct FlagGuard {
    // Held by reference, so the flag must outlive the guard. The destructor writes false and not
    // the earlier value: a second guard on the same flag inside the first would end the outer
    // protection early, which is why UpdateScrollBar and UpdateScrollBars test their flag before
    // they raise it.
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
};

// A screen DC for measuring, released on every path.
struct ScreenDC {
    HDC dc = GetDC(0);
    ~ScreenDC() { ReleaseDC(0, dc); }
};

TFont* FontOf(const TControl* c) {
    return c->Font();
}

int FontHeight(TFont* font) {
    return TFontMeasure(font).Height();
}

int TextWidthIn(TFont* font, const String& s) {
    return TFontMeasure(font).Width(s);
}

// Looks for the first single '&' and compares the character after it without regard to case. In "A
// && B&x" the pair is skipped as a literal ampersand and 'x' is the accelerator. A '&' at the very
// end has nothing after it and counts for nothing, and an empty caption gives false.
bool IsAccel(char key, const String& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        // The casts to uint8_t keep characters above 127 from reaching toupper as negative values,
        // for which its behaviour is undefined.
        return std::toupper(uint8_t(caption[i + 1])) == std::toupper(uint8_t(key));
    }
    return false;
}

// The visible, enabled default (Return) or cancel (Escape) button under Root.
TButton* FindDialogButton(TWinControl* root, bool cancel) {
    // Depth first in the order of Controls: a button inside an earlier container is found before a
    // later sibling.
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* c = root->Controls(i);
        // A hidden or disabled container is skipped together with everything in it, so its default
        // button does not answer Return.
        if (!c->Visible() || !c->Enabled()) continue;
        if (auto* b = dynamic_cast<TButton*>(c); b && (cancel ? b->Cancel() : b->Default()))
            return b;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TButton* b = FindDialogButton(w, cancel)) return b;
    }
    return nullptr;
}

// Takes over a system bitmap; empty when it does not load.
std::unique_ptr<TBitmap> LoadSystemBitmap(HINSTANCE instance, UINT id) {
    // The result is an object even when nothing loads, so callers test Empty() and not for null.
    auto b = std::make_unique<TBitmap>();
    if (HBITMAP h = LoadBitmap(instance, id)) b->SetHandle(h);
    return b;
}

} // namespace

// Turns the exactly black pixels of Source into an engraved picture: black becomes the button
// shadow, a pixel one to the right and one below a black one becomes white, and the rest takes the
// colour of Source's brush. A lone black pixel at (2, 2) gives shadow at (2, 2) and white at (3,
// 3). The caller must have set Source's brush to the background wanted.
std::unique_ptr<TBitmap> CreateEmbossedBitmap(TBitmap* Source) {
    int w = Source->Width(), h = Source->Height();
    auto result = std::make_unique<TBitmap>();
    TColor back = Source->Canvas()->Brush()->Color();
    result->Canvas()->Brush()->SetColor(back);
    result->SetWidth(w);
    result->SetHeight(h);
    TCanvas* rc = result->Canvas();
    rc->FillRect({0, 0, w, h});
    // The shape is read once into a mask, so the drawing loop can look at a pixel and at its upper
    // left neighbour without going back to the bitmap.
    std::vector<bool> shape(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            shape[size_t(y) * size_t(w) + size_t(x)] = Source->Canvas()->Pixels(x, y) == clBlack;
    auto at = [&](int x, int y) { return shape[size_t(y) * size_t(w) + size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Shadow wins over highlight where both would fall on one pixel. The tests on x and y
            // keep the neighbour's index inside the mask on the first row and column.
            if (at(x, y))
                rc->SetPixels(x, y, clBtnShadow);
            else if (x > 0 && y > 0 && at(x - 1, y - 1))
                rc->SetPixels(x, y, clWhite);
        }
    return result;
}

// Puts the glyph on a button-face ground and hands it to CreateEmbossedBitmap, which takes the
// black pixels as the shape and the brush colour set here as the background.
std::unique_ptr<TBitmap> CreateDisabledGlyph(TBitmap* Glyph) {
    TBitmap temp;
    temp.Canvas()->Brush()->SetColor(clBtnFace);
    temp.SetHeight(Glyph->Height());
    temp.SetWidth(Glyph->Width());
    temp.Canvas()->FillRect({0, 0, Glyph->Width(), Glyph->Height()});
    // A two-colour glyph's clear bits arrive in the font colour: black, whatever the scheme's
    // window text, so that they form the shape.
    temp.Canvas()->Font()->SetColor(clBlack);
    // The old look combines the glyph with the face by exclusive or. In a true-colour bitmap a
    // pixel of the face colour cancels to black and so joins the shape, while a black one leaves
    // the face as it was. The new look copies the glyph unchanged, so its own black pixels are the
    // shape.
    temp.Canvas()->SetCopyMode(NewLookActive ? SRCCOPY : SRCINVERT);
    temp.Canvas()->Draw(0, 0, Glyph);
    temp.Canvas()->SetCopyMode(SRCCOPY);
    return CreateEmbossedBitmap(&temp);
}

// Draws S embossed by way of an off-screen bitmap the size of R, using the font and brush colour
// the caller has set on Canvas. The result lands one pixel below R.top.
void DrawDisabledText(TCanvas* Canvas, const TRect& R, const String& S) {
    int w = R.right - R.left, h = R.bottom - R.top;
    // An empty rectangle ends here, before a bitmap of zero or negative size is asked for.
    if (w <= 0 || h <= 0) return;
    TBitmap bmp;
    bmp.Canvas()->SetFont(Canvas->Font());
    bmp.Canvas()->Font()->SetColor(clBlack);
    bmp.Canvas()->Brush()->SetColor(Canvas->Brush()->Color());
    bmp.SetWidth(w);
    bmp.SetHeight(h);
    bmp.Canvas()->FillRect({0, 0, w, h});
    bmp.Canvas()->TextOut(0, 0, S);
    auto e = CreateEmbossedBitmap(&bmp);
    COLORREF c = GetSysColor(COLOR_BTNHIGHLIGHT);
    // CreateEmbossedBitmap writes its highlight in plain white; where the system's highlight is
    // another colour those pixels are changed to it. On this path Canvas is left with the
    // highlight as brush colour, so a caller that goes on painting has to put its own back, as
    // PaintCheckCaption does.
    if (c != RGB(255, 255, 255)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (e->Canvas()->Pixels(x, y) == clWhite) e->Canvas()->SetPixels(x, y, TColor(c));
        Canvas->Brush()->SetColor(TColor(c));
    }
    Canvas->Draw(R.left, R.top + 1, e.get());
}

namespace {

// The grey arrow of a disabled standard combo box on the old look: the glyph's white becomes
// the face, its black clGrayText.
void DrawGreyedArrow(TCanvas* canvas, TBitmap* glyph, int x, int y) {
    TRect d{x, y, x + glyph->Width(), y + glyph->Height()};
    TRect s{0, 0, glyph->Width(), glyph->Height()};
    // Black and white whatever the scheme: the conversion takes the canvas colours.
    glyph->Canvas()->Font()->SetColor(clBlack);
    glyph->Canvas()->Brush()->SetColor(clWhite);
    glyph->SetMonochrome(false);
    // BrushCopy replaces one colour at a time with the brush colour, hence two passes: the first
    // turns white into the face within the glyph itself, the second turns black into clGrayText on
    // the way to the target canvas.
    glyph->Canvas()->Brush()->SetColor(clBtnFace);
    glyph->Canvas()->BrushCopy(s, glyph, s, clWhite);
    canvas->Brush()->SetColor(clGrayText);
    canvas->BrushCopy(d, glyph, s, clBlack);
}

} // namespace

// Draws the drop-down button at the right end of R and the arrow in it. The button reaches one
// pixel past R.right because the combo box passes its client area already shrunk by one: with
// R.right = 144 and a width of 16 the button spans 129 to 145. On the new look the caller's brush
// colour is used as well, for the line around the button.
void DrawComboButton(TCanvas* Canvas, const TRect& R, int ButtonWidth, bool DoubleShadow,
                     bool StandardCombo, bool Enabled, bool Bordered) {
    TRect b{R.right + 1 - ButtonWidth, R.top, R.right + 1, R.bottom};
    if (!NewLookActive) {
        // Grows the button by a pixel at top and bottom, so its black frame falls on the outer
        // edge that R leaves out.
        InflateRect(&b, 0, 1);
        Frame3D(Canvas, b, clWindowFrame, clWindowFrame, 1);
        Frame3D(Canvas, b, clBtnHighlight, clBtnShadow, 1);
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->FillRect(b);
        // The two Frame3D calls have shrunk b to the button's face and left the pen in the shadow
        // colour, so this line doubles the shadow along the bottom and right inside the frame.
        if (DoubleShadow)
            Canvas->Polyline({Point(b.left, b.bottom - 1), Point(b.right - 1, b.bottom - 1),
                              Point(b.right - 1, b.top - 1)});
    } else {
        InflateRect(&b, 0, -1);
        OffsetRect(&b, -2, 0);
        // Without a border the pen is two wide and the line on the right and bottom lies one pixel
        // further out.
        int e = Bordered ? 0 : 1;
        Canvas->Pen()->SetWidth(Bordered ? 1 : 2);
        // The gap round the button is drawn in the brush colour the caller came with. It must be
        // read before the brush is set to the face below.
        Canvas->Pen()->SetColor(Canvas->Brush()->Color());
        Canvas->Polyline({Point(b.left, b.top - 1), Point(b.right + e, b.top - 1),
                          Point(b.right + e, b.bottom + e), Point(b.left, b.bottom + e)});
        Frame3D(Canvas, b, StandardCombo ? clBtnFace : clWindowFrame, clWindowFrame, 1);
        Frame3D(Canvas, b, clBtnHighlight, clBtnShadow, 1);
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->FillRect(b);
    }
    auto glyph = LoadSystemBitmap(0, OBM_COMBO);
    // The font colour decides the arrow's colour, because a two-colour bitmap's clear bits are
    // drawn in it.
    Canvas->Font()->SetColor(StandardCombo ? clBtnText : clBlack);
    // b is now the face inside two one-pixel frames, four pixels narrower than the button: for a
    // width of 17 and a glyph of 7 the arrow starts (17 - 4 - 7) / 2 = 3 pixels into the face.
    int x = b.left + (ButtonWidth - 4 - glyph->Width()) / 2;
    int y = b.top + (b.bottom - b.top - glyph->Height()) / 2;
    // A disabled standard combo box on the old look gets a greyed arrow instead of an embossed
    // one, and it is skipped when the glyph did not load.
    if (StandardCombo && !Enabled && !NewLookActive) {
        if (!glyph->Empty()) DrawGreyedArrow(Canvas, glyph.get(), x, y);
        return;
    }
    if (!Enabled) glyph = CreateDisabledGlyph(glyph.get());
    Canvas->Draw(x, y, glyph.get());
}

String ClipboardText() {
    return gClipboard;
}
void SetClipboardText(const String& Text) {
    gClipboard = Text;
}

// A quarter of the smaller of two text heights, that of the screen DC's own font and that of Font:
// heights of 16 and 13 give 13 / 4 = 3. The first measurement has to come before Font is selected.
// If the metrics can't be read the margin is 0.
int ComputeTextMargin(TFont* Font) {
    ScreenDC s;
    TEXTMETRIC tm{};
    if (!GetTextMetrics(s.dc, &tm)) return 0;
    int sys = tm.tmHeight;
    HGDIOBJ old = SelectObject(s.dc, Font->Handle());
    bool ok = GetTextMetrics(s.dc, &tm);
    SelectObject(s.dc, old);
    if (!ok) return 0;
    return std::min(sys, int(tm.tmHeight)) / 4;
}

// The single border lies inside R. The 3-D ring lies one pixel outside it, where a control's own
// DC cannot draw; the controls in this source pass false for Ctl3D and paint that ring on the
// parent through PaintOutside.
void DrawEditFrame(TCanvas* Canvas, TBorderStyle BorderStyle, bool Ctl3D, const TRect& R) {
    TRect r = R;
    if (BorderStyle == bsSingle) {
        Canvas->Brush()->SetColor(clWindowFrame);
        Canvas->FrameRect(r);
    }
    if (Ctl3D) {
        InflateRect(&r, 1, 1);
        Frame3D(Canvas, r, clBtnShadow, clBtnHighlight, 1);
    }
}

// ---- Scroll-bar picture ------------------------------------------------------------------------

TScrollBarMetrics SystemScrollBarMetrics() {
    // The last value is the inset in pixels between the bar's outer edge and its arrows and thumb.
    // ScrollBarPainter uses it throughout, and Geometry repeats it for the mouse.
    return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL),
            GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL), NewLookActive ? 1 : 0};
}

// A flat track would not stand out from a window or a button face of the same colour, so in those
// two cases it is drawn as a pattern.
bool ScrollTrackDithered() {
    COLORREF sb = GetSysColor(COLOR_SCROLLBAR);
    return sb == GetSysColor(COLOR_WINDOW) || sb == GetSysColor(COLOR_BTNFACE);
}

std::unique_ptr<TBitmap> CreateTrackPattern() {
    auto pattern = std::make_unique<TBitmap>();
    pattern->SetHeight(8);
    pattern->SetWidth(8);
    // The checkerboard's second colour must differ from the scroll-bar colour to show at all. When
    // the face is the same as the scroll bar, the highlight takes its place.
    TColor second =
        GetSysColor(COLOR_BTNFACE) == GetSysColor(COLOR_SCROLLBAR) ? clBtnHighlight : clBtnFace;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            pattern->Canvas()->SetPixels(x, y, (x + y) % 2 ? second : clScrollBar);
    return pattern;
}

namespace {

// A position that places a thumb: 0.0 to 1.0 inclusive (not a NaN).
bool ThumbPosition(double pos) {
    return pos >= 0.0 && pos <= 1.0;
}

// The steps of one DrawScrollBars call over its canvas, metrics and track pattern.
struct ScrollBarPainter {
    TCanvas* canvas;
    const TScrollBarMetrics& m;
    bool dither;
    // A reference to the caller's pointer: Track creates the pattern on first need and stores it
    // here, so the caller owns it, can pass it in again for the next drawing, and has to delete
    // it.
    TBitmap*& pattern;

    void Arrow(UINT id, int x, int y) {
        auto b = LoadSystemBitmap(0, id);
        if (!b->Empty()) canvas->Draw(x, y, b.get());
    }

    // The track in T; on the old look T is shrunk by DX, DY for the caller.
    void Track(TRect& t, int dx, int dy) {
        if (!NewLookActive) {
            canvas->Brush()->SetColor(clWindowFrame);
            canvas->FrameRect(t);
            // Leaves T as the area inside the black frame. Vert passes (-1, 0) and Horz (0, -1),
            // so only the two long sides are trimmed and the length on which the thumb is placed
            // stays the same.
            InflateRect(&t, dx, dy);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clScrollBar);
            canvas->FillRect(t);
        } else if (dither) {
            // release() hands the bitmap over to whoever owns the referenced pointer. A pattern
            // that is already there is used again.
            if (!pattern) pattern = CreateTrackPattern().release();
            // The brush holds a plain pointer to its pattern: it goes back to a plain brush on
            // every path, so it never outlives a pattern its owner frees.
            struct PatternBrush {
                TBrush* brush;
                ~PatternBrush() { brush->SetBitmap(nullptr); }
            } restore{canvas->Brush()};
            canvas->Brush()->SetBitmap(pattern);
            canvas->FillRect(t);
        } else {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clScrollBar);
            canvas->FillRect(t);
        }
    }

    // T is the thumb without its black border on the old look, and the whole thumb on the new one.
    void Thumb(const TRect& t) {
        TRect th = t;
        if (NewLookActive) {
            Frame3D(canvas, th, clBtnFace, clWindowFrame, 1);
            Frame3D(canvas, th, clBtnHighlight, clBtnShadow, 1);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clBtnFace);
            canvas->FillRect(th);
        } else {
            Frame3D(canvas, th, clBtnHighlight, clBtnShadow, 1);
            canvas->Brush()->SetColor(clBtnFace);
            canvas->FillRect(th);
            // The frame left the pen in clBtnShadow: double the shadow along bottom and right.
            canvas->Polyline({Point(th.left, th.bottom - 1), Point(th.right - 1, th.bottom - 1),
                              Point(th.right - 1, th.top - 1)});
            // Frame3D has taken a pixel off each side, so growing by two puts the black border one
            // pixel outside T: a T of (1, 17, 15, 31) shrinks to (2, 18, 14, 30) and is framed at
            // (0, 16, 16, 32). At the sides the border falls on the frame of the track, which
            // Track trimmed by that one pixel.
            InflateRect(&th, 2, 2);
            canvas->Brush()->SetColor(clWindowFrame);
            canvas->FrameRect(th);
        }
    }

    // Pos from 0.0 to 1.0 places the thumb. A negative one draws no thumb and, on the new look,
    // shows the arrows as inactive. Shorten takes pixels off the lower end, where a horizontal bar
    // and the size box lie.
    void Vert(const TRect& r, double pos, double page, int shorten) {
        // T is the track between the arrows. For a bar 16 wide and 200 high with 16-pixel arrows
        // and no inset it runs from 16 to 184. Both arrows are placed from it, so they are drawn
        // before Track shrinks it.
        TRect t{r.right - m.CXV, r.top + m.CYV, r.right - m.Inset, r.bottom - m.CYV - shorten};
        bool inactive = NewLookActive && pos < 0.0;
        Arrow(inactive ? OBM_UPARROWI : OBM_UPARROW, t.left, r.top + m.Inset);
        Arrow(inactive ? OBM_DNARROWI : OBM_DNARROW, t.left, t.bottom);
        Track(t, -1, 0);
        int l = t.bottom - t.top;
        // A track too short for a thumb shows none, just like a position outside the range.
        if (!ThumbPosition(pos) || l < m.CYV - m.Inset) return;
        int n = m.CYV + m.Inset;
        // Only the new look sizes the thumb by the page: a track of 200 and a page of 0.25 give 50
        // pixels. A page of 0.0, or one that would give seven pixels or fewer, keeps the fixed
        // length.
        if (NewLookActive && page <= 1.0 && l * page > 7.0) n = int(l * page);
        // The thumb is drawn n - 2 long, hence the + 2 in its travel. With a track of 168 and n =
        // 16 the travel is 154: at position 1.0 the thumb runs from 16 + 154 = 170 to 184, exactly
        // the end of the track. HitScroll and TScrollBar::MouseMove repeat this sum and must
        // change with it.
        int offset = int((l - n + 2) * pos);
        Thumb({t.left, t.top + offset, t.right, t.top + offset + n - 2});
    }

    void Horz(const TRect& r, double pos, int shorten) {
        TRect t{r.left + m.CXH, r.bottom - m.CYH, r.right - m.CXH - shorten, r.bottom - m.Inset};
        bool inactive = NewLookActive && pos < 0.0;
        Arrow(inactive ? OBM_LFARROWI : OBM_LFARROW, r.left + m.Inset, t.top);
        Arrow(inactive ? OBM_RGARROWI : OBM_RGARROW, t.right, t.top);
        Track(t, 0, -1);
        int l = t.right - t.left;
        if (!ThumbPosition(pos) || l < m.CXH - m.Inset) return;
        // The fixed length subtracts the inset here while Vert adds it; Geometry makes the same
        // distinction. A horizontal thumb has no proportional size.
        int n = m.CXH - m.Inset;
        int offset = int((l - n + 2) * pos);
        Thumb({t.left + offset, t.top, t.left + offset + n - 2, t.bottom});
    }

    void SizeBox(const TRect& r) {
        // Fills the corner that the two shortened bars leave free at the lower right.
        TRect b{r.right - m.CXH + 1, r.bottom - m.CYV + 1, r.right, r.bottom};
        OffsetRect(&b, -m.Inset, -m.Inset);
        canvas->Brush()->SetColor(NewLookActive ? clBtnFace : clScrollBar);
        canvas->FillRect(b);
    }
};

} // namespace

void DrawScrollBars(TCanvas* Canvas, const TRect& R, TScrollStyle ScrollBars, double HPosition,
                    double VPosition, double VPage, const TScrollBarMetrics& Metrics,
                    bool DitherTrack, TBitmap*& TrackPattern) {
    // TrackPattern is carried by reference through the painter, so a pattern made while drawing is
    // in the caller's hands when this returns.
    ScrollBarPainter p{Canvas, Metrics, DitherTrack, TrackPattern};
    Canvas->Brush()->SetStyle(bsSolid);
    switch (ScrollBars) {
    case ssVertical:
        p.Vert(R, VPosition, VPage, 0);
        break;
    case ssHorizontal:
        p.Horz(R, HPosition, 0);
        break;
    case ssBoth:
        // With both bars each gives up the other's thickness less one pixel, so that they meet at
        // the corner without a gap. SizeBox comes last and covers what remains.
        p.Vert(R, VPosition, VPage, Metrics.CYH - 1);
        p.Horz(R, HPosition, Metrics.CXV - 1);
        p.SizeBox(R);
        break;
    default:
        break;
    }
}

void DrawScrollBars(TCanvas* Canvas, const TRect& R, TScrollStyle ScrollBars, double HPosition,
                    double VPosition, double VPage) {
    // This form keeps no pattern between calls. Free holds a reference to the pointer, so it sees
    // the bitmap that Track may store later and deletes it on leaving, also when drawing throws;
    // deleting a null pointer does nothing.
    TBitmap* pattern = nullptr;
    struct Free {
        TBitmap*& p;
        ~Free() { delete p; }
    } drop{pattern};
    DrawScrollBars(Canvas, R, ScrollBars, HPosition, VPosition, VPage, SystemScrollBarMetrics(),
                   ScrollTrackDithered(), pattern);
}

// Which part of a scroll bar a point along it hits, for the bars the controls draw themselves.
namespace {
enum class ScrollHit { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Along: the coordinate along the bar from its start; Length: the bar's length; Arrow: an
// arrow's length; Pos: the position as a fraction (negative: no thumb).
ScrollHit HitScroll(int along, int length, int arrow, int thumbLen, double pos) {
    if (along < 0 || along >= length) return ScrollHit::None;
    // The first arrow is tested first, so it wins on a bar too short for both.
    if (along < arrow) return ScrollHit::LineUp;
    if (along >= length - arrow) return ScrollHit::LineDown;
    // Without a thumb the whole track counts as PageDown.
    if (pos < 0.0 || pos > 1.0) return ScrollHit::PageDown;
    int l = length - 2 * arrow;
    int offset = int((l - thumbLen + 2) * pos);
    // The old look's thumb has its black border one pixel above the rectangle it is placed by, and
    // that pixel belongs to it.
    int thumbTop = arrow + offset - (NewLookActive ? 0 : 1);
    int thumbBottom = arrow + offset + thumbLen - 2;
    if (along < thumbTop) return ScrollHit::PageUp;
    if (along >= thumbBottom) return ScrollHit::PageDown;
    return ScrollHit::Thumb;
}
} // namespace

// ---- TCustomLabel
// ---------------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle += csOpaque;
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    // FreeNotification makes the other control report its destruction to Notification, which
    // clears the pointer. Without it the label could later send the focus to a control that is
    // gone.
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    if (Value == FShowAccelChar) return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    // csOpaque has to match what PaintLabel does: only a label that is not transparent fills its
    // rectangle.
    if (Value)
        FControlStyle -= csOpaque;
    else
        FControlStyle += csOpaque;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
    inherited::Loaded();
    // AdjustBounds does nothing while csLoading or csReading is set, so the label is measured here
    // once its properties are in. The inherited call has to come first.
    AdjustBounds();
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
    inherited::CMTextChanged(Message);
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    AdjustBounds();
}

namespace {
UINT LabelFlags(TAlignment a, bool wordWrap, bool showAccel) {
    UINT f = AlignmentTextFlags[a] | DT_EXPANDTABS;
    if (wordWrap) f |= DT_WORDBREAK;
    if (!showAccel) f |= DT_NOPREFIX;
    return f;
}
} // namespace

// Fits the label to its caption when AutoSize is on. It runs after a change of text, font,
// wrapping or accelerator display; while a form is being read it leaves the stored bounds alone.
void TCustomLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csReading) || ComponentState().Contains(csLoading))
        return;
    String s = Caption();
    ScreenDC d;
    HGDIOBJ old = SelectObject(d.dc, FontOf(this)->Handle());
    // A wrapping label keeps its width as the limit for the lines. Otherwise the limit is so wide
    // that only line breaks in the text start a new line.
    RECT r{0, 0, FWordWrap ? Width() : 0x7FFF, 0};
    // An empty caption is measured as one blank, so the label keeps the height of a line instead
    // of collapsing to nothing.
    DrawText(d.dc, s.empty() ? " " : s.c_str(), s.empty() ? 1 : int(s.size()), &r,
             LabelFlags(taLeftJustify, FWordWrap, FShowAccelChar) | DT_CALCRECT);
    SelectObject(d.dc, old);
    int x = Left();
    // The edge the text is aligned to stays where it is. A label at 100, 65 wide, whose text now
    // measures 40 moves to 125 when right-justified, keeping its right edge at 165, and to 112
    // when centred.
    if (FAlignment == taRightJustify) x = Left() + Width() - r.right;
    if (FAlignment == taCenter) x = Left() + (Width() - r.right) / 2;
    SetBounds(Integer(x), Top(), Integer(r.right), Integer(r.bottom));
}

void TCustomLabel::Dispatch(TMessage& Message) {
    // The label has no window of its own; the paint message brings the DC to draw on in WParam.
    // Without one the message goes on to the inherited handling.
    if (Message.Msg == WM_PAINT && Message.WParam) {
        DCCanvas c(HDC(Message.WParam));
        PaintLabel(&c.Canvas);
        return;
    }
    // The accelerator moves the focus to FFocusControl, since a label cannot take it. A Result of
    // 1 reports the key as used. It stays 0 when there is no such control, it cannot take the
    // focus, or the label is disabled or shows no accelerators.
    if (Message.Msg == CM_DIALOGCHAR) {
        Message.Result = 0;
        if (FFocusControl && FShowAccelChar && Enabled() &&
            IsAccel(char(Message.WParam), Caption()) && FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            Message.Result = 1;
        }
        return;
    }
    inherited::Dispatch(Message);
}

void TCustomLabel::PaintLabel(TCanvas* Canvas) {
    Canvas->SetFont(FontOf(this));
    // Has to follow SetFont, which would put the control's own colour back.
    if (!Enabled()) Canvas->Font()->SetColor(clGrayText);
    TRect r{0, 0, Width(), Height()};
    if (!FTransparent) {
        Canvas->Brush()->SetColor(Color());
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->FillRect(r);
    }
    // The text is drawn without a ground of its own, so a transparent label leaves what is behind
    // it visible between the letters.
    Canvas->Brush()->SetStyle(bsClear);
    String s = ShortString(Caption());
    DrawText(Canvas->Handle(), s.c_str(), int(s.size()), &r,
             LabelFlags(FAlignment, FWordWrap, FShowAccelChar));
}

// ---- TStdControl
// ------------------------------------------------------------------------------------

TStdControl::TStdControl(TComponent* AOwner) : TCustomControl(AOwner) {}

TFont* TStdControl::ControlFont() const {
    return FontOf(this);
}

// Paints the client area first and then the ring that lies outside the window on the parent's DC.
// The inner block ends before the second step, so the canvas has let go of DC by then.
void TStdControl::PaintWindow(HDC DC) {
    {
        DCCanvas c(DC);
        PaintTo(&c.Canvas);
    }
    PaintParentFrame();
}

void TStdControl::PaintParentFrame() {
    // Nothing to do for a control without an outside frame, and nothing to draw on while the
    // parent has no window. A hidden control must not leave a ring on its parent.
    if (!OutsideExtent() || !FParent || !FParent->HandleAllocated() || !Visible()) return;
    HWND p = FParent->Handle();
    HDC dc = GetDC(p);
    struct Release {
        HWND w;
        HDC dc;
        ~Release() { ReleaseDC(w, dc); }
    } release{p, dc};
    if (!dc) return;
    // This frame and those of the children after it: the later child's frame shows where two
    // overlap, whichever child repainted last.
    FParent->PaintChildFrames(dc, this);
}

void TStdControl::PaintOutsideFrame(HDC ParentDC) {
    DCCanvas c(ParentDC);
    PaintOutside(&c.Canvas);
}

void TStdControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    // Marks the ring round the control on the parent for repainting. BoundsRect is read at the
    // time of the call, so the first call below covers the old place and the second the new one;
    // with only one of them a moved control would leave its old ring behind or lack the new one.
    // An extent of 1 turns (10, 10, 131, 35) into (9, 9, 132, 36).
    auto invalidateOutside = [this] {
        if (!OutsideExtent() || !FParent || !FParent->HandleAllocated()) return;
        RECT r = BoundsRect();
        InflateRect(&r, OutsideExtent(), OutsideExtent());
        InvalidateRect(FParent->Handle(), &r, TRUE);
    };
    invalidateOutside();
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    invalidateOutside();
}

void TStdControl::WMEraseBkgnd(TMessage& Message) {
    Message.Result = 1; // PaintTo covers the whole client area
}

void TStdControl::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_DIALOGCHAR) {
        // Buttons, check boxes and radio buttons answer to the accelerator of their caption.
        Message.Result = 0;
        // Other controls derived from this class report 0, so an accelerator in their text does
        // nothing. The focus is moved before Click, so a handler finds the control focused.
        if (dynamic_cast<TButton*>(this) || dynamic_cast<TButtonControl*>(this)) {
            if (IsAccel(char(Message.WParam), Caption()) && CanFocus()) {
                SetFocus();
                Click();
                Message.Result = 1;
            }
        }
        return;
    }
    inherited::Dispatch(Message);
}

void TStdControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // The focus moves before the inherited handling of the press. FTabStop decides whether a click
    // takes the focus at all: TComboListWindow switches it off so that the combo box keeps it.
    if (Button == mbLeft && FTabStop && CanFocus() && !Focused()) win::SetFocus(Handle());
    inherited::MouseDown(Button, Shift, X, Y);
}

// Passes Return to the form's default button and Escape to its cancel button. The inherited call
// comes first, so a handler that sets Key to 0 keeps the key from the button.
void TStdControl::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    if (Key != VK_RETURN && Key != VK_ESCAPE) return;
    // A control whose dialog code asks for all keys, such as the memo or a combo box with its list
    // open, keeps Return and Escape for itself.
    if (Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS) return;
    TForm* form = GetParentForm(this);
    if (!form) return;
    if (TButton* b = FindDialogButton(form, Key == VK_ESCAPE)) {
        // The key is marked as used before Click, whose handler may do anything, up to closing the
        // form.
        Key = 0;
        b->Click();
    }
}

// ---- TCustomEdit
// ------------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TStdControl(AOwner) {
    FColor = clWindow;
    // Without this the colour would follow the parent's and the edit would lose its window colour.
    FParentColor = false;
    FTabStop = true;
    SetBounds(0, 0, 121, 25);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.WindowClass.hCursor = LoadCursor(0, IDC_IBEAM);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Invalidate();
    UpdateCaret();
}

void TCustomEdit::SetPasswordChar(char Value) {
    if (Value == FPasswordChar) return;
    FPasswordChar = Value;
    Invalidate();
    UpdateCaret();
}

// Converts the text already there; text that comes in later by typing or pasting is converted in
// ReplaceSelection. Going back to ecNormal changes nothing, since the original case is not kept.
void TCustomEdit::SetCharCase(TEditCharCase Value) {
    if (Value == FCharCase) return;
    FCharCase = Value;
    if (Value == ecUpperCase) SetText(UpperCase(FEdit.Text));
    if (Value == ecLowerCase) SetText(LowerCase(FEdit.Text));
}

void TCustomEdit::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    AdjustHeight();
}

void TCustomEdit::AdjustHeight() {
    if (!FAutoSize || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading))
        return;
    TFont* f = ControlFont();
    int h = FontHeight(f);
    // Room for the text margin above and below and for the two border lines: a font 16 high with a
    // margin of 4 gives 16 + 8 + 2 = 26. Without a border the height is that of the font.
    if (FBorderStyle == bsSingle) h += 2 * ComputeTextMargin(f) + 2;
    SetHeight(Integer(h));
}

void TCustomEdit::Loaded() {
    inherited::Loaded();
    FEdit.Caret = FEdit.Anchor = 0;
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    AdjustHeight();
    UpdateCaret();
}

void TCustomEdit::CMCtl3DChanged(TMessage& Message) {
    inherited::CMCtl3DChanged(Message);
    InvalidateRingOnParent();
}

// Replaces the whole text and puts the caret at its start with nothing selected. MaxLength and
// CharCase are not applied here; they act on text that enters through ReplaceSelection.
void TCustomEdit::SetTextBuf(const String& Value) {
    FEdit.Text = ShortString(Value);
    FEdit.Caret = FEdit.Anchor = 0;
    FEdit.ScrollX = 0;
    Invalidate();
    UpdateCaret();
    Change();
}

void TCustomEdit::Change() {
    // A text read from a stored form is no change by the user or the program.
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
    FModified = true;
    OnChange(this);
}

void TCustomEdit::SetSelStart(Integer Value) {
    // Out-of-range values are moved to the nearest end of the text. Setting the caret and the
    // anchor together also drops the selection.
    int v = std::clamp<int>(Value, 0, int(FEdit.Text.size()));
    FEdit.Caret = FEdit.Anchor = v;
    Invalidate();
    UpdateCaret();
}

// The selection is what lies between FEdit.Anchor and FEdit.Caret. Here the anchor goes to its
// start and the caret to its end, cut off at the text: in ten characters, from 4, a length of 20
// selects up to 10.
void TCustomEdit::SetSelLength(Integer Value) {
    int start = FEdit.SelStart();
    FEdit.Anchor = start;
    FEdit.Caret = std::clamp<int>(start + Value, 0, int(FEdit.Text.size()));
    Invalidate();
    UpdateCaret();
}

String TCustomEdit::SelText() const {
    return FEdit.Text.substr(size_t(FEdit.SelStart()), size_t(FEdit.SelLength()));
}

void TCustomEdit::SetSelText(const String& Value) {
    ReplaceSelection(Value);
}

void TCustomEdit::SelectAll() {
    FEdit.Anchor = 0;
    FEdit.Caret = int(FEdit.Text.size());
    Invalidate();
    UpdateCaret();
}

void TCustomEdit::CopyToClipboard() {
    // A password is not put on the clipboard. CutToClipboard refuses such a text altogether, as it
    // would otherwise delete what it had not copied.
    if (FEdit.SelLength() && !FPasswordChar) SetClipboardText(SelText());
}

void TCustomEdit::CutToClipboard() {
    if (!Editable() || FPasswordChar) return;
    CopyToClipboard();
    ReplaceSelection("");
}

void TCustomEdit::PasteFromClipboard() {
    if (!Editable()) return;
    String s = ClipboardText();
    // One line only: the text up to the first line break.
    s = s.substr(0, s.find_first_of("\r\n"));
    ReplaceSelection(s);
}

// The one way into the text for typing, pasting, cutting and deleting: replaces the selection with
// Value, applies CharCase and the length limit, leaves the caret behind the new text and reports
// the change. To delete, callers stretch the selection over what should go and pass an empty
// string.
void TCustomEdit::ReplaceSelection(const String& Value) {
    String s = Value;
    if (FCharCase == ecUpperCase) s = UpperCase(s);
    if (FCharCase == ecLowerCase) s = LowerCase(s);
    int start = FEdit.SelStart(), len = FEdit.SelLength();
    String t = FEdit.Text;
    t.erase(size_t(start), size_t(len));
    // The limit applies to what is left once the selection is taken out. With a maximum of 10,
    // eight characters of which two are selected, and six to insert, six remain and four of the
    // new ones fit. A MaxLength of 0 leaves only the short-string limit.
    size_t limit = FMaxLength > 0 ? size_t(FMaxLength) : kMaxShortString;
    limit = std::min(limit, kMaxShortString);
    if (t.size() >= limit)
        s.clear();
    else if (t.size() + s.size() > limit)
        s.resize(limit - t.size());
    // Nothing removed and nothing inserted, as with Backspace at the start of the text: no change
    // is reported. When a selection is deleted and the new text does not fit, the deletion still
    // goes through.
    if (len == 0 && s.empty()) return;
    t.insert(size_t(start), s);
    FEdit.Text = t;
    FEdit.Caret = FEdit.Anchor = start + int(s.size());
    Invalidate();
    UpdateCaret();
    Change();
}

String TCustomEdit::DisplayText() const {
    // One mask character for each character of the text, so positions in the shown and the real
    // text are the same and CharAt and UpdateCaret can use either.
    if (FPasswordChar) return String(FEdit.Text.size(), FPasswordChar);
    return FEdit.Text;
}

// Where the first character starts in the client area, before scrolling: (2, 2) with a border on
// the new look, (4, 4) on the old one when the margin is 4, and (0, 0) without a border. Painting,
// the caret and the mouse all rely on it.
TPoint TCustomEdit::TextOrigin() {
    if (FBorderStyle == bsNone) return {0, 0};
    int d = NewLookActive ? 1 : ComputeTextMargin(ControlFont()) - 1;
    return {1 + d, 1 + d};
}

int TCustomEdit::CharAt(int X) {
    String s = DisplayText();
    int x = X - TextOrigin().x + FEdit.ScrollX;
    TFont* f = ControlFont();
    // The boundary nearest to x.
    int best = 0, bestDist = std::abs(x);
    // Compares X with the width of each leading part of the text. With boundaries at 0, 8 and 16
    // an x of 11 is nearest to 8 and gives 1. At equal distance the earlier boundary stays,
    // because the test is a strict less-than.
    for (int i = 1; i <= int(s.size()); ++i) {
        int w = TextWidthIn(f, s.substr(0, size_t(i)));
        if (std::abs(x - w) < bestDist) best = i, bestDist = std::abs(x - w);
    }
    return best;
}

void TCustomEdit::MoveCaret(int Pos, bool Extend) {
    FEdit.Caret = std::clamp(Pos, 0, int(FEdit.Text.size()));
    // With Extend the anchor stays where it was, and the selection grows or shrinks with the
    // caret.
    if (!Extend) FEdit.Anchor = FEdit.Caret;
    Invalidate();
    UpdateCaret();
}

// Scrolls the text so that the caret is visible and then places the system caret. The scrolling is
// worked out even when no caret exists, so a text without the focus also has a valid offset.
void TCustomEdit::UpdateCaret() {
    TFont* f = ControlFont();
    TPoint o = TextOrigin();
    int inner = EditRect().right - o.x;
    int x = TextWidthIn(f, DisplayText().substr(0, size_t(FEdit.Caret)));
    // Keep the caret inside the visible part.
    if (x - FEdit.ScrollX > inner - 1) FEdit.ScrollX = x - inner + 1 + inner / 3;
    if (x - FEdit.ScrollX < 0) FEdit.ScrollX = std::max(0, x - inner / 3);
    if (!FCaretMade || !HandleAllocated()) return;
    if (!ShowsCaret()) {
        // The caret stays made but is parked outside the window, so WMKillFocus can still destroy
        // it as usual.
        SetCaretPos(-100, -100);
        return;
    }
    // The caret stands in the text window's client coordinates.
    POINT at{o.x + x - FEdit.ScrollX, o.y};
    // For a combo box with an edit child the caret belongs to that child, whose origin differs
    // from the combo box's.
    if (TextWindow() != FHandle) MapWindowPoints(FHandle, TextWindow(), &at, 1);
    SetCaretPos(at.x, at.y);
}

void TCustomEdit::PaintTo(TCanvas* Canvas) {
    DrawEditFrame(Canvas, FBorderStyle, false, ClientRect());
    PaintText(Canvas);
}

void TCustomEdit::PaintText(TCanvas* Canvas) {
    TRect r = EditRect();
    TFont* f = ControlFont();
    Canvas->SetFont(f);
    if (!Enabled()) Canvas->Font()->SetColor(clGrayText);
    Canvas->Brush()->SetColor(Color());
    Canvas->Brush()->SetStyle(bsSolid);
    TPoint o = TextOrigin();
    String s = DisplayText();
    int x = o.x - FEdit.ScrollX;
    Canvas->TextRect(r, x, o.y, s);
    // The selection shows only while the edit has the focus. The whole string is drawn a second
    // time from the same x but clipped to the selected stretch, so the letters fall exactly on
    // those already there.
    if (FEdit.SelLength() && Focused()) {
        int a = TextWidthIn(f, s.substr(0, size_t(FEdit.SelStart())));
        int b = TextWidthIn(f, s.substr(0, size_t(FEdit.SelStart() + FEdit.SelLength())));
        TRect sel{x + a, o.y, x + b, o.y + FontHeight(f)};
        IntersectRect(&sel, &sel, &r);
        Canvas->Brush()->SetColor(clHighlight);
        Canvas->Font()->SetColor(clHighlightText);
        Canvas->TextRect(sel, x, o.y, s);
    }
}

TRect TCustomEdit::EditRect() {
    TRect r = ClientRect();
    if (FBorderStyle == bsSingle) InflateRect(&r, -1, -1);
    return r;
}

// Draws the sunken ring one pixel outside the control. Canvas is the parent's here, hence
// BoundsRect, which is in the parent's coordinates.
void TCustomEdit::PaintOutside(TCanvas* Canvas) {
    if (!FCtl3D) return;
    TRect r = BoundsRect();
    InflateRect(&r, 1, 1);
    Frame3D(Canvas, r, clBtnShadow, clBtnHighlight, 1);
}

void TCustomEdit::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    // The inherited call can run code that moves the focus on. A caret made after that would blink
    // in a window that no longer has the focus.
    if (!HandleAllocated() || FHandle != GetFocus()) return;
    CreateCaret(TextWindow(), 0, 1, FontHeight(ControlFont()));
    // Must be set before UpdateCaret, which places nothing until a caret exists. ShowCaret comes
    // last, so the caret first appears at its right place.
    FCaretMade = true;
    // Entered by Tab or Shift+Tab: the whole text is selected. Any other focus (a click, the
    // focus given back after the window was hidden) keeps the caret and the selection.
    if (FAutoSelect && GetKeyState(VK_TAB) < 0) {
        FEdit.Anchor = 0;
        FEdit.Caret = int(FEdit.Text.size());
    }
    UpdateCaret();
    ShowCaret(TextWindow());
    Invalidate();
}

void TCustomEdit::WMKillFocus(TMessage& Message) {
    // The system keeps one caret per message queue, so only a caret made by this control is
    // destroyed.
    if (FCaretMade) {
        DestroyCaret();
        FCaretMade = false;
    }
    Invalidate();
    inherited::WMKillFocus(Message);
}

void TCustomEdit::WMGetDlgCode(TMessage& Message) {
    // Return and Escape are not asked for, so TStdControl::KeyDown can give them to the default
    // and cancel buttons.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
}

void TCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // A handler or a dialog button has used the key already.
    if (Key == 0) return;
    bool ext = Shift.Contains(ssShift);
    bool ctrl = Shift.Contains(ssCtrl);
    // Skips the blanks before the caret and then the word before them: in "one two" the caret goes
    // from 7 to 4 and from there to 0. wordRight mirrors it, past the word and then the blanks,
    // from 0 to 4.
    auto wordLeft = [this] {
        int i = FEdit.Caret;
        while (i > 0 && FEdit.Text[size_t(i - 1)] == ' ') --i;
        while (i > 0 && FEdit.Text[size_t(i - 1)] != ' ') --i;
        return i;
    };
    auto wordRight = [this] {
        int i = FEdit.Caret, n = int(FEdit.Text.size());
        while (i < n && FEdit.Text[size_t(i)] != ' ') ++i;
        while (i < n && FEdit.Text[size_t(i)] == ' ') ++i;
        return i;
    };
    switch (Key) {
    case VK_LEFT:
        // An arrow without Shift or Ctrl on a selection only drops it and puts the caret at its
        // left or right edge. Without a selection it moves by one character; MoveCaret stops at
        // the ends of the text.
        if (!ext && FEdit.SelLength() && !ctrl)
            MoveCaret(FEdit.SelStart(), false);
        else
            MoveCaret(ctrl ? wordLeft() : FEdit.Caret - 1, ext);
        break;
    case VK_RIGHT:
        if (!ext && FEdit.SelLength() && !ctrl)
            MoveCaret(FEdit.SelStart() + FEdit.SelLength(), false);
        else
            MoveCaret(ctrl ? wordRight() : FEdit.Caret + 1, ext);
        break;
    case VK_HOME:
        MoveCaret(0, ext);
        break;
    case VK_END:
        MoveCaret(int(FEdit.Text.size()), ext);
        break;
    case VK_DELETE:
        if (!Editable()) break;
        if (ext) {
            CutToClipboard();
        } else {
            // With nothing selected, the anchor is moved over the next character so that
            // ReplaceSelection removes it. At the end of the text the two stay equal and nothing
            // happens.
            if (!FEdit.SelLength())
                FEdit.Anchor = std::min(FEdit.Caret + 1, int(FEdit.Text.size()));
            ReplaceSelection("");
        }
        break;
    case VK_INSERT:
        if (ctrl) CopyToClipboard();
        if (ext) PasteFromClipboard();
        break;
    case 'C':
    case 'X':
    case 'V':
    case 'A':
        // Without Ctrl the letter is left alone and arrives as a character in KeyPress.
        if (!ctrl) return;
        if (Key == 'C') CopyToClipboard();
        if (Key == 'X') CutToClipboard();
        if (Key == 'V') PasteFromClipboard();
        if (Key == 'A') SelectAll();
        break;
    default:
        return;
    }
    // Tells the caller that the key was used. The early returns above leave Key as it was.
    Key = 0;
}

void TCustomEdit::KeyPress(char& Key) {
    inherited::KeyPress(Key);
    if (Key == 0) return;
    if (!Editable()) return;
    if (Key == '\b') {
        if (!FEdit.SelLength()) FEdit.Anchor = std::max(FEdit.Caret - 1, 0);
        ReplaceSelection("");
        return;
    }
    // Control characters are not text. This also drops the character that follows a Ctrl shortcut
    // already handled in KeyDown. The cast keeps characters above 127 from looking negative and
    // being dropped too.
    if (uint8_t(Key) < 32) return;
    ReplaceSelection(String(1, Key));
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    // The second press of a double click must not move the caret, since DblClick selects the word
    // around the place the first press set.
    if (Button != mbLeft || Shift.Contains(ssDouble)) return;
    MoveCaret(CharAt(X), Shift.Contains(ssShift));
}

void TCustomEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    if (FControlState.Contains(csLButtonDown) && MouseCapture()) {
        int c = CharAt(X);
        // Repaints only when the pointer has passed to another character boundary.
        if (c != FEdit.Caret) MoveCaret(c, true);
    }
}

void TCustomEdit::DblClick() {
    inherited::DblClick();
    // The word under the pointer (the run of non-blank characters around the caret the first
    // click placed) is selected, as the system edit does; a password is selected whole.
    const String& t = FEdit.Text;
    if (FPasswordChar) {
        SelectAll();
        return;
    }
    // Start and end both begin at the caret and move apart to the next blank on either side. In
    // "foo bar" a caret at 5 selects 4 to 7, and one at 3, just behind "foo", selects 0 to 3.
    // Between two blanks the selection is empty.
    int n = int(t.size()), start = std::clamp(FEdit.Caret, 0, n), end = start;
    auto blank = [&](int i) { return t[size_t(i)] == ' ' || t[size_t(i)] == '\t'; };
    while (start > 0 && !blank(start - 1)) --start;
    while (end < n && !blank(end)) ++end;
    FEdit.Anchor = start;
    FEdit.Caret = end;
    Invalidate();
    UpdateCaret();
}

// ---- TButton
// ----------------------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TStdControl(AOwner) {
    FTabStop = true;
    SetBounds(0, 0, 89, 33);
}

void TButton::SetDefault(bool Value) {
    if (Value == FDefault) return;
    FDefault = Value;
    Invalidate();
}

// The form's modal result is set before the inherited Click, so code that runs there can still
// change it, for instance back to mrNone to keep a dialog open.
void TButton::Click() {
    if (TForm* form = GetParentForm(this); form && FModalResult != mrNone)
        form->SetModalResult(FModalResult);
    inherited::Click();
}

void TButton::SetPressed(bool Value) {
    if (Value == FPressed) return;
    FPressed = Value;
    Invalidate();
}

void TButton::PaintTo(TCanvas* Canvas) {
    TRect r = ClientRect();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(r);
    // The default button and the focused one get an extra black frame, on either look.
    bool thick = FDefault || Focused();
    if (NewLookActive) {
        if (thick) {
            Canvas->Brush()->SetColor(clWindowFrame);
            Canvas->FrameRect(r);
            InflateRect(&r, -1, -1);
        }
        if (FPressed) {
            Canvas->Brush()->SetColor(clWindowFrame);
            Canvas->FrameRect(r);
            InflateRect(&r, -1, -1);
            Canvas->Brush()->SetColor(clBtnShadow);
            Canvas->FrameRect(r);
        } else {
            Frame3D(Canvas, r, clBtnHighlight, clWindowFrame, 1);
            Frame3D(Canvas, r, clBtnFace, clBtnShadow, 1);
        }
    } else {
        // The black border with its corners left in the parent's colour.
        Canvas->Brush()->SetColor(clWindowFrame);
        Canvas->FrameRect(r);
        // Painting the four corner pixels in the parent's colour makes the black frame look
        // rounded.
        TColor back = FParent ? FParent->Color() : clBtnFace;
        for (TPoint p : {Point(r.left, r.top), Point(r.right - 1, r.top),
                         Point(r.left, r.bottom - 1), Point(r.right - 1, r.bottom - 1)})
            Canvas->SetPixels(p.x, p.y, back);
        InflateRect(&r, -1, -1);
        if (thick) {
            // The brush is still in the frame colour, so this second frame inside the first makes
            // the border two pixels thick.
            Canvas->FrameRect(r);
            InflateRect(&r, -1, -1);
        }
        if (FPressed) {
            // A pressed button on the old look has a single shadow line along the left and top in
            // place of the two raised frames.
            Canvas->Pen()->SetColor(clBtnShadow);
            Canvas->Polyline(
                {Point(r.left, r.bottom - 1), Point(r.left, r.top), Point(r.right, r.top)});
        } else {
            Frame3D(Canvas, r, clBtnHighlight, clBtnShadow, 1);
            Frame3D(Canvas, r, clBtnHighlight, clBtnShadow, 1);
        }
    }
    TRect c = ClientRect();
    // The caption moves with the button face by one pixel. The focus rectangle of the old look is
    // worked out from c and moves with it.
    if (FPressed) OffsetRect(&c, 1, 1);
    Canvas->SetFont(ControlFont());
    Canvas->Font()->SetColor(Enabled() ? clBtnText : clGrayText);
    Canvas->Brush()->SetStyle(bsClear);
    String s = ShortString(Caption());
    DrawText(Canvas->Handle(), s.c_str(), int(s.size()), &c,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (Focused()) {
        RECT m = c;
        DrawText(Canvas->Handle(), s.c_str(), int(s.size()), &m,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
        // DT_CALCRECT keeps the left and top; centre the measured box as the text was.
        int w = m.right - m.left, h = m.bottom - m.top;
        // Two pixels wider on each side than the text and one higher. In a client area of 89 by 33
        // a text of 40 by 16 gives left 24 - 2 = 22, top 8 - 1 = 7, right 66 and bottom 25. The
        // new look ignores the text and goes four pixels inside the button.
        TRect f{(c.left + c.right - w) / 2 - 2, (c.top + c.bottom - h) / 2 - 1, 0, 0};
        f.right = f.left + w + 4;
        f.bottom = f.top + h + 2;
        if (NewLookActive) {
            f = ClientRect();
            InflateRect(&f, -4, -4);
        }
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clBtnFace);
        DrawFocusRect(Canvas->Handle(), &f);
    }
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft) SetPressed(true);
}

void TButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    // While the left button is held, the button looks pressed only as long as the pointer is over
    // it, so the user can see whether letting go will click.
    if (FControlState.Contains(csLButtonDown)) {
        RECT r = ClientRect();
        SetPressed(X >= 0 && Y >= 0 && X < r.right && Y < r.bottom);
    }
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // Raised before the inherited handling, so that the button is no longer drawn pressed while a
    // handler runs.
    if (Button == mbLeft) SetPressed(false);
    inherited::MouseUp(Button, Shift, X, Y);
}

void TButton::KeyDown(Word& Key, TShiftState Shift) {
    if (Key == VK_RETURN) {
        // Calls TWinControl directly and so passes over the search for a default button in
        // TStdControl: a focused button answers Return itself, even when another one is the
        // default.
        TWinControl::KeyDown(Key, Shift);
        if (Key == 0) return;
        Key = 0;
        Click();
        return;
    }
    inherited::KeyDown(Key, Shift);
    if (Key == VK_SPACE) {
        // The space bar clicks on release, as the mouse does. The flag makes sure that the press
        // came to this button too, so a space pressed elsewhere and let go here does nothing.
        FSpaceDown = true;
        SetPressed(true);
        Key = 0;
    }
}

void TButton::KeyUp(Word& Key, TShiftState Shift) {
    inherited::KeyUp(Key, Shift);
    if (Key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        SetPressed(false);
        Click();
    }
}

void TButton::WMGetDlgCode(TMessage& Message) {
    Message.Result =
        DLGC_BUTTON | (FDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON) | DLGC_WANTALLKEYS;
}

void TButton::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    Invalidate();
}

void TButton::WMKillFocus(TMessage& Message) {
    // A space bar still down when the focus leaves must not click later, and the button must not
    // stay drawn as pressed.
    FSpaceDown = false;
    SetPressed(false);
    Invalidate();
    inherited::WMKillFocus(Message);
}

// ---- Check boxes and radio buttons
// ----------------------------------------------------------------

int CheckLook(bool Ctl3D) {
    if (NewLookActive) return 2;
    return Ctl3D ? 1 : 0;
}

// Top left corner of the 13 by 13 cell in the glyph bitmap, by look, check state and enabled (1)
// or not (0). A checked, enabled box on the new look, [2][1][1], is at (13, 0). TCheckBox::PaintTo
// uses FState as an index, so the rows follow the order unchecked, checked, grayed.
const TPoint CheckGlyphOrigins[3][3][2] = {
    {{{0, 0}, {0, 0}}, {{14, 0}, {14, 0}}, {{14, 26}, {14, 26}}},
    {{{28, 0}, {0, 0}}, {{56, 0}, {14, 0}}, {{56, 26}, {14, 26}}},
    {{{26, 0}, {0, 0}}, {{39, 26}, {13, 0}}, {{39, 26}, {26, 26}}},
};
// The same for radio buttons, by look, checked and enabled. They have no grayed state, so the
// middle index has two values.
const TPoint RadioGlyphOrigins[3][2][2] = {
    {{{0, 13}, {0, 13}}, {{14, 13}, {14, 13}}},
    {{{28, 13}, {0, 13}}, {{56, 13}, {14, 13}}},
    {{{26, 13}, {0, 13}}, {{0, 26}, {13, 13}}},
};
// Where the caption starts, by look and by alignment, the second column being taRightJustify. The
// small values put the caption at the left edge with the glyph to the right of it; 15 and 18 leave
// room for a glyph on the left. TCheckBox::PaintTo tells the two cases apart by these sizes.
const int CheckTextOffsetX[3][2] = {{1, 18}, {1, 18}, {2, 15}};
const int CheckTextOffsetY[3] = {2, 0, -1};
const int RadioTextOffsetX[3] = {18, 18, 15};
const int RadioTextOffsetY[3] = {2, 0, -1};

int CheckCaptionOffsetX(int Look, TLeftRight Alignment) {
    // On the 3-D old look outside Windows NT the caption stands to the right of the glyph whatever
    // the alignment says.
    if (Look == 1 && !(GetWinFlags() & WF_WINNT)) return 18;
    return CheckTextOffsetX[Look][Alignment == taRightJustify ? 1 : 0];
}

// Reads from Source and writes to Target, which must be at least as large. Pixels of other colours
// are left as Target has them, so Target should start as a copy.
void ReplaceBitmapColor(TBitmap* Source, TBitmap* Target, TColor OldColor, TColor NewColor) {
    if (OldColor == NewColor) return;
    TCanvas* from = Source->Canvas();
    TCanvas* to = Target->Canvas();
    for (int x = 0; x < Source->Width(); ++x)
        for (int y = 0; y < Source->Height(); ++y)
            if (from->Pixels(x, y) == OldColor) to->SetPixels(x, y, NewColor);
}

void LoadCheckBitmap(std::unique_ptr<TBitmap>& Bitmap, HINSTANCE Instance, Word ResourceID) {
    Bitmap = LoadSystemBitmap(Instance, ResourceID);
    if (Bitmap->Empty()) {
        // A null Bitmap tells the caller that the resource was not there; Glyphs then turns to the
        // system's own bitmap.
        Bitmap.reset();
        return;
    }
    // Every row is matched against this untouched copy, so a pixel already given a system
    // colour is never matched again by a later row.
    std::unique_ptr<TBitmap> source = LoadSystemBitmap(Instance, ResourceID);
    struct Design {
        TColor design, system;
    };
    static constexpr Design kDesign[] = {{0x00FFFF, clWindow},
                                         {0x00FF00, clWindowFrame},
                                         {0x000000, clWindowText},
                                         {0xC0C0C0, clBtnFace}};
    for (const Design& d : kDesign)
        ReplaceBitmapColor(source.get(), Bitmap.get(), d.design, d.system);
}

void PaintCheckCaption(TCanvas* Canvas, const TRect& C, const String& S, bool Enabled, bool Radio) {
    if (NewLookActive && !Enabled) {
        // DrawDisabledText can leave another colour in the brush, and the focus rectangle and
        // glyph are still to be drawn after this.
        TColor brush = Canvas->Brush()->Color();
        Canvas->FillRect(C);
        DrawDisabledText(Canvas, {C.left, C.top + (Radio ? 2 : 0), C.right, C.bottom}, S);
        Canvas->Brush()->SetColor(brush);
        return;
    }
    // Grey text on a ground of the very same grey would be invisible, so the shadow colour is used
    // there.
    if (!Enabled)
        Canvas->Font()->SetColor(
            GetSysColor(COLOR_GRAYTEXT) == ::ColorToRGB(Canvas->Brush()->Color()) ? clBtnShadow
                                                                                  : clGrayText);
    TRect c = C;
    DrawText(Canvas->Handle(), S.c_str(), int(S.size()), &c, DT_SINGLELINE | DT_VCENTER);
}

void PaintCheckGlyph(TCanvas* Canvas, const TRect& R, int X, TBitmap* Glyphs, TPoint Cell,
                     bool Radio, TColor Color) {
    // Centres the 13-pixel cell: in a height of 17 it starts 2 down, and in a height of 10 it
    // starts at -3 / 2 = -1.
    const int y = R.top + (R.bottom - R.top - 13) / 2; // truncating toward zero
    if (Glyphs && !Glyphs->Empty()) {
        Canvas->SetCopyMode(SRCCOPY);
        Canvas->CopyRect({X, y, X + 13, y + 13}, Glyphs->Canvas(),
                         {Cell.x, Cell.y, Cell.x + 13, Cell.y + 13});
    }
    // The corners apply to round glyphs on the new look only. They are drawn even when the glyph
    // bitmap is missing.
    if (!Radio || !NewLookActive) return;
    // The corners round the circle off in the control's colour: where the corner bitmap is set
    // the brush is written (0x00E20746), where it is clear the glyph stays.
    std::unique_ptr<TBitmap> corners = LoadSystemBitmap(0, OBM_BTNCORNERS);
    Canvas->Brush()->SetColor(Color);
    Canvas->SetCopyMode(0x00E20746);
    // Puts the usual copy mode back on every path, since the canvas is used for other drawing
    // afterwards.
    struct Restore {
        TCanvas* c;
        ~Restore() { c->SetCopyMode(SRCCOPY); }
    } restore{Canvas};
    if (!corners->Empty()) Canvas->Draw(X, y, corners.get());
}

TButtonControl::TButtonControl(TComponent* AOwner) : TStdControl(AOwner) {
    FTabStop = true;
}

void TButtonControl::WMGetDlgCode(TMessage& Message) {
    // Return and Escape are not asked for, so they reach the form's default and cancel buttons,
    // while the space bar works the box itself.
    Message.Result = DLGC_BUTTON;
}

void TButtonControl::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    if (Key == VK_SPACE) {
        // As with TButton, the click comes when the space bar is let go, and only if it was
        // pressed while this control had the focus. There is no pressed picture to show in
        // between.
        FSpaceDown = true;
        Key = 0;
    }
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift) {
    inherited::KeyUp(Key, Shift);
    if (Key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        Click();
    }
}

void TButtonControl::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    Invalidate();
}

void TButtonControl::WMKillFocus(TMessage& Message) {
    FSpaceDown = false;
    Invalidate();
    inherited::WMKillFocus(Message);
}

namespace {
// What a live control's glyph bitmap is made from besides its resource: the class library's
// look and the system's version, the ctl3dv2.dll module when the control asks for its glyphs,
// and the system colours the system bitmap is drawn in and LoadCheckBitmap writes.
std::array<DWORD, 9> GlyphScheme(bool Ctl3D) {
    // The module handle counts only when 3-D glyphs are wanted on the old look. One is added so
    // that "wanted but not loaded" (1) differs from "not wanted" (0), and loading the module later
    // makes a new key.
    const bool ctl3d = Ctl3D && !NewLookActive;
    return {DWORD(NewLookActive),
            GetVersion(),
            ctl3d ? DWORD(GetModuleHandle("ctl3dv2.dll")) + 1 : 0,
            GetSysColor(COLOR_WINDOW),
            GetSysColor(COLOR_WINDOWFRAME),
            GetSysColor(COLOR_WINDOWTEXT),
            GetSysColor(COLOR_BTNFACE),
            GetSysColor(COLOR_BTNSHADOW),
            GetSysColor(COLOR_BTNHIGHLIGHT)};
}
} // namespace

// Returns the control's glyph bitmap, building it again only when the scheme has changed since the
// last call. The bitmap stays owned by FGlyphs: the pointer is good until a later call rebuilds
// it, and it is null when nothing could be loaded.
TBitmap* TButtonControl::Glyphs() {
    const std::array<DWORD, 9> scheme = GlyphScheme(FCtl3D);
    if (FGlyphs && scheme == FGlyphScheme) return FGlyphs.get();
    FGlyphs.reset();
    // The 3-D glyphs are tried first. If they are missing FGlyphs is null again, and the next line
    // loads the system's check boxes in their place.
    if (FCtl3D && !NewLookActive)
        LoadCheckBitmap(FGlyphs, GetModuleHandle("ctl3dv2.dll"), Word(kCtl3dCheckBoxesId));
    if (!FGlyphs) LoadCheckBitmap(FGlyphs, 0, Word(OBM_CHECKBOXES));
    // Recorded even when loading failed, but a null FGlyphs still makes the next call try again.
    FGlyphScheme = scheme;
    return FGlyphs.get();
}

// Shared drawing of check boxes and radio buttons. DX and DY move the caption's rectangle from the
// client area's top left, GlyphX is the glyph's left edge and Cell its place in the bitmap.
void TButtonControl::PaintGlyphControl(TCanvas* Canvas, int DX, int DY, int GlyphX, TPoint Cell,
                                       bool Radio) {
    TRect r = ClientRect();
    String s = ShortString(Caption());
    Canvas->SetFont(ControlFont());
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect(r);
    TRect c{r.left + DX, r.top + DY, r.right, r.bottom};
    PaintCheckCaption(Canvas, c, s, Enabled(), Radio);
    if (Focused() && !s.empty()) {
        const UINT flags = DT_SINGLELINE | DT_VCENTER;
        RECT m{0, 0, 0, 0};
        DrawText(Canvas->Handle(), s.c_str(), int(s.size()), &m, flags | DT_CALCRECT);
        int h = m.bottom - m.top;
        // One pixel round the measured caption, centred in height the same way as the text. The
        // right side is cut off at the client area when the caption is too long.
        TRect f{c.left - 1, c.top + (c.bottom - c.top - h) / 2 - 1, 0, 0};
        f.right = std::min<int>(c.left + (m.right - m.left) + 1, r.right);
        f.bottom = f.top + h + 2;
        DrawFocusRect(Canvas->Handle(), &f);
    }
    PaintCheckGlyph(Canvas, r, GlyphX, Glyphs(), Cell, Radio, Color());
}

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetAlignment(TLeftRight Value) {
    if (Value == FAlignment) return;
    // Anything other than taLeftJustify is stored as taRightJustify, so the table lookup has just
    // two cases.
    FAlignment = Value == taLeftJustify ? taLeftJustify : taRightJustify;
    Invalidate();
}

void TCheckBox::SetState(TCheckBoxState Value) {
    if (Value == FState) return;
    FState = Value;
    Invalidate();
}

// One step of the cycle unchecked, checked, grayed, unchecked. The grayed step is left out unless
// AllowGrayed is set, but a box already grayed still goes on to unchecked.
void TCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked:
        SetState(cbChecked);
        break;
    case cbChecked:
        SetState(FAllowGrayed ? cbGrayed : cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbUnchecked);
        break;
    }
}

void TCheckBox::Click() {
    // Toggled before the inherited Click, so code that runs there sees the new state.
    Toggle();
    inherited::Click();
}

void TCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // The second press of a double click is marked as a click like any other, so that two quick
    // clicks toggle the box twice.
    if (Button == mbLeft && Shift.Contains(ssDouble)) FControlState += csClicked;
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCheckBox::PaintTo(TCanvas* Canvas) {
    int look = CheckLook(FCtl3D);
    int dx = CheckCaptionOffsetX(look, FAlignment);
    // An offset of more than 2 means that the caption stands to the right of the glyph, which then
    // sits at 0. Otherwise the glyph goes to the right end: a width of 97 puts it at 83 to 96.
    int gx = dx > 2 ? 0 : Width() - 14;
    PaintGlyphControl(Canvas, dx, CheckTextOffsetY[look], gx,
                      CheckGlyphOrigins[look][FState][Enabled() ? 1 : 0], false);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetAlignment(TLeftRight Value) {
    if (Value == FAlignment) return;
    FAlignment = Value == taLeftJustify ? taLeftJustify : taRightJustify;
    Invalidate();
}

void TRadioButton::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    Invalidate();
    // Only checking a button affects the others. That also ends the recursion below, since each
    // sibling is called with false and returns here.
    if (!Value || !FParent) return;
    // A group is the set of radio buttons directly under one parent. Buttons in another container,
    // such as a group box, form a group of their own.
    for (int i = 0; i < FParent->ControlCount(); ++i)
        if (auto* r = dynamic_cast<TRadioButton*>(FParent->Controls(i)); r && r != this)
            r->SetChecked(false);
}

void TRadioButton::Click() {
    SetChecked(true);
    inherited::Click();
}

void TRadioButton::PaintTo(TCanvas* Canvas) {
    int look = CheckLook(FCtl3D);
    PaintGlyphControl(Canvas, RadioTextOffsetX[look], RadioTextOffsetY[look], 0,
                      RadioGlyphOrigins[look][FChecked ? 1 : 0][Enabled() ? 1 : 0], true);
}

// ---- TGroupBox
// ----------------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TStdControl(AOwner) {
    FControlStyle += csAcceptsControls;
    SetBounds(0, 0, 185, 105);
}

void PaintGroupBoxImage(TCanvas* Canvas, const TRect& R, const String& Caption, bool Ctl3D,
                        TColor Color, TFont* Font) {
    Canvas->SetFont(Font);
    Canvas->Brush()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->FillRect(R);
    // Measured on a fixed character, so the frame stays at the same height with an empty caption.
    const int h = Canvas->TextHeight("0");
    TRect f = R;
    // The frame's top edge runs through the middle of the caption line: with a height of 16 it
    // lies 7 pixels below R.top.
    f.top = R.top + h / 2 - 1;
    if (Ctl3D) {
        // A highlight frame shifted one pixel right and down, with the shadow frame drawn over it
        // in its proper place, gives the engraved line. The order matters, as the shadow has to
        // lie on top where the two cross.
        f.left += 1;
        f.top += 1;
        Canvas->Brush()->SetColor(clBtnHighlight);
        Canvas->FrameRect(f);
        OffsetRect(&f, -1, -1);
        Canvas->Brush()->SetColor(clBtnShadow);
        Canvas->FrameRect(f);
    } else {
        Canvas->Brush()->SetColor(clWindowFrame);
        Canvas->FrameRect(f);
    }
    const String s = ShortString(Caption);
    if (s.empty()) return;
    // The caption is drawn on a ground of the control's colour, which wipes out the stretch of
    // frame behind it. That is why it comes after the frame.
    Canvas->Brush()->SetColor(Color);
    TRect c{R.left + 8, R.top, R.left + 8 + Canvas->TextWidth(s), R.top + h};
    DrawText(Canvas->Handle(), s.c_str(), int(s.size()), &c, DT_SINGLELINE);
}

void TGroupBox::PaintTo(TCanvas* Canvas) {
    PaintGroupBoxImage(Canvas, ClientRect(), Caption(), FCtl3D, Color(), ControlFont());
}

// ---- Controls with the window system's scroll bars
// ---------------------------------------------------------------------------------

TRect FrameBesideBars(HWND h, TRect client) {
    if (NewLookActive || !h) return client;
    DWORD style = DWORD(GetWindowLong(h, GWL_STYLE));
    if (style & WS_VSCROLL) ++client.right;
    if (style & WS_HSCROLL) ++client.bottom;
    return client;
}

// Sets a bar's range and position; an equal minimum and maximum hide the bar unless Keep.
void SetBar(HWND h, int bar, int max, int pos, bool keep) {
    int oldMin = 0, oldMax = 0;
    GetScrollRange(h, bar, &oldMin, &oldMax);
    DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    bool shown = (DWORD(GetWindowLong(h, GWL_STYLE)) & bit) != 0;
    // The range is set only when it or the bar's visibility really changes. Showing or hiding a
    // bar resizes the client area and so brings the control back here through WMSize; the callers'
    // update flags stop that round.
    if (oldMin != 0 || oldMax != max || shown != (keep || max > 0))
        SetScrollRange(h, bar, 0, max, TRUE);
    if (keep) ShowScrollBar(h, bar, TRUE);
    // With an empty range there is no position to set. An unchanged one is left alone to spare the
    // bar a repaint.
    if (max > 0 && GetScrollPos(h, bar) != pos) SetScrollPos(h, bar, pos, TRUE);
}

// The new position a scroll message asks for, from the current one, a line and a page.
int ScrollTarget(WPARAM code, int thumb, int pos, int line, int page, int max) {
    switch (code) {
    case SB_LINEUP:
        pos -= line;
        break;
    case SB_LINEDOWN:
        pos += line;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = thumb;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = max;
        break;
    default:
        break;
    }
    // Brings every result into the range: from 8, a page of 5 with a maximum of 10 asks for 13 and
    // gets 10. A negative maximum counts as 0.
    return std::clamp(pos, 0, std::max(0, max));
}

// ---- TCustomListBox
// ---------------------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TStdControl(AOwner), FItems(std::make_unique<TStringList>()) {
    FColor = clWindow;
    FParentColor = false;
    FTabStop = true;
    // Each change to the strings, whoever makes it, comes back to itemsChanged, so selection,
    // scroll position and bar follow the list.
    FItems->OnChange = TNotifyEvent(this, &TCustomListBox::itemsChanged);
    SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() {
    // FItems is destroyed after this body. Cutting the event first keeps a change it might still
    // report from reaching a control already being taken apart.
    FItems->OnChange = TNotifyEvent();
}

void TCustomListBox::SetItems(TStrings* Value) {
    FItems->Assign(Value);
}

void TCustomListBox::itemsChanged(TObject*) {
    // A selection beyond the new end is dropped without an event. SetTopIndex then brings the old
    // scroll position into the new range and updates the bar.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    SetTopIndex(FTopIndex);
    Invalidate();
}

// A stored height of 0 means the height of the font. The result is at least 1 in that case, since
// the row arithmetic divides by it.
Integer TCustomListBox::ItemHeight() const {
    if (FItemHeight > 0) return FItemHeight;
    return Integer(std::max(1, FontHeight(ControlFont())));
}

void TCustomListBox::SetItemHeight(Integer Value) {
    FItemHeight = Value > 0 ? Value : Integer(0);
    SetTopIndex(FTopIndex);
    Invalidate();
}

void TCustomListBox::SetIntegralHeight(bool Value) {
    if (Value == FIntegralHeight) return;
    FIntegralHeight = Value;
    // Passes the present size through SetBounds again, which rounds it to whole rows.
    SetBounds(Left(), Top(), Width(), Height());
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    SetTopIndex(FTopIndex);
    Invalidate();
}

void TCustomListBox::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    // Rounds the height down to whole rows plus the border, with one row as the minimum: 97 with
    // rows of 16 gives 95 / 16 = 5 rows and 82 pixels. While a form is being read the stored
    // height is taken as it stands.
    if (FIntegralHeight && !ComponentState().Contains(csReading)) {
        int border = FBorderStyle == bsSingle ? 2 : 0;
        int rows = std::max(1, (AHeight - border) / ItemHeight());
        AHeight = Integer(rows * ItemHeight() + border);
    }
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomListBox::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    SetTopIndex(FTopIndex);
    Invalidate();
}

TRect TCustomListBox::InnerRect() const {
    TRect r = FrameBesideBars(FHandle, ClientRect());
    if (FBorderStyle == bsSingle) InflateRect(&r, -1, -1);
    return r;
}

// Rows that fit completely, but at least 1, so that paging and scrolling still move in a very low
// list. VisibleRows can be 0 and does not go beyond the number of items.
int TCustomListBox::PageRows() const {
    TRect r = InnerRect();
    return std::max(1, (r.bottom - r.top) / ItemHeight());
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // The window is created with the bar's style, and UpdateScrollBar hides the bar when the items
    // fit.
    Params.Style |= WS_VSCROLL;
}

void TCustomListBox::CreateWnd() {
    inherited::CreateWnd();
    UpdateScrollBar();
}

void TCustomListBox::UpdateScrollBar() {
    // SetBar can show or hide the bar, which resizes the window and leads through WMSize back to
    // this method. The flag ends that second call.
    if (!FHandle || FUpdatingBar) return;
    FlagGuard guard(FUpdatingBar);
    SetBar(FHandle, SB_VERT, ScrollBarShown() ? FItems->Count() - PageRows() : 0, FTopIndex,
           false);
}

void TCustomListBox::WMSize(TMessage& Message) {
    inherited::WMSize(Message);
    SetTopIndex(FTopIndex);
    UpdateScrollBar();
}

void TCustomListBox::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_VSCROLL) {
        // The last page stays full: the highest top index is the one at which the last item is on
        // the last whole row.
        int max = std::max(0, FItems->Count() - PageRows());
        SetTopIndex(Integer(ScrollTarget(Message.WParam, GET_X_LPARAM(Message.LParam), FTopIndex, 1,
                                         PageRows(), max)));
        Message.Result = 0;
        return;
    }
    inherited::Dispatch(Message);
}

int TCustomListBox::VisibleRows() {
    TRect r = InnerRect();
    return std::min((r.bottom - r.top) / ItemHeight(), FItems->Count());
}

bool TCustomListBox::ScrollBarShown() {
    int v = VisibleRows();
    return FItems->Count() > v && v >= 1;
}

void TCustomListBox::SetTopIndex(Integer Value) {
    // With 20 items and 6 rows the top index can go up to 14. A list that fits entirely stays at
    // 0.
    int maxTop = std::max(0, FItems->Count() - PageRows());
    Integer v = Integer(std::clamp<int>(Value, 0, maxTop));
    if (v != FTopIndex) {
        FTopIndex = v;
        Invalidate();
    }
    // Called even when the index has not changed, because the number of items or rows may have.
    UpdateScrollBar();
}

// Scrolls as little as possible: with 6 rows from item 0, item 9 moves the top to 9 - 6 + 1 = 4,
// which shows it on the last row. An index of -1 scrolls nothing.
void TCustomListBox::MakeVisible(int I) {
    if (I < 0) return;
    int page = PageRows();
    if (I < FTopIndex) SetTopIndex(Integer(I));
    if (I >= FTopIndex + page) SetTopIndex(Integer(I - page + 1));
}

void TCustomListBox::SetItemIndex(Integer Value) {
    SelectItem(Value, false);
}

// The common end of every selection. With three items 7 becomes 2, and -5 becomes -1 for none;
// selecting what is already selected does nothing. Only a choice by the user fires OnChange and
// then Click; the program's own goes silently.
void TCustomListBox::SelectItem(int I, bool ByUser) {
    int n = FItems->Count();
    if (I < -1 || n == 0) I = -1;
    if (I >= n) I = n - 1;
    if (I == FItemIndex) return;
    FItemIndex = Integer(I);
    MakeVisible(I);
    Invalidate();
    if (ByUser) {
        OnChange(this);
        Click();
    }
}

int TCustomListBox::ItemAtPos(TPoint P) {
    TRect r = InnerRect();
    if (!PtInRect(&r, P)) return -1;
    // A row cut off at the bottom can be hit too, and SelectItem then scrolls it into view. The
    // free space below the last item gives -1.
    int i = FTopIndex + (P.y - r.top) / ItemHeight();
    return i < FItems->Count() ? i : -1;
}

void TCustomListBox::PaintTo(TCanvas* Canvas) {
    Canvas->SetFont(ControlFont());
    if (!Enabled()) Canvas->Font()->SetColor(clGrayText);
    // The colour of unselected rows, grey when disabled. It is put back after the selected row.
    TColor saved = Canvas->Font()->Color();
    TColor back = Color();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(back);
    int rowH = ItemHeight();
    TRect r = InnerRect();
    int count = FItems->Count();
    int first = FTopIndex;
    int rows = std::min(VisibleRows(), count - first);
    TRect t = r;
    TRect focusRow{0, 0, 0, 0};
    for (int i = first; i < first + rows; ++i) {
        t.bottom = t.top + rowH;
        bool sel = i == FItemIndex;
        if (sel) {
            Canvas->Brush()->SetColor(clHighlight);
            // In a disabled list the selected row keeps the grey text on the highlight colour.
            if (Enabled()) Canvas->Font()->SetColor(clHighlightText);
            focusRow = t;
        }
        Canvas->TextRect(t, t.left + 2, t.top, FItems->Get(i));
        if (sel) {
            Canvas->Brush()->SetColor(back);
            Canvas->Font()->SetColor(saved);
        }
        t.top += rowH;
    }
    t.bottom = r.bottom;
    // The strip below the last whole row is either empty, and filled, or holds the upper part of
    // the next item, drawn clipped. In the second case first + rows is less than count, so the
    // index is valid.
    if (first + rows >= count)
        Canvas->FillRect(t);
    else
        Canvas->TextRect(t, t.left + 2, t.top, FItems->Get(first + rows));
    // Drawn after all rows so that no text fill covers it. The empty rectangle set above means
    // that the selected item is out of view.
    if (Focused() && focusRow.right > focusRow.left) DrawFocusRect(Canvas->Handle(), &focusRow);
    DrawEditFrame(Canvas, FBorderStyle, false, FrameBesideBars(FHandle, ClientRect()));
}

void TCustomListBox::PaintOutside(TCanvas* Canvas) {
    if (!FCtl3D) return;
    TRect r = BoundsRect();
    InflateRect(&r, 1, 1);
    Frame3D(Canvas, r, clBtnShadow, clBtnHighlight, 1);
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    int i = ItemAtPos({X, Y});
    if (i >= 0) SelectItem(i, true);
}

void TCustomListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    if (!FControlState.Contains(csLButtonDown)) return;
    TRect r = InnerRect();
    // Dragging above or below the list scrolls by one row for each mouse message. The point is
    // then pulled back inside, so the selection follows the first or last row shown.
    if (Y < r.top) SetTopIndex(Integer(FTopIndex - 1));
    if (Y >= r.bottom) SetTopIndex(Integer(FTopIndex + 1));
    int i = ItemAtPos(
        {std::clamp<int>(X, r.left, r.right - 1), std::clamp<int>(Y, r.top, r.bottom - 1)});
    if (i >= 0) SelectItem(i, true);
}

void TCustomListBox::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    TRect r = InnerRect();
    int page = std::max(1, (r.bottom - r.top) / ItemHeight());
    int n = FItems->Count();
    // Is -1 without a selection: Down then goes to item 0, and Up and Page Up stop at 0 as well.
    int i = FItemIndex;
    switch (Key) {
    case VK_UP:
        i = std::max(0, i - 1);
        break;
    case VK_DOWN:
        i = std::min(n - 1, i + 1);
        break;
    case VK_PRIOR:
        i = std::max(0, i - page + 1);
        break;
    case VK_NEXT:
        // Paging moves by one row less than a page, so that one row stays in view: with 6 rows,
        // item 3 goes to 8.
        i = std::min(n - 1, std::max(i, 0) + page - 1);
        break;
    case VK_HOME:
        i = 0;
        break;
    case VK_END:
        i = n - 1;
        break;
    default:
        return;
    }
    Key = 0;
    // The key counts as used in an empty list too, but there is nothing to select.
    if (n > 0) SelectItem(i, true);
}

void TCustomListBox::WMGetDlgCode(TMessage& Message) {
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomListBox::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    Invalidate();
}

void TCustomListBox::WMKillFocus(TMessage& Message) {
    Invalidate();
    inherited::WMKillFocus(Message);
}

// ---- TCustomComboBox
// --------------------------------------------------------------------------------

namespace {
inline constexpr UINT CM_FREELIST = CM_BASE + 0xF0; // frees a closed drop-down list

// The item a combo box stands on: the chosen one, or else the first equal to its text (a text
// written before any item was chosen, as a stored form writes it); -1 for none.
int CurrentItem(Integer ItemIndex, TStrings* Items, const String& Text) {
    return ItemIndex >= 0 ? int(ItemIndex) : Items->IndexOf(Text);
}
} // namespace

// Created without an owner, so the combo box has to delete it. It borrows the combo box by pointer
// and must not outlive it.
TComboListWindow::TComboListWindow(TCustomComboBox* Combo)
    : TCustomListBox(nullptr), FCombo(Combo) {
    // The list holds the mouse capture from opening to closing. The ordinary capture for a single
    // press would give it up at the first button release.
    FControlStyle -= csCaptureMouse;
    FTabStop = false;
    FCtl3D = false;
    FParentCtl3D = false;
    if (Combo->Font()) Font()->Assign(Combo->Font());
}

void TComboListWindow::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // A child of the form above every other child, so that showing it and clicking on it
    // never take the activation or the focus from the combo box.
    TForm* form = GetParentForm(FCombo);
    // Replaces the inherited style and keeps only the scroll bar from it.
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | (Params.Style & WS_VSCROLL);
    Params.WndParent = form ? form->Handle() : 0;
}

void TComboListWindow::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // The list holds the mouse, so a press on its scroll bar arrives here: the window system's
    // bar takes it as it takes any press on it.
    POINT at = ClientToScreen({X, Y});
    LPARAM screen = MAKELPARAM(at.x, at.y);
    if (SendMessage(FHandle, WM_NCHITTEST, 0, screen) == HTVSCROLL) {
        DefWindowProc(FHandle, WM_NCLBUTTONDOWN, HTVSCROLL, screen);
        return;
    }
    RECT r = ClientRect();
    // With the mouse captured, a press anywhere else arrives here as well and closes the list
    // without a choice.
    if (X < 0 || Y < 0 || X >= r.right || Y >= r.bottom) {
        FCombo->CloseUp(-1);
        return;
    }
    TCustomListBox::MouseDown(Button, Shift, X, Y);
}

void TComboListWindow::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    // Calls TControl and leaves out the list box's dragging. The item under the pointer is marked
    // without a button held and without events.
    TControl::MouseMove(Shift, X, Y);
    int i = ItemAtPos({X, Y});
    if (i >= 0 && i != FItemIndex) SelectItem(i, false);
}

void TComboListWindow::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    int i = ItemAtPos({X, Y});
    // The choice is made on release over an item. A release elsewhere leaves the list open, so the
    // press that opened it does not close it again.
    if (i >= 0) FCombo->CloseUp(i);
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomEdit(AOwner), FItems(std::make_unique<TStringList>()) {
    FAutoSize = false;
    SetBounds(0, 0, 145, 25);
}

TCustomComboBox::~TCustomComboBox() {
    DestroyEditWindow();
    // A list still open goes with its combo box. The capture is given back first, and only if it
    // is the list's, so another window's capture is not disturbed.
    if (FList) {
        if (GetCapture() && FList->HandleAllocated() && GetCapture() == FList->Handle())
            ReleaseCapture();
        delete FList;
        FList = nullptr;
    }
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // The edit child shows the I-beam over the text; the rest of the box the arrow.
    Params.WindowClass.hCursor = LoadCursor(0, IDC_ARROW);
}

void TCustomComboBox::CreateWnd() {
    inherited::CreateWnd();
    // Only these two styles let the user edit the text, and only they get an edit child. In the
    // others PaintTo draws the text itself.
    if (FStyle != csDropDown && FStyle != csSimple) return;
    TRect t = TextRect();
    FEditHandle = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE, t.left, t.top,
                               std::max<int>(0, t.right - t.left), std::max<int>(0, t.bottom - t.top),
                               FHandle, 0, HInstance, nullptr);
    if (!FEditHandle) throw EOutOfResources("Error creating window");
    // The old procedure is saved before it is replaced, because EditWndProc passes on to it
    // whatever it does not handle.
    FEditDefProc = WNDPROC(GetWindowLongPtr(FEditHandle, GWL_WNDPROC));
    SetWindowLongPtr(FEditHandle, GWL_WNDPROC, intptr_t(&TCustomComboBox::EditWndProc));
}

void TCustomComboBox::DestroyWnd() {
    DestroyEditWindow();
    inherited::DestroyWnd();
}

void TCustomComboBox::DestroyEditWindow() {
    HWND e = FEditHandle;
    // Cleared before the window goes. The messages sent during DestroyWindow then no longer match
    // the combo box's child and go to the system's edit procedure.
    FEditHandle = 0;
    if (e && IsWindow(e)) DestroyWindow(e);
}

void TCustomComboBox::PlaceEditWindow() {
    if (!FEditHandle) return;
    TRect t = TextRect();
    SetWindowPos(FEditHandle, 0, t.left, t.top, std::max<int>(0, t.right - t.left),
                 std::max<int>(0, t.bottom - t.top), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomComboBox::WMSize(TMessage& Message) {
    inherited::WMSize(Message);
    PlaceEditWindow();
}

void TCustomComboBox::Invalidate() {
    inherited::Invalidate();
    // The text is drawn in the child's window, so the child has to be invalidated along with the
    // box. No erase is asked for, as painting covers its whole area.
    if (FEditHandle) InvalidateRect(FEditHandle, nullptr, FALSE);
}

namespace {
// The procedure of the system's edit class, for an edit child whose combo box is gone.
LRESULT SystemEdit(HWND h, UINT Msg, WPARAM WParam, LPARAM LParam) {
    WNDCLASS wc;
    if (!GetClassInfo(0, "Edit", &wc) || !wc.lpfnWndProc) return DefWindowProc(h, Msg, WParam, LParam);
    return CallWindowProc(wc.lpfnWndProc, h, Msg, WParam, LParam);
}
} // namespace

// Makes the system edit a mere surface: mouse and keys are passed to the combo box, which keeps
// the text, caret and selection in FEdit and draws them through PaintText. Messages not handled
// here go on to the edit's former procedure.
LRESULT TCustomComboBox::EditWndProc(HWND h, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* combo = dynamic_cast<TCustomComboBox*>(FindControl(GetParent(h)));
    if (!combo || combo->FEditHandle != h) return SystemEdit(h, Msg, WParam, LParam);
    try {
        // Where the child lies in the combo box's client area.
        POINT o{0, 0};
        MapWindowPoints(h, combo->FHandle, &o, 1);
        if (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) {
            // A disabled combo box takes no mouse input through its edit either.
            if (!IsWindowEnabled(combo->FHandle)) return 0;
            // The mouse point is moved into the combo box's coordinates: (5, 4) in a child lying
            // at (3, 3) becomes (8, 7).
            return combo->Perform(Msg, WParam,
                                  MAKELPARAM(GET_X_LPARAM(LParam) + o.x, GET_Y_LPARAM(LParam) + o.y));
        }
        switch (Msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            // Declared before the test of dc, so EndPaint also follows when no DC was given.
            struct End {
                HWND h;
                PAINTSTRUCT& ps;
                ~End() { EndPaint(h, &ps); }
            } end{h, ps};
            if (!dc) return 0;
            // The text is drawn by the combo box's own rule, in its coordinates.
            SetViewportOrgEx(dc, -o.x, -o.y, nullptr);
            // The shifted origin lets PaintText use the combo box's own coordinates: with the
            // child at (3, 3), that point falls on the child's (0, 0).
            DCCanvas c(dc);
            combo->PaintText(&c.Canvas);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFOCUS:
            // The combo box holds the focus for its edit.
            if (combo->CanFocus()) combo->SetFocus();
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
        case WM_GETDLGCODE:
            return combo->Perform(Msg, WParam, LParam);
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: {
            // Whoever asks the child for its text gets the combo box's. The size includes the
            // closing zero: "hello" into a buffer of 4 gives "hel" and returns 3.
            const String& t = combo->FEdit.Text;
            if (Msg == WM_GETTEXTLENGTH) return LRESULT(t.size());
            char* buffer = reinterpret_cast<char*>(LParam);
            int size = int(WParam);
            if (!buffer || size <= 0) return 0;
            int n = std::min(int(t.size()), size - 1);
            std::copy_n(t.data(), size_t(n), buffer);
            buffer[n] = 0;
            return n;
        }
        case WM_NCDESTROY:
            // The window is going away by itself or with its parent. The handle is forgotten, and
            // the message still goes on to the edit's procedure.
            combo->FEditHandle = 0;
            break;
        default:
            break;
        }
    } catch (...) {
        // An exception must not travel out through the window system that called this procedure.
        // It is reported here and the message counts as done.
        if (Application) Application->HandleException(combo);
        return 0;
    }
    if (!combo->FEditDefProc) return SystemEdit(h, Msg, WParam, LParam);
    return CallWindowProc(combo->FEditDefProc, h, Msg, WParam, LParam);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    // A drop-down list can show only one of its items, so a text typed freely before is replaced
    // by the current item, or by nothing.
    if (FStyle == csDropDownList) SetItemIndex(FItemIndex);
    // Whether there is an edit child depends on the style and is decided in CreateWnd.
    RecreateWnd();
    Invalidate();
}

void TCustomComboBox::SetItems(TStrings* Value) {
    FItems->Assign(Value);
}

Integer TCustomComboBox::ItemHeight() const {
    if (FItemHeight > 0) return FItemHeight;
    return Integer(FontHeight(FontOf(this)));
}

// Selects an item in code and shows its text, without OnChange. An index out of range means no
// item and empties the text.
void TCustomComboBox::SetItemIndex(Integer Value) {
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    FItemIndex = Value;
    // Change takes any new text as typed by the user and clears FItemIndex. The flag keeps the
    // index just set.
    FlagGuard guard(FSettingItem);
    String s = Value >= 0 ? FItems->Get(Value) : String();
    if (s != FEdit.Text) {
        FEdit.Text = ShortString(s);
        FModified = true;
    }
    // Caret at the end and anchor at the start: the new text is selected whole.
    FEdit.Caret = int(FEdit.Text.size());
    FEdit.Anchor = 0;
    Invalidate();
    UpdateCaret();
}

// The user's choice, from the list or the keys. Whether anything changed must be found out before
// SetItemIndex overwrites it. The same item chosen again still counts as a change when the text
// had been edited. A real change fires OnChange, then Click.
void TCustomComboBox::ChooseItem(int I) {
    if (I < 0 || I >= FItems->Count()) return;
    bool changed = I != FItemIndex || FItems->Get(I) != FEdit.Text;
    SetItemIndex(Integer(I));
    if (changed) {
        OnChange(this);
        Click();
    }
}

void TCustomComboBox::Change() {
    // A text edited by hand no longer stands for an item. CurrentItem then looks the text up among
    // the items.
    if (!FSettingItem) FItemIndex = -1;
    inherited::Change();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    if (Value == DroppedDown()) return;
    if (!Value) {
        CloseUp(-1);
        return;
    }
    // Fired before the items are copied, so a handler can still fill them for this opening.
    OnDropDown(this);
    TForm* form = GetParentForm(this);
    if (!form || !HandleAllocated()) return;
    // The list works on its own copy of the items, so later changes to the combo box do not reach
    // an open list.
    auto* list = new TComboListWindow(this);
    list->Items()->Assign(FItems.get());
    list->SetItemHeight(ItemHeight());
    // With a DropDownCount of 8 and three items the list has three rows, and one row when there
    // are none. The 2 added to the height below is the border.
    int rows = std::max(1, std::min<int>(FDropDownCount, FItems->Count()));
    // The list is a child of the form, so the point below the combo box is turned into the form's
    // coordinates.
    POINT p = form->ScreenToClient(ClientToScreen({0, Height()}));
    list->SetBounds(Integer(p.x), Integer(p.y), Width(), Integer(rows * ItemHeight() + 2));
    // The list opens on the chosen item, or else on the first item equal to the text.
    list->SetItemIndex(Integer(CurrentItem(FItemIndex, FItems.get(), Text())));
    FList = list;
    try {
        list->HandleNeeded();
        SetWindowPos(list->Handle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } catch (...) {
        // If the window cannot be made, FList is cleared before the list is deleted, so the combo
        // box counts as closed again and keeps no pointer to it.
        FList = nullptr;
        delete list;
        throw;
    }
    // With the capture the list sees every press, including those outside that should close it.
    SetCapture(list->Handle());
}

void TCustomComboBox::CloseUp(int Choice) {
    TComboListWindow* list = FList;
    if (!list) return;
    // Cleared at once, so a second CloseUp caused by the steps below, such as one from a loss of
    // focus, finds nothing to do.
    FList = nullptr;
    if (list->HandleAllocated()) {
        if (GetCapture() == list->Handle()) ReleaseCapture();
        ShowWindow(list->Handle(), SW_HIDE);
    }
    // The list may be inside its own handler: it goes once the messages in hand are done.
    if (HandleAllocated())
        PostMessage(FHandle, CM_FREELIST, 0, LPARAM(list));
    else
        delete list;
    // The item is chosen when the list is already hidden, so a handler that runs now finds the
    // combo box closed.
    if (Choice >= 0) ChooseItem(Choice);
    SelectAll();
}

void TCustomComboBox::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_FREELIST) {
        // The posted half of CloseUp. Ownership of the list travelled in LParam, as FList no
        // longer points to it.
        delete reinterpret_cast<TComboListWindow*>(Message.LParam);
        return;
    }
    inherited::Dispatch(Message);
}

// The part of the box that opens the list. Its place should match what DrawComboButton paints,
// which on the new look lies two pixels further in.
TRect TCustomComboBox::ButtonRect() const {
    int w = GetSystemMetrics(SM_CXVSCROLL);
    RECT c = ClientRect();
    return {c.right - w - (NewLookActive ? 2 : 0), c.top, c.right - (NewLookActive ? 2 : 0),
            c.bottom};
}

// The text field beside the button; the edit child has exactly this size. For a box of 145 by 25
// and a button of 16 it is (3, 3, 126, 22) on the new look and (1, 1, 121, 24) on the old one.
TRect TCustomComboBox::TextRect() const {
    int w = GetSystemMetrics(SM_CXVSCROLL);
    RECT c = ClientRect();
    if (NewLookActive) return {c.left + 3, c.top + 3, c.right - 3 - w, c.bottom - 3};
    return {c.left + 1, c.top + 1, c.right - w - 8, c.bottom - 1};
}

TPoint TCustomComboBox::TextOrigin() {
    TRect t = TextRect();
    int tm = ComputeTextMargin(ControlFont());
    if (NewLookActive) return {t.left, t.top + std::max(0, tm - 3)};
    return {t.left + tm - 1, t.top + tm - 1};
}

void TCustomComboBox::PaintTo(TCanvas* Canvas) {
    TRect r = ClientRect();
    int w = GetSystemMetrics(SM_CXVSCROLL);
    // What the picture leaves unpainted takes the parent's colour.
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FParent ? FParent->Color() : clBtnFace);
    Canvas->FillRect(r);
    if (NewLookActive || FCtl3D) DrawEditFrame(Canvas, bsSingle, false, r);
    InflateRect(&r, -1, -1);
    // DrawComboButton takes this brush colour for the line round the button on the new look, so it
    // must be set before the call.
    Canvas->Brush()->SetColor(clWindow);
    if (NewLookActive) Canvas->FrameRect(r);
    DrawComboButton(Canvas, r, w, true, true, Enabled(), true);
    // When there is an edit child it paints the text in its own window.
    if (!FEditHandle) PaintText(Canvas);
    // A drop-down list has no caret; with the focus it shows its text on the highlight colour
    // instead, the bar ending just behind the text.
    if (FStyle == csDropDownList && Focused()) {
        TRect t = TextRect();
        Canvas->Brush()->SetColor(clHighlight);
        Canvas->Font()->SetColor(clHighlightText);
        TPoint o = TextOrigin();
        TRect sel{t.left, o.y,
                  std::min<int>(t.right, o.x + TextWidthIn(ControlFont(), FEdit.Text) + 1),
                  std::min<int>(t.bottom, o.y + FontHeight(ControlFont()))};
        Canvas->TextRect(sel, o.x, o.y, FEdit.Text);
    }
    if (!NewLookActive) {
        TRect t = TextRect();
        InflateRect(&t, 1, 1);
        Canvas->Brush()->SetColor(clWindowFrame);
        Canvas->FrameRect(t);
    }
}

void TCustomComboBox::PaintOutside(TCanvas* Canvas) {
    if (!FCtl3D) return;
    TRect r = BoundsRect();
    InflateRect(&r, 1, 1);
    Frame3D(Canvas, r, clBtnShadow, clBtnHighlight, 1);
}

void TCustomComboBox::KeyDown(Word& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    bool alt = Shift.Contains(ssAlt);
    // VK_F1 + 3 is F4. Like Alt with Up or Down it opens a closed list and closes an open one
    // without a choice.
    if (Key == VK_F1 + 3 || (alt && (Key == VK_DOWN || Key == VK_UP))) {
        SetDroppedDown(!DroppedDown());
        Key = 0;
        return;
    }
    if (FList) {
        switch (Key) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: {
            Word k = Key;
            // The focus stays with the combo box, so keys that move the mark are handed to the
            // open list. This marks an item only there; the combo box takes it over on Return.
            FList->Perform(WM_KEYDOWN, k, 0);
            Key = 0;
            return;
        }
        case VK_RETURN:
            CloseUp(FList->ItemIndex());
            Key = 0;
            return;
        case VK_ESCAPE:
            CloseUp(-1);
            Key = 0;
            return;
        }
    }
    int n = FItems->Count();
    // Up and Down step from the item the list would open on.
    int i = CurrentItem(FItemIndex, FItems.get(), Text());
    switch (Key) {
    case VK_UP:
        if (n) ChooseItem(std::max(0, i - 1));
        Key = 0;
        return;
    case VK_DOWN:
        if (n) ChooseItem(std::min(n - 1, i + 1));
        Key = 0;
        return;
    case VK_HOME:
    case VK_END:
        // Only where the text cannot be edited do Home and End go to the first and last item.
        // Otherwise they move the caret in the inherited handling.
        if (FStyle == csDropDownList) {
            if (n) ChooseItem(Key == VK_HOME ? 0 : n - 1);
            Key = 0;
            return;
        }
        break;
    }
    inherited::KeyDown(Key, Shift);
}

void TCustomComboBox::KeyPress(char& Key) {
    if (FStyle == csDropDownList) {
        TWinControl::KeyPress(Key);
        if (uint8_t(Key) < 32) return;
        // The next item that starts with the letter typed.
        int n = FItems->Count();
        for (int k = 1; k <= n; ++k) {
            // Starts behind the current item and wraps round: with five items on item 3 the order
            // is 4, 0, 1, 2, 3. Typing the same letter again therefore steps through the items
            // that begin with it. With no items the loop does not run, so there is no division by
            // zero.
            int i = (std::max<int>(FItemIndex, -1) + k) % n;
            const String s = FItems->Get(i);
            if (!s.empty() && std::toupper(uint8_t(s[0])) == std::toupper(uint8_t(Key))) {
                ChooseItem(i);
                break;
            }
        }
        return;
    }
    if (Key == '\r' || Key == '\x1b') return;
    inherited::KeyPress(Key);
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TStdControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    TRect b = ButtonRect();
    // A drop-down list opens from anywhere in the box, an editable one only from its button.
    if (FStyle == csDropDownList || (X >= b.left && X < b.right)) {
        // The mouse-up belongs to the list now.
        FControlState -= csLButtonDown;
        FControlState -= csClicked;
        SetDroppedDown(!DroppedDown());
        return;
    }
    if (Shift.Contains(ssDouble)) return;
    MoveCaret(CharAt(X), Shift.Contains(ssShift));
}

void TCustomComboBox::WMGetDlgCode(TMessage& Message) {
    // While the list is open Return and Escape belong to it. Asking for all keys keeps them from
    // the form's default and cancel buttons.
    Message.Result =
        DLGC_WANTARROWS | DLGC_WANTCHARS | (FList ? LRESULT(DLGC_WANTALLKEYS) : LRESULT(0));
}

void TCustomComboBox::WMKillFocus(TMessage& Message) {
    // Losing the focus closes the list without a choice. It must not stay open with the mouse
    // captured.
    CloseUp(-1);
    inherited::WMKillFocus(Message);
}

// ---- TCustomMemo
// --------------------------------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TStdControl(AOwner), FLines(std::make_unique<TStringList>()) {
    FColor = clWindow;
    FParentColor = false;
    FTabStop = true;
    FLines->OnChange = TNotifyEvent(this, &TCustomMemo::linesChanged);
    SetBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() {
    // As in the list box, the event is cut before the strings are destroyed.
    FLines->OnChange = TNotifyEvent();
}

void TCustomMemo::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.WindowClass.hCursor = LoadCursor(0, IDC_IBEAM);
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
}

void TCustomMemo::CreateWnd() {
    inherited::CreateWnd();
    UpdateScrollBars();
}

// The furthest horizontal scroll, in pixels and not in characters, as FLeftCol is. A widest line
// of 300, margins of 3 and an area of 200 give 300 + 6 + 1 - 200 = 107.
int TCustomMemo::MaxLeftCol() {
    TRect a = TextArea();
    int widest = 0;
    TFont* f = ControlFont();
    for (int i = 0; i < FLines->Count(); ++i) widest = std::max(widest, TextWidthIn(f, FLines->Get(i)));
    return std::max(0, widest + 2 * Margin() + 1 - int(a.right - a.left));
}

void TCustomMemo::UpdateScrollBars() {
    if (!FHandle || FUpdatingBars) return;
    FlagGuard guard(FUpdatingBars);
    // The bars the memo asks for stay shown; their range is empty while the text fits.
    bool v = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool h = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    // The vertical range counts rows on screen and not lines of text; the two differ when the memo
    // wraps.
    if (v) SetBar(FHandle, SB_VERT, std::max(0, int(Rows().size()) - VisibleLines()), FTopLine, true);
    if (h) SetBar(FHandle, SB_HORZ, Wraps() ? 0 : MaxLeftCol(), FLeftCol, true);
}

void TCustomMemo::WMSize(TMessage& Message) {
    inherited::WMSize(Message);
    Scrolled();
    UpdateScrollBars();
}

void TCustomMemo::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_VSCROLL || Message.Msg == WM_HSCROLL) {
        int thumb = GET_X_LPARAM(Message.LParam);
        if (Message.Msg == WM_VSCROLL) {
            int vis = VisibleLines();
            // FTopLine is an index into Rows(). Scrolling moves the view and leaves the caret's
            // place in the text alone.
            FTopLine = ScrollTarget(Message.WParam, thumb, FTopLine, 1, vis,
                                    std::max(0, int(Rows().size()) - vis));
        } else {
            TRect a = TextArea();
            int page = std::max(1, int(a.right - a.left) - 2 * Margin());
            FLeftCol = ScrollTarget(Message.WParam, thumb, FLeftCol,
                                    std::max(1, TextWidthIn(ControlFont(), "x")), page, MaxLeftCol());
        }
        Invalidate();
        UpdateCaret();
        UpdateScrollBars();
        Message.Result = 0;
        return;
    }
    inherited::Dispatch(Message);
}

void TCustomMemo::SetLines(TStrings* Value) {
    FLines->Assign(Value);
}

String TCustomMemo::GetText() const {
    return FLines->Text();
}

void TCustomMemo::SetTextBuf(const String& Value) {
    FLines->SetText(Value);
}

void TCustomMemo::linesChanged(TObject*) {
    // ReplaceSelection rebuilds the strings itself and sets the caret afterwards. A change from
    // elsewhere puts the caret at the start of its line, or of the last line if that one is gone,
    // and drops the selection.
    if (FEditing) return;
    FLine = FAnchorLine = std::min(FLine, std::max(0, FLines->Count() - 1));
    FCol = FAnchorCol = 0;
    Changed();
}

void TCustomMemo::Changed() {
    Scrolled();
    Invalidate();
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
    OnChange(this);
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    if (Value == FScrollBars) return;
    FScrollBars = Value;
    if (FHandle) {
        ShowScrollBar(FHandle, SB_VERT, Value == ssVertical || Value == ssBoth);
        ShowScrollBar(FHandle, SB_HORZ, Value == ssHorizontal || Value == ssBoth);
    }
    // Wrapped text has nothing to the side, so an earlier horizontal scroll would only hide the
    // start of the rows.
    if (Wraps()) FLeftCol = 0;
    Scrolled();
    UpdateScrollBars();
    Invalidate();
}

void TCustomMemo::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    if (Wraps()) FLeftCol = 0;
    Scrolled();
    UpdateScrollBars();
    Invalidate();
}

void TCustomMemo::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomMemo::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    // The text, the caret and the scroll position stay; only the frame and the margin change.
    Invalidate();
    UpdateCaret();
    UpdateScrollBars();
}

int TCustomMemo::LineHeight() {
    return std::max(1, FontHeight(ControlFont()));
}

TRect TCustomMemo::TextArea() {
    TRect r = FrameBesideBars(FHandle, ClientRect());
    if (FBorderStyle == bsSingle) InflateRect(&r, -1, -1);
    return r;
}

int TCustomMemo::VisibleLines() {
    TRect a = TextArea();
    return std::max(1, (a.bottom - a.top - 1) / LineHeight());
}

// Moves the caret to a place inside the text and drops the selection. KeyDown puts the anchor back
// afterwards when Shift is held.
void TCustomMemo::SetCaret(int Line, int Col) {
    int n = FLines->Count();
    FLine = std::clamp(Line, 0, std::max(0, n - 1));
    int len = n ? int(FLines->Get(FLine).size()) : 0;
    FCol = std::clamp(Col, 0, len);
    FAnchorLine = FLine;
    FAnchorCol = FCol;
    Scrolled();
    Invalidate();
}

int TCustomMemo::Margin() {
    return FBorderStyle == bsSingle ? (NewLookActive ? 1 : ComputeTextMargin(ControlFont()) - 1)
                                    : 0;
}

bool TCustomMemo::Wraps() const {
    // A horizontal scroll bar turns wrapping off even when WordWrap is set, since the lines then
    // scroll sideways.
    return FWordWrap && FScrollBars != ssHorizontal && FScrollBars != ssBoth;
}

// The rows on screen: every line, broken when the memo wraps after the last word that fits
// with the blanks after it, as DrawText breaks words (or at the last character that fits when
// a word is longer than the row).
std::vector<TCustomMemo::TRow> TCustomMemo::Rows() {
    std::vector<TRow> rows;
    TFont* f = ControlFont();
    TRect a = TextArea();
    int width = std::max(1, int(a.right - a.left) - 2 * Margin());
    for (int i = 0; i < FLines->Count(); ++i) {
        String s = FLines->Get(i);
        int start = 0, n = int(s.size());
        if (!Wraps() || TextWidthIn(f, s) <= width) {
            rows.push_back({i, 0, n});
            continue;
        }
        do {
            int fit = start;
            while (fit < n &&
                   TextWidthIn(f, s.substr(size_t(start), size_t(fit - start + 1))) <= width)
                ++fit;
            if (fit == n) {
                rows.push_back({i, start, n - start});
                break;
            }
            int cut = fit;
            // Goes back to a place with a blank before it and none after it, so a run of blanks
            // stays whole at the end of the upper row.
            while (cut > start && (s[size_t(cut - 1)] != ' ' || (cut < n && s[size_t(cut)] == ' ')))
                --cut;
            // No such place: the word is cut where the row is full. At least one character is
            // taken even if it is too wide, or the loop would not end.
            if (cut == start) cut = std::max(fit, start + 1);
            rows.push_back({i, start, cut - start});
            start = cut;
        } while (start < n);
    }
    // An empty memo still has one row, so the caret methods can index the result without a test.
    if (rows.empty()) rows.push_back({0, 0, 0});
    return rows;
}

// Takes the last row of the caret's line that starts at or before its column. At a wrap the caret
// therefore belongs to the lower row: with rows starting at 0 and 4, column 4 is on the second.
int TCustomMemo::CaretRow(const std::vector<TRow>& rows) const {
    int r = 0;
    for (int k = 0; k < int(rows.size()); ++k)
        if (rows[size_t(k)].line == FLine && rows[size_t(k)].start <= FCol) r = k;
    return r;
}

// The column in the whole line, not in the row, whose boundary is nearest to x. The x is measured
// from the start of the row's text.
int TCustomMemo::ColAtX(const TRow& row, int x) {
    String s = FLines->Count() ? FLines->Get(row.line) : String();
    TFont* f = ControlFont();
    int best = row.start, bestDist = std::abs(x);
    for (int i = 1; i <= row.len; ++i) {
        int w = TextWidthIn(f, s.substr(size_t(row.start), size_t(i)));
        if (std::abs(x - w) < bestDist) best = row.start + i, bestDist = std::abs(x - w);
    }
    return best;
}

int TCustomMemo::CaretX(const TRow& row) {
    String s = FLines->Count() ? FLines->Get(row.line) : String();
    return TextWidthIn(ControlFont(), s.substr(size_t(row.start), size_t(FCol - row.start)));
}

void TCustomMemo::MoveRows(int Delta) {
    auto rows = Rows();
    int r = CaretRow(rows);
    // The caret keeps its distance in pixels and not its column, so it goes straight up or down in
    // a proportional font. Beyond the first or last row it stays on that row.
    int x = CaretX(rows[size_t(r)]);
    int t = std::clamp(r + Delta, 0, int(rows.size()) - 1);
    FLine = FAnchorLine = rows[size_t(t)].line;
    FCol = FAnchorCol = ColAtX(rows[size_t(t)], x);
    Scrolled();
    Invalidate();
}

// To be called after the caret or the text has changed: scrolls just far enough to show the
// caret's row, then updates the caret and the bars. With five rows visible from 0, a caret on row
// 7 moves the top to 3.
void TCustomMemo::Scrolled() {
    auto rows = Rows();
    int vis = VisibleLines();
    int r = CaretRow(rows);
    if (r < FTopLine) FTopLine = r;
    if (r >= FTopLine + vis) FTopLine = r - vis + 1;
    FTopLine = std::clamp(FTopLine, 0, std::max(0, int(rows.size()) - 1));
    UpdateCaret();
    UpdateScrollBars();
}

void TCustomMemo::UpdateCaret() {
    if (!FCaretMade || !HandleAllocated()) return;
    TRect a = TextArea();
    int d = Margin();
    auto rows = Rows();
    int r = CaretRow(rows);
    int w = a.right - a.left - 2 * d;
    int x = a.left + d + CaretX(rows[size_t(r)]) - FLeftCol;
    // Scrolls by what is missing plus a third of the width, so that typing on does not scroll each
    // time. This happens only while the memo has its caret.
    if (x >= a.right - d) {
        FLeftCol += x - (a.right - d) + w / 3;
        Invalidate();
    } else if (x < a.left + d) {
        FLeftCol = std::max(0, FLeftCol - (a.left + d - x) - w / 3);
        Invalidate();
    }
    // Worked out again, because FLeftCol may just have changed.
    x = a.left + d + CaretX(rows[size_t(r)]) - FLeftCol;
    SetCaretPos(x, a.top + d + (r - FTopLine) * LineHeight());
}

void TCustomMemo::PaintTo(TCanvas* Canvas) {
    TFont* f = ControlFont();
    DrawEditFrame(Canvas, FBorderStyle, false, FrameBesideBars(FHandle, ClientRect()));
    TRect a = TextArea();
    Canvas->SetFont(f);
    if (!Enabled()) Canvas->Font()->SetColor(clGrayText);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect(a);
    int d = Margin();
    int h = LineHeight();
    auto rows = Rows();
    for (int i = FTopLine, y = a.top + d; i < int(rows.size()) && y < a.bottom; ++i, y += h) {
        const TRow& row = rows[size_t(i)];
        String s = FLines->Count()
                       ? FLines->Get(row.line).substr(size_t(row.start), size_t(row.len))
                       : String();
        int w = TextWidthIn(f, s);
        int x = a.left + d - FLeftCol;
        if (FAlignment == taRightJustify) x = a.right - d - w - 1;
        if (FAlignment == taCenter) x = (a.left + a.right - w) / 2;
        // Clipped to the formatting rectangle: the text area inside the margin.
        TRect band{a.left + d, y, a.right - d, std::min<int>(y + h, a.bottom - d)};
        Canvas->TextRect(band, x, y, s);
        // The selected part of this row, when the memo has the focus.
        int sa = OffsetOf(FAnchorLine, FAnchorCol), sb = OffsetOf(FLine, FCol);
        if (sa > sb) std::swap(sa, sb);
        int ra = OffsetOf(row.line, row.start), rb = ra + row.len;
        int from = std::max(sa, ra), to = std::min(sb, rb);
        bool past = sb > rb && sa <= rb; // the line break is selected too
        if (Focused() && sa != sb && (from < to || past)) {
            int xa = x + TextWidthIn(f, s.substr(0, size_t(std::max(0, from - ra))));
            // Four extra pixels mark a selection that goes on behind the end of the row, which
            // also makes a selected empty line visible.
            int xb = x + TextWidthIn(f, s.substr(0, size_t(std::max(0, to - ra)))) + (past ? 4 : 0);
            TRect sel{xa, band.top, xb, band.bottom};
            IntersectRect(&sel, &sel, &band);
            Canvas->Brush()->SetColor(clHighlight);
            Canvas->Font()->SetColor(clHighlightText);
            Canvas->TextRect(sel, x, y, s);
            // The next row is drawn with the same canvas and needs the ordinary colours.
            Canvas->Brush()->SetColor(Color());
            Canvas->Font()->SetColor(Enabled() ? f->Color() : clGrayText);
        }
    }
}

void TCustomMemo::PaintOutside(TCanvas* Canvas) {
    if (!FCtl3D) return;
    TRect r = BoundsRect();
    InflateRect(&r, 1, 1);
    Frame3D(Canvas, r, clBtnShadow, clBtnHighlight, 1);
}

// The text with a two-character break between lines. OffsetOf and PosOf count with the same 2, so
// all three must agree.
String TCustomMemo::Joined() const {
    String t;
    for (int i = 0; i < FLines->Count(); ++i) {
        if (i) t += "\r\n";
        t += FLines->Get(i);
    }
    return t;
}

int TCustomMemo::OffsetOf(int Line, int Col) const {
    int off = 0;
    for (int i = 0; i < Line && i < FLines->Count(); ++i) off += int(FLines->Get(i).size()) + 2;
    return off + Col;
}

void TCustomMemo::PosOf(int Offset, int& Line, int& Col) const {
    Line = 0;
    for (; Line + 1 < FLines->Count(); ++Line) {
        int len = int(FLines->Get(Line).size());
        if (Offset <= len) break;
        Offset -= len + 2;
    }
    Col = std::clamp(Offset, 0, FLines->Count() ? int(FLines->Get(Line).size()) : 0);
}

String TCustomMemo::SelText() const {
    int a = OffsetOf(FAnchorLine, FAnchorCol), b = OffsetOf(FLine, FCol);
    if (a > b) std::swap(a, b);
    return Joined().substr(size_t(a), size_t(b - a));
}

void TCustomMemo::SelectAll() {
    FAnchorLine = FAnchorCol = 0;
    int n = FLines->Count();
    FLine = std::max(0, n - 1);
    FCol = n ? int(FLines->Get(FLine).size()) : 0;
    Scrolled();
    Invalidate();
}

// The one way the memo's keys change the text: joins the lines, replaces the selected stretch and
// splits the result into lines again, so that inserting or deleting a break needs no special case.
void TCustomMemo::ReplaceSelection(const String& S) {
    if (FReadOnly) return;
    int a = OffsetOf(FAnchorLine, FAnchorCol), b = OffsetOf(FLine, FCol);
    if (a > b) std::swap(a, b);
    String t = Joined();
    String s = S;
    // Breaks count as two characters towards MaxLength. With a maximum of 10, a text of 9 with two
    // selected leaves 7, so three characters of the new text fit.
    if (FMaxLength > 0 && int(t.size()) - (b - a) + int(s.size()) > FMaxLength)
        s.resize(size_t(std::max(0, FMaxLength - (int(t.size()) - (b - a)))));
    if (a == b && s.empty()) return;
    t.replace(size_t(a), size_t(b - a), s);
    // Up to the end of the method linesChanged ignores what the strings report. It would otherwise
    // reset the caret, and OnChange would fire more than once.
    FlagGuard guard(FEditing);
    FLines->BeginUpdate();
    FLines->Clear();
    // The last piece is added before the loop ends, so a text without breaks gives one line, and
    // an empty text one empty line.
    for (size_t start = 0;;) {
        size_t e = t.find("\r\n", start);
        FLines->Add(t.substr(start, e == String::npos ? String::npos : e - start));
        if (e == String::npos) break;
        start = e + 2;
    }
    FLines->EndUpdate();
    PosOf(a + int(s.size()), FLine, FCol);
    FAnchorLine = FLine;
    FAnchorCol = FCol;
    Changed();
}

void TCustomMemo::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    int n = FLines->Count();
    auto len = [this](int l) { return l < FLines->Count() ? int(FLines->Get(l).size()) : 0; };
    bool ext = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    // The methods that move the caret drop the selection. The old anchor is kept here and put back
    // below when Shift is held.
    int al = FAnchorLine, ac = FAnchorCol;
    bool moved = true;
    switch (Key) {
    case VK_LEFT:
        if (FCol > 0)
            SetCaret(FLine, FCol - 1);
        else if (FLine > 0)
            SetCaret(FLine - 1, len(FLine - 1));
        break;
    case VK_RIGHT:
        if (FCol < len(FLine))
            SetCaret(FLine, FCol + 1);
        else if (FLine + 1 < n)
            SetCaret(FLine + 1, 0);
        break;
    case VK_UP:
        MoveRows(-1);
        break;
    case VK_DOWN:
        MoveRows(1);
        break;
    case VK_PRIOR:
        // The view is moved by a page before the caret, so both go together instead of the caret
        // only just coming into view.
        FTopLine = std::max(0, FTopLine - VisibleLines());
        MoveRows(-VisibleLines());
        break;
    case VK_NEXT:
        FTopLine =
            std::min(std::max(0, int(Rows().size()) - VisibleLines()), FTopLine + VisibleLines());
        MoveRows(VisibleLines());
        break;
    case VK_HOME:
        SetCaret(ctrl ? 0 : FLine, 0);
        break;
    case VK_END:
        if (ctrl)
            SetCaret(n - 1, len(n - 1));
        else
            SetCaret(FLine, len(FLine));
        break;
    default:
        moved = false;
    }
    if (moved) {
        if (ext) {
            FAnchorLine = al;
            FAnchorCol = ac;
            Invalidate();
        }
        Key = 0;
        return;
    }
    bool sel = FAnchorLine != FLine || FAnchorCol != FCol;
    switch (Key) {
    case VK_DELETE:
        if (ext) {
            if (sel) SetClipboardText(SelText());
        } else if (!sel) {
            // Stretches the selection over the next character, or over the two of the break at the
            // end of a line: in "ab", "cd" at (0, 2) the anchor goes to offset 4, which is (1, 0),
            // and the two lines are joined. At the very end of the text nothing is selected and
            // nothing deleted.
            PosOf(OffsetOf(FLine, FCol) + (FCol < len(FLine) ? 1 : 2), FAnchorLine, FAnchorCol);
        }
        ReplaceSelection("");
        break;
    case VK_INSERT:
        if (ctrl && sel) SetClipboardText(SelText());
        if (ext) ReplaceSelection(ClipboardText());
        break;
    case 'A':
    case 'C':
    case 'X':
    case 'V':
        if (!ctrl) return;
        if (Key == 'A') SelectAll();
        if ((Key == 'C' || Key == 'X') && sel) SetClipboardText(SelText());
        if (Key == 'X') ReplaceSelection("");
        if (Key == 'V') ReplaceSelection(ClipboardText());
        break;
    default:
        return;
    }
    Key = 0;
}

void TCustomMemo::KeyPress(char& Key) {
    inherited::KeyPress(Key);
    if (Key == 0 || FReadOnly) return;
    bool sel = FAnchorLine != FLine || FAnchorCol != FCol;
    if (Key == '\r') {
        ReplaceSelection("\r\n");
    } else if (Key == '\b') {
        if (!sel) {
            int off = OffsetOf(FLine, FCol);
            if (off == 0) return;
            // One character back, or two at the start of a line, where the break is removed and
            // the line joins the one above.
            PosOf(off - (FCol > 0 ? 1 : 2), FAnchorLine, FAnchorCol);
        }
        ReplaceSelection("");
    } else if (uint8_t(Key) >= 32 || Key == '\t') {
        ReplaceSelection(String(1, Key));
    }
}

void TCustomMemo::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    TRect a = TextArea();
    if (!PtInRect(&a, {X, Y})) return;
    auto rows = Rows();
    // The row under the pointer; a press below the last row counts for the last one.
    int r = std::clamp(FTopLine + (Y - a.top - Margin()) / LineHeight(), 0, int(rows.size()) - 1);
    FLine = rows[size_t(r)].line;
    FCol = ColAtX(rows[size_t(r)], X - a.left - Margin() + FLeftCol);
    if (!Shift.Contains(ssShift)) {
        FAnchorLine = FLine;
        FAnchorCol = FCol;
    }
    Scrolled();
    Invalidate();
}

void TCustomMemo::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    if (!FControlState.Contains(csLButtonDown) || !MouseCapture()) return;
    TRect a = TextArea();
    auto rows = Rows();
    int r = std::clamp(FTopLine + (Y - a.top - Margin()) / LineHeight(), 0, int(rows.size()) - 1);
    int line = rows[size_t(r)].line;
    int col = ColAtX(rows[size_t(r)], X - a.left - Margin() + FLeftCol);
    // Most small movements stay on the same character and need no repaint. The anchor is not
    // touched, so the selection follows the pointer.
    if (line == FLine && col == FCol) return;
    FLine = line;
    FCol = col;
    Scrolled();
    Invalidate();
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
    // The memo asks for all keys, so Return starts a new line instead of clicking the form's
    // default button.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
}

void TCustomMemo::WMSetFocus(TMessage& Message) {
    inherited::WMSetFocus(Message);
    if (!HandleAllocated() || FHandle != GetFocus()) return;
    CreateCaret(FHandle, 0, 1, LineHeight());
    FCaretMade = true;
    UpdateCaret();
    ShowCaret(FHandle);
}

void TCustomMemo::WMKillFocus(TMessage& Message) {
    if (FCaretMade) {
        DestroyCaret();
        FCaretMade = false;
    }
    inherited::WMKillFocus(Message);
}

// ---- TScrollBar
// -----------------------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* AOwner) : TStdControl(AOwner) {
    FTabStop = true;
    SetBounds(0, 0, 121, Integer(GetSystemMetrics(SM_CYHSCROLL)));
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (Value == FKind) return;
    FKind = Value;
    // Turning the bar swaps its width and height. While a form is being read the stored size is
    // left as it is.
    if (!ComponentState().Contains(csReading) && !ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

// The setters' common check. A reversed range is refused before anything is stored, so the old
// values stay. A position outside the range is moved to its end: 50 in a range of 0 to 30 becomes
// 30, and OnChange fires.
void TScrollBar::SetParams(Integer APosition, Integer AMin, Integer AMax) {
    if (AMax < AMin) throw EInvalidOperation("Scroll bar property out of range");
    Integer p = std::clamp(APosition, AMin, AMax);
    bool changed = p != FPosition;
    FMin = AMin;
    FMax = AMax;
    FPosition = p;
    Invalidate();
    // A position read from a stored form is no change by the user or the program.
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
    if (changed) OnChange(this);
}

void TScrollBar::MoveBy(int Delta) {
    // Added and limited as int, before it is narrowed to Integer, so a large step at the end of
    // the range cannot wrap round.
    SetPosition(Integer(std::clamp(int(FPosition) + Delta, int(FMin), int(FMax))));
}

void TScrollBar::PaintTo(TCanvas* Canvas) {
    TRect r = ClientRect();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(r);
    // The position as a fraction: 25 in 0 to 100 gives 0.25. An empty range gives 0.0 and so
    // avoids a division by zero. The page of 0.0 passed below keeps the thumb at its fixed size.
    double pos = FMax > FMin ? double(FPosition - FMin) / double(FMax - FMin) : 0.0;
    DrawScrollBars(Canvas, r, FKind == sbVertical ? ssVertical : ssHorizontal, pos, pos, 0.0);
}

namespace {
struct BarGeometry {
    int along, length, arrow, thumb;
};
// The point along the bar and the lengths that HitScroll needs. The thumb's length has to be the
// same as in Vert (plus the inset) and Horz (minus it), or clicks would miss what is drawn.
BarGeometry Geometry(bool vertical, TRect r, int x, int y) {
    int inset = NewLookActive ? 1 : 0;
    if (vertical) {
        int cyv = GetSystemMetrics(SM_CYVSCROLL);
        return {y - r.top, r.bottom - r.top, cyv, cyv + inset};
    }
    int cxh = GetSystemMetrics(SM_CXHSCROLL);
    return {x - r.left, r.right - r.left, cxh, cxh - inset};
}
} // namespace

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    BarGeometry g = Geometry(FKind == sbVertical, ClientRect(), X, Y);
    double pos = FMax > FMin ? double(FPosition - FMin) / double(FMax - FMin) : 0.0;
    // A press on an arrow or the track makes one step; a press on the thumb only starts the
    // dragging that MouseMove carries on.
    switch (HitScroll(g.along, g.length, g.arrow, g.thumb, pos)) {
    case ScrollHit::LineUp:
        MoveBy(-FSmallChange);
        break;
    case ScrollHit::LineDown:
        MoveBy(FSmallChange);
        break;
    case ScrollHit::PageUp:
        MoveBy(-FLargeChange);
        break;
    case ScrollHit::PageDown:
        MoveBy(FLargeChange);
        break;
    case ScrollHit::Thumb:
        FThumbDrag = true;
        break;
    case ScrollHit::None:
        break;
    }
}

void TScrollBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    if (!FThumbDrag) return;
    BarGeometry g = Geometry(FKind == sbVertical, ClientRect(), X, Y);
    // The same travel as in the drawing code, and at least 1 because it is divided by below.
    int travel = std::max(1, g.length - 2 * g.arrow - g.thumb + 2);
    // The middle of the thumb follows the pointer. Beyond either end it stays at that end.
    int along = std::clamp(g.along - g.arrow - g.thumb / 2, 0, travel);
    // Half the travel is added to round to the nearest position. With a length of 200, arrows and
    // thumb of 16 and a range of 0 to 100, the point 101 gives along = 77 and (7700 + 77) / 154 =
    // 50.
    SetPosition(Integer(FMin + (long(FMax - FMin) * along + travel / 2) / travel));
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    FThumbDrag = false;
    inherited::MouseUp(Button, Shift, X, Y);
}

void TScrollBar::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
        MoveBy(-FSmallChange);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        MoveBy(FSmallChange);
        break;
    case VK_PRIOR:
        MoveBy(-FLargeChange);
        break;
    case VK_NEXT:
        MoveBy(FLargeChange);
        break;
    case VK_HOME:
        SetPosition(FMin);
        break;
    case VK_END:
        SetPosition(FMax);
        break;
    default:
        return;
    }
    Key = 0;
}

void TScrollBar::WMGetDlgCode(TMessage& Message) {
    Message.Result = DLGC_WANTARROWS;
}

// ---- Registration
// -------------------------------------------------------------------------------------

namespace {

// Makes the classes and their properties known by name. The properties stand with the TCustom
// classes, while TLabel, TEdit, TListBox, TComboBox and TMemo add none here. Each base class is
// registered before those derived from it.
void RegisterStdControls() {
    RegisterClass<TCustomLabel>()
        .Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
              &TCustomLabel::Alignment, &TCustomLabel::SetAlignment)
        .Boolean("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize)
        .Component("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl)
        .Boolean("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar)
        .Boolean("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent)
        .Boolean("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap);
    RegisterClass<TLabel>();
    RegisterClass<TStdControl>();
    RegisterClass<TCustomEdit>()
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TCustomEdit::BorderStyle,
              &TCustomEdit::SetBorderStyle)
        .Str("Text", &TCustomEdit::Text, &TCustomEdit::SetText)
        .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
        .Enum("CharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"}, &TCustomEdit::CharCase,
              &TCustomEdit::SetCharCase)
        .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
        .Boolean("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize)
        .Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
        // PasswordChar is stored as a character ('*' or #0).
        .Str(
            "PasswordChar",
            [](TCustomEdit* e) {
                // No password character is given out as an empty string, and the setter below
                // turns an empty string back into '\0', so the two directions agree.
                return e->PasswordChar() ? String(1, e->PasswordChar()) : String();
            },
            [](TCustomEdit* e, const String& s) { e->SetPasswordChar(s.empty() ? '\0' : s[0]); })
        .Event("OnChange", &TCustomEdit::OnChange);
    RegisterClass<TEdit>();
    RegisterClass<TButton>()
        .Boolean("Default", &TButton::Default, &TButton::SetDefault)
        .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel)
        .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult);
    RegisterClass<TButtonControl>();
    RegisterClass<TCheckBox>()
        .Enum("Alignment", {"taLeftJustify", "taRightJustify"}, &TCheckBox::Alignment,
              &TCheckBox::SetAlignment)
        .Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
        .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
        .Enum("State", {"cbUnchecked", "cbChecked", "cbGrayed"}, &TCheckBox::State,
              &TCheckBox::SetState);
    RegisterClass<TRadioButton>()
        .Enum("Alignment", {"taLeftJustify", "taRightJustify"}, &TRadioButton::Alignment,
              &TRadioButton::SetAlignment)
        .Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked);
    RegisterClass<TGroupBox>();
    RegisterClass<TCustomListBox>()
        .Object("Items", &TCustomListBox::Items)
        .Integer("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex)
        .Integer("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
        .Boolean("IntegralHeight", &TCustomListBox::IntegralHeight,
                 &TCustomListBox::SetIntegralHeight)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TCustomListBox::BorderStyle,
              &TCustomListBox::SetBorderStyle)
        .Event("OnChange", &TCustomListBox::OnChange);
    RegisterClass<TListBox>();
    RegisterClass<TCustomComboBox>()
        .Enum(
            "Style",
            {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"},
            &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
        .Object("Items", &TCustomComboBox::Items)
        .Integer("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex)
        .Integer("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
        .Integer("DropDownCount", &TCustomComboBox::DropDownCount,
                 &TCustomComboBox::SetDropDownCount)
        .Event("OnDropDown", &TCustomComboBox::OnDropDown);
    RegisterClass<TComboBox>();
    RegisterClass<TCustomMemo>()
        .Object("Lines", &TCustomMemo::Lines)
        .Enum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"},
              &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars)
        .Boolean("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap)
        .Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TCustomMemo::Alignment,
              &TCustomMemo::SetAlignment)
        .Boolean("ReadOnly", &TCustomMemo::ReadOnly, &TCustomMemo::SetReadOnly)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TCustomMemo::BorderStyle,
              &TCustomMemo::SetBorderStyle)
        .Integer("MaxLength", &TCustomMemo::MaxLength, &TCustomMemo::SetMaxLength)
        .Event("OnChange", &TCustomMemo::OnChange);
    RegisterClass<TMemo>();
    RegisterClass<TScrollBar>()
        .Enum("Kind", {"sbHorizontal", "sbVertical"}, &TScrollBar::Kind, &TScrollBar::SetKind)
        .Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin)
        .Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax)
        .Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition)
        .Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange)
        .Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange)
        .Event("OnChange", &TScrollBar::OnChange);
}

} // namespace

void StdCtrlsInitialization() {
    ControlsInitialization();
    // The standard controls are registered on the first call only. ControlsInitialization is
    // called each time, before this test.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterStdControls();
}
