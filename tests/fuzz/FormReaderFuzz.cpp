// libFuzzer entry for the form reader with the real classes: the standard and data-aware
// controls, the grid pack, the packs and the multi-record grid are registered, and the alias
// DBDEMOS names a copy of the sample database made once per run. Any input is read as a form
// whose root is made from its class; a form that reads is shown and painted. Reading may fail
// only with a read error, showing only with an error of the platform; the sanitizers catch
// the rest.
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/db/engine/Aliases.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Tabs.h"
#include "platform/win/gdi/GdiInternal.h"
#include "tools/mkdemodb/DemoDb.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

// fontconfig keeps a block of its font cache where leak checking cannot see it; the fuzzer checks
// for leaks after inputs, long before fontconfig's state is freed at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

// The sample database in a scratch directory of its own, named by the alias file.
void MakeSampleCopy() {
    char dir[] = "/tmp/plx-fuzz-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("plx fuzz: mkdtemp");
        std::abort();
    }
    std::string base = dir;
    demodb::MakeDemoDatabase(base + "/db");
    std::ofstream(base + "/aliases.txt") << "DBDEMOS = " << base << "/db\n";
    setenv(dbe::kAliasFileVariable, (base + "/aliases.txt").c_str(), 1);
}

// An error raised while a form shows or paints goes to the application's exception handler; a
// message box would wait for an answer no one gives, so the harness takes the error itself.
struct ExceptionSink {
    void Take(TObject*, const Exception&) {}
};
ExceptionSink g_sink;

// Shows the control a form read and lets every paint run: a form by itself, any other control
// on a host form.
void ShowAndPaint(TComponent* root) {
    if (auto* form = dynamic_cast<TForm*>(root)) {
        form->Show();
        Application->ProcessMessages();
        return;
    }
    auto* control = dynamic_cast<TControl*>(root);
    if (!control) return;
    TForm host(nullptr);
    host.SetBounds(0, 0, 640, 480);
    control->SetParent(&host);
    host.Show();
    Application->ProcessMessages();
    control->SetParent(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeSampleCopy();
    win::gdi::SetScreenSize(800, 600);
    FormsInitialization();
    TabsInitialization();
    InitKvDBPLX(); // the grid pack, the data units, the packs, the data-aware and standard controls
    Application->SetTitle("Fuzz");
    Application->OnException = TExceptionEvent(&g_sink, &ExceptionSink::Take);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<TComponent> root;
    try {
        root =
            TReader::ReadComponent(String(reinterpret_cast<const char*>(data), size), "fuzz.dfm");
    } catch (const EReadError&) {
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unexpected exception while reading: %s\n", e.what());
        std::abort();
    }
    try {
        ShowAndPaint(root.get());
    } catch (const Exception&) {
        // A clear error of the platform, raised outside a message handler.
    }
    return 0;
}
