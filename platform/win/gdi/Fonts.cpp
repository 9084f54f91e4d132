// Fonts: face lookup, sizing, metrics and glyphs (see Fonts.h).
//
// Sizes, metrics and glyphs follow the reference GDI exactly: a negative height is the em
// size in pixels, a positive one the cell height; metrics are the font's OS/2, hhea, head
// and post values scaled by FreeType's fixed-point rounding; glyphs are hinted for a
// monochrome target and rasterised over their control box rounded outwards.
#include "platform/win/gdi/Fonts.h"
#include "platform/rtl/Charset.h"
#include "platform/rtl/Exceptions.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <map>
#include <tuple>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace win::gdi {

namespace {

// The values index kFamilyName and kFileStem and form the key in Liberation, so their order must
// match those tables.
enum class Family { Sans, Serif, Mono };

// FaceNameOf returns the name as spelled in the table, so a request for "arial" is reported as
// "Arial".
struct FaceAlias {
    const char* name;
    Family family;
};

// Face names of the platform and the Liberation family each stands for.
constexpr FaceAlias kAliases[] = {
    {"Arial", Family::Sans},
    {"MS Sans Serif", Family::Sans},
    {"Helv", Family::Sans},
    {"Liberation Sans", Family::Sans},
    {"Courier New", Family::Mono},
    {"Courier", Family::Mono},
    {"Liberation Mono", Family::Mono},
    {"Times New Roman", Family::Serif},
    {"Tms Rmn", Family::Serif},
    {"Liberation Serif", Family::Serif},
};

// Indexed by Family. These exact strings are what fontconfig is asked for and what OpenChecked
// compares with the family name inside the file.
constexpr const char* kFamilyName[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
constexpr const char* kFileStem[] = {"LiberationSans", "LiberationSerif", "LiberationMono"};
constexpr const char* kSystemFace = "System";
// Positive, so PpemFor reads it as a cell height and works back to an em size.
constexpr int kSystemCellHeight = 16;
constexpr int kDefaultHeight = -13; // what a height of 0 asks for
constexpr int kMaxPpem = 1000;

// Sizes are compared first, because this form of std::equal would otherwise read past a shorter b.
// The uint8_t casts matter for characters above 0x7F: a negative char is not a valid argument to
// tolower.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
           });
}

const FaceAlias* FindAlias(std::string_view name) {
    for (const FaceAlias& a : kAliases)
        if (SameName(a.name, name)) return &a;
    return nullptr;
}

// A name without an alias gets Sans, so the lookup itself cannot fail.
Family FamilyOf(std::string_view name) {
    const FaceAlias* a = FindAlias(name);
    return a ? a->family : Family::Sans;
}

// Liberation comes in two weights, so the scale is cut at one point: 500 is regular, 600 and 700
// are bold.
bool IsBold(int weight) {
    return weight >= 600;
}

// The text is Windows-1252 while the face's character map is looked up by Unicode: byte 0x80, the
// euro sign, becomes U+20AC.
FT_ULong CodePoint(uint8_t ch) {
    return Windows1252ToUnicode(ch);
}

// ---- FreeType faces ---------------------------------------------------------------------------
FT_Library Library() {
    // If the initialiser throws, the static stays uninitialised and the next call tries again.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw EOutOfResources("fonts: FreeType cannot start");
        return l;
    }();
    return lib;
}

// Two spellings of the same four styles, both indexed by StyleIndex: this one is used in file
// names, the next, with its space, is the style name stored inside the font.
constexpr const char* kStyleName[] = {"Regular", "Bold", "Italic", "BoldItalic"};
constexpr const char* kFtStyleName[] = {"Regular", "Bold", "Italic", "Bold Italic"};

// Bit 0 is bold and bit 1 italic, so weight 700 with italic gives 3, the BoldItalic entry.
int StyleIndex(int weight, bool italic) {
    return (IsBold(weight) ? 1 : 0) + (italic ? 2 : 0);
}

// Always throws, so the code after a failed check in OpenChecked can rely on the check having
// passed.
[[noreturn]] void WrongFile(Family family, int style, const std::string& path,
                            const std::string& why) {
    throw EOutOfResources(std::string("fonts: the face ") + kFamilyName[int(family)] + " " +
                          kStyleName[style] + " needs the file " + kFileStem[int(family)] + "-" +
                          kStyleName[style] + ".ttf of fonts-liberation 1.07, but '" + path + "' " +
                          why + " (install the package fonts-liberation)");
}

