// Graphics: colour names.
#include "platform/vcl/Graphics.h"

#include "platform/vcl/SysUtils.h"

namespace {

struct ColorName {
    TColor Color;
    const char* Name;
};

// clLtGray and clDkGray read as their fixed twins but are written under the main names.
const ColorName kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
};

} // namespace

bool IdentToColor(const String& Ident, TColor& Color) {
    for (const ColorName& c : kColors)
        if (CompareText(Ident, c.Name) == 0) return Color = c.Color, true;
    return false;
}

bool ColorToIdent(TColor Color, String& Ident) {
    for (const ColorName& c : kColors)
        if (c.Color == Color) return Ident = c.Name, true;
    return false;
}

String ColorToString(TColor Color) {
    String s;
    if (ColorToIdent(Color, s)) return s;
    return "$" + IntToHex(static_cast<uint32_t>(Color), 8);
}

TColor StringToColor(const String& S) {
    TColor c;
    if (IdentToColor(S, c)) return c;
    return StrToInt(S);
}
