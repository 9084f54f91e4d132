// Live against painted on the demonstration's own record panels: the Box Demo page's
// BoxRecordPanel (edit, labels, lookup combo, lookup list, combo box, list box, radio group,
// check box) over ORDERS and the Blob Demo page's BlobRecordPanel (edit, data text, memo,
// picture) over BIOLIFE, both as the stored form builds them. A record is shot while it is the
// current record (the live panel over it), then shot again as a painted record image after the
// dataset moved to the next record without the panel taking the focus; the record keeps its
// screen rows. Inside each control's rectangle grown by one pixel, and on the panel's own
// background, both shots must show the same pixels, in the old look, the old look with
// ctl3dv2.dll loaded and the new look. What an image deliberately draws differently is left
// out, and so is one known difference of the window system's scroll bar on the new look; each
// part is named with its reason where it is passed to Compare, and printed.
#include "DemoFixture.h"

#include "platform/win/image/Png.h"

#include <cstdio>
#include <map>

using namespace demotest;

namespace {

struct Look {
    const char* name;
    win::WinVersion version;
    bool ctl3d;
};
void PrintTo(const Look& look, std::ostream* os) {
    *os << look.name;
}
const Look kLooks[] = {
    {"old", win::WinVersion::V3_10, false},
    {"oldctl3d", win::WinVersion::V3_10, true},
    {"new", win::WinVersion::V3_95, false},
};

// Part of a control's grown rectangle that the comparison leaves out, in the control's own
// coordinates, with the reason: what a record image deliberately draws differently, and a
// known difference not mended yet, which its reason names as such.
struct LeftOut {
    TRect rect;
    const char* reason;
};

class DemoLiveImageTest : public DemoFormTest, public ::testing::WithParamInterface<Look> {
  protected:
    void ChooseSettings() override {
        win::SetWindowsVersion(GetParam().version);
        win::SetCtl3dLoaded(GetParam().ctl3d);
    }
    static std::vector<uint32_t> Shot(const std::string& name) {
        win::image::WritePng(win::gdi::Screen(),
                             std::string(PLX_BUILD_DIR) + "/test-out/demo/" + name);
        return win::gdi::Screen().px;
    }
    static void Repaint(TkvDBPLX* grid) {
        grid->Invalidate();
        Pump();
    }

    // The controls compared: the panel's children in child order, a group's children after it.
    static void Collect(TWinControl* parent, std::vector<TControl*>& out) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            out.push_back(c);
            if (auto* w = dynamic_cast<TWinControl*>(c)) Collect(w, out);
        }
    }

    // A control's name; the radio group's buttons have none: "DBRadioGroup1 button 'DHL'".
    static std::string NameOf(TControl* c) {
        if (!c->Name().empty()) return c->Name();
        return c->Parent()->Name() + " button '" + c->Caption() + "'";
    }

    // Shoots the first record of the page's dataset live and painted and compares them.
    void Compare(int page, TPanel* panel, TkvDBPLX* grid, TDataSet* data,
                 const std::map<std::string, std::vector<LeftOut>>& leftOut) {
        ShowPage(page);
        Form1->TabSet1->SetFocus(); // the focus outside the record panel
        data->First(); // the grid shows two records: the first is compared, on the top row
        Pump();
        Repaint(grid);
        ASSERT_EQ(Form1->ActiveControl(), Form1->TabSet1);
        const win::POINT at = panel->ClientToScreen({0, 0});
        // The panel as far as it shows: the grid's own scroll bar covers its right edge.
        const win::POINT g0 = grid->ClientToScreen({0, 0});
        const TRect panelRect{at.x, at.y,
                              std::min<int>(at.x + panel->Width(), g0.x + grid->ClientWidth()),
                              std::min<int>(at.y + panel->Height(), g0.y + grid->ClientHeight())};
        std::vector<TControl*> counted;
        Collect(panel, counted);
        // Where each control stood while its record was current.
        std::vector<TRect> grown;
        for (TControl* c : counted) {
            const win::POINT p = c->Parent()->ClientToScreen({c->Left(), c->Top()});
            grown.push_back({p.x - 1, p.y - 1, p.x + c->Width() + 1, p.y + c->Height() + 1});
        }
        const std::string look = GetParam().name;
        const std::vector<uint32_t> live = Shot(panel->Name() + "-live-" + look + ".png");

        data->Next();
        Pump();
        Repaint(grid);
        ASSERT_NE(panel->ClientToScreen({0, 0}).y, at.y) << "the live panel moved on";
        ASSERT_EQ(Form1->ActiveControl(), Form1->TabSet1) << "the panel took no focus";
        const std::vector<uint32_t> painted = Shot(panel->Name() + "-painted-" + look + ".png");

        const int W = win::gdi::Screen().width;
        auto inPanel = [&](int x, int y) {
            return x >= panelRect.left && x < panelRect.right && y >= panelRect.top &&
                   y < panelRect.bottom;
        };
        auto within = [](const TRect& r, int x, int y) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        };
        for (size_t k = 0; k < counted.size(); ++k) {
            TControl* c = counted[k];
            const std::string name = NameOf(c);
            const TRect& r = grown[k];
            std::vector<TRect> out; // left-out parts on the screen
            if (auto it = leftOut.find(name); it != leftOut.end())
                for (const LeftOut& l : it->second) {
                    std::printf("%s: left out (%d,%d)-(%d,%d): %s\n", name.c_str(), l.rect.left,
                                l.rect.top, l.rect.right, l.rect.bottom, l.reason);
                    out.push_back({r.left + 1 + l.rect.left, r.top + 1 + l.rect.top,
                                   r.left + 1 + l.rect.right, r.top + 1 + l.rect.bottom});
                }
            int d = 0, n = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    if (!inPanel(x, y)) continue;
                    bool skip = false;
                    for (const TRect& o : out) skip = skip || within(o, x, y);
                    if (skip) continue;
                    ++n;
                    const size_t i = size_t(y) * size_t(W) + size_t(x);
                    if (live[i] != painted[i]) {
                        if (d < 8)
                            std::printf("  %s at %d,%d live %06x painted %06x\n", name.c_str(),
                                        x - r.left - 1, y - r.top - 1, live[i] & 0xFFFFFF,
                                        painted[i] & 0xFFFFFF);
                        ++d;
                    }
                }
            std::printf("%s: %d of %d pixels differ\n", name.c_str(), d, n);
            if (d)
                std::printf("  %s stands at %d,%d on the screen\n", name.c_str(), r.left + 1,
                            r.top + 1);
            EXPECT_EQ(d, 0) << name << " (" << look << ")";
        }
        // The panel's own background: every pixel of the panel outside the grown rectangles.
        int d = 0, n = 0;
        for (int y = panelRect.top; y < panelRect.bottom; ++y)
            for (int x = panelRect.left; x < panelRect.right; ++x) {
                bool inside = false;
                for (const TRect& r : grown) inside = inside || within(r, x, y);
                if (inside) continue;
                ++n;
                const size_t i = size_t(y) * size_t(W) + size_t(x);
                if (live[i] != painted[i]) {
                    if (d < 8)
                        std::printf("  background at %d,%d live %06x painted %06x\n",
                                    x - panelRect.left, y - panelRect.top, live[i] & 0xFFFFFF,
                                    painted[i] & 0xFFFFFF);
                    ++d;
                }
            }
        std::printf("%s: %d of %d pixels differ\n", panel->Name().c_str(), d, n);
        EXPECT_EQ(d, 0) << panel->Name() << " (" << look << ")";
    }
};

