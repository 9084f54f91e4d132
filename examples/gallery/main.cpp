// gallery [front-end options] [--out FILE]: the platform's living example.
//
// It always draws the test sheet (a page per platform area) offscreen and writes it as PNG,
// with a PNG of each form's client area in each look beside it (FILE without ".png", then
// "-NAME-3.10.png" and "-NAME-3.95.png"), saying where. Then, on the SDL front end, it shows on
// the screen (2370 x 600 unless --screen says otherwise) the sheet in a scrollable window, the
// live test window and the forms, and runs the message loop until the sheet window is closed.
// Headless it does the same when a script is given (the script drives the windows), and ends at
// once without one.
#include "examples/gallery/Forms.h"
#include "examples/gallery/Pages.h"
#include "examples/gallery/SheetViewer.h"
#include "examples/gallery/TestWindow.h"
#include "platform/front/FrontEnd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/image/Png.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#ifndef PLX_GALLERY_DEFAULT_OUT
#define PLX_GALLERY_DEFAULT_OUT "build/gallery-sheet.png"
#endif

// Sanitizer builds: the system's D-Bus library, which SDL's video start-up loads, keeps a
// buffer to the end of the process; it is none of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using namespace gallery;

constexpr const char* kUsage =
    "usage: gallery [--headless] [--screen WxH] [--winver 3.10|3.95] [--winnt] [--ctl3d]\n"
    "               [--script FILE] [--out FILE]\n";

std::unique_ptr<Sheet> DrawSheet() {
    constexpr int kWidth = 800;
    int height = 8;
    for (const Page& p : kPages) height += p.height;
    auto sheet = std::make_unique<Sheet>(kWidth, height);
    int y = 8;
    for (const Page& p : kPages) {
        int top = sheet->Title(y, p.title);
        p.draw(*sheet, top);
        y += p.height;
    }
    return sheet;
}

std::string FormPngPath(const std::string& out, const std::string& name, win::WinVersion v) {
    std::string stem = out;
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0)
        stem.resize(stem.size() - 4);
    return stem + "-" + name + (v == win::WinVersion::V3_10 ? "-3.10.png" : "-3.95.png");
}

void WritePictures(const Sheet& sheet, const std::string& out) {
    win::image::WritePng(sheet.Bitmap(), out);
    std::cout << "gallery: wrote " << out << '\n';
    for (const char* name : kFormNames)
        for (win::WinVersion v : {win::WinVersion::V3_10, win::WinVersion::V3_95}) {
            std::string path = FormPngPath(out, name, v);
            win::image::WritePng(Shot(name, v).client, path);
            std::cout << "gallery: wrote " << path << '\n';
        }
}

// The screen the gallery asks for unless --screen says otherwise: the two grid forms stand to
// the right of the 800 pixels the other windows fill, one below the other, and the data-aware
// controls' form right of them (x 1200) and the packs' form right of that (x 1836).
constexpr const char* kDefaultScreen = "2370x600";
constexpr int kLeftArea = 800;

// The windows on the screen: the test window and the panels form on the left, the controls
// form beside them, the sheet below both, the grid form at the right (x 800) and the
// multi-record grid's form below it, the data-aware controls' form right of those, the packs'
// form right of it; the loop
// runs until the sheet window goes.
int RunLive(front::FrontEnd& frontEnd, const Sheet& sheet) {
    const win::gdi::Surface& screen = win::gdi::Screen();
    TestClasses classes;
    classes.Register();
    win::HWND viewer =
        CreateSheetViewer(sheet, 8, 360, std::max(200, std::min(screen.width, kLeftArea) - 16),
                          std::max(120, screen.height - 368));
    frontEnd.SetMainWindow(viewer);
    CreateTestWindow(8, 8);
    StartClassLibrary();
    struct Stop {
        ~Stop() { StopClassLibrary(); }
    } stop;
    for (const char* name : kFormNames) LoadForm(name)->Show();
    Application->Run();
    return frontEnd.ExitCode();
}

} // namespace

int main(int argc, char** argv) {
    front::Options options;
    std::string out = PLX_GALLERY_DEFAULT_OUT;
    try {
        // The default size goes first, so that a --screen of the caller's wins.
        std::vector<const char*> args(argv, argv + argc);
        args.insert(args.begin() + 1, {"--screen", kDefaultScreen});
        options = front::ParseOptions(int(args.size()), args.data());
    } catch (const Exception& e) {
        std::cerr << "gallery: " << e.Message() << '\n' << kUsage;
        return 2;
    }
    for (size_t i = 0; i < options.rest.size(); ++i) {
        if (options.rest[i] == "--out" && i + 1 < options.rest.size()) {
            out = options.rest[++i];
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    try {
        std::unique_ptr<Sheet> sheet = DrawSheet();
        WritePictures(*sheet, out);
        std::unique_ptr<front::FrontEnd> frontEnd = front::CreateFrontEnd(options, std::cerr);
        if (std::strcmp(frontEnd->Name(), "headless") == 0 && !frontEnd->GetScript().Loaded())
            return 0;
        return RunLive(*frontEnd, *sheet);
    } catch (const Exception& e) {
        std::cerr << "gallery: " << e.Message() << '\n';
        return 1;
    }
}
