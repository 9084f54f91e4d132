// Graphics: colour names, the graphics objects, the canvas and the bitmap.
#include "platform/vcl/Graphics.h"

#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/image/BmpReader.h"
#include "platform/win/system/SysColors.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Turns colour names into values, wraps fonts, pens, brushes and bitmaps around GDI handles, and
// draws with them through a canvas. Handles are made on first request; equal fonts, pens and solid
// brushes come from one counted cache. A setter calls Changed, which lets the canvas select the
// new object before the old one is released. Drawing methods follow the order Changing, device
// context, GDI call, Changed, because Changing on a bitmap's canvas may copy a shared picture and
// swap the context. At the end come the routines that register these classes and read stored
// bitmap and picture data.
struct ColorName {
    TColor Color;
    const char* Name;
};

// clLtGray and clDkGray read as their fixed twins but are written under the main names.
const ColorName kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
};

} // namespace

// Compares without regard to case and leaves Color untouched when no name matches, so a caller may
// go on to try another reading, as StringToColor does.
bool IdentToColor(const String& Ident, TColor& Color) {
    for (const ColorName& c : kColors)
        if (CompareText(Ident, c.Name) == 0) return Color = c.Color, true;
    return false;
}

// The first entry with the value wins, so the order of kColors decides which of two names for one
// value is written. Ident is untouched when the colour has no name.
bool ColorToIdent(TColor Color, String& Ident) {
    for (const ColorName& c : kColors)
        if (c.Color == Color) return Ident = c.Name, true;
    return false;
}

String ColorToString(TColor Color) {
    String s;
    if (ColorToIdent(Color, s)) return s;
    // The cast keeps a value with the top bit set from being treated as a negative number. An
    // unnamed colour such as 0x123456 is written as $00123456, padded to eight digits.
    return "$" + IntToHex(static_cast<uint32_t>(Color), 8);
}

// Tries the names first and hands everything else to StrToInt, so text that is neither a name nor
// a number fails in whatever way StrToInt fails.
TColor StringToColor(const String& S) {
    TColor c;
    if (IdentToColor(S, c)) return c;
    return StrToInt(S);
}

win::COLORREF ColorToRGB(TColor Color) {
    return win::ColorToRGB(Color);
}

// --- font, pen, brush -----------------------------------------------------------------------

namespace {
// The resource cache: one GDI object per distinct font, pen or plain brush, counted by the
// graphics objects that hold it and deleted when the last one lets it go, so that a form of N
// controls in one font and colour makes one font and one brush, not N. Lookups cost a map
// search.
struct ResourceKey {
    // The kind keeps objects apart whose other numbers agree: a solid black pen of width 0 and a
    // solid black brush both have zeros in a, b and c, and differ only here.
    int kind; // 0 font, 1 pen, 2 brush
    // The meaning depends on the kind. A font stores its height, its weight with the style bits,
    // and its pitch; a pen stores style, width and RGB; a brush uses c alone, for its RGB. Only
    // fonts fill in face.
    int a, b, c;
    std::string face;
    auto operator<=>(const ResourceKey&) const = default;
};
// Two maps describe the same set of objects and must change together: byKey finds an object to
// share, byHandle leads from a bare handle back to its entry when a holder lets go.
struct ResourceCache {
    struct Entry {
        win::HGDIOBJ handle;
        // The number of Acquire calls not yet matched by a ReleaseHandle; the entry leaves both
        // maps when it drops to zero.
        int users;
    };
    std::map<ResourceKey, Entry> byKey;
    std::map<win::HGDIOBJ, ResourceKey> byHandle;
};
ResourceCache& Resources() {
    static ResourceCache cache;
    return cache;
}

// The cached object of `key`, made by `make` the first time; 0 when it cannot be made.
template <typename Make> win::HGDIOBJ Acquire(const ResourceKey& key, Make make) {
    // Each successful call adds one user, the first by making the entry with a count of 1, and
    // must be paired with one ReleaseHandle. If two fonts ask for the same key, the second gets
    // the first one's handle and the count becomes 2.
    ResourceCache& c = Resources();
    if (auto it = c.byKey.find(key); it != c.byKey.end()) {
        ++it->second.users;
        return it->second.handle;
    }
    win::HGDIOBJ h = make();
    // A failed creation is not stored, so the next request for the same key tries again instead of
    // finding a zero handle.
    if (!h) return 0;
    c.byKey.emplace(key, ResourceCache::Entry{h, 1});
    c.byHandle.emplace(h, key);
    return h;
}
} // namespace

TGraphicsObject::~TGraphicsObject() {
    // A stock object belongs to the system and was never counted here, so it is not released.
    if (FHandle && !FStockHandle) ReleaseHandle(FHandle);
}

void TGraphicsObject::ReleaseHandle(win::HGDIOBJ Handle) {
    ResourceCache& c = Resources();
    auto k = c.byHandle.find(Handle);
    // Pattern and hatched brushes are made without Acquire and have a single holder, so a handle
    // unknown to the cache is deleted at once.
    if (k == c.byHandle.end()) {
        win::DeleteObject(Handle);
        return;
    }
    auto e = c.byKey.find(k->second);
    // Other graphics objects still use the handle; deleting it now would take the font, pen or
    // brush away from them.
    if (--e->second.users > 0) return;
    win::DeleteObject(Handle);
    c.byKey.erase(e);
    c.byHandle.erase(k);
}

