// FormReader: a lexer and a recursive reader over the text form format, through the registry.
#include "platform/vcl/FormReader.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// --- tokens ---------------------------------------------------------------------------------

enum class Tok { End, Ident, Integer, Float, String, Binary, Char };

// kind tells which of the value fields is filled. line is where the token starts, which for binary
// data can be well before its end.
struct Token {
    Tok kind = Tok::End;
    int line = 1;
    String text; // identifier (dotted names joined), string value, or the char
    int64_t integer = 0;
    double real = 0;
    std::vector<uint8_t> bytes;
};

// Holds references to the text and the file name, so both must outlive it. Tokens are made one at
// a time and every error goes out through fail with its line.
class Lexer {
  public:
    Lexer(const String& text, const String& file) : s_(text), file_(file) {}

    [[noreturn]] void fail(int line, const String& what) const {
        throw EReadError(file_ + ":" + std::to_string(line) + ": " + what);
    }

    Token next() {
        skipBlanks();
        Token t;
        t.line = line_;
        // At the end of the text the token keeps its default kind End, and further calls give End
        // again.
        if (i_ >= s_.size()) return t;
        char c = s_[i_];
        if (isIdentStart(c)) return ident(t);
        // A minus counts only as the start of a number, directly before a digit or '$'. Standing
        // alone it ends up as an invalid character.
        if (isDigit(c) || c == '$' ||
            (c == '-' && i_ + 1 < s_.size() && (isDigit(s_[i_ + 1]) || s_[i_ + 1] == '$')))
            return number(t);
        if (c == '\'' || c == '#') return string(t);
        if (c == '{') return binary(t);
        static const String singles = "=:[](),+<>.;";
        if (singles.find(c) != String::npos) {
            ++i_;
            t.kind = Tok::Char;
            t.text = String(1, c);
            return t;
        }
        // The cast keeps bytes above 127 from being reported as negative numbers.
        fail(line_, "invalid character #" + std::to_string(static_cast<unsigned char>(c)));
    }

