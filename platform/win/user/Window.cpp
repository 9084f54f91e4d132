// Windows: the handle table, classes, the window tree and its z-order, geometry, visible regions,
// invalidation and the paint calls.
//
// Costs: a visible region is computed from the tree when it is needed (a DC, an invalidation),
// walking the window's ancestors and the siblings above that overlap it. A window with many
// children answers "which children overlap here" from an index built for one state of the
// tree (every change counts the tree's generation up, and an index of another generation is
// never used), so painting N children costs about N times one. The windows waiting to paint
// are listed as their update regions fill, so finding the next one does not walk the tree.
// Moving a window copies the bits that stay visible and invalidates only what was uncovered
// or newly shown.
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/UserInternal.h"
#include "platform/win/user/WindowSystem.h"
#include <algorithm>
#include <cstring>
#include <deque>
#include <strings.h>
#include <unordered_map>
#include <utility>

namespace win::user {
namespace {

// The largest slot, 32767, gives handle 65534, which still fits 16 bits.
constexpr unsigned kMaxSlots = 32768; // handles are slot * 2: even, never 0, 1 or 0xFFFF
constexpr const char* kDesktopClass = "#32769";

// Which of a window's visible children overlap a rectangle, for a window with many children:
// a grid of buckets over their rectangles (parent client coordinates) and each child's place
// in the z-order, built for one state of the window tree.
struct ChildIndex {
    uint64_t generation = 0;
    int queries = 0; // queries made at `generation` before the index was built
    RECT bounds{};
    int cols = 1, rows = 1, cellW = 1, cellH = 1;
    std::vector<RECT> rects;                     // by position in the children list
    std::vector<std::vector<uint32_t>> buckets;  // positions, cols * rows
    std::vector<uint32_t> large;                 // positions of children over many buckets
    std::unordered_map<HWND, uint32_t> position; // of every child
    // Compared with `query`, so a child filed in several buckets is reported once per question
    // without clearing the vector each time.
    std::vector<uint32_t> seen;                  // the query that last took a position
    uint32_t query = 0;
    bool built = false;
};

struct Tables {
    // Indexed by handle / 2. Windows are held by pointer, so a Wnd* stays good while the vector
    // grows; it ends when FreeWindow resets the slot.
    std::vector<std::unique_ptr<Wnd>> slots;
    // Freed slots, oldest in front. AddWindow takes from the front, so a handle rests as long as
    // possible before it names another window.
    std::deque<uint16_t> free;
    std::vector<std::shared_ptr<WndClass>> classes;
    HWND desktop = 0;
    // Every change to the tree (a window made, destroyed, moved, sized, re-ordered, shown,
    // hidden or re-parented) counts one up, so that what was worked out from the tree for one
    // state is never used in another.
    uint64_t generation = 1;
    // Keyed by the parent's handle. An entry goes when its window is freed, as the handle may
    // later belong to another window.
    std::unordered_map<HWND, ChildIndex> indexes;
    // May still hold handles of destroyed windows or of windows with nothing left to paint;
    // FindPaintWindow drops those as it meets them.
    std::deque<HWND> waiting; // windows waiting to paint, in the order they started to
};

void TreeChanged();

bool ProvideWindowDC(HWND window, gdi::DCObj& dc);

// Builds the tables on the first call, with the desktop already in slot 1. Nothing called directly
// inside the initialiser may reach T() again, since entering the initialisation of a local static
// recursively is undefined. The colour-change hook is only stored here and runs later.
Tables& T() {
    static Tables* t = [] {
        auto* tables = new Tables;
        tables->slots.resize(2); // slot 0 unused, slot 1 the desktop
        auto cls = std::make_shared<WndClass>();
        cls->name = kDesktopClass;
        cls->proc = DefWindowProc;
        cls->background = HBRUSH(1 + 1); // COLOR_BACKGROUND + 1
        cls->cursor = LoadCursor(0, IDC_ARROW);
        tables->classes.push_back(cls);
        tables->classes.push_back(SystemEditClass());
        auto d = std::make_unique<Wnd>();
        d->handle = 2;
        d->cls = cls;
        d->proc = DefWindowProc;
        d->style = WS_VISIBLE | WS_CLIPCHILDREN;
        tables->slots[1] = std::move(d);
        tables->desktop = 2;
        gdi::SetWindowDCProvider(ProvideWindowDC);
        // New system colours: every window repaints (frames included) and hears of it.
        AddSysColorChangeHook([] {
            InvalidateRect(0, nullptr, TRUE);
            BroadcastToTopLevel(WM_SYSCOLORCHANGE, 0, 0);
        });
        return tables;
    }();
    return *t;
}

// W() calls this on each lookup of the desktop, so a new size of the screen surface is noticed
// without any message. An unchanged size returns at once. On a change, say from 640x480 to
// 800x600, the whole desktop becomes due for painting and the child indexes go stale.
void SyncDesktop(Wnd& d) {
    const gdi::Surface& s = gdi::Screen();
    RECT r{0, 0, s.width, s.height};
    if (d.rect == r) return;
    d.rect = r;
    d.client = r;
    d.update.Set(r);
    d.erase = true;
    TreeChanged();
    MarkWaiting(d);
}

// Takes ownership and returns the new handle, or 0 when the table is full. A free slot is reused
// only when more than 64 wait or the table cannot grow, so that a stale handle does not soon name
// a new window. With 100 slots and 10 free ones, slot 100 is appended and the handle is 200.
HWND AddWindow(std::unique_ptr<Wnd> w) {
    Tables& t = T();
    uint16_t slot;
    if (!t.free.empty() && (t.slots.size() >= kMaxSlots || t.free.size() > 64)) {
        slot = t.free.front();
        t.free.pop_front();
    } else if (t.slots.size() < kMaxSlots) {
        slot = uint16_t(t.slots.size());
        t.slots.emplace_back();
    } else {
        return 0;
    }
    w->handle = HWND(slot * 2);
    HWND h = w->handle;
    t.slots[slot] = std::move(w);
    return h;
}

// Has to follow each change of a rectangle, the visible bit, the z-order or a parent. Without it
// ForEachCoveringSibling would go on answering from an index of the old tree.
void TreeChanged() {
    ++T().generation;
}

// Deletes the Wnd, so pointers to it dangle from here on. The caller takes the handle out of the
// parent's list beforehand.
void FreeWindow(HWND h) {
    Tables& t = T();
    t.indexes.erase(h);
    TreeChanged();
    unsigned slot = h / 2;
    t.slots[slot].reset();
    t.free.push_back(uint16_t(slot));
}

RECT ScreenBounds() {
    const gdi::Surface& s = gdi::Screen();
    return {0, 0, s.width, s.height};
}

RECT Offset(RECT r, POINT d) {
    OffsetRect(&r, d.x, d.y);
    return r;
}

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

// Window positions and sizes keep to the 16-bit range of the platform, so that no sum of them
// overflows.
int Coord(int v) {
    return std::clamp(v, -32768, 32767);
}
// A negative size becomes 0, so a rectangle built from it is never inside out. With the largest
// position the right edge is 32767 + 32767 = 65534, far within an int.
int Extent(int v) {
    return std::clamp(v, 0, 32767);
}

// Looks in three steps: the instance's own class, then one registered under instance 0, then a
// CS_GLOBALCLASS class of any instance. A program's own "Edit" therefore comes before the
// system's. `exact` stops after the first step, which is what registering and unregistering need.
// Names compare without regard to case.
std::shared_ptr<WndClass> FindClass(const char* name, HINSTANCE instance, bool exact) {
    if (!name) return nullptr;
    Tables& t = T();
    auto match = [&](auto pred) -> std::shared_ptr<WndClass> {
        for (auto& c : t.classes)
            if (strcasecmp(c->name.c_str(), name) == 0 && pred(*c)) return c;
        return nullptr;
    };
    if (auto c = match([&](const WndClass& c) { return c.instance == instance; })) return c;
    if (exact) return nullptr;
    if (auto c = match([](const WndClass& c) { return c.instance == 0; })) return c;
    return match([](const WndClass& c) { return (c.style & CS_GLOBALCLASS) != 0; });
}

// A window DC's origin and clip: the client area or the whole window, cut to the visible
// region, and for a paint DC to the update region it took.
void SetDCGeometry(const Wnd& w, gdi::DCObj& dc) {
    dc.deviceOrigin = dc.wholeWindow ? WindowOrigin(w) : ClientOrigin(w);
    Region clip = dc.wholeWindow ? VisibleWindow(w) : VisibleClient(w);
    if (dc.paintRegion) {
        Region p = *dc.paintRegion;
        // The paint region counts from the window's top-left, not the client's, so it moves by the
        // window's origin even for a client DC. The clip is in screen coordinates.
        POINT o = WindowOrigin(w);
        p.Offset(o.x, o.y);
        clip.Intersect(p);
    }
    dc.systemClip = std::move(clip);
    gdi::MarkClipDirty(dc);
}

// T() hands this to the GDI as its provider of window geometry. For an unknown handle it returns
// false and leaves the DC untouched.
bool ProvideWindowDC(HWND window, gdi::DCObj& dc) {
    Wnd* w = W(window);
    if (!w) return false;
    SetDCGeometry(*w, dc);
    return true;
}

// The DCs that windows hold follow every change of the window tree, as their visible
// regions do on Windows.
void RefreshWindowDCs() {
    gdi::G().dcs.ForEach([](gdi::DCObj& dc) {
        if (dc.kind != gdi::DCKind::Window) return;
        // A DC can outlive its window. It then gets an empty clip, so that drawing through it no
        // longer reaches the screen.
        if (Wnd* w = W(dc.window))
            SetDCGeometry(*w, dc);
        else
            dc.systemClip = Region();
    });
}

// Copies the screen pixels of dest (screen coordinates) from dest moved by (-dx, -dy).
void CopyScreenBits(const Region& dest, int dx, int dy) {
    gdi::Surface& s = gdi::Screen();
    struct Block {
        RECT r;
        std::vector<uint32_t> px;
    };
    std::vector<Block> blocks;
    for (const RECT& r : dest.Rects()) {
        Block b{r, {}};
        b.px.reserve(size_t(Width(r)) * Height(r));
        for (int y = r.top; y < r.bottom; ++y) {
            const uint32_t* row = s.Row(y - dy);
            b.px.insert(b.px.end(), row + r.left - dx, row + r.right - dx);
        }
        blocks.push_back(std::move(b));
    }
    for (const Block& b : blocks) {
        const uint32_t* src = b.px.data();
        for (int y = b.r.top; y < b.r.bottom; ++y, src += Width(b.r))
            std::copy(src, src + Width(b.r), s.Row(y) + b.r.left);
    }
}

// After a window changed (shown, hidden, moved, sized or re-ordered) the area it no longer
// covers is repainted by the windows beneath. Of the area it covers now: Copy moves the bits
// that stay visible and repaints the rest; Fresh repaints only what was not covered before
// (the window itself already holds its own update); Full repaints all of it.
enum class Change { Copy, Fresh, Full };

// `before` and `after` are the window's Cover() on either side of the change, so the tree must
// already be in its new state. `delta` is how far the window moved and matters to Copy only.
void ApplyCoverChange(const Region& before, const Region& after, Change change, POINT delta) {
    RefreshWindowDCs();
    // Hiding a window leaves `after` empty, so all it showed goes to the windows beneath. A window
    // that only appears exposes nothing.
    Region exposed = before;
    exposed.Subtract(after);
    InvalidateScreen(exposed);
    // Stays the whole of `after` for Full, and also for Copy when nothing was visible before, as
    // there are no bits to copy then.
    Region fresh = after;
    if (change == Change::Copy && !before.Empty()) {
        // Take a window at x 100 to 200 with a cover over 160 to 260, moved 30 left. `before` is
        // 100 to 160 and `after` 70 to 160. The old bits land on 70 to 130, which is kept, and 130
        // to 160, out from under the cover, is painted fresh.
        Region keep = before;
        keep.Offset(delta.x, delta.y);
        keep.Intersect(after);
        keep.Intersect(ScreenBounds());
        CopyScreenBits(keep, delta.x, delta.y);
        fresh.Subtract(keep);
    } else if (change == Change::Fresh) {
        fresh.Subtract(before);
    }
    InvalidateScreen(fresh);
}

// Replaces the update region by the whole window, frame included. With `subtree` the hidden
// descendants are filled too; they wait until they become visible.
void SetWholeUpdate(Wnd& w, bool subtree) {
    auto all = [](Wnd& d) {
        d.update.Set({0, 0, Width(d.rect), Height(d.rect)});
        d.erase = true;
        MarkWaiting(d);
    };
    if (subtree)
        ForEachWindow(w, all);
    else
        all(w);
}

// Climbs as long as the windows passed are children themselves. For a button in a panel in a
// dialog the panel hears first, then the dialog, and there it ends. The desktop is not told.
void SendParentNotify(Wnd& child, WPARAM event, LPARAM lParam) {
    if (!(child.style & WS_CHILD) || (child.exStyle & WS_EX_NOPARENTNOTIFY)) return;
    HWND h = child.handle;
    for (Wnd* p = W(child.parent); p && p->handle != DesktopHandle();) {
        // Handle, style and parent are read before the message, because its handler may destroy
        // this ancestor. The child is checked afterwards for the same reason.
        HWND ph = p->handle;
        bool childStyle = (p->style & WS_CHILD) != 0;
        HWND next = p->parent;
        SendMessage(ph, WM_PARENTNOTIFY, event, lParam);
        if (!childStyle || !W(h)) break;
        p = W(next);
    }
}

// Changes the list only. Repainting is left to the caller, who has to take Cover() beforehand.
void ReorderInParent(Wnd& w, HWND after) {
    Wnd* p = W(w.parent);
    if (!p) return;
    TreeChanged();
    auto& kids = p->children;
    kids.erase(std::remove(kids.begin(), kids.end(), w.handle), kids.end());
    if (after == HWND_TOP || after == 0xFFFF) {
        kids.insert(kids.begin(), w.handle);
    } else if (after == HWND_BOTTOM) {
        kids.push_back(w.handle);
    } else {
        // Searched after the removal, so the position fits the shortened list: of A, B, C, putting
        // A after C gives B, C, A. An `after` that is no sibling, or is the window itself, puts
        // the window on top.
        auto it = std::find(kids.begin(), kids.end(), after);
        kids.insert(it == kids.end() ? kids.begin() : it + 1, w.handle);
    }
}

// Flips the window's own visible bit and does what follows from it. Nothing happens, and no
// message is sent, when the bit already has the wanted value.
void ShowInternal(Wnd& w, bool show, bool activate, bool notify) {
    if (bool(w.style & WS_VISIBLE) == show) return;
    HWND h = w.handle;
    if (notify) SendMessage(h, WM_SHOWWINDOW, show, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window or changed its visibility itself, so
    // both are looked at again.
    Wnd* pw = W(h);
    if (!pw || bool(pw->style & WS_VISIBLE) == show) return;
    // Cover() of a hidden window is empty, so one of the two regions is empty whichever way the
    // bit flips. Both have to be taken, one on each side of the change.
    Region before = Cover(*pw);
    if (show)
        pw->style |= WS_VISIBLE;
    else
        pw->style &= ~WS_VISIBLE;
    TreeChanged();
    Region after = Cover(*pw);
    // A window that appears paints all of itself, also what stays covered for now.
    if (show) SetWholeUpdate(*pw, true);
    ApplyCoverChange(before, after, Change::Fresh, {});
    if (!show) OnWindowHidden(*pw);
    // Comes last, because activation can run window procedures and `pw` may not outlive them.
    if (show && activate && IsTopLevel(*pw) && EnabledChain(*pw)) SetActiveWindow(h);
}

// Frees from the leaves up, so WM_NCDESTROY reaches children before their parent. It expects
// SendDestroy to have run over the same tree.
void DestroyTree(HWND h) {
    Wnd* w = W(h);
    if (!w) return;
    // A copy, since each destroyed child erases itself from the original list.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) DestroyTree(c);
    if (!W(h)) return;
    SendMessage(h, WM_NCDESTROY, 0, 0);
    w = W(h);
    if (!w) return;
    // Done while the handle still names this window. After FreeWindow it would be unknown, and
    // later it could mean another one.
    OnWindowGone(h);
    if (Wnd* p = W(w->parent)) {
        auto& pk = p->children;
        pk.erase(std::remove(pk.begin(), pk.end(), h), pk.end());
    }
    FreeWindow(h);
}

// WM_DESTROY goes from the top down and frees nothing, so a parent handling it still finds its
// children in place. The children are listed after the message, as the handler may add or destroy
// some.
void SendDestroy(HWND h) {
    if (!W(h)) return;
    SendMessage(h, WM_DESTROY, 0, 0);
    Wnd* w = W(h);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) SendDestroy(c);
}

// Whether any part of the window's update region can be seen. An update region that lies
// wholly under other windows would paint nothing; such a window is not sent WM_PAINT until a
// part of it shows again (which invalidates that part anew). This keeps a window that hides and
// shows a sibling above itself while it paints from being sent WM_PAINT for ever.
bool UpdateShows(const Wnd& w) {
    if (w.update.Empty()) return false;
    Region shown = w.update;
    POINT o = WindowOrigin(w);
    shown.Offset(o.x, o.y);
    shown.Intersect(VisibleWindow(w));
    return !shown.Empty();
}

// Returns the innermost visible window under a screen point, or 0 when the point is outside p's
// client area or on no child. p itself is not returned, so bare desktop gives 0.
HWND DeepestAt(Wnd& p, POINT pt) {
    if (!PtInRect(&(const RECT&)ScreenClient(p), pt)) return 0;
    for (HWND c : p.children) {
        Wnd* k = W(c);
        if (!k || !(k->style & WS_VISIBLE)) continue;
        RECT r = ScreenRect(*k);
        if (!PtInRect(&r, pt)) continue;
        HWND d = DeepestAt(*k, pt);
        // The inner search gives 0 on the child's frame or on a bare part of its client area; then
        // the child itself is the answer. Siblings further down are hidden by it and not tried.
        return d ? d : c;
    }
    return 0;
}

const Region* RegionOf(HRGN h) {
    gdi::RegionObj* r = gdi::G().regions.Get(h);
    return r ? &r->region : nullptr;
}

// `part` is in window coordinates. The erase flag is only ever raised here, so an earlier request
// to erase outlives a later one without it, until the window is painted or wholly validated.
void AddUpdate(Wnd& w, Region part, bool erase) {
    w.update.Union(part);
    if (erase) w.erase = true;
    MarkWaiting(w);
}

// ---- The children that cover a window ----------------------------------------------------------
constexpr size_t kIndexedChildren = 64; // fewer children are simply walked
constexpr int kLargeChild = 16;         // a child over more buckets is checked by every query

// Works in three steps: it collects the rectangles and their bounds, lays a square grid over the
// bounds with about one bucket per child, then files each position in the buckets it touches.
void BuildIndex(const Wnd& p, ChildIndex& ix) {
    ix.rects.assign(p.children.size(), RECT{});
    ix.position.clear();
    ix.large.clear();
    bool any = false;
    for (uint32_t i = 0; i < p.children.size(); ++i) {
        ix.position[p.children[i]] = i;
        const Wnd* k = W(p.children[i]);
        // Hidden, empty and unknown children keep an empty rectangle, so that an index into
        // `rects` still equals the place in the z-order.
        if (!k || !(k->style & WS_VISIBLE) || gdi::RectEmpty(k->rect)) continue;
        ix.rects[i] = k->rect;
        ix.bounds =
            any ? RECT{std::min(ix.bounds.left, k->rect.left), std::min(ix.bounds.top, k->rect.top),
                       std::max(ix.bounds.right, k->rect.right),
                       std::max(ix.bounds.bottom, k->rect.bottom)}
                : k->rect;
        any = true;
    }
    int side = 1;
    while (side * side < int(p.children.size()) && side < 256) ++side;
    ix.cols = ix.rows = side;
    // Rounded up, so that `side` cells reach across the bounds. 100 children over 645 pixels give
    // 10 columns of 65; the last pixel, 644, falls in column 644 / 65 = 9, the last one.
    ix.cellW = std::max(1, (Width(ix.bounds) + side - 1) / side);
    ix.cellH = std::max(1, (Height(ix.bounds) + side - 1) / side);
    ix.buckets.assign(size_t(side) * side, {});
    for (uint32_t i = 0; i < ix.rects.size(); ++i) {
        const RECT& r = ix.rects[i];
        if (gdi::RectEmpty(r)) continue;
        // Right and bottom edges are exclusive, hence the -1: a child that ends on a cell's edge
        // does not enter the next cell.
        int c0 = (r.left - ix.bounds.left) / ix.cellW,
            c1 = (r.right - 1 - ix.bounds.left) / ix.cellW;
        int r0 = (r.top - ix.bounds.top) / ix.cellH, r1 = (r.bottom - 1 - ix.bounds.top) / ix.cellH;
        // A child over 4 x 4 = 16 buckets is still filed in them; one over 5 x 4 = 20 goes to
        // `large`. This bounds what a big child adds to the buckets.
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kLargeChild) {
            ix.large.push_back(i);
            continue;
        }
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) ix.buckets[size_t(y) * side + x].push_back(i);
    }
    // The first question gets number 1, so a zero here means not taken yet.
    ix.seen.assign(ix.rects.size(), 0);
    ix.query = 0;
    ix.built = true;
}

