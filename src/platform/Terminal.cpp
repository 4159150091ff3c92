#include "platform/Terminal.h"

#define NCURSES_WIDECHAR 1
#include <ncurses.h>
#include <term.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <algorithm>
#include <ctime>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/Cp437.h"
#include "platform/Exit.h"
#include "platform/KeyStrings.h"
#include "platform/StdIo.h"
#include "platform/Video.h"

namespace {

SCREEN* Screen = nullptr;
volatile bool IsOpen = false;
bool Colors = false;
bool Colors16 = false;
bool Glyphs = false;  // a UTF-8 locale: every CP437 glyph can be shown
bool TooSmall = false;
bool FoundTooSmall = false;  // the last OpenTerminal refused a terminal for its size alone

// The direct screen on a caller's connection: asked for (and then open
// whenever the screen is), its character set and what the caller's
// terminal is in.
bool OnConnection = false;
AnsiCharset Charset = AnsiCharset::Cp437;
AnsiPen Pen;
// A session limit's line standing on the connection's bottom row; empty:
// none.
std::string LimitLine;

// What the terminal shows now, so that a paint writes only what changed.
unsigned char Painted[ScreenBytes];
int PaintedColumn = 0, PaintedRow = 0;
int CursorState = -1;  // curs_set value last given
bool PaintedValid = false;
timespec LastPaint{};

// The terminal's modes before the screen opened, and the bytes that undo
// the screen's modes (attributes off, cursor shown, keypad off, the normal
// screen back), for the signal handlers, which cannot call ncurses.
termios ShellModes{};
char UndoBytes[256];
std::size_t UndoLength = 0;

constexpr const char* SmallNotice = "Tarnlex needs a screen of 80 columns and 25 rows: please enlarge it.";

// The attribute of a session limit's line on the connection's screen.
constexpr unsigned char LimitLineAttr = 0x70;

// PC colour order (blue 1, green 2, cyan 3, red 4) to curses colours,
// which are numbered as ANSI numbers them.
static_assert(AnsiColorOfPc[1] == COLOR_BLUE && AnsiColorOfPc[2] == COLOR_GREEN &&
              AnsiColorOfPc[3] == COLOR_CYAN && AnsiColorOfPc[4] == COLOR_RED &&
              AnsiColorOfPc[5] == COLOR_MAGENTA && AnsiColorOfPc[6] == COLOR_YELLOW &&
              AnsiColorOfPc[7] == COLOR_WHITE && AnsiColorOfPc[0] == COLOR_BLACK);

void AddUndo(const char* cap) {
  char* s = tigetstr(const_cast<char*>(cap));
  if (!s || s == reinterpret_cast<char*>(-1)) return;
  const std::size_t n = std::strlen(s);
  if (UndoLength + n > sizeof UndoBytes) return;
  std::memcpy(UndoBytes + UndoLength, s, n);
  UndoLength += n;
}

void StartColors() {
  Colors = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64;
  if (!Colors) return;
  Colors16 = COLORS >= 16 && COLOR_PAIRS >= 128;
  // Pair 0 is black on black, so that every pair is one of the PC's.
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  const int foregrounds = Colors16 ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < foregrounds; ++fg) {
      const int pair = bg * foregrounds + fg;
      if (pair == 0) continue;
      const short f = static_cast<short>(AnsiColorOfPc[fg & 7] + (fg & 8));
      init_pair(static_cast<short>(pair), f, static_cast<short>(AnsiColorOfPc[bg]));
    }
}

// The curses attributes and colour pair of a PC attribute byte.
void CursesAttr(unsigned char a, attr_t& attrs, short& pair, bool& invisible) {
  const int fg = a & 0x0F, bg = (a >> 4) & 7;
  attrs = (a & 0x80) ? A_BLINK : A_NORMAL;
  pair = 0;
  invisible = false;
  if (Colors) {
    if (Colors16) {
      pair = static_cast<short>(bg * 16 + fg);
    } else {
      pair = static_cast<short>(bg * 8 + (fg & 7));
      if (fg & 8) attrs |= A_BOLD;
    }
    return;
  }
  // A monochrome adapter: light backgrounds are reverse video, bright
  // foregrounds bold, blue underlined, black on black not shown.
  if (bg != 0) attrs |= A_REVERSE;
  else if ((fg & 7) == 0 && !(fg & 8)) invisible = true;
  else if ((fg & 7) == 1) attrs |= A_UNDERLINE;
  if (fg & 8) attrs |= A_BOLD;
}