  private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isIdentStart(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    static bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c); }
    // Returns -1 for anything that is not a hexadecimal digit, so callers use it as the test as
    // well as the value.
    static int hexValue(char c) {
        if (isDigit(c)) return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void skipBlanks() {
        // Every control character counts as a blank, and lines are counted by the line feed alone,
        // so a CR LF pair is one line.
        while (i_ < s_.size() && static_cast<unsigned char>(s_[i_]) <= ' ') {
            if (s_[i_] == '\n') ++line_;
            ++i_;
        }
    }

    Token& ident(Token& t) {
        t.kind = Tok::Ident;
        for (;;) {
            while (i_ < s_.size() && isIdentChar(s_[i_])) t.text += s_[i_++];
            // A dotted name (Font.Height) is one token.
            if (i_ + 1 < s_.size() && s_[i_] == '.' && isIdentStart(s_[i_ + 1])) {
                t.text += s_[i_++];
                continue;
            }
            return t;
        }
    }

    Token& number(Token& t) {
        bool neg = s_[i_] == '-';
        if (neg) ++i_;
        if (i_ < s_.size() && s_[i_] == '$') {
            ++i_;
            // At most eight digits are accepted, leading zeros included, so the value stays within
            // 32 bits before the sign is applied: $FF gives 255 and -$10 gives -16.
            uint64_t v = 0;
            int digits = 0;
            while (i_ < s_.size() && hexValue(s_[i_]) >= 0) {
                v = v * 16 + static_cast<uint64_t>(hexValue(s_[i_++]));
                if (++digits > 8) fail(line_, "hexadecimal number too large");
            }
            if (digits == 0) fail(line_, "expected hexadecimal digits after '$'");
            t.kind = Tok::Integer;
            t.integer = neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
            return t;
        }
        // The digits are collected without the sign, which is applied to the converted value at
        // the end.
        size_t start = i_;
        while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
        bool real = false;
        if (i_ + 1 < s_.size() && s_[i_] == '.' && isDigit(s_[i_ + 1])) {
            real = true;
            ++i_;
            while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            // An 'e' is an exponent only when digits follow, with or without a sign. Otherwise the
            // position goes back to the 'e', and the check below rejects the number: 1e5 is a
            // Float, 12e an error.
            size_t save = i_++;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (i_ < s_.size() && isDigit(s_[i_])) {
                real = true;
                while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
            } else {
                i_ = save;
            }
        }
        // Without this, 12abc would be read as a number followed by a name.
        if (i_ < s_.size() && isIdentChar(s_[i_])) fail(line_, "invalid number");
        String digits = s_.substr(start, i_ - start);
        if (real) {
            t.kind = Tok::Float;
            t.real = std::strtod(digits.c_str(), nullptr);
            // A value too large for a double, such as 1e999, converts to infinity and is refused
            // here.
            if (!std::isfinite(t.real)) fail(line_, "number out of range");
            if (neg) t.real = -t.real;
            return t;
        }
        // Twelve digits fit easily into 64 bits, so the conversion below cannot overflow. The
        // range of the property itself is checked later, in assign.
        if (digits.size() > 12) fail(line_, "number out of range");
        t.kind = Tok::Integer;
        t.integer = std::stoll(digits);
        if (neg) t.integer = -t.integer;
        return t;
    }

    // Quoted pieces and #nn characters that follow each other without blanks.
    Token& string(Token& t) {
        t.kind = Tok::String;
        // Pieces are joined as long as a quote or '#' follows directly: 'It''s'#13#10'ok' becomes
        // It's, a line break and ok in one token.
        while (i_ < s_.size() && (s_[i_] == '\'' || s_[i_] == '#')) {
            if (s_[i_] == '#') {
                ++i_;
                int v = 0, digits = 0;
                bool hex = i_ < s_.size() && s_[i_] == '$';
                if (hex) ++i_;
                while (i_ < s_.size() && (hex ? hexValue(s_[i_]) >= 0 : isDigit(s_[i_]))) {
                    v = v * (hex ? 16 : 10) + hexValue(s_[i_++]);
                    // Leaving the loop after six digits keeps v far inside an int, so the test
                    // against 255 below sees a true value.
                    if (++digits > 5) break;
                }
                if (digits == 0) fail(line_, "expected a character code after '#'");
                if (v > 255) fail(line_, "character code out of range");
                t.text += static_cast<char>(v);
                continue;
            }
            ++i_;
            for (;;) {
                // A string must close on its own line; longer text is split into pieces joined by
                // '+', which Parser::value puts together.
                if (i_ >= s_.size() || s_[i_] == '\n' || s_[i_] == '\r')
                    fail(line_, "unterminated string");
                if (s_[i_] == '\'') {
                    // Two quotes in a row inside a string stand for one quote character.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                        t.text += '\'';
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                t.text += s_[i_++];
            }
        }
        return t;
    }

    Token& binary(Token& t) {
        t.kind = Tok::Binary;
        ++i_;
        // Holds the first digit of a pair until the second arrives, or -1 when none is waiting.
        // Blanks and line ends may therefore fall between the two digits: 1 and F make 1 * 16 + 15
        // = 31.
        int high = -1;
        for (;;) {
            // Reported at the opening brace, as the line reached at the end of the text would not
            // show where the data began.
            if (i_ >= s_.size()) fail(t.line, "unterminated binary data");
            char c = s_[i_++];
            if (c == '}') break;
            if (c == '\n') ++line_;
            if (static_cast<unsigned char>(c) <= ' ') continue;
            int v = hexValue(c);
            if (v < 0) fail(line_, "expected hexadecimal digits in binary data");
            if (high < 0) {
                high = v;
            } else {
                t.bytes.push_back(static_cast<uint8_t>(high * 16 + v));
                high = -1;
            }
        }
        if (high >= 0) fail(line_, "odd number of hexadecimal digits in binary data");
        return t;
    }

    const String& s_;
    const String& file_;
    size_t i_ = 0;
    int line_ = 1;
};

// --- values ---------------------------------------------------------------------------------

// A property value as read, before it is given to a property.
struct Value {
    // kindName indexes its table by this order, so the two change together. The enumerators
    // Integer and String hide the global names within the struct, which is why the fields below
    // write ::String. A set fills names, a list fills items.
    enum Kind { Integer, Float, String, Ident, Set, List, Binary } kind = Integer;
    int line = 0;
    int64_t integer = 0;
    double real = 0;
    ::String text;
    std::vector<::String> names; // set elements, or list items (strings)
    std::vector<Value> items;    // list items
    std::vector<uint8_t> bytes;
};

const char* kindName(Value::Kind k) {
    static const char* names[] = {"an integer", "a number", "a string",   "an identifier",
                                  "a set",      "a list",   "binary data"};
    return names[k];
}

// The phrases follow the order of TPropKind; a kind added there needs its phrase at the same
// position, or the messages name the wrong kind.
const char* propKindName(TPropKind k) {
    static const char* names[] = {
        "an integer", "a number",          "a string",   "True or False",    "an identifier",
        "a set",      "a colour",          "a cursor",   "a component name", "a handler name",
        "an object",  "a list of strings", "binary data"};
    return names[k];
}

// A component reference waiting for the end of the form, because the component it names may be
// read later than the property. prop is a pointer and not a copy, so the registered property must
// outlast the read.
struct Fixup {
    TObject* instance;
    const TPropInfo* prop;
    String name;
    int line;
};

} // namespace

