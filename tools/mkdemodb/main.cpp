// mkdemodb: makes the sample database.
//   mkdemodb DIR                  remake the four tables in DIR
//   mkdemodb --if-missing DIR     make only the missing tables (the build's step)
//   mkdemodb --customers N FILE   a CUSTOMER-shaped table of N records at FILE
#include "platform/rtl/Exceptions.h"
#include "tools/mkdemodb/DemoDb.h"
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    auto usage = [] {
        std::fprintf(stderr, "usage: mkdemodb [--if-missing] DIR | mkdemodb --customers N FILE\n");
        return 2;
    };
    try {
        std::string a1 = argc > 1 ? argv[1] : "";
        if (a1 == "--customers") {
            if (argc != 4) return usage();
            char* end = nullptr;
            long long n = std::strtoll(argv[2], &end, 10);
            if (!end || *end || n < 0) return usage();
            demodb::MakeCustomers(argv[3], n);
            return 0;
        }
        if (a1 == "--if-missing") {
            if (argc != 3) return usage();
            demodb::MakeMissingTables(argv[2]);
            return 0;
        }
        if (argc != 2 || a1.empty() || a1[0] == '-') return usage();
        demodb::MakeDemoDatabase(a1);
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "mkdemodb: %s\n", e.Message().c_str());
        return 1;
    }
}
