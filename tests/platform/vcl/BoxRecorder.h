// The application's message boxes recorded instead of shown, each answered with OK, for as long
// as a BoxRecorder lives.
#pragma once
#include "platform/vcl/Forms.h"

#include <string>
#include <vector>

namespace vcltest {

inline std::vector<std::string>& RecordedBoxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

inline int RecordBox(win::HWND, const char* text, const char*, win::UINT) {
    RecordedBoxes().push_back(text ? text : "");
    return win::IDOK;
}

struct BoxRecorder {
    TApplication::TMessageBoxProc saved = TApplication::MessageBoxProc;
    BoxRecorder() {
        RecordedBoxes().clear();
        TApplication::MessageBoxProc = RecordBox;
    }
    ~BoxRecorder() { TApplication::MessageBoxProc = saved; }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;
};

} // namespace vcltest
