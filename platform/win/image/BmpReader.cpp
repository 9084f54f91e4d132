// Windows bitmap reader: validates every size and offset against the data before it reads a
// byte, so a broken file ends in an EInvalidGraphic, never in a read past the end. Costs one pass
// over the pixel data; the result holds the image only.
#include "platform/win/image/BmpReader.h"
#include "platform/rtl/Exceptions.h"
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

namespace win::image {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0, kBiBitfields = 3;
// Files larger than the largest image we accept, with a full palette and headers, are refused
// before they are read.
constexpr int64_t kMaxFileSize = kMaxBmpPixels * 4 + 64 * 1024;

[[noreturn]] void Fail(const std::string& why) {
    throw EInvalidGraphic("Bitmap image is not valid: " + why);
}

uint16_t U16(std::span<const uint8_t> d, size_t at) {
    return uint16_t(d[at] | (d[at + 1] << 8));
}
uint32_t U32(std::span<const uint8_t> d, size_t at) {
    return uint32_t(d[at]) | (uint32_t(d[at + 1]) << 8) | (uint32_t(d[at + 2]) << 16) |
           (uint32_t(d[at + 3]) << 24);
}

bool KnownHeaderSize(uint32_t size) {
    // The core header, the info header and its successors (V2, V3, V4, V5).
    for (uint32_t s : {kCoreHeaderSize, kInfoHeaderSize, 52u, 56u, 108u, 124u})
        if (size == s) return true;
    return false;
}

struct Header {
    int64_t width = 0;
    int64_t height = 0; // negative: top-down
    unsigned planes = 0;
    unsigned bits = 0;
    uint32_t compression = kBiRgb;
    int64_t colorsUsed = 0;
    bool core = false;
};

// Reads the header at `at` (its size already checked to lie inside the data).
Header ReadHeader(std::span<const uint8_t> d, size_t at, uint32_t size) {
    Header h;
    if (size == kCoreHeaderSize) {
        h.core = true;
        h.width = U16(d, at + 4);
        h.height = U16(d, at + 6);
        h.planes = U16(d, at + 8);
        h.bits = U16(d, at + 10);
        return h;
    }
    h.width = int32_t(U32(d, at + 4));
    h.height = int32_t(U32(d, at + 8));
    h.planes = U16(d, at + 12);
    h.bits = U16(d, at + 14);
    h.compression = U32(d, at + 16);
    h.colorsUsed = U32(d, at + 32);
    return h;
}

uint32_t ColorAt(std::span<const uint8_t> d, size_t at) {
    return (uint32_t(d[at + 2]) << 16) | (uint32_t(d[at + 1]) << 8) | d[at]; // B, G, R
}

} // namespace