// Opens a face file and checks that it is the expected Liberation file, version 1 (the
// files of fonts-liberation 1.07, not the 2.x ones of fonts-liberation2).
FT_Face OpenChecked(const std::string& path, Family family, int style) {
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is
    // taken as the file name.
    std::string base = path.substr(path.find_last_of('/') + 1);
    if (base != std::string(kFileStem[int(family)]) + "-" + kStyleName[style] + ".ttf")
        WrongFile(family, style, path, "is another file");
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), path.c_str(), 0, &face) != 0)
        WrongFile(family, style, path, "cannot be opened");
    // FreeType returns null for a table the font lacks, so both pointers are tested before
    // anything is read through them.
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    std::string got = std::string(face->family_name ? face->family_name : "?") + " " +
                      (face->style_name ? face->style_name : "?");
    // Font_Revision is 16.16 fixed point, so the shift leaves the major version: 1.07 is stored as
    // about 0x000111EC and gives 1, while a 2.x file gives 2.
    bool right = got == std::string(kFamilyName[int(family)]) + " " + kFtStyleName[style] && head &&
                 os2 && (head->Font_Revision >> 16) == 1;
    if (!right) {
        // The face must be released before WrongFile throws. The message stays valid because `got`
        // is a copy of the names, not a pointer into the face.
        FT_Done_Face(face);
        WrongFile(family, style, path, "holds " + got + " of another version");
    }
    return face;
}

// Opens a checked face file once; later calls return the same face.
FT_Face OpenFace(const std::string& path, Family family, int style) {
    // Keyed by path alone, since OpenChecked ties the file name to one family and style. All sizes
    // of a font share the face, which is why FreeTypeFont::Load sets the size again each time.
    static std::map<std::string, FT_Face> faces;
    if (auto it = faces.find(path); it != faces.end()) return it->second;
    // A throw here leaves the cache untouched, so a later call checks the file again.
    FT_Face face = OpenChecked(path, family, style);
    faces.emplace(path, face);
    return face;
}

// round(v * ppem / upem) as FreeType computes it.
int Scale(long v, int ppem, int upem) {
    // The ratio is a 16.16 number and the product is rounded to the nearest integer. With v 1854,
    // ppem 13 and upem 2048 the ratio is 416, and 1854 * 416 / 65536 = 11.77 gives 12.
    return int(FT_MulFix(FT_Long(v), FT_DivFix(FT_Long(ppem), FT_Long(upem))));
}

// Turns lfHeight into an em size in pixels. Negative heights are the em size itself, so -13 gives
// 13; positive ones are solved for the largest fitting cell, ascent plus descent. The result lies
// in 1..kMaxPpem.
int PpemFor(int height, FT_Face face) {
    if (height == 0) height = kDefaultHeight;
    // The limit is tested before the negation, so the most negative int is never negated.
    if (height < 0) return height < -kMaxPpem ? kMaxPpem : -height;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    int upem = face->units_per_EM;
    long units = long(os2->usWinAscent) + os2->usWinDescent;
    // Bounds the input of the fixed-point division; the final clamp then limits the em size
    // itself.
    height = std::min(height, kMaxPpem * 2);
    int ppem = int(FT_MulFix(FT_Long(upem), FT_DivFix(FT_Long(height), FT_Long(units))));
    // Rounding to the nearest ppem can overshoot the cell. With upem 2048 and 2288 units, height
    // 14 gives 12.53, rounded to 13, but 13 scales to a cell of 15, so 12 is used.
    if (Scale(units, ppem, upem) > height) --ppem;
    return std::clamp(ppem, 1, kMaxPpem);
}

// ---- A Liberation font at one size ------------------------------------------------------------
// How a sized font measures: the reference's unhinted advance (the Liberation faces), or the
// advance the pen draws with, so that measured text is exactly as wide as drawn text (the
// raster "System" font it stands for).
enum class Measure { Reference, Drawn };

