// Fonts: the face lookup (platform face names to Debian's Liberation files through
// fontconfig), the sized fonts with their Windows metrics, and the monochrome glyph cache.
//
// Invariants:
// - Every LOGFONT resolves to a font: an unknown face name gives Liberation Sans, "System"
//   gives Liberation Sans Bold with a cell height of 16 whatever the height asked, and the
//   built-in test face has fixed metrics (cell 13, ascent 10, every character 7 wide).
// - The Liberation faces measure with the reference's unhinted advance and draw with the
//   hinted one; "System", standing for a raster font, measures with the advance it draws
//   with, so System text always fits the box measured for it.
// - A face file is opened once; a sized font (file, ppem) is made once and lives until the
//   process ends; each of its glyphs is loaded and rasterised by FreeType once, on first use.
//   So drawing and measuring text already seen costs no FreeType work, only table lookups.
// - A font file that fontconfig returns but that is not the expected Liberation face is an
//   error (EOutOfResources naming the face and the package), never a silent substitute.
#pragma once
#include "platform/win/gdi/Gdi.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win::gdi {

// The built-in face for tests: monospaced, cell height 13 (ascent 10, descent 3, no leading),
// every character 7 pixels wide; printable characters are a box outline, blanks are empty.
inline constexpr const char* kTestFaceName = "PLX Test";
inline constexpr int kTestFaceAscent = 10;
inline constexpr int kTestFaceDescent = 3;
inline constexpr int kTestFaceCharWidth = 7;

// A run of set pixels on one row of a glyph's box: columns [x0, x1) of row `row`.
struct GlyphSpan {
    int16_t row = 0;
    int16_t x0 = 0;
    int16_t x1 = 0;
};

// One character's monochrome glyph, held as its runs of set pixels row by row (drawing fills
// runs, not pixels). The box's left column is at pen x + left and its top row at
// baseline - top.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int drawAdvance = 0;    // the pen's move when drawing
    int measureAdvance = 0; // the width it adds to a measured extent
    std::vector<GlyphSpan> spans;

    // Sets the box's pixels from a bitmap of width x height bytes (non-zero: set).
    void SetBits(const std::vector<uint8_t>& bits);
};

// A line drawn by the GDI below or through the text: `thickness` rows from `top`, measured
// in rows from the baseline (negative: above it).
struct TextLine {
    int top = 0;
    int thickness = 1;
};

// A font at one pixel size: its metrics and its glyphs.
class SizedFont {
  public:
    virtual ~SizedFont() = default;
    const TEXTMETRIC& Metrics() const { return tm_; }
    const TextLine& Underline() const { return underline_; }
    const TextLine& StrikeOut() const { return strikeOut_; }
    // The glyph of a Windows-1252 character; loaded on first use, then cached.
    const Glyph& GlyphOf(uint8_t ch) const;
    // The measured width of a string (no kerning): the sum of the measuring advances.
    int Extent(std::string_view text) const;

  protected:
    virtual void Load(uint8_t ch, Glyph& out) const = 0;
    TEXTMETRIC tm_;
    TextLine underline_;
    TextLine strikeOut_;

  private:
    mutable std::unique_ptr<Glyph> glyphs_[256];
};

// The font a LOGFONT stands for, with its metrics filled for that request (tmWeight,
// tmItalic, tmUnderlined, tmStruckOut). Throws EOutOfResources when the face files are missing.
struct ResolvedFont {
    const SizedFont* font = nullptr;
    TEXTMETRIC tm;
    bool underline = false;
    bool strikeOut = false;
};
ResolvedFont ResolveFont(const LOGFONT& lf);

// The face name GetTextFace reports for a LOGFONT.
std::string FaceNameOf(const LOGFONT& lf);

// The file fontconfig gives for the Liberation face a platform face name, weight and italic
// flag stand for; exposed for tests and diagnostics. The file is checked when first opened.
std::string FontFileFor(std::string_view faceName, int weight, bool italic);

// Throws EOutOfResources (naming the face and the package fonts-liberation) unless `path` is
// the Liberation 1.x file of that face, weight and italic flag.
void CheckFontFile(const std::string& path, std::string_view faceName, int weight, bool italic);

// How many glyphs FreeType has loaded so far (each is loaded once, then cached).
size_t GlyphLoadCount();

} // namespace win::gdi
