// ExtCtrls: the extra controls unit.
//
//   Frame3D    the three-dimensional frame routine that panels and the grid's record images share
//   TPanel     a container with an optional single border, an outer bevel, a border band in its
//              own colour, an inner bevel, a fill and a centred caption line
//   TBevel     a graphic control drawing a box, a frame or one edge line, lowered or raised
//   TNotebook  a stack of TPage containers of which only the one at PageIndex is visible
//
// A live panel paints through PaintPanelImage, the steps of the grid's panel image, which the
// grid's painter calls too, so that a record looks the same live or painted. A panel with a single
// border gets a window border: its client area, and so its children, start one pixel inside.
// A notebook owns its pages; exactly one page is visible once the notebook has pages.
#pragma once
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <vector>

// Draws Width nested one-pixel frames on Rect: the left column and top row of each in TopColor,
// the right column and bottom row in BottomColor (the top-right and bottom-left corners take
// BottomColor), shrinking the rectangle by one on every side per frame. Rect comes back shrunk
// by Width. The pen ends with width 1 and BottomColor; nothing is drawn for a Width of 0 or less.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

// Unit start-up: registers the classes of this unit (after ControlsInitialization).
void ExtCtrlsInitialization();

// ---- TPanel -----------------------------------------------------------------------------------

enum TPanelBevel { bvNone, bvLowered, bvRaised };
using TBevelWidth = Integer;
using TBorderWidth = Integer;

// The top and bottom colours of a panel bevel: a raised bevel is light above and left, a
// lowered one dark.
void AdjustBevelColors(TPanelBevel Bevel, TColor& TopColor, TColor& BottomColor);

class TPanel;

// Paints a panel's background on Canvas in R, which comes back as the rectangle that was
// filled: the single border (when Frame is true and BorderStyle is bsSingle), the outer bevel,
// the border band in the panel's Color, the inner bevel, the fill in FillColor with FillFont,
// then the caption centred vertically in FillFont. The brush is left clear after a caption.
void PaintPanelImage(TCanvas* Canvas, TPanel* Panel, TRect& R, TColor FillColor, TFont* FillFont,
                     bool Frame);

class TPanel : public TCustomControl {
    PLX_CLASS(TPanel, TCustomControl)
    explicit TPanel(TComponent* AOwner);

    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel Value);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel Value);
    TBevelWidth BevelWidth() const { return FBevelWidth; }
    // 0 and up (0 draws no bevel); negative values are taken as 0.
    void SetBevelWidth(TBevelWidth Value);
    TBorderWidth BorderWidth() const { return FBorderWidth; }
    // 0 and up; negative values are taken as 0.
    void SetBorderWidth(TBorderWidth Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

    void AlignControls(TControl* AControl, win::RECT& Rect) override;

  protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }
    void CMTextChanged(TMessage& Message) override;

  private:
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    TBevelWidth FBevelWidth = 1;
    TBorderWidth FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    TAlignment FAlignment = taCenter;
};

// ---- TBevel -----------------------------------------------------------------------------------

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
enum TBevelStyle { bsLowered, bsRaised };

// Draws a bevel's shape in the bevel rectangle (L, T, Rt, B) on Canvas, as the live bevel and
// the grid's image both do. The pen is left with width 1 and the last line's colour.
void PaintBevelShape(TCanvas* Canvas, const TRect& R, TBevelShape Shape, TBevelStyle Style);

class TBevel : public TGraphicControl {
    PLX_CLASS(TBevel, TGraphicControl)
    explicit TBevel(TComponent* AOwner);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);

  protected:
    void Paint() override;

  private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// ---- TNotebook and TPage ----------------------------------------------------------------------

class TNotebook;

// One page of a notebook: a container filling the notebook's client area. Its Caption is the
// page's name in the notebook's Pages.
class TPage : public TCustomControl {
    PLX_CLASS(TPage, TCustomControl)
    explicit TPage(TComponent* AOwner);
    ~TPage() override;
    // A page placed in a notebook (by code or by a form) joins its pages; taken out of it, it
    // leaves them.
    void SetParent(TWinControl* AParent) override;

  protected:
    void Paint() override {}

  private:
    friend class TNotebook;
    TNotebook* FNotebook = nullptr;
};

class TNotebook : public TCustomControl {
    PLX_CLASS(TNotebook, TCustomControl)
    explicit TNotebook(TComponent* AOwner);
    ~TNotebook() override;

    // The page names; adding a string adds a page, deleting one frees its page. Objects(i) is
    // the page itself.
    TStrings* Pages() const;
    void SetPages(TStrings* Value);
    int PageCount() const { return int(FPages.size()); }
    TPage* Page(int Index) const;

    Integer PageIndex() const { return FPageIndex; }
    // Shows page Value and hides the others; out-of-range values are ignored. OnPageChanged
    // follows a change (not while the form is being read).
    void SetPageIndex(Integer Value);
    // The name of the page shown ("" without pages); writing selects the page of that name.
    String ActivePage() const;
    void SetActivePage(const String& Value);

    // Pages are owned by the notebook.
    TComponent* GetChildOwner() override { return this; }

    TNotifyEvent OnPageChanged;

  protected:
    void Loaded() override;
    void Paint() override {}

  private:
    friend class TPage;
    class TPageAccess;
    void adoptPage(TPage* Page);
    void dropPage(TPage* Page);
    void showPage(int Index);

    std::vector<TPage*> FPages;
    std::unique_ptr<TPageAccess> FAccess;
    Integer FPageIndex = -1;
    bool FDestroying = false;
};