// --- the reader -----------------------------------------------------------------------------

class TReader::Parser {
  public:
    // Reads the first token, so tok_ holds the next unread token from here on. An error in that
    // token leaves the constructor before any component is made.
    Parser(const String& text, const String& file) : lex_(text, file), file_(file) { advance(); }

    // Reads the whole form into root (made here from its class when root is nil).
    TComponent* read(TComponent* root) {
        int line = tok_.line;
        // The steps have an order: the root gets its loading state before its name and properties,
        // fields are checked once the tree is complete, and references are resolved last, when
        // every component exists.
        expectKeyword("object", "expected 'object'");
        Header h = header();
        if (!root) {
            const TClassEntry* e = FindClassEntry(h.className);
            if (!e || !e->Factory) fail(h.line, "unknown class " + h.className);
            // The root is made without an owner, so it belongs to the caller on success and to
            // unwind on failure.
            root = guarded(line, [&] { return e->Factory(nullptr); });
            madeRoot_ = true;
        } else if (CompareText(root->ClassName(), h.className) != 0) {
            // A given root must be of the class the file names, compared without regard to case.
            fail(h.line, "expected class " + root->ClassName() + ", found " + h.className);
        }
        // Set only once the header has been accepted; before that, unwind finds no root and leaves
        // the caller's object alone.
        root_ = root;
        TReader::setLoadingFor(root, true);
        loaded_.push_back(root);
        lines_.push_back(h.line);
        if (!h.name.empty()) guarded(h.line, [&] { root->SetName(h.name); });
        body(root, 1);
        if (tok_.kind != Tok::End) fail(tok_.line, "expected end of file after the root's 'end'");
        checkFieldsSet();
        resolveFixups();
        // Reading ends here for all components, while their loading state lasts until readForm has
        // run Loaded on each.
        for (TComponent* c : loaded_) TReader::setReadingFor(c, false);
        return root;
    }