// Calls f with the rectangle (parent client coordinates) of every visible child of p above
// `child` in the z-order that overlaps `area`. A window with many children answers from its
// index once the tree has stayed the same for a few questions, so a burst of questions (a
// paint of all the children) costs what overlaps, while a question between changes walks.
template <typename F>
void ForEachCoveringSibling(const Wnd& p, HWND child, const RECT& area, F&& f) {
    auto walk = [&] {
        for (HWND s : p.children) {
            // The list runs from the top down, so what follows `child` lies beneath it and covers
            // nothing of it.
            if (s == child) break;
            const Wnd* sw = W(s);
            if (sw && (sw->style & WS_VISIBLE) &&
                !gdi::RectEmpty(gdi::Intersection(sw->rect, area)))
                f(sw->rect);
        }
    };
    if (p.children.size() < kIndexedChildren) return walk();
    Tables& t = T();
    // The reference points into the map, so f must not create or destroy windows. The callback in
    // Cover() only subtracts from a region.
    ChildIndex& ix = t.indexes[p.handle];
    if (ix.generation != t.generation) {
        ix.generation = t.generation;
        ix.queries = 0;
        ix.built = false;
    }
    // The first two questions about one state of the tree walk the list; the third builds the
    // index and uses it.
    if (!ix.built && ++ix.queries < 3) return walk();
    if (!ix.built) BuildIndex(p, ix);
    auto at = ix.position.find(child);
    if (at == ix.position.end()) return;
    // Positions below this one are above `child` in the z-order. Buckets hold positions in no
    // useful order across cells, so each one is compared.
    uint32_t limit = at->second;
    // When the counter wraps to 0, marks left by long-past questions could match new ones. They
    // are cleared and counting restarts at 1.
    if (++ix.query == 0) std::fill(ix.seen.begin(), ix.seen.end(), 0), ix.query = 1;
    auto visit = [&](uint32_t i) {
        if (i >= limit || ix.seen[i] == ix.query) return;
        ix.seen[i] = ix.query;
        if (!gdi::RectEmpty(gdi::Intersection(ix.rects[i], area))) f(ix.rects[i]);
    };
    for (uint32_t i : ix.large) visit(i);
    // Cut to the bounds, so the divisions below give neither negative cells nor cells beyond the
    // grid.
    RECT a = gdi::Intersection(area, ix.bounds);
    if (gdi::RectEmpty(a)) return;
    int c0 = (a.left - ix.bounds.left) / ix.cellW, c1 = (a.right - 1 - ix.bounds.left) / ix.cellW;
    int r0 = (a.top - ix.bounds.top) / ix.cellH, r1 = (a.bottom - 1 - ix.bounds.top) / ix.cellH;
    for (int y = r0; y <= std::min(r1, ix.rows - 1); ++y)
        for (int x = c0; x <= std::min(c1, ix.cols - 1); ++x)
            for (uint32_t i : ix.buckets[size_t(y) * ix.cols + x]) visit(i);
}

} // namespace

