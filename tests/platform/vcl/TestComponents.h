// Small component classes for the registry and form reader tests, registered once.
#pragma once
#include "platform/vcl/Classes.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/TypInfo.h"

#include <string>
#include <vector>

namespace testvcl {

// TAlign (Controls) and TFontStyle (Graphics) are the class library's own.
enum TBevelCut { bvNone, bvLowered, bvRaised };

// What Loaded saw, in call order.
struct LoadedEntry {
    std::string name;
    TComponentState state;
    // True when FocusControl was already set at that moment, which shows whether references were
    // resolved before Loaded ran.
    bool referenceResolved;
};
inline std::vector<LoadedEntry>& LoadedLog() {
    static std::vector<LoadedEntry> log;
    return log;
}

class TTestFont : public TPersistent {
    PLX_CLASS(TTestFont, TPersistent)
    TColor Color = clWindowText;
    int16_t Height = -13;
    String Name = "System";
    TFontStyles Style;
};

class TTestPicture : public TPersistent {
    PLX_CLASS(TTestPicture, TPersistent)
    std::vector<uint8_t> Data;
};

class TTestSource : public TComponent {
    PLX_CLASS(TTestSource, TComponent)
    using TComponent::TComponent;
    bool Active = false;
    bool FailToOpen = false;

  protected:
    // Opens as a table does once the form is read, and may fail as a table can.
    void Loaded() override {
        // Both flags are tested here and not in a property writer, because a form may give them in
        // either order and one may still be unread when the other is written.
        inherited::Loaded();
        if (Active && FailToOpen) throw EDatabaseError("Table does not exist");
    }
};

class TTestControl : public TComponent {
    PLX_CLASS(TTestControl, TComponent)
    explicit TTestControl(TComponent* owner) : TComponent(owner) {}
    // Owned components go while the reference fields still exist and a virtual Notification still
    // reaches this class. In the base destructor both would be gone.
    ~TTestControl() override { DestroyComponents(); }

    int16_t Left = 0, Top = 0, Height = 0;
    int16_t Width() const { return width_; }
    void SetWidth(int16_t w) {
        // The check precedes the store, so SetWidth(-1) on a width of 40 throws and leaves 40.
        // Zero is accepted.
        if (w < 0) throw EInvalidOperation("Width cannot be negative");
        width_ = w;
    }
    String Caption;
    bool Visible = true;
    TAlign Align = alNone;
    TColor Color = clBtnFace;
    TCursor Cursor = crDefault;
    double Ratio = 0;
    TTestFont Font;
    TTestControl* Parent = nullptr;
    TTestControl* FocusControl = nullptr;
    TTestSource* DataSource = nullptr;
    TNotifyEvent OnClick;

    void SetParentComponent(TComponent* p) override { Parent = As<TTestControl>(p); }
    TComponent* GetParentComponent() const override { return Parent; }

  protected:
    void Notification(TComponent* c, TOperation op) override {
        inherited::Notification(c, op);
        if (op != opRemove) return;
        // The tests are separate because one component can be both the parent and the focus
        // target. Only addresses are compared, so a component halfway through destruction isn't
        // touched.
        if (c == FocusControl) FocusControl = nullptr;
        if (c == DataSource) DataSource = nullptr;
        if (c == Parent) Parent = nullptr;
    }
    void Loaded() override {
        inherited::Loaded();
        LoadedLog().push_back({Name(), ComponentState(), FocusControl != nullptr});
    }