// The constructor only scales the font's tables into metrics and loads no glyph. Glyphs come
// later, when SizedFont::GlyphOf calls Load. The face is borrowed from OpenFace and shared with
// other sizes, so it must not be freed here.
class FreeTypeFont : public SizedFont {
  public:
    FreeTypeFont(FT_Face face, int ppem, Measure measure)
        : face_(face), ppem_(ppem), measure_(measure) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
        const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
        int upem = face->units_per_EM;
        auto s = [&](long v) { return Scale(v, ppem, upem); };
        long winUnits = long(os2->usWinAscent) + os2->usWinDescent;
        tm_.tmAscent = s(os2->usWinAscent);
        tm_.tmDescent = s(os2->usWinDescent);
        // The sum of two rounded values can differ from the rounded sum. With ascent 1854, descent
        // 434 and upem 2048, ppem 12 gives 11 + 3 = 14, while 2288 units scaled at once give 13.
        tm_.tmHeight = tm_.tmAscent + tm_.tmDescent;
        // The part of the cell beyond the em square: 2288 - 2048 = 240 units, which is 2 pixels at
        // ppem 14.
        tm_.tmInternalLeading = s(winUnits - upem);
        // The hhea descender is normally negative, so subtracting it adds its depth.
        long hheaUnits = long(hhea->Ascender) - hhea->Descender;
        // The cell may already be taller than the hhea line, and that surplus is taken off the
        // gap. With a gap of 100, a cell of 2300 and an hhea height of 2250, 50 units remain; a
        // negative result becomes 0.
        tm_.tmExternalLeading = std::max(0, s(hhea->Line_Gap - (winUnits - hheaUnits)));
        tm_.tmAveCharWidth = s(os2->xAvgCharWidth);
        tm_.tmMaxCharWidth = s(long(head->xMax) - head->xMin);
        tm_.tmPitchAndFamily = FT_IS_FIXED_WIDTH(face) ? FIXED_PITCH : VARIABLE_PITCH;
        // At least one row, so the line does not vanish at small sizes.
        underline_.thickness = std::max(1, s(post->underlineThickness));
        // Font units grow upwards and TextLine rows downwards, hence the sign change. Half the
        // thickness is taken off to get from the middle of the line to its first row.
        underline_.top = -s(post->underlinePosition) - underline_.thickness / 2;
        strikeOut_.thickness = std::max(1, s(os2->yStrikeoutSize));
        strikeOut_.top = -s(os2->yStrikeoutPosition) - strikeOut_.thickness / 2;
    }

  protected:
    void Load(uint8_t ch, Glyph& g) const override {
        // Needed before each load: another FreeTypeFont on the same face may have left a different
        // size set.
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(ppem_));
        // A character the face lacks gives index 0, and the font's missing-glyph shape is then
        // loaded like any other.
        FT_UInt index = FT_Get_Char_Index(face_, CodePoint(ch));
        // On failure the glyph keeps its zero advances and no spans, and GlyphOf caches it in that
        // state.
        if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return;
        FT_GlyphSlot slot = face_->glyph;
        // Advances are in 1/64 pixel; adding 32 rounds to the nearest pixel, so 480 (7.5 pixels)
        // gives 8.
        g.drawAdvance = int((slot->advance.x + 32) >> 6);
        // The unhinted advance is 16.16 and is rounded twice, first to 1/64 pixel and then to
        // whole pixels. The steps must stay separate: 491513, just under 7.5 pixels, becomes 480
        // and then 8, while rounding once would give 7.
        long linear26 = (slot->linearHoriAdvance + 0x200) >> 10;
        g.measureAdvance = int((linear26 + 32) >> 6);
        // A space has no points, so it keeps its advances and an empty box.
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points != 0)
            Rasterise(slot->outline, g);
        // A raster font's character cell holds all of its glyph (the dots of a bold "ï" stand
        // past the hinted advance), and the pen moves by that cell.
        if (measure_ == Measure::Drawn)
            g.drawAdvance = g.measureAdvance = std::max(g.drawAdvance, g.left + g.width);
    }

  private:
    // The hinted outline into a 1-bit bitmap over its control box rounded outwards.
    static void Rasterise(FT_Outline& outline, Glyph& g) {
        FT_BBox box;
        FT_Outline_Get_CBox(&outline, &box);
        // Masking the low six bits rounds down to a whole pixel, also below zero, and adding 63
        // first rounds up. An x range of -10 to 70 becomes -64 to 128, which is 3 pixels wide.
        FT_Pos xMin = box.xMin & ~FT_Pos(63), yMin = box.yMin & ~FT_Pos(63);
        FT_Pos xMax = (box.xMax + 63) & ~FT_Pos(63), yMax = (box.yMax + 63) & ~FT_Pos(63);
        int w = int((xMax - xMin) >> 6), h = int((yMax - yMin) >> 6);
        if (w <= 0 || h <= 0) return;
        int pitch = (w + 7) / 8;
        std::vector<unsigned char> buf(size_t(pitch) * h, 0);
        FT_Bitmap bm{};
        bm.width = unsigned(w);
        bm.rows = unsigned(h);
        // A positive pitch makes FreeType store the top row first, the row order Glyph uses.
        bm.pitch = pitch;
        bm.buffer = buf.data();
        bm.pixel_mode = FT_PIXEL_MODE_MONO;
        bm.num_grays = 2;
        // The bitmap's origin is the lower left corner of the box, so the outline is moved there.
        // It belongs to the face's glyph slot and is moved back before the error check, so that it
        // is restored on failure too.
        FT_Outline_Translate(&outline, -xMin, -yMin);
        FT_Error err = FT_Outline_Get_Bitmap(Library(), &outline, &bm);
        FT_Outline_Translate(&outline, xMin, yMin);
        if (err != 0) return;
        g.left = int(xMin >> 6);
        g.top = int(yMax >> 6);
        g.width = w;
        g.height = h;
        std::vector<uint8_t> bits(size_t(w) * h);
        // In FreeType's mono format the leftmost pixel is the highest bit: column 9 is bit 6 of
        // the row's second byte.
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                bits[size_t(r) * w + c] = (buf[size_t(r) * pitch + c / 8] >> (7 - c % 8)) & 1;
        // SetBits reads width and height, so they must be set before this call.
        g.SetBits(bits);
    }

    FT_Face face_;
    int ppem_;
    Measure measure_;
};