// ---- Tree and geometry ------------------------------------------------------------------------
Wnd* W(HWND h) {
    // Handles are twice the slot number. Without this test an odd value such as 5 would be halved
    // to slot 2 and name a window.
    if (h & 1) return nullptr;
    Tables& t = T();
    unsigned slot = h / 2;
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    Wnd* w = t.slots[slot].get();
    if (w && slot == 1) SyncDesktop(*w);
    return w;
}

Wnd& Desktop() {
    return *W(T().desktop);
}
HWND DesktopHandle() {
    return T().desktop;
}
bool IsTopLevel(const Wnd& w) {
    return w.parent == DesktopHandle();
}

bool VisibleChain(const Wnd& w) {
    for (const Wnd* c = &w; c; c = W(c->parent))
        if (!(c->style & WS_VISIBLE)) return false;
    return true;
}

// Stops short of the desktop, whose own style does not count here, unlike in VisibleChain.
bool EnabledChain(const Wnd& w) {
    for (const Wnd* c = &w; c && c->handle != DesktopHandle(); c = W(c->parent))
        if (c->style & WS_DISABLED) return false;
    return true;
}

Wnd& TopLevelOf(Wnd& w) {
    Wnd* c = &w;
    while (c->parent && c->parent != DesktopHandle()) c = W(c->parent);
    return *c;
}

