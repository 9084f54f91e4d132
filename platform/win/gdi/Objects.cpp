// GDI objects and DCs: the handle tables, stock objects, creation, selection and deletion,
// DC state, saving and restoring, clipping and regions.
#include "platform/win/gdi/GdiInternal.h"
#include <algorithm>
#include <cstring>

namespace win::gdi {

namespace {

// Bounds one bitmap. Surfaces are walked as 32-bit pixels, so the limit of 67108864 pixels also
// keeps the byte count at 268435456, well inside an int when WidthBytes is multiplied by a height.
constexpr int kMaxBitmapPixels = 64 * 1024 * 1024;
// While this is null, CreateWindowDC returns 0, so GetDC fails for a nonzero window.
WindowDCProvider g_windowDCProvider = nullptr;

// Stock pens live in the same table as created ones; only their entry in g.stock makes IsStock
// recognise them and DeleteObject leave them alone.
HGDIOBJ MakeStockPen(Gdi& g, int style, COLORREF c) {
    auto p = std::make_unique<PenObj>();
    p->style = style;
    p->width = 1;
    p->color = c;
    return g.pens.Add(std::move(p));
}

HGDIOBJ MakeStockBrush(Gdi& g, UINT style, COLORREF c) {
    auto b = std::make_unique<BrushObj>();
    b->style = style;
    b->color = c;
    return g.brushes.Add(std::move(b));
}

HGDIOBJ MakeStockFont(Gdi& g, const char* face, int pitch) {
    auto f = std::make_unique<FontObj>();
    std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    f->lf.lfPitchAndFamily = BYTE(pitch);
    if (std::strcmp(face, "System") == 0) f->lf.lfWeight = FW_BOLD;
    return g.fonts.Add(std::move(f));
}

// Takes the Gdi as a parameter because it runs inside the static initializer of G(); calling G()
// from here or from the MakeStock helpers would re-enter that initialization.
void InitStock(Gdi& g) {
    g.stock[WHITE_BRUSH] = MakeStockBrush(g, BS_SOLID, RGB(255, 255, 255));
    g.stock[LTGRAY_BRUSH] = MakeStockBrush(g, BS_SOLID, RGB(192, 192, 192));
    g.stock[GRAY_BRUSH] = MakeStockBrush(g, BS_SOLID, RGB(128, 128, 128));
    g.stock[DKGRAY_BRUSH] = MakeStockBrush(g, BS_SOLID, RGB(64, 64, 64));
    g.stock[BLACK_BRUSH] = MakeStockBrush(g, BS_SOLID, RGB(0, 0, 0));
    g.stock[NULL_BRUSH] = MakeStockBrush(g, BS_NULL, 0);
    g.stock[WHITE_PEN] = MakeStockPen(g, PS_SOLID, RGB(255, 255, 255));
    g.stock[BLACK_PEN] = MakeStockPen(g, PS_SOLID, RGB(0, 0, 0));
    g.stock[NULL_PEN] = MakeStockPen(g, PS_NULL, 0);
    g.stock[OEM_FIXED_FONT] = MakeStockFont(g, "Courier", FIXED_PITCH);
    g.stock[ANSI_FIXED_FONT] = MakeStockFont(g, "Courier", FIXED_PITCH);
    g.stock[ANSI_VAR_FONT] = MakeStockFont(g, "MS Sans Serif", VARIABLE_PITCH);
    g.stock[SYSTEM_FONT] = MakeStockFont(g, "System", VARIABLE_PITCH);
    // Two stock indexes share one font handle here, so a handle alone does not tell which index it
    // was fetched by.
    g.stock[DEVICE_DEFAULT_FONT] = g.stock[SYSTEM_FONT];
    g.stock[SYSTEM_FIXED_FONT] = MakeStockFont(g, "Courier", FIXED_PITCH);
    // The 1 x 1 monochrome bitmap that every new memory DC starts with. It is kept outside
    // g.stock, so IsStock has to test for it separately.
    auto bm = std::make_unique<BitmapObj>();
    bm->surface = Surface(1, 1, true);
    g.defaultBitmap = g.bitmaps.Add(std::move(bm));
}

// The bitmap handle is not set here; CreateCompatibleDC adds it, since only memory DCs draw on a
// selected bitmap.
DCState DefaultState(Gdi& g) {
    DCState s;
    s.pen = g.stock[BLACK_PEN];
    s.brush = g.stock[WHITE_BRUSH];
    s.font = g.stock[SYSTEM_FONT];
    return s;
}

HDC AddDC(std::unique_ptr<DCObj> dc) { return G().dcs.Add(std::move(dc)); }

// The product is taken in 64 bits: 65536 x 65536 is 2^32, which does not fit an int and could
// otherwise slip under the limit.
bool ValidSize(int w, int h) { return w > 0 && h > 0 && int64_t(w) * h <= kMaxBitmapPixels; }

// Rows of a Windows bitmap: monochrome rows are word-aligned bits, MSB first, 1 white;
// colour rows are 4 bytes a pixel, blue, green, red, unused.
int WidthBytes(const Surface& s) { return s.mono ? ((s.width + 15) / 16) * 2 : s.width * 4; }

// Monochrome example: a width of 17 gives 4 bytes a row, so pixel (9, 1) is in byte 1 * 4 + 9 / 8
// = 5 under mask 0x80 >> 1 = 0x40. Input that ends early leaves the remaining pixels as they were.
void ReadBits(Surface& s, const uint8_t* bits, size_t count) {
    int wb = WidthBytes(s);
    for (int y = 0; y < s.height; ++y) {
        uint32_t* row = s.Row(y);
        for (int x = 0; x < s.width; ++x) {
            size_t at = s.mono ? size_t(y) * wb + x / 8 : size_t(y) * wb + size_t(x) * 4;
            // Offsets never decrease in this walk, so once one is past the end all later ones are
            // too, and the whole function can stop.
            if (at >= count) return;
            if (s.mono)
                row[x] = (bits[at] & (0x80 >> (x % 8))) ? kMonoWhite : 0;
            else
                row[x] = (uint32_t(bits[at + 2]) << 16) | (uint32_t(bits[at + 1]) << 8) | bits[at];
        }
    }
}

void WriteBits(const Surface& s, uint8_t* bits, size_t count) {
    int wb = WidthBytes(s);
    // The clear is needed because monochrome pixels are only ORed in, and because row padding and
    // the fourth byte of a colour pixel are never written below.
    std::memset(bits, 0, count);
    for (int y = 0; y < s.height; ++y) {
        const uint32_t* row = s.Row(y);
        for (int x = 0; x < s.width; ++x) {
            size_t at = s.mono ? size_t(y) * wb + x / 8 : size_t(y) * wb + size_t(x) * 4;
            if (at >= count) return;
            if (s.mono) {
                // Any nonzero pixel value counts as a set bit, not just kMonoWhite.
                if (row[x]) bits[at] |= uint8_t(0x80 >> (x % 8));
            } else {
                bits[at] = uint8_t(row[x]);
                bits[at + 1] = uint8_t(row[x] >> 8);
                bits[at + 2] = uint8_t(row[x] >> 16);
            }
        }
    }
}

// True when some DC has this pen, brush or font selected (or saved with SaveDC).
bool InUse(HGDIOBJ h) {
    // The handle kinds carry different tags, so one comparison against all three fields cannot
    // confuse a pen with a brush or a font. Bitmaps are not covered: they track their DC in
    // selectedIn.
    bool used = false;
    auto holds = [h](const DCState& s) { return s.pen == h || s.brush == h || s.font == h; };
    G().dcs.ForEach([&](const DCObj& dc) {
        used = used || holds(dc.st) || std::any_of(dc.saved.begin(), dc.saved.end(), holds);
    });
    return used;
}

// Shifts the surface's bounds into device coordinates, the space in which the DC's own clip is
// stored. With a 640 x 480 surface and a device origin of (100, 50) the result is (-100, -50, 540,
// 430).
RECT DeviceBounds(const DCObj& dc) {
    const Surface* s = TargetOf(dc);
    RECT r = s ? s->Bounds() : RECT{};
    OffsetRect(&r, -dc.deviceOrigin.x, -dc.deviceOrigin.y);
    return r;
}

// Callers may pass the corners in either order; the mapping only translates, so taking the minimum
// and maximum afterwards is enough to put them right.
RECT LogicalToDeviceRect(const DCObj& dc, int l, int t, int r, int b) {
    POINT a = LogicalToDevice(dc, l, t), c = LogicalToDevice(dc, r, b);
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// Forces the pending recomputation, so the clipping calls report the kind of the final visible
// area, with surface bounds and system clip included, rather than that of the DC's own region.
int ClipKind(const DCObj& dc) { return EffectiveClip(dc).Kind(); }

} // namespace

// Built on first use and never destroyed, so handles still resolve while other static objects are
// being torn down at exit.
Gdi& G() {
    static Gdi* g = [] {
        auto* p = new Gdi;
        InitStock(*p);
        return p;
    }();
    return *g;
}

// The kind of an object is encoded in the handle from bit 13 up: 0x4005 >> 13 gives tag 2. The tag
// says nothing about whether the object still exists; that takes a lookup in its table.
Tag TagOf(HANDLE h) { return Tag(h >> 13); }

bool IsStock(HGDIOBJ h) {
    Gdi& g = G();
    if (h == g.defaultBitmap) return true;
    // The test for 0 keeps the null handle from passing as a stock object even if a slot of
    // g.stock holds 0.
    return std::find(std::begin(g.stock), std::end(g.stock), h) != std::end(g.stock) && h != 0;
}

DCObj* DC(HDC h) { return G().dcs.Get(h); }

// Window and screen DCs all share the one screen surface. A memory DC draws on its selected
// bitmap, and the result is null when that handle no longer resolves, so callers have to check.
Surface* TargetOf(const DCObj& dc) {
    if (dc.kind != DCKind::Memory) return &G().screen;
    BitmapObj* b = G().bitmaps.Get(dc.st.bitmap);
    return b ? &b->surface : nullptr;
}

const PenObj* PenOf(const DCObj& dc) { return G().pens.Get(dc.st.pen); }
const BrushObj* BrushOf(const DCObj& dc) { return G().brushes.Get(dc.st.brush); }
const FontObj* FontOf(const DCObj& dc) { return G().fonts.Get(dc.st.font); }

// Computes in 64 bits so that extreme coordinates cannot overflow before ClampCoord sees them.
// With x = 10, a window origin of 100 and a viewport origin of 30 the device coordinate is -60.
POINT LogicalToDevice(const DCObj& dc, int x, int y) {
    return {ClampCoord(int64_t(x) - dc.st.windowOrg.x + dc.st.viewportOrg.x),
            ClampCoord(int64_t(y) - dc.st.windowOrg.y + dc.st.viewportOrg.y)};
}

POINT LogicalToSurface(const DCObj& dc, int x, int y) {
    POINT d = LogicalToDevice(dc, x, y);
    return {ClampCoord(int64_t(d.x) + dc.deviceOrigin.x), ClampCoord(int64_t(d.y) + dc.deviceOrigin.y)};
}

// Maps the two corners without sorting them, so a reversed rectangle stays reversed. Callers that
// need left <= right must normalize first, as DrawFocusRect does.
RECT LogicalToSurface(const DCObj& dc, const RECT& r) {
    POINT a = LogicalToSurface(dc, r.left, r.top), b = LogicalToSurface(dc, r.right, r.bottom);
    return {a.x, a.y, b.x, b.y};
}

// Returns the visible area in surface coordinates, recomputed only when clipDirty is set. Whatever
// changes an input of this calculation has to mark the clip dirty, or drawing goes on with the old
// area. The reference points into the DC, so a later recomputation changes what it refers to.
const Region& EffectiveClip(const DCObj& dc) {
    if (!dc.clipDirty) return dc.effClip;
    const Surface* s = TargetOf(dc);
    dc.effClip = s ? Region(s->Bounds()) : Region();
    if (dc.systemClip) dc.effClip.Intersect(*dc.systemClip);
    if (dc.st.clip) {
        // The DC's own clip is kept in device coordinates, so a copy is shifted and the stored
        // region stays untouched. With a device origin of x = 100, a clip edge at 10 lands at 110
        // on the surface. The system clip is intersected without a shift.
        Region c = *dc.st.clip;
        c.Offset(dc.deviceOrigin.x, dc.deviceOrigin.y);
        dc.effClip.Intersect(c);
    }
    dc.clipDirty = false;
    return dc.effClip;
}

bool SurfaceVisible(const DCObj& dc, int sx, int sy) { return EffectiveClip(dc).Contains(sx, sy); }

void SetWindowDCProvider(WindowDCProvider provider) { g_windowDCProvider = provider; }

HDC CreateWindowDC(HWND window) {
    if (!g_windowDCProvider) return 0;
    auto dc = std::make_unique<DCObj>();
    dc->kind = DCKind::Window;
    dc->window = window;
    dc->st = DefaultState(G());
    // The provider runs after the defaults are in place, so it can build on them or replace them.
    // If it declines, the DC is destroyed before it ever gets a handle.
    if (!g_windowDCProvider(window, *dc)) return 0;
    return AddDC(std::move(dc));
}

// Counts window and screen DCs, the ones that ReleaseDC closes; memory DCs are left out.
size_t OpenDCCount() {
    size_t n = 0;
    G().dcs.ForEach([&](const DCObj& dc) { n += dc.kind != DCKind::Memory; });
    return n;
}

Surface& Screen() { return G().screen; }

void SetScreenSize(int width, int height) {
    // A size that is refused leaves the current screen in place. An accepted one is assigned into
    // the same object, so the address returned by Screen() does not change.
    if (!ValidSize(width, height)) return;
    G().screen = Surface(width, height, false);
}

Surface* SurfaceOf(HBITMAP bitmap) {
    BitmapObj* b = G().bitmaps.Get(bitmap);
    return b ? &b->surface : nullptr;
}

// Takes over the surface's contents. When the size is refused the surface is dropped and the
// caller gets 0.
HBITMAP CreateBitmapFromSurface(Surface surface) {
    if (!ValidSize(surface.width, surface.height)) return 0;
    auto b = std::make_unique<BitmapObj>();
    b->surface = std::move(surface);
    return G().bitmaps.Add(std::move(b));
}

} // namespace win::gdi

namespace win {
using namespace gdi;

// ---- Objects ----------------------------------------------------------------------------------
HGDIOBJ GetStockObject(int object) {
    if (object < 0 || object >= int(std::size(G().stock))) return 0;
    return G().stock[object];
}

// The tag picks the table, and the lookup confirms that the object is still there. A deleted
// object's handle therefore yields 0 despite its valid tag, which DeleteObject relies on for pens,
// brushes and fonts.
int GetObjectType(HGDIOBJ h) {
    Gdi& g = G();
    switch (TagOf(h)) {
    case Tag::Pen: return g.pens.Get(h) ? OBJ_PEN : 0;
    case Tag::Brush: return g.brushes.Get(h) ? OBJ_BRUSH : 0;
    case Tag::Font: return g.fonts.Get(h) ? OBJ_FONT : 0;
    case Tag::Bitmap: return g.bitmaps.Get(h) ? OBJ_BITMAP : 0;
    case Tag::Region: return g.regions.Get(h) ? OBJ_REGION : 0;
    case Tag::DC: {
        DCObj* dc = g.dcs.Get(h);
        return !dc ? 0 : dc->kind == DCKind::Memory ? OBJ_MEMDC : OBJ_DC;
    }
    default: return 0;
    }
}

// Returns the handle that was selected before, or 0 with the DC unchanged on failure. Regions
// differ: the result is the clip kind from SelectClipRgn, cast to a handle.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    DCObj* dc = DC(hdc);
    if (!dc) return 0;
    Gdi& g = G();
    HGDIOBJ old = 0;
    switch (TagOf(h)) {
    case Tag::Pen:
        if (!g.pens.Get(h)) return 0;
        old = dc->st.pen;
        dc->st.pen = h;
        return old;
    case Tag::Brush:
        if (!g.brushes.Get(h)) return 0;
        old = dc->st.brush;
        dc->st.brush = h;
        return old;
    case Tag::Font:
        if (!g.fonts.Get(h)) return 0;
        old = dc->st.font;
        dc->st.font = h;
        return old;
    case Tag::Bitmap: {
        BitmapObj* b = g.bitmaps.Get(h);
        if (!b || dc->kind != DCKind::Memory) return 0;
        // A bitmap may be selected into one DC at a time, though selecting it again into the same
        // DC is allowed. The default bitmap is exempt because all new memory DCs share it.
        if (h != g.defaultBitmap && b->selectedIn != 0 && b->selectedIn != hdc) return 0;
        old = dc->st.bitmap;
        // The old bitmap is released before the new one is claimed. When both are the same bitmap,
        // the reverse order would leave selectedIn at 0 while it is still selected, and
        // DeleteObject would then remove it.
        if (BitmapObj* ob = g.bitmaps.Get(old); ob && old != g.defaultBitmap) ob->selectedIn = 0;
        if (h != g.defaultBitmap) b->selectedIn = hdc;
        dc->st.bitmap = h;
        // The effective clip starts from the bounds of the target surface, which has just changed.
        MarkClipDirty(*dc);
        return old;
    }
    case Tag::Region: return HGDIOBJ(SelectClipRgn(hdc, h));
    default: return 0;
    }
}

BOOL DeleteObject(HGDIOBJ h) {
    Gdi& g = G();
    // Deleting a stock object reports success and does nothing, so callers need not know where a
    // handle came from.
    if (IsStock(h)) return TRUE;
    switch (TagOf(h)) {
    case Tag::Pen:
    case Tag::Brush:
    case Tag::Font:
        if (!GetObjectType(h) || InUse(h)) return FALSE;
        if (TagOf(h) == Tag::Pen) return g.pens.Remove(h);
        if (TagOf(h) == Tag::Brush) return g.brushes.Remove(h);
        return g.fonts.Remove(h);
    case Tag::Bitmap: {
        BitmapObj* b = g.bitmaps.Get(h);
        // Only a current selection blocks deletion. A bitmap that is merely named in a saved state
        // can go, and RestoreDC checks for that case.
        if (!b || b->selectedIn) return FALSE;
        return g.bitmaps.Remove(h);
    }
    // No use check is needed: SelectClipRgn copies the region, so no DC depends on the handle
    // afterwards.
    case Tag::Region: return g.regions.Remove(h);
    default: return FALSE;
    }
}

// With a null `out` the result is the size of the structure for this kind of object. Otherwise at
// most `size` bytes are copied and their number returned, so a short buffer receives a truncated
// structure.
int GetObject(HGDIOBJ h, int size, void* out) {
    Gdi& g = G();
    auto copy = [&](const auto& v) {
        if (!out) return int(sizeof(v));
        // The minimum is taken as int so that a negative size stays negative and is caught by the
        // next test.
        int n = std::min<int>(size, sizeof(v));
        if (n <= 0) return 0;
        std::memcpy(out, &v, size_t(n));
        return n;
    };
    switch (TagOf(h)) {
    case Tag::Bitmap:
        if (BitmapObj* b = g.bitmaps.Get(h)) {
            BITMAP bm;
            bm.bmWidth = b->surface.width;
            bm.bmHeight = b->surface.height;
            bm.bmWidthBytes = WidthBytes(b->surface);
            bm.bmPlanes = 1;
            bm.bmBitsPixel = b->surface.mono ? 1 : 32;
            return copy(bm);
        }
        return 0;
    case Tag::Pen:
        if (PenObj* p = g.pens.Get(h)) {
            LOGPEN lp;
            lp.lopnStyle = UINT(p->style);
            lp.lopnWidth = {p->width, 0};
            lp.lopnColor = p->color;
            return copy(lp);
        }
        return 0;
    case Tag::Brush:
        if (BrushObj* b = g.brushes.Get(h)) {
            LOGBRUSH lb;
            lb.lbStyle = b->style;
            lb.lbColor = b->color;
            return copy(lb);
        }
        return 0;
    case Tag::Font:
        if (FontObj* f = g.fonts.Get(h)) return copy(f->lf);
        return 0;
    default: return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME || width < 0) return 0;
    auto p = std::make_unique<PenObj>();
    p->style = style;
    // Width 0 is stored as 1, so both take the cosmetic path in StrokePath, and GetObject reports
    // 1 for either.
    p->width = std::max(1, width);
    // Drops the top byte, leaving just the three colour components.
    p->color = color & 0x00FFFFFF;
    return G().pens.Add(std::move(p));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    return pen ? CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : 0;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto b = std::make_unique<BrushObj>();
    b->style = BS_SOLID;
    b->color = color & 0x00FFFFFF;
    return G().brushes.Add(std::move(b));
}

// The brush gets its own 8 x 8 copy, so the bitmap can be changed or deleted afterwards. A larger
// bitmap contributes its top-left corner; a smaller one repeats, so with a width of 3 column 7
// comes from column 7 % 3 = 1.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    BitmapObj* src = G().bitmaps.Get(bitmap);
    if (!src) return 0;
    auto pat = std::make_shared<Surface>(8, 8, src->surface.mono);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pat->Row(y)[x] = src->surface.Row(y % src->surface.height)[x % src->surface.width];
    auto b = std::make_unique<BrushObj>();
    b->style = BS_PATTERN;
    b->pattern = std::move(pat);
    return G().brushes.Add(std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return 0;
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: {
        auto b = std::make_unique<BrushObj>();
        b->style = BS_NULL;
        return G().brushes.Add(std::move(b));
    }
    // For a pattern brush lbHatch carries the bitmap handle.
    case BS_PATTERN: return CreatePatternBrush(lb->lbHatch);
    default: return 0;
    }
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // A null face keeps whatever name a new LOGFONT starts with. The copy stops one short of the
    // array's end, where CreateFontIndirect puts the terminator.
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return 0;
    auto f = std::make_unique<FontObj>();
    f->lf = *lf;
    // A caller's structure may fill the whole name array; forcing the last character to 0 bounds
    // later string reads.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return G().fonts.Add(std::move(f));
}