  private:
    int16_t width_ = 0;
};

class TTestPanel : public TTestControl {
    PLX_CLASS(TTestPanel, TTestControl)
    using TTestControl::TTestControl;
    TBevelCut BevelInner = bvNone;
    TStringList Items;
    TTestPicture Picture;
    TBitmap Glyph; // the class library's own bitmap, read from its stored data
    TFont RealFont;
};

class TTestLabel : public TTestControl {
    PLX_CLASS(TTestLabel, TTestControl)
    using TTestControl::TTestControl;
};

class TTestForm : public TTestControl {
    PLX_CLASS(TTestForm, TTestControl)
    using TTestControl::TTestControl;
    std::vector<TObject*> clicks;
    int created = 0;
    void PanelClick(TObject* sender) { clicks.push_back(sender); }
    void FormCreate(TObject*) { ++created; }
    // Zeroing the key through the reference marks it as used up. The extra parameter also makes
    // this a different event type from TNotifyEvent.
    void FormKeyDown(TObject*, Word& key) { key = 0; }
};

// A form class with published fields, as a program's form class has.
class TTestFieldForm : public TTestForm {
    PLX_CLASS(TTestFieldForm, TTestForm)
    using TTestForm::TTestForm;
    TTestPanel* Panel1 = nullptr;
    TTestControl* Label1 = nullptr; // a TTestLabel is a TTestControl
};

inline void RegisterTestClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterClass<TTestFont>()
        .Color("Color", &TTestFont::Color, [](TTestFont* f, TColor c) { f->Color = c; })
        .Integer("Height", &TTestFont::Height, [](TTestFont* f, int16_t h) { f->Height = h; })
        .Str("Name", &TTestFont::Name, [](TTestFont* f, const String& n) { f->Name = n; })
        .SetOf("Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, &TTestFont::Style,
               [](TTestFont* f, TFontStyles s) { f->Style = s; });
    RegisterClass<TTestPicture>().Binary(
        "Data", &TTestPicture::Data,
        [](TTestPicture* p, const std::vector<uint8_t>& d) { p->Data = d; });
    RegisterClass<TTestSource>()
        .Boolean("Active", &TTestSource::Active, [](TTestSource* s, bool a) { s->Active = a; })
        .Boolean("FailToOpen", &TTestSource::FailToOpen,
                 [](TTestSource* s, bool f) { s->FailToOpen = f; });
    RegisterClass<TTestControl>()
        .Integer("Left", &TTestControl::Left, [](TTestControl* c, int16_t v) { c->Left = v; })
        .Integer("Top", &TTestControl::Top, [](TTestControl* c, int16_t v) { c->Top = v; })
        .Integer("Width", &TTestControl::Width, &TTestControl::SetWidth)
        .Integer("Height", &TTestControl::Height, [](TTestControl* c, int16_t v) { c->Height = v; })
        .Str("Caption", &TTestControl::Caption,
             [](TTestControl* c, const String& s) { c->Caption = s; })
        .Boolean("Visible", &TTestControl::Visible, [](TTestControl* c, bool v) { c->Visible = v; })
        .Enum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
              &TTestControl::Align, [](TTestControl* c, TAlign a) { c->Align = a; })
        .Color("Color", &TTestControl::Color, [](TTestControl* c, TColor v) { c->Color = v; })
        .Cursor("Cursor", &TTestControl::Cursor, [](TTestControl* c, TCursor v) { c->Cursor = v; })
        .Float("Ratio", &TTestControl::Ratio, [](TTestControl* c, double v) { c->Ratio = v; })
        .Object("Font", [](TTestControl* c) { return &c->Font; })
        .Component("FocusControl", &TTestControl::FocusControl,
                   [](TTestControl* c, TTestControl* f) { c->FocusControl = f; })
        .Component("DataSource", &TTestControl::DataSource,
                   [](TTestControl* c, TTestSource* s) { c->DataSource = s; })
        .Event("OnClick", &TTestControl::OnClick);
    RegisterClass<TTestPanel>()
        .Enum("BevelInner", {"bvNone", "bvLowered", "bvRaised"}, &TTestPanel::BevelInner,
              [](TTestPanel* p, TBevelCut b) { p->BevelInner = b; })
        .Object("Items", [](TTestPanel* p) { return &p->Items; })
        .Object("Picture", [](TTestPanel* p) { return &p->Picture; })
        .Object("Glyph", [](TTestPanel* p) { return &p->Glyph; })
        .Object("RealFont", [](TTestPanel* p) { return &p->RealFont; });
    RegisterClass<TTestLabel>();
    RegisterClass<TTestForm>()
        .Method("PanelClick", &TTestForm::PanelClick)
        .Method("FormCreate", &TTestForm::FormCreate)
        .Method("FormKeyDown", &TTestForm::FormKeyDown);
    RegisterClass<TTestFieldForm>()
        .Field("Panel1", &TTestFieldForm::Panel1)
        .Field("Label1", &TTestFieldForm::Label1);
}

} // namespace testvcl