// Calls ClientOrigin for the parent, which calls back here, up to the desktop. A top-level window
// at (100, 50) with its client area at (4, 24) puts a child at (10, 10) on the screen at (114,
// 84).
POINT WindowOrigin(const Wnd& w) {
    if (!w.parent) return {w.rect.left, w.rect.top};
    POINT p = ClientOrigin(*W(w.parent));
    return {p.x + w.rect.left, p.y + w.rect.top};
}

POINT ClientOrigin(const Wnd& w) {
    POINT o = WindowOrigin(w);
    return {o.x + w.client.left, o.y + w.client.top};
}

RECT ScreenRect(const Wnd& w) {
    POINT o = WindowOrigin(w);
    return {o.x, o.y, o.x + Width(w.rect), o.y + Height(w.rect)};
}

RECT ScreenClient(const Wnd& w) {
    return Offset(w.client, WindowOrigin(w));
}

// Starts from the full rectangle and climbs to the desktop. At each level it cuts to the parent's
// client area and takes away the siblings above, so covers of the ancestors count as well. The
// window's own children are not taken out; VisibleWindow does that.
Region Cover(const Wnd& w) {
    if (!VisibleChain(w)) return {};
    Region rg(ScreenRect(w));
    for (const Wnd* c = &w; c->parent;) {
        const Wnd* p = W(c->parent);
        POINT o = ClientOrigin(*p);
        rg.Intersect(Offset(p->client, WindowOrigin(*p)));
        if (rg.Empty()) return rg;
        // Sibling rectangles are in the parent's client coordinates, so the question is moved
        // there and each answer is moved back to the screen.
        RECT area = Offset(rg.Bounds(), {-o.x, -o.y});
        ForEachCoveringSibling(*p, c->handle, area,
                               [&](const RECT& r) { rg.Subtract(Offset(r, o)); });
        c = p;
    }
    rg.Intersect(ScreenBounds());
    return rg;
}

// Visible children are taken out whatever the window's style says; WS_CLIPCHILDREN is not
// consulted.
Region VisibleWindow(const Wnd& w) {
    Region rg = Cover(w);
    if (rg.Empty() || w.children.empty()) return rg;
    POINT o = ClientOrigin(w);
    RECT area = Offset(rg.Bounds(), {-o.x, -o.y});
    for (HWND c : w.children) {
        const Wnd* k = W(c);
        if (k && (k->style & WS_VISIBLE) && !gdi::RectEmpty(gdi::Intersection(k->rect, area)))
            rg.Subtract(Offset(k->rect, o));
    }
    return rg;
}

Region VisibleClient(const Wnd& w) {
    Region rg = VisibleWindow(w);
    rg.Intersect(ScreenClient(w));
    return rg;
}

namespace {
// A window shows inside its own rectangle only, and its descendants inside it too: a subtree
// whose rectangle misses the region is skipped whole.
void InvalidateTree(Wnd& w, const Region& screen, const RECT& bounds) {
    // A hidden window hides its descendants, so the whole subtree is passed over, even children
    // with their own visible bit set.
    if (!(w.style & WS_VISIBLE)) return;
    RECT r = ScreenRect(w);
    if (gdi::RectEmpty(gdi::Intersection(r, bounds)) || !screen.Intersects(r)) return;
    Region part = VisibleWindow(w);
    part.Intersect(screen);
    if (!part.Empty()) {
        // `part` was worked out on the screen, while the update region counts from the window's
        // top-left.
        POINT o = WindowOrigin(w);
        part.Offset(-o.x, -o.y);
        AddUpdate(w, part, true);
    }
    std::vector<HWND> kids = w.children;
    for (HWND c : kids)
        if (Wnd* k = W(c)) InvalidateTree(*k, screen, bounds);
}
} // namespace

void InvalidateScreen(const Region& screen) {
    if (screen.Empty()) return;
    InvalidateTree(Desktop(), screen, screen.Bounds());
}

// The flag keeps a window from being listed twice. The update region has to be filled beforehand,
// since an empty one is not listed.
void MarkWaiting(Wnd& w) {
    if (w.waiting || w.update.Empty()) return;
    w.waiting = true;
    T().waiting.push_back(w.handle);
}