// Only one plane with 1 or 32 bits a pixel is accepted. When `bits` is given it must hold every
// row in full, because its length cannot be checked: a 10 x 3 monochrome bitmap needs 2 * 3 = 6
// bytes.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (!ValidSize(width, height) || planes != 1) return 0;
    bool mono;
    if (bitsPerPixel == 1) mono = true;
    else if (bitsPerPixel == 32) mono = false;
    else return 0;
    Surface s(width, height, mono);
    if (bits) ReadBits(s, static_cast<const uint8_t*>(bits), size_t(WidthBytes(s)) * height);
    return CreateBitmapFromSurface(std::move(s));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    DCObj* dc = DC(hdc);
    if (!dc) return 0;
    // Either dimension being 0 gives a 1 x 1 monochrome bitmap instead of a failure; negative
    // sizes are still refused by CreateBitmap.
    if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
    const Surface* target = TargetOf(*dc);
    // A fresh memory DC holds the monochrome default bitmap, so asking it for a compatible bitmap
    // gives a monochrome one. Pass a window or screen DC, or a memory DC with a colour bitmap
    // selected, to get colour.
    bool mono = dc->kind == DCKind::Memory && target && target->mono;
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits) {
    Surface* s = SurfaceOf(bitmap);
    if (!s || !bits || count <= 0) return 0;
    LONG total = LONG(WidthBytes(*s)) * s->height;
    // The result is the smaller of the request and the bitmap's full size, so a larger buffer is
    // left untouched beyond the returned length.
    LONG n = std::min(count, total);
    WriteBits(*s, static_cast<uint8_t*>(bits), size_t(n));
    return n;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
    Surface* s = SurfaceOf(bitmap);
    if (!s || !bits) return 0;
    LONG total = LONG(WidthBytes(*s)) * s->height;
    LONG n = std::min<LONG>(LONG(count), total);
    // Short input changes only the leading pixels: 2 bytes for a 16 x 4 monochrome bitmap replace
    // its first row and nothing else.
    ReadBits(*s, static_cast<const uint8_t*>(bits), size_t(n));
    return n;
}

