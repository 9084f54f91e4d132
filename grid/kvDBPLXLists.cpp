// kvDBPLX: the list images.
//
//   DrawDBListBox     a TDBListBox: its own Items, one per row of the image font's "O" height,
//                     the field's item highlighted (the last whole row when it lies beyond the
//                     first page), the next item cut off below, the edit frame, a vertical bar
//   DrawDBLookupList  a TDBLookupList: the lookup records around the record's key, read on
//                     every call through a key search; the lookup table goes back to its
//                     bookmark on every path
//
// Both frame the image with DrawEditFrame (kvDBPLXEdits.cpp) and draw the bar through
// DrawScrollBars (kvDBPLXScroll.cpp). Nothing is cached: a dotted row builds and frees three
// bitmaps, a lookup-list image costs one key search and up to 1.5 times its rows of reads. Counts,
// indexes and sizes are signed 16-bit Integers; a row height below 1 counts as 1.
#include "grid/kvDBPLX.h"

#include "platform/db/DBTables.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/win/system/SysColors.h"
#include "platform/win/system/System.h"

using namespace win;

namespace {

// The 8 x 8 checkerboard of the dotted row, rows padded to 16 bits, first row 0xAA.
constexpr uint8_t kDitherBits[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                                     0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
// Where the source is white the brush colour is written, where it is black the destination
// stays.
constexpr TCopyMode kWhitenThroughMask = 0x00E20746;
// The indent of the item texts from the left of their row.
constexpr int kItemIndent = 2;

// A row height of the image font: the height of "O" plus Extra, at least 1.
Integer RowHeight(TCanvas* Canvas, Integer Extra) {
    return IntMax(1, Integer(Canvas->TextHeight("O") + Extra));
}

// Puts a canvas's copy mode back to SRCCOPY on every path.
struct SrcCopyOnExit {
    TCanvas* Canvas;
    ~SrcCopyOnExit() { Canvas->SetCopyMode(SRCCOPY); }
};

// S as a pattern of single dots (every other pixel of its text) in the canvas font colour on
// clHighlight over R, its text starting at (X, Y); the brush is left clHighlight.
void DrawDitheredItemText(TCanvas* Canvas, const TRect& R, int X, int Y, const String& S) {
    // The text in the font colour on white; its column 0 stays white.
    TBitmap text;
    text.SetHeight(Canvas->TextHeight("O"));
    text.SetWidth(Canvas->TextWidth(S) + 1);
    text.Canvas()->SetFont(Canvas->Font());
    text.Canvas()->TextOut(1, 0, S);
    // The mask: a checkerboard of single black and white pixels.
    TBitmap mask;
    mask.SetHeight(text.Height());
    mask.SetWidth(text.Width());
    {
        TBitmap pattern;
        pattern.SetHandle(CreateBitmap(8, 8, 1, 1, kDitherBits));
        struct PlainBrush {
            TBrush* Brush;
            ~PlainBrush() { Brush->SetBitmap(nullptr); }
        } plain{mask.Canvas()->Brush()};
        mask.Canvas()->Brush()->SetBitmap(&pattern);
        mask.Canvas()->FillRect({0, 0, mask.Width(), mask.Height()});
    }
    // Whiten the text where the mask is white: every other pixel of the text remains.
    text.Canvas()->Brush()->SetColor(clWhite);
    text.Canvas()->SetCopyMode(kWhitenThroughMask);
    text.Canvas()->Draw(0, 0, &mask);
    // Lay it on the highlight: white gives the highlight, the text pixels highlight AND colour.
    Canvas->Brush()->SetColor(clHighlight);
    Canvas->FillRect(R);
    SrcCopyOnExit restore{Canvas};
    Canvas->SetCopyMode(MERGECOPY);
    Canvas->Draw(X - 1, Y, &text);
}

} // namespace

// ---- list box -----------------------------------------------------------------------------------

void TkvDBPLX::DrawDBListBox(TControl* Control, const TRect& Origin) {
    TDBListBox* lb = As<TDBListBox>(Control);
    if (!lb->Visible()) return;
    TCanvas* c = Canvas();
    TStrings* items = lb->Items();

    Integer selected = -1;
    if (DataSourceActive(lb->DataSource()))
        ProtectedRead([&] {
            TField* f = lb->DataSource()->DataSet()->FieldByName(lb->DataField());
            selected = Integer(items->IndexOf(f->AsString()));
        });

    c->SetFont(FontFor(lb->Font()));
    if (!lb->Enabled()) c->Font()->SetColor(clGrayText);
    const TColor savedFont = c->Font()->Color();
    const TColor back = ColorFor(lb->Color());
    c->Brush()->SetColor(back);
    const Integer rowHeight = RowHeight(c, 0);

    TRect r = ControlImageRect(lb, Origin);
    if (lb->BorderStyle() == bsSingle) InflateRect(&r, -1, -1);
    const Integer count = Integer(items->Count());
    const Integer visible = IntMin(Integer((r.bottom - r.top) / rowHeight), count);
    // The list starts at its first item unless the selected one lies beyond the first page;
    // then that one is the last whole row.
    const Integer first = IntMax(0, Integer(selected + 1 - visible));
    const bool bar = count > visible && visible >= 1;

    TRect t = r;
    if (bar) t.right -= FVScrollWidth - 1;
    for (int i = first; i <= first + visible - 1; ++i) {
        t.bottom = t.top + rowHeight;
        bool dotted = false;
        if (i == selected) {
            c->Brush()->SetColor(clHighlight);
            if (lb->Enabled()) {
                c->Font()->SetColor(clHighlightText);
            } else if (GetSysColor(COLOR_GRAYTEXT) == GetSysColor(COLOR_HIGHLIGHT)) {
                // Grey on the highlight would not show: dotted window text instead.
                c->Font()->SetColor(clWindowText);
                dotted = true;
            }
        }
        if (dotted)
            DrawDitheredItemText(c, t, t.left + kItemIndent, t.top, items->Strings(i));
        else
            c->TextRect(t, t.left + kItemIndent, t.top, items->Strings(i));
        if (i == selected) {
            c->Brush()->SetColor(back);
            c->Font()->SetColor(savedFont);
        }
        t.top += rowHeight;
    }

    // Below the whole rows: the back colour, or the next item cut off by the bottom.
    t.bottom = r.bottom;
    if (first + visible >= count)
        c->FillRect(t);
    else
        c->TextRect(t, t.left + kItemIndent, t.top, items->Strings(first + visible));

    if (lb->BorderStyle() == bsSingle) InflateRect(&r, 1, 1);
    DrawEditFrame(lb->BorderStyle(), lb->Ctl3D(), r);
    if (bar) {
        if (NewLookActive && lb->BorderStyle() == bsNone) InflateRect(&r, 1, 1);
        DrawScrollBars(r, ssVertical, 0.0, double(selected) / double(count - 1),
                       double(visible) / double(count));
    }
}

// ---- lookup list --------------------------------------------------------------------------------

namespace {

// The lookup records around key K: up to V - 1 before it and Trunc(V x 1.5) in all, at least
// one, read from the table of LL's lookup source; Selected is the item of the record whose key
// field equals K exactly, -1 when none. A missing or closed source, a dataset that is no TTable
// and a key the table does not hold give no items. The table goes back to its bookmark on every
// path; a database error while the records are read ends the reading and keeps what was read,
// any other exception (and any of the key search) passes on after that.
void BuildLookupListItems(TDBLookupList* LL, const String& K, Integer V, TStringList& Items,
                          Integer& Selected) {
    Items.Clear();
    Selected = -1;
    if (!DataSourceActive(LL->LookupSource())) return;
    auto* table = dynamic_cast<TTable*>(LL->LookupSource()->DataSet());
    if (!table) return;
    TBookmark mark = table->GetBookmark();
    auto goBack = [&] {
        try {
            table->GotoBookmark(mark);
        } catch (...) {
            table->FreeBookmark(mark);
            throw;
        }
        table->FreeBookmark(mark);
    };
    try {
        if (table->FindKey({K})) {
            try {
                TField* display;
                TField* key;
                if (!LL->LookupDisplay().empty()) {
                    int pos = 1;
                    display = table->FieldByName(ExtractFieldName(LL->LookupDisplay(), pos));
                    key = table->FieldByName(LL->LookupField());
                } else {
                    display = key = table->FieldByName(LL->LookupField());
                }
                table->MoveBy(1 - V);
                const int limit = int(V * 1.5); // truncated toward zero
                do {
                    if (Selected == -1 && key->AsString() == K) Selected = Integer(Items.Count());
                    Items.Add(display->AsString());
                    table->Next();
                } while (Items.Count() < limit && !table->Eof());
            } catch (const EDatabaseError&) {
            }
        }
    } catch (...) {
        goBack();
        throw;
    }
    goBack();
}

} // namespace

void TkvDBPLX::DrawDBLookupList(TControl* Control, const TRect& Origin) {
    TDBLookupList* ll = As<TDBLookupList>(Control);
    if (!ll->Visible()) return;
    TCanvas* c = Canvas();

    String key;
    if (DataSourceActive(ll->DataSource()))
        ProtectedRead([&] {
            key = ll->DataSource()
                      ->DataSet()
                      ->FieldByName(ll->DataField())
                      ->AsString()
                      .substr(0, 255);
        });

    // A disabled lookup list is drawn in its normal colours.
    c->SetFont(FontFor(ll->Font()));
    const TColor savedFont = c->Font()->Color();
    const TColor back = ColorFor(ll->Color());
    c->Brush()->SetColor(back);
    const Integer offset = Integer(TextMargin(FontFor(ll->Font())) - 1);
    const Integer rowHeight = RowHeight(c, offset);

    TRect r = ControlImageRect(ll, Origin);
    if (ll->BorderStyle() == bsSingle) InflateRect(&r, -1, -1);
    Integer visible = Integer((r.bottom - r.top) / rowHeight);
    TStringList items;
    Integer selected = -1;
    BuildLookupListItems(ll, key, visible, items, selected);
    const Integer count = Integer(items.Count());
    visible = IntMin(visible, count);
    // The last page of the items, moved up so far that the selected one is its top row when
    // it would lie above it.
    Integer first = IntMax(0, Integer(count - visible));
    if (selected >= 0) first = IntMin(first, selected);

    TRect t = r;
    if (count > visible) t.right -= FVScrollWidth - 1;
    for (int i = first; i <= first + visible - 1; ++i) {
        t.bottom = t.top + rowHeight;
        if (i == selected) {
            c->Brush()->SetColor(clHighlight);
            c->Font()->SetColor(clHighlightText);
        }
        c->TextRect(t, t.left + kItemIndent, t.top + offset, items.Strings(i));
        if (i == selected) {
            c->Brush()->SetColor(back);
            c->Font()->SetColor(savedFont);
        }
        t.top += rowHeight;
    }
    t.bottom = r.bottom;
    c->FillRect(t);

    if (ll->BorderStyle() == bsSingle) InflateRect(&r, 1, 1);
    DrawEditFrame(ll->BorderStyle(), ll->Ctl3D(), r);
    const double position = selected == 0 ? 0.0 : selected == count - 1 ? 1.0 : 0.5;
    DrawScrollBars(r, ssVertical, 0.0, position, 0.0);
}
