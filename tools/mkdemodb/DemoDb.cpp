// The sample database generator. Every name, address, note and picture here is made up by
// this program from word lists and one fixed seed, so two runs write the same records.
#include "tools/mkdemodb/DemoDb.h"
#include "platform/db/engine/Table.h"
#include "platform/rtl/Exceptions.h"
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace demodb {

using dbe::FieldType;
using dbe::Value;

namespace {

// A small deterministic generator (SplitMix64): the same sequence on every platform.
class Random {
  public:
    explicit Random(uint64_t seed) : s_(seed) {}
    uint64_t Next() {
        // The state advances by an odd constant and wraps modulo 2^64, so it visits every 64-bit
        // value before repeating; the shifts and multiplications below only scramble a copy of it.
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Result in 0 to n-1; n must be positive, as zero would divide by zero. Each call uses up
    // exactly one number of the sequence, so adding or dropping a call changes all values drawn
    // after it.
    int Below(int n) { return int(Next() % uint64_t(n)); }
    template <size_t N> const char* Pick(const char* const (&list)[N]) {
        return list[Below(int(N))];
    }

  private:
    uint64_t s_;
};

// Starts the sequence in both MakeTables and MakeCustomers, and is the base of the picture seeds.
// It fits in 32 bits, so the cast made for the pictures loses nothing.
constexpr uint64_t kSeed = 0x5EEDF15Bull;

// The length of a list is the modulus of its draws: adding an entry changes which words existing
// rows get. New words must also fit their columns: the longest first and last names, 8 and 11
// letters, fill the 20 characters of Contact exactly.
const char* const kCompanyFirst[] = {"Blue Heron",  "Coral Gate",  "Saltwind",    "Reefline",
                                     "Tidewater",   "Kelp Hollow", "Brightfin",   "Marlow",
                                     "Deepwell",    "Sandpiper",   "Lagoon Star", "Gullrock",
                                     "Harbor Moon", "Driftwood",   "Seaglass",    "Northcape"};
const char* const kCompanySecond[] = {
    "Dive Shop",   "Scuba Supply", "Divers",      "Aqua Sports",  "Sea Outfitters",
    "Dive Center", "Marine Gear",  "Snorkel Co.", "Water Sports", "Diving Club"};
const char* const kStreets[] = {"Anchor Lane",   "Pelican Road",  "Conch Street", "Mariner Way",
                                "Palm Terrace",  "Lighthouse Rd", "Cove Avenue",  "Jetty Drive",
                                "Breakwater St", "Quay Row"};
const char* const kCities[] = {"Port Caldera", "Mareth Bay", "Kessington", "Low Tarrow",
                               "Ashbury Key",  "Velmont",    "Saint Orel", "Hollin Sound",
                               "Brackwater",   "New Ferris"};
struct Region {
    const char* state;
    const char* country;
    const char* phonePrefix;
};
const Region kRegions[] = {{"Isla Verde", "Verdania", "502"}, {"North Shoals", "Sundra", "618"},
                           {"Caraway", "Meridia", "733"},     {"Outer Cays", "Sundra", "619"},
                           {"Westmark", "Norland", "841"},    {"Port Province", "Meridia", "734"}};
const char* const kFirstNames[] = {"Alden",  "Beatrix", "Corin",  "Delphine", "Emeric",  "Fenna",
                                   "Galen",  "Hester",  "Isidor", "Juna",     "Kasimir", "Liesel",
                                   "Marten", "Nerys",   "Oswin",  "Perpetua", "Quill",   "Rosalind",
                                   "Silas",  "Thea",    "Ulric",  "Verity",   "Wystan",  "Yselde"};
const char* const kLastNames[] = {
    "Ashcombe",  "Brightwater", "Carrow",      "Dunmore",     "Elsworth", "Fairleigh", "Gorringe",
    "Halloway",  "Ivesdale",    "Jessop",      "Kettering",   "Lumley",   "Marchbank", "Nettleford",
    "Orpington", "Pellow",      "Quarrington", "Ravensworth", "Stirrup",  "Tolland"};
const char* const kShipVia[] = {"DHL", "Emery", "FedEx", "UPS", "US Mail"};
const char* const kTerms[] = {"FOB", "Net 30"};
const char* const kPayment[] = {"AmEx", "Check", "COD", "Credit", "MC", "Visa"};
const char* const kOtherContacts[] = {"Mirela Castagne", "Jonas Pettifer", "Odile Varga",
                                      "Bram Huxtable"};

// 1899-12-30 is day 0; 1988-01-01 is day 32143.
constexpr double kBaseDay = 32143;

// At most 12 characters with the three-digit prefixes of kRegions, which fits both buf and the
// 15-character phone columns. The number is zero-padded, so 42 gives 0042.
std::string Phone(Random& r, const char* prefix) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s-555-%04d", prefix, r.Below(10000));
    return buf;
}

Value Text(std::string s) {
    return Value(std::move(s));
}

using RowMaker = std::function<bool(std::vector<Value>&)>;

// Writes the table `def` in `dir` from `next` when `wanted` asks for its file; otherwise runs
// `next` to its end without writing, so the tables made after it draw the same numbers as in
// a full remake.
void Fill(const std::string& dir, const dbe::TableDef& def, const TableFilter& wanted,
          const RowMaker& next) {
    // The filter is asked once, before Create makes the file, so a filter that tests for the
    // file's existence still sees the state from before this table.
    if (!wanted(def.name + ".DB")) {
        // Row makers assign by column index, so even discarded rows need a vector with one slot
        // per field.
        std::vector<Value> scratch(def.fields.size());
        while (next(scratch)) {
        }
        return;
    }
    std::string path = dir + "/" + def.name + ".DB";
    dbe::Table::Create(path, def);
    auto t = dbe::Table::Open(dir, def.name + ".DB");
    t->InsertBatch(next);
}

// Any stat failure counts as absent, and a directory of that name counts as present.
bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

constexpr int kCustomers = 50, kOrders = 200, kEmployees = 40, kFish = 25;

// Strictly increasing, as the primary key needs: the remainder moves by +7 or -6 per step, so
// neighbours differ by 27 or 14. The first numbers are 1000, 1027 and 1041. Orders call this again
// with a random index to name a customer that exists.
double CustNo(int i) {
    return 1000 + i * 20 + (i * 7) % 13;
}
// Gaps of 3, 3, 4 and 2 repeat, giving 2, 5, 8, 12, 14 and so on without duplicates. Orders use
// the same formula to refer to employees.
int EmpNo(int i) {
    return 2 + i * 3 + (i % 4 == 3);
}

// Fills one row by column position in CustomerDef. The key comes from the caller because
// MakeTables and MakeCustomers number their rows differently. How many numbers a row draws depends
// on i, through the optional columns.
void CustomerRow(Random& r, int64_t i, std::vector<Value>& v, double custNo) {
    const Region& reg = kRegions[r.Below(int(std::size(kRegions)))];
    v[0] = custNo;
    v[1] = Text(std::string(r.Pick(kCompanyFirst)) + " " + r.Pick(kCompanySecond));
    v[2] = Text(std::to_string(10 + r.Below(990)) + " " + r.Pick(kStreets));
    // Set for rows 1, 5, 9 and so on; for the others the column is not assigned and no number is
    // drawn.
    if (i % 4 == 1) v[3] = Text("Suite " + std::to_string(100 + r.Below(400)));
    v[4] = Text(r.Pick(kCities));
    v[5] = Text(reg.state);
    v[6] = Text(std::to_string(10000 + r.Below(90000)));
    v[7] = Text(reg.country);
    v[8] = Text(Phone(r, reg.phonePrefix));
    if (i % 3 != 2) v[9] = Text(Phone(r, reg.phonePrefix));
    // Zero is listed twice, so two draws in seven give no tax.
    static const double rates[] = {0, 0, 4.5, 5, 6.25, 7.5, 8.25};
    v[10] = rates[r.Below(int(std::size(rates)))];
    v[11] = Text(std::string(r.Pick(kFirstNames)) + " " + r.Pick(kLastNames));
    // Dates run from 1992-02-09 to 1995-12-09. The second draw is a second of the day, and
    // dividing by a floating-point 86400.0 keeps it as a fraction; integer division would give 0.
    v[12] = kBaseDay + 1500 + r.Below(1400) + r.Below(86400) / 86400.0;
}

// The notes on the fish: sentences of our own, some notes many paragraphs long.
const char* const kNoteOpen[] = {
    "This fish keeps to the sheltered side of the reef, where the current slackens at dusk.",
    "Divers meet it most often in shallow water over sand and broken coral.",
    "A shy species that hides in crevices by day and hunts small shrimp at night.",
    "It gathers in loose schools of a dozen or more along the outer slope.",
    "Young ones shelter among the spines of sea urchins until they are a finger long."};
const char* const kNoteMiddle[] = {
    "Its colours fade quickly when it is startled and return within a minute.",
    "The pattern of bands differs from one fish to the next, so divers can tell them apart.",
    "It grazes on algae and keeps the coral heads of its territory clean.",
    "Pairs defend a patch of rock against fish twice their size.",
    "The fins are edged with a thin pale line that catches the light.",
    "It changes its diet with the seasons, taking more worms in the cool months.",
    "Spawning happens on the nights after a full moon, high in the water.",
    "Its flesh is said to be good to eat, though few people catch it on purpose."};
const char* const kNoteClose[] = {
    "Photographers prize it for its calm manner in front of a lens.",
    "It is common in the region and not considered at risk.",
    "Aquarium keepers find it hardy but quarrelsome with its own kind.",
    "Local fishermen call it by several names, none of them flattering."};

// Fish 7 must be tested first because 7 % 5 is also 2. Only the other long notes (fish 2, 12, 17
// and 22) draw a number for their length, giving 14 to 19 paragraphs.
std::string Notes(Random& r, int fish) {
    // Every fifth fish has a long note (beyond the 4 KB a record image shows); one is very
    // long (beyond 64 KB).
    int paragraphs = fish == 7 ? 220 : fish % 5 == 2 ? 14 + r.Below(6) : 1;
    std::string s;
    for (int p = 0; p < paragraphs; ++p) {
        if (p) s += "\r\n\r\n";
        s += r.Pick(kNoteOpen);
        // The count n is drawn once, when the loop starts, giving 2 to 4 middle sentences; drawing
        // it in the condition would use up a number on each pass.
        for (int k = 0, n = 2 + r.Below(3); k < n; ++k) s += std::string(" ") + r.Pick(kNoteMiddle);
        s += std::string(" ") + r.Pick(kNoteClose);
    }
    return s;
}

struct Fish {
    const char* category;
    const char* common;
    const char* species;
};
// The position in this list decides the species number and the picture seed, so inserting an entry
// renumbers the ones after it.
const Fish kFishList[] = {
    {"Wrasse", "Lantern Wrasse", "Lucernus aurifrons"},
    {"Damselfish", "Copper Damsel", "Pomacion cuprinus"},
    {"Goby", "Sand Sentinel Goby", "Arenogobius vigil"},
    {"Angelfish", "Dusk Angelfish", "Vesperangelus fuscus"},
    {"Butterflyfish", "Twin-spot Butterfly", "Chaetoplex bimaculatus"},
    {"Grouper", "Mottled Reef Grouper", "Epinephora marmorata"},
    {"Snapper", "Ember Snapper", "Lutjanops igneus"},
    {"Triggerfish", "Striped Trigger", "Balistrix lineatus"},
    {"Parrotfish", "Jade Parrotfish", "Scarichthys jadeus"},
    {"Tang", "Sunrise Tang", "Acanthurops aurorae"},
    {"Cardinalfish", "Glass Cardinal", "Apogonella vitrea"},
    {"Blenny", "Whiskered Blenny", "Blenniops barbatus"},
    {"Pufferfish", "Freckled Puffer", "Tetrodia lentiginosa"},
    {"Moray", "Ribbon Moray", "Muraenops taeniatus"},
    {"Boxfish", "Honeycomb Box", "Ostracina favosa"},
    {"Hawkfish", "Scarlet Hawkfish", "Cirrhitops coccineus"},
    {"Goatfish", "Bearded Goatfish", "Mullichthys barbatus"},
    {"Squirrelfish", "Lamp-eye Squirrel", "Holocentrops lampas"},
    {"Filefish", "Lace Filefish", "Monacanthops reticulatus"},
    {"Jack", "Silver Runner", "Caranxella argentea"},
    {"Surgeonfish", "Ashen Surgeon", "Acanthurella cinerea"},
    {"Ray", "Spotted Eagle Skate", "Aetobatops guttatus"},
    {"Shark", "Reef Whitetip", "Triaenops albimarginatus"},
    {"Basslet", "Royal Dusk Basslet", "Grammatops regalis"},
    {"Seahorse", "Thorny Seahorse", "Hippocampella spinosa"},
};
// The BIOLIFE row maker indexes the list up to kFish - 1; a shorter list would be read past its
// end and a longer one cut short.
static_assert(std::size(kFishList) == kFish);

} // namespace

// Field order is a contract with CustomerRow, which writes v[0] to v[12] by position; moving a
// field here means changing the indexes there.
dbe::TableDef CustomerDef() {
    return {"CUSTOMER",
            {{"CustNo", FieldType::Float, 0, true},
             {"Company", FieldType::String, 30},
             {"Addr1", FieldType::String, 30},
             {"Addr2", FieldType::String, 30},
             {"City", FieldType::String, 15},
             {"State", FieldType::String, 20},
             {"Zip", FieldType::String, 10},
             {"Country", FieldType::String, 20},
             {"Phone", FieldType::String, 15},
             {"FAX", FieldType::String, 15},
             {"TaxRate", FieldType::Float},
             {"Contact", FieldType::String, 20},
             {"LastInvoiceDate", FieldType::DateTime}},
            {{"", {"CustNo"}, dbe::ixPrimary}, {"ByCompany", {"Company"}, dbe::ixCaseInsensitive}}};
}

// Columns match v[0] to v[9] in MakeTables. With 200 orders over 50 customers and 40 employees,
// both CustNo and EmpNo must repeat, so neither can be a unique key.
dbe::TableDef OrdersDef() {
    return {
        "ORDERS",
        {{"OrderNo", FieldType::Float, 0, true},
         {"CustNo", FieldType::Float, 0, true},
         {"SaleDate", FieldType::DateTime},
         {"ShipDate", FieldType::DateTime},
         {"EmpNo", FieldType::Integer, 0, true},
         {"ShipToContact", FieldType::String, 20},
         {"ShipVIA", FieldType::String, 7},
         {"Terms", FieldType::String, 6},
         {"PaymentMethod", FieldType::String, 7},
         {"AmountPaid", FieldType::Currency}},
        {{"", {"OrderNo"}, dbe::ixPrimary}, {"CustNo", {"CustNo"}, 0}, {"EmpNo", {"EmpNo"}, 0}}};
}

// Two columns form the byName index because last names repeat: MakeTables gives each of the 20
// last names to two employees.
dbe::TableDef EmployeeDef() {
    return {"EMPLOYEE",
            {{"EmpNo", FieldType::Integer, 0, true},
             {"LastName", FieldType::String, 20, true},
             {"FirstName", FieldType::String, 15, true},
             {"PhoneExt", FieldType::String, 4},
             {"HireDate", FieldType::DateTime},
             {"Salary", FieldType::Float}},
            {{"", {"EmpNo"}, dbe::ixPrimary},
             {"byName", {"LastName", "FirstName"}, dbe::ixCaseInsensitive}}};
}

// Columns match v[0] to v[7] in MakeTables. The Graphic column receives two layouts, a bare bitmap
// file or one behind the header from WithPictureHeader.
dbe::TableDef BioLifeDef() {
    return {"BIOLIFE",
            {{"Species No", FieldType::Float, 0, true},
             {"Category", FieldType::String, 15},
             {"Common_Name", FieldType::String, 30},
             {"Species Name", FieldType::String, 40},
             {"Length (cm)", FieldType::Float},
             {"Length_In", FieldType::Float},
             {"Notes", FieldType::Memo, 50},
             {"Graphic", FieldType::Graphic}},
            {{"", {"Species No"}, dbe::ixPrimary},
             {"ByCommonName", {"Common_Name"}, dbe::ixCaseInsensitive}}};
}

// Returns a complete 8-bit BMP file as bytes. It has a generator of its own, so the picture
// depends only on the arguments and takes no numbers from the sequence that fills the tables. Both
// width and height must be positive.
std::string DrawFish(uint32_t seed, int width, int height) {
    Random r(seed);
    // Palette: 0-15 a gradient of water, then body, belly, band, fin, eye white, pupil.
    uint8_t palette[256][4] = {};
    for (int i = 0; i < 16; ++i) {
        palette[i][0] = uint8_t(120 + i * 8); // blue
        palette[i][1] = uint8_t(60 + i * 6);  // green
        palette[i][2] = uint8_t(10 + i * 2);  // red
    }
    // Takes red, green, blue but stores blue first, the order of a BMP palette entry; the fourth
    // byte stays 0.
    auto setColour = [&](int index, int red, int green, int blue) {
        palette[index][0] = uint8_t(blue), palette[index][1] = uint8_t(green);
        palette[index][2] = uint8_t(red);
    };
    int hue = r.Below(6);
    static const int bodies[6][3] = {{250, 170, 30}, {230, 60, 50},   {250, 230, 60},
                                     {90, 200, 120}, {200, 120, 230}, {240, 140, 170}};
    setColour(16, bodies[hue][0], bodies[hue][1], bodies[hue][2]);
    setColour(17, 255, 240, 210);
    setColour(18, 30, 30, 60 + r.Below(120));
    // Tail and fin take the body colour two places further on, wrapping at 6, so they always
    // differ from the body's own.
    setColour(19, bodies[(hue + 2) % 6][0], bodies[(hue + 2) % 6][1], bodies[(hue + 2) % 6][2]);
    setColour(20, 255, 255, 255);
    setColour(21, 0, 0, 0);
    setColour(22, 210, 190, 140); // sand

    std::vector<uint8_t> px(size_t(width) * size_t(height));
    // The centre and the half-axes a and b are fractions of the picture size. At 160 by 100 the
    // body is centred at x 76.8 to 88 and y 45 to 54, with a from 41.6 to 52.8 and b from 18 to
    // 27.
    double cx = width * (0.48 + r.Below(8) / 100.0), cy = height * (0.45 + r.Below(10) / 100.0);
    double a = width * (0.26 + r.Below(8) / 100.0), b = height * (0.18 + r.Below(10) / 100.0);
    int bands = 1 + r.Below(4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t c = uint8_t(15 - (y * 15) / height); // lighter water near the top
            // From here on later assignments to c win: sand over water, tail and fin over sand,
            // body over those, then the bands and last the eye. The sand's edge is a wave of 3
            // pixels either way around 88% of the height.
            if (y > height * 0.88 + 3 * std::sin(x * 0.15)) c = 22;
            // Scaled so that the body is the unit circle; dy grows downwards, so negative values
            // are above the centre.
            double dx = (x - cx) / a, dy = (y - cy) / b;
            // Distance to the left of a point at 0.9 of the half-length. Starting inside the
            // ellipse leaves no gap, since the body is painted over the overlap; the triangle
            // widens away from the fish, whose head is on the right.
            double tailX = cx - a * 0.9 - x; // tail: a triangle behind the body
            bool tail =
                tailX > 0 && tailX < a * 0.55 && std::fabs(y - cy) < tailX * 0.9 * b / a + 2;
            bool fin = dy < -0.8 && dy > -1.6 && std::fabs(dx) < 0.45 + (dy + 1.6) * 0.3;
            if (tail || fin) c = 19;
            if (dx * dx + dy * dy <= 1) {
                c = dy > 0.35 ? 17 : 16;
                // Maps the body's length to 0 up to bands + 1 and paints a stripe within 0.09 of a
                // whole number. With 2 bands, dx = -1/3 gives 1, the middle of the first stripe;
                // the test for 0.5 leaves out the one at 0, the tail end.
                double band = (dx + 1) * (bands + 1) / 2; // vertical bands across the body
                if (std::fabs(band - std::round(band)) < 0.09 && band > 0.5) c = 18;
                // Both axes are divided by 0.22 of b, so the eye is round whatever the body's
                // shape. The pupil takes squared distances up to 0.3, about 0.55 of the eye's
                // radius.
                double ex = (x - (cx + a * 0.6)) / (b * 0.22),
                       ey = (y - (cy - b * 0.25)) / (b * 0.22);
                if (ex * ex + ey * ey <= 1) c = ex * ex + ey * ey <= 0.3 ? 21 : 20;
            }
            px[size_t(height - 1 - y) * size_t(width) + size_t(x)] = c; // rows bottom-up
        }
    }
    // BMP rows are padded to a multiple of 4 bytes: 160 stays 160, 161 would become 164.
    int stride = (width + 3) & ~3;
    // File header, info header and palette make 1078 bytes, so a 160 by 100 picture is 17078 bytes
    // long.
    uint32_t bitsOffset = 14 + 40 + 256 * 4;
    uint32_t fileSize = bitsOffset + uint32_t(stride * height);
    std::string f;
    // Bytes are written one by one, low byte first, so the file is little-endian on any machine
    // and no struct padding can slip in.
    auto u16 = [&](uint32_t v) { f += char(v & 0xff), f += char((v >> 8) & 0xff); };
    auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    f += "BM";
    u32(fileSize), u32(0), u32(bitsOffset);
    // Info header: its own size, width, height, one plane, 8 bits per pixel, no compression. A
    // positive height declares rows stored bottom-up, which is why px was filled in that order.
    u32(40), u32(uint32_t(width)), u32(uint32_t(height)), u16(1), u16(8), u32(0);
    // 3780 pixels per metre is about 96 per inch.
    u32(uint32_t(stride * height)), u32(3780), u32(3780), u32(256), u32(0);
    for (auto& q : palette) f.append(reinterpret_cast<const char*>(q), 4);
    for (int y = 0; y < height; ++y) {
        f.append(reinterpret_cast<const char*>(&px[size_t(y) * size_t(width)]), size_t(width));
        f.append(size_t(stride - width), '\0');
    }
    return f;
}

