/*
 * Checks how TReader turns the text of a form into components: values, references between
 * components, events, fields, Loaded calls and errors. Valid input comes from one form file and
 * from short texts in the tests, and the results are compared with the components the read leaves
 * behind. Bad input must end in an EReadError whose message is compared, mostly in full, with the
 * expected file, line and reason. The fixture registers the classes and clears a shared log of
 * Loaded calls before each test, so the tests do not depend on the order they run in.
 */
#include "platform/vcl/FormReader.h"

#include "TestComponents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

using namespace testvcl;

namespace {

// The expected values, the component order and the starting text for the random mutations all
// depend on this one file, so a change to it has to be matched in several tests.
const String kFormPath = String(PLX_FIXTURES_DIR) + "/vcl/TestForm.dfm";

// Reads in binary mode so that line ends and control characters arrive unchanged. A file that
// cannot be opened gives an empty string, not an error, so the caller has to check for that.
String fixtureText() {
    std::ifstream in(kFormPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class FormReader : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs once per test within one process, so registering the same classes again must do no
        // harm.
        RegisterTestClasses();
        // The log outlives a test. The Loaded test compares the whole list, so entries left by an
        // earlier read would break it.
        LoadedLog().clear();
    }
    // The message of the EReadError that reading `text` into a fresh form raises; the failed
    // read leaves the form as it was.
    static std::string readError(const String& text) {
        // The form is new for each text, so nothing from one case can cause a duplicate name or a
        // stale reference in the next.
        TTestForm form(nullptr);
        try {
            TReader::ReadRootComponent(&form, text, "t.dfm");
        } catch (const EReadError& e) {
            EXPECT_EQ(form.ComponentCount(), 0) << text;
            EXPECT_TRUE(form.ComponentState().Empty()) << text;
            return e.what();
        }
        // Returned when the read succeeds, so a missing error shows up as an ordinary mismatch in
        // the caller's comparison. Exceptions of other types are not caught here and fail the
        // test.
        return "(no error)";
    }
};

TEST_F(FormReader, ReadsValuesNestedPropertiesListsAndBinary) {
    TTestForm form(nullptr);
    TReader::ReadRootComponentFile(&form, kFormPath);
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(form.Left, 219);
    EXPECT_EQ(form.Top, -8);
    EXPECT_EQ(form.Width(), 623);
    EXPECT_EQ(form.Caption, "Demo of 'forms'");
    EXPECT_EQ(form.Font.Height, -13);
    EXPECT_TRUE(form.Font.Style.Empty());
    // The five are Label1, Panel1, Panel2, a panel without a name, and Source1. This is an ASSERT
    // because the code below reaches the unnamed panel by its index.
    ASSERT_EQ(form.ComponentCount(), 5);

    auto* label = As<TTestLabel>(form.FindComponent("Label1"));
    auto* panel = As<TTestPanel>(form.FindComponent("Panel1"));
    auto* inner = As<TTestPanel>(form.FindComponent("Panel2"));
    auto* source = As<TTestSource>(form.FindComponent("Source1"));
    // Stops the test if a lookup gave null, since the checks below dereference these pointers.
    ASSERT_TRUE(label && panel && inner && source);
    EXPECT_EQ(label->Caption, "&Company\t54\r\nx");
    EXPECT_EQ(label->Color, clAqua);
    EXPECT_EQ(panel->Caption, "A long caption that the design tool split over two lines");
    EXPECT_EQ(panel->Align, alTop);
    EXPECT_EQ(panel->BevelInner, bvRaised);
    EXPECT_EQ(panel->Color, 0x00FF00);
    EXPECT_EQ(panel->Cursor, crArrow);
    EXPECT_EQ(inner->Cursor, crIBeam);
    EXPECT_EQ(panel->Font.Color, clBlue);
    EXPECT_EQ(panel->Font.Height, -24);
    EXPECT_EQ(panel->Font.Name, "Arial");
    EXPECT_EQ(panel->Font.Style, (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(panel->Tag(), 15);
    EXPECT_DOUBLE_EQ(panel->Ratio, 1.5);
    EXPECT_FALSE(panel->Visible);
    EXPECT_EQ(panel->Items.Text(), "Introduction\r\nMain Demo\r\nLookups, CheckBoxes, ...\r\n");
    EXPECT_EQ(panel->Picture.Data, (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0x0D, 0xFF, 0x00}));
    EXPECT_TRUE(source->Active);

    // Nesting gives the parent; every component belongs to the root, the unnamed one too.
    EXPECT_EQ(label->Parent, &form);
    EXPECT_EQ(inner->Parent, panel);
    // A component without a name cannot be looked up by name. It is the fourth one made, after
    // Label1, Panel1 and Panel2, hence index 3.
    auto* page = As<TTestPanel>(form.Components(3));
    EXPECT_EQ(page->Name(), "");
    EXPECT_EQ(page->Caption, "unnamed page");
    EXPECT_EQ(page->Parent, panel);
    for (int i = 0; i < form.ComponentCount(); ++i)
        EXPECT_TRUE(form.Components(i)->ComponentState().Empty());
    EXPECT_TRUE(form.ComponentState().Empty());
}

TEST_F(FormReader, ResolvesReferencesAndBindsEvents) {
    TTestForm form(nullptr);
    TReader::ReadRootComponentFile(&form, kFormPath);
    auto* label = As<TTestLabel>(form.FindComponent("Label1"));
    auto* panel = As<TTestPanel>(form.FindComponent("Panel1"));
    auto* inner = As<TTestPanel>(form.FindComponent("Panel2"));
    // Panel2 is read after Label1 refers to it.
    EXPECT_EQ(label->FocusControl, inner);
    EXPECT_EQ(panel->DataSource, form.FindComponent("Source1"));
    ASSERT_TRUE(static_cast<bool>(panel->OnClick));
    // Calling the events shows more than that they are set: each call must reach the form's own
    // handler, which records the sender in clicks.
    panel->OnClick(panel);
    inner->OnClick(inner);
    EXPECT_EQ(form.clicks, (std::vector<TObject*>{panel, inner}));
    // An event that was given no handler stays empty and tests as false.
    EXPECT_FALSE(static_cast<bool>(label->OnClick));
    // A reference is a plain pointer that removal clears.
    delete form.FindComponent("Source1");
    EXPECT_EQ(panel->DataSource, nullptr);
}

TEST_F(FormReader, LoadedRunsInCreationOrderAfterEveryReferenceExists) {
    TTestForm form(nullptr);
    TReader::ReadRootComponentFile(&form, kFormPath);
    const auto& log = LoadedLog();
    std::vector<std::string> names;
    // Keeps the names in call order. The root comes first and the unnamed panel appears as an
    // empty string.
    for (const auto& e : log) names.push_back(e.name);
    // Source1 is not a control and logs nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"TestForm", "Label1", "Panel1", "Panel2", ""}));
    for (const auto& e : log) {
        EXPECT_FALSE(e.state.Contains(csLoading)) << e.name; // cleared by the base Loaded
        EXPECT_FALSE(e.state.Contains(csReading)) << e.name;
    }
    // Entry 0 is the root, so entry 1 is Label1. Panel2 comes later in the text, so the link can
    // only be there if references are resolved before the first Loaded call.
    EXPECT_TRUE(log[1].referenceResolved); // Label1 already points to Panel2
}

// Published fields take the component of their name as it is made; a component of another
// class, or a field the form leaves without one, is refused naming the file, and the failed
// read leaves no field pointing at a freed component.
TEST_F(FormReader, SetsThePublishedFieldsOfTheRootAndRefusesWrongOrMissingOnes) {
    auto text = [](const char* panelClass, bool withLabel) {
        return String("object F: TTestFieldForm\n") +
               (withLabel ? "  object Label1: TTestLabel\n  end\n" : "") +
               "  object Panel1: " + panelClass + "\n    object Inner: TTestPanel\n    end\n" +
               "  end\nend\n";
    };
    {
        TTestFieldForm form(nullptr);
        TReader::ReadRootComponent(&form, text("TTestPanel", true), "f.dfm");
        EXPECT_EQ(form.Panel1, form.FindComponent("Panel1"));
        EXPECT_EQ(form.Label1, form.FindComponent("Label1"));
        ASSERT_NE(form.Panel1, nullptr);
        // The lower-case name is deliberate: the lookup must find the field Panel1 whatever the
        // case.
        const TFieldInfo* f = FindFieldInfo(TTestFieldForm::StaticClass(), "panel1");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Get(&form), form.Panel1);
    }
    struct Case {
        String text;
        const char* message;
    };
    // The wrong class is noticed at the component, so that message has a line. A field left
    // without a component belongs to no line, so that message names only the file.
    const Case cases[] = {
        {text("TTestLabel", true),
         "f.dfm:4: component Panel1 is a TTestLabel, expected a TTestPanel for field Panel1 of "
         "TTestFieldForm"},
        {text("TTestPanel", false), "f.dfm: no component for field Label1 of TTestFieldForm"},
    };
    for (const Case& c : cases) {
        TTestFieldForm form(nullptr);
        try {
            TReader::ReadRootComponent(&form, c.text, "f.dfm");
            // Records the failure without leaving the function, so the remaining case still runs.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(form.ComponentCount(), 0);
        // In the second case Panel1 was a valid match before the missing Label1 was noticed, and
        // in the first case the same is true of Label1. Both fields must be null again whichever
        // one caused the error.
        EXPECT_EQ(form.Panel1, nullptr);
        EXPECT_EQ(form.Label1, nullptr);
    }
}

// The graphics classes' stored properties: a real font and a bitmap's Data (a byte count, then
// a Windows bitmap file: here 1 x 1 pixel, 24 bits, red).
TEST_F(FormReader, ReadsFontsAndBitmapDataOfTheGraphicsClasses) {
    const String text = "object F: TTestForm\n"
                        "  object P: TTestPanel\n"
                        "    RealFont.Color = clBlue\n"
                        "    RealFont.Height = -11\n"
                        "    RealFont.Name = 'Arial'\n"
                        "    RealFont.Style = [fsBold]\n"
                        "    Glyph.Data = {\n"
                        "      3A000000424D3A000000000000003600000028000000010000000100\n"
                        "      00000100180000000000040000000000000000000000000000000000\n"
                        "      00000000FF00}\n"
                        "  end\n"
                        "end\n";
    TTestForm form(nullptr);
    TReader::ReadRootComponent(&form, text, "g.dfm");
    auto* p = As<TTestPanel>(form.FindComponent("P"));
    EXPECT_EQ(p->RealFont.Color(), clBlue);
    // Size is derived from the stored Height: at 96 dots per inch, 11 * 72 / 96 = 8.25, which
    // gives 8 points.
    EXPECT_EQ(p->RealFont.Size(), 8);
    EXPECT_EQ(p->RealFont.Name(), "Arial");
    EXPECT_EQ(p->RealFont.Style(), TFontStyles{fsBold});
    ASSERT_EQ(p->Glyph.Width(), 1);
    // A TColor holds red in its lowest byte, so 0x0000FF is red and not blue.
    EXPECT_EQ(p->Glyph.Canvas()->Pixels(0, 0), 0x0000FF);
    // Data that is no bitmap is refused at its line.
    String bad = text;
    // Swaps four hexadecimal digits for four others, so the length still agrees with the byte
    // count and only the content of the bitmap is wrong.
    bad.replace(bad.find("424D"), 4, "4241");
    EXPECT_EQ(readError(bad).rfind("t.dfm:7: ", 0), 0u);
}

TEST_F(FormReader, MakesTheRootFromItsClassWhenNoneIsGiven) {
    // The class named in the text decides what is made, and the caller owns the result. Freeing
    // the root frees L with it.
    std::unique_ptr<TComponent> root = TReader::ReadComponent(
        "object P: TTestPanel\n  Caption = 'x'\n  object L: TTestLabel\n  end\nend\n", "p.dfm");
    auto* p = As<TTestPanel>(root.get());
    EXPECT_EQ(p->Caption, "x");
    EXPECT_EQ(p->ComponentCount(), 1);
    EXPECT_THROW(TReader::ReadComponent("object P: TTestPanel\n  Oops = 1\nend\n", "p.dfm"),
                 EReadError);
}

// An error of Loaded (a table that cannot open) reaches the caller as a read error at the line
// of the component whose Loaded raised, with its own text; a root the read made is freed with
// everything in it, a given root keeps what was read.
TEST_F(FormReader, LoadedErrorsAreReadErrorsAtTheLineOfTheirComponent) {
    const String text = "object P: TTestPanel\n  object S: TTestSource\n    Active = True\n"
                        "    FailToOpen = True\n  end\n  object L: TTestLabel\n  end\nend\n";
    for (bool given : {false, true}) {
        // Made in both rounds but handed to the reader only in the second, so in the first round
        // it must stay empty.
        TTestPanel root(nullptr);
        try {
            if (given)
                TReader::ReadRootComponent(&root, text, "p.dfm");
            else
                TReader::ReadComponent(text, "p.dfm");
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "p.dfm:2: Table does not exist");
        }
        // Unlike an error in the text, a failing Loaded does not undo the read: S and L both stay
        // in a root that the caller supplied.
        EXPECT_EQ(root.ComponentCount(), given ? 2 : 0);
        // L comes after the component whose Loaded failed, yet it too must be out of the loading
        // state.
        for (int i = 0; i < root.ComponentCount(); ++i)
            EXPECT_TRUE(root.Components(i)->ComponentState().Empty());
    }
}

// Messages are compared whole, so rewording one in the reader means changing it here too. Each
// text goes through readError, which also checks that the form is left empty.
TEST_F(FormReader, EveryErrorNamesFileLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"object F: TTestForm\n  Left 10\nend", "t.dfm:2: expected '=' after property name"},
        {"objekt F: TTestForm\nend", "t.dfm:1: expected 'object'"},
        {"object F: TTestForm\n  object X: TNoSuch\n  end\nend", "t.dfm:2: unknown class TNoSuch"},
        {"object F: TTestPanel\nend", "t.dfm:1: expected class TTestForm, found TTestPanel"},
        {"object F: TTestForm\n  Bogus = 1\nend",
         "t.dfm:2: unknown property Bogus of class TTestForm"},
        {"object F: TTestForm\n  Font.Weight = 1\nend",
         "t.dfm:2: unknown property Weight of class TTestFont"},
        {"object F: TTestForm\n\n  Align = alMiddle\nend",
         "t.dfm:3: invalid value alMiddle for property Align"},
        {"object F: TTestForm\n  Visible = Yes\nend",
         "t.dfm:2: invalid value Yes for property Visible (expected True or False)"},
        {"object F: TTestForm\n  Color = clPink\nend",
         "t.dfm:2: invalid value clPink for property Color (not a colour)"},
        {"object F: TTestForm\n  Cursor = crHand\nend",
         "t.dfm:2: invalid value crHand for property Cursor (not a cursor)"},
        {"object F: TTestForm\n  Font.Style = [fsBold, fsWavy]\nend",
         "t.dfm:2: invalid value fsWavy in the set of property Style"},
        {"object F: TTestForm\n  Caption = 12\nend",
         "t.dfm:2: expected a string for property Caption, found an integer"},
        {"object F: TTestForm\n  Left = 'x'\nend",
         "t.dfm:2: expected an integer for property Left, found a string"},
        {"object F: TTestForm\n  Left = 70000\nend",
         "t.dfm:2: value 70000 out of range for property Left"},
        {"object F: TTestForm\n  Width = -1\nend", "t.dfm:2: Width cannot be negative"},
        {"object F: TTestForm\n  Font = 3\nend",
         "t.dfm:2: expected a property of Font (Font.Name = value)"},
        {"object F: TTestForm\n  Caption.Text = 'x'\nend",
         "t.dfm:2: property Caption of class TTestForm has no properties of its own"},
        {"object F: TTestForm\n  FocusControl = Nobody\nend",
         "t.dfm:2: unknown component Nobody for property FocusControl"},
        {"object F: TTestForm\n  object S: TTestSource\n  end\n  FocusControl = S\nend",
         "t.dfm:4: component S is a TTestSource, expected a TTestControl for property "
         "FocusControl"},
        {"object F: TTestForm\n  OnClick = Missing\nend",
         "t.dfm:2: unknown handler Missing for event OnClick (no method of TTestForm)"},
        {"object F: TTestForm\n  OnClick = FormKeyDown\nend",
         "t.dfm:2: handler FormKeyDown does not fit event OnClick"},
        {"object F: TTestForm\n  Caption = 'open\nend", "t.dfm:2: unterminated string"},
        {"object F: TTestForm\n  Caption = 'a' +\nend", "t.dfm:3: expected a string after '+'"},
        {"object F: TTestForm\n  Caption = #300\nend", "t.dfm:2: character code out of range"},
        {"object F: TTestForm\n  Caption = #\nend", "t.dfm:2: expected a character code after '#'"},
        {"object F: TTestForm\n  Tag = $123456789\nend", "t.dfm:2: hexadecimal number too large"},
        {"object F: TTestForm\n  Tag = 12abc\nend", "t.dfm:2: invalid number"},
        {"object F: TTestForm\n  Items.Strings = ('a'\nend",
         "t.dfm:3: expected ')' to close the list"},
        {"object F: TTestForm\n  Items.Strings = ('a' [\nend",
         "t.dfm:2: expected a string, number or identifier in the list"},
        {"object F: TTestForm\n  Font.Style = [fsBold fsItalic]\nend",
         "t.dfm:2: expected ',' or ']' in the set"},
        {"object F: TTestForm\n  object P: TTestPanel\n    Picture.Data = { 0A0 }\n  end\nend",
         "t.dfm:3: odd number of hexadecimal digits in binary data"},
        {"object F: TTestForm\n  object P: TTestPanel\n    Picture.Data = { 0G }\n  end\nend",
         "t.dfm:3: expected hexadecimal digits in binary data"},
        {"object F: TTestForm\n  object P: TTestPanel\n    Items.Strings = ( 1 )\n  end\nend",
         "t.dfm:3: expected a string in the list of property Strings"},
        {"object F: TTestForm\n  object P1: TTestPanel\n  end\n  object p1: TTestLabel\n  end\n"
         "end",
         "t.dfm:4: A component named p1 already exists"},
        {"object F: TTestForm\n  Left = 1\n", "t.dfm:3: expected 'end'"},
        {"object F: TTestForm\nend\nobject G: TTestForm\nend",
         "t.dfm:3: expected end of file after the root's 'end'"},
        {"object F: TTestForm\n  Left = @\nend", "t.dfm:2: invalid character #64"},
        {"object F: TTestForm\n  Left = )\nend", "t.dfm:2: expected a property value"},
        {"object F: TTestForm\n  inherited P: TTestPanel\n  end\nend",
         "t.dfm:2: expected 'object' (inherited and inline objects are not read)"},
        {"object F: TTestForm\n  object : TTestPanel\n  end\nend",
         "t.dfm:2: expected a component name or class name after 'object'"},
        {"object F: TTestForm\n  object P: TTestFont\n  end\nend",
         "t.dfm:2: class TTestFont cannot be made by name"},
        {"", "t.dfm:1: expected 'object'"},
    };
    // Prints the input with a mismatch and carries on, so one run shows all the cases that fail.
    for (const Case& c : cases) EXPECT_EQ(readError(c.text), c.message) << c.text;
}