// ---- DCs --------------------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC hdc) {
    // A zero handle is accepted, while a nonzero one must name an existing DC. Nothing else is
    // taken from it: the new DC gets default state in either case.
    if (hdc && !DC(hdc)) return 0;
    Gdi& g = G();
    auto dc = std::make_unique<DCObj>();
    dc->kind = DCKind::Memory;
    dc->st = DefaultState(g);
    dc->st.bitmap = g.defaultBitmap;
    return AddDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    DCObj* dc = DC(hdc);
    if (!dc || dc->kind != DCKind::Memory) return FALSE;
    Gdi& g = G();
    // Frees the bitmap for deletion or for selection into another DC. Pens, brushes and fonts need
    // no such step, since InUse looks only at DCs still in the table.
    if (BitmapObj* b = g.bitmaps.Get(dc->st.bitmap); b && dc->st.bitmap != g.defaultBitmap)
        b->selectedIn = 0;
    return g.dcs.Remove(hdc);
}

HDC GetDC(HWND window) {
    // A nonzero window goes through the provider; the screen DC below is built without it.
    if (window) return CreateWindowDC(window);
    auto dc = std::make_unique<DCObj>();
    dc->kind = DCKind::Screen;
    dc->st = DefaultState(G());
    return AddDC(std::move(dc));
}