// The terminal's line-drawing character for a frame or block code, or 0.
chtype AcsFor(unsigned char c) {
  switch (c) {
    case 0xB3: case 0xBA: return ACS_VLINE;
    case 0xC4: case 0xCD: return ACS_HLINE;
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return ACS_ULCORNER;
    case 0xBF: case 0xBB: case 0xB8: case 0xB7: return ACS_URCORNER;
    case 0xC0: case 0xC8: case 0xD4: case 0xD3: return ACS_LLCORNER;
    case 0xD9: case 0xBC: case 0xBE: case 0xBD: return ACS_LRCORNER;
    case 0xC3: case 0xC6: case 0xC7: case 0xCC: return ACS_LTEE;
    case 0xB4: case 0xB5: case 0xB6: case 0xB9: return ACS_RTEE;
    case 0xC2: case 0xD1: case 0xD2: case 0xCB: return ACS_TTEE;
    case 0xC1: case 0xCF: case 0xD0: case 0xCA: return ACS_BTEE;
    case 0xC5: case 0xD8: case 0xD7: case 0xCE: return ACS_PLUS;
    case 0xB0: case 0xB1: case 0xB2: return ACS_CKBOARD;
    case 0xDB: return ACS_BLOCK;
    default: return 0;
  }
}

void DrawCell(int column, int row) {
  const int at = CellOffset(column, row);
  unsigned char ch = VideoMemory[at];
  attr_t attrs;
  short pair;
  bool invisible;
  CursesAttr(VideoMemory[at + 1], attrs, pair, invisible);
  if (invisible) ch = ' ';
  if (Glyphs) {
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437Glyph[ch]), 0};
    cchar_t cell;
    setcchar(&cell, text, attrs, pair, nullptr);
    mvadd_wch(row - 1, column - 1, &cell);
  } else {
    chtype shown = AcsFor(ch);
    if (!shown) shown = static_cast<unsigned char>(AsciiFallback(ch));
    mvaddch(row - 1, column - 1, shown | attrs | COLOR_PAIR(pair));
  }
}

void SetCursorState(int state) {
  if (state == CursorState) return;
  curs_set(state);
  CursorState = state;
}

// The cursor as the video memory has it: shown, and where.
AnsiCursor VideoCursor() {
  const bool visible =
      CursorShapeVisible(VideoCursorShape) && CellOnScreen(VideoCursorColumn, VideoCursorRow);
  return {VideoCursorColumn, VideoCursorRow, visible};
}

// The cells the caller's terminal is to show: the video memory, with a
// session limit's line over its bottom row while the line stands.
void ConnectionCells(unsigned char* cells) {
  std::memcpy(cells, VideoMemory, ScreenBytes);
  if (LimitLine.empty()) return;
  for (int column = 1; column <= ScreenColumns; ++column) {
    const int at = CellOffset(column, ScreenRows);
    const std::size_t i = static_cast<std::size_t>(column - 1);
    cells[at] = i < LimitLine.size() ? static_cast<unsigned char>(LimitLine[i]) : ' ';
    cells[at + 1] = LimitLineAttr;
  }
}

// The changed cells to the caller's terminal, as ANSI sequences.
void PaintConnection(const unsigned char* cells, const AnsiCursor& cursor) {
  const std::string bytes = AnsiScreenUpdate(PaintedValid ? Painted : nullptr, cells, cursor, Charset, Pen);
  if (!bytes.empty()) PutScreenBytes(bytes);
}

void PaintCurses(const AnsiCursor& cursor) {
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column) {
      const int at = CellOffset(column, row);
      if (PaintedValid && Painted[at] == VideoMemory[at] && Painted[at + 1] == VideoMemory[at + 1])
        continue;
      DrawCell(column, row);
    }
  if (cursor.Visible) move(cursor.Row - 1, cursor.Column - 1);
  SetCursorState(cursor.Visible ? 1 : 0);
  refresh();
}

void Paint() {
  if (!IsOpen || TooSmall) return;
  const AnsiCursor cursor = VideoCursor();
  unsigned char connectionCells[ScreenBytes];
  const unsigned char* cells = VideoMemory;
  if (OnConnection) {
    ConnectionCells(connectionCells);
    cells = connectionCells;
  }
  const bool same = PaintedValid && std::memcmp(Painted, cells, ScreenBytes) == 0 &&
                    PaintedColumn == VideoCursorColumn && PaintedRow == VideoCursorRow &&
                    CursorState == (cursor.Visible ? 1 : 0);
  if (same) return;
  if (OnConnection) {
    PaintConnection(cells, cursor);
    CursorState = cursor.Visible ? 1 : 0;
  } else {
    PaintCurses(cursor);
  }
  std::memcpy(Painted, cells, ScreenBytes);
  PaintedValid = true;
  PaintedColumn = VideoCursorColumn;
  PaintedRow = VideoCursorRow;
  clock_gettime(CLOCK_MONOTONIC, &LastPaint);
}

