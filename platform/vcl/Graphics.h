// Graphics: the class library's drawing objects over the platform's GDI.
//
//   colours      TColor constants and names (a system colour is minus one minus its Windows
//                index, clBtnFace -16; a fixed colour is 0x00BBGGRR), ColorToRGB
//   TFont, TPen, TBrush   descriptions whose GDI handle is made on first use and remade after
//                a change; each change fires OnChange
//   TCanvas      a DC with the font, pen and brush selected; its text colour is the font colour
//                and its background the brush colour (opaque for a solid brush)
//   TGraphic, TBitmap, TPicture   pictures; a bitmap copied by Assign shares its picture until
//                one side draws into it or resizes it
//
// Every handle a class makes it frees on every path; a canvas puts the DC's original objects
// back before it lets the DC go.
#pragma once
#include "platform/rtl/Types.h"
#include "platform/vcl/Classes.h"
#include "platform/win/gdi/Gdi.h"

#include <memory>
#include <vector>

using TRect = win::RECT;
using TPoint = win::POINT;
inline TRect Rect(int Left, int Top, int Right, int Bottom) {
    return {Left, Top, Right, Bottom};
}
inline TPoint Point(int X, int Y) {
    return {X, Y};
}

// System colours.
inline constexpr TColor clScrollBar = -1;
inline constexpr TColor clBackground = -2;
inline constexpr TColor clActiveCaption = -3;
inline constexpr TColor clInactiveCaption = -4;
inline constexpr TColor clMenu = -5;
inline constexpr TColor clWindow = -6;
inline constexpr TColor clWindowFrame = -7;
inline constexpr TColor clMenuText = -8;
inline constexpr TColor clWindowText = -9;
inline constexpr TColor clCaptionText = -10;
inline constexpr TColor clActiveBorder = -11;
inline constexpr TColor clInactiveBorder = -12;
inline constexpr TColor clAppWorkSpace = -13;
inline constexpr TColor clHighlight = -14;
inline constexpr TColor clHighlightText = -15;
inline constexpr TColor clBtnFace = -16;
inline constexpr TColor clBtnShadow = -17;
inline constexpr TColor clGrayText = -18;
inline constexpr TColor clBtnText = -19;
inline constexpr TColor clInactiveCaptionText = -20;
inline constexpr TColor clBtnHighlight = -21;

// Fixed colours.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clLtGray = clSilver;
inline constexpr TColor clDkGray = clGray;
inline constexpr TColor clWhite = 0xFFFFFF;

// Name <-> colour, case-insensitive ("clBtnFace"); false for a name or colour without an entry.
bool IdentToColor(const String& Ident, TColor& Color);
bool ColorToIdent(TColor Color, String& Ident);
// The name if there is one, otherwise the number in hex ("$00123456").
String ColorToString(TColor Color);
// A name or a number (decimal or "$" hex); raises EConvertError for anything else.
TColor StringToColor(const String& S);

// The colour a TColor stands for now (system colours in the current scheme).
win::COLORREF ColorToRGB(TColor Color);

// The screen's logical resolution, which converts font sizes in points to heights in pixels.
inline constexpr int ScreenPixelsPerInch = 96;

// --- font, pen, brush -----------------------------------------------------------------------

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
using TCopyMode = Longint;

class TBitmap;

// The common part of fonts, pens and brushes: a GDI handle made on demand and a change event.
class TGraphicsObject : public TPersistent {
    PLX_CLASS(TGraphicsObject, TPersistent)
    ~TGraphicsObject() override;
    TNotifyEvent OnChange;
    bool HandleAllocated() const { return FHandle != 0; }

  protected:
    // Drops the handle (a canvas that listens selects the new one in OnChange, after which the
    // old one is let go) and fires OnChange.
    void Changed();
    // Lets a handle of this object go: one from the resource cache goes back to it (and is
    // deleted when no object holds it any more), any other is deleted.
    static void ReleaseHandle(win::HGDIOBJ Handle);
    win::HGDIOBJ FHandle = 0;
    bool FStockHandle = false; // a stock object is never deleted
};

