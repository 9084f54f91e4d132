/*
 * Does set algebra on pixels kept as a list of disjoint rectangles whose right and bottom edges
 * are exclusive. Cutting is the base operation: joining appends only what is not yet covered, and
 * the symmetric difference and equality are built from two cuts. The order and shape of the pieces
 * depend on the calls made so far, so equal regions may hold different lists.
 */
#include "platform/win/gdi/Region.h"
#include <algorithm>

namespace win::gdi {

bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // A miss becomes the all-zero rectangle, so inverted edges never leave here. Rectangles that
    // only touch share no pixel and count as a miss.
    return RectEmpty(r) ? RECT{} : r;
}

RECT Region::Bounds() const {
    if (rects_.empty()) return {};
    RECT b = rects_[0];
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::Contains(int x, int y) const {
    for (const RECT& r : rects_)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

bool Region::Intersects(const RECT& q) const {
    for (const RECT& r : rects_)
        if (!RectEmpty(Intersection(r, q))) return true;
    return false;
}

void Region::Add(const RECT& r) {
    if (!RectEmpty(r)) rects_.push_back(r);
}

void Region::Union(const RECT& r) {
    if (RectEmpty(r)) return;
    // Only the uncovered part of r is appended, which keeps the list disjoint: joining {5,0,15,10}
    // to {0,0,10,10} adds just {10,0,15,10}.
    Region piece(r);
    piece.Subtract(*this);
    for (const RECT& p : piece.rects_) rects_.push_back(p);
}

void Region::Union(const Region& o) {
    for (const RECT& r : o.rects_) Union(r);
}

void Region::Subtract(const RECT& s) {
    if (RectEmpty(s)) return;
    // Nothing to cut: the region stays as it is, with no copy made.
    if (std::none_of(rects_.begin(), rects_.end(),
                     [&](const RECT& r) { return !RectEmpty(Intersection(r, s)); }))
        return;
    std::vector<RECT> out;
    out.reserve(rects_.size() + 4);
    for (const RECT& r : rects_) {
        RECT i = Intersection(r, s);
        if (RectEmpty(i)) {
            out.push_back(r);
            continue;
        }
        // The parts of r above, below, left and right of the intersection.
        if (r.top < i.top) out.push_back({r.left, r.top, r.right, i.top});
        if (i.bottom < r.bottom) out.push_back({r.left, i.bottom, r.right, r.bottom});
        // The side pieces span only the rows of the cut, because the strips above and below
        // already took the corners. Cutting {3,3,6,6} from {0,0,10,10} leaves {0,0,10,3},
        // {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
        if (r.left < i.left) out.push_back({r.left, i.top, i.left, i.bottom});
        if (i.right < r.right) out.push_back({i.right, i.top, r.right, i.bottom});
    }
    rects_ = std::move(out);
}

void Region::Subtract(const Region& o) {
    for (const RECT& r : o.rects_) Subtract(r);
}

void Region::Intersect(const RECT& q) {
    std::vector<RECT> out;
    for (const RECT& r : rects_) {
        RECT i = Intersection(r, q);
        if (!RectEmpty(i)) out.push_back(i);
    }
    rects_ = std::move(out);
}

// Both lists are disjoint, so the pairwise overlaps are too and need no further cutting.
void Region::Intersect(const Region& o) {
    std::vector<RECT> out;
    for (const RECT& a : rects_)
        for (const RECT& b : o.rects_) {
            RECT i = Intersection(a, b);
            if (!RectEmpty(i)) out.push_back(i);
        }
    rects_ = std::move(out);
}

void Region::Xor(const Region& o) {
    // Taken before this region is cut, since both differences must come from the original
    // operands.
    Region onlyOther = o;
    onlyOther.Subtract(*this);
    Subtract(o);
    for (const RECT& r : onlyOther.rects_) rects_.push_back(r);
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

// Compares by two differences rather than by lists, as the same area can be split differently.
bool Region::operator==(const Region& o) const {
    Region a = *this;
    a.Subtract(o);
    if (!a.Empty()) return false;
    Region b = o;
    b.Subtract(*this);
    return b.Empty();
}

} // namespace win::gdi
