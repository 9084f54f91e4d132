// ControlFont: a font for a control while the control base classes give it none.
//
// The standard controls of ExtCtrls, Tabs and Dialogs draw in their Font. A holder attached in a
// control's constructor makes a font of the platform's defaults when the control's font slot
// is empty, repaints the control when that font changes, and empties the slot again before the
// font goes. A control whose base class already made a font keeps that one untouched.
#pragma once
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>

class TControlFont {
  public:
    TControlFont() = default;
    TControlFont(const TControlFont&) = delete;
    TControlFont& operator=(const TControlFont&) = delete;
    ~TControlFont() {
        if (font_ && slot_ && *slot_ == font_.get()) *slot_ = nullptr;
    }
    void Attach(TControl* control, TFont*& slot) {
        if (slot) return;
        control_ = control;
        slot_ = &slot;
        font_ = std::make_unique<TFont>();
        font_->OnChange = TNotifyEvent(this, &TControlFont::changed);
        slot = font_.get();
    }

  private:
    void changed(TObject*) {
        if (control_) control_->Invalidate();
    }
    TControl* control_ = nullptr;
    TFont** slot_ = nullptr;
    std::unique_ptr<TFont> font_;
};
