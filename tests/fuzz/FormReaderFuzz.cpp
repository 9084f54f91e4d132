// libFuzzer entry for the form reader: any input is read into a fresh form of the test classes;
// the only acceptable failure is an EReadError (sanitizers catch the rest).
#include "platform/vcl/FormReader.h"

#include "../platform/vcl/TestComponents.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testvcl::RegisterTestClasses();
    testvcl::LoadedLog().clear();
    testvcl::TTestForm form(nullptr);
    try {
        TReader::ReadRootComponent(&form, String(reinterpret_cast<const char*>(data), size),
                                   "fuzz.dfm");
    } catch (const EReadError&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    }
    return 0;
}