class TFont : public TGraphicsObject {
    PLX_CLASS(TFont, TGraphicsObject)
    // "System", -13 (10 points at 96 pixels an inch), clWindowText, no style.
    TFont() = default;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer Value);
    // Points: -Height * 72 / PixelsPerInch rounded; writing sets Height = -Size * PPI / 72.
    Integer Size() const;
    void SetSize(Integer Value);
    const String& Name() const { return FName; }
    void SetName(const String& Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value > 0 ? Value : ScreenPixelsPerInch; }
    // The GDI font: equal fonts (the same face, height, style and pitch) share one handle.
    win::HFONT Handle();
    // Copies the attributes; the serial number stays this font's own.
    void Assign(TPersistent* Source) override;
    // A number given to this font alone at its making: no font made before or after it in this
    // run has it, so it identifies the font where its address may be reused after it is freed.
    uintptr_t SerialNumber() const { return FSerialNumber; }

  private:
    static uintptr_t NextSerialNumber();
    uintptr_t FSerialNumber = NextSerialNumber();
    TColor FColor = -9; // clWindowText
    Integer FHeight = -13;
    String FName = "System";
    TFontStyles FStyle;
    TFontPitch FPitch = fpDefault;
    int FPixelsPerInch = ScreenPixelsPerInch;
};

class TPen : public TGraphicsObject {
    PLX_CLASS(TPen, TGraphicsObject)
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    // The raster mode of lines, applied by the canvas (SetROP2).
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);
    win::HPEN Handle();
    void Assign(TPersistent* Source) override;

  private:
    TColor FColor = 0; // clBlack
    Integer FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
    PLX_CLASS(TBrush, TGraphicsObject)
    TColor Color() const { return FColor; }
    // Setting a colour turns a clear brush solid.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);
    // A pattern brush of the bitmap's top-left 8 x 8 pixels (nil: the colour again). The brush
    // takes a copy of the pattern when it makes its handle; it does not own the bitmap.
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* Value);
    win::HBRUSH Handle();
    void Assign(TPersistent* Source) override;

  private:
    TColor FColor = 0xFFFFFF; // clWhite
    TBrushStyle FStyle = bsSolid;
    TBitmap* FBitmap = nullptr;
};

// --- TCanvas --------------------------------------------------------------------------------

class TGraphic;

class TCanvas : public TPersistent {
    PLX_CLASS(TCanvas, TPersistent)
    TCanvas();
    ~TCanvas() override;

    // The DC with font, pen and brush selected, text colour = font colour, background = brush
    // colour, opaque unless the brush is clear. Made by CreateHandle when there is none;
    // EInvalidOperation "Canvas does not allow drawing" when none can be made.
    win::HDC Handle();
    // Attaches a DC that someone else owns (0 detaches, putting the DC's objects back).
    void SetHandle(win::HDC Value);
    bool HandleAllocated() const { return FHandle != 0; }

    TFont* Font() { return &FFont; }
    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    // Assigning copies.
    void SetFont(TFont* Value) { FFont.Assign(Value); }
    void SetPen(TPen* Value) { FPen.Assign(Value); }
    void SetBrush(TBrush* Value) { FBrush.Assign(Value); }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }

    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Polyline(const std::vector<TPoint>& Points);
    TPoint PenPos();
    // Text at a point in the font, on the brush colour unless the brush is clear; the pen moves
    // to its end.
    void TextOut(int X, int Y, const String& Text);
    // Text at (X, Y) clipped to R, which is filled with the brush first unless it is clear.
    void TextRect(const TRect& R, int X, int Y, const String& Text);
    int TextWidth(const String& Text);
    int TextHeight(const String& Text);
    // A graphic at its own size at (X, Y), or stretched into R; nothing for an empty graphic.
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const TRect& R, TGraphic* Graphic);
    // Copies Source of Canvas into Dest with CopyMode.
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
    // Copies Source of Bitmap into Dest, then paints the brush over every pixel that had Color.
    void BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color);
    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Color);
    TRect ClipRect();

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

  protected:
    virtual void CreateHandle() {}
    // Before and after every drawing call (Handle() also calls Changing).
    virtual void Changing();
    virtual void Changed();

  private:
    void fontChanged(TObject*);
    void penChanged(TObject*);
    void brushChanged(TObject*);
    void selectFont();
    void selectPen();
    void selectBrush();
    win::HDC ensureHandle();

    win::HDC FHandle = 0;
    win::HGDIOBJ FOldFont = 0, FOldPen = 0, FOldBrush = 0;
    TFont FFont;
    TPen FPen;
    TBrush FBrush;
    TCopyMode FCopyMode = win::SRCCOPY;
};

