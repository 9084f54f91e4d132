// The gallery's pages, drawn one below the other on the sheet. A page draws from its top y and
// stays inside its height. Later areas of the platform (windows, controls) add pages here.
#pragma once
#include "examples/gallery/Sheet.h"

namespace gallery {

struct Page {
    const char* title;
    int height;                                // pixels, the title included
    void (*draw)(const Sheet& sheet, int top); // top: the y below the title
};

void DrawGdiPage(const Sheet& sheet, int top);          // GdiPage.cpp
void DrawTextPage(const Sheet& sheet, int top);         // TextPage.cpp
void DrawBitmapsPage(const Sheet& sheet, int top);      // BitmapsPage.cpp
void DrawWindowsPage(const Sheet& sheet, int top);      // WindowsPage.cpp
void DrawGridPage(const Sheet& sheet, int top);         // GridPage.cpp
void DrawPanelsFormPage(const Sheet& sheet, int top);   // FormsPage.cpp
void DrawControlsFormPage(const Sheet& sheet, int top); // FormsPage.cpp
void DrawPlxFormPage(const Sheet& sheet, int top);      // FormsPage.cpp
void DrawDBCtrlsFormPage(const Sheet& sheet, int top);  // FormsPage.cpp
void DrawPacksFormPage(const Sheet& sheet, int top);    // FormsPage.cpp

inline constexpr Page kPages[] = {
    {"GDI: lines, frames, pattern fills, raster operations", 330, DrawGdiPage},
    {"Text: the faces and their metrics", 250, DrawTextPage},
    {"System bitmaps: old look (3.10) and new look (3.95)", 440, DrawBitmapsPage},
    {"Windows: frames, captions, scroll bars, overlapping children", 240, DrawWindowsPage},
    {"Grid pack: TwwDBGrid over the sample CUSTOMER table", 250, DrawGridPage},
    {"Forms: panels, a label and bevel captions (forms/panels.dfm)", 240, DrawPanelsFormPage},
    {"Forms: one of every standard control (forms/controls.dfm)", 780, DrawControlsFormPage},
    {"Multi-record grid: record panels over the sample CUSTOMER table (forms/plx.dfm)", 560,
     DrawPlxFormPage},
    {"Data-aware controls over the sample tables (forms/dbctrls.dfm)", 920, DrawDBCtrlsFormPage},
    {"The packs' controls over the sample tables (forms/packs.dfm)", 220, DrawPacksFormPage},
};

} // namespace gallery