gdi::Surface ReadBmp(std::span<const uint8_t> d) {
    // File header, when present; otherwise the data begins with the bitmap header (a resource).
    size_t hdr = 0;
    int64_t pixelOffset = -1;
    if (d.size() >= 2 && d[0] == 'B' && d[1] == 'M') {
        if (d.size() < kFileHeaderSize) Fail("the file header is truncated");
        pixelOffset = U32(d, 10);
        hdr = kFileHeaderSize;
    }
    if (d.size() < hdr + 4) Fail("the bitmap header is truncated");
    const uint32_t headerSize = U32(d, hdr);
    if (!KnownHeaderSize(headerSize))
        Fail("not a Windows bitmap (no \"BM\" signature and no known header; header size " +
             std::to_string(headerSize) + ")");
    if (d.size() < hdr + headerSize) Fail("the bitmap header is truncated");
    const Header h = ReadHeader(d, hdr, headerSize);

    if (h.planes != 1) Fail("it has " + std::to_string(h.planes) + " planes (only 1 is supported)");
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24 && h.bits != 32)
        Fail("unsupported bit count " + std::to_string(h.bits));
    if (h.core && h.bits == 32) Fail("unsupported bit count 32 with a core header");

    // Bit fields are accepted for 32-bit images in the plain order only (as BI_RGB).
    size_t paletteAt = hdr + headerSize;
    if (h.compression == kBiBitfields && h.bits == 32) {
        size_t masksAt = hdr + kInfoHeaderSize;
        if (headerSize == kInfoHeaderSize) paletteAt += 12;
        if (d.size() < masksAt + 12) Fail("the colour masks are truncated");
        if (U32(d, masksAt) != 0xFF0000 || U32(d, masksAt + 4) != 0xFF00 ||
            U32(d, masksAt + 8) != 0xFF)
            Fail("unsupported colour masks");
    } else if (h.compression != kBiRgb) {
        Fail("compressed bitmaps are not supported (compression " + std::to_string(h.compression) +
             ")");
    }

    const int64_t width = h.width, height = h.height < 0 ? -h.height : h.height;
    const bool topDown = h.height < 0;
    if (width <= 0 || height == 0)
        Fail("empty or negative size " + std::to_string(h.width) + " x " +
             std::to_string(h.height));
    if (width > kMaxBmpSide || height > kMaxBmpSide || width * height > kMaxBmpPixels)
        Fail("too large (" + std::to_string(width) + " x " + std::to_string(height) + ")");

    // The palette: up to 2^bits entries for palette images; 24- and 32-bit images may carry an
    // optional one, which is skipped.
    const int64_t maxColors = h.bits <= 8 ? (int64_t(1) << h.bits) : 0;
    int64_t colors = h.core ? maxColors : (h.colorsUsed ? h.colorsUsed : maxColors);
    if (h.bits <= 8 && colors > maxColors)
        Fail("the palette has " + std::to_string(colors) + " colours, more than " +
             std::to_string(h.bits) + " bits allow");
    const size_t entrySize = h.core ? 3 : 4;
    const int64_t paletteEnd = int64_t(paletteAt) + colors * int64_t(entrySize);
    if (paletteEnd > int64_t(d.size())) Fail("the palette runs past the end of the data");
    std::array<uint32_t, 256> palette{}; // missing entries read as black
    if (h.bits <= 8)
        for (int64_t i = 0; i < colors; ++i)
            palette[size_t(i)] = ColorAt(d, paletteAt + size_t(i) * entrySize);

    // The pixels: at the file header's offset, or right after the palette.
    if (pixelOffset <= 0) pixelOffset = paletteEnd;
    if (pixelOffset < int64_t(hdr + headerSize))
        Fail("the pixel data offset " + std::to_string(pixelOffset) + " lies inside the header");
    const int64_t stride = ((width * h.bits + 31) / 32) * 4;
    const int64_t need = stride * height;
    if (pixelOffset + need > int64_t(d.size()))
        Fail("the pixel data is truncated (" + std::to_string(need) + " bytes needed, " +
             std::to_string(std::max<int64_t>(0, int64_t(d.size()) - pixelOffset)) + " present)");

    const bool mono = h.bits == 1 && colors == 2 &&
                      ((palette[0] == 0 && palette[1] == gdi::kMonoWhite) ||
                       (palette[0] == gdi::kMonoWhite && palette[1] == 0));
    gdi::Surface s(int(width), int(height), mono);
    for (int64_t row = 0; row < height; ++row) {
        const size_t src = size_t(pixelOffset + row * stride);
        uint32_t* out = s.Row(int(topDown ? row : height - 1 - row));
        for (int64_t x = 0; x < width; ++x) {
            switch (h.bits) {
            case 1:
                out[x] = palette[(d[src + size_t(x / 8)] >> (7 - x % 8)) & 1];
                break;
            case 4:
                out[x] = palette[(d[src + size_t(x / 2)] >> (x % 2 ? 0 : 4)) & 0xF];
                break;
            case 8:
                out[x] = palette[d[src + size_t(x)]];
                break;
            case 24:
                out[x] = ColorAt(d, src + size_t(x) * 3);
                break;
            default:
                out[x] = ColorAt(d, src + size_t(x) * 4);
                break;
            }
        }
    }
    return s;
}

gdi::Surface ReadBmpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw EInvalidGraphic("Cannot open bitmap file " + path);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileSize)
        throw EInvalidGraphic("Bitmap file " + path + " is too large");
    std::vector<uint8_t> data(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size))
        throw EInvalidGraphic("Cannot read bitmap file " + path);
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
        throw EInvalidGraphic("Bitmap file " + path + " has no \"BM\" signature");
    try {
        return ReadBmp(data);
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic(path + ": " + e.Message());
    }
}

namespace {
HBITMAP ToBitmap(gdi::Surface s) {
    HBITMAP b = gdi::CreateBitmapFromSurface(std::move(s));
    if (!b) throw EOutOfResources("Out of bitmap handles");
    return b;
}
} // namespace

HBITMAP LoadBmp(std::span<const uint8_t> data) {
    return ToBitmap(ReadBmp(data));
}
HBITMAP LoadBmpFile(const std::string& path) {
    return ToBitmap(ReadBmpFile(path));
}

} // namespace win::image