std::string WithPictureHeader(const std::string& bitmap) {
    // Built from a list of characters because a plain string literal would end at its first NUL.
    std::string h = {'\x01', '\x00', '\x00', '\x01'};
    uint32_t n = uint32_t(bitmap.size());
    // The bitmap's length follows, low byte first: 17078 becomes B6 42 00 00. The header is thus 8
    // bytes, the offset at which dbdump looks for the bitmap.
    for (int i = 0; i < 4; ++i) h += char((n >> (8 * i)) & 0xff);
    return h + bitmap;
}

// Checks presence only; no file is opened, so a damaged table still counts.
bool DemoDatabaseExists(const std::string& dir) {
    for (const char* f : kTableFiles)
        if (!FileExists(dir + "/" + f)) return false;
    return true;
}

void MakeDemoDatabase(const std::string& dir) {
    MakeTables(dir, [](const std::string&) { return true; });
}

void MakeMissingTables(const std::string& dir) {
    // Every present file must be a table before anything is written.
    for (const char* f : kTableFiles) {
        if (!FileExists(dir + "/" + f)) continue;
        try {
            // Opened only to see whether it raises; the result is dropped at once. An engine error
            // is raised again with advice on how to remake the database, before any table has been
            // created.
            dbe::Table::Open(dir, f, true);
        } catch (const EDBEngineError& e) {
            throw EDBEngineError(e.Message() + "; 'mkdemodb " + dir + "' remakes the database");
        }
    }
    // Tables already present are still run through their row makers without writing, so the
    // missing ones get the values of a full remake.
    MakeTables(dir, [&](const std::string& file) { return !FileExists(dir + "/" + file); });
}

