// Tabs: TTabSet, a strip of tabs hanging from its top edge, usually aligned along the bottom of
// a form under a notebook whose pages the tabs name.
//
// Layout: the tabs stand side by side from StartMargin, each as wide as its text plus the two
// slanted edges and a margin, and TabHeight high; the shown tab is drawn last, in SelectedColor,
// open to the top edge so that it joins the page above; the others in UnselectedColor under a
// frame line along the top. A tab is chosen by a click or, when the strip has the focus, by Left
// and Right; OnChange may refuse the change. The tab rectangles are measured again at each paint
// and hit test (one text width per tab).
#pragma once
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <vector>

using TTabChangeEvent = Event<TObject*, Integer, bool&>;

class TTabSet : public TCustomControl {
    PLX_CLASS(TTabSet, TCustomControl)
    explicit TTabSet(TComponent* AOwner);
    ~TTabSet() override;

    TStrings* Tabs() const;
    void SetTabs(TStrings* Value);
    Integer TabIndex() const { return FTabIndex; }
    // -1 (no tab) up to the last tab; anything else raises EInvalidOperation. A different value
    // asks OnChange first and is kept only when it allows the change; OnClick follows.
    void SetTabIndex(Integer Value);

    Integer StartMargin() const { return FStartMargin; }
    void SetStartMargin(Integer Value);
    Integer TabHeight() const { return FTabHeight; }
    void SetTabHeight(Integer Value);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value);
    TColor UnselectedColor() const { return FUnselectedColor; }
    void SetUnselectedColor(TColor Value);

    // The rectangle of tab Index in client coordinates; empty for an index out of range.
    TRect TabRect(int Index);
    // The tab under a client point, -1 for none.
    int ItemAtPos(TPoint Pos);

    TTabChangeEvent OnChange;

  protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void Loaded() override;

  private:
    void tabsChanged(TObject*);
    std::vector<TRect> layout(TCanvas* Canvas);
    void paintTab(TCanvas* Canvas, const TRect& R, int Index, bool Selected);

    std::unique_ptr<TStringList> FTabs;
    Integer FTabIndex = -1;
    Integer FStartMargin = 5;
    Integer FTabHeight = 20;
    TColor FSelectedColor = clBtnFace;
    TColor FUnselectedColor = clWindow;
};

// Unit start-up: registers TTabSet (after ControlsInitialization).
void TabsInitialization();