// ---- The built-in test face -------------------------------------------------------------------
class TestFont : public SizedFont {
  public:
    TestFont() {
        tm_.tmAscent = kTestFaceAscent;
        tm_.tmDescent = kTestFaceDescent;
        tm_.tmHeight = kTestFaceAscent + kTestFaceDescent;
        tm_.tmAveCharWidth = kTestFaceCharWidth;
        tm_.tmMaxCharWidth = kTestFaceCharWidth;
        tm_.tmPitchAndFamily = FIXED_PITCH;
        underline_ = {1, 1};  // the row below the baseline
        strikeOut_ = {-4, 1}; // through the middle of the box
    }

  protected:
    // A 5 x 8 box outline standing on the baseline, one column in from the cell's left.
    void Load(uint8_t ch, Glyph& g) const override {
        // Set before the early return, so blanks still move the pen.
        g.drawAdvance = g.measureAdvance = kTestFaceCharWidth;
        if (ch <= ' ' || ch == 0x7F || ch == 0xA0) return;
        // One empty column, five of box and one more empty column fill the advance of 7.
        g.left = 1;
        g.top = 8;
        g.width = 5;
        g.height = 8;
        std::vector<uint8_t> bits(size_t(g.width) * g.height, 0);
        for (int r = 0; r < g.height; ++r)
            for (int c = 0; c < g.width; ++c)
                bits[size_t(r) * g.width + c] =
                    (r == 0 || r == g.height - 1 || c == 0 || c == g.width - 1) ? 1 : 0;
        g.SetBits(bits);
    }
};

const SizedFont& TestFace() {
    static TestFont font;
    return font;
}

const SizedFont& Liberation(Family family, bool bold, bool italic, int height,
                            Measure measure = Measure::Reference) {
    // The key holds ppem, not the requested height, so heights that round to the same size share
    // one font. Measure is part of it because the cached glyphs hold different advances for each
    // mode.
    static std::map<std::tuple<std::string, int, Measure>, std::unique_ptr<FreeTypeFont>> fonts;
    static std::map<int, std::string> files; // family * 4 + style -> checked path
    // Four styles for each family: Mono bold italic is 2 * 4 + 3 = 11.
    int key = int(family) * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    auto f = files.find(key);
    // fontconfig is asked once for each key. If FontFileFor throws, nothing is stored and the next
    // call asks again.
    if (f == files.end())
        f = files
                .emplace(key,
                         FontFileFor(kFamilyName[int(family)], bold ? FW_BOLD : FW_NORMAL, italic))
                .first;
    FT_Face face = OpenFace(f->second, family, StyleIndex(bold ? FW_BOLD : FW_NORMAL, italic));
    int ppem = PpemFor(height, face);
    auto& slot = fonts[{f->second, ppem, measure}];
    // The map owns the font through a pointer and never drops it, so the address given to
    // ResolvedFont stays valid as the map grows.
    if (!slot) slot = std::make_unique<FreeTypeFont>(face, ppem, measure);
    return *slot;
}

} // namespace

// ---- SizedFont ----------------------------------------------------------------------------------
namespace {
size_t g_glyphLoads = 0;
}

