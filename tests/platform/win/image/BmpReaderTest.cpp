// The bitmap reader on small images whose bytes the tests write from the format's definition,
// and on broken ones.
#include "platform/win/image/BmpReader.h"
#include "platform/rtl/Exceptions.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace win;

namespace {

// What the test writes: header kind, geometry, palette (0xRRGGBB) and pixels (palette indexes
// or 0xRRGGBB colours), listed row by row from the top.
struct Spec {
    // Build reads width * height entries from pixels without a bounds check, so a change to the
    // geometry needs a matching pixel list.
    int width = 3, height = 2;
    int bits = 24;
    bool topDown = false;
    bool fileHeader = true;
    bool core = false;
    uint32_t compression = 0;
    int planes = 1;
    // Any other value goes into the 40-byte header as it stands while the palette entries written
    // stay the same, so a test can make the two disagree.
    int colorsUsed = -1; // -1: the palette's size (0 for a full palette when it is)
    std::vector<uint32_t> palette;
    std::vector<uint32_t> pixels;
};

// Low byte first, as the format stores its numbers: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// The fourth byte is the filler that 40-byte-header palettes and 32-bit pixels carry; core
// palettes and 24-bit pixels have three bytes per colour.
void PutColor(std::vector<uint8_t>& b, uint32_t rgb, bool quad) {
    b.push_back(uint8_t(rgb));       // blue
    b.push_back(uint8_t(rgb >> 8));  // green
    b.push_back(uint8_t(rgb >> 16)); // red
    if (quad) b.push_back(0);
}

// Assembles header and palette, then the rows, and only then the file header, whose size and
// offset fields need the lengths of both. Nothing is validated, so a contradictory Spec yields the
// broken image that the refusal tests want.
std::vector<uint8_t> Build(const Spec& s) {
    std::vector<uint8_t> info;
    // The core form has 16-bit dimensions and no fields for compression or colour count. It
    // doesn't record topDown either, though the row loop below still obeys it, so core specs must
    // leave that flag false.
    if (s.core) {
        Put32(info, 12);
        Put16(info, uint32_t(s.width));
        Put16(info, uint32_t(s.height));
        Put16(info, uint32_t(s.planes));
        Put16(info, uint32_t(s.bits));
    } else {
        Put32(info, 40);
        Put32(info, uint32_t(s.width));
        // A negative height marks rows stored from the top: height 2 is written as 0xFFFFFFFE.
        Put32(info, uint32_t(s.topDown ? -s.height : s.height));
        Put16(info, uint32_t(s.planes));
        Put16(info, uint32_t(s.bits));
        Put32(info, s.compression);
        Put32(info, 0); // image size
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, uint32_t(s.colorsUsed < 0 ? s.palette.size() : size_t(s.colorsUsed)));
        Put32(info, 0);
    }
    for (uint32_t c : s.palette) PutColor(info, c, !s.core);

    std::vector<uint8_t> pixels;
    // Rows are padded to whole 32-bit units. Three 24-bit pixels take 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes, of which 9 are colour.
    const size_t stride = ((size_t(s.width) * s.bits + 31) / 32) * 4;
    for (int r = 0; r < s.height; ++r) {
        // In a bottom-up image of height 2, the first stored row (r = 0) is picture row 1.
        const int row = s.topDown ? r : s.height - 1 - r; // stored order
        std::vector<uint8_t> line(stride, 0);
        for (int x = 0; x < s.width; ++x) {
            const uint32_t v = s.pixels[size_t(row) * s.width + x];
            // A depth with no case here, such as 16, leaves the row zeroed but of the right
            // length, so its bit count is what sets the image apart.
            switch (s.bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0, and x = 8
                // starts the next byte at its top bit.
                line[x / 8] |= uint8_t((v & 1) << (7 - x % 8));
                break;
            case 4:
                // Even x goes into the high nibble, odd x into the low one.
                line[x / 2] |= uint8_t((v & 0xF) << (x % 2 ? 0 : 4));
                break;
            case 8:
                line[x] = uint8_t(v);
                break;
            case 24:
            case 32: {
                std::vector<uint8_t> c;
                PutColor(c, v, s.bits == 32);
                std::copy(c.begin(), c.end(), line.begin() + x * (s.bits / 8));
                break;
            }
            }
        }
        pixels.insert(pixels.end(), line.begin(), line.end());
    }

