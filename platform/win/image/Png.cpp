// PNG output and input through libpng's simplified interface.
#include "platform/win/image/Png.h"
#include "platform/rtl/Exceptions.h"
#include <png.h>
#include <vector>

namespace win::image {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw EInvalidGraphic(path + ": " + why);
}

} // namespace

void WritePng(const gdi::Surface& s, const std::string& path) {
    // The pixel count must match the dimensions, because the loop below writes three bytes for
    // each pixel into a buffer sized from width and height.
    if (s.width <= 0 || s.height <= 0 || s.px.size() != size_t(s.width) * size_t(s.height))
        Fail(path, "surface has no pixels to write");
    std::vector<png_byte> rgb(size_t(s.width) * s.height * 3);
    png_byte* out = rgb.data();
    for (uint32_t p : s.px) {
        if (s.mono) p = (p & gdi::kPixelMask) ? 0xFFFFFFu : 0u; // the bit, not a colour
        *out++ = png_byte(p >> 16);
        *out++ = png_byte(p >> 8);
        *out++ = png_byte(p);
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(s.width);
    img.height = png_uint_32(s.height);
    img.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows are tightly packed, as the loop above left
    // them.
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        // The message is copied out before the image is freed, and the free comes before Fail
        // because Fail throws.
        std::string why = img.message[0] ? img.message : "cannot write the file";
        png_image_free(&img);
        Fail(path, why);
    }
}

void WritePng(HBITMAP bitmap, const std::string& path) {
    const gdi::Surface* s = gdi::SurfaceOf(bitmap);
    if (!s) Fail(path, "not a bitmap handle");
    WritePng(*s, path);
}

gdi::Surface ReadPng(const std::string& path) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        std::string why = img.message[0] ? img.message : "not a readable PNG file";
        png_image_free(&img);
        Fail(path, why);
    }
    // Sides must be 1 to 65535. This is checked before the pixel buffer is allocated, and the read
    // already begun has to be released before throwing.
    if (img.width == 0 || img.height == 0 || img.width > 65535 || img.height > 65535) {
        png_image_free(&img);
        Fail(path, "picture size out of range");
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: a 10 by 4 picture needs
    // 120 bytes as RGB.
    img.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(img));
    png_color black{0, 0, 0};
    // On success libpng releases its read state itself, so just the failure path frees the image.
    if (!png_image_finish_read(&img, &black, rgb.data(), 0, nullptr)) {
        std::string why = img.message[0] ? img.message : "broken PNG data";
        png_image_free(&img);
        Fail(path, why);
    }
    gdi::Surface s(int(img.width), int(img.height), false);
    const png_byte* in = rgb.data();
    for (uint32_t& p : s.px) {
        // Bytes 0x12, 0x34, 0x56 become the pixel 0x00123456.
        p = (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
        in += 3;
    }
    return s;
}

} // namespace win::image
