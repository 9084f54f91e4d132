// DrawText: formatted text in a rectangle. The text is cut into lines at line ends (CR, LF
// or CR LF, unless DT_SINGLELINE) and, with DT_WORDBREAK, at blanks; prefixes are taken
// out; each line is then placed by the alignment flags and drawn as a run clipped to the
// rectangle (unless DT_NOCLIP), in the DC's background mode.
//
// All widths are measured extents (never drawing advances), so alignment and breaking agree
// with GetTextExtentPoint. Layout costs one pass over the text plus one extent per word.
#include "platform/win/gdi/TextDraw.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win::gdi {

namespace {

struct Line {
    std::string text;                   // what is shown: prefixes taken out, tabs still in
    int width = 0;                      // measured, tabs expanded
    int prefix = -1;                    // index in text of the underlined character, -1 for none
    size_t trimmed = std::string::npos; // length without the blanks at a word break
};

struct Layout {
    const SizedFont& font;
    UINT format;
    int tabWidth;

    bool ExpandTabs() const { return (format & DT_EXPANDTABS) != 0; }

    // The measured width of a shown line segment starting at the line's start.
    int Width(std::string_view s) const { return Advance(0, s); }

    // The x offset of character `end` of s from the line's start.
    int AdvanceTo(std::string_view s, size_t end) const { return Advance(0, s.substr(0, end)); }

    // Where segment s ends when it starts at offset x from the line's start (tab stops count
    // from the line's start).
    int Advance(int x, std::string_view s) const {
        if (!ExpandTabs() || tabWidth <= 0) return x + font.Extent(s);
        size_t from = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '\t') continue;
            x += font.Extent(s.substr(from, i - from));
            x = (x / tabWidth + 1) * tabWidth;
            from = i + 1;
        }
        return x + font.Extent(s.substr(from));
    }
};

// Takes the prefix characters out of one line: "&&" shows one '&', "&x" shows x underlined
// (only the last such character of a line keeps its underline), a final lone '&' stays.
Line TakePrefixes(std::string_view raw, bool noPrefix) {
    Line line;
    if (noPrefix) {
        line.text = raw;
        return line;
    }
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            line.text += raw[i];
            continue;
        }
        if (i + 1 >= raw.size()) { // a lone '&' at the end is shown as it is
            line.text += '&';
            break;
        }
        ++i;
        if (raw[i] != '&') line.prefix = int(line.text.size());
        line.text += raw[i];
    }
    return line;
}

// Splits non-empty text into paragraphs at CR, LF and CR LF.
std::vector<std::string_view> Paragraphs(std::string_view text, bool single) {
    std::vector<std::string_view> out;
    if (single) {
        out.push_back(text);
        return out;
    }
    // A line end closes its line; one at the very end opens no further line.
    size_t start = 0;
    while (start < text.size()) {
        size_t i = text.find_first_of("\r\n", start);
        if (i == std::string_view::npos) i = text.size();
        out.push_back(text.substr(start, i - start));
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return out;
}

// Breaks one shown paragraph into lines at blanks. A line takes words, each with the blanks
// after it, while they fit in `limit`; a run of blanks at the start of the paragraph is a
// word of its own, and a word wider than the line stands alone. A line's width counts its
// trailing blanks unless that makes it wider than the limit; centred and right-aligned lines
// are placed and drawn without them.
void BreakWords(const Layout& lay, const Line& para, int limit, std::vector<Line>& out) {
    std::string_view s = para.text;
    size_t start = 0;
    do {
        size_t end = start; // end of what the line has taken so far
        int x = 0;          // its width
        while (end < s.size()) {
            size_t next = end;
            while (next < s.size() && s[next] != ' ') ++next;
            while (next < s.size() && s[next] == ' ') ++next;
            int nx = lay.Advance(x, s.substr(end, next - end));
            if (end > start && nx > limit) break;
            end = next;
            x = nx;
        }
        Line line;
        line.text = s.substr(start, end - start);
        line.trimmed = line.text.find_last_not_of(' ') + 1;
        line.width = lay.Width(line.text);
        bool aligned = (lay.format & (DT_CENTER | DT_RIGHT)) != 0;
        if (aligned || line.width > limit)
            line.width = lay.Width(line.text.substr(0, line.trimmed));
        if (para.prefix >= int(start) && para.prefix < int(end))
            line.prefix = para.prefix - int(start);
        out.push_back(std::move(line));
        start = end;
    } while (start < s.size());
}

std::vector<Line> MakeLines(const Layout& lay, std::string_view text, int limit) {
    std::vector<Line> lines;
    bool single = (lay.format & DT_SINGLELINE) != 0;
    for (std::string_view raw : Paragraphs(text, single)) {
        Line para = TakePrefixes(raw, (lay.format & DT_NOPREFIX) != 0);
        if (!single && (lay.format & DT_WORDBREAK)) {
            BreakWords(lay, para, limit, lines);
        } else {
            para.width = lay.Width(para.text);
            lines.push_back(std::move(para));
        }
    }
    return lines;
}

} // namespace

} // namespace win::gdi

