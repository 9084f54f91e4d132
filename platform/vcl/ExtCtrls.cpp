// ExtCtrls: Frame3D.
#include "platform/vcl/ExtCtrls.h"

void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    Canvas->Pen()->SetWidth(1);
    // Work on the last column and row inside the rectangle.
    --Rect.bottom;
    --Rect.right;
    for (; Width > 0; --Width) {
        TPoint topLeft = Point(Rect.left, Rect.top), topRight = Point(Rect.right, Rect.top);
        TPoint bottomLeft = Point(Rect.left, Rect.bottom);
        TPoint bottomRight = Point(Rect.right, Rect.bottom);
        // Up the left side and along the top, stopping short of the top-right corner.
        Canvas->Pen()->SetColor(TopColor);
        Canvas->Polyline({bottomLeft, topLeft, topRight});
        // Down the right side and back along the bottom, through the bottom-left corner.
        Canvas->Pen()->SetColor(BottomColor);
        Canvas->Polyline({topRight, bottomRight, Point(bottomLeft.x - 1, bottomLeft.y)});
        win::InflateRect(&Rect, -1, -1);
    }
    ++Rect.bottom;
    ++Rect.right;
}
