// kvDBPLX: the images of the BLOB controls.
//
//   DrawDBMemo   a TDBMemo: frame, fill, the bars (DrawScrollBars, kvDBPLXScroll.cpp) with both
//                thumbs at the start, and at most the first 4096 bytes of its memo field drawn
//                with the memo's alignment and wrap; a field of another type shows its display
//                text, AutoDisplay off the field's label in brackets
//   DrawDBImage  a TDBImage: frame, fill and the field's picture (LoadBitmapFromField, the live
//                image's routine), stretched to the image or centred and cut at its edges; with
//                AutoDisplay off the field's label in brackets, centred
//
// Nothing survives a call: every image reads its field again, the memo at most 4096 bytes of
// its BLOB whatever its size, the picture decoded anew.
#include "grid/kvDBPLX.h"

#include "platform/db/DBTables.h"
#include "platform/dbctrls/DBCtrls.h"

#include <algorithm>
#include <memory>

using namespace win;

namespace {

// The most of a memo's BLOB an image reads and draws.
constexpr Longint kMemoImageBytes = 4096;
// The most characters of a picture image's caption.
constexpr size_t kPictureCaptionLength = 60;

// The field of Control's dataset named Name (a database error when there is none).
TField* FieldOf(TDataSource* Source, const String& Name) {
    return Source->DataSet()->FieldByName(Name);
}

// The memo image's text: the display text of a field of another type; of a memo field with
// AutoDisplay its first bytes (none when null), without AutoDisplay "(" + label + ")".
String MemoImageText(TField* Field, bool AutoDisplay) {
    if (Field->DataType() != ftMemo) return Field->DisplayText();
    if (!AutoDisplay) return ("(" + Field->DisplayLabel() + ")").substr(0, 255);
    if (Field->IsNull()) return String();
    TBlobStream stream(As<TBlobField>(Field), bmRead);
    // Bounded on the 32-bit size, before anything is narrowed.
    const Longint n = std::min<Longint>(stream.Size(), kMemoImageBytes);
    if (n <= 0) return String();
    String bytes(size_t(n), '\0');
    const Longint read = stream.Read(bytes.data(), n);
    bytes.resize(size_t(std::clamp<Longint>(read, 0, n)));
    return bytes;
}

// Whether a memo's text wraps: with WordWrap, unless a horizontal bar scrolls left-justified
// text.
bool MemoImageWraps(bool WordWrap, TScrollStyle ScrollBars, TAlignment Alignment) {
    return WordWrap &&
           (ScrollBars == ssNone || ScrollBars == ssVertical || Alignment != taLeftJustify);
}

} // namespace

// ---- memo ---------------------------------------------------------------------------------------

void TkvDBPLX::DrawDBMemo(TControl* Control, const TRect& Origin) {
    TDBMemo* m = As<TDBMemo>(Control);
    if (!m->Visible()) return;
    TCanvas* c = Canvas();
    const bool single = m->BorderStyle() == bsSingle;

    // Frame and fill: on the new look the single border runs around the text area instead.
    const TRect C = ControlImageRect(m, Origin);
    DrawEditFrame(NewLookActive ? bsNone : m->BorderStyle(), m->Ctl3D(), C);
    TRect r = C;
    if (single) InflateRect(&r, -1, -1);
    c->Brush()->SetColor(ColorFor(m->Color()));
    c->FillRect(r);
    c->SetFont(FontFor(m->Font()));
    // Asked for the canvas's own font object: all memo images share its one cache entry.
    const Integer margin = TextMargin(c->Font());

    String text;
    if (DataSourceActive(m->DataSource()))
        ProtectedRead([&] {
            text = MemoImageText(FieldOf(m->DataSource(), m->DataField()), m->AutoDisplay());
        });

    // The bars: thumbs at the start; without text, on the new look, no position at all. The
    // position is decided before a final zero byte is dropped.
    double position = 0.0;
    if (text.empty() && NewLookActive) position = -1.0;
    if (!text.empty() && text.back() == '\0') text.pop_back();
    TRect s = C;
    InflateRect(&s, FButtonInset, FButtonInset);
    DrawScrollBars(s, m->ScrollBars(), position, position, 0.0);

    // The text rectangle, the bars taken off.
    TRect t = s;
    if (!single) InflateRect(&t, 1, 1);
    const int in = NewLookActive ? 2 : margin;
    InflateRect(&t, -in, -in);
    const TScrollStyle bars = m->ScrollBars();
    if (bars == ssVertical || bars == ssBoth) t.right -= FVScrollWidth - FScrollInset;
    if (bars == ssHorizontal || bars == ssBoth) t.bottom -= FHScrollHeight - FScrollInset;
    if (NewLookActive && single) {
        TRect frame = t;
        InflateRect(&frame, 1, 1);
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(frame);
        InflateRect(&t, -1, -1);
    }

    UINT flags = TextAlignFlags[size_t(m->Alignment())] | DT_NOPREFIX;
    if (MemoImageWraps(m->WordWrap(), bars, m->Alignment())) flags |= DT_WORDBREAK;
    c->Brush()->SetColor(ColorFor(m->Color()));
    if (!text.empty()) DrawText(c->Handle(), text.data(), int(text.size()), &t, flags);
}

// ---- picture ------------------------------------------------------------------------------------

void TkvDBPLX::DrawDBImage(TControl* Control, const TRect& Origin) {
    TDBImage* im = As<TDBImage>(Control);
    if (!im->Visible()) return;
    TCanvas* c = Canvas();

    const TRect C = ControlImageRect(im, Origin);
    DrawEditFrame(im->BorderStyle(), im->Ctl3D(), C);
    TRect r = C;
    if (im->BorderStyle() == bsSingle) InflateRect(&r, -1, -1);
    c->Brush()->SetColor(ColorFor(im->Color()));
    const int rw = r.right - r.left, rh = r.bottom - r.top;

    if (!im->AutoDisplay()) {
        c->FillRect(r);
        c->SetFont(FontFor(im->Font()));
        if (DataSourceActive(im->DataSource()))
            ProtectedRead([&] {
                TField* f = FieldOf(im->DataSource(), im->DataField());
                const String s = ("(" + f->DisplayLabel() + ")").substr(0, kPictureCaptionLength);
                const int tw = c->TextWidth(s), th = c->TextHeight(s);
                // Of an odd surplus the extra pixel lies left of the caption and below it.
                c->TextRect(r, r.right - (rw + tw) / 2, r.top + (rh - th) / 2, s);
            });
        return;
    }

    std::unique_ptr<TBitmap> picture;
    if (DataSourceActive(im->DataSource()))
        ProtectedRead([&] {
            TField* f = FieldOf(im->DataSource(), im->DataField());
            if (f->IsNull()) return;
            auto loaded = std::make_unique<TBitmap>();
            try {
                LoadBitmapFromField(As<TGraphicField>(f), loaded.get());
                picture = std::move(loaded);
            } catch (...) {
                // No picture: a field that holds none, or data that is no bitmap.
            }
        });
    if (!picture) {
        c->FillRect(r);
        return;
    }
    const int w = picture->Width(), h = picture->Height();
    if (im->Stretch()) {
        c->StretchDraw(r, picture.get());
        return;
    }
    c->FillRect(r);
    if (w <= rw && h <= rh)
        c->Draw(r.left + (rw - w) / 2, r.top + (rh - h) / 2, picture.get());
    else // centred and cut at R's edges; where it is smaller than R the fill stays
        BitBlt(c->Handle(), r.left, r.top, rw, rh, picture->Canvas()->Handle(), (w - rw) / 2,
               (h - rh) / 2, SRCCOPY);
}