// Walks the list from the longest waiting entry and tidies it on the way. The window returned
// stays listed; it leaves on a later call, once its update region is empty.
Wnd* FindPaintWindow(HWND filter) {
    auto& waiting = T().waiting;
    auto inFilter = [&](const Wnd& w) {
        return filter == 0 || w.handle == filter || IsChild(filter, w.handle);
    };
    // A waiting window whose update cannot be seen leaves the list: a part of it that shows
    // again is invalidated anew, which lists it again.
    auto paints = [&](Wnd& w) {
        // A window under a hidden ancestor keeps its flag and its place, so it is found when the
        // ancestor is shown. One that is merely covered loses the flag below.
        if (!w.waiting || w.update.Empty() || !VisibleChain(w)) return false;
        if (UpdateShows(w)) return true;
        w.waiting = false;
        return false;
    };
    for (size_t i = 0; i < waiting.size();) {
        Wnd* w = W(waiting[i]);
        if (!w || !w->waiting || w->update.Empty()) {
            // The flag must go together with the entry. Left set, MarkWaiting would take the
            // window for listed and it would not be painted again.
            if (w && w->waiting && w->update.Empty()) w->waiting = false;
            waiting.erase(waiting.begin() + std::ptrdiff_t(i));
            continue;
        }
        // Left in the list for a call with another filter.
        if (!inFilter(*w)) {
            ++i;
            continue;
        }
        // Parents before children: the outermost waiting ancestor paints first.
        Wnd* pick = nullptr;
        // The climb overwrites `pick` each time an ancestor qualifies, so the outermost one
        // remains.
        for (Wnd* a = w; a; a = W(a->parent))
            if (a->waiting && !a->update.Empty() && inFilter(*a) && paints(*a)) pick = a;
        if (pick) return pick;
        // paints() has just found the window fully covered and cleared its flag, so its entry goes
        // too.
        if (!w->waiting) {
            waiting.erase(waiting.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
    return nullptr;
}

void RecomputeClient(Wnd& w) {
    RECT old = w.client;
    w.client = ComputeClientRect(w, Width(w.rect), Height(w.rect));
    // A style change that leaves the client area as it was causes no repaint here and no WM_SIZE.
    if (old == w.client) return;
    SetWholeUpdate(w, false);
    RefreshWindowDCs();
    if (old.left != w.client.left || old.top != w.client.top) {
        // The children moved on the screen with the client area.
        InvalidateScreen(Cover(w));
    }
    // Sent last, because the handler may destroy the window and w is not looked up again.
    if (Width(old) != Width(w.client) || Height(old) != Height(w.client))
        SendMessage(w.handle, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(Width(w.client), Height(w.client)));
}

// The update region splits into the part outside the client area, which WM_NCPAINT draws now, and
// the rest, which waits for WM_PAINT. Callers must look the window up again afterwards.
void SendPaintNonClient(Wnd& w) {
    Region nc = w.update;
    nc.Subtract(w.client);
    if (nc.Empty()) return;
    // Done before the message, so a handler that leads back here, through UpdateWindow or
    // BeginPaint, does not get the same frame part again.
    w.update.Intersect(w.client);
    SendMessage(w.handle, WM_NCPAINT, 1, 0);
}

std::vector<HWND> TopLevelWindows() {
    return Desktop().children;
}

void DestroyAllWindows() {
    // A copy, as each call edits the desktop's list. A window that already went along with its
    // owner is unknown by then, and DestroyWindow just returns FALSE for it.
    std::vector<HWND> tops = Desktop().children;
    for (HWND h : tops) DestroyWindow(h);
    Tables& t = T();
    t.classes.erase(std::remove_if(t.classes.begin(), t.classes.end(),
                                   [](auto& c) { return c->name != kDesktopClass; }),
                    t.classes.end());
    t.classes.push_back(SystemEditClass()); // the system's classes stay registered
    Wnd& d = Desktop();
    d.update.Set(d.rect);
    d.erase = true;
    MarkWaiting(d);
}

} // namespace win::user

namespace win {
using namespace win::user;

// ---- Classes ----------------------------------------------------------------------------------
ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
    // Refuses a second class of the same name, in any case of letters, under one instance. Another
    // instance may use the name.
    if (FindClass(wc->lpszClassName, wc->hInstance, true)) return 0;
    auto c = std::make_shared<WndClass>();
    c->name = wc->lpszClassName;
    c->instance = wc->hInstance;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    c->icon = wc->hIcon;
    T().classes.push_back(c);
    // Built from the number of classes: with the two system classes registered, the first one
    // added gets 0xC000 + 3 = 0xC003. Lookups here go by name, not by this value.
    return ATOM(0xC000 + T().classes.size());
}

// Windows of the class keep it alive through their shared pointer, so they work on after it has
// left the list.
BOOL UnregisterClass(const char* name, HINSTANCE instance) {
    auto c = FindClass(name, instance, true);
    if (!c || c->name == kDesktopClass) return FALSE;
    auto& cs = T().classes;
    cs.erase(std::remove(cs.begin(), cs.end(), c), cs.end());
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, const char* name, WNDCLASS* out) {
    auto c = FindClass(name, instance, false);
    if (!c || !out) return FALSE;
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    out->lpszMenuName = nullptr;
    // This is the caller's own pointer, so it lasts only as long as the string passed in, and is
    // spelled as it was.
    out->lpszClassName = name;
    return TRUE;
}

int GetClassName(HWND window, char* buffer, int size) {
    Wnd* w = W(window);
    if (!w || !buffer || size <= 0) return 0;
    // One byte is kept for the terminator: "Button" into a buffer of 4 gives "But" and returns 3.
    int n = std::min(int(w->cls->name.size()), size - 1);
    std::memcpy(buffer, w->cls->name.data(), size_t(n));
    buffer[n] = 0;
    return n;
}

HCURSOR SetClassCursor(HWND window, HCURSOR cursor) {
    Wnd* w = W(window);
    if (!w) return 0;
    // The cursor belongs to the class, so this changes it for all windows that share it.
    return std::exchange(w->cls->cursor, cursor);
}

// ---- Creation and destruction -----------------------------------------------------------------
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menuOrId,
                          instance, param);
}

// Enters the window in the table and the tree while still hidden, sends the creation messages, and
// shows it at the end if asked to. A handler can destroy the window at any of these steps, hence
// the repeated lookups; the result is 0 then.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* param) {
    auto cls = FindClass(className, instance, false);
    if (!cls) return 0;
    bool child = (style & WS_CHILD) != 0;
    // A WS_CHILD window must name a living parent. For the others `parent` is optional and becomes
    // the owner, while the desktop is the parent in the tree.
    Wnd* pw = child ? W(parent) : &Desktop();
    if (!pw || (parent && !W(parent))) return 0;
    static int cascade = 0;
    const RECT screen = ScreenBounds();
    if (x == CW_USEDEFAULT) {
        // Both coordinates are replaced, whatever y was. Successive windows start at 16, 32 and so
        // on up to 128, then at 16 again.
        x = y = 16 * (1 + cascade++ % 8);
    }
    if (width == CW_USEDEFAULT) {
        // The height passed in is ignored too. A screen of 800 x 600 gives 600 x 450.
        width = Width(screen) * 3 / 4;
        height = Height(screen) * 3 / 4;
    }
    auto w = std::make_unique<Wnd>();
    w->cls = cls;
    w->proc = cls->proc;
    // The visible bit is held back until ShowInternal sets it at the end. Set now, ShowInternal
    // would see nothing to change and neither paint nor activate the window.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->parent = pw->handle;
    w->owner = child ? 0 : parent;
    x = Coord(x), y = Coord(y), width = Extent(width), height = Extent(height);
    w->rect = {x, y, x + width, y + height};
    w->text = title ? title : "";
    w->id = child ? int(menuOrId) : 0;
    w->instance = instance;
    w->client = ComputeClientRect(*w, Width(w->rect), Height(w->rect));
    HWND h = AddWindow(std::move(w));
    if (!h) return 0;
    // New windows start at the top of the z-order. `pw` is still good after AddWindow, which may
    // move the slots but not the windows.
    pw->children.insert(pw->children.begin(), h);
    TreeChanged();

    // Lives on this stack, so a window procedure may use it only during the two messages below.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
    // The style as asked for, WS_VISIBLE included, though the window does not carry that bit yet.
    cs.style = style;
    cs.lpszName = title;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // Creation fails when WM_NCCREATE returns 0, when WM_CREATE returns -1, or when either handler
    // destroyed the window. In the last case the DestroyWindow call below finds nothing and does
    // no harm.
    if (!SendMessage(h, WM_NCCREATE, 0, LPARAM(&cs)) || !W(h) ||
        SendMessage(h, WM_CREATE, 0, LPARAM(&cs)) == -1 || !W(h)) {
        DestroyWindow(h);
        return 0;
    }
    Wnd* nw = W(h);
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(nw->client), Height(nw->client)));
    if (!(nw = W(h))) return 0;
    SendMessage(h, WM_MOVE, 0,
                MAKELPARAM(nw->rect.left + nw->client.left, nw->rect.top + nw->client.top));
    if (!(nw = W(h))) return 0;
    SendParentNotify(*nw, WM_CREATE, MAKELPARAM(h, nw->id));
    if ((style & WS_VISIBLE) && (nw = W(h))) ShowInternal(*nw, true, true, true);
    return W(h) ? h : 0;
}

