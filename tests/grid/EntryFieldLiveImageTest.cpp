// Live against painted for the entry-field pack: the page's three fields (Arial -11, the
// page's bounds and masks) on a record panel over the sample ORDERS table. A record is shot
// while it is the current record (the live fields over it), then again as a painted record image
// after the dataset moved on; every field, with the pixel ring around it where its Ctl3D frame
// lies, must show the same pixels in both shots, in both looks and both border styles, the focus
// outside the panel.
#include "tests/grid/GridFixture.h"
#include "tools/mkdemodb/DemoDb.h"

#include "platform/packs/OvcDbFields.h"
#include "platform/win/gdi/GdiInternal.h"

using namespace win;
using namespace gridtest;

namespace {

class EntryFieldLiveImageTest : public GridTest {
  protected:
    TwwTable* orders = nullptr;
    std::vector<TOvcBaseEntryField*> fields;

    void MakeThirdPanel(TBorderStyle border) {
        demodb::MakeDemoDatabase(dir);
        form = VclTest::MakeForm();
        form->SetBounds(0, 0, 620, 460);
        orders = new TwwTable(form);
        orders->SetDatabaseName(dir);
        orders->SetTableName("ORDERS.DB");
        orders->Open();
        source = new TwwDataSource(form);
        source->SetDataSet(orders);
        panel = MakePanel("ThirdPanel", form, 20, 9, 300, 130);
        auto* controller = new TOvcController(form);
        auto add = [&](TOvcBaseEntryField* f, int top, const char* field) {
            f->SetParent(panel);
            f->SetBounds(8, Integer(top), 129, 21);
            f->SetController(controller);
            f->Font()->SetColor(clBlack);
            f->Font()->SetHeight(-11);
            f->Font()->SetName("Arial");
            f->SetBorderStyle(border);
            f->SetDataSource(source);
            f->SetDataField(field);
            fields.push_back(f);
        };
        add(new TOvcDbSimpleField(form), 27, "ShipVIA");
        auto* picture = new TOvcDbPictureField(form);
        picture->SetPictureMask("!!!!!!!!!!");
        add(picture, 65, "PaymentMethod");
        auto* numeric = new TOvcDbNumericField(form);
        numeric->SetFieldType(ftCurrency);
        numeric->SetPictureMask("$###,###.##");
        add(numeric, 102, "AmountPaid");

        grid = new TTestGrid(form);
        grid->SetName("ThirdPLX");
        grid->SetParent(form);
        grid->SetBounds(8, 8, 340, 420);
        grid->SetUseColor(false);
        grid->SetUseFont(false);
        auto* outside = new TEdit(form);
        outside->SetParent(form);
        outside->SetBounds(440, 20, 100, 20);
        form->Show();
        grid->SetDataSource(source);
        grid->SetRecordPanel(panel);
        outside->SetFocus();
        Pump();
    }
    static std::vector<uint32_t> Shot() { return gdi::Screen().px; }
};

TEST_F(EntryFieldLiveImageTest, APaintedRecordMatchesTheLiveFields) {
    for (bool newLook : {false, true})
        for (TBorderStyle border : {bsSingle, bsNone}) {
            SCOPED_TRACE(std::string(newLook ? "new look" : "old look") +
                         (border == bsSingle ? ", bsSingle" : ", bsNone"));
            NewLookActive = newLook;
            fields.clear();
            MakeThirdPanel(border);
            orders->First();
            orders->Next();
            PaintAll();
            const POINT at = panel->ClientToScreen({0, 0});
            const std::vector<uint32_t> live = Shot();
            orders->Next();
            PaintAll();
            ASSERT_NE(panel->ClientToScreen({0, 0}).y, at.y) << "the live panel moved on";
            const std::vector<uint32_t> painted = Shot();
            const int W = gdi::Screen().width;
            for (TOvcBaseEntryField* f : fields) {
                SCOPED_TRACE(f->DataField());
                int d = 0, ink = 0;
                for (int y = at.y + f->Top() - 1; y < at.y + f->Top() + f->Height() + 1; ++y)
                    for (int x = at.x + f->Left() - 1; x < at.x + f->Left() + f->Width() + 1;
                         ++x) {
                        const size_t i = size_t(y) * size_t(W) + size_t(x);
                        if (live[i] != painted[i]) ++d;
                        if ((painted[i] & 0xFFFFFF) == 0) ++ink; // the black text
                    }
                EXPECT_EQ(d, 0);
                EXPECT_GT(ink, 20) << "the value is drawn";
            }
            TearDown();
            SetUp();
        }
    NewLookActive = false;
}

} // namespace