// --- pictures -------------------------------------------------------------------------------

class TGraphic : public TPersistent {
    PLX_CLASS(TGraphic, TPersistent)
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int Value) = 0;
    virtual void SetHeight(int Value) = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    // Raises EFilerError when the file cannot be read, EInvalidGraphic when it is no picture.
    void LoadFromFile(const String& FileName);
    TNotifyEvent OnChange;

  protected:
    friend class TCanvas;
    virtual void Draw(TCanvas* ACanvas, const TRect& R) = 0;
    virtual void Changed() { OnChange(this); }
};

class TBitmapCanvas;
struct TBitmapImage;

class TBitmap : public TGraphic {
    PLX_CLASS(TBitmap, TGraphic)
    TBitmap();
    ~TBitmap() override;

    bool Empty() const override;
    int Width() const override;
    int Height() const override;
    // A new size keeps the picture's top-left part; new area takes the canvas's brush colour,
    // white when the bitmap has no canvas yet.
    void SetWidth(int Value) override { setSize(Value, Height()); }
    void SetHeight(int Value) override { setSize(Width(), Value); }
    // The two-colour flag. On: pixels of the canvas's brush colour become set (white) bits, all
    // others clear (black). Off: clear bits take the canvas's font colour, set bits its brush
    // colour.
    bool Monochrome() const;
    void SetMonochrome(bool Value);
    TCanvas* Canvas();
    // The bitmap handle (the picture is made private first: a caller may draw into it).
    win::HBITMAP Handle();
    // Takes over a bitmap handle: the bitmap gets its size and kind and frees it later. A handle
    // that is not a bitmap raises EInvalidGraphic.
    void SetHandle(win::HBITMAP Value);
    // Gives the handle away; the bitmap is empty afterwards.
    win::HBITMAP ReleaseHandle();
    // A Windows bitmap (.BMP file contents); EInvalidGraphic for anything else.
    void LoadFromStream(TStream& Stream) override;
    // Shares Source's picture (nil: empty).
    void Assign(TPersistent* Source) override;
    // Whether two bitmaps hold the very same picture (a copy not yet written).
    bool SharesImageWith(const TBitmap& Other) const { return FImage && FImage == Other.FImage; }

  protected:
    void Draw(TCanvas* ACanvas, const TRect& R) override;

  private:
    friend class TBitmapCanvas;
    friend class TCanvas;
    friend class TPicture;
    void setSize(int W, int H);
    void unshare();
    void replaceImage(std::shared_ptr<TBitmapImage> Image);
    win::HDC imageDC();
    void canvasChanging(TObject*);

    std::shared_ptr<TBitmapImage> FImage;
    std::unique_ptr<TBitmapCanvas> FCanvas;
    bool FMonochrome = false;    // the kind an empty bitmap will have
    int FWidth = 0, FHeight = 0; // kept while the other side is 0 and there is no picture
};

// A picture holder: a graphic (a bitmap) made on demand.
class TPicture : public TPersistent {
    PLX_CLASS(TPicture, TPersistent)
    TPicture();
    ~TPicture() override;
    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(TGraphic* Value); // copies it
    TBitmap* Bitmap();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    void LoadFromFile(const String& FileName);
    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChange;

  private:
    void graphicChanged(TObject*);
    std::unique_ptr<TGraphic> FGraphic;
};

// Text measures of a font on a bitmap's canvas, so that neither a window nor a screen DC is
// needed: the height of "O" and the width of S (0 for an empty text).
int BitmapTextHeight(TFont* Font);
int BitmapTextWidth(TFont* Font, const String& S);

// Registers the graphics classes with their stored properties (a form's Font, Glyph.Data and
// Picture.Data). Once is enough; the form reader calls it before it reads.
void RegisterGraphicsClasses();