size_t GlyphLoadCount() {
    return g_glyphLoads;
}

// Replaces the spans with half-open runs: a row of 1 1 0 1 gives [0, 2) and [3, 4). The bitmap
// must hold width * height bytes.
void Glyph::SetBits(const std::vector<uint8_t>& bits) {
    spans.clear();
    for (int r = 0; r < height; ++r) {
        const uint8_t* row = bits.data() + size_t(r) * width;
        // No step in the loop header, because both paths in the body move c forward.
        for (int c = 0; c < width;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < width && row[end]) ++end;
            spans.push_back({int16_t(r), int16_t(c), int16_t(end)});
            c = end;
        }
    }
}

const Glyph& SizedFont::GlyphOf(uint8_t ch) const {
    std::unique_ptr<Glyph>& g = glyphs_[ch];
    // Each glyph is allocated on its own, so returned references stay valid while others are
    // loaded.
    if (!g) {
        g = std::make_unique<Glyph>();
        Load(ch, *g);
        ++g_glyphLoads;
    }
    return *g;
}

int SizedFont::Extent(std::string_view text) const {
    int w = 0;
    // The cast keeps characters above 0x7F from becoming negative indexes. Measuring fills the
    // same glyph cache that drawing uses.
    for (char c : text) w += GlyphOf(uint8_t(c)).measureAdvance;
    return w;
}

// ---- Lookup -------------------------------------------------------------------------------------
std::string FontFileFor(std::string_view faceName, int weight, bool italic) {
    Family family = FamilyOf(faceName);
    // fontconfig's own state is freed at exit, so leak checking sees nothing of it.
    static bool ready = [] {
        // A failure is remembered: `ready` stays false and later calls throw without trying again.
        if (FcInit() != FcTrue) return false;
        std::atexit([] { FcFini(); });
        return true;
    }();
    if (!ready) throw EOutOfResources("fonts: fontconfig cannot start");
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamilyName[int(family)]));
    FcPatternAddInteger(pat, FC_WEIGHT, IsBold(weight) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // fontconfig requires both substitution steps before a match. FcFontMatch then returns the
    // closest font, not necessarily the one asked for, hence the checks in OpenChecked.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    std::string path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    // `file` points into the match, so the path has to be copied before this.
    if (match) FcPatternDestroy(match);

    if (path.empty())
        WrongFile(family, StyleIndex(weight, italic), path, "is all fontconfig found");
    return path;
}

void CheckFontFile(const std::string& path, std::string_view faceName, int weight, bool italic) {
    // Goes round the cache of OpenFace, so closing the face cannot affect one that a sized font
    // uses.
    FT_Done_Face(OpenChecked(path, FamilyOf(faceName), StyleIndex(weight, italic)));
}

ResolvedFont ResolveFont(const LOGFONT& lf) {
    ResolvedFont r;
    // Reads up to the first NUL, so lfFaceName must be terminated within its array.
    std::string_view name = lf.lfFaceName;
    bool bold = IsBold(lf.lfWeight), italic = lf.lfItalic != 0;
    if (SameName(name, kTestFaceName)) {
        r.font = &TestFace();
    } else if (SameName(name, kSystemFace)) {
        // Overrides the request, so the metrics report FW_BOLD and no italic for System. Underline
        // and strike-out are still taken from the request.
        bold = true;
        italic = false;
        r.font = &Liberation(Family::Sans, true, false, kSystemCellHeight, Measure::Drawn);
    } else {
        r.font = &Liberation(FamilyOf(name), bold, italic, lf.lfHeight);
    }
    // A copy, because the sized font is shared by requests that differ in these flags.
    r.tm = r.font->Metrics();
    r.tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    r.tm.tmItalic = italic ? 1 : 0;
    r.tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    r.tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    r.underline = lf.lfUnderline != 0;
    r.strikeOut = lf.lfStrikeOut != 0;
    return r;
}

// Tests the names in the same order as ResolveFont, so the reported name belongs to the font
// chosen. An alias keeps its own name, so "Helv" stays "Helv"; an unknown name is reported as
// "Liberation Sans".
std::string FaceNameOf(const LOGFONT& lf) {
    std::string_view name = lf.lfFaceName;
    if (SameName(name, kTestFaceName)) return kTestFaceName;
    if (SameName(name, kSystemFace)) return kSystemFace;
    if (const FaceAlias* a = FindAlias(name)) return a->name;
    return kFamilyName[int(Family::Sans)];
}

} // namespace win::gdi
