// The GDI's internal model, shared by its sources (not by callers of the GDI):
// surfaces, the typed handle tables, the objects behind the handles and the DC state.
//
// Invariants:
// - A pixel is a uint32_t 0x00RRGGBB. A monochrome surface stores each pixel the same way,
//   0x00000000 (bit 0, black) or 0x00FFFFFF (bit 1, white), so raster operations are the
//   same bitwise code on both kinds; results are masked with kPixelMask.
// - A handle is (table tag << 13) | slot; slot 0 is never used, so no handle is 0. A freed
//   slot goes to the back of its table's free queue, so a stale handle stays refused for as
//   long as possible.
// - DC coordinates: logical (x, y) -> device (x - windowOrg + viewportOrg) -> surface
//   (device + deviceOrigin). The clip is kept in device coordinates; the effective clip (in
//   surface coordinates) is the surface bounds, the system clip (a window's visible region)
//   and the DC's clip region together, computed when needed.
#pragma once
#include "platform/win/WinTypes.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/gdi/Region.h"
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace win::gdi {

inline constexpr uint32_t kPixelMask = 0x00FFFFFF;
inline constexpr uint32_t kMonoWhite = 0x00FFFFFF;

constexpr uint32_t PixelFromColorRef(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ColorRefFromPixel(uint32_t p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}
// A colour drawn on a monochrome surface: white when R + G + B > 382, else black.
constexpr uint32_t MonoFromColorRef(COLORREF c) {
    return (GetRValue(c) + GetGValue(c) + GetBValue(c) > 382) ? kMonoWhite : 0;
}

struct Surface {
    int width = 0;
    int height = 0;
    bool mono = false;
    std::vector<uint32_t> px;  // width * height, row by row from the top

    Surface() = default;
    Surface(int w, int h, bool isMono) : width(w), height(h), mono(isMono), px(size_t(w) * h, 0) {}
    uint32_t* Row(int y) { return px.data() + size_t(y) * width; }
    const uint32_t* Row(int y) const { return px.data() + size_t(y) * width; }
    RECT Bounds() const { return {0, 0, width, height}; }
    // The pixel value a colour takes on this surface.
    uint32_t Map(COLORREF c) const { return mono ? MonoFromColorRef(c) : PixelFromColorRef(c); }
};

// ---- Objects behind the handles ---------------------------------------------------------------
struct PenObj {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushObj {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    std::shared_ptr<const Surface> pattern;  // 8 x 8 copy for BS_PATTERN
};

struct FontObj {
    LOGFONT lf;
};

struct BitmapObj {
    Surface surface;
    HDC selectedIn = 0;  // the memory DC that holds it, 0 when none
};

struct RegionObj {
    Region region;
};

struct DCState {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;  // memory DCs only
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT brushOrg;
    POINT curPos;
    POINT windowOrg;
    POINT viewportOrg;
    std::optional<Region> clip;  // device coordinates; none: no clipping region
};

enum class DCKind { Memory, Screen, Window };

struct DCObj {
    DCKind kind = DCKind::Memory;
    HWND window = 0;           // Window DCs: the window it was taken for
    POINT deviceOrigin;        // device (0, 0) on the surface
    std::optional<Region> systemClip;  // surface coordinates; none: the whole surface
    // Window DCs, kept by the window system: the whole window (GetWindowDC) rather than its
    // client area, and a paint DC's update region (window coordinates).
    bool wholeWindow = false;
    std::optional<Region> paintRegion;
    DCState st;
    std::vector<DCState> saved;

    // Effective clip cache (surface coordinates), rebuilt when dirty.
    mutable bool clipDirty = true;
    mutable Region effClip;
};

// ---- Handle tables ----------------------------------------------------------------------------
enum class Tag : int { None = 0, Pen = 1, Brush = 2, Font = 3, Bitmap = 4, Region = 5, DC = 6 };

template <typename T> class Table {
public:
    explicit Table(Tag tag) : tag_(tag) { slots_.emplace_back(); }
    HANDLE Add(std::unique_ptr<T> obj);
    T* Get(HANDLE h) const;
    bool Remove(HANDLE h);
    size_t Count() const { return live_; }
    template <typename F> void ForEach(F&& f) const {
        for (const auto& p : slots_)
            if (p) f(*p);
    }

private:
    static constexpr unsigned kSlotBits = 13;
    static constexpr unsigned kMaxSlots = 1u << kSlotBits;
    Tag tag_;
    std::vector<std::unique_ptr<T>> slots_;
    std::deque<uint16_t> free_;
    size_t live_ = 0;
};

Tag TagOf(HANDLE h);

// The whole GDI state: tables, stock objects and the screen.
struct Gdi {
    Table<PenObj> pens{Tag::Pen};
    Table<BrushObj> brushes{Tag::Brush};
    Table<FontObj> fonts{Tag::Font};
    Table<BitmapObj> bitmaps{Tag::Bitmap};
    Table<RegionObj> regions{Tag::Region};
    Table<DCObj> dcs{Tag::DC};
    HGDIOBJ stock[17] = {};
    Surface screen{800, 600, false};
    HBITMAP defaultBitmap = 0;  // the 1 x 1 mono bitmap a new memory DC holds
};

Gdi& G();  // created with its stock objects on first use

bool IsStock(HGDIOBJ h);
DCObj* DC(HDC h);
Surface* TargetOf(const DCObj& dc);  // the surface the DC draws on
const PenObj* PenOf(const DCObj& dc);
const BrushObj* BrushOf(const DCObj& dc);
const FontObj* FontOf(const DCObj& dc);

// Coordinates. Mapped coordinates are clamped to +-kCoordLimit, far outside any surface, so
// extreme inputs neither overflow nor change which pixels are drawn.
inline constexpr int kCoordLimit = 1 << 29;
constexpr int ClampCoord(int64_t v) {
    return v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : int(v);
}
POINT LogicalToSurface(const DCObj& dc, int x, int y);
RECT LogicalToSurface(const DCObj& dc, const RECT& r);
POINT LogicalToDevice(const DCObj& dc, int x, int y);

// The effective clip in surface coordinates.
const Region& EffectiveClip(const DCObj& dc);
inline void MarkClipDirty(const DCObj& dc) { dc.clipDirty = true; }

// Calls f(RECT) for each part of surface rectangle r inside the effective clip.
template <typename F> void ForEachClipRect(const DCObj& dc, const RECT& r, F&& f) {
    if (RectEmpty(r)) return;
    for (const RECT& c : EffectiveClip(dc).Rects()) {
        RECT i = Intersection(c, r);
        if (!RectEmpty(i)) f(i);
    }
}
bool SurfaceVisible(const DCObj& dc, int sx, int sy);

// Window DCs: the window system installs a provider that fills in the device origin and the
// visible region of a window (surface coordinates), so that the GDI knows nothing of windows.
using WindowDCProvider = bool (*)(HWND window, DCObj& dc);
void SetWindowDCProvider(WindowDCProvider provider);
HDC CreateWindowDC(HWND window);  // a DC on the screen for that window, or 0
// Live DCs taken by GetDC and not yet released (a leak the tests catch).
size_t OpenDCCount();

// The screen surface (the front ends show it).
Surface& Screen();
void SetScreenSize(int width, int height);

// Raw access for PNG output and tests: the surface behind a bitmap handle.
Surface* SurfaceOf(HBITMAP bitmap);
// Makes a bitmap object from a surface (the bitmap reader and system bitmaps use it).
HBITMAP CreateBitmapFromSurface(Surface surface);

// ---- Template bodies --------------------------------------------------------------------------
template <typename T> HANDLE Table<T>::Add(std::unique_ptr<T> obj) {
    uint16_t slot;
    if (!free_.empty() && (slots_.size() >= kMaxSlots || free_.size() > 64)) {
        slot = free_.front();
        free_.pop_front();
    } else if (slots_.size() < kMaxSlots) {
        slot = uint16_t(slots_.size());
        slots_.emplace_back();
    } else {
        return 0;  // table full
    }
    slots_[slot] = std::move(obj);
    ++live_;
    return HANDLE((unsigned(tag_) << kSlotBits) | slot);
}

template <typename T> T* Table<T>::Get(HANDLE h) const {
    if (TagOf(h) != tag_) return nullptr;
    unsigned slot = h & (kMaxSlots - 1);
    if (slot == 0 || slot >= slots_.size()) return nullptr;
    return slots_[slot].get();
}

template <typename T> bool Table<T>::Remove(HANDLE h) {
    if (!Get(h)) return false;
    uint16_t slot = uint16_t(h & (kMaxSlots - 1));
    slots_[slot].reset();
    free_.push_back(slot);
    --live_;
    return true;
}

} // namespace win::gdi
