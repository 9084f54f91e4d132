// ExtCtrls: the three-dimensional frame routine of the extra controls unit.
//
// The unit's controls (panels, bevels, notebooks, images) build on the control classes; what
// is here is the drawing routine that panels and the grid's record images share.
#pragma once
#include "platform/vcl/Graphics.h"

// Draws Width nested one-pixel frames on Rect: the left column and top row of each in TopColor,
// the right column and bottom row in BottomColor (the top-right and bottom-left corners take
// BottomColor), shrinking the rectangle by one on every side per frame. Rect comes back shrunk
// by Width. The pen ends with width 1 and BottomColor; nothing is drawn for a Width of 0 or less.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);
