// Runs a command line through the shell and collects what it prints on standard output; the
// tests of the programs (plxdemo, gallery, dbdump, the oracle's comparer) start them this way.
#pragma once
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ProgramRun {
    int status; // the exit status, -1 when the program did not end normally or did not start
    std::string out;
};

inline ProgramRun RunProgram(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return {-1, {}};
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