    // Frees what a failed read made and clears the root's flags.
    void unwind() {
        // The root's fields are cleared first, so that a root which survives holds no pointers to
        // the components deleted below.
        for (const TFieldInfo* f : fieldsSet_) f->Set(root_, nullptr);
        fieldsSet_.clear();
        // Goes from the newest to the oldest, so a component is deleted before its owner. The
        // other way round, an owner that frees what it owns would leave entries here to be deleted
        // twice.
        for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it) {
            if (*it == root_) continue;
            delete *it;
        }
        loaded_.clear();
        // A root passed in by the caller only loses its loading state; one made by this read is
        // deleted.
        if (root_) {
            TReader::setLoadingFor(root_, false);
            if (madeRoot_) delete root_;
        }
        root_ = nullptr;
    }

    TComponent* root() const { return root_; }
    const std::vector<TComponent*>& made() const { return loaded_; }
    int lineOf(size_t i) const { return lines_[i]; } // the `object` line of made()[i]

  private:
    struct Header {
        String name, className;
        int line;
    };

    [[noreturn]] void fail(int line, const String& what) const { lex_.fail(line, what); }
    void advance() { tok_ = lex_.next(); }

    bool isChar(char c) const { return tok_.kind == Tok::Char && tok_.text[0] == c; }
    // Keywords are plain identifiers to the lexer and are recognised here without regard to case.
    bool isKeyword(const char* w) const {
        return tok_.kind == Tok::Ident && CompareText(tok_.text, w) == 0;
    }
    void expectChar(char c, const String& what) {
        if (!isChar(c)) fail(tok_.line, what);
        advance();
    }
    void expectKeyword(const char* w, const String& what) {
        if (!isKeyword(w)) fail(tok_.line, what);
        advance();
    }
    String expectIdent(const String& what) {
        // A dotted name arrives as one identifier token, so it has to be refused here: component,
        // class and set element names have no dots.
        if (tok_.kind != Tok::Ident || tok_.text.find('.') != String::npos) fail(tok_.line, what);
        String s = tok_.text;
        advance();
        return s;
    }

    // Runs a step that may raise a platform error and reports it at the line.
    template <typename F> auto guarded(int line, F f) -> decltype(f()) {
        // A read error already carries its line and passes unchanged; a platform Exception gets
        // this line with its own text. Exceptions of other types go through untouched.
        try {
            return f();
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            fail(line, e.Message());
        }
    }

    Header header() {
        Header h;
        h.line = tok_.line;
        String first = expectIdent("expected a component name or class name after 'object'");
        // The token after the first name decides its meaning: in "Button1: TButton" it is the
        // component's name, in "TButton" alone the class of an unnamed component.
        if (isChar(':')) {
            advance();
            h.name = first;
            h.line = tok_.line;
            h.className = expectIdent("expected a class name after ':'");
        } else {
            h.className = first;
        }
        return h;
    }

    // Properties, then nested objects, up to the object's 'end'.
    void body(TComponent* self, int depth) {
        // Each round handles one property or one nested object, and the loop accepts them in any
        // order. The matching 'end' is consumed here, so the caller goes on with the token after
        // it.
        for (;;) {
            if (isKeyword("end")) {
                advance();
                return;
            }
            if (isKeyword("object")) {
                int line = tok_.line;
                advance();
                child(self, line, depth + 1);
                continue;
            }
            if (isKeyword("inherited") || isKeyword("inline"))
                fail(tok_.line, "expected 'object' (inherited and inline objects are not read)");
            if (tok_.kind == Tok::End) fail(tok_.line, "expected 'end'");
            if (tok_.kind != Tok::Ident) fail(tok_.line, "expected a property name or 'end'");
            property(self);
        }
    }

    void child(TComponent* parent, int line, int depth) {
        // body and child call each other for each level of nesting, so this limit also bounds the
        // use of the stack. The root counts as 1 and its direct children as 2.
        if (depth > TReader::MaxDepth) fail(line, "objects nested too deeply");
        Header h = header();
        const TClassEntry* e = FindClassEntry(h.className);
        if (!e) fail(h.line, "unknown class " + h.className);
        if (!e->Factory) fail(h.line, "class " + h.className + " cannot be made by name");
        // A parent can claim ownership of its children, as a notebook does for its pages; without
        // such a claim the root owns the component.
        TComponent* owner = parent->GetChildOwner();
        if (!owner) owner = root_;
        TComponent* c = guarded(h.line, [&] { return e->Factory(owner); });
        // Recorded right after creation, so that a failure in any later step still lets unwind
        // free it.
        loaded_.push_back(c);
        lines_.push_back(h.line);
        // The state comes before the name and the parent, because controls look at it when they
        // are placed: a notebook tells a page that was read from its starting page by it.
        TReader::setLoadingFor(c, true);
        if (!h.name.empty()) guarded(h.line, [&] { c->SetName(h.name); });
        setField(c, h);
        // The parent is set before the body is read, so properties and nested objects meet a
        // component already in its place.
        guarded(h.line, [&] { c->SetParentComponent(parent); });
        body(c, depth);
    }

    // Stores a component in the root's published field of its name, when there is one.
    void setField(TComponent* c, const Header& h) {
        if (h.name.empty()) return;
        const TFieldInfo* f = FindFieldInfo(root_->ClassType(), h.name);
        if (!f) return;
        // The field expects a certain class, so a component of another class is refused before its
        // pointer is stored.
        if (!c->InheritsFrom(f->FieldClass))
            fail(h.line, "component " + h.name + " is a " + h.className + ", expected a " +
                             f->FieldClass->Name + " for field " + f->Name + " of " +
                             root_->ClassName());
        f->Set(root_, c);
        // Kept for two uses: checkFieldsSet finds the fields left without a component, and unwind
        // clears those that were set.
        fieldsSet_.push_back(f);
    }

    // Every published field of the root must have had its component.
    void checkFieldsSet() const {
        // The message has no line, as a missing component has no place in the file. The error
        // makes readForm undo the whole read.
        for (const TFieldInfo* f : GetFieldList(root_->ClassType()))
            if (std::find(fieldsSet_.begin(), fieldsSet_.end(), f) == fieldsSet_.end())
                throw EReadError(file_ + ": no component for field " + f->Name + " of " +
                                 root_->ClassName());
    }

    // Name ['.' Name]* '=' value
    void property(TComponent* self) {
        int line = tok_.line;
        String path = tok_.text;
        advance();
        expectChar('=', "expected '=' after property name");
        // The value is read before the property is looked up, so the tokens of an ignored property
        // are consumed too and reading goes on behind it.
        Value v = value();
        // Walk the nested objects of a dotted name.
        TObject* target = self;
        size_t start = 0;
        // For Font.Height the first round finds Font, an object property, and moves target to the
        // object it holds; the second finds Height there and assigns it. All parts but the last
        // must be object properties.
        for (;;) {
            size_t dot = path.find('.', start);
            String part = path.substr(start, dot == String::npos ? String::npos : dot - start);
            const TPropInfo* p = FindPropInfo(target->ClassType(), part);
            if (!p) {
                // Only a plain name on the component itself can be ignored; the same name inside a
                // dotted path is an error.
                if (dot == String::npos && target == self && TReader::IsIgnoredProperty(part))
                    return;
                fail(line, "unknown property " + part + " of class " + target->ClassName());
            }
            if (dot == String::npos) {
                assign(target, *p, v, line);
                return;
            }
            if (p->Kind != pkObject)
                fail(line, "property " + part + " of class " + target->ClassName() +
                               " has no properties of its own");
            TObject* inner = guarded(line, [&] { return p->GetObj(target); });
            if (!inner) fail(line, "property " + part + " holds no object");
            target = inner;
            start = dot + 1;
        }
    }

    // On return tok_ is the first token after the value. Nothing is checked against a property
    // here; assign does that.
    Value value() {
        Value v;
        v.line = tok_.line;
        switch (tok_.kind) {
        case Tok::Integer:
            v.kind = Value::Integer;
            v.integer = tok_.integer;
            advance();
            return v;
        case Tok::Float:
            v.kind = Value::Float;
            v.real = tok_.real;
            advance();
            return v;
        case Tok::String:
            v.kind = Value::String;
            v.text = tok_.text;
            advance();
            // 'long ' + 'string' across lines.
            while (isChar('+')) {
                advance();
                if (tok_.kind != Tok::String) fail(tok_.line, "expected a string after '+'");
                v.text += tok_.text;
                advance();
            }
            return v;
        case Tok::Ident:
            v.kind = Value::Ident;
            v.text = tok_.text;
            advance();
            return v;
        case Tok::Binary:
            v.kind = Value::Binary;
            // The bytes can be moved out because advance replaces the token at once.
            v.bytes = std::move(tok_.bytes);
            advance();
            return v;
        case Tok::Char:
            if (isChar('[')) return setValue();
            if (isChar('(')) return listValue();
            break;
        case Tok::End:
            break;
        }
        fail(tok_.line, "expected a property value");
    }

    Value setValue() {
        Value v;
        v.kind = Value::Set;
        v.line = tok_.line;
        advance();
        // An empty set is valid and assigns no bits. After a comma a name is required, so "[a,]"
        // is an error.
        if (isChar(']')) {
            advance();
            return v;
        }
        for (;;) {
            v.names.push_back(expectIdent("expected an identifier in the set"));
            if (isChar(']')) {
                advance();
                return v;
            }
            expectChar(',', "expected ',' or ']' in the set");
        }
    }

    Value listValue() {
        Value v;
        v.kind = Value::List;
        v.line = tok_.line;
        advance();
        // Items stand one after another without commas. Since value joins strings with '+', a long
        // line split into pieces is still one item.
        while (!isChar(')')) {
            if (tok_.kind == Tok::End) fail(tok_.line, "expected ')' to close the list");
            // Admitting only simple tokens keeps lists and sets from nesting, so value does not
            // recurse further.
            if (tok_.kind != Tok::String && tok_.kind != Tok::Integer && tok_.kind != Tok::Float &&
                tok_.kind != Tok::Ident)
                fail(tok_.line, "expected a string, number or identifier in the list");
            v.items.push_back(value());
        }
        advance();
        return v;
    }

    [[noreturn]] void wrongValue(const TPropInfo& p, const Value& v) const {
        fail(v.line, "expected " + String(propKindName(p.Kind)) + " for property " + p.Name +
                         ", found " + kindName(v.kind));
    }

    // Checks the kind of the value, then its range or name, and calls the setter last, so a
    // refused value does not touch the property. v.line marks a value of the wrong kind, line the
    // start of the property.
    void assign(TObject* target, const TPropInfo& p, const Value& v, int line) {
        auto ordinal = [&](int64_t x) { guarded(line, [&] { p.SetOrd(target, x); }); };
        switch (p.Kind) {
        case pkInteger:
            if (v.kind != Value::Integer) wrongValue(p, v);
            if (v.integer < p.Min || v.integer > p.Max)
                fail(line, "value " + IntToStr(v.integer) + " out of range for property " + p.Name);
            return ordinal(v.integer);
        case pkFloat:
            // A whole number is accepted for a float property, so 2 need not be written as 2.0.
            if (v.kind == Value::Integer)
                return guarded(line, [&] { p.SetFloat(target, double(v.integer)); });
            if (v.kind != Value::Float) wrongValue(p, v);
            return guarded(line, [&] { p.SetFloat(target, v.real); });
        case pkString:
            if (v.kind != Value::String) wrongValue(p, v);
            return guarded(line, [&] { p.SetStr(target, v.text); });
        case pkBoolean:
            if (v.kind == Value::Ident && SameText(v.text, "True")) return ordinal(1);
            if (v.kind == Value::Ident && SameText(v.text, "False")) return ordinal(0);
            if (v.kind == Value::Ident)
                fail(line, "invalid value " + v.text + " for property " + p.Name +
                               " (expected True or False)");
            wrongValue(p, v);
        case pkEnumeration: {
            if (v.kind != Value::Ident) wrongValue(p, v);
            // A negative result means that the property has no such name.
            int e = GetEnumValue(p, v.text);
            if (e < 0) fail(line, "invalid value " + v.text + " for property " + p.Name);
            return ordinal(e);
        }
        case pkSet: {
            if (v.kind != Value::Set) wrongValue(p, v);
            // Each element sets the bit of its ordinal: ordinals 0 and 2 give 1 + 4 = 5. A name
            // given twice changes nothing.
            uint64_t bits = 0;
            for (const String& n : v.names) {
                int e = GetEnumValue(p, n);
                // Shifting by 64 or more is undefined, so higher ordinals are refused before the
                // shift.
                if (e < 0 || e >= 64)
                    fail(line, "invalid value " + n + " in the set of property " + p.Name);
                bits |= uint64_t{1} << e;
            }
            return ordinal(static_cast<int64_t>(bits));
        }
        case pkColor: {
            TColor c;
            if (v.kind == Value::Ident) {
                if (!IdentToColor(v.text, c))
                    fail(line,
                         "invalid value " + v.text + " for property " + p.Name + " (not a colour)");
                return ordinal(c);
            }
            if (v.kind != Value::Integer) wrongValue(p, v);
            // Allows both ways of writing 32 bits: negative decimals and hexadecimal values up to
            // $FFFFFFFF.
            if (v.integer < INT32_MIN || v.integer > 0xFFFFFFFFll)
                fail(line, "value " + IntToStr(v.integer) + " out of range for property " + p.Name);
            // Values above the signed range wrap to the negative number with the same bits:
            // $80000005 becomes -2147483643.
            return ordinal(static_cast<int32_t>(static_cast<uint32_t>(v.integer)));
        }
        case pkCursor: {
            TCursor c;
            if (v.kind == Value::Ident) {
                if (!IdentToCursor(v.text, c))
                    fail(line,
                         "invalid value " + v.text + " for property " + p.Name + " (not a cursor)");
                return ordinal(c);
            }
            if (v.kind != Value::Integer) wrongValue(p, v);
            if (v.integer < p.Min || v.integer > p.Max)
                fail(line, "value " + IntToStr(v.integer) + " out of range for property " + p.Name);
            return ordinal(v.integer);
        }
        case pkComponent:
            if (v.kind != Value::Ident) wrongValue(p, v);
            // nil needs no lookup and is assigned at once; a name waits for resolveFixups.
            if (SameText(v.text, "nil")) return guarded(line, [&] { p.SetObj(target, nullptr); });
            fixups_.push_back({target, &p, v.text, line});
            return;
        case pkEvent: {
            if (v.kind != Value::Ident) wrongValue(p, v);
            if (SameText(v.text, "nil")) fail(line, "expected a handler name for event " + p.Name);
            // Handlers are looked up in the root's class and bound to the root, whichever
            // component the event belongs to.
            const TMethodInfo* m = FindMethodInfo(root_->ClassType(), v.text);
            if (!m)
                fail(line, "unknown handler " + v.text + " for event " + p.Name +
                               " (no method of " + root_->ClassName() + ")");
            // The types are compared before binding, so that an event is not given a method with
            // other parameters.
            if (m->EventType != p.EventType)
                fail(line, "handler " + v.text + " does not fit event " + p.Name);
            return guarded(line, [&] { p.SetEvent(target, m->Make(root_)); });
        }
        case pkObject:
            // An object property is not replaced as a whole; its own properties are set through
            // dotted names.
            fail(line, "expected a property of " + p.Name + " (" + p.Name + ".Name = value)");
        case pkStringList: {
            if (v.kind != Value::List) wrongValue(p, v);
            // The strings are gathered first, so a wrong item leaves the property's list as it
            // was.
            std::vector<String> lines;
            for (const Value& item : v.items) {
                if (item.kind != Value::String)
                    fail(item.line, "expected a string in the list of property " + p.Name);
                lines.push_back(item.text);
            }
            return guarded(line, [&] { p.SetList(target, lines); });
        }
        case pkBinary:
            if (v.kind != Value::Binary) wrongValue(p, v);
            return guarded(line, [&] { p.SetBytes(target, v.bytes); });
        }
    }

    // Finds a named component anywhere under the root (components owned by a child owner too).
    static TComponent* findIn(TComponent* owner, const String& name, int depth) {
        // The owner's own components come before those of nested owners, so with equal names the
        // one nearer the root is found.
        if (TComponent* c = owner->FindComponent(name)) return c;
        if (depth > TReader::MaxDepth) return nullptr;
        for (int i = 0; i < owner->ComponentCount(); ++i)
            if (TComponent* c = findIn(owner->Components(i), name, depth + 1)) return c;
        return nullptr;
    }

    void resolveFixups() {
        for (const Fixup& f : fixups_) {
            // The root is compared by name on its own, since the search covers only what it owns.
            TComponent* c = SameText(f.name, root_->Name()) ? root_ : findIn(root_, f.name, 0);
            if (!c) fail(f.line, "unknown component " + f.name + " for property " + f.prop->Name);
            // Checked before SetObj, so that a property does not receive a component of a class it
            // cannot hold.
            if (!c->InheritsFrom(f.prop->RefClass))
                fail(f.line, "component " + f.name + " is a " + c->ClassName() + ", expected a " +
                                 f.prop->RefClass->Name + " for property " + f.prop->Name);
            guarded(f.line, [&] { f.prop->SetObj(f.instance, c); });
        }
        fixups_.clear();
    }

    Lexer lex_;
    String file_;
    Token tok_;
    TComponent* root_ = nullptr;
    // Decides who frees the root when a read fails: this parser if it made the root, otherwise the
    // caller.
    bool madeRoot_ = false;
    std::vector<TComponent*> loaded_; // creation order, the root first
    std::vector<int> lines_;          // the line of each of loaded_
    std::vector<Fixup> fixups_;
    std::vector<const TFieldInfo*> fieldsSet_;
};