// The order is: owned windows, hiding, focus, the parent's notice, WM_DESTROY down the tree, then
// WM_NCDESTROY and freeing up the tree. Each step may run handlers, so the window is looked up
// between them.
BOOL DestroyWindow(HWND window) {
    Wnd* w = W(window);
    if (!w || window == DesktopHandle()) return FALSE;
    // A handler that destroys the same window again, from WM_DESTROY for instance, returns here
    // instead of starting over.
    if (w->destroying) return TRUE;
    w->destroying = true;
    // Owned top-level windows go first, as the owner's dialogs would.
    for (HWND t : TopLevelWindows())
        if (Wnd* o = W(t); o && o->owner == window) DestroyWindow(t);
    if (!(w = W(window))) return TRUE;
    // Hidden first, while its place in the tree is intact, so that the windows beneath learn what
    // to repaint.
    ShowInternal(*w, false, false, false);
    if (!(w = W(window))) return TRUE;
    // ShowInternal does this only when the window was visible, so a hidden one still needs it.
    OnWindowHidden(*w);
    SendParentNotify(*w, WM_DESTROY, MAKELPARAM(window, w->id));
    SendDestroy(window);
    DestroyTree(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return W(window) ? TRUE : FALSE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

// ---- Window data ------------------------------------------------------------------------------
LONG GetWindowLong(HWND window, int index) {
    return LONG(GetWindowLongPtr(window, index));
}

intptr_t GetWindowLongPtr(HWND window, int index) {
    Wnd* w = W(window);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG(w->style);
    case GWL_EXSTYLE:
        return LONG(w->exStyle);
    case GWL_ID:
        return w->id;
    case GWL_WNDPROC:
        return intptr_t(w->proc);
    case GWL_HINSTANCE:
        return w->instance;
    case GWL_HWNDPARENT:
        // A top-level window reports its owner, not the desktop.
        return IsTopLevel(*w) ? w->owner : w->parent;
    case GWL_USERDATA:
        return w->userData;
    default:
        return 0;
    }
}

LONG SetWindowLong(HWND window, int index, LONG value) {
    return LONG(SetWindowLongPtr(window, index, value));
}

intptr_t SetWindowLongPtr(HWND window, int index, intptr_t value) {
    Wnd* w = W(window);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE: {
        DWORD old = w->style;
        // WS_VISIBLE can be set through here but not cleared, as the old bit is carried over.
        // Hiding goes through ShowWindow or SetWindowPos.
        w->style = (DWORD(value) & ~WS_VISIBLE) | (old & WS_VISIBLE);
        if (DWORD(value) & WS_VISIBLE) w->style |= WS_VISIBLE;
        TreeChanged();
        // Only these bits lead to a new client area. RecomputeClient may send WM_SIZE, so w is not
        // touched after it and the result comes from the saved `old`.
        if ((old ^ w->style) & (WS_CAPTION | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL))
            RecomputeClient(*w);
        return LONG(old);
    }
    case GWL_EXSTYLE: {
        DWORD old = std::exchange(w->exStyle, DWORD(value));
        if ((old ^ w->exStyle) & (WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME)) RecomputeClient(*w);
        return LONG(old);
    }
    case GWL_ID:
        return std::exchange(w->id, int(value));
    case GWL_WNDPROC: {
        intptr_t old = intptr_t(w->proc);
        // Zero puts the class's own procedure back, which ends subclassing.
        w->proc = value ? reinterpret_cast<WNDPROC>(value) : w->cls->proc;
        return old;
    }
    case GWL_USERDATA:
        return std::exchange(w->userData, value);
    default:
        return 0;
    }
}

HINSTANCE GetWindowInstance(HWND window) {
    Wnd* w = W(window);
    return w ? w->instance : 0;
}

int GetDlgCtrlID(HWND window) {
    Wnd* w = W(window);
    return w ? w->id : 0;
}

BOOL SetWindowText(HWND window, const char* text) {
    if (!W(window)) return FALSE;
    // Goes through the window procedure, so a control that keeps its own text can take it. A null
    // text is sent as an empty one.
    return SendMessage(window, WM_SETTEXT, 0, LPARAM(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND window, char* buffer, int size) {
    if (!W(window) || !buffer || size <= 0) return 0;
    return int(SendMessage(window, WM_GETTEXT, WPARAM(size), LPARAM(buffer)));
}

int GetWindowTextLength(HWND window) {
    if (!W(window)) return 0;
    return int(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

// ---- Position, size, order, visibility --------------------------------------------------------
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags) {
    Wnd* w = W(window);
    if (!w || window == DesktopHandle()) return FALSE;
    // Taken before the first change; afterwards the old cover could not be worked out any more.
    Region before = Cover(*w);
    POINT oldOrigin = WindowOrigin(*w);
    RECT old = w->rect;
    RECT nr = old;
    if (!(flags & SWP_NOMOVE)) nr = Offset(nr, {Coord(x) - old.left, Coord(y) - old.top});
    if (!(flags & SWP_NOSIZE)) {
        // Measured from the new left edge, so moving and sizing work in one call.
        nr.right = nr.left + Extent(width);
        nr.bottom = nr.top + Extent(height);
    }
    bool moved = nr.left != old.left || nr.top != old.top;
    bool sized = Width(nr) != Width(old) || Height(nr) != Height(old);
    w->rect = nr;
    TreeChanged();
    if (!(flags & SWP_NOZORDER)) ReorderInParent(*w, after);
    bool shown = false, hidden = false;
    // With both flags set, showing a hidden window wins over hiding.
    if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
        w->style |= WS_VISIBLE;
        shown = true;
    } else if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
        w->style &= ~WS_VISIBLE;
        hidden = true;
    }
    RECT oldClient = w->client;
    w->client = ComputeClientRect(*w, Width(nr), Height(nr));
    bool clientSized =
        Width(oldClient) != Width(w->client) || Height(oldClient) != Height(w->client);
    Region after2 = Cover(*w);
    if (shown) SetWholeUpdate(*w, true);
    // A new size or frame repaints the window itself, while its children repaint only what
    // ApplyCoverChange finds for them.
    if (sized || (flags & SWP_FRAMECHANGED)) SetWholeUpdate(*w, false);
    if (!(flags & SWP_NOREDRAW)) {
        POINT o = WindowOrigin(*w);
        bool clientMoved =
            moved || oldClient.left != w->client.left || oldClient.top != w->client.top;
        // A pure move copies the bits. A new size with the client corner in place paints only the
        // area gained. When the corner moves together with a new size or frame, or the caller
        // forbids copying, the old bits do not fit and all is painted.
        Change change = Change::Fresh;
        if (shown)
            change = Change::Fresh;
        else if (clientMoved && (sized || (flags & (SWP_FRAMECHANGED | SWP_NOCOPYBITS))))
            change = Change::Full;
        else if (moved)
            change = Change::Copy;
        ApplyCoverChange(before, after2, change, {o.x - oldOrigin.x, o.y - oldOrigin.y});
    }
    if (moved)
        SendMessage(window, WM_MOVE, 0,
                    MAKELPARAM(nr.left + w->client.left, nr.top + w->client.top));
    // The lookup stands first in the condition, so w is renewed after WM_MOVE even if no size
    // message follows.
    if ((w = W(window)) && (sized || clientSized))
        SendMessage(window, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(Width(w->client), Height(w->client)));
    if (!(w = W(window))) return TRUE;
    if (hidden) OnWindowHidden(*w);
    if (shown && IsTopLevel(*w) && !(flags & SWP_NOACTIVATE)) SetActiveWindow(window);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(window, 0, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT(SWP_NOREDRAW)));
}

