#include "tests/grid/GridFixture.h"

using namespace win;
using namespace gridtest;

namespace {

TEST_F(GridTest, ProbeFont) {
    MakeBoundGrid();
    HDC dc = GetDC(0);
    SelectObject(dc, grid->Font()->Handle());
    SIZE sz{};
    GetTextExtentPoint(dc, "0", 1, &sz);
    ReleaseDC(0, dc);
    for (int size = 6; size <= 14; ++size) {
        TFont f;
        f.SetSize(Integer(size));
        HDC d = GetDC(0);
        SelectObject(d, f.Handle());
        SIZE z{};
        GetTextExtentPoint(d, "0", 1, &z);
        ReleaseDC(0, d);
        printf("size %d name %s zero %d\n", size, f.Name().c_str(), int(z.cx));
    }
    printf("zero %d client %d height %d panel top %d left %d width %d\n", int(sz.cx),
           grid->ClientWidth(), grid->Height(), panel->Top(), panel->Left(), panel->Width());
}

} // namespace
