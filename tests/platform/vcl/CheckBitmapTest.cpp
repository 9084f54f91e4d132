// The glyph bitmaps of check boxes and radio buttons: ReplaceBitmapColor and LoadCheckBitmap
// against the design-colour table, matched on an untouched copy.
#include "platform/vcl/StdCtrls.h"
#include "platform/win/system/SysColors.h"
#include "platform/win/system/System.h"
#include "tests/platform/vcl/VclFixture.h"

using namespace win;

namespace {

class CheckBitmapTest : public vcltest::VclTest {};

// What the table makes of a design colour: the first row that matches, its system colour now.
TColor Recoloured(TColor raw) {
    struct Row {
        TColor design, system;
    } rows[] = {{TColor(RGB(255, 255, 0)), clWindow},
                {TColor(RGB(0, 255, 0)), clWindowFrame},
                {TColor(RGB(0, 0, 0)), clWindowText},
                {TColor(RGB(192, 192, 192)), clBtnFace}};
    for (const Row& r : rows)
        if (raw == r.design) return TColor(::ColorToRGB(r.system));
    return raw;
}

// Under a scheme where clWindow is (0, 255, 0), a design-yellow pixel becomes green and stays
// green: the clWindowFrame row matches only the untouched copy.
TEST_F(CheckBitmapTest, DesignColoursAreReplacedFromAnUntouchedCopy) {
    const int index[] = {COLOR_WINDOW, COLOR_WINDOWFRAME};
    const COLORREF colours[] = {RGB(0, 255, 0), RGB(0, 0, 128)};
    SetSysColors(2, index, colours);
    SetCtl3dLoaded(true); // the ctl3dv2 resource comes in its design colours
    for (HINSTANCE module : {HINSTANCE(0), GetModuleHandle("ctl3dv2.dll")}) {
        const UINT id = module ? kCtl3dCheckBoxesId : OBM_CHECKBOXES;
        SCOPED_TRACE(id);
        std::unique_ptr<TBitmap> loaded;
        LoadCheckBitmap(loaded, module, Word(id));
        ASSERT_TRUE(loaded);
        TBitmap raw;
        raw.SetHandle(LoadBitmap(module, id));
        ASSERT_EQ(loaded->Width(), raw.Width());
        ASSERT_EQ(loaded->Height(), raw.Height());
        int yellow = 0;
        for (int y = 0; y < raw.Height(); ++y)
            for (int x = 0; x < raw.Width(); ++x) {
                TColor p = raw.Canvas()->Pixels(x, y);
                yellow += p == TColor(RGB(255, 255, 0));
                ASSERT_EQ(loaded->Canvas()->Pixels(x, y), Recoloured(p)) << x << "," << y;
            }
        if (module) {
            EXPECT_GT(yellow, 0) << "the resource holds design yellow";
        }
    }
}

TEST_F(CheckBitmapTest, AResourceThatDoesNotLoadGivesNil) {
    std::unique_ptr<TBitmap> b = std::make_unique<TBitmap>();
    LoadCheckBitmap(b, 0, Word(kCtl3dCheckBoxesId)); // only through ctl3dv2.dll
    EXPECT_FALSE(b);
    SetCtl3dLoaded(false);
    LoadCheckBitmap(b, GetModuleHandle("ctl3dv2.dll"), Word(kCtl3dCheckBoxesId));
    EXPECT_FALSE(b);
}

TEST_F(CheckBitmapTest, ReplaceBitmapColorWritesWhereTheSourceHoldsTheOldColour) {
    TBitmap source, target;
    for (TBitmap* b : {&source, &target}) {
        b->SetWidth(3);
        b->SetHeight(2);
        b->Canvas()->Brush()->SetColor(clBlue);
        b->Canvas()->FillRect({0, 0, 3, 2});
    }
    source.Canvas()->SetPixels(1, 0, clRed);
    source.Canvas()->SetPixels(2, 1, clRed);
    ReplaceBitmapColor(&source, &target, clRed, clBtnFace);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            bool hit = (x == 1 && y == 0) || (x == 2 && y == 1);
            EXPECT_EQ(target.Canvas()->Pixels(x, y), TColor(hit ? ::ColorToRGB(clBtnFace) : clBlue))
                << x << "," << y;
        }
    ReplaceBitmapColor(&source, &target, clBlue, clBlue); // equal colours: nothing
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clBlue);
}

} // namespace
