// gallery [--out FILE]: the platform's living example. It draws the test sheet (a page per
// platform area) on an offscreen colour surface and writes it as PNG.
#include "examples/gallery/Pages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/image/Png.h"
#include <cstring>
#include <iostream>

#ifndef PLX_GALLERY_DEFAULT_OUT
#define PLX_GALLERY_DEFAULT_OUT "build/gallery-sheet.png"
#endif

int main(int argc, char** argv) {
    std::string out = PLX_GALLERY_DEFAULT_OUT;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "usage: gallery [--out FILE]\n";
            return 2;
        }
    }
    constexpr int kWidth = 800;
    int height = 8;
    for (const gallery::Page& p : gallery::kPages) height += p.height;
    try {
        gallery::Sheet sheet(kWidth, height);
        int y = 8;
        for (const gallery::Page& p : gallery::kPages) {
            int top = sheet.Title(y, p.title);
            p.draw(sheet, top);
            y += p.height;
        }
        win::image::WritePng(sheet.Bitmap(), out);
    } catch (const Exception& e) {
        std::cerr << "gallery: " << e.Message() << '\n';
        return 1;
    }
    std::cout << "gallery: wrote " << out << '\n';
    return 0;
}