void TReader::setLoadingFor(TComponent* c, bool on) {
    c->SetComponentStateItem(csLoading, on);
    c->SetComponentStateItem(csReading, on);
}

// Asked only after the registry has no property of that name, so a class that registers one of
// these gets its value.
bool TReader::IsIgnoredProperty(const String& name) {
    return SameText(name, "PixelsPerInch") || SameText(name, "TextHeight");
}

// The exception being handled, raised by Loaded of the component at `line`: a platform error
// becomes an EReadError at that line with its own text; a silent EAbort and a read error stay.
std::exception_ptr TReader::loadedError(const String& fileName, int line) {
    // Call this only from a catch block: the bare throw raises the active exception again to sort
    // it by type, and without one the program would be terminated.
    try {
        throw;
    } catch (const EReadError&) {
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        return std::make_exception_ptr(
            EReadError(fileName + ":" + std::to_string(line) + ": " + e.Message()));
    } catch (...) {
    }
    // The inner handler has ended by now, so this is the caller's exception, unchanged.
    return std::current_exception();
}

// Reads, then runs Loaded in creation order; a failed read frees what it made.
TComponent* TReader::readForm(TComponent* root, const String& text, const String& fileName) {
    // Comes before parsing, as the parser looks classes and properties up in the registry.
    RegisterGraphicsClasses();
    Parser parser(text, fileName);
    TComponent* result;
    try {
        result = parser.read(root);
    } catch (...) {
        // The parser still lists what it made, so it cleans up before the error goes on to the
        // caller.
        parser.unwind();
        throw;
    }
    std::vector<TComponent*> made = parser.made();
    // Loaded runs after the whole form has been read and its references resolved, root first, so a
    // component may rely on its properties and on the components it refers to.
    for (size_t i = 0; i < made.size(); ++i) {
        try {
            callLoaded(made[i]);
        } catch (...) {
            // The error is captured before the clean-up, so the deletions cannot disturb it. With
            // a given root, the loading state is cleared from the failed component onward; the
            // earlier ones have lost it already.
            std::exception_ptr error = loadedError(fileName, parser.lineOf(i));
            // A root this read made goes with its components; a given root keeps what was read.
            if (!root)
                delete result;
            else
                for (size_t j = i; j < made.size(); ++j) setLoadingFor(made[j], false);
            std::rethrow_exception(error);
        }
        // Cleared one by one, so components later in the list are still in the loading state while
        // an earlier one runs Loaded.
        setLoadingFor(made[i], false);
    }
    return result;
}

void TReader::ReadRootComponent(TComponent* root, const String& text, const String& fileName) {
    // Without this check readForm would make a new root, and nobody would own it.
    if (!root) throw EReadError(fileName + ": no root component to read into");
    readForm(root, text, fileName);
}

std::unique_ptr<TComponent> TReader::ReadComponent(const String& text, const String& fileName) {
    return std::unique_ptr<TComponent>(readForm(nullptr, text, fileName));
}

void TReader::ReadRootComponentFile(TComponent* root, const String& path) {
    // Binary mode hands the bytes over unchanged; carriage returns are skipped by the lexer as
    // blanks.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EReadError(path + ": cannot open the form file");
    std::ostringstream text;
    text << in.rdbuf();
    ReadRootComponent(root, text.str(), path);
}