// Writes the notice from the top left, its lines broken at blanks to the
// window's width (a word longer than a line is cut there), as many as the
// window has rows.
void WriteSmallNotice() {
  std::string_view rest = SmallNotice;
  for (int row = 0; row < LINES && !rest.empty() && COLS > 0; ++row) {
    std::size_t take = std::min<std::size_t>(rest.size(), static_cast<std::size_t>(COLS));
    if (take < rest.size() && rest[take] != ' ') {
      const std::size_t blank = rest.substr(0, take).rfind(' ');
      if (blank != std::string_view::npos) take = blank;
    }
    mvaddnstr(row, 0, rest.data(), static_cast<int>(take));
    rest.remove_prefix(take);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
}

// A session limit's line on the connection's screen: it stands on the
// bottom row, over what is there, until the caller's next key.
void ShowLimitLine(const char* line) {
  LimitLine = line;
  Paint();
}

bool OpenConnection() {
  Colors = true;
  VideoMode = 3;
  Pen = AnsiPen();
  PaintedValid = false;
  CursorState = -1;
  TooSmall = false;
  LimitLine.clear();
  SetLimitLineShow(ShowLimitLine);
  IsOpen = true;
  return true;
}

// True when the terminal's description can place the cursor anywhere: a
// terminal that cannot (dumb, a printing terminal) shows nothing readable
// of a full screen.
bool CanAddressCursor(const char* term) {
  TERMINAL* const before = cur_term;
  int err = 0;
  if (setupterm(term, STDOUT_FILENO, &err) != OK) return false;
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool ok = cup && cup != reinterpret_cast<const char*>(-1) && tigetflag(const_cast<char*>("hc")) <= 0 &&
                  tigetflag(const_cast<char*>("gn")) <= 0;
  TERMINAL* const probe = set_curterm(before);
  if (probe && probe != before) del_curterm(probe);
  return ok;
}

}  // namespace

void UseConnectionScreen(AnsiCharset charset) {
  OnConnection = true;
  Charset = charset;
}

bool ConnectionScreenOpen() { return IsOpen && OnConnection; }

void ConnectionKeyCame() { LimitLine.clear(); }

AnsiCharset ConnectionCharset() { return Charset; }

bool OpenTerminal() {
  if (IsOpen) return true;
  FoundTooSmall = false;
  if (OnConnection) return OpenConnection();
  if (!StdinIsTerminal() || !StdoutIsTerminal()) return false;
  const char* term = std::getenv("TERM");
  if (!term || !*term || !CanAddressCursor(term)) return false;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 &&
      (ws.ws_col < ScreenColumns || ws.ws_row < ScreenRows)) {
    FoundTooSmall = true;
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &ShellModes) != 0) return false;
  Glyphs = Utf8Locale();
  Screen = newterm(nullptr, stdout, stdin);
  if (!Screen) return false;
  set_term(Screen);
  if (COLS < ScreenColumns || LINES < ScreenRows) {
    endwin();
    delscreen(Screen);
    Screen = nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &ShellModes);
    FoundTooSmall = true;
    return false;
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(EscapePauseMs);
  StartColors();
  VideoMode = Colors ? 3 : 7;
  UndoLength = 0;
  AddUndo("sgr0");
  AddUndo("cnorm");
  AddUndo("rmkx");
  AddUndo("rmcup");
  PaintedValid = false;
  CursorState = -1;
  TooSmall = false;
  IsOpen = true;
  return true;
}

bool TerminalOpen() { return IsOpen; }

bool TerminalTooSmall() { return FoundTooSmall; }

void RepaintScreen() { Paint(); }

void UpdateScreen() {
  if (!IsOpen) return;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long ms = (now.tv_sec - LastPaint.tv_sec) * 1000 + (now.tv_nsec - LastPaint.tv_nsec) / 1000000;
  if (ms >= 33) Paint();
}

void TerminalBell() {
  if (!IsOpen) return;
  if (OnConnection) PutScreenBytes("\a");
  else beep();
}

void TerminalResized() {
  const bool small = COLS < ScreenColumns || LINES < ScreenRows;
  if (small) {
    TooSmall = true;
    erase();
    WriteSmallNotice();
    SetCursorState(0);
    refresh();
    return;
  }
  TooSmall = false;
  erase();
  clearok(curscr, TRUE);
  PaintedValid = false;
  Paint();
}

void CloseTerminal() {
  if (!IsOpen) return;
  if (OnConnection) {
    if (!QuietEnd()) Paint();
    IsOpen = false;
    SetLimitLineShow(nullptr);
    PutScreenBytes(std::string(AnsiScreenRelease) + "\r\n", true);
    return;
  }
  IsOpen = false;
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

void CloseTerminalFromSignal() {
  if (!IsOpen) return;
  IsOpen = false;
  if (OnConnection) {
    PutScreenBytesFromSignal(AnsiScreenRelease, sizeof AnsiScreenRelease - 1);
    PutScreenBytesFromSignal("\r\n", 2);
    return;
  }
  ssize_t ignored = write(STDOUT_FILENO, UndoBytes, UndoLength);
  (void)ignored;
  tcsetattr(STDIN_FILENO, TCSANOW, &ShellModes);
}
