// PLXPROJA: the demonstration program's start-up.
//
//   plxdemo [--headless] [--screen WxH] [--winver 3.10|3.95] [--winnt] [--ctl3d] [--script FILE]
//
// It makes the front end first, so that a script answers the start-up boxes too, runs the
// units' start-up in the platform's order (the form unit last, which checks the sample
// database), creates the main form and runs the message loop. Exit codes: 0 after a normal
// end, 1 when the sample database check failed, 2 for a bad option or a script line that
// could not be read, 3 when an error ended the start-up or the reading of the form.
//
// Headless scripts get two commands of the program's own, each printing one line on standard
// output:
//   state         page=N focus=NAME modal="TEXT", then NAME=STATE:"KEYS" for each table
//   rect NAME [N] rect NAME LEFT TOP RIGHT BOTTOM: a control's screen rectangle, or tab N's
#include "demo/PLXUnitA.h"
#include "platform/front/FrontEnd.h"
#include "platform/win/user/WindowSystem.h"

#include <iostream>
#include <memory>

// Sanitizer builds: the system's D-Bus library, which SDL's video start-up loads, keeps a
// buffer to the end of the process; it is none of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

constexpr const char* kUsage =
    "usage: plxdemo [--headless] [--screen WxH] [--winver 3.10|3.95] [--winnt] [--ctl3d]\n"
    "               [--script FILE]\n";

enum ExitCode { kExitOk = 0, kExitCheckFailed = 1, kExitUsage = 2, kExitError = 3 };

// ---- The program's script commands ------------------------------------------------------------

// A text in double quotes, a double quote inside written twice.
String Quoted(const String& S) {
    String out = "\"";
    for (char c : S) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// The text of the modal box on screen: a message box's message, a modal form's caption.
String ModalText() {
    std::string text;
    if (win::user::ModalBoxText(&text)) return text;
    if (Screen)
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (Screen->Forms(i)->Modal()) return Screen->Forms(i)->Caption();
    return String();
}

const char* StateName(TDataSetState State) {
    static const char* const names[] = {"inactive", "browse", "edit", "insert", "setkey", "calc"};
    return names[State];
}

// The current record's key texts (the current index's fields that the table has as field
// objects), else the texts of its visible fields; empty for no record or an inserted one.
String KeyTexts(TTable* Table) {
    if (!Table->Active() || Table->State() == dsInsert || Table->IsEmpty()) return String();
    std::vector<TField*> fields;
    for (int i = 0; i < Table->IndexFieldCount(); ++i) {
        try {
            fields.push_back(Table->IndexFields(i));
        } catch (const EDatabaseError&) { // a key field without a field object
        }
    }
    if (fields.empty())
        for (int i = 0; i < Table->FieldCount(); ++i)
            if (Table->Fields(i)->Visible()) fields.push_back(Table->Fields(i));
    String out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? ";" : "") + fields[i]->DisplayText();
    return out;
}

String StateLine() {
    String page = "-", focus = "-";
    if (Form1) {
        page = IntToStr(Form1->Notebook1->PageIndex());
        TWinControl* focused = FindControl(win::GetFocus());
        if (focused && !focused->Name().empty()) focus = focused->Name();
    }
    String line = "page=" + page + " focus=" + focus + " modal=" + Quoted(ModalText());
    if (Form1)
        for (int i = 0; i < Form1->ComponentCount(); ++i)
            if (auto* table = dynamic_cast<TTable*>(Form1->Components(i)))
                line += " " + table->Name() + "=" + StateName(table->State()) + ":" +
                        Quoted(KeyTexts(table));
    return line;
}

String RectLine(const front::Script::Args& Args) {
    if (Args.empty() || Args.size() > 2) throw EConvertError("usage: rect NAME [TAB]");
    if (!Form1) throw EInvalidOperation("the main form does not exist yet");
    auto* control = SameText(Args[0], Form1->Name())
                        ? Form1
                        : dynamic_cast<TControl*>(Form1->FindComponent(Args[0]));
    if (!control) throw EInvalidOperation("no control named " + Args[0]);
    TRect r;
    win::POINT origin;
    if (Args.size() == 2) {
        auto* tabs = dynamic_cast<TTabSet*>(control);
        if (!tabs) throw EInvalidOperation(Args[0] + " is not a tab set");
        r = tabs->TabRect(front::Script::ParseInt(Args[1]));
        if (r.right <= r.left) throw EInvalidOperation("no tab " + Args[1] + " in " + Args[0]);
        origin = tabs->ClientToScreen({0, 0});
    } else {
        r = {0, 0, control->Width(), control->Height()};
        origin = control->ClientToScreen({0, 0});
        // ClientToScreen starts inside a window's border; the rectangle is the whole window.
        if (auto* w = dynamic_cast<TWinControl*>(control); w && w->HandleAllocated()) {
            win::RECT wr;
            win::GetWindowRect(w->Handle(), &wr);
            r = {0, 0, wr.right - wr.left, wr.bottom - wr.top};
            origin = {wr.left, wr.top};
        }
    }
    return "rect " + Args[0] + " " + IntToStr(origin.x + r.left) + " " +
           IntToStr(origin.y + r.top) + " " + IntToStr(origin.x + r.right) + " " +
           IntToStr(origin.y + r.bottom);
}

void AddCommands(front::Script& Script) {
    Script.AddCommand("state", [](const front::Script::Args& Args) {
        if (!Args.empty()) throw EConvertError("usage: state");
        std::cout << StateLine() << std::endl;
    });
    Script.AddCommand(
        "rect", [](const front::Script::Args& Args) { std::cout << RectLine(Args) << std::endl; });
}

// ---- Start-up ---------------------------------------------------------------------------------

// Frees the application, the screen and the forms; the main form goes with them.
void EndUnits() {
    FormsFinalization();
    Form1 = nullptr;
}

} // namespace

int ProgramMain(int argc, char** argv) {
    front::Options options;
    std::unique_ptr<front::FrontEnd> frontEnd;
    try {
        options = front::ParseOptions(argc, argv);
        if (!options.rest.empty()) throw EConvertError("unknown argument " + options.rest[0]);
        frontEnd = front::CreateFrontEnd(options, std::cerr);
    } catch (const Exception& e) {
        std::cerr << "plxdemo: " << e.Message() << '\n' << kUsage;
        return kExitUsage;
    }
    AddCommands(frontEnd->GetScript());
    try {
        InitPlatformUnits();
        if (!InitPLXUnitA()) {
            EndUnits();
            return kExitCheckFailed;
        }
        Application->SetTitle("PLX Demo");
        Application->CreateForm(Form1);
        frontEnd->SetMainWindow(Form1->Handle());
        Application->Run();
    } catch (const Exception& e) {
        // The run time's report: the message in a box, then the end.
        if (Application)
            Application->ShowException(e);
        else
            std::cerr << "plxdemo: " << e.Message() << '\n';
        EndUnits();
        return kExitError;
    }
    EndUnits();
    return frontEnd->ExitCode();
}

int main(int argc, char** argv) {
    return ProgramMain(argc, argv);
}