    std::vector<uint8_t> out;
    // The size field counts the whole file, and the last field is the offset of the first row. For
    // Palette(8) that is 14 + 40 + 6 * 4 = 78, with 8 bytes of rows after it, 86 in all.
    if (s.fileHeader) {
        out.push_back('B');
        out.push_back('M');
        Put32(out, uint32_t(14 + info.size() + pixels.size()));
        Put32(out, 0);
        Put32(out, uint32_t(14 + info.size()));
    }
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// The colours a surface holds, row by row from the top.
std::vector<uint32_t> Colors(const gdi::Surface& s) {
    return s.px;
}

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// A 3 x 2 image (odd width: every row is padded) of six distinct colours.
const std::vector<uint32_t> kSix = {kRed, kGreen, kBlue, 0x102030, kWhite, 0x808000};

// A 3 x 2 indexed picture. Its palette lists the colours of kSix in the same order, so indexes 0
// to 5 decode to kSix; one bit can only tell two entries apart, hence the shorter palette and its
// own pixel pattern.
Spec Palette(int bits) {
    Spec s;
    s.bits = bits;
    s.palette = {kRed, kGreen, kBlue, 0x102030, kWhite, 0x808000};
    if (bits == 1) s.palette.resize(2);
    s.pixels = bits == 1 ? std::vector<uint32_t>{0, 1, 1, 1, 0, 0}
                         : std::vector<uint32_t>{0, 1, 2, 3, 4, 5};
    return s;
}

TEST(BmpReader, ReadsEveryDepthAndLayout) {
    struct Case {
        const char* what;
        Spec spec;
        std::vector<uint32_t> want;
    };
    // Takes the Spec by value, so each case alters a copy and the shared base stays as it was.
    auto with = [](Spec s, auto f) {
        f(s);
        return s;
    };
    const Spec direct = with(Spec{}, [](Spec& s) { s.pixels = kSix; });
    // Indexes 0 1 1 / 1 0 0 looked up in the red and green palette that Palette(1) keeps.
    const std::vector<uint32_t> oneBit = {kRed, kGreen, kGreen, kGreen, kRed, kRed};
    const Case cases[] = {
        {"24-bit bottom-up", direct, kSix},
        {"24-bit top-down", with(direct, [](Spec& s) { s.topDown = true; }), kSix},
        {"24-bit without file header", with(direct, [](Spec& s) { s.fileHeader = false; }), kSix},
        {"32-bit", with(direct, [](Spec& s) { s.bits = 32; }), kSix},
        {"8-bit", Palette(8), kSix},
        {"8-bit top-down, no file header",
         with(Palette(8), [](Spec& s) { s.topDown = true, s.fileHeader = false; }), kSix},
        {"4-bit", Palette(4), kSix},
        {"1-bit", Palette(1), oneBit},
        {"core header, 8-bit", with(Palette(8), [](Spec& s) { s.core = true, s.colorsUsed = 0; }),
         kSix},
        {"core header, 24-bit", with(direct, [](Spec& s) { s.core = true; }), kSix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spec s = c.spec;
        // With no count in a core header, the palette length has to follow from the depth: 256
        // entries for 8 bits. The entries added are zero and no pixel uses them.
        if (s.core && s.bits <= 8) s.palette.resize(size_t(1) << s.bits); // core: always full
        gdi::Surface img = image::ReadBmp(Build(s));
        EXPECT_EQ(img.width, 3);
        EXPECT_EQ(img.height, 2);
        // Holds for the 1-bit case too, because its palette is red and green rather than black and
        // white.
        EXPECT_FALSE(img.mono);
        EXPECT_EQ(Colors(img), c.want);
    }
}

// Two images written out byte by byte, pinning the byte order of colours and of 4-bit pixels.
TEST(BmpReader, HandWrittenFiles) {
    // The pixel offset 54 is 14 + 40, and the size 58 adds one row of three colour bytes and one
    // of padding.
    const std::vector<uint8_t> red1x1 = {
        'B', 'M', 58, 0, 0, 0, 0, 0,    0,    0,    54,   0, 0, 0,        // file header
        40,  0,   0,  0, 1, 0, 0, 0,    1,    0,    0,    0, 1, 0, 24, 0, // size, 1 x 1, 1 plane,
                                                                          // 24 bits
        0,   0,   0,  0, 4, 0, 0, 0,    0,    0,    0,    0, 0, 0, 0,  0, 0,
        0,   0,   0,  0, 0, 0, 0, 0x00, 0x00, 0xFF, 0x00, // blue, green, red, padding
    };
    EXPECT_EQ(Colors(image::ReadBmp(red1x1)), (std::vector<uint32_t>{kRed}));
    // The palette holds red as entry 0 and blue as entry 1. The pixel byte 0x10 therefore gives
    // index 1, blue, on the left and index 0, red, on the right.
    const std::vector<uint8_t>
        twoByOne4 =
            {
                40,   0,    0,    0,    2,    0,    0,    0,    1,    0,    0,
                0,    1,    0,    4,    0, // no file header; 2 x 1, 4 bits
                0,    0,    0,    0,    4,    0,    0,    0,    0,    0,    0,
                0,    0,    0,    0,    0,    2,    0,    0,    0,    0,    0,
                0,    0,    0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, // red, blue
                0x10, 0x00, 0x00, 0x00, // left pixel in the high nibble
            };
    EXPECT_EQ(Colors(image::ReadBmp(twoByOne4)), (std::vector<uint32_t>{kBlue, kRed}));
}

TEST(BmpReader, WideRowsAndPixelsPastThePalette) {
    // 17 pixels of 1 bit span three bytes; 4-bit indexes beyond a 2-entry palette read black.
    Spec s;
    s.width = 17;
    s.height = 1;
    s.bits = 1;
    s.palette = {0x123456, 0x654321};
    s.pixels.assign(17, 0);
    // These three pixels are the top bits of the row's first three bytes, so a wrong bit order or
    // byte step would move them.
    s.pixels[0] = s.pixels[8] = s.pixels[16] = 1;
    gdi::Surface img = image::ReadBmp(Build(s));
    for (int x = 0; x < 17; ++x) EXPECT_EQ(img.px[x], (x % 8 == 0) ? 0x654321u : 0x123456u) << x;

    // The header declares two colours here, so indexes 7 and 15 have no entry and must come back
    // as 0.
    Spec p = Palette(4);
    p.palette = {kRed, kGreen};
    p.pixels = {0, 1, 7, 15, 1, 0};
    EXPECT_EQ(Colors(image::ReadBmp(Build(p))),
              (std::vector<uint32_t>{kRed, kGreen, 0, 0, kGreen, kRed}));
}

TEST(BmpReader, BlackAndWhiteOneBitImagesComeBackMonochrome) {
    struct Case {
        std::vector<uint32_t> palette;
        bool mono;
    };
    const Case cases[] = {
        {{0, kWhite}, true}, {{kWhite, 0}, true}, {{0, 0x808080}, false}, {{kRed, kBlue}, false}};
    for (const Case& c : cases) {
        // Palette(1) supplies the pixel pattern 0 1 1 1 0 0, which is why a b b b a a is expected
        // below.
        Spec s = Palette(1);
        s.palette = c.palette;
        gdi::Surface img = image::ReadBmp(Build(s));
        EXPECT_EQ(img.mono, c.mono);
        // Either way every pixel keeps its palette colour.
        const uint32_t a = c.palette[0], b = c.palette[1];
        EXPECT_EQ(Colors(img), (std::vector<uint32_t>{a, b, b, b, a, a}));
    }
}

// Each case must raise EInvalidGraphic with a message containing the given fragment, so an image
// refused for some other reason also fails the test.
TEST(BmpReader, RefusesBrokenImagesSayingWhy) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* because;
    };
    auto build = [](auto f) {
        Spec s = Palette(8);
        f(s);
        return Build(s);
    };
    // n must not exceed the size of b, since the unsigned subtraction would wrap.
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(b.size() - n);
        return b;
    };
    // Overwrites four bytes, low byte first, in a copy; at + 3 must lie inside the buffer.
    auto poke32 = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
        return b;
    };
    // 86 bytes: a 14-byte file header, a 40-byte info header, 24 bytes of palette and two 4-byte
    // rows.
    const std::vector<uint8_t> good = build([](Spec&) {});
    // In the good file, offset 10 holds the pixel offset, 18 the width and 22 the height. Cutting
    // to 14 bytes leaves just the file header, and cutting to 30 leaves 16 of the info header's 40
    // bytes. Removing one byte takes only padding from the last row, so rows must be present in
    // full, padding included. A count of 256 colours claims 1024 bytes where 32 remain, and 17 is
    // one more than 4 bits can index.
    const Case cases[] = {
        {"empty data", {}, "truncated"},
        {"file header only", cut(good, good.size() - 14), "truncated"},
        {"half a header", cut(good, good.size() - 30), "truncated"},
        {"last row cut short", cut(good, 1), "truncated"},
        {"bad magic", poke32(good, 0, 0x12345678), "not a Windows bitmap"},
        {"16 bits", build([](Spec& s) { s.bits = 16, s.palette.clear(), s.pixels.assign(6, 0); }),
         "bit count 16"},
        {"two planes", build([](Spec& s) { s.planes = 2; }), "planes"},
        {"run-length compression", build([](Spec& s) { s.compression = 1; }), "compress"},
        {"zero width", build([](Spec& s) { s.width = 0, s.pixels.clear(); }), "empty"},
        {"too wide", poke32(good, 18, 40000), "too large"},
        {"too many pixels", poke32(poke32(good, 18, 30000), 22, 30000), "too large"},
        {"palette past the end", build([](Spec& s) { s.colorsUsed = 256; }),
         "palette runs past the end"},
        {"palette larger than 4 bits allow", build([](Spec& s) { s.bits = 4, s.colorsUsed = 17; }),
         "more than 4 bits allow"},
        {"pixel offset inside the header", poke32(good, 10, 20), "inside the header"},
        {"pixel offset past the end", poke32(good, 10, 100000), "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ADD_FAILURE records the failure and carries on, so one accepted image doesn't hide the
        // results of the later cases.
        try {
            image::ReadBmp(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(e.Message().find(c.because), std::string::npos) << e.Message();
        }
    }
}

TEST(BmpReader, FilesAndBitmapHandles) {
    const std::string path = std::string(PLX_BUILD_DIR) + "/bmpreader-test.bmp";
    Spec s = Palette(4);
    std::vector<uint8_t> bytes = Build(s);
    {
        // The inner scope closes the stream, so the bytes are on disk before the reader opens the
        // file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    EXPECT_EQ(Colors(image::ReadBmpFile(path)), kSix);

    HBITMAP bm = image::LoadBmpFile(path);
    // Fatal, because the calls below need a real bitmap handle; the next ASSERT likewise guards
    // info, which is unset until GetObject fills it.
    ASSERT_NE(bm, 0);
    BITMAP info;
    ASSERT_NE(GetObject(bm, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(gdi::SurfaceOf(bm)->px, kSix);
    // The handle belongs to the test, and deleting it comes after the last look at its surface.
    EXPECT_TRUE(DeleteObject(bm));

    // A file must carry the "BM" header; the message names the file.
    s.fileHeader = false;
    // ReadBmp accepts this same layout from memory in the tests above; the refusal belongs to
    // reading from a path.
    bytes = Build(s);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    try {
        image::ReadBmpFile(path);
        ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
    }
    std::remove(path.c_str());
    // With the file removed, loading must throw rather than return a null handle.
    EXPECT_THROW(image::LoadBmpFile(path), EInvalidGraphic);
}

} // namespace

// Random damage to good files of every depth, with a fixed seed: each outcome is a picture of
// sane size or an EInvalidGraphic, never a crash or an overrun (the test tree runs under ASan).
TEST(BmpReader, DamagedFilesAreReadOrRefusedNeverMisread) {
    std::vector<std::vector<uint8_t>> good;
    for (int bits : {1, 4, 8, 24, 32}) {
        Spec s;
        s.width = 5;
        s.height = 3;
        s.bits = bits;
        // At most four entries, two for 1 bit. The pixels use only indexes 0 and 1, so every
        // undamaged file is valid.
        if (bits <= 8)
            for (int i = 0; i < (1 << bits) && i < 4; ++i) s.palette.push_back(0x102030u * i);
        for (int i = 0; i < s.width * s.height; ++i)
            s.pixels.push_back(bits <= 8 ? uint32_t(i % 2) : 0x00A0B0C0u + uint32_t(i));
        good.push_back(Build(s));
    }
    uint32_t seed = 12345;
    // A linear congruential generator on wrapping unsigned arithmetic. The shift drops the low
    // bits, which repeat after short periods and would make the small remainders taken below
    // predictable.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    int read = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        // Rounds take the five depths in turn, 600 each, always starting from an undamaged copy.
        std::vector<uint8_t> b = good[size_t(round) % good.size()];
        int edits = 1 + int(next() % 4);
        for (int e = 0; e < edits; ++e) {
            switch (next() % 4) {
            case 0: b[next() % b.size()] = uint8_t(next()); break;     // a byte changed
            case 1: b.resize(next() % b.size()); break;                 // cut short
            case 2: b[next() % b.size()] ^= uint8_t(1u << (next() % 8)); break;
            default: b.insert(b.begin() + long(next() % b.size()), uint8_t(next())); break;
            }
            // Cutting can leave nothing, and the next edit would then take a remainder by zero.
            if (b.empty()) b.push_back(0);
        }
        try {
            // Only EInvalidGraphic is caught, so any other exception from the reader fails the
            // test.
            win::gdi::Surface s = win::image::ReadBmp(b);
            EXPECT_GT(s.width, 0);
            EXPECT_GT(s.height, 0);
            // Damage may alter the dimensions and still be read, so the check is that the pixel
            // count agrees with whatever size came back.
            EXPECT_EQ(s.px.size(), size_t(s.width) * size_t(s.height));
            ++read;
        } catch (const EInvalidGraphic&) {
            ++refused;
        }
    }
    // Both outcomes occur, so the damage reaches past the header checks.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}