// The handle is cleared before OnChange runs, so a canvas listening there calls Handle() and
// selects a freshly acquired object. Only then is the old one released, when that canvas no longer
// has it selected. It also saves work: after a change of pen mode the key is the same, so the
// count goes from 1 to 2 and back to 1 and the GDI pen survives.
void TGraphicsObject::Changed() {
    win::HGDIOBJ old = FHandle;
    bool stock = FStockHandle;
    FHandle = 0;
    FStockHandle = false;
    OnChange(this);
    if (old && !stock) ReleaseHandle(old);
}

uintptr_t TFont::NextSerialNumber() {
    static uintptr_t counter = 0;
    return ++counter;
}

void TFont::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TFont::SetHeight(Integer Value) {
    if (FHeight == Value) return;
    FHeight = Value;
    Changed();
}

namespace {
// a * b / c rounded half away from zero, as the platform's MulDiv.
int mulDiv(int a, int b, int c) {
    int64_t p = int64_t{a} * b;
    int64_t q = (std::abs(p) * 2 + c) / (2 * int64_t{c});
    return static_cast<int>(p < 0 ? -q : q);
}
} // namespace

// A negative height measures the characters and a positive one the whole cell, so the sign is
// turned to give a positive point size for the usual negative height. At 96 pixels per inch a
// height of -11 gives 8 points.
Integer TFont::Size() const {
    return static_cast<Integer>(-mulDiv(FHeight, 72, FPixelsPerInch));
}
// Stores no size of its own but converts it to a height, so Size() reads back a rounded value. At
// 96 pixels per inch, 8 points become a height of -11.
void TFont::SetSize(Integer Value) {
    SetHeight(static_cast<Integer>(-mulDiv(Value, FPixelsPerInch, 72)));
}

void TFont::SetName(const String& Value) {
    // An empty name is ignored and the present face stays.
    if (FName == Value || Value.empty()) return;
    FName = Value;
    Changed();
}

void TFont::SetStyle(TFontStyles Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value) {
    if (FPitch == Value) return;
    FPitch = Value;
    Changed();
}

win::HFONT TFont::Handle() {
    if (!FHandle) {
        win::LOGFONT lf;
        lf.lfHeight = FHeight;
        lf.lfWeight = FStyle.Contains(fsBold) ? win::FW_BOLD : win::FW_NORMAL;
        lf.lfItalic = FStyle.Contains(fsItalic);
        lf.lfUnderline = FStyle.Contains(fsUnderline);
        lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
        lf.lfCharSet = win::DEFAULT_CHARSET;
        // Indexed by FPitch, so the entries must stay in the order default, variable, fixed, the
        // same order as the names registered for the Pitch property.
        static const win::BYTE pitches[] = {win::DEFAULT_PITCH, win::VARIABLE_PITCH,
                                            win::FIXED_PITCH};
        lf.lfPitchAndFamily = pitches[FPitch];
        std::strncpy(lf.lfFaceName, FName.c_str(), win::LF_FACESIZE - 1);
        // The key must cover each LOGFONT field that can vary; one left out would let two
        // different fonts share a handle. The weight fits in the low 16 bits and the styles sit
        // above it, so bold italic is 700 + 65536 = 66236. The character set is constant here and
        // needs no place.
        ResourceKey key{0, lf.lfHeight,
                        lf.lfWeight | lf.lfItalic << 16 | lf.lfUnderline << 17 |
                            lf.lfStrikeOut << 18,
                        lf.lfPitchAndFamily, lf.lfFaceName};
        FHandle = Acquire(key, [&] { return win::CreateFontIndirect(&lf); });
        if (!FHandle) throw EOutOfResources("Out of system resources (font " + FName + ")");
    }
    return FHandle;
}