BOOL ShowWindow(HWND window, int command) {
    Wnd* w = W(window);
    if (!w || window == DesktopHandle()) return FALSE;
    BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = command != SW_HIDE;
    bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
    // Maximizing just gives the window the screen's rectangle. The earlier one is not stored, so
    // nothing here can restore it.
    if (command == SW_SHOWMAXIMIZED && IsTopLevel(*w)) {
        RECT s = ScreenBounds();
        SetWindowPos(window, 0, s.left, s.top, Width(s), Height(s), SWP_NOZORDER);
        if (!(w = W(window))) return was;
    }
    ShowInternal(*w, show, activate, true);
    return was;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    Wnd* w = W(window);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Already in the wanted state, so no WM_ENABLE is sent. The result is whether it was disabled
    // before the call.
    if (bool(enable) == !wasDisabled) return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (!enable) OnWindowHidden(*w);
    SendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

BOOL IsWindowVisible(HWND window) {
    Wnd* w = W(window);
    return w && VisibleChain(*w) ? TRUE : FALSE;
}

// Looks at the window's own flag only, while IsWindowVisible asks about the ancestors too.
BOOL IsWindowEnabled(HWND window) {
    Wnd* w = W(window);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND window) {
    Wnd* w = W(window);
    if (!w) return FALSE;
    // For a child this raises it among its siblings; activation below is for visible top-level
    // windows.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if ((w = W(window)) && IsTopLevel(*w) && VisibleChain(*w)) SetActiveWindow(window);
    return TRUE;
}

HWND GetParent(HWND window) {
    Wnd* w = W(window);
    if (!w || window == DesktopHandle()) return 0;
    return IsTopLevel(*w) ? w->owner : w->parent;
}

HWND SetParent(HWND window, HWND parent) {
    Wnd* w = W(window);
    Wnd* np = parent ? W(parent) : &Desktop();
    if (!w || !np || window == DesktopHandle()) return 0;
    // Starts at the new parent itself, so a window cannot become its own parent either. A ring in
    // the tree would make the climbs through `parent` run for ever.
    for (Wnd* a = np; a; a = W(a->parent))
        if (a == w) return 0; // a window cannot go inside itself
    // 0 also stands for a window that was top-level, so the result alone does not tell failure.
    HWND old = IsTopLevel(*w) ? 0 : w->parent;
    Region before = Cover(*w);
    if (Wnd* op = W(w->parent)) {
        auto& k = op->children;
        k.erase(std::remove(k.begin(), k.end(), window), k.end());
    }
    // The rectangle is kept as it is and now counts from the new parent's client area, so the
    // window may jump on the screen. Its style is not changed.
    w->parent = np->handle;
    np->children.insert(np->children.begin(), window);
    TreeChanged();
    SetWholeUpdate(*w, true);
    ApplyCoverChange(before, Cover(*w), Change::Full, {});
    OnWindowHidden(*w);
    return old;
}

HWND GetWindow(HWND window, UINT relation) {
    Wnd* w = W(window);
    if (!w) return 0;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    if (relation == GW_OWNER) return IsTopLevel(*w) ? w->owner : 0;
    // The desktop has no parent, so the sibling relations give 0 for it.
    Wnd* p = W(w->parent);
    if (!p) return 0;
    const auto& k = p->children;
    auto it = std::find(k.begin(), k.end(), window);
    switch (relation) {
    case GW_HWNDFIRST:
        return k.front();
    case GW_HWNDLAST:
        return k.back();
    case GW_HWNDNEXT:
        // Next means one lower in the z-order, previous one higher.
        return it + 1 < k.end() ? *(it + 1) : 0;
    case GW_HWNDPREV:
        return it > k.begin() ? *(it - 1) : 0;
    default:
        return 0;
    }
}

HWND GetTopWindow(HWND window) {
    Wnd* w = window ? W(window) : &Desktop();
    return w && !w->children.empty() ? w->children.front() : 0;
}

// True at any depth, but the climb ends at the top-level window: neither the desktop nor an owner
// counts as a parent, and a window is not its own child.
BOOL IsChild(HWND parent, HWND window) {
    Wnd* w = W(window);
    if (!w || !W(parent)) return FALSE;
    for (Wnd* c = w; c && !IsTopLevel(*c); c = W(c->parent))
        if (c->parent == parent) return TRUE;
    return FALSE;
}

HWND GetDesktopWindow() {
    return DesktopHandle();
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    Wnd* w = W(window);
    if (!w || !rect) return FALSE;
    *rect = ScreenRect(*w);
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    Wnd* w = W(window);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, Width(w->client), Height(w->client)};
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    Wnd* w = W(window);
    if (!w || !point) return FALSE;
    POINT o = ClientOrigin(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    Wnd* w = W(window);
    if (!w || !point) return FALSE;
    POINT o = ClientOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A handle that is 0 or unknown stands for the screen. From a client area at (104, 74) to the
// screen, (10, 10) becomes (114, 84).
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a{}, b{};
    if (Wnd* f = W(from)) a = ClientOrigin(*f);
    if (Wnd* t = W(to)) b = ClientOrigin(*t);
    for (UINT i = 0; i < count; ++i) {
        points[i].x += a.x - b.x;
        points[i].y += a.y - b.y;
    }
}

HWND WindowFromPoint(POINT screen) {
    return DeepestAt(Desktop(), screen);
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    Wnd* p = W(parent);
    if (!p) return 0;
    RECT c{0, 0, Width(p->client), Height(p->client)};
    if (!PtInRect(&c, client)) return 0;
    for (HWND h : p->children)
        if (Wnd* k = W(h); k && PtInRect(&k->rect, client)) return h;
    return parent;
}

// ---- Painting ---------------------------------------------------------------------------------
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (!window) {
        // Without a window, each one is invalidated whole, frame included and with erasing,
        // whatever `rect` and `erase` say.
        ForEachWindow(Desktop(), [&](Wnd& w) {
            AddUpdate(w, Region({0, 0, Width(w.rect), Height(w.rect)}), true);
        });
        return TRUE;
    }
    Wnd* w = W(window);
    if (!w) return FALSE;
    // From client to window coordinates: with the client area at (4, 24), the rectangle 0, 0, 10,
    // 10 becomes 4, 24, 14, 34. A null rectangle means the client area, so the frame is not
    // touched.
    RECT r = rect ? Offset(*rect, {w->client.left, w->client.top}) : w->client;
    Region part(gdi::Intersection(r, w->client));
    AddUpdate(*w, part, erase);
    return TRUE;
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    Wnd* w = W(window);
    if (!w) return FALSE;
    if (!region) return InvalidateRect(window, nullptr, erase);
    const Region* r = RegionOf(region);
    if (!r) return FALSE;
    // Worked on as a copy, so the caller's region stays as it was.
    Region part = *r;
    part.Offset(w->client.left, w->client.top);
    part.Intersect(w->client);
    AddUpdate(*w, part, erase);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
    Wnd* w = W(window);
    if (!w) return FALSE;
    if (!rect) {
        // Drops the frame's part too. The window stays in the waiting list, and FindPaintWindow
        // removes it when it sees the empty region. Validating a part leaves the erase flag up.
        w->update.Clear();
        w->erase = false;
    } else {
        w->update.Subtract(Offset(*rect, {w->client.left, w->client.top}));
    }
    return TRUE;
}

