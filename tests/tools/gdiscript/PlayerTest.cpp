// The player as a whole: the error rule (message, line, exit status 2), what stays written
// before an error, and the pictures of fresh surfaces.
#include "platform/win/image/Png.h"
#include "tools/gdiscript/Interpreter.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace gdiscript;
namespace fs = std::filesystem;

namespace {

struct Played {
    int status;
    std::string out;
    std::string err;
};

// Clears what an earlier run left, so a file found afterwards was written by this run. The
// directory itself is not created here; the player makes it at the first dump.
fs::path OutDir(const std::string& name) {
    fs::path dir = fs::path(PLX_BUILD_DIR) / "test-out" / "gdiscript" / name;
    fs::remove_all(dir);
    return dir;
}

// The default argument is evaluated anew at each call that omits it, so the scratch directory is
// emptied before each such script. The name "t.gdi" given to RunScript is what the expected error
// prefixes begin with.
Played Play(const std::string& script, const fs::path& outDir = OutDir("scratch")) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int status = RunScript("t.gdi", in, outDir.string(), out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(GdiScriptPlayer, ErrorsNameTheLineAndExitWithTwo) {
    struct Case {
        const char* script; // the error is on the last line; '!': run without a surface
        const char* message;
    };
    // Put in front of each row without '!', so these rows run with an 8 x 8 colour surface named
    // "a" as the current one. Rows that name "a" or expect a duplicate depend on it.
    const std::string s = "surface a color 8 8\n";
    // Each row must break just one rule, or the order of the checks decides which message appears.
    // The '!' rows therefore have valid arguments, so the missing surface is the first thing to
    // fail. A row may hold several lines, as the 8 x 9 pattern does, as long as only its last one
    // fails.
    const Case cases[] = {
        {"frobnicate 1 2", "unknown command 'frobnicate'"},
        {"Print \"x\"", "unknown command 'Print'"},
        {"\"print\"", "a line must start with a command name"},
        {"print", "wrong number of arguments for 'print': expected 1, got 0"},
        {"print \"a\" \"b\"", "expected 1, got 2"},
        {"print word", "expected a string in quotes, got 'word'"},
        {"print \"unterminated", "unterminated string"},
        {"print \"bad \\x escape\"", "bad escape '\\x'"},
        {"!fillrect 0 0 8 8", "'fillrect' needs a surface; there is none yet"},
        {"!textcolor #000000", "'textcolor' needs a surface"},
        {"!textmetrics", "'textmetrics' needs a surface"},
        {"surface a color 0 8", "width must be 1 to 4096"},
        {"surface a mono 8 4097", "height must be 1 to 4096"},
        {"surface a grey 8 8", "expected 'color' or 'mono'"},
        {"surface a/b color 8 8", "expected a name"},
        {"surface a mono 8 8", "a surface named 'a' exists already"},
        {"use nothere", "unknown surface 'nothere'"},
        {"bitmapinfo nothere", "unknown surface 'nothere'"},
        {"isrectempty 0 0 x 1", "argument 3 of 'isrectempty': expected an integer, got 'x'"},
        {"fillrect 0 0 8 8 9", "expected 4, got 5"},
        {"fillrect 0 0 8 0x", "expected an integer, got '0x'"},
        {"fillrect 0 0 8 2147483648", "expected an integer"},
        {"pen solid 1", "expected 3, got 2"},
        {"pen solid 101 #000000", "pen width must be 0 to 100"},
        {"pen solid -1 #000000", "pen width must be 0 to 100"},
        {"pen null 1", "expected 1, got 2"},
        {"pen dashed 1 #000000", "expected a pen style"},
        {"pen solid 1 000000", "expected a colour #RRGGBB, got '000000'"},
        {"brush striped", "expected 'solid', 'hollow' or 'pattern'"},
        {"brush solid #FFFFFF #000000", "expected 2, got 3"},
        {"brush", "expected 1 to 2, got 0"},
        {"pen solid 1 #000000 x", "expected 3, got 4"},
        {"brush pattern nothere", "unknown surface 'nothere'"},
        {"surface p color 8 9\nuse a\nbrush pattern p", "pattern surface 'p' is 8 x 9, not 8 x 8"},
        {"font \"Arial\" -13 400", "unknown face \"Arial\""},
        {"font Liberation -13 400", "expected a string in quotes"},
        {"font \"Liberation Sans\" -13 500", "font weight must be 400 or 700"},
        {"font \"Liberation Sans\" 0 400", "font height must be -200 to 200 and not 0"},
        {"font \"Liberation Sans\" 201 400", "font height"},
        {"font \"Liberation Sans\" -201 400", "font height"},
        {"font \"Liberation Sans\" -13 400 bold", "expected 'italic', 'underline' or 'strikeout'"},
        {"font \"Liberation Sans\" -13 400 italic italic", "'italic' is given twice"},
        {"bkmode HALFTONE", "expected a background mode"},
        {"rop2 R2_LAST", "expected a ROP2 mode"},
        {"stretchmode HALFTONE", "expected a stretch mode"},
        {"patblt 0 0 8 8 SRCCOPY", "the raster operation uses a source"},
        {"patblt 0 0 8 8 0x00E20746", "the raster operation uses a source"},
        {"patblt 0 0 8 8 NOSUCHROP", "expected a raster operation"},
        {"bitblt 0 0 8 8 nothere 0 0 SRCCOPY", "unknown surface 'nothere'"},
        {"stretchblt 0 0 8 8 a 0 0 8 SRCCOPY", "expected 10, got 9"},
        {"polyline 0 0 1", "expected 4 to 600, got 3"},
        {"polyline 0 0 1 1 2", "pairs of coordinates"},
        {"drawtext 0 0 8 8 DT_TABSTOP \"x\"", "unknown DrawText flag 'DT_TABSTOP'"},
        {"drawtext 0 0 8 8 0x1000 \"x\"", "bits 0x1000"},
        {"exttextout 0 0 ETO_GLYPH_INDEX 0 0 8 8 \"x\"", "unknown ExtTextOut flag"},
        {"dump bad.name", "expected a name"},
        {"dumpbmp nothere x", "unknown surface 'nothere'"},
    };
    for (const Case& c : cases) {
        std::string script =
            c.script[0] == '!' ? std::string(c.script + 1) + "\n" : s + c.script + "\n";
        Played r = Play(script);
        // Each script ends in a newline and fails on its last line, so the number of newlines is
        // the number of the failing line. One command after the surface line gives 2; the
        // three-line pattern row gives 4.
        int line = int(std::count(script.begin(), script.end(), '\n'));
        std::string prefix = "t.gdi:" + std::to_string(line) + ": error: ";
        EXPECT_EQ(r.status, 2) << c.script;
        // With a start position of 0, rfind can match only at the beginning, so this is a
        // starts-with test.
        EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << c.script << " -> " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
        EXPECT_EQ(r.err.back(), '\n');
    }
}

TEST(GdiScriptPlayer, OutputBeforeAnErrorStays) {
    fs::path dir = OutDir("before-error");
    Played r = Play("print \"one\"\r\n\n# comment\nsurface m mono 20 3\ndump first\nprint \"two\"\n"
                    "use x\nprint \"three\"\n",
                    dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "one\ntwo\n");
    EXPECT_EQ(r.err, "t.gdi:7: error: unknown surface 'x'\n");
    EXPECT_TRUE(fs::exists(dir / "first.png"));
}

TEST(GdiScriptPlayer, FreshSurfacesDumpAsBlackPicturesOfTheirSize) {
    fs::path dir = OutDir("fresh");
    Played r = Play("inflaterect 1 2 3 4 -1 2\nsurface c color 5 3\nsurface m mono 17 2\ndump "
                    "mono\ndumpbmp c colour\n"
                    "bitmapinfo m\n",
                    dir);
    // Stops here if the script failed, since the pictures read below might not exist.
    ASSERT_EQ(r.status, 0) << r.err;
    // A dx of -1 moves the sides inward, 1 to 2 and 3 to 2, and a dy of 2 moves them outward, 2 to
    // 0 and 4 to 6. The mono row of 17 pixels needs 3 bytes and is rounded up to an even count, 4.
    // The inflaterect line also shows that rectangle helpers run before any surface exists.
    EXPECT_EQ(r.out, "inflaterect 2 0 2 6\nbitmapinfo 17 2 4 1 1\n");
    struct Want {
        const char* file;
        int width, height;
    };
    for (Want w : {Want{"mono.png", 17, 2}, Want{"colour.png", 5, 3}}) {
        win::gdi::Surface s = win::image::ReadPng((dir / w.file).string());
        EXPECT_EQ(s.width, w.width) << w.file;
        EXPECT_EQ(s.height, w.height) << w.file;
        // ASSERT leaves the test at the first wrong pixel instead of reporting each one.
        for (uint32_t p : s.px) ASSERT_EQ(p, 0u) << w.file;
    }
}
