// PNG output and input: colours and mono bits as written, the reference's stored pictures
// read back, and clear errors for files that are no PNG.
#include "platform/win/image/Png.h"
#include "platform/rtl/Exceptions.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using win::gdi::Surface;
using win::image::ReadPng;
using win::image::WritePng;
namespace fs = std::filesystem;

namespace {

// The folder is made on every call, and create_directories does not mind one that is already
// there. The file itself is not touched, so one left by an earlier run can still be present.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(PLX_BUILD_DIR) / "test-out" / "png";
    fs::create_directories(dir);
    return dir / name;
}

// Turns the outcome of a read into text to search. The fallback holds no path, so a search for the
// file's path fails when the read succeeds. An exception of another type escapes and fails the
// test.
std::string ErrorOf(const std::string& path) {
    try {
        ReadPng(path);
    } catch (const EInvalidGraphic& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST(Png, ColourPixelsRoundTripWithoutTheFourthByte) {
    Surface s(3, 2, false);
    // Only the fourth pixel has its high byte set: 0xFF123456 goes in and 0x123456 is expected
    // back.
    s.px = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF123456, 0x00FFFFFF, 0x00000000};
    std::string path = Scratch("colour.png").string();
    WritePng(s, path);
    Surface r = ReadPng(path);
    ASSERT_EQ(r.width, 3);
    ASSERT_EQ(r.height, 2);
    EXPECT_FALSE(r.mono);
    EXPECT_EQ(r.px, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0}));
}

TEST(Png, MonoSurfacesWriteTheirBitsAsBlackAndWhite) {
    Surface s(9, 1, true); // odd width: rows are not byte-aligned
    for (int x = 0; x < 9; ++x) s.px[x] = (x % 3 == 0) ? win::gdi::kMonoWhite : 0;
    std::string path = Scratch("mono.png").string();
    WritePng(s, path);
    Surface r = ReadPng(path);
    ASSERT_EQ(r.width, 9);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(r.px[x], x % 3 == 0 ? 0xFFFFFFu : 0u) << x;
}

TEST(Png, ReadsTheReferencePictures) {
    // Stored (uncompressed) deflate blocks, as the reference writes them: new surfaces are black.
    const fs::path dir = fs::path(PLX_SHARED_DIR) / "gdi-oracle" / "expected" / "surface-init";
    struct Case {
        const char* file;
        int width, height;
    };
    for (Case c : {Case{"c-new.png", 64, 48}, Case{"m-new.png", 40, 24}}) {
        Surface s = ReadPng((dir / c.file).string());
        EXPECT_EQ(s.width, c.width) << c.file;
        EXPECT_EQ(s.height, c.height) << c.file;
        EXPECT_EQ(std::count(s.px.begin(), s.px.end(), 0u), c.width * c.height) << c.file;
    }
}

TEST(Png, BadFilesRaiseInvalidGraphicNamingTheFile) {
    std::string missing = Scratch("does-not-exist.png").string();
    // A file left by an earlier run would turn the missing-file case into another one.
    fs::remove(missing);
    EXPECT_NE(ErrorOf(missing).find(missing), std::string::npos);

    std::string text = Scratch("not-a-png.png").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ErrorOf opens it.
    std::ofstream(text) << "this is not a PNG file at all";
    EXPECT_NE(ErrorOf(text).find(text + ": "), std::string::npos);

    // A real header and picture size, then the data cut off.
    Surface s(40, 40, false);
    // Scattered values compress badly, so half the file still reaches well into the pixel data.
    // Pixel 1, for example, becomes 0x3779B1.
    for (size_t i = 0; i < s.px.size(); ++i) s.px[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    std::string whole = Scratch("whole.png").string(), cut = Scratch("cut.png").string();
    WritePng(s, whole);
    fs::copy_file(whole, cut, fs::copy_options::overwrite_existing);
    fs::resize_file(cut, fs::file_size(whole) / 2);
    EXPECT_NE(ErrorOf(cut).find(cut + ": "), std::string::npos);

    // Scratch makes the png folder but not no-such-dir below it, and the writer must raise rather
    // than create it.
    EXPECT_THROW(WritePng(s, Scratch("no-such-dir/x.png").string()), EInvalidGraphic);
    EXPECT_THROW(WritePng(Surface(), Scratch("empty.png").string()), EInvalidGraphic);
}
