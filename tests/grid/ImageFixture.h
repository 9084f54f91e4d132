// The record-image tests' form, in both looks: the grid's test form with the live record panel
// out of the way, the grid painted once (so its metric fields hold the look's metrics: 17 on the
// old look, 16 on the new), its own colour and font off, and a scroll-bar colour of its own
// (teal: a plain track that tells thumbs and frames apart). Painters are called directly on the
// grid's canvas and their pixels read back from the grid's window.
#pragma once
#include "tests/grid/GridFixture.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/Settings.h"
#include "platform/win/system/SysColors.h"
#include "platform/win/system/SysMetrics.h"
#include "platform/win/system/System.h"

#include <ostream>
#include <string>
#include <vector>

namespace gridtest {

struct Look {
    win::WinVersion version;
    const char* name;
};
inline void PrintTo(const Look& look, std::ostream* os) {
    *os << look.name;
}

inline const win::COLORREF kTeal = win::RGB(0, 128, 128);

inline void SetSysColour(int index, win::COLORREF c) {
    win::SetSysColors(1, &index, &c);
}

// The live pens, brushes, fonts, bitmaps and DCs.
inline std::vector<size_t> LiveGdiObjects() {
    const auto& g = win::gdi::G();
    return {g.pens.Count(), g.brushes.Count(), g.fonts.Count(), g.bitmaps.Count(), g.dcs.Count()};
}

class ImageTest : public GridTest, public ::testing::WithParamInterface<Look> {
  protected:
    void SetUp() override {
        GridTest::SetUp();
        win::SetWindowsVersion(GetParam().version);
        ControlsInitialization();
        SetSysColour(win::COLOR_SCROLLBAR, kTeal);
        MakeForm();
        panel->SetTop(300);
        MakeGrid();
        grid->SetBounds(10, 10, 400, 300); // room for a memo of 137 rows at 20
        grid->SetUseFont(false);
        grid->SetUseColor(false);
        form->Show();
        Pump();
        PaintAll();
        k = NewLook() ? 16 : 17;
        inset = NewLook() ? 1 : 0;
        ASSERT_EQ(grid->FVScrollWidth, k);
        ASSERT_EQ(win::GetSystemMetrics(win::SM_CYVSCROLL), k);
        ASSERT_EQ(win::GetSystemMetrics(win::SM_CXHSCROLL), k);
        ASSERT_EQ(win::GetSystemMetrics(win::SM_CYHSCROLL), k);
    }
    void TearDown() override {
        win::SetWindowsVersion(win::WinVersion::V3_10);
        ControlsInitialization();
        GridTest::TearDown();
    }
    bool NewLook() const { return GetParam().version == win::WinVersion::V3_95; }
    static win::COLORREF Sys(int index) { return win::GetSysColor(index); }
    // A control of the record panel at (0, 0) in the test face (text height 13, margin 3).
    template <typename T> T* AddToPanel(int w, int h) {
        auto* c = new T(form);
        c->SetParent(panel);
        c->SetBounds(0, 0, Integer(w), Integer(h));
        c->Font()->SetName(win::gdi::kTestFaceName);
        c->Font()->SetHeight(13);
        return c;
    }

    // The vertical bar inside box B: its up arrow's first row and, for Offset >= 0, the thumb
    // Offset rows below the track's top (no thumb for -1).
    void ExpectBar(const TRect& b, int offset, bool inactive) {
        TBitmap up;
        up.SetHandle(win::LoadBitmap(0, inactive ? win::OBM_UPARROWI : win::OBM_UPARROW));
        for (int i = 0; i < k; ++i)
            EXPECT_EQ(PixelAt(b.right - k + i, b.top + inset),
                      ::ColorToRGB(up.Canvas()->Pixels(i, 0)))
                << "arrow column " << i;
        const int left = b.right - k, top = b.top + k, bottom = b.bottom - k;
        const int mid = left + k / 2;
        if (offset < 0) {
            for (int y = top; y < bottom; ++y) EXPECT_EQ(PixelAt(mid, y), kTeal) << "track " << y;
            return;
        }
        if (NewLook()) {
            EXPECT_EQ(PixelAt(left, top + offset), Sys(win::COLOR_BTNFACE));
            if (offset > 0) {
                EXPECT_EQ(PixelAt(mid, top + offset - 1), kTeal);
            }
        } else {
            EXPECT_EQ(PixelAt(left + 1, top + offset), Sys(win::COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(PixelAt(mid, top + offset - 1), Sys(win::COLOR_WINDOWFRAME));
        }
    }

    int k = 17;    // CXV, CYV, CXH and CYH
    int inset = 0; // I
};

} // namespace gridtest

#define PLX_IMAGE_TEST_LOOKS(Fixture)                                                              \
    INSTANTIATE_TEST_SUITE_P(Looks, Fixture,                                                       \
                             ::testing::Values(gridtest::Look{win::WinVersion::V3_10, "old"},      \
                                               gridtest::Look{win::WinVersion::V3_95, "new"}),     \
                             [](const auto& info) { return std::string(info.param.name); })
