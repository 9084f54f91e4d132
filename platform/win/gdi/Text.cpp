// Text output and measuring: TextOut, ExtTextOut, GetTextMetrics, GetTextExtent*,
// GetCharWidth, GetTextFace, and the run drawing DrawText shares.
//
// Glyphs come from the font cache (Fonts.h) and are copied pixel by pixel in the text
// colour; text ignores the ROP2 mode. Everything laid out from widths (the opaque box,
// underline and strike-out, alignment) uses the measured extent, while the pen moves by the
// drawing advance, as the reference does.
#include "platform/rtl/Exceptions.h"
#include "platform/win/gdi/TextDraw.h"
#include <algorithm>
#include <climits>
#include <cstring>

namespace win::gdi {

namespace {

RECT Clipped(const RECT& r, const RECT* clip) {
    return clip ? Intersection(r, *clip) : r;
}

// Fills the glyph's runs that fall inside `limit` (surface coordinates) and the DC's clip.
void PutGlyph(const DCObj& dc, Surface& target, const Glyph& g, int gx, int gy, const RECT& limit,
              uint32_t pixel) {
    RECT box = Intersection({gx, gy, gx + g.width, gy + g.height}, limit);
    ForEachClipRect(dc, box, [&](const RECT& c) {
        for (const GlyphSpan& s : g.spans) {
            int y = gy + s.row;
            if (y < c.top || y >= c.bottom) continue;
            // Limits the span to the clip rectangle's columns; x1 is exclusive, so a span wholly
            // outside gives x0 >= x1 and is skipped.
            int x0 = std::max(gx + s.x0, int(c.left)), x1 = std::min(gx + s.x1, int(c.right));
            if (x0 < x1) std::fill(target.Row(y) + x0, target.Row(y) + x1, pixel);
        }
    });
}

void PutLine(const DCObj& dc, Surface& target, const TextLine& line, int sx, int baseline,
             int extent, const RECT* clip, uint32_t pixel) {
    // Negative dx entries can make the extent zero or less; no line is drawn then.
    if (extent <= 0) return;
    int top = baseline + line.top;
    FillSolid(dc, target, {sx, top, sx + extent, top + line.thickness}, clip, pixel);
}

} // namespace

// There is no bounds test in the loop: it writes exactly the rectangles that ForEachClipRect hands
// over.
void FillSolid(const DCObj& dc, Surface& target, const RECT& r, const RECT* clip, uint32_t pixel) {
    ForEachClipRect(dc, Clipped(r, clip), [&](const RECT& c) {
        for (int y = c.top; y < c.bottom; ++y)
            std::fill(target.Row(y) + c.left, target.Row(y) + c.right, pixel);
    });
}

int RunExtent(const SizedFont& font, std::string_view text, const int* dx) {
    if (!dx) return font.Extent(text);
    int64_t w = 0;
    for (size_t i = 0; i < text.size(); ++i) w += dx[i];
    // The sum is taken in 64 bits and limited to a quarter of the int range, leaving headroom when
    // a caller adds the extent to a coordinate.
    return int(std::clamp<int64_t>(w, INT_MIN / 4, INT_MAX / 4));
}

int DrawTextRun(const DCObj& dc, Surface& target, const ResolvedFont& font, int sx, int sy,
                std::string_view text, const RECT* clip, bool opaque, const int* dx) {
    const SizedFont& f = *font.font;
    const TEXTMETRIC& tm = font.tm;
    int extent = RunExtent(f, text, dx);
    // The background has to go down before the glyphs, or it would cover them.
    if (opaque)
        FillSolid(dc, target, {sx, sy, sx + extent, sy + tm.tmHeight}, clip,
                  target.Map(dc.st.bkColor));
    uint32_t ink = target.Map(dc.st.textColor);
    int baseline = sy + tm.tmAscent;
    // Glyph rows outside the text cell are not drawn.
    RECT limit = Clipped({INT_MIN / 2, sy, INT_MAX / 2, sy + tm.tmHeight}, clip);
    int pen = sx;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes above 0x7F from turning negative where char is signed.
        const Glyph& g = f.GlyphOf(uint8_t(text[i]));
        // A glyph's top counts upwards from the baseline: with the baseline at row 20 and a top of
        // 12, its first row is 8. A glyph without spans, such as a blank, draws nothing but still
        // advances the pen.
        if (!g.spans.empty()) PutGlyph(dc, target, g, pen + g.left, baseline - g.top, limit, ink);
        // A dx entry moves the pen by at most 65536 pixels either way; a negative one moves it
        // back.
        pen += dx ? std::clamp(dx[i], -0x10000, 0x10000) : g.drawAdvance;
    }
    if (font.underline) PutLine(dc, target, f.Underline(), sx, baseline, extent, clip, ink);
    if (font.strikeOut) PutLine(dc, target, f.StrikeOut(), sx, baseline, extent, clip, ink);
    return extent;
}

ResolvedFont FontOfDC(const DCObj& dc) {
    const FontObj* f = FontOf(dc);
    if (!f) f = G().fonts.Get(G().stock[SYSTEM_FONT]);
    return ResolveFont(f->lf);
}

} // namespace win::gdi