namespace win {
using namespace gdi;

int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
    DCObj* dc = DC(hdc);
    if (!dc || !rect || (count != 0 && !text)) return 0;
    if (count < 0) count = int(std::strlen(text));
    if (count == 0) return 0;
    // Lay out on a copy clamped far outside any surface, so that no sum overflows.
    static constexpr int kLimit = kCoordLimit / 2;
    auto clampRect = [](int v) { return std::clamp(v, -kLimit, kLimit); };
    const RECT r{clampRect(rect->left), clampRect(rect->top), clampRect(rect->right),
                 clampRect(rect->bottom)};
    ResolvedFont font = FontOfDC(*dc);
    const TEXTMETRIC& tm = font.tm;
    Layout lay{*font.font, format, 8 * tm.tmAveCharWidth};
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int boxWidth = r.right - r.left;
    std::vector<Line> lines = MakeLines(lay, std::string_view(text, size_t(count)), boxWidth);

    bool calc = (format & DT_CALCRECT) != 0;
    bool clip = (format & DT_NOCLIP) == 0;
    int y = r.top;
    if ((format & DT_SINGLELINE) && !calc) {
        // Centred: the spare height halved, rounding towards the bottom. Measuring ignores
        // the vertical placement: the text's height is counted from the top.
        int spare = r.bottom - r.top - lineHeight;
        if (format & DT_VCENTER)
            y = r.top + spare - spare / 2;
        else if (format & DT_BOTTOM)
            y = r.bottom - lineHeight;
    }
    Surface* target = calc ? nullptr : TargetOf(*dc);
    RECT clipBox = LogicalToSurface(*dc, r);
    int widest = 0;
    for (const Line& line : lines) {
        // Lines starting below a clipping rectangle are neither drawn nor counted.
        if (!calc && clip && y >= r.bottom) break;
        widest = std::max(widest, line.width);
        if (target) {
            std::string_view s = line.text;
            int x = r.left;
            if (format & (DT_CENTER | DT_RIGHT)) {
                s = s.substr(0, line.trimmed);
                int w = lay.Width(s);
                x = (format & DT_CENTER) ? r.left + (boxWidth - w) / 2 : r.right - w;
            }
            POINT o = LogicalToSurface(*dc, x, y);
            const RECT* c = clip ? &clipBox : nullptr;
            bool opaque = dc->st.bkMode == OPAQUE;
            if (lay.ExpandTabs() && s.find('\t') != std::string_view::npos) {
                size_t from = 0;
                for (size_t i = 0; i <= s.size(); ++i) {
                    if (i < s.size() && s[i] != '\t') continue;
                    int at = lay.AdvanceTo(s, from);
                    DrawTextRun(*dc, *target, font, o.x + at, o.y, s.substr(from, i - from), c,
                                opaque);
                    from = i + 1;
                }
            } else {
                DrawTextRun(*dc, *target, font, o.x, o.y, s, c, opaque);
            }
            if (line.prefix >= 0 && size_t(line.prefix) < s.size()) {
                // The underline of the prefixed character: one row below the baseline, from
                // the character's x to its x + width - 2.
                int px = o.x + lay.AdvanceTo(s, size_t(line.prefix));
                int pw = font.font->Extent(s.substr(size_t(line.prefix), 1));
                int row = o.y + tm.tmAscent + 1;
                FillSolid(*dc, *target, {px, row, px + pw - 1, row + 1}, c,
                          target->Map(dc->st.textColor));
            }
        }
        y += lineHeight;
    }
    if (calc) {
        rect->right = ClampCoord(int64_t(rect->left) + widest);
        rect->bottom = ClampCoord(int64_t(rect->top) + (y - r.top));
    }
    return y - r.top;
}

} // namespace win
