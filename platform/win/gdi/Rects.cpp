// Rectangle helpers of the window system and GDI.
#include "platform/win/gdi/Gdi.h"
#include "platform/win/gdi/Region.h"
#include <algorithm>

namespace win {

namespace {
// Rectangle arithmetic wraps around in 32 bits as the platform's does, without undefined
// behaviour for extreme coordinates.
int Add(int a, int b) { return int(unsigned(a) + unsigned(b)); }
int Sub(int a, int b) { return int(unsigned(a) - unsigned(b)); }
} // namespace

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
    if (!r) return FALSE;
    *r = {left, top, right, bottom};
    return TRUE;
}
BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(RECT* d, const RECT* s) {
    if (!d || !s) return FALSE;
    *d = *s;
    return TRUE;
}
// Negative amounts shrink the rectangle and may invert it: {0, 0, 10, 10} with dx = -6 gets left 6
// and right 4, which IsRectEmpty then reports as empty.
BOOL InflateRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    r->left = Sub(r->left, dx);
    r->right = Add(r->right, dx);
    r->top = Sub(r->top, dy);
    r->bottom = Add(r->bottom, dy);
    return TRUE;
}
BOOL OffsetRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    r->left = Add(r->left, dx);
    r->right = Add(r->right, dx);
    r->top = Add(r->top, dy);
    r->bottom = Add(r->bottom, dy);
    return TRUE;
}
BOOL IsRectEmpty(const RECT* r) { return !r || gdi::RectEmpty(*r); }

// The intersection is built as a separate value before the store, so d may be the same rectangle
// as a or b. Disjoint inputs leave d all zero.
BOOL IntersectRect(RECT* d, const RECT* a, const RECT* b) {
    if (!d || !a || !b) return FALSE;
    *d = gdi::Intersection(*a, *b);
    return !gdi::RectEmpty(*d);
}

BOOL UnionRect(RECT* d, const RECT* a, const RECT* b) {
    if (!d || !a || !b) return FALSE;
    // An empty input is ignored instead of stretching the union to its coordinates: {0, 0, 0, 0}
    // with {5, 5, 9, 9} gives {5, 5, 9, 9}.
    bool ea = gdi::RectEmpty(*a), eb = gdi::RectEmpty(*b);
    if (ea && eb) {
        *d = {};
        return FALSE;
    }
    if (ea) *d = *b;
    else if (eb) *d = *a;
    else
        *d = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL SubtractRect(RECT* d, const RECT* a, const RECT* b) {
    if (!d || !a || !b) return FALSE;
    gdi::Region r(*a);
    r.Subtract(*b);
    // Windows subtracts only when the result is still a rectangle.
    RECT bounds = r.Bounds();
    // The remainder is a rectangle exactly when it fills its own bounds. {0, 0, 10, 10} minus {6,
    // 0, 20, 10} leaves {0, 0, 6, 10}; minus {4, 4, 6, 6} it leaves a ring, so d receives a
    // unchanged.
    gdi::Region check(bounds);
    *d = (check == r) ? bounds : *a;
    if (r.Empty()) *d = {};
    return !gdi::RectEmpty(*d);
}

BOOL PtInRect(const RECT* r, POINT p) {
    // The right and bottom edges are outside, so rectangles sharing an edge never both claim a
    // point.
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b; }

} // namespace win