namespace win {
using namespace gdi;

namespace {

// The text's top-left in surface coordinates after the DC's text alignment; updates the
// current position when the alignment asks for it.
POINT AlignedOrigin(DCObj& dc, int x, int y, int extent, const TEXTMETRIC& tm) {
    UINT align = dc.st.textAlign;
    bool useCp = (align & TA_UPDATECP) != 0;
    // In this mode the caller's x and y are ignored in favour of the current position.
    if (useCp) x = dc.st.curPos.x, y = dc.st.curPos.y;
    int left = x;
    // TA_CENTER contains the TA_RIGHT bit, so it must be compared in full and tested first;
    // otherwise centred text would be placed as right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - extent / 2;
    else if (align & TA_RIGHT)
        left = x - extent;
    // The same holds here: TA_BASELINE includes the TA_BOTTOM bit.
    if ((align & TA_BASELINE) == TA_BASELINE)
        y -= tm.tmAscent;
    else if (align & TA_BOTTOM)
        y -= tm.tmHeight;
    // The position moves to the far end of the text. From x = 100 with an extent of 30,
    // left-aligned text moves it to 130 and right-aligned text to 70; centred text leaves it
    // alone. The vertical position is not changed.
    if (useCp && (align & TA_CENTER) != TA_CENTER)
        dc.st.curPos.x = (align & TA_RIGHT) ? x - extent : x + extent;
    return LogicalToSurface(dc, left, y);
}

// Shared body of TextOut and ExtTextOut. The text is count bytes long and needs no terminator; a
// null pointer is accepted only with a count of 0. The rectangle is filled first, then the run is
// aligned and drawn over it.
BOOL TextOutImpl(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, int count,
                 const int* dx) {
    DCObj* dc = DC(hdc);
    if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
    Surface* target = TargetOf(*dc);
    if (!target) return FALSE;
    ResolvedFont font = FontOfDC(*dc);
    std::string_view s(text ? text : "", size_t(count));
    RECT box{};
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        RECT r = LogicalToSurface(*dc, *rect);
        // Sorts the edges, since a rectangle with swapped corners would otherwise count as empty:
        // left 50 and right 10 become 10 and 50.
        box = {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
        if (options & ETO_OPAQUE)
            FillSolid(*dc, *target, box, nullptr, target->Map(dc->st.bkColor));
    }
    const RECT* clip = (rect && (options & ETO_CLIPPED)) ? &box : nullptr;
    // Comes after the fill, so a call with ETO_OPAQUE and no text still paints its rectangle and
    // succeeds. The current position stays put.
    if (s.empty()) return TRUE;
    // May move the current position, so it runs once per call, before drawing.
    POINT o = AlignedOrigin(*dc, x, y, RunExtent(*font.font, s, dx), font.tm);
    // The run's own background follows bkMode, independently of ETO_OPAQUE, which fills the
    // caller's rectangle.
    DrawTextRun(*dc, *target, font, o.x, o.y, s, clip, dc->st.bkMode == OPAQUE, dx);
    return TRUE;
}

} // namespace

BOOL TextOut(HDC dc, int x, int y, const char* text, int count) {
    return TextOutImpl(dc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, int count,
                const int* dx) {
    return TextOutImpl(dc, x, y, options, rect, text, count, dx);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    DCObj* dc = DC(hdc);
    if (!dc || !tm) return FALSE;
    *tm = FontOfDC(*dc).tm;
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, const char* text, int count, SIZE* size) {
    DCObj* dc = DC(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
    // An empty string measures 0 by 0, without the font's height.
    if (count == 0) {
        *size = {0, 0};
        return TRUE;
    }
    ResolvedFont font = FontOfDC(*dc);
    size->cx = font.font->Extent(std::string_view(text, size_t(count)));
    size->cy = font.tm.tmHeight;
    return TRUE;
}

// The range is inclusive, so widths needs last - first + 1 entries: 32 to 126 writes 95. The 0xFF
// limit keeps the cast to a byte lossless.
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int* widths) {
    DCObj* dc = DC(hdc);
    if (!dc || !widths || first > last || last > 0xFF) return FALSE;
    ResolvedFont font = FontOfDC(*dc);
    for (UINT c = first; c <= last; ++c) *widths++ = font.font->GlyphOf(uint8_t(c)).measureAdvance;
    return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, const char* text, int count, SIZE* size) {
    return GetTextExtentPoint32(dc, text, count, size);
}

// Width goes in the low word and height in the high word, each cut to 16 bits, so a width of 70000
// reads back as 4464. Failure gives 0, the same value as an empty string.
DWORD GetTextExtent(HDC dc, const char* text, int count) {
    SIZE s;
    if (!GetTextExtentPoint32(dc, text, count, &s)) return 0;
    return MAKELONG(s.cx, s.cy);
}

int GetTextFace(HDC hdc, int count, char* face) {
    DCObj* dc = DC(hdc);
    if (!dc) return 0;
    const FontObj* f = FontOf(*dc);
    if (!f) f = G().fonts.Get(G().stock[SYSTEM_FONT]);
    std::string name = FaceNameOf(f->lf);
    // The size asked for with a null buffer counts the terminator, while the result of a copy does
    // not: a five-letter name gives 6 here, and with count 4 three letters are copied and 3 is
    // returned.
    if (!face) return int(name.size()) + 1;
    // Must precede the subtraction below: a count of 0 would become a huge size_t and lift the
    // limit on the copy.
    if (count <= 0) return 0;
    size_t n = std::min(name.size(), size_t(count - 1));
    std::memcpy(face, name.data(), n);
    face[n] = 0;
    return int(n);
}

} // namespace win
