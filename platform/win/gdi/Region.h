// Region: a set of pixels held as a list of disjoint rectangles, the shape behind update
// regions, visible regions and clipping regions.
#pragma once
#include "platform/win/WinTypes.h"
#include <vector>

namespace win::gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r) { Add(r); }

    bool Empty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    RECT Bounds() const;
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& r) const;
    // 1 NULLREGION, 2 SIMPLEREGION, 3 COMPLEXREGION
    int Kind() const { return rects_.empty() ? 1 : rects_.size() == 1 ? 2 : 3; }

    void Clear() { rects_.clear(); }
    void Set(const RECT& r) { rects_.clear(); Add(r); }
    void Union(const RECT& r);
    void Union(const Region& o);
    void Subtract(const RECT& r);
    void Subtract(const Region& o);
    void Intersect(const RECT& r);
    void Intersect(const Region& o);
    void Xor(const Region& o);
    void Offset(int dx, int dy);
    bool operator==(const Region& o) const;  // same pixels

private:
    void Add(const RECT& r);  // r must not overlap the region
    std::vector<RECT> rects_;
};

bool RectEmpty(const RECT& r);
RECT Intersection(const RECT& a, const RECT& b);

} // namespace win::gdi