void MakeTables(const std::string& dir, const TableFilter& wanted) {
    // The result is ignored because the directory may already exist. Only the last part of the
    // path is created, so its parent must be there.
    mkdir(dir.c_str(), 0755);
    // One sequence runs through all four tables in this order. Reordering them, or changing the
    // draws of one, changes the contents of those that follow.
    Random r(kSeed);

    // Shared by the four row makers, which capture it by reference; it must be reset before each
    // Fill, or the next table would start at the previous one's count.
    int i = 0;
    Fill(dir, CustomerDef(), wanted, [&](std::vector<Value>& v) {
        if (i == kCustomers) return false;
        CustomerRow(r, i, v, CustNo(i));
        return ++i, true;
    });

    i = 0;
    Fill(dir, EmployeeDef(), wanted, [&](std::vector<Value>& v) {
        if (i == kEmployees) return false;
        // The cast picks the variant's integer alternative, the one that readers of an Integer
        // field ask for.
        v[0] = int64_t(EmpNo(i));
        // Walk the last names so that a few repeat with different first names (for byName).
        v[1] = Text(kLastNames[(i * 7) % std::size(kLastNames)]);
        // Rows i and i + 20 share a last name, but their first names lie 100 % 24 = 4 places
        // apart: rows 0 and 20 take entries 3 and 7.
        v[2] = Text(kFirstNames[(i * 5 + 3) % std::size(kFirstNames)]);
        v[3] = Text(std::to_string(100 + r.Below(900)));
        // Hire dates rise with the number, since the 37-day step exceeds the random 0 to 29 days.
        v[4] = kBaseDay - 200 + i * 37 + r.Below(30);
        v[5] = double(24000 + r.Below(60) * 500);
        return ++i, true;
    });

    i = 0;
    Fill(dir, OrdersDef(), wanted, [&](std::vector<Value>& v) {
        if (i == kOrders) return false;
        // Each order has its own 9-day window and, below, its own pair of numbers: 1001 or 1002,
        // then 1003 or 1004. Numbers are therefore unique and rise together with the sale dates.
        double sale = kBaseDay + 1200 + i * 9 + r.Below(9);
        v[0] = double(1001 + i * 2 + r.Below(2));
        v[1] = CustNo(r.Below(kCustomers));
        v[2] = sale;
        v[3] = sale + 1 + r.Below(12);
        v[4] = int64_t(EmpNo(r.Below(kEmployees)));
        int contact = r.Below(10);
        // Four in ten get the first name, four in ten the text "False" (a string, not a Boolean)
        // and two in ten another contact; only these last draw a second number.
        v[5] = Text(contact < 4   ? "Tomas Brunwald"
                    : contact < 8 ? "False"
                                  : kOtherContacts[r.Below(int(std::size(kOtherContacts)))]);
        v[6] = Text(r.Pick(kShipVia));
        v[7] = Text(r.Pick(kTerms));
        v[8] = Text(r.Pick(kPayment));
        // Amounts lie between 50.00 and 9049.99; rounding to whole cents clears what the
        // floating-point sum may add.
        v[9] = std::round((50 + r.Below(900000) / 100.0) * 100) / 100;
        return ++i, true;
    });

    i = 0;
    Fill(dir, BioLifeDef(), wanted, [&](std::vector<Value>& v) {
        if (i == kFish) return false;
        const Fish& f = kFishList[i];
        double cm = 8 + r.Below(900) / 10.0;
        v[0] = double(90010 + i * 10);
        v[1] = Text(f.category);
        v[2] = Text(f.common);
        v[3] = Text(f.species);
        v[4] = cm;
        // Derived from the centimetres rather than drawn, so the two lengths agree: 8 cm gives
        // 3.15 inches.
        v[5] = std::round(cm / 2.54 * 100) / 100;
        v[6] = Text(Notes(r, i));
        // Seeded by the fish's position, so each picture differs yet leaves r untouched. Widths
        // cycle through 160, 168 and 176.
        std::string picture = DrawFish(uint32_t(kSeed) + uint32_t(i), 160 + (i % 3) * 8, 100);
        // Fish 0, 3, 6 and so on get the 8-byte header, so the table holds both layouts.
        v[7] = Text(i % 3 == 0 ? WithPictureHeader(picture) : picture);
        return ++i, true;
    });
}

void MakeCustomers(const std::string& path, int64_t rows) {
    // Without a slash the directory is "." and, further down, rfind returns npos, whose + 1 wraps
    // to 0 and keeps the whole path as the file name.
    std::string dir = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
    dbe::TableDef def = CustomerDef();
    dbe::Table::Create(path, def);
    auto t = dbe::Table::Open(dir, path.substr(path.rfind('/') + 1));
    // With the seed and the row code of MakeTables, the first 50 rows repeat its customers in all
    // but CustNo.
    Random r(kSeed);
    int64_t i = 0;
    t->InsertBatch([&](std::vector<Value>& v) {
        // The end test is for equality, so rows must not be negative; 0 gives an empty table.
        if (i == rows) return false;
        // Keys are simply 1, 2, 3 and so on, unique for any number of rows.
        CustomerRow(r, i, v, double(i + 1));
        return ++i, true;
    });
}

} // namespace demodb
