// One headless script per demonstration page with option controls: plxdemo asked for the
// rectangles it needs (rect), then driven by clicks and keys there, read with state and the
// pixels of its screenshots, against the Parts' numbers.
#include "DemoFixture.h"

#include "platform/win/image/Png.h"

#include <map>
#include <sstream>

using namespace demotest;

namespace {

constexpr uint32_t kFace = 0xC0C0C0, kHighlight = 0xFFFFFF, kBlack = 0x000000;

// The tab centres of the main window's tab strip, as the walk script clicks them.
const char* const kTabClicks[] = {"click 150 512", "click 250 512", "click 400 512",
                                  "click 560 512", "click 650 512"};

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The rectangles of the named controls on a page, from the program's rect command.
std::map<std::string, ScreenRect> Rects(const fs::path& dir, const std::string& aliases, int page,
                                        const std::vector<std::string>& names) {
    std::string script = std::string(kTabClicks[page]) + "\n";
    for (const std::string& n : names) script += "rect " + n + "\n";
    DemoRun r = RunDemo(dir, aliases, script + "quit\n");
    std::map<std::string, ScreenRect> out;
    for (const std::string& line : r.lines) {
        std::istringstream in(line);
        std::string word, name;
        ScreenRect rc;
        in >> word >> name >> rc.left >> rc.top >> rc.right >> rc.bottom;
        if (word == "rect") out[name] = rc;
    }
    EXPECT_EQ(out.size(), names.size()) << "rect lines of page " << page;
    return out;
}

std::string At(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

uint32_t Pixel(const win::gdi::Surface& s, int x, int y) {
    return s.Row(y)[x] & 0xFFFFFF;
}

class DemoPageScript : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = ScratchDir("pages");
        aliases_ = MakeAliasedDatabase(dir_);
    }
    // Runs the script (after the page's tab click), expecting a normal end, and returns its
    // output lines.
    std::vector<std::string> Play(int page, const std::string& script) {
        DemoRun r =
            RunDemo(dir_, aliases_, std::string(kTabClicks[page]) + "\n" + script + "quit\n");
        EXPECT_EQ(r.status, 0);
        return r.lines;
    }
    win::gdi::Surface Shot(const std::string& name) {
        return win::image::ReadPng((dir_ / name).string());
    }
    fs::path dir_;
    std::string aliases_;
};

} // namespace

// Page 1: the painted record below the live one starts with the raised outer bevel's highlight;
// "OnDrawBackground" paints the rows flat button face.
TEST_F(DemoPageScript, MainPageBackgroundEventFlattensThePaintedRows) {
    auto r = Rects(dir_, aliases_, 1, {"MainRecordPanel", "OnDrawBackgroundCheckBox"});
    ScreenRect p = r["MainRecordPanel"], c = r["OnDrawBackgroundCheckBox"];
    auto lines = Play(1, "shot before.png\nclick " + At(c.left + 6, (c.top + c.bottom) / 2) +
                             "\nstate\nshot after.png\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("page=1 focus=OnDrawBackgroundCheckBox ", 0), 0u) << lines[0];
    EXPECT_EQ(Pixel(Shot("before.png"), p.left, p.bottom + 1), kHighlight);
    EXPECT_EQ(Pixel(Shot("after.png"), p.left, p.bottom + 1), kFace);
}

// Page 2: the left arrow of the bevel-width scroll bar takes the width from 1 to 0, and the
// record panel's outer bevel (inside its single border) is gone.
TEST_F(DemoPageScript, BoxPageBevelWidthZeroDrawsNoBevel) {
    auto r = Rects(dir_, aliases_, 2, {"BoxRecordPanel", "xdPanelScrollBar1"});
    ScreenRect p = r["BoxRecordPanel"], s = r["xdPanelScrollBar1"];
    auto lines = Play(2, "shot before.png\nclick " + At(s.left + 4, (s.top + s.bottom) / 2) +
                             "\nstate\nshot after.png\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("page=2 ", 0), 0u) << lines[0];
    win::gdi::Surface before = Shot("before.png"), after = Shot("after.png");
    EXPECT_EQ(Pixel(before, p.left, p.top), kBlack); // the single border
    EXPECT_EQ(Pixel(before, p.left + 1, p.top + 1), kHighlight);
    EXPECT_EQ(Pixel(after, p.left, p.top), kBlack);
    EXPECT_EQ(Pixel(after, p.left + 1, p.top + 1), kFace);
}

// Page 3: the edit alignment combo box, chosen by the keyboard, right-justifies the species
// name in its unfocused edit: the text leaves the edit's left end.
TEST_F(DemoPageScript, BlobPageAlignmentMovesTheSpeciesNameRight) {
    auto r = Rects(dir_, aliases_, 3, {"SpeciesDBEdit", "bdEditAlignComboBox"});
    ScreenRect e = r["SpeciesDBEdit"], c = r["bdEditAlignComboBox"];
    auto lines = Play(3, "shot before.png\nclick " + At(c.left + 8, (c.top + c.bottom) / 2) +
                             "\nkey Up\nkey Up\nkey Up\nkey Down\nstate\nshot after.png\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("page=3 focus=bdEditAlignComboBox ", 0), 0u) << lines[0];
    auto inkAtLeft = [&](const win::gdi::Surface& s) {
        int n = 0;
        for (int y = e.top + 3; y < e.bottom - 3; ++y)
            for (int x = e.left + 3; x < e.left + 16; ++x) n += Pixel(s, x, y) == kBlack;
        return n;
    };
    EXPECT_GT(inkAtLeft(Shot("before.png")), 0);
    EXPECT_EQ(inkAtLeft(Shot("after.png")), 0);
}

// While a font or colour dialog is up, state shows its caption as the modal text; Escape
// closes it and the text is empty again.
TEST_F(DemoPageScript, StateShowsTheCaptionOfAnOpenDialog) {
    auto r = Rects(dir_, aliases_, 2, {"xdFontBtn", "xdColorBtn"});
    std::string script;
    for (const char* b : {"xdFontBtn", "xdColorBtn"})
        script += "click " + At((r[b].left + r[b].right) / 2, (r[b].top + r[b].bottom) / 2) +
                  "\nstate\nkey Escape\nstate\n";
    auto lines = Play(2, script);
    ASSERT_EQ(lines.size(), 4u);
    const char* modals[] = {"modal=\"Font\"", "modal=\"\"", "modal=\"Color\"", "modal=\"\""};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(lines[i].find(modals[i]), std::string::npos) << lines[i];
}

// Page 4 (its note, shown at the first visit, closed by Return): a click on the combo pack's
// combo box (its text part, csIncSearch) opens its list,
// Down and Return choose the next carrier and ORDERS goes into edit state; leaving the page and
// coming back frees the set and builds a new one, the change posted before the build's close.
TEST_F(DemoPageScript, ThirdPartyComboChoosesByKeysAndASecondVisitPostsIt) {
    auto r = Rects(dir_, aliases_, 4, {"ComboPackGroupBox"});
    ScreenRect g = r["ComboPackGroupBox"];
    auto lines = Play(4, "key Return\nclick " + At(g.left + 48, g.top + 92) +
                             "\nkey Down\nkey Return\nstate\n" + kTabClicks[1] + "\n" +
                             kTabClicks[4] + "\nstate\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("page=4 ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" OrdersTable=edit:"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("page=4 ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" OrdersTable=browse:"), std::string::npos) << lines[1];
}
