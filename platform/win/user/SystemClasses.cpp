// The system's own window classes, registered under instance 0 when the window system starts:
// "Edit", the edit window that combo boxes and other controls hold as a child. Its procedure
// keeps the window text (DefWindowProc) and shows it in the system font on the window colour;
// a control that holds one subclasses it (GWL_WNDPROC) and does the editing and the drawing.
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/System.h"
#include "platform/win/user/UserInternal.h"

namespace win::user {

namespace {

// WM_GETDLGCODE: arrows and characters go to the edit; it supports EM_SETSEL.
constexpr LRESULT kEditDlgCode = 0x0001 | 0x0080 | 0x0008;

} // namespace

LRESULT SystemEditProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return kEditDlgCode;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        if (!dc) return 0;
        char text[256];
        int n = GetWindowText(h, text, sizeof text);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        if (n > 0) TextOut(dc, 1, 1, text, n);
        EndPaint(h, &ps);
        return 0;
    }
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

std::shared_ptr<WndClass> SystemEditClass() {
    auto c = std::make_shared<WndClass>();
    c->name = kSystemEditClass;
    c->instance = 0;
    c->style = CS_DBLCLKS;
    c->proc = SystemEditProc;
    c->cursor = LoadCursor(0, IDC_IBEAM);
    c->background = HBRUSH(COLOR_WINDOW + 1);
    return c;
}

} // namespace win::user