void TFont::Assign(TPersistent* Source) {
    if (auto* f = dynamic_cast<TFont*>(Source)) {
        if (f == this) return;
        // The fields are copied directly instead of through the setters, so listeners get one
        // notification for the whole change and no half-copied font is ever created. The pixels
        // per inch come along too, so that the same height still reads as the same point size.
        FColor = f->FColor;
        FHeight = f->FHeight;
        FName = f->FName;
        FStyle = f->FStyle;
        FPitch = f->FPitch;
        FPixelsPerInch = f->FPixelsPerInch;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TPen::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TPen::SetWidth(Integer Value) {
    // A negative width is ignored without an error.
    if (FWidth == Value || Value < 0) return;
    FWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value) {
    if (FMode == Value) return;
    FMode = Value;
    Changed();
}

win::HPEN TPen::Handle() {
    if (!FHandle) {
        // Indexed by FStyle, so the order must follow the enumeration; the sixth entry, PS_NULL,
        // is the style registered as psClear.
        static const int styles[] = {win::PS_SOLID,      win::PS_DASH,       win::PS_DOT,
                                     win::PS_DASHDOT,    win::PS_DASHDOTDOT, win::PS_NULL,
                                     win::PS_INSIDEFRAME};
        win::COLORREF rgb = ColorToRGB(FColor);
        // The key holds the resolved RGB, so a system colour and a fixed colour of equal value
        // share one pen. The mode is left out because it is a setting of the device context, which
        // TCanvas::selectPen applies.
        FHandle = Acquire({1, styles[FStyle], FWidth, int(rgb), {}},
                          [&] { return win::CreatePen(styles[FStyle], FWidth, rgb); });
        if (!FHandle) throw EOutOfResources("Out of system resources (pen)");
    }
    return FHandle;
}

void TPen::Assign(TPersistent* Source) {
    if (auto* p = dynamic_cast<TPen*>(Source)) {
        if (p == this) return;
        FColor = p->FColor;
        FWidth = p->FWidth;
        FStyle = p->FStyle;
        FMode = p->FMode;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
    // Setting a colour on a clear brush makes it solid, even when the colour itself is the same;
    // that is why equal colours return early only for other styles.
    if (FColor == Value && FStyle != bsClear) return;
    FColor = Value;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

// Keeps the pointer, not a copy, so the bitmap must outlive its use by the brush. There is no
// check for an equal value: setting the same bitmap again drops the old pattern brush, and the
// next one is built from the current pixels.
void TBrush::SetBitmap(TBitmap* Value) {
    FBitmap = Value;
    Changed();
}

// A bitmap that is not empty takes precedence over style and colour; an empty one is passed over
// as if none were set. Only solid brushes go through the cache.
win::HBRUSH TBrush::Handle() {
    if (!FHandle) {
        if (FBitmap && !FBitmap->Empty()) {
            FHandle = win::CreatePatternBrush(FBitmap->Handle());
        } else if (FStyle == bsClear) {
            FHandle = win::GetStockObject(win::NULL_BRUSH);
            // Marks the handle so that neither Changed nor the destructor tries to release it.
            FStockHandle = true;
        } else if (FStyle == bsSolid) {
            win::COLORREF rgb = ColorToRGB(FColor);
            FHandle = Acquire({2, 0, 0, int(rgb), {}}, [&] { return win::CreateSolidBrush(rgb); });
        } else {
            win::LOGBRUSH lb;
            lb.lbStyle = win::BS_HATCHED;
            lb.lbColor = ColorToRGB(FColor);
            // The hatch styles follow bsHorizontal in the same order as the system's hatch
            // numbers, so the difference is the hatch: bsHorizontal gives 0 and bsDiagCross gives
            // 5.
            lb.lbHatch = static_cast<win::HBITMAP>(FStyle - bsHorizontal);
            FHandle = win::CreateBrushIndirect(&lb);
            // A GDI without that hatch paints the colour instead.
            if (!FHandle) FHandle = win::CreateSolidBrush(ColorToRGB(FColor));
        }
        if (!FHandle) throw EOutOfResources("Out of system resources (brush)");
    }
    return FHandle;
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* b = dynamic_cast<TBrush*>(Source)) {
        if (b == this) return;
        FColor = b->FColor;
        FStyle = b->FStyle;
        // Only the pointer is copied, so both brushes then refer to the same bitmap object.
        FBitmap = b->FBitmap;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

// --- TCanvas --------------------------------------------------------------------------------

namespace {

// A memory DC with a bitmap of its own, freed with it.
struct ScratchDC {
    win::HDC dc = 0;
    win::HBITMAP bitmap = 0;
    win::HGDIOBJ old = 0;
    ScratchDC(int w, int h, bool mono) {
        dc = win::CreateCompatibleDC(0);
        bitmap = win::CreateBitmap(std::max(w, 1), std::max(h, 1), 1, mono ? 1 : 32, nullptr);
        if (!dc || !bitmap) {
            // A destructor does not run for an object whose constructor throws, so whichever of
            // the two handles was made has to be freed here.
            release();
            throw EOutOfResources("Out of system resources (bitmap)");
        }
        old = win::SelectObject(dc, bitmap);
    }
    ~ScratchDC() { release(); }
    void release() {
        // The bitmap must be out of the DC before it is deleted, so the DC's first bitmap goes
        // back in, then the DC goes, then the bitmap.
        if (dc && old) win::SelectObject(dc, old);
        if (dc) win::DeleteDC(dc);
        if (bitmap) win::DeleteObject(bitmap);
        dc = 0;
        bitmap = 0;
    }
    ScratchDC(const ScratchDC&) = delete;
    ScratchDC& operator=(const ScratchDC&) = delete;
};

// Indexed by the pen mode; the order must match the enumeration, which the list of Mode names in
// RegisterGraphicsClasses also follows.
const int kRop2[] = {
    win::R2_BLACK,       win::R2_WHITE,      win::R2_NOP,         win::R2_NOT,
    win::R2_COPYPEN,     win::R2_NOTCOPYPEN, win::R2_MERGEPENNOT, win::R2_MASKPENNOT,
    win::R2_MERGENOTPEN, win::R2_MASKNOTPEN, win::R2_MERGEPEN,    win::R2_NOTMERGEPEN,
    win::R2_MASKPEN,     win::R2_NOTMASKPEN, win::R2_XORPEN,      win::R2_NOTXORPEN};

} // namespace

TCanvas::TCanvas() {
    // These handlers keep the device context in step with the three objects. If one were replaced,
    // a change would release an object that is still selected in the context.
    FFont.OnChange = TNotifyEvent(this, &TCanvas::fontChanged);
    FPen.OnChange = TNotifyEvent(this, &TCanvas::penChanged);
    FBrush.OnChange = TNotifyEvent(this, &TCanvas::brushChanged);
}

TCanvas::~TCanvas() {
    SetHandle(0);
}

void TCanvas::Changing() {
    OnChanging(this);
}
void TCanvas::Changed() {
    OnChange(this);
}

// Gets a context without announcing a change, so reading and measuring can use it without forcing
// a shared bitmap to be copied. CreateHandle has to supply the context through SetHandle; if none
// is set by then, drawing is refused.
win::HDC TCanvas::ensureHandle() {
    if (!FHandle) {
        CreateHandle();
        if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
    }
    return FHandle;
}

// Whoever holds the raw context may draw with it, so Changing runs first and a bitmap makes its
// picture private. Nothing reports the end of such drawing: Changed is not called.
win::HDC TCanvas::Handle() {
    Changing();
    return ensureHandle();
}

void TCanvas::SetHandle(win::HDC Value) {
    if (FHandle == Value) return;
    if (FHandle) {
        // Put the DC's own objects back, so that ours can be deleted.
        if (FOldFont) win::SelectObject(FHandle, FOldFont);
        if (FOldPen) win::SelectObject(FHandle, FOldPen);
        if (FOldBrush) win::SelectObject(FHandle, FOldBrush);
        // Cleared so that the select methods remember the original objects of the next context,
        // not those of this one.
        FOldFont = FOldPen = FOldBrush = 0;
    }
    FHandle = Value;
    if (FHandle) {
        selectFont();
        selectPen();
        selectBrush();
    }
}

void TCanvas::selectFont() {
    win::HGDIOBJ old = win::SelectObject(FHandle, FFont.Handle());
    // Only the first selection returns the context's own font; later ones return a font of ours,
    // which must not be remembered as the one to put back.
    if (!FOldFont) FOldFont = old;
    win::SetTextColor(FHandle, ColorToRGB(FFont.Color()));
}

void TCanvas::selectPen() {
    win::HGDIOBJ old = win::SelectObject(FHandle, FPen.Handle());
    if (!FOldPen) FOldPen = old;
    win::SetROP2(FHandle, kRop2[FPen.Mode()]);
}

void TCanvas::selectBrush() {
    win::HGDIOBJ old = win::SelectObject(FHandle, FBrush.Handle());
    if (!FOldBrush) FOldBrush = old;
    win::SetBkColor(FHandle, ColorToRGB(FBrush.Color()));
    // With a clear brush the gaps behind text and broken lines stay as they are; otherwise they
    // are filled with the brush colour set on the line above.
    win::SetBkMode(FHandle, FBrush.Style() == bsClear ? win::TRANSPARENT : win::OPAQUE);
}

void TCanvas::fontChanged(TObject*) {
    if (FHandle) selectFont();
}
void TCanvas::penChanged(TObject*) {
    if (FHandle) selectPen();
}
void TCanvas::brushChanged(TObject*) {
    if (FHandle) selectBrush();
}

void TCanvas::FillRect(const TRect& R) {
    Changing();
    win::FillRect(ensureHandle(), &R, FBrush.Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& R) {
    Changing();
    win::FrameRect(ensureHandle(), &R, FBrush.Handle());
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    Changing();
    win::Rectangle(ensureHandle(), X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::MoveTo(int X, int Y) {
    win::MoveToEx(ensureHandle(), X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
    Changing();
    win::LineTo(ensureHandle(), X, Y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
    Changing();
    win::Polyline(ensureHandle(), Points.data(), static_cast<int>(Points.size()));
    Changed();
}

TPoint TCanvas::PenPos() {
    TPoint p;
    win::GetCurrentPositionEx(ensureHandle(), &p);
    return p;
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
    Changing();
    win::TextOut(ensureHandle(), X, Y, Text.data(), static_cast<int>(Text.size()));
    // Leaves the pen at the right end of the text, on the same Y: text 40 pixels wide written at X
    // = 10 leaves it at 50. FHandle can be used directly because ensureHandle has just filled it.
    win::MoveToEx(FHandle, X + TextWidth(Text), Y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const String& Text) {
    Changing();
    // The text is clipped to R in either case. Unless the brush is clear, the whole rectangle is
    // also filled with the background colour, which replaces whatever stood there before.
    win::UINT options = win::ETO_CLIPPED | (FBrush.Style() != bsClear ? win::ETO_OPAQUE : 0u);
    win::ExtTextOut(ensureHandle(), X, Y, options, &R, Text.data(), static_cast<int>(Text.size()),
                    nullptr);
    Changed();
}

int TCanvas::TextWidth(const String& Text) {
    // 0 when the text cannot be measured.
    win::SIZE size{0, 0};
    // Measuring does not call Changing, so it neither copies a shared picture nor reports a
    // change.
    if (!win::GetTextExtentPoint(ensureHandle(), Text.data(), static_cast<int>(Text.size()), &size))
        return 0;
    return size.cx;
}

int TCanvas::TextHeight(const String& Text) {
    win::SIZE size{0, 0};
    if (!win::GetTextExtentPoint(ensureHandle(), Text.data(), static_cast<int>(Text.size()), &size))
        return 0;
    return size.cy;
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic) {
    // No change is announced when there is nothing to draw.
    if (!Graphic || Graphic->Empty()) return;
    Changing();
    // A two-colour picture's set bits take the brush colour, its clear bits the font colour.
    win::SetBkColor(ensureHandle(), ColorToRGB(FBrush.Color()));
    win::SetTextColor(FHandle, ColorToRGB(FFont.Color()));
    Graphic->Draw(this, R);
    Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    StretchDraw(Rect(X, Y, X + Graphic->Width(), Y + Graphic->Height()), Graphic);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    // The source context is taken before this canvas's Changing. If two bitmaps share a picture,
    // Handle() gives the source its own copy first, so the context read from stays valid.
    win::HDC src = Canvas->Handle();
    Changing();
    win::StretchBlt(ensureHandle(), Dest.left, Dest.top, Dest.right - Dest.left,
                    Dest.bottom - Dest.top, src, Source.left, Source.top,
                    Source.right - Source.left, Source.bottom - Source.top, FCopyMode);
    Changed();
}

// Works in three steps: copy the picture, build a one-bit mask of the pixels equal to Color, then
// paint the canvas's brush through that mask. The other pixels keep the copied picture.
void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    if (!Bitmap || Bitmap->Empty()) return;
    int sw = Source.right - Source.left, sh = Source.bottom - Source.top;
    int dw = Dest.right - Dest.left, dh = Dest.bottom - Dest.top;
    // Empty and mirrored rectangles draw nothing.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    // The picture is only read, so its context is taken without making the bitmap private.
    win::HDC src = Bitmap->imageDC();
    Changing();
    win::HDC dst = ensureHandle();
    // The picture itself.
    win::StretchBlt(dst, Dest.left, Dest.top, dw, dh, src, Source.left, Source.top, sw, sh,
                    win::SRCCOPY);
    // A mask whose bits are set where the picture had Color.
    ScratchDC mask(sw, sh, true);
    if (Bitmap->Monochrome()) {
        // A two-colour picture has only white and black to match: white takes the set bits as the
        // mask, and another Color is treated as black and takes the inverted bits.
        bool white = (ColorToRGB(Color) & 0xFFFFFF) == 0xFFFFFF;
        win::BitBlt(mask.dc, 0, 0, sw, sh, src, Source.left, Source.top,
                    white ? win::SRCCOPY : win::NOTSRCCOPY);
    } else {
        // When a colour picture is copied to one bit per pixel, pixels equal to the source's
        // background colour become 1 and the rest 0. The old colour goes back afterwards because
        // this context may serve several bitmaps sharing the picture.
        win::COLORREF oldBk = win::SetBkColor(src, ColorToRGB(Color));
        win::BitBlt(mask.dc, 0, 0, sw, sh, src, Source.left, Source.top, win::SRCCOPY);
        win::SetBkColor(src, oldBk);
    }
    // The brush where the mask is set: set bits arrive as all ones, clear bits as zeros.
    win::SetTextColor(dst, win::RGB(0, 0, 0));
    win::SetBkColor(dst, win::RGB(255, 255, 255));
    // The operation computes D ^ (S & (P ^ D)), with S the mask, P the brush and D the canvas.
    // Where S is all ones the result is P; where it is zero, D is unchanged.
    win::StretchBlt(dst, Dest.left, Dest.top, dw, dh, mask.dc, 0, 0, sw, sh, win::DSPDxax);
    // Black and white were needed for the mask alone; without these two lines later text would
    // come out black on white whatever the font and brush say.
    win::SetTextColor(dst, ColorToRGB(FFont.Color()));
    win::SetBkColor(dst, ColorToRGB(FBrush.Color()));
    Changed();
}

TColor TCanvas::Pixels(int X, int Y) {
    return static_cast<TColor>(win::GetPixel(ensureHandle(), X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
    Changing();
    win::SetPixel(ensureHandle(), X, Y, ColorToRGB(Color));
    Changed();
}

TRect TCanvas::ClipRect() {
    TRect r;
    win::GetClipBox(ensureHandle(), &r);
    return r;
}

// --- TGraphic -------------------------------------------------------------------------------

void TGraphic::LoadFromFile(const String& FileName) {
    // Reads the whole file into memory first, so a graphic class has to implement only
    // LoadFromStream.
    TMemoryStream stream;
    stream.LoadFromFile(FileName);
    LoadFromStream(stream);
}

// --- TBitmap --------------------------------------------------------------------------------

// A bitmap handle with the memory DC that holds it; shared by bitmaps until one writes.
struct TBitmapImage {
    win::HBITMAP handle = 0;
    int width = 0, height = 0;
    bool mono = false;
    win::HDC dc = 0;
    win::HGDIOBJ oldBitmap = 0;

    // Takes ownership of the handle, which the destructor deletes unless ReleaseHandle has cleared
    // it.
    TBitmapImage(win::HBITMAP h, int w, int hh, bool m)
        : handle(h), width(w), height(hh), mono(m) {}
    ~TBitmapImage() {
        closeDC();
        if (handle) win::DeleteObject(handle);
    }
    TBitmapImage(const TBitmapImage&) = delete;
    TBitmapImage& operator=(const TBitmapImage&) = delete;

    // Opened on first use and then kept, since a bitmap can be selected into only one context at a
    // time; callers that need the picture go through this one.
    win::HDC DC() {
        if (!dc) {
            dc = win::CreateCompatibleDC(0);
            if (!dc) throw EOutOfResources("Out of system resources (DC)");
            oldBitmap = win::SelectObject(dc, handle);
        }
        return dc;
    }
    void closeDC() {
        if (!dc) return;
        // The bitmap has to leave the context before it can be deleted or used in another one.
        win::SelectObject(dc, oldBitmap);
        win::DeleteDC(dc);
        dc = 0;
    }
    static std::shared_ptr<TBitmapImage> make(int w, int h, bool mono) {
        win::HBITMAP b = win::CreateBitmap(w, h, 1, mono ? 1 : 32, nullptr);
        if (!b)
            throw EOutOfResources("Out of system resources (bitmap " + IntToStr(w) + " x " +
                                  IntToStr(h) + ")");
        return std::make_shared<TBitmapImage>(b, w, h, mono);
    }
};

// A bitmap's own canvas: it draws into the bitmap's picture, made private first.
class TBitmapCanvas : public TCanvas {
    PLX_CLASS(TBitmapCanvas, TCanvas)
    explicit TBitmapCanvas(TBitmap* Bitmap) : FBitmap(Bitmap) {}
    // Detaches here because the base destructor knows nothing of FOwnDC, which may be deleted only
    // after our font, pen and brush have been taken out of it.
    ~TBitmapCanvas() override { Detach(); }
    void Detach() {
        SetHandle(0);
        if (FOwnDC) win::DeleteDC(FOwnDC);
        FOwnDC = 0;
    }

  protected:
    void CreateHandle() override {
        // The context belongs to the picture and is only borrowed. FOwnDC is used just for an
        // empty bitmap, which is enough for measuring text, as BitmapTextHeight does.
        if (FBitmap->FImage) {
            SetHandle(FBitmap->FImage->DC());
        } else {
            // An empty bitmap draws nowhere, on a DC of its own.
            FOwnDC = win::CreateCompatibleDC(0);
            SetHandle(FOwnDC);
        }
    }
    void Changing() override {
        // Must come before any context is fetched: making the picture private detaches this
        // canvas, so a handle obtained earlier would belong to the picture other bitmaps still
        // show.
        FBitmap->unshare();
        TCanvas::Changing();
    }
    void Changed() override {
        TCanvas::Changed();
        FBitmap->Changed();
    }

  private:
    TBitmap* FBitmap;
    win::HDC FOwnDC = 0;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    // The canvas lets the picture's DC go before the picture does.
    FCanvas.reset();
}

bool TBitmap::Empty() const {
    return !FImage;
}
int TBitmap::Width() const {
    // While there is a picture its own size counts; FWidth matters only for a bitmap without one,
    // such as a width set before the height.
    return FImage ? FImage->width : FWidth;
}
int TBitmap::Height() const {
    return FImage ? FImage->height : FHeight;
}
bool TBitmap::Monochrome() const {
    return FImage ? FImage->mono : FMonochrome;
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
    return FCanvas.get();
}

win::HDC TBitmap::imageDC() {
    return FImage ? FImage->DC() : 0;
}

// The canvas has to let go of the old picture's context first, because dropping the last reference
// deletes that context. It picks up the new one at the next drawing call.
void TBitmap::replaceImage(std::shared_ptr<TBitmapImage> Image) {
    if (FCanvas) FCanvas->Detach();
    FImage = std::move(Image);
}

void TBitmap::unshare() {
    // A picture with a single holder is written in place; a copy is made only when another bitmap
    // shares it.
    if (!FImage || FImage.use_count() == 1) return;
    auto copy = TBitmapImage::make(FImage->width, FImage->height, FImage->mono);
    win::BitBlt(copy->DC(), 0, 0, FImage->width, FImage->height, FImage->DC(), 0, 0, win::SRCCOPY);
    replaceImage(std::move(copy));
}

// Negative sizes count as 0. With one side 0 there is no picture but the numbers are kept: setting
// 100 x 0 leaves the bitmap empty with Width() 100, and then 100 x 50 creates it.
void TBitmap::setSize(int W, int H) {
    W = std::max(W, 0);
    H = std::max(H, 0);
    if (W == Width() && H == Height()) return;
    bool mono = Monochrome();
    FWidth = W;
    FHeight = H;
    if (W == 0 || H == 0) {
        // Remembered here because the depth can no longer be read from a picture, and the next one
        // should be made with the same depth.
        FMonochrome = mono;
        replaceImage(nullptr);
        Changed();
        return;
    }
    auto image = TBitmapImage::make(W, H, mono);
    // A new picture starts in the canvas's brush colour, white before there is a canvas.
    TRect all = Rect(0, 0, W, H);
    win::FillRect(image->DC(), &all,
                  FCanvas ? FCanvas->Brush()->Handle()
                          : win::HBRUSH(win::GetStockObject(win::WHITE_BRUSH)));
    // The old picture lands at the top left. Going from 100 x 50 to 120 x 40 cuts the last ten
    // rows and leaves the twenty new columns on the right in the fill colour.
    if (FImage)
        win::BitBlt(image->DC(), 0, 0, FImage->width, FImage->height, FImage->DC(), 0, 0,
                    win::SRCCOPY);
    replaceImage(std::move(image));
    Changed();
}

void TBitmap::SetMonochrome(bool Value) {
    if (Value == Monochrome()) return;
    // Without a picture there is nothing to convert; the flag decides the depth of the one made
    // later.
    if (!FImage) {
        FMonochrome = Value;
        return;
    }
    TCanvas* c = Canvas();
    win::COLORREF brush = ColorToRGB(c->Brush()->Color());
    win::COLORREF font = ColorToRGB(c->Font()->Color());
    // The result goes into a new picture, so other bitmaps sharing the old one keep their depth.
    auto image = TBitmapImage::make(FImage->width, FImage->height, Value);
    win::HDC src = FImage->DC(), dst = image->DC();
    if (Value) {
        // Colour to two colours: the brush colour becomes set bits.
        win::COLORREF old = win::SetBkColor(src, brush);
        win::BitBlt(dst, 0, 0, FImage->width, FImage->height, src, 0, 0, win::SRCCOPY);
        win::SetBkColor(src, old);
    } else {
        // Two colours to colour: clear bits take the font colour, set bits the brush colour.
        win::SetTextColor(dst, font);
        win::SetBkColor(dst, brush);
        win::BitBlt(dst, 0, 0, FImage->width, FImage->height, src, 0, 0, win::SRCCOPY);
    }
    FMonochrome = Value;
    replaceImage(std::move(image));
    Changed();
}

win::HBITMAP TBitmap::Handle() {
    // Writing through the returned handle must not show up in bitmaps that share the picture. The
    // handle still belongs to this bitmap; ReleaseHandle is the way to take it over.
    unshare();
    return FImage ? FImage->handle : 0;
}

// Takes over the handle, which is then deleted with the picture. A value that is not a bitmap
// throws before anything is changed, and 0 empties the bitmap.
void TBitmap::SetHandle(win::HBITMAP Value) {
    if (FImage && FImage->handle == Value) return;
    if (!Value) {
        FWidth = FHeight = 0;
        replaceImage(nullptr);
        Changed();
        return;
    }
    win::BITMAP bm;
    if (win::GetObjectType(Value) != win::OBJ_BITMAP || !win::GetObject(Value, sizeof bm, &bm))
        throw EInvalidGraphic("Bitmap handle " + IntToStr(Value) + " is not a bitmap");
    FWidth = bm.bmWidth;
    FHeight = bm.bmHeight;
    FMonochrome = bm.bmBitsPixel == 1;
    replaceImage(std::make_shared<TBitmapImage>(Value, bm.bmWidth, bm.bmHeight, FMonochrome));
    Changed();
}

// Hands the bitmap over to the caller, who then has to delete it; this object is left empty but
// keeps its colour depth.
win::HBITMAP TBitmap::ReleaseHandle() {
    if (!FImage) return 0;
    // Comes first so that bitmaps sharing the picture keep theirs and the caller receives a
    // private copy.
    unshare();
    if (FCanvas) FCanvas->Detach();
    // Takes the bitmap out of its context, so the caller can select it into another one.
    FImage->closeDC();
    win::HBITMAP h = FImage->handle;
    // Without this the picture's destructor would delete the handle that is about to be returned.
    FImage->handle = 0;
    FMonochrome = FImage->mono;
    FWidth = FHeight = 0;
    FImage.reset();
    Changed();
    return h;
}

void TBitmap::LoadFromStream(TStream& Stream) {
    // Reads from the current position to the end, so a caller may already have consumed a header.
    Longint size = Stream.Size() - Stream.Position();
    std::vector<uint8_t> data(static_cast<size_t>(std::max<Longint>(size, 0)));
    if (!data.empty()) Stream.ReadBuffer(data.data(), static_cast<Longint>(data.size()));
    win::HBITMAP h = win::image::LoadBmp(data);
    try {
        SetHandle(h);
    } catch (...) {
        win::DeleteObject(h);
        throw;
    }
}

void TBitmap::Assign(TPersistent* Source) {
    if (!Source) {
        FWidth = FHeight = 0;
        replaceImage(nullptr);
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(Source)) {
        // Two bitmaps that already share one picture are equal, so no change is reported.
        if (b == this || (b->FImage && b->FImage == FImage)) return;
        FMonochrome = b->Monochrome();
        FWidth = b->Width();
        FHeight = b->Height();
        // Shares the picture instead of copying pixels; unshare makes the copy when one of the two
        // is first written to.
        replaceImage(b->FImage);
        Changed();
        return;
    }
    if (auto* p = dynamic_cast<TPicture*>(Source)) {
        if (auto* g = dynamic_cast<TBitmap*>(p->Graphic())) return Assign(g);
        if (!p->Graphic()) return Assign(nullptr);
    }
    TGraphic::Assign(Source);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& R) {
    if (!FImage) return;
    // Handle() comes before the picture's own context is fetched: when a bitmap is drawn on its
    // own canvas, that call may replace FImage.
    win::HDC dst = ACanvas->Handle();
    win::StretchBlt(dst, R.left, R.top, R.right - R.left, R.bottom - R.top, FImage->DC(), 0, 0,
                    FImage->width, FImage->height, ACanvas->CopyMode());
}

// --- TPicture -------------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::graphicChanged(TObject*) {
    OnChange(this);
}

// Never returns null: when the picture holds no bitmap, an empty one replaces what was there.
// OnChange is not called for that, but the new bitmap's later changes are passed on through
// graphicChanged.
TBitmap* TPicture::Bitmap() {
    auto* b = dynamic_cast<TBitmap*>(FGraphic.get());
    if (!b) {
        auto fresh = std::make_unique<TBitmap>();
        b = fresh.get();
        b->OnChange = TNotifyEvent(this, &TPicture::graphicChanged);
        FGraphic = std::move(fresh);
    }
    return b;
}

// Copies Value into the picture's own bitmap and does not keep the pointer, so the caller still
// owns the object passed in. Graphics other than bitmaps are refused.
void TPicture::SetGraphic(TGraphic* Value) {
    if (!Value) {
        FGraphic.reset();
        OnChange(this);
        return;
    }
    if (Value == FGraphic.get()) return;
    if (auto* b = dynamic_cast<TBitmap*>(Value)) {
        Bitmap()->Assign(b);
        return;
    }
    throw EInvalidGraphic("Unsupported graphic class " + Value->ClassName());
}

void TPicture::LoadFromFile(const String& FileName) {
    // Loads into a new bitmap first, so a file that cannot be read leaves the present picture
    // alone. Its OnChange is connected only after loading, which leaves the call at the end as the
    // one notification.
    auto fresh = std::make_unique<TBitmap>();
    fresh->LoadFromFile(FileName);
    fresh->OnChange = TNotifyEvent(this, &TPicture::graphicChanged);
    FGraphic = std::move(fresh);
    OnChange(this);
}

void TPicture::Assign(TPersistent* Source) {
    if (!Source) return SetGraphic(nullptr);
    if (auto* p = dynamic_cast<TPicture*>(Source)) {
        if (p == this) return;
        return SetGraphic(p->Graphic());
    }
    if (auto* g = dynamic_cast<TGraphic*>(Source)) return SetGraphic(g);
    TPersistent::Assign(Source);
}

// --- stored properties ----------------------------------------------------------------------

namespace {

// A bitmap's stored data: a 32-bit little-endian byte count, then a Windows bitmap file.
void readBitmapData(TBitmap* b, const uint8_t* data, size_t size) {
    if (size < 4) throw EInvalidGraphic("Bitmap data too short");
    uint32_t n = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                 uint32_t(data[3]) << 24;
    // The size check above keeps this subtraction from wrapping round. Bytes 0A 00 00 00 give a
    // count of 10, so at least 14 bytes are needed; bytes beyond the count are ignored.
    if (n > size - 4) throw EInvalidGraphic("Bitmap data shorter than its count");
    TMemoryStream s(std::vector<uint8_t>(data + 4, data + 4 + n));
    b->LoadFromStream(s);
}

} // namespace

// ---- Text measures ----------------------------------------------------------------------------

int BitmapTextHeight(TFont* Font) {
    // An empty bitmap is enough, since its canvas supplies a memory context for measuring. The
    // height belongs to the font, so one letter stands for any text.
    TBitmap b;
    b.Canvas()->SetFont(Font);
    return b.Canvas()->TextHeight("O");
}

int BitmapTextWidth(TFont* Font, const String& S) {
    if (S.empty()) return 0;
    TBitmap b;
    b.Canvas()->SetFont(Font);
    return b.Canvas()->TextWidth(S);
}

void RegisterGraphicsClasses() {
    // Later calls do nothing, so the classes are registered only once.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterClass<TGraphicsObject>();
    RegisterClass<TFont>()
        .Color("Color", &TFont::Color, &TFont::SetColor)
        .Integer("Height", &TFont::Height, &TFont::SetHeight)
        .Integer("Size", &TFont::Size, &TFont::SetSize)
        .Str("Name", &TFont::Name, &TFont::SetName)
        .SetOf("Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, &TFont::Style,
               &TFont::SetStyle)
        .Enum("Pitch", {"fpDefault", "fpVariable", "fpFixed"}, &TFont::Pitch, &TFont::SetPitch);
    RegisterClass<TPen>()
        .Color("Color", &TPen::Color, &TPen::SetColor)
        .Integer("Width", &TPen::Width, &TPen::SetWidth)
        .Enum(
            "Style",
            {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"},
            &TPen::Style, &TPen::SetStyle)
        .Enum("Mode",
              {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
               "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
               "pmNotMask", "pmXor", "pmNotXor"},
              &TPen::Mode, &TPen::SetMode);
    RegisterClass<TBrush>()
        .Color("Color", &TBrush::Color, &TBrush::SetColor)
        .Enum("Style",
              {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
               "bsCross", "bsDiagCross"},
              &TBrush::Style, &TBrush::SetStyle);
    RegisterClass<TGraphic>();
    RegisterClass<TBitmap>().Binary("Data", [](TBitmap* b, const std::vector<uint8_t>& d) {
        readBitmapData(b, d.data(), d.size());
    });
    // A picture's stored data: the graphic's class name (a length byte, then the name), then
    // that graphic's data.
    RegisterClass<TPicture>().Binary("Data", [](TPicture* p, const std::vector<uint8_t>& d) {
        if (d.empty()) throw EInvalidGraphic("Picture data is empty");
        // For TBitmap the length byte is 7, the name fills bytes 1 to 7, and the bitmap's own byte
        // count starts at offset 8. A length of 0 means an empty picture.
        size_t n = d[0];
        if (n == 0) return p->SetGraphic(nullptr);
        if (n + 1 > d.size()) throw EInvalidGraphic("Picture data too short");
        String cls(d.begin() + 1, d.begin() + 1 + static_cast<std::ptrdiff_t>(n));
        if (CompareText(cls, "TBitmap") != 0)
            throw EInvalidGraphic("Unknown picture format " + cls);
        auto fresh = std::make_unique<TBitmap>();
        readBitmapData(fresh.get(), d.data() + 1 + n, d.size() - 1 - n);
        // SetGraphic copies from the temporary bitmap, which is freed when this function returns.
        p->SetGraphic(fresh.get());
    });
}