TEST_F(FormReader, RefusesNestingBeyondTheLimit) {
    String text = "object F: TTestForm\n";
    // The objects have no names, so they cannot clash, and none is closed. The depth limit must
    // therefore be hit before the missing 'end' is noticed.
    for (int i = 0; i < 200; ++i) text += "object TTestPanel\n";
    EXPECT_EQ(readError(text), "t.dfm:65: objects nested too deeply");
    // A long run of brackets where a property name is due must be refused at the first one,
    // without any descent into nested sets.
    EXPECT_EQ(readError("object F: TTestForm\n" + String(100000, '[')),
              "t.dfm:2: expected a property name or 'end'");
}

TEST_F(FormReader, AFileThatCannotBeOpenedIsAReadError) {
    TTestForm form(nullptr);
    // A file problem raises the same exception type as bad text, so callers need only one handler.
    EXPECT_THROW(TReader::ReadRootComponentFile(&form, "/nonexistent/x.dfm"), EReadError);
}

// Random damage to a valid form: every outcome is a form read or an EReadError, never a crash, a
// sanitizer report or another exception.
TEST_F(FormReader, SurvivesRandomMutationsOfAValidForm) {
    const String original = fixtureText();
    // With an empty text no edit would be made and the loop would test nothing but empty input.
    ASSERT_FALSE(original.empty());
    // Mostly characters that mean something in a form text, so that many insertions get past the
    // scanner and into the parser.
    const String alphabet = "'#$0123456789-+=:.,[](){}<> \n\tabcdefxyzTobjectendE_";
    // The fixed seed makes a given build produce the same texts on each run, so a failing round
    // can be repeated.
    std::mt19937 rng(20261226);
    int ok = 0, refused = 0;
    for (int round = 0; round < 1500; ++round) {
        String text = original;
        int edits = 1 + static_cast<int>(rng() % 4);
        // Makes one to four edits. An edit can empty the text, and the next one would then compute
        // a remainder by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = rng() % text.size();
            switch (rng() % 5) {
            case 0:
                text.erase(at, 1 + rng() % 8);
                break;
            case 1:
                text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                break;
            case 2:
                // Can be any byte value, including zero and values above 127.
                text[at] = static_cast<char>(rng() % 256);
                break;
            case 3:
                // Copies 1 to 40 characters from elsewhere in the text, which gives duplicate
                // names, repeated properties and unbalanced 'end' lines.
                text.insert(at, text.substr(rng() % text.size(), 1 + rng() % 40));
                break;
            case 4:
                // Cuts the text off at a random point; at 0 nothing is left.
                text.resize(at);
                break;
            }
        }
        // Keeps the log from growing over 1500 reads.
        LoadedLog().clear();
        TTestForm form(nullptr);
        try {
            TReader::ReadRootComponent(&form, text, "m.dfm");
            ++ok;
        } catch (const EReadError& err) {
            ++refused;
            // Even for damaged input the message must begin with the file name passed to the read.
            EXPECT_EQ(String(err.what()).rfind("m.dfm:", 0), 0u) << err.what();
        } catch (const std::exception& err) {
            // Prints the round and the whole damaged text, which is enough to turn the failure
            // into a fixed case.
            ADD_FAILURE() << "round " << round << ": " << err.what() << "\n" << text;
        }
    }
    // Both outcomes occur, so the mutations reach past the first token.
    EXPECT_GT(ok, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