// The text height of "O" in a font: the image's list row.
int RowOf(TFont* font) {
    TBitmap b;
    b.Canvas()->SetFont(font);
    return b.Canvas()->TextHeight("O");
}

TEST_P(DemoLiveImageTest, BoxRecordPanelPaintsAsItShowsLive) {
    TDBListBox* lb = Form1->DBListBox1;
    TDBLookupList* ll = Form1->DBLookupList1;
    const int bar = win::GetSystemMetrics(win::SM_CXVSCROLL);
    const int arrow = win::GetSystemMetrics(win::SM_CYVSCROLL);
    Compare(2, Form1->BoxRecordPanel, Form1->BoxPLX, Form1->OrdersTable,
            {{"DBListBox1",
              {{{1, 1 + RowOf(lb->Font()), lb->Width() - 1, lb->Height() - 1},
                "the rows below the first: ItemHeight high live, as high as the font in the "
                "image, which shows the selected row last on its page"}}},
             {"DBLookupList1",
              {GetParam().version == win::WinVersion::V3_95
                   ? LeftOut{{ll->Width() - 1 - bar, 1, ll->Width() - 1, ll->Height() - 1},
                             "the scroll bar: the image's thumb stands at 0, 0.5 or 1 of its "
                             "travel; KNOWN DIFFERENCE, not mended: the window system's bar "
                             "lies inside the list's border, the image's overlaps the border "
                             "by a pixel at the right"}
                   : LeftOut{{ll->Width() - bar, arrow, ll->Width(), ll->Height() - arrow},
                             "the scroll bar's track between its arrows, where the thumb "
                             "covers the bar's outline: the image's thumb stands at 0, 0.5 "
                             "or 1 of its travel"}}}});
}

// The width of a text in a font.
int WidthOf(TFont* font, const String& text) {
    TBitmap b;
    b.Canvas()->SetFont(font);
    return b.Canvas()->TextWidth(text);
}

TEST_P(DemoLiveImageTest, BlobRecordPanelPaintsAsItShowsLive) {
    TDBText* text = Form1->CommonNameDBText;
    std::map<std::string, std::vector<LeftOut>> leftOut;
    // The first record's name, compared as it is shown live.
    Form1->BioLifeTable->First();
    const String name = text->Field() ? text->Field()->DisplayText() : String();
    if (WidthOf(text->Font(), name) > text->Width())
        leftOut["CommonNameDBText"] = {
            {{0, 0, text->Width(), text->Height()},
             "a value wider than the data text: the image always wraps, the live text only "
             "with WordWrap"}};
    Compare(3, Form1->BlobRecordPanel, Form1->BlobPLX, Form1->BioLifeTable, leftOut);
}

INSTANTIATE_TEST_SUITE_P(Looks, DemoLiveImageTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
