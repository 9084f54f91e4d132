// FormReader: reads the class library's text form format into components.
//
//   object Form1: TForm1            the root: its class must be the given root's class
//     Caption = 'Demo'#9'1'         strings: '...' with '' for a quote, #nn characters,
//       + ' more'                   pieces run together or joined with '+' over lines
//     Left = -8  Tag = $0F          integers (decimal, $hex), floats 1.5 / 2E3
//     Align = alTop  Color = clRed  identifiers: enumerations, True/False, colours, cursors,
//     Options = [dgTitles, dgTabs]  sets
//     Font.Height = -11             nested persistent objects
//     Items.Strings = ( 'a' 'b' )   lists
//     Glyph.Data = { 0A0B0C }       binary data
//     DataSource = DataSource1      component references, also to components read later
//     OnClick = Panel1Click         event handlers: published methods of the root's class
//     object Panel1: TPanel ... end nested components; `object TPage` has no name
//   end
//
// Every component made is owned by the root (or by its parent's child owner) and carries
// csLoading and csReading while the form is read; references are resolved once every component
// exists, then Loaded runs on each component in creation order (the root first) and the flags
// are cleared. PixelsPerInch and TextHeight, which only the design tool uses, are read and
// ignored where the class has no such property.
// A component whose name is a published field of the root's class is stored in that field as
// it is made; it must be of the field's class, and every published field must get one.
//
// Every error, of syntax or of meaning, is an EReadError "FILE:LINE: what was expected"; the
// components the failed read made are freed again and the root is left without loading flags.
// An error raised by Loaded (a table stored Active that cannot open) is an EReadError too, at
// the line of the component whose Loaded raised, with the error's own text.
// No input makes the reader crash: nesting is bounded and every number is range-checked.
#pragma once
#include "platform/vcl/Classes.h"

#include <exception>
#include <memory>

class TReader {
  public:
    // Reads `text` into the existing root component (a form made by its program).
    static void ReadRootComponent(TComponent* root, const String& text, const String& fileName);
    // Reads a form whose root is made from its registered class.
    static std::unique_ptr<TComponent> ReadComponent(const String& text, const String& fileName);
    // Reads the file at path into root; a file that cannot be read is an EReadError too.
    static void ReadRootComponentFile(TComponent* root, const String& path);

    // How deep objects may nest in a form.
    static constexpr int MaxDepth = 64;

    // The form-only properties that are read and ignored.
    static bool IsIgnoredProperty(const String& name);

  private:
    class Parser;
    static TComponent* readForm(TComponent* root, const String& text, const String& fileName);
    static void setLoadingFor(TComponent* c, bool on);
    static void setReadingFor(TComponent* c, bool on) { c->SetComponentStateItem(csReading, on); }
    static void callLoaded(TComponent* c) { c->Loaded(); }
    static std::exception_ptr loadedError(const String& fileName, int line);
};