int ReleaseDC(HWND window, HDC hdc) {
    DCObj* dc = DC(hdc);
    // Memory DCs belong to DeleteDC, and the window must be the one the DC was made for. Releasing
    // destroys the DC, so its settings do not carry over to the next GetDC.
    if (!dc || dc->kind == DCKind::Memory || dc->window != window) return 0;
    return G().dcs.Remove(hdc) ? 1 : 0;
}

int SaveDC(HDC hdc) {
    DCObj* dc = DC(hdc);
    if (!dc) return 0;
    // Copies the complete DCState, including the DC's own clip. The saved pen, brush and font
    // handles count as in use until the level is dropped.
    dc->saved.push_back(dc->st);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
    DCObj* dc = DC(hdc);
    if (!dc) return FALSE;
    int n = int(dc->saved.size());
    // Negative levels count back from the newest save. With three saves, -1 becomes 3 and -3
    // becomes 1, while -4 becomes 0 and is refused.
    if (level < 0) level = n + level + 1;
    if (level < 1 || level > n) return FALSE;
    // Copied first because the resize below destroys this entry. The restored level goes along
    // with all those above it, so it cannot be restored a second time.
    DCState st = dc->saved[size_t(level - 1)];
    dc->saved.resize(size_t(level - 1));
    // Objects deleted since the save cannot come back; keep the current ones then.
    Gdi& g = G();
    if (!g.pens.Get(st.pen)) st.pen = dc->st.pen;
    if (!g.brushes.Get(st.brush)) st.brush = dc->st.brush;
    if (!g.fonts.Get(st.font)) st.font = dc->st.font;
    HBITMAP bm = st.bitmap;
    // The state is put back with the current bitmap still in it, and the saved bitmap then goes
    // through SelectObject, which keeps selectedIn right on both. If another DC has taken the
    // saved bitmap meanwhile, the selection is refused and the current one stays.
    st.bitmap = dc->st.bitmap;
    dc->st = st;
    if (dc->kind == DCKind::Memory && bm != dc->st.bitmap && g.bitmaps.Get(bm)) SelectObject(hdc, bm);
    // Needed even when the bitmap did not change, because the restored state may carry a different
    // clip region.
    MarkClipDirty(*dc);
    return TRUE;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT kind) {
    DCObj* dc = DC(hdc);
    if (!dc) return 0;
    switch (kind) {
    case OBJ_PEN: return dc->st.pen;
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_FONT: return dc->st.font;
    case OBJ_BITMAP: return dc->st.bitmap;
    default: return 0;
    }
}

