// Commands of the drawing-script player, each mapped onto the GDI calls it names.
#include "tools/gdiscript/Interpreter.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/image/Png.h"
#include <filesystem>
#include <istream>
#include <ostream>

namespace gdiscript {

using namespace win;

namespace {

// The error texts of the surface, pen and font commands spell these limits out as digits, so a
// change here needs the same change there.
constexpr int kMaxSurfaceSide = 4096;
constexpr int kMaxPenWidth = 100;
constexpr int kMaxFontHeight = 200;
// Counted in points; CmdPolyline doubles it, which allows 600 numbers on a line.
constexpr size_t kMaxPolylinePoints = 300;
constexpr BYTE kOutDefaultPrecis = 0;
constexpr BYTE kClipDefaultPrecis = 0;

// CmdFont compares the face exactly, including case, and repeats the three names in its error
// text.
constexpr std::string_view kFaces[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};

// A BOOL may be any nonzero value. Printing only 0 or 1 keeps the output stable.
int B(BOOL v) {
    return v ? 1 : 0;
}

// Bits 16 to 23 of the code decide the result; it uses the source when the result for S = 1
// differs from the one for S = 0 anywhere (bit number P*4 + S*2 + D).
bool RopUsesSource(DWORD rop) {
    // The shift lays the four S = 1 bits (2, 3, 6, 7) over the matching S = 0 bits (0, 1, 4, 5),
    // and 0x33 keeps just those positions. SRCCOPY has index 0xCC, which gives 0x33 against 0x00,
    // so it uses the source. PATCOPY has 0xF0, which gives 0x30 on both sides, so it does not.
    unsigned index = (rop >> 16) & 0xFF;
    return ((index >> 2) & 0x33) != (index & 0x33);
}

// Reads left, top, right and bottom, not a width and height. Braces evaluate from left to right,
// so the first bad number is the one reported.
RECT RectAt(const Args& a, size_t i) {
    return {a.Int(i), a.Int(i + 1), a.Int(i + 2), a.Int(i + 3)};
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
           " " + std::to_string(r.bottom);
}

} // namespace

// Execute searches this table from the top and compares names exactly, so "Print" is not "print".
// A new command needs a row here besides its handler.
const Interpreter::CommandInfo Interpreter::kCommands[] = {
    {"surface", &Interpreter::CmdSurface},
    {"use", &Interpreter::CmdUse},
    {"dump", &Interpreter::CmdDump},
    {"dumpbmp", &Interpreter::CmdDumpBmp},
    {"bitmapinfo", &Interpreter::CmdBitmapInfo},
    {"print", &Interpreter::CmdPrint},
    {"pen", &Interpreter::CmdPen},
    {"brush", &Interpreter::CmdBrush},
    {"brushorg", &Interpreter::CmdBrushOrg},
    {"textcolor", &Interpreter::CmdTextColor},
    {"bkcolor", &Interpreter::CmdBkColor},
    {"bkmode", &Interpreter::CmdBkMode},
    {"rop2", &Interpreter::CmdRop2},
    {"stretchmode", &Interpreter::CmdStretchMode},
    {"font", &Interpreter::CmdFont},
    {"fillrect", &Interpreter::CmdFillRect},
    {"framerect", &Interpreter::CmdFrameRect},
    {"rectangle", &Interpreter::CmdRectangle},
    {"patblt", &Interpreter::CmdPatBlt},
    {"bitblt", &Interpreter::CmdBitBlt},
    {"stretchblt", &Interpreter::CmdStretchBlt},
    {"moveto", &Interpreter::CmdMoveTo},
    {"lineto", &Interpreter::CmdLineTo},
    {"polyline", &Interpreter::CmdPolyline},
    {"setpixel", &Interpreter::CmdSetPixel},
    {"getpixel", &Interpreter::CmdGetPixel},
    {"textout", &Interpreter::CmdTextOut},
    {"exttextout", &Interpreter::CmdExtTextOut},
    {"drawtext", &Interpreter::CmdDrawText},
    {"textmetrics", &Interpreter::CmdTextMetrics},
    {"textextent", &Interpreter::CmdTextExtent},
    {"inflaterect", &Interpreter::CmdInflateRect},
    {"offsetrect", &Interpreter::CmdOffsetRect},
    {"intersectrect", &Interpreter::CmdIntersectRect},
    {"unionrect", &Interpreter::CmdUnionRect},
    {"ptinrect", &Interpreter::CmdPtInRect},
    {"equalrect", &Interpreter::CmdEqualRect},
    {"isrectempty", &Interpreter::CmdIsRectEmpty},
};

Interpreter::Interpreter(std::ostream& out, std::string outDir)
    : out_(out), outDir_(std::move(outDir)) {}

Interpreter::~Interpreter() {
    // GDI objects should not be deleted while a DC still has them selected. Stock objects and the
    // DC's first bitmap therefore go in first, then the DC is deleted, and only then the objects
    // the script made. A handle of 0 means the script never set that object.
    for (auto& [name, s] : surfaces_) {
        SelectObject(s.dc, GetStockObject(BLACK_PEN));
        SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
        SelectObject(s.dc, GetStockObject(SYSTEM_FONT));
        if (s.firstBitmap) SelectObject(s.dc, s.firstBitmap);
        DeleteDC(s.dc);
        for (HGDIOBJ h : {HGDIOBJ(s.bitmap), HGDIOBJ(s.pen), HGDIOBJ(s.brush), HGDIOBJ(s.font)})
            if (h) DeleteObject(h);
    }
}

void Interpreter::Execute(std::vector<Token> line) {
    // Blank lines and lines holding only a comment give no tokens and do nothing.
    if (line.empty()) return;
    Args a(std::move(line));
    for (const CommandInfo& c : kCommands)
        if (c.name == a.Command()) return (this->*c.handler)(a);
    throw ScriptError("unknown command '" + a.Command() + "'");
}

// Handlers read their arguments before asking for the surface, directly or through Dc, so a bad
// argument is reported ahead of a missing surface.
Interpreter::Surface& Interpreter::Current(const Args& a) {
    if (!current_) throw ScriptError("'" + a.Command() + "' needs a surface; there is none yet");
    return *current_;
}

// Finds a surface by argument i without making it current. Commands use this for sources, patterns
// and dumps.
Interpreter::Surface& Interpreter::Named(const Args& a, size_t i) {
    const std::string& name = a.Name(i);
    auto it = surfaces_.find(name);
    if (it == surfaces_.end()) throw ScriptError("unknown surface '" + name + "'");
    return it->second;
}

void Interpreter::Print(const std::string& line) {
    out_ << line << '\n';
}

// Selects an object the script made into the surface's DC and deletes the one it replaces.
void Interpreter::Replace(Surface& s, HGDIOBJ made, HGDIOBJ& slot, const char* what) {
    // From here on this method owns the new object: it ends up in the slot or is deleted when the
    // DC refuses it. The slot must be the member of s that matches the object's kind, as the
    // destructor frees what it finds there.
    if (!made) throw ScriptError(std::string("the GDI refused to make the ") + what);
    if (!SelectObject(s.dc, made)) {
        DeleteObject(made);
        throw ScriptError(std::string("the GDI refused to select the ") + what);
    }
    // The old object goes only after the new one has taken its place in the DC. On the first call
    // the slot is 0 and the stock object that was selected is left alone.
    if (slot) DeleteObject(slot);
    slot = made;
}

void Interpreter::WriteDump(const Surface& s, const std::string& name) {
    std::error_code ec;
    // With an error code argument create_directories does not throw. If the directory could not be
    // made, writing the picture fails below and gives the message for the script line.
    std::filesystem::create_directories(outDir_, ec);
    // Both callers take the name from Args::Name, which refuses '/' and '.', so the extension is
    // added here and the script does not choose it.
    try {
        image::WritePng(s.bitmap, (std::filesystem::path(outDir_) / (name + ".png")).string());
    } catch (const Exception& e) {
        throw ScriptError(e.Message());
    }
}

// ---- Surfaces and output ----------------------------------------------------------------------

void Interpreter::CmdSurface(const Args& a) {
    a.Expect(4);
    const std::string& name = a.Name(0);
    bool mono = a.IsWord(1, "mono");
    if (!mono && !a.IsWord(1, "color")) a.Fail(1, "expected 'color' or 'mono'");
    int w = a.Int(2), h = a.Int(3);
    if (w < 1 || w > kMaxSurfaceSide) a.Fail(2, "width must be 1 to 4096");
    if (h < 1 || h > kMaxSurfaceSide) a.Fail(3, "height must be 1 to 4096");
    // The duplicate check comes before any GDI object is made, so a refused name leaves nothing to
    // free.
    if (surfaces_.count(name)) throw ScriptError("a surface named '" + name + "' exists already");

    Surface s{w, h, mono};
    if (mono) {
        s.bitmap = CreateBitmap(w, h, 1, 1, nullptr);
    } else {
        // The bitmap takes its colour format from the screen DC. A fresh memory DC holds a
        // monochrome bitmap, so asking that one for a compatible bitmap would give a mono surface.
        HDC screen = GetDC(0);
        s.bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(0, screen);
    }
    if (!s.bitmap) throw ScriptError("the GDI refused to make the bitmap");
    s.dc = CreateCompatibleDC(0);
    if (!s.dc) {
        // The surface is not in the map yet, so the destructor would not find this bitmap and it
        // has to be freed here.
        DeleteObject(s.bitmap);
        throw ScriptError("the GDI refused to make the memory DC");
    }
    // SelectObject returns the bitmap the DC came with. It is kept so that the destructor can put
    // it back before deleting ours.
    s.firstBitmap = SelectObject(s.dc, s.bitmap);
    // A new surface becomes current at once, without a "use". current_ points into the map, so the
    // container must be one whose elements stay in place when others are added.
    current_ = &surfaces_.emplace(name, s).first->second;
}

void Interpreter::CmdUse(const Args& a) {
    a.Expect(1);
    current_ = &Named(a, 0);
}

void Interpreter::CmdDump(const Args& a) {
    a.Expect(1);
    // The name is read before the surface is asked for, so a bad name is the error that shows when
    // both are wrong.
    const std::string& name = a.Name(0);
    WriteDump(Current(a), name);
}

void Interpreter::CmdDumpBmp(const Args& a) {
    a.Expect(2);
    Surface& s = Named(a, 0);
    WriteDump(s, a.Name(1));
}

void Interpreter::CmdBitmapInfo(const Args& a) {
    a.Expect(1);
    Surface& s = Named(a, 0);
    BITMAP bm;
    if (!GetObject(s.bitmap, sizeof bm, &bm)) throw ScriptError("GetObject failed on the bitmap");
    // Prints width, height, bytes per row, planes and bits per pixel, in that order.
    Print("bitmapinfo " + std::to_string(bm.bmWidth) + " " + std::to_string(bm.bmHeight) + " " +
          std::to_string(bm.bmWidthBytes) + " " + std::to_string(bm.bmPlanes) + " " +
          std::to_string(bm.bmBitsPixel));
}

void Interpreter::CmdPrint(const Args& a) {
    a.Expect(1);
    Print(a.Str(0));
}

// ---- DC settings ----------------------------------------------------------------------------

void Interpreter::CmdPen(const Args& a) {
    // An empty line has no style yet to tell how many arguments are needed, so the error names the
    // whole range, "expected 1 to 3, got 0". After that each style demands its own exact count.
    if (a.Size() == 0) a.ExpectBetween(1, 3);
    uint32_t style = a.Const(0, Family::PenStyle);
    HPEN pen = 0;
    if (style == PS_NULL) {
        a.Expect(1);
        Surface& s = Current(a);
        pen = CreatePen(PS_NULL, 0, 0);
        Replace(s, pen, s.pen, "pen");
        return;
    }
    // Const also lets other style values through, for example a bare number, so they are stopped
    // here.
    if (style != PS_SOLID) a.Fail(0, "only solid and null pens are made");
    a.Expect(3);
    int width = a.Int(1);
    // Width 0 is allowed; the GDI draws such a pen one pixel wide.
    if (width < 0 || width > kMaxPenWidth) a.Fail(1, "pen width must be 0 to 100");
    COLORREF color = a.Color(2);
    // Current can throw, so it must come before CreatePen: a pen made earlier would belong to
    // nobody and never be freed.
    Surface& s = Current(a);
    pen = CreatePen(PS_SOLID, width, color);
    Replace(s, pen, s.pen, "pen");
}

void Interpreter::CmdBrush(const Args& a) {
    if (a.Size() == 0) a.ExpectBetween(1, 2);
    HBRUSH brush = 0;
    if (a.IsWord(0, "solid")) {
        a.Expect(2);
        COLORREF color = a.Color(1);
        // Called only for its check, before the brush exists, for the same reason as with pens.
        // The other two branches do likewise.
        Current(a);
        brush = CreateSolidBrush(color);
    } else if (a.IsWord(0, "hollow")) {
        a.Expect(1);
        Current(a);
        LOGBRUSH lb;
        // For a hollow brush the GDI ignores the colour and hatch members, so they are left unset.
        lb.lbStyle = BS_HOLLOW;
        brush = CreateBrushIndirect(&lb);
    } else if (a.IsWord(0, "pattern")) {
        a.Expect(2);
        Surface& p = Named(a, 1);
        // The surface named here is the pattern, while the brush goes into the current surface.
        // Both may be the same one if it is 8 x 8.
        if (p.width != 8 || p.height != 8)
            throw ScriptError("pattern surface '" + a.Name(1) + "' is " + std::to_string(p.width) +
                              " x " + std::to_string(p.height) + ", not 8 x 8");
        Current(a);
        brush = CreatePatternBrush(p.bitmap);
    } else {
        a.Fail(0, "expected 'solid', 'hollow' or 'pattern'");
    }
    Surface& s = Current(a);
    Replace(s, brush, s.brush, "brush");
}

void Interpreter::CmdBrushOrg(const Args& a) {
    a.Expect(2);
    // Reading the numbers into locals first fixes the order of errors. Inside the call, C++ would
    // be free to evaluate Dc(a) before them. The commands below follow the same pattern.
    int x = a.Int(0), y = a.Int(1);
    SetBrushOrgEx(Dc(a), x, y, nullptr);
}

void Interpreter::CmdTextColor(const Args& a) {
    a.Expect(1);
    COLORREF c = a.Color(0);
    SetTextColor(Dc(a), c);
}

void Interpreter::CmdBkColor(const Args& a) {
    a.Expect(1);
    COLORREF c = a.Color(0);
    SetBkColor(Dc(a), c);
}

void Interpreter::CmdBkMode(const Args& a) {
    a.Expect(1);
    int mode = int(a.Const(0, Family::BkMode));
    SetBkMode(Dc(a), mode);
}

void Interpreter::CmdRop2(const Args& a) {
    a.Expect(1);
    int mode = int(a.Const(0, Family::Rop2));
    SetROP2(Dc(a), mode);
}

void Interpreter::CmdStretchMode(const Args& a) {
    a.Expect(1);
    int mode = int(a.Const(0, Family::StretchMode));
    SetStretchBltMode(Dc(a), mode);
}

void Interpreter::CmdFont(const Args& a) {
    a.ExpectBetween(3, 6);
    const std::string& face = a.Str(0);
    bool known = false;
    for (std::string_view f : kFaces) known = known || f == face;
    if (!known)
        a.Fail(0,
               "unknown face " + Quote(face) +
                   "; expected \"Liberation Sans\", \"Liberation Serif\" or \"Liberation Mono\"");
    int height = a.Int(1);
    // The sign matters to the GDI: a positive height is that of the whole character cell, a
    // negative one that of the characters without internal leading. Zero would mean a default
    // size, so it is refused.
    if (height == 0 || height > kMaxFontHeight || height < -kMaxFontHeight)
        a.Fail(1, "font height must be -200 to 200 and not 0");
    int weight = a.Int(2);
    if (weight != FW_NORMAL && weight != FW_BOLD) a.Fail(2, "font weight must be 400 or 700");
    BYTE style[3] = {0, 0, 0}; // italic, underline, strikeout
    constexpr std::string_view kStyles[] = {"italic", "underline", "strikeout"};
    // Up to three style words may follow the weight, in any order: "strikeout italic" sets
    // style[2] and then style[0]. A k of 3 means the word matched none. Since a repeat is refused,
    // the limit of six arguments leaves room for each style once.
    for (size_t i = 3; i < a.Size(); ++i) {
        const std::string& w = a.Word(i);
        size_t k = 0;
        while (k < 3 && kStyles[k] != w) ++k;
        if (k == 3) a.Fail(i, "expected 'italic', 'underline' or 'strikeout', got '" + w + "'");
        if (style[k]) a.Fail(i, "'" + w + "' is given twice");
        style[k] = 1;
    }
    Surface& s = Current(a);
    // Smoothing is turned off so that glyphs are drawn without blended edge pixels.
    HFONT font = CreateFont(height, 0, 0, 0, weight, style[0], style[1], style[2], ANSI_CHARSET,
                            kOutDefaultPrecis, kClipDefaultPrecis, NONANTIALIASED_QUALITY,
                            BYTE(int(DEFAULT_PITCH) | int(FF_DONTCARE)), face.c_str());
    Replace(s, font, s.font, "font");
}

// ---- Drawing --------------------------------------------------------------------------------

void Interpreter::CmdFillRect(const Args& a) {
    a.Expect(4);
    RECT r = RectAt(a, 0);
    HDC dc = Dc(a);
    // FillRect wants a brush as a parameter, so the one selected in the DC is passed, which is
    // what the "brush" command set or the stock white brush if it never ran. Right and bottom are
    // excluded: 0 0 8 8 fills 64 pixels.
    FillRect(dc, &r, HBRUSH(GetCurrentObject(dc, OBJ_BRUSH)));
}

void Interpreter::CmdFrameRect(const Args& a) {
    a.Expect(4);
    RECT r = RectAt(a, 0);
    HDC dc = Dc(a);
    // The one-pixel border is drawn with the brush, not the pen, and the inside is left as it was.
    FrameRect(dc, &r, HBRUSH(GetCurrentObject(dc, OBJ_BRUSH)));
}

void Interpreter::CmdRectangle(const Args& a) {
    a.Expect(4);
    RECT r = RectAt(a, 0);
    // In contrast to the two commands above, this draws the outline with the pen and fills the
    // inside with the brush.
    Rectangle(Dc(a), r.left, r.top, r.right, r.bottom);
}

void Interpreter::CmdPatBlt(const Args& a) {
    a.Expect(5);
    int x = a.Int(0), y = a.Int(1), w = a.Int(2), h = a.Int(3);
    DWORD rop = a.Rop(4);
    // Numeric codes are tested as well as named ones. 0x00E20746 has index 0xE2, which gives 0x30
    // against 0x22, so it is refused here.
    if (RopUsesSource(rop)) a.Fail(4, "the raster operation uses a source; patblt has none");
    PatBlt(Dc(a), x, y, w, h, rop);
}

void Interpreter::CmdBitBlt(const Args& a) {
    a.Expect(8);
    int x = a.Int(0), y = a.Int(1), w = a.Int(2), h = a.Int(3);
    // The source may be any surface, including the current one. The copy always goes into the
    // current surface.
    Surface& src = Named(a, 4);
    int xs = a.Int(5), ys = a.Int(6);
    DWORD rop = a.Rop(7);
    BitBlt(Dc(a), x, y, w, h, src.dc, xs, ys, rop);
}

void Interpreter::CmdStretchBlt(const Args& a) {
    a.Expect(10);
    int x = a.Int(0), y = a.Int(1), w = a.Int(2), h = a.Int(3);
    Surface& src = Named(a, 4);
    // The source has a size of its own here. How rows and columns are dropped when shrinking
    // follows the "stretchmode" of the destination DC.
    int xs = a.Int(5), ys = a.Int(6), ws = a.Int(7), hs = a.Int(8);
    DWORD rop = a.Rop(9);
    StretchBlt(Dc(a), x, y, w, h, src.dc, xs, ys, ws, hs, rop);
}

void Interpreter::CmdMoveTo(const Args& a) {
    a.Expect(2);
    int x = a.Int(0), y = a.Int(1);
    // The position is kept in the DC, so it belongs to the surface and survives a "use" of another
    // one and back.
    MoveToEx(Dc(a), x, y, nullptr);
}

void Interpreter::CmdLineTo(const Args& a) {
    a.Expect(2);
    int x = a.Int(0), y = a.Int(1);
    // Draws from the current position up to but not including (x, y), then makes (x, y) the new
    // position, so successive lines join up.
    LineTo(Dc(a), x, y);
}

void Interpreter::CmdPolyline(const Args& a) {
    a.ExpectBetween(4, 2 * kMaxPolylinePoints);
    // The range check lets odd counts such as 5 through. They must stop here, because the loop
    // reads a.Int(i + 1) for each i.
    if (a.Size() % 2) throw ScriptError("'polyline' needs pairs of coordinates, got an odd count");
    std::vector<POINT> pts;
    for (size_t i = 0; i < a.Size(); i += 2) pts.push_back({a.Int(i), a.Int(i + 1)});
    // Polyline neither uses nor moves the current position, so a later "lineto" goes on from where
    // it was before.
    Polyline(Dc(a), pts.data(), int(pts.size()));
}

void Interpreter::CmdSetPixel(const Args& a) {
    a.Expect(3);
    int x = a.Int(0), y = a.Int(1);
    COLORREF c = a.Color(2);
    // The GDI returns the colour it really set, which on a mono surface can differ from the one
    // asked for. Outside the bitmap it returns CLR_INVALID, and that is printed in words.
    COLORREF got = SetPixel(Dc(a), x, y, c);
    Print("setpixel " + std::to_string(x) + " " + std::to_string(y) + " " + FormatColor(got));
}

void Interpreter::CmdGetPixel(const Args& a) {
    a.Expect(2);
    int x = a.Int(0), y = a.Int(1);
    COLORREF got = GetPixel(Dc(a), x, y);
    Print("getpixel " + std::to_string(x) + " " + std::to_string(y) + " " + FormatColor(got));
}

void Interpreter::CmdTextOut(const Args& a) {
    a.Expect(3);
    int x = a.Int(0), y = a.Int(1);
    const std::string& text = a.Str(2);
    // The length is passed along, so the GDI does not look for a terminator. TextOut paints the
    // background behind the text according to "bkmode" and "bkcolor".
    TextOut(Dc(a), x, y, text.data(), int(text.size()));
}

void Interpreter::CmdExtTextOut(const Args& a) {
    a.Expect(8);
    int x = a.Int(0), y = a.Int(1);
    UINT flags = a.Flags(2, Family::ExtTextOut);
    // The rectangle has to be given even with flags 0, when the GDI does not use it, so that the
    // line keeps a fixed count of eight arguments.
    RECT r = RectAt(a, 3);
    const std::string& text = a.Str(7);
    ExtTextOut(Dc(a), x, y, flags, &r, text.data(), int(text.size()), nullptr);
}

void Interpreter::CmdDrawText(const Args& a) {
    a.Expect(6);
    RECT r = RectAt(a, 0);
    UINT flags = a.Flags(4, Family::DrawText);
    const std::string& text = a.Str(5);
    // With DT_CALCRECT the GDI draws nothing and adjusts r to the size of the text, so only then
    // is the rectangle worth printing. In both cases the returned height is printed first.
    int h = DrawText(Dc(a), text.data(), int(text.size()), &r, flags);
    if (flags & DT_CALCRECT)
        Print("drawtext " + std::to_string(h) + " " + RectText(r));
    else
        Print("drawtext " + std::to_string(h));
}

// ---- Measuring ------------------------------------------------------------------------------

void Interpreter::CmdTextMetrics(const Args& a) {
    a.Expect(0);
    TEXTMETRIC tm;
    // The figures belong to the font now selected in the current surface, so a "font" command
    // before this one changes them.
    if (!GetTextMetrics(Dc(a), &tm)) throw ScriptError("GetTextMetrics failed");
    Print("textmetrics height=" + std::to_string(tm.tmHeight) +
          " ascent=" + std::to_string(tm.tmAscent) + " descent=" + std::to_string(tm.tmDescent) +
          " intleading=" + std::to_string(tm.tmInternalLeading) +
          " extleading=" + std::to_string(tm.tmExternalLeading) + " avecharwidth=" +
          std::to_string(tm.tmAveCharWidth) + " maxcharwidth=" + std::to_string(tm.tmMaxCharWidth) +
          " weight=" + std::to_string(tm.tmWeight));
}

void Interpreter::CmdTextExtent(const Args& a) {
    a.Expect(1);
    const std::string& text = a.Str(0);
    SIZE size;
    if (!GetTextExtentPoint32(Dc(a), text.data(), int(text.size()), &size))
        throw ScriptError("GetTextExtentPoint32 failed");
    // Quoting the text keeps the result on one line even when the text contains a newline.
    Print("textextent " + Quote(text) + " " + std::to_string(size.cx) + " " +
          std::to_string(size.cy));
}

// ---- Rectangle helpers ----------------------------------------------------------------------

void Interpreter::CmdInflateRect(const Args& a) {
    a.Expect(6);
    RECT r = RectAt(a, 0);
    // Positive amounts push both opposite sides outward, so the width grows by twice the first
    // number.
    InflateRect(&r, a.Int(4), a.Int(5));
    Print("inflaterect " + RectText(r));
}

void Interpreter::CmdOffsetRect(const Args& a) {
    a.Expect(6);
    RECT r = RectAt(a, 0);
    OffsetRect(&r, a.Int(4), a.Int(5));
    Print("offsetrect " + RectText(r));
}

void Interpreter::CmdIntersectRect(const Args& a) {
    a.Expect(8);
    RECT r1 = RectAt(a, 0), r2 = RectAt(a, 4), d;
    // IntersectRect fills d in either case. 0 0 10 10 with 5 5 20 20 prints 1 5 5 10 10;
    // rectangles that do not overlap print 0 and an all-zero rectangle.
    int ret = B(IntersectRect(&d, &r1, &r2));
    Print("intersectrect " + std::to_string(ret) + " " + RectText(d));
}

void Interpreter::CmdUnionRect(const Args& a) {
    a.Expect(8);
    RECT r1 = RectAt(a, 0), r2 = RectAt(a, 4), d;
    // An empty rectangle does not widen the union: 0 0 0 0 with 5 5 8 8 prints 1 5 5 8 8. The
    // result is 0 only when both are empty.
    int ret = B(UnionRect(&d, &r1, &r2));
    Print("unionrect " + std::to_string(ret) + " " + RectText(d));
}

void Interpreter::CmdPtInRect(const Args& a) {
    a.Expect(6);
    RECT r = RectAt(a, 0);
    POINT p{a.Int(4), a.Int(5)};
    // The left and top edges count as inside, the right and bottom ones do not: in 0 0 8 8 the
    // point 7 7 gives 1 and 8 8 gives 0.
    Print("ptinrect " + std::to_string(B(PtInRect(&r, p))));
}

void Interpreter::CmdEqualRect(const Args& a) {
    a.Expect(8);
    RECT r1 = RectAt(a, 0), r2 = RectAt(a, 4);
    Print("equalrect " + std::to_string(B(EqualRect(&r1, &r2))));
}

void Interpreter::CmdIsRectEmpty(const Args& a) {
    a.Expect(4);
    RECT r = RectAt(a, 0);
    // A rectangle is empty when its width or height is zero or negative, so 5 0 3 9 gives 1.
    Print("isrectempty " + std::to_string(B(IsRectEmpty(&r))));
}

// ---- The whole script -----------------------------------------------------------------------

int RunScript(const std::string& scriptName, std::istream& script, const std::string& outDir,
              std::ostream& out, std::ostream& err) {
    // One interpreter serves the whole script, which is how surfaces and settings carry over from
    // line to line. Its destructor frees the GDI objects on each of the return paths below.
    Interpreter interp(out, outDir);
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Counted before anything can fail, and for blank lines too, so that the number matches
        // what an editor shows.
        ++number;
        // getline removes only the newline, so a file with CRLF endings still has a carriage
        // return at the end of each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            // Tokenizing happens inside the try block as well, so an unterminated string is
            // reported with its line number like a failing command.
            interp.Execute(Tokenize(line));
        } catch (const Exception& e) {
            // Flushing first puts the script's own output ahead of the message when both streams
            // go to the same place.
            out.flush();
            err << scriptName << ':' << number << ": error: " << e.Message() << '\n';
            return 2;
        } catch (const std::exception& e) {
            out.flush();
            err << scriptName << ':' << number << ": error: " << e.what() << '\n';
            return 2;
        }
    }
    out.flush();
    return 0;
}

} // namespace gdiscript
