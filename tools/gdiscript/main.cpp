// gdiscript SCRIPT OUTDIR: plays a drawing script through the GDI, writing its dumps as PNG
// files into OUTDIR and its printed lines to standard output.
#include "tools/gdiscript/Interpreter.h"
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gdiscript SCRIPT OUTDIR\n";
        return 2;
    }
    std::ifstream script(argv[1], std::ios::binary);
    if (!script) {
        std::cerr << argv[1] << ": error: cannot open the script\n";
        return 2;
    }
    return gdiscript::RunScript(argv[1], script, argv[2], std::cout, std::cerr);
}
