// Blobs and pictures over a copy of BIOLIFE: the picture routine on good and damaged data,
// TDBMemo's text through its blob stream and its AutoDisplay placeholder, TDBImage's picture.
#include "DBCtrlsFixture.h"

using namespace dbctrlstest;

namespace {

class DBBlobTest : public DBCtrlsTest {
  protected:
    TTable* bio = nullptr;
    TDataSource* source = nullptr;

    void SetUp() override {
        DBCtrlsTest::SetUp();
        bio = OpenTable("BIOLIFE.DB", &source);
    }
    TGraphicField* Graphic() { return As<TGraphicField>(bio->FieldByName("Graphic")); }
    TField* Notes() { return bio->FieldByName("Notes"); }
    // The memo's lines joined with CR LF, as the field holds them.
    static String MemoText(TDBMemo* Memo) {
        String t;
        for (int i = 0; i < Memo->Lines()->Count(); ++i)
            t += (i ? "\r\n" : "") + Memo->Lines()->Get(i);
        return t;
    }
    double SpeciesNo() { return bio->FieldByName("Species No")->AsFloat(); }
    // Stores Bytes as the current record's picture.
    void SetPicture(const std::string& Bytes) {
        bio->Edit();
        Graphic()->SetBytes(Bytes);
        bio->Post();
    }
};

TEST_F(DBBlobTest, PictureRoutineReadsWithAndWithoutHeaderAndRefusesDamage) {
    const std::string fish = demodb::DrawFish(7, 40, 24);
    std::string wrongCount = demodb::WithPictureHeader(fish);
    wrongCount[4] = char(wrongCount[4] + 1);
    struct Case {
        const char* name;
        std::string bytes;
        bool good;
    };
    const Case cases[] = {
        {"header", demodb::WithPictureHeader(fish), true},
        {"bare", fish, true},
        {"wrong count", wrongCount, false},
        {"truncated", fish.substr(0, fish.size() / 2), false},
        {"truncated with header", demodb::WithPictureHeader(fish).substr(0, 60), false},
        {"another format", "GIF89a" + std::string(40, '\0'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPicture(c.bytes);
        // A bitmap that already holds a picture keeps it when the data is refused.
        TBitmap bitmap;
        bitmap.SetWidth(3);
        bitmap.SetHeight(5);
        if (c.good) {
            LoadBitmapFromField(Graphic(), &bitmap);
            EXPECT_EQ(bitmap.Width(), 40);
            EXPECT_EQ(bitmap.Height(), 24);
        } else {
            try {
                LoadBitmapFromField(Graphic(), &bitmap);
                ADD_FAILURE() << "no error";
            } catch (const EInvalidGraphic& e) {
                EXPECT_FALSE(std::string(e.what()).empty());
            }
            EXPECT_EQ(bitmap.Width(), 3);
            EXPECT_EQ(bitmap.Height(), 5);
        }
    }
    bio->Edit();
    Graphic()->Clear();
    bio->Post();
    TBitmap bitmap;
    bitmap.SetWidth(3);
    LoadBitmapFromField(Graphic(), &bitmap);
    EXPECT_TRUE(bitmap.Empty());
}

TEST_F(DBBlobTest, ImageShowsThePictureAndSurvivesABadOne) {
    SetPicture(demodb::WithPictureHeader(demodb::DrawFish(3, 30, 20)));
    auto* image = Bound<TDBImage>(source, "Graphic", 10, 10, 100, 80);
    Show();
    EXPECT_TRUE(image->PictureLoaded());
    EXPECT_EQ(image->Picture()->Width(), 30);
    // A picture that cannot be read leaves only the fill: no box, no crash, at every paint.
    SetPicture("BM nonsense");
    EXPECT_TRUE(image->Picture()->Empty());
    image->Invalidate();
    Pump();
    win::HDC dc = win::GetDC(0);
    win::POINT p = image->ClientToScreen({50, 40});
    EXPECT_EQ(TColor(win::GetPixel(dc, p.x, p.y)), TColor(ColorToRGB(image->Color())));
    win::ReleaseDC(0, dc);
    // AutoDisplay off: the placeholder until Enter or a double-click loads the picture.
    image->SetAutoDisplay(false);
    SetPicture(demodb::DrawFish(4, 30, 20));
    EXPECT_FALSE(image->PictureLoaded());
    image->SetFocus();
    Pump();
    Key(win::VK_RETURN);
    EXPECT_TRUE(image->PictureLoaded());
    EXPECT_EQ(image->Picture()->Height(), 20);
}

TEST_F(DBBlobTest, ImageCentresOrPlacesThePictureTopLeft) {
    // A 30 x 20 picture in a 100 x 80 bsNone image: centred at (35, 30), else at (0, 0).
    SetPicture(demodb::DrawFish(5, 30, 20));
    auto* image = Bound<TDBImage>(source, "Graphic", 10, 10, 100, 80);
    image->SetBorderStyle(bsNone);
    image->SetColor(clLime);
    Show();
    TBitmap* pic = image->Picture();
    auto at = [&](int x, int y) {
        return TColor(vcltest::ScreenPixel(image->ClientToScreen({x, y})));
    };
    TColor corner = pic->Canvas()->Pixels(0, 0);
    Pump();
    EXPECT_EQ(at(35, 30), corner);
    EXPECT_EQ(at(34, 30), TColor(ColorToRGB(clLime)));
    image->SetCenter(false);
    Pump();
    EXPECT_EQ(at(0, 0), corner);
    EXPECT_EQ(at(30, 0), TColor(ColorToRGB(clLime)));
}

TEST_F(DBBlobTest, MemoReadsAndWritesThroughTheBlobStream) {
    auto* memo = Bound<TDBMemo>(source, "Notes", 10, 10, 200, 100);
    auto* edit = Bound<TDBEdit>(source, "Common_Name", 10, 150, 100, 24);
    Show();
    EXPECT_EQ(MemoText(memo), Notes()->AsString());
    bio->Next();
    EXPECT_EQ(MemoText(memo), Notes()->AsString());
    double key = SpeciesNo();
    memo->SetFocus();
    Pump();
    memo->SelectAll();
    Type("Big\rfish");
    EXPECT_EQ(bio->State(), dsEdit);
    edit->SetFocus();
    Pump();
    bio->Post();
    EXPECT_EQ(Stored("BIOLIFE.DB", "Species No", key, "Notes"), "Big\r\nfish");
    // Escape puts the field's text back.
    memo->SetFocus();
    Pump();
    Type("x");
    Key(win::VK_ESCAPE);
    EXPECT_EQ(MemoText(memo), "Big\r\nfish");
    // Another field is shown by its display text.
    memo->SetDataField("Length (cm)");
    EXPECT_EQ(MemoText(memo), bio->FieldByName("Length (cm)")->DisplayText());
}

TEST_F(DBBlobTest, MemoAutoDisplayOffShowsTheLabelUntilLoaded) {
    Notes()->SetDisplayLabel("Notes Display Label");
    auto* memo = Bound<TDBMemo>(source, "Notes", 10, 10, 200, 100);
    Show();
    memo->SetAutoDisplay(false);
    EXPECT_TRUE(memo->MemoLoaded()); // shows at the next record
    bio->Next();
    EXPECT_EQ(MemoText(memo), "(Notes Display Label)");
    EXPECT_FALSE(memo->MemoLoaded());
    memo->SetFocus();
    Pump();
    Type("zz"); // no typing into the placeholder
    EXPECT_EQ(bio->State(), dsBrowse);
    Key(win::VK_RETURN);
    EXPECT_EQ(MemoText(memo), Notes()->AsString());
    bio->Next();
    EXPECT_EQ(MemoText(memo), "(Notes Display Label)");
    win::POINT p = Center(memo);
    for (int i = 0; i < 2; ++i) {
        win::user::QueueMouse(win::user::Mouse::LeftDown, p.x, p.y);
        win::user::QueueMouse(win::user::Mouse::LeftUp, p.x, p.y);
    }
    Pump();
    EXPECT_EQ(MemoText(memo), Notes()->AsString());
    // Switched on again, the text shows at once.
    bio->Next();
    EXPECT_FALSE(memo->MemoLoaded());
    memo->SetAutoDisplay(true);
    EXPECT_EQ(MemoText(memo), Notes()->AsString());
}

// With AutoDisplay off, a memo loaded by Enter stays loaded as the first key puts the dataset
// into edit state, so what is typed goes into the text and is posted.
TEST_F(DBBlobTest, MemoLoadedByHandKeepsItsTextWhenTypingStartsTheEdit) {
    auto* memo = Bound<TDBMemo>(source, "Notes", 10, 10, 200, 100);
    auto* edit = Bound<TDBEdit>(source, "Common_Name", 10, 150, 100, 24);
    Show();
    memo->SetAutoDisplay(false);
    bio->Next();
    double key = SpeciesNo();
    String notes = Notes()->AsString();
    memo->SetFocus();
    Pump();
    Key(win::VK_RETURN);
    ASSERT_TRUE(memo->MemoLoaded());
    memo->SelectAll();
    Type("Shark");
    EXPECT_EQ(bio->State(), dsEdit);
    EXPECT_TRUE(memo->MemoLoaded());
    EXPECT_EQ(MemoText(memo), "Shark");
    edit->SetFocus();
    Pump();
    bio->Post();
    EXPECT_EQ(Stored("BIOLIFE.DB", "Species No", key, "Notes"), "Shark");
    EXPECT_NE(notes, "Shark");
}

TEST_F(DBBlobTest, ReadOnlyTableTakesNoTyping) {
    bio->Close();
    bio->SetReadOnly(true);
    bio->Open();
    auto* memo = Bound<TDBMemo>(source, "Notes", 10, 10, 200, 100);
    Show();
    String text = MemoText(memo);
    memo->SetFocus();
    Pump();
    Type("abc\r");
    Key(win::VK_DELETE);
    EXPECT_EQ(MemoText(memo), text);
    EXPECT_EQ(bio->State(), dsBrowse);
}

} // namespace