BOOL ValidateRgn(HWND window, HRGN region) {
    Wnd* w = W(window);
    if (!w) return FALSE;
    if (!region) return ValidateRect(window, nullptr);
    const Region* r = RegionOf(region);
    if (!r) return FALSE;
    Region part = *r;
    part.Offset(w->client.left, w->client.top);
    w->update.Subtract(part);
    return TRUE;
}

// Paints now, by direct messages instead of waiting for the message loop: the frame first, then
// WM_PAINT if anything is left in the client area.
BOOL UpdateWindow(HWND window) {
    Wnd* w = W(window);
    if (!w) return FALSE;
    if (!VisibleChain(*w) || w->update.Empty()) return TRUE;
    SendPaintNonClient(*w);
    if ((w = W(window)) && !w->update.Empty()) SendMessage(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
    Wnd* w = window ? W(window) : &Desktop();
    if (!w) return FALSE;
    HWND h = w->handle;
    // The region or rectangle applies to the named window only, and the region goes before the
    // rectangle. Descendants are handled whole.
    auto apply = [&](Wnd& t, bool top) {
        if (flags & RDW_INVALIDATE) {
            if (top && region)
                InvalidateRgn(t.handle, region, flags & RDW_ERASE);
            else if (top && rect)
                InvalidateRect(t.handle, rect, flags & RDW_ERASE);
            else if (flags & RDW_FRAME)
                AddUpdate(t, Region({0, 0, Width(t.rect), Height(t.rect)}), flags & RDW_ERASE);
            else
                InvalidateRect(t.handle, nullptr, flags & RDW_ERASE);
        }
        if (flags & RDW_VALIDATE) ValidateRect(t.handle, nullptr);
    };
    apply(*w, true);
    if (flags & RDW_ALLCHILDREN)
        for (HWND c : std::vector<HWND>(w->children))
            if (Wnd* k = W(c)) ForEachWindow(*k, [&](Wnd& d) { apply(d, false); });
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        // Painting may change the tree: the windows are listed first.
        std::vector<HWND> list{h};
        if (flags & RDW_ALLCHILDREN)
            ForEachWindow(*w, [&](Wnd& d) {
                if (d.handle != h) list.push_back(d.handle);
            });
        // UpdateWindow ignores handles that earlier painting destroyed, and windows with nothing
        // due.
        for (HWND d : list) UpdateWindow(d);
    }
    return TRUE;
}

// Tells of the client part only, in client coordinates. A window with just its frame due gives
// FALSE and an empty rectangle.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
    Wnd* w = W(window);
    if (!w) return FALSE;
    Region part = w->update;
    part.Intersect(w->client);
    RECT b = part.Empty() ? RECT{} : Offset(part.Bounds(), {-w->client.left, -w->client.top});
    if (rect) *rect = b;
    return part.Empty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND window, HRGN region, BOOL) {
    Wnd* w = W(window);
    gdi::RegionObj* r = gdi::G().regions.Get(region);
    if (!w || !r) return 0;
    Region part = w->update;
    part.Intersect(w->client);
    part.Offset(-w->client.left, -w->client.top);
    // The result replaces the contents of the caller's region; the window's update region stays.
    r->region = part;
    return part.Kind();
}

// Takes over the update region: draws the frame, empties the region, and returns a DC clipped to
// what was in it. EndPaint must follow with the same structure to release the DC and bring the
// caret back.
HDC BeginPaint(HWND window, PAINTSTRUCT* ps) {
    Wnd* w = W(window);
    if (!w || !ps) return 0;
    SendPaintNonClient(*w);
    if (!(w = W(window))) return 0;
    Region upd = w->update;
    upd.Intersect(w->client);
    bool erase = w->erase;
    // Emptied before WM_ERASEBKGND and the painting itself, so anything invalidated meanwhile is
    // kept for the next WM_PAINT.
    w->update.Clear();
    w->erase = false;
    SuspendCaret(window);
    HDC dc = gdi::CreateWindowDC(window);
    gdi::DCObj* d = gdi::DC(dc);
    if (!d) {
        ResumeCaret(window);
        return 0;
    }
    // Has to be set before SetDCGeometry, which cuts the clip to it. It stays with the DC, so
    // later refreshes of the clip keep to it too.
    d->paintRegion = upd;
    SetDCGeometry(*w, *d);
    ps->hdc = dc;
    ps->rcPaint = upd.Empty() ? RECT{} : Offset(upd.Bounds(), {-w->client.left, -w->client.top});
    ps->fErase = FALSE;
    // A handler that returns 0 has not erased the background, and fErase then tells the painter to
    // do it. When no erasing was due, it stays FALSE.
    if (erase) ps->fErase = SendMessage(window, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    BOOL ok = ReleaseDC(window, ps->hdc) ? TRUE : FALSE;
    // Matches the SuspendCaret in BeginPaint, so it is done only when the DC was really released.
    if (ok) ResumeCaret(window);
    return ok;
}

HDC GetWindowDC(HWND window) {
    if (!window) return GetDC(0);
    Wnd* w = W(window);
    if (!w) return 0;
    HDC dc = gdi::CreateWindowDC(window);
    gdi::DCObj* d = gdi::DC(dc);
    if (!d) return 0;
    // SetDCGeometry reads this flag for the origin and the clip, so it must be set first.
    d->wholeWindow = true;
    SetDCGeometry(*w, *d);
    return dc;
}

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip) {
    Wnd* w = W(window);
    if (!w) return FALSE;
    RECT area{0, 0, Width(w->client), Height(w->client)};
    if (scroll) area = gdi::Intersection(area, *scroll);
    if (clip) area = gdi::Intersection(area, *clip);
    // Takes the caret off the screen, so it is not copied along with the bits.
    SuspendCaret(window);
    POINT co = ClientOrigin(*w);
    RECT screenArea = Offset(area, co);
    Region vis = VisibleClient(*w);
    vis.Intersect(screenArea);
    // Pixels whose source and target both show. Scrolling a fully visible area 100 high by dy =
    // -20 gives rows 0 to 80 here, and rows 80 to 100 are left to paint.
    Region dest = vis;
    dest.Offset(dx, dy);
    dest.Intersect(vis);
    CopyScreenBits(dest, dx, dy);
    // What was already invalid moves with the bits.
    RECT winArea = Offset(area, {w->client.left, w->client.top});
    // The copied pixels include ones that were already out of date. Their invalid area is cut out,
    // shifted and cut to the area again, or they would pass for painted in their new place.
    Region moving = w->update;
    moving.Intersect(winArea);
    w->update.Subtract(winArea);
    moving.Offset(dx, dy);
    moving.Intersect(winArea);
    w->update.Union(moving);
    MarkWaiting(*w);
    // Starts from the whole area, not just the visible part, so what lies under other windows is
    // marked as well.
    Region fresh(screenArea);
    fresh.Subtract(dest);
    POINT wo = WindowOrigin(*w);
    fresh.Offset(-wo.x, -wo.y);
    AddUpdate(*w, fresh, true);
    ResumeCaret(window);
    // Children move along only when no scroll rectangle was given. Each is repainted whole, after
    // the parent's bits were copied.
    if (!scroll) {
        // A copy, and each child is looked up anew, because a WM_MOVE handler may change the list
        // or destroy windows. w is not used once the loop runs.
        for (HWND c : std::vector<HWND>(w->children)) {
            Wnd* k = W(c);
            if (!k) continue;
            Region before = Cover(*k);
            k->rect = Offset(k->rect, {dx, dy});
            TreeChanged();
            ApplyCoverChange(before, Cover(*k), Change::Full, {});
            SendMessage(c, WM_MOVE, 0,
                        MAKELPARAM(k->rect.left + k->client.left, k->rect.top + k->client.top));
        }
    }
    return TRUE;
}

} // namespace win
