// The installation settings, kept inside the tarnlexd executable as one
// stretch of initialised data. Each setting lies right behind a marker
// string so that tarnset can find and change it in the file; tarnlexd only
// reads the block once at start into Settings and never writes it back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "settings/SettingsLayout.h"
#include "text/ShortString.h"

// The block as linked into the executable. It is kept whole by the compiler
// and linker (never folded into constants or stripped) so that tarnset can
// patch it in the file. It holds the shipped values until tarnset changes
// them, and the program never writes it.
extern "C" std::array<unsigned char, SettingsLayout::BlockSize> TarnlexSettingsBlock;

// One window of the screen: its outer rectangle, frame style, margin and
// colours. Stored in the block as 93 bytes.
struct WindowDef {
  std::int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  ShortString<80> Title;
  std::uint8_t Style = 0;  // 0 no frame, 1 single line, 2 double line, 3 drop shadow
  std::uint8_t Margin = 0;
  std::uint8_t FrameAttr = 0;
  std::uint8_t TextAttr = 0;
};

// The layout and colours of every window, read from the block behind
// "Colors:". Monochrome rewrites it in memory.
struct ColorTableRecord {
  std::uint8_t BackgroundColor = 0;  // background and border in colour mode
  std::uint8_t HighlightAttr = 0;    // menu key letters; highlighted text in monochrome
  std::uint8_t Reserved1 = 0;
  std::uint8_t Reserved2 = 0;
  WindowDef Windows[SettingsLayout::WindowCount];
};

struct SettingsRecord {
  bool Print = false;                // printing allowed
  std::uint8_t Width = 0;            // line width of the console modes
  ShortString<80> Path;              // directory of the catalog files; empty is the current one
  bool Bbs = false;                  // BBS mode
  bool DirectScreenAllowed = false;  // CUTE=: the screen and keyboard may be driven directly
  bool ForceBW = false;              // monochrome only
};

// The settings and the colour table of this run. LoadSettings (called by
// the main body at start) fills them from the block; other modules then
// read and write the fields directly, in memory only: nothing is ever
// written back to the block. What changes during a run, and where:
// - Bbs: set by the parameter BBS, in ChooseConsoleMode (console/ConsoleMode)
//   and again in ApplyCommandLine (app/CommandLine), and by StartDoor
//   (app/Door) for a run behind a bulletin-board system's drop file.
// - DirectScreenAllowed: cleared by ChooseConsoleMode when the run takes a
//   console mode.
// - Print: cleared by ApplyCommandLine when the parameter BBS is given, and
//   by StartDoor.
// - Width: set by ApplyCommandLine from a numeric parameter, and after the
//   command line always brought into 52 to 79 there (ClampWidth).
// - Path: normalised (empty or ending in "/") by ApplyCommandLine, or
//   set there from a path parameter or a catalogue parameter's
//   directory; set from the typed path and put back when no catalogue is
//   found there by AskForPath and OpenCatalog, and normalised again by
//   DataPathPrefix before every use (screens/CatalogFiles).
// - ForceBW: set by ApplyCommandLine (the parameter BW), by StartupScreen
//   when the start-up video mode was 2 and by SwitchToMonochrome, the M key
//   of the about message (screens/About). It is never cleared.
// - ColorTable: rewritten into its monochrome form by ApplyMonochrome
//   (console/Windows), which StartupScreen and SwitchToMonochrome call.
// Tests also call LoadSettings and ReadSettingsBlock to start afresh.
extern SettingsRecord Settings;
extern ColorTableRecord ColorTable;

// The windows of the colour table, in the order they are stored.
inline WindowDef& HeaderWindow = ColorTable.Windows[0];
inline WindowDef& RightPanel = ColorTable.Windows[1];
inline WindowDef& LeftPanel = ColorTable.Windows[2];
inline WindowDef& StatusWindow = ColorTable.Windows[3];
inline WindowDef& DialogWindow = ColorTable.Windows[4];
inline WindowDef& SharewareBadge = ColorTable.Windows[5];
inline WindowDef& HelpLabelWindow = ColorTable.Windows[6];
inline WindowDef& HelpWindow = ColorTable.Windows[7];

// The about box, which is not part of the colour table.
extern const WindowDef AboutWindow;

// Reads Settings and ColorTable from a block laid out as above.
void ReadSettingsBlock(const unsigned char* block);

// Reads Settings and ColorTable from the block linked into this program.
void LoadSettings();

// The help hint "<F1> for Help." and the month names (1 to 12) of the block.
String255 HelpHint();
String255 MonthName(int month);

// Brings a width into the range of the console modes, 52 to 79.
int ClampWidth(int width);
