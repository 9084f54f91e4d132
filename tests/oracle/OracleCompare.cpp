// oracle_compare GDISCRIPT CASE.gdi EXPECTED_DIR OUT_DIR [--known-failing]
//
// Plays one oracle case with gdiscript into a fresh OUT_DIR and compares the result with the
// reference: every expected PNG decoded pixel for pixel (size and RGB; the first differing
// pixels are shown), no PNG missing or extra, and standard output line for line against
// stdout.txt. Exit status: 0 when all matches, 1 when not. A case on the known-failing list
// exits 77 (ctest shows it as skipped, by name) when it fails, and 1 when it passes, so that
// the list is shrunk as soon as the case is reached.
#include "platform/rtl/Exceptions.h"
#include "platform/win/image/Png.h"
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// CompareTest expects this same number, so the two change together.
constexpr int kSkipped = 77;
// Limits the pixel lines printed for one picture, not the count: eight differing pixels give five
// lines and then "8 of" the total.
constexpr int kShownPixels = 5;

// A file that cannot be opened reads as empty text and raises nothing. A reference without
// stdout.txt therefore matches a player that prints nothing.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "a\nb" gives "a" and "b  (no line end)", while "a\nb\n" gives plain "a" and "b". Empty text
// gives no lines at all, and "\n" gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The mark makes a last line without its newline differ from the same line with one, and shows
    // why in the report.
    if (!cur.empty()) lines.push_back(cur + "  (no line end)");
    return lines;
}

std::string Rgb(uint32_t p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(p & 0xFFFFFF));
    return buf;
}

// Runs gdiscript SCRIPT OUT with stdout and stderr into files of OUT; returns its exit status.
int Play(const std::string& player, const std::string& script, const fs::path& out) {
    // The child opens both files itself before the player starts, so the output folder must
    // already exist, otherwise the spawn or the player fails.
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, (out / "stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, (out / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A named copy, because argv needs a writable pointer that stays valid until the spawn
    // returns.
    std::string outDir = out.string();
    char* argv[] = {const_cast<char*>(player.c_str()), const_cast<char*>(script.c_str()),
                    outDir.data(), nullptr};
    pid_t pid;
    // posix_spawn does not search PATH, so player has to be a path. It returns the error number
    // instead of setting errno.
    int rc = posix_spawn(&pid, player.c_str(), &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // Death by a signal becomes 128 plus its number, as in a shell: signal 11 gives 139. This is
    // never 0, so a crash counts as a failure even if the pictures came out right.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Compares two pictures; appends what differs to report.
bool SamePicture(const fs::path& expected, const fs::path& got, std::ostream& report) {
    win::gdi::Surface e, g;
    // An unreadable picture counts as a difference of this one picture, and the caller goes on
    // with the others.
    try {
        e = win::image::ReadPng(expected.string());
        g = win::image::ReadPng(got.string());
    } catch (const Exception& x) {
        report << "  " << x.Message() << '\n';
        return false;
    }
    // Must come before the pixel loop, which reads both surfaces with the width and height of the
    // expected one.
    if (e.width != g.width || e.height != g.height) {
        report << "  " << got.filename().string() << ": size " << g.width << " x " << g.height
               << ", expected " << e.width << " x " << e.height << '\n';
        return false;
    }
    size_t differing = 0;
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            uint32_t pe = e.Row(y)[x], pg = g.Row(y)[x];
            if (pe == pg) continue;
            if (differing < kShownPixels)
                report << "  " << got.filename().string() << ": pixel (" << x << ", " << y
                       << ") expected " << Rgb(pe) << ", got " << Rgb(pg) << '\n';
            ++differing;
        }
    if (differing)
        report << "  " << got.filename().string() << ": " << differing << " of "
               << size_t(e.width) * e.height << " pixels differ\n";
    return differing == 0;
}

bool SameOutput(const fs::path& expected, const fs::path& got, std::ostream& report) {
    std::vector<std::string> e = Lines(ReadFile(expected)), g = Lines(ReadFile(got));
    for (size_t i = 0; i < std::max(e.size(), g.size()); ++i) {
        if (i < e.size() && i < g.size() && e[i] == g[i]) continue;
        report << "  stdout line " << i + 1
               << ":\n    expected: " << (i < e.size() ? e[i] : "(no line)")
               << "\n    got:      " << (i < g.size() ? g[i] : "(no line)") << '\n';
        return false;
    }
    return true;
}

// The set gives the reports a stable name order. The extension test leaves out the two text files
// that Play writes into the same folder.
std::set<std::string> Pngs(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    return names;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc > 6 || (argc == 6 && std::string(argv[5]) != "--known-failing")) {
        std::cerr << "usage: oracle_compare GDISCRIPT CASE.gdi EXPECTED_DIR OUT_DIR "
                     "[--known-failing]\n";
        return 2;
    }
    const std::string player = argv[1], script = argv[2];
    const fs::path expected = argv[3], out = argv[4];
    const bool knownFailing = argc == 6;
    const std::string name = fs::path(script).stem().string();

    std::error_code ec;
    // A picture left by an earlier run would otherwise pass for one drawn by this run.
    fs::remove_all(out, ec);
    fs::create_directories(out);

    std::ostringstream report;
    bool ok = true;
    int status = Play(player, script, out);
    // A failed player does not end the run: the pictures and lines it did produce are still
    // compared, so one report shows everything.
    if (status != 0) {
        ok = false;
        report << "  gdiscript exited with status " << status << ":\n"
               << ReadFile(out / "stderr.txt");
    }
    std::set<std::string> want = Pngs(expected), have = Pngs(out);
    for (const std::string& png : want) {
        if (!have.count(png)) {
            ok = false;
            report << "  missing picture " << png << '\n';
        } else if (!SamePicture(expected / png, out / png, report)) {
            ok = false;
        }
    }
    for (const std::string& png : have)
        if (!want.count(png)) {
            ok = false;
            report << "  extra picture " << png << '\n';
        }
    // Called even when ok is already false, so that the printed lines are reported along with the
    // pictures.
    if (!SameOutput(expected / "stdout.txt", out / "stdout.txt", report)) ok = false;

    if (ok && knownFailing) {
        std::cout << "oracle case " << name
                  << " passes now: take it off PLX_ORACLE_KNOWN_FAILING in tests/CMakeLists.txt\n";
        return 1;
    }
    if (ok) {
        std::cout << "oracle case " << name << ": all pictures and lines match\n";
        return 0;
    }
    std::cout << (knownFailing ? "KNOWN FAILING oracle case " : "oracle case ") << name
              << " differs:\n"
              << report.str();
    return knownFailing ? kSkipped : 1;
}
