// The drawing-script player: runs the commands of a script through the GDI.
//
// Each named surface is a bitmap with its own memory DC; the DC keeps its pen, brush, font,
// colours and modes when another surface becomes current. Pens, brushes and fonts the script
// makes are owned by the interpreter and deleted when replaced or at the end. Printed lines go
// to the output stream; dumps are written as NAME.png into the output folder at once.
#pragma once
#include "platform/win/WinTypes.h"
#include "tools/gdiscript/Parser.h"
#include <iosfwd>
#include <map>
#include <string>

namespace gdiscript {

class Interpreter {
  public:
    Interpreter(std::ostream& out, std::string outDir);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Runs one tokenized line (empty: nothing); raises ScriptError for a mistake.
    void Execute(std::vector<Token> line);

  private:
    struct Surface {
        int width = 0;
        int height = 0;
        bool mono = false;
        win::HBITMAP bitmap = 0;
        win::HDC dc = 0;
        win::HGDIOBJ firstBitmap = 0; // what the DC held before ours
        win::HPEN pen = 0;            // the ones the script made, 0 for none
        win::HBRUSH brush = 0;
        win::HFONT font = 0;
    };
    using Handler = void (Interpreter::*)(const Args&);
    struct CommandInfo {
        std::string_view name;
        Handler handler;
    };
    static const CommandInfo kCommands[];

    Surface& Current(const Args& a);
    Surface& Named(const Args& a, size_t i);
    win::HDC Dc(const Args& a) { return Current(a).dc; }
    void Print(const std::string& line);
    void Replace(Surface& s, win::HGDIOBJ made, win::HGDIOBJ& slot, const char* what);
    void WriteDump(const Surface& s, const std::string& name);

    // Surfaces and output.
    void CmdSurface(const Args& a);
    void CmdUse(const Args& a);
    void CmdDump(const Args& a);
    void CmdDumpBmp(const Args& a);
    void CmdBitmapInfo(const Args& a);
    void CmdPrint(const Args& a);
    // DC settings.
    void CmdPen(const Args& a);
    void CmdBrush(const Args& a);
    void CmdBrushOrg(const Args& a);
    void CmdTextColor(const Args& a);
    void CmdBkColor(const Args& a);
    void CmdBkMode(const Args& a);
    void CmdRop2(const Args& a);
    void CmdStretchMode(const Args& a);
    void CmdFont(const Args& a);
    // Drawing.
    void CmdFillRect(const Args& a);
    void CmdFrameRect(const Args& a);
    void CmdRectangle(const Args& a);
    void CmdPatBlt(const Args& a);
    void CmdBitBlt(const Args& a);
    void CmdStretchBlt(const Args& a);
    void CmdMoveTo(const Args& a);
    void CmdLineTo(const Args& a);
    void CmdPolyline(const Args& a);
    void CmdSetPixel(const Args& a);
    void CmdGetPixel(const Args& a);
    void CmdTextOut(const Args& a);
    void CmdExtTextOut(const Args& a);
    void CmdDrawText(const Args& a);
    // Measuring.
    void CmdTextMetrics(const Args& a);
    void CmdTextExtent(const Args& a);
    // Rectangle helpers.
    void CmdInflateRect(const Args& a);
    void CmdOffsetRect(const Args& a);
    void CmdIntersectRect(const Args& a);
    void CmdUnionRect(const Args& a);
    void CmdPtInRect(const Args& a);
    void CmdEqualRect(const Args& a);
    void CmdIsRectEmpty(const Args& a);

    std::ostream& out_;
    std::string outDir_;
    std::map<std::string, Surface> surfaces_;
    Surface* current_ = nullptr;
};

// Plays a whole script: returns 0 at its end, or 2 after writing "SCRIPT:LINE: error: MESSAGE"
// to err. scriptName is used in messages only.
int RunScript(const std::string& scriptName, std::istream& script, const std::string& outDir,
              std::ostream& out, std::ostream& err);

} // namespace gdiscript