// Each use defines a setter that returns the previous value and a getter, both giving `fail` for
// an unknown DC. Values are stored unchecked and unmasked, so PenPixel masks the background colour
// itself before comparing.
#define PLX_DC_SETTER(SetName, GetName, Type, field, fail)                                         \
    Type SetName(HDC hdc, Type v) {                                                                \
        DCObj* dc = DC(hdc);                                                                       \
        if (!dc) return fail;                                                                      \
        Type old = dc->st.field;                                                                   \
        dc->st.field = v;                                                                          \
        return old;                                                                                \
    }                                                                                              \
    Type GetName(HDC hdc) {                                                                        \
        DCObj* dc = DC(hdc);                                                                       \
        return dc ? dc->st.field : fail;                                                           \
    }

// CLR_INVALID cannot be mistaken for an RGB colour, but the failure value 0 of the text alignment
// pair is also a valid alignment.
PLX_DC_SETTER(SetTextColor, GetTextColor, COLORREF, textColor, CLR_INVALID)
PLX_DC_SETTER(SetBkColor, GetBkColor, COLORREF, bkColor, CLR_INVALID)
PLX_DC_SETTER(SetTextAlign, GetTextAlign, UINT, textAlign, 0)
#undef PLX_DC_SETTER

int SetBkMode(HDC hdc, int mode) {
    DCObj* dc = DC(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = dc->st.bkMode;
    dc->st.bkMode = mode;
    return old;
}
int GetBkMode(HDC hdc) {
    DCObj* dc = DC(hdc);
    return dc ? dc->st.bkMode : 0;
}
int SetROP2(HDC hdc, int mode) {
    DCObj* dc = DC(hdc);
    // Valid modes start at 1, so a result of 0 can only mean failure. The range check keeps the
    // stored mode within what the drawing code can mix.
    if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
    int old = dc->st.rop2;
    dc->st.rop2 = mode;
    return old;
}
int GetROP2(HDC hdc) {
    DCObj* dc = DC(hdc);
    return dc ? dc->st.rop2 : 0;
}
int SetStretchBltMode(HDC hdc, int mode) {
    DCObj* dc = DC(hdc);
    if (!dc || mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
    int old = dc->st.stretchMode;
    dc->st.stretchMode = mode;
    return old;
}
int GetStretchBltMode(HDC hdc) {
    DCObj* dc = DC(hdc);
    return dc ? dc->st.stretchMode : 0;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
    DCObj* dc = DC(hdc);
    if (!dc) return FALSE;
    // The old origin is written only when the DC exists; after a failure the caller's POINT is
    // untouched.
    if (old) *old = dc->st.brushOrg;
    dc->st.brushOrg = {x, y};
    return TRUE;
}
DWORD SetBrushOrg(HDC hdc, int x, int y) {
    POINT old;
    // MAKELONG keeps the low 16 bits of each coordinate: (3, 5) packs to 0x00050003. A result of 0
    // may mean failure or an old origin of (0, 0); SetBrushOrgEx tells them apart.
    return SetBrushOrgEx(hdc, x, y, &old) ? MAKELONG(old.x, old.y) : 0;
}
BOOL GetBrushOrgEx(HDC hdc, POINT* org) {
    DCObj* dc = DC(hdc);
    if (!dc || !org) return FALSE;
    *org = dc->st.brushOrg;
    return TRUE;
}

// The member pointer lets one body serve both the window and the viewport origin. The clip need
// not be marked dirty, because it is stored in device coordinates and neither origin enters
// EffectiveClip.
static BOOL SetOrigin(HDC hdc, POINT DCState::*field, int x, int y, POINT* old) {
    DCObj* dc = DC(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->st.*field;
    dc->st.*field = {x, y};
    return TRUE;
}
static BOOL GetOrigin(HDC hdc, POINT DCState::*field, POINT* out) {
    DCObj* dc = DC(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->st.*field;
    return TRUE;
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old) {
    return SetOrigin(hdc, &DCState::windowOrg, x, y, old);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
    return SetOrigin(hdc, &DCState::viewportOrg, x, y, old);
}
BOOL GetViewportOrgEx(HDC hdc, POINT* org) { return GetOrigin(hdc, &DCState::viewportOrg, org); }
BOOL GetWindowOrgEx(HDC hdc, POINT* org) { return GetOrigin(hdc, &DCState::windowOrg, org); }

// ---- Clipping ---------------------------------------------------------------------------------
int SelectClipRgn(HDC hdc, HRGN hrgn) {
    DCObj* dc = DC(hdc);
    if (!dc) return ERROR;
    if (hrgn == 0) {
        // No clip and an empty clip are different: resetting lifts the DC's own restriction, while
        // an empty region would hide everything.
        dc->st.clip.reset();
    } else {
        RegionObj* r = G().regions.Get(hrgn);
        if (!r) return ERROR;
        // The DC keeps a copy, so changing or deleting the region later does not affect its
        // clipping.
        dc->st.clip = r->region;
    }
    MarkClipDirty(*dc);
    return ClipKind(*dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DCObj* dc = DC(hdc);
    if (!dc) return ERROR;
    RECT r = LogicalToDeviceRect(*dc, left, top, right, bottom);
    // Without a clip of its own the DC starts from its whole surface, giving the intersection
    // something to work on. From here on the clip is explicit and stays until it is reset or a
    // state is restored.
    if (!dc->st.clip) dc->st.clip = Region(DeviceBounds(*dc));
    dc->st.clip->Intersect(r);
    MarkClipDirty(*dc);
    return ClipKind(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DCObj* dc = DC(hdc);
    if (!dc) return ERROR;
    // The rectangle is converted with the origins in force now; moving them later does not move
    // the excluded area.
    RECT r = LogicalToDeviceRect(*dc, left, top, right, bottom);
    if (!dc->st.clip) dc->st.clip = Region(DeviceBounds(*dc));
    dc->st.clip->Subtract(r);
    MarkClipDirty(*dc);
    return ClipKind(*dc);
}

int GetClipBox(HDC hdc, RECT* rect) {
    DCObj* dc = DC(hdc);
    if (!dc || !rect) return ERROR;
    const Region& clip = EffectiveClip(*dc);
    RECT b = clip.Bounds();
    // The mapping is a pure translation, so subtracting the surface position of logical (0, 0)
    // reverses it. With a window origin of 10 and a device origin of 100, zero is 90, and a clip
    // edge at 110 is reported as 20.
    POINT zero = LogicalToSurface(*dc, 0, 0);
    // An empty clip gives an all-zero rectangle, not an empty one displaced by the origin.
    if (clip.Empty()) *rect = {};
    else *rect = {b.left - zero.x, b.top - zero.y, b.right - zero.x, b.bottom - zero.y};
    return clip.Kind();
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DCObj* dc = DC(hdc);
    if (!dc) return FALSE;
    POINT p = LogicalToSurface(*dc, x, y);
    return SurfaceVisible(*dc, p.x, p.y);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    DCObj* dc = DC(hdc);
    if (!dc || !rect) return FALSE;
    return EffectiveClip(*dc).Intersects(LogicalToSurface(*dc, *rect));
}

// ---- Regions ----------------------------------------------------------------------------------
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto r = std::make_unique<RegionObj>();
    // Corners may come in any order and are sorted here, so the region never starts from a
    // reversed rectangle.
    r->region = Region(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                            std::max(top, bottom)});
    return G().regions.Add(std::move(r));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
    RegionObj* r = G().regions.Get(hrgn);
    if (!r) return FALSE;
    // Replaces the contents under the same handle. DCs that selected this region earlier keep
    // their own copy of the old shape.
    r->region.Set(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                       std::max(top, bottom)});
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    Gdi& g = G();
    RegionObj* d = g.regions.Get(dest);
    RegionObj* a = g.regions.Get(src1);
    if (!d || !a) return ERROR;
    // Copying does not look at src2, so it may be 0 in this mode.
    if (mode == RGN_COPY) {
        d->region = a->region;
        return d->region.Kind();
    }
    RegionObj* b = g.regions.Get(src2);
    if (!b) return ERROR;
    // The work is done on a copy, so `dest` may also be src1 or src2: subtracting dest from
    // another region still reads its old contents. An unknown mode returns with dest unchanged.
    Region result = a->region;
    switch (mode) {
    case RGN_AND: result.Intersect(b->region); break;
    case RGN_OR: result.Union(b->region); break;
    case RGN_XOR: result.Xor(b->region); break;
    case RGN_DIFF: result.Subtract(b->region); break;
    default: return ERROR;
    }
    d->region = std::move(result);
    return d->region.Kind();
}

int OffsetRgn(HRGN hrgn, int dx, int dy) {
    RegionObj* r = G().regions.Get(hrgn);
    if (!r) return ERROR;
    r->region.Offset(dx, dy);
    return r->region.Kind();
}

int GetRgnBox(HRGN hrgn, RECT* rect) {
    RegionObj* r = G().regions.Get(hrgn);
    if (!r || !rect) return ERROR;
    *rect = r->region.Bounds();
    return r->region.Kind();
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
    RegionObj* r = G().regions.Get(hrgn);
    return r && r->region.Contains(x, y);
}

BOOL RectInRegion(HRGN hrgn, const RECT* rect) {
    RegionObj* r = G().regions.Get(hrgn);
    return r && rect && r->region.Intersects(*rect);
}

BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObj* ra = G().regions.Get(a);
    RegionObj* rb = G().regions.Get(b);
    // Compares the areas, not the handles. If either handle does not resolve the answer is false,
    // even when both are the same.
    return ra && rb && ra->region == rb->region;
}

} // namespace win
