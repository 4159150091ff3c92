#include "platform/TerminalKeys.h"

#define NCURSES_WIDECHAR 1
#include <ncurses.h>
#include <term.h>

#include <cerrno>
#include <unistd.h>

#include "platform/Cp437.h"
#include "platform/Exit.h"
#include "platform/KeyStrings.h"
#include "platform/PcKeys.h"
#include "platform/Terminal.h"

namespace {

void Push(std::string& keys, unsigned char k) { keys.push_back(static_cast<char>(k)); }

void PushExtended(std::string& keys, unsigned char scan) {
  Push(keys, 0);
  Push(keys, scan);
}

// A curses key code as raw PC keys; false when the PC has no such key.
bool PushKeyCode(std::string& keys, wint_t key) {
  if (key >= static_cast<wint_t>(KEY_F(1)) && key <= static_cast<wint_t>(KEY_F(10))) {
    PushExtended(keys, ScanFunctionKey(static_cast<int>(key - KEY_F(1)) + 1));
    return true;
  }
  switch (key) {
    case KEY_UP: PushExtended(keys, ScanUp); return true;
    case KEY_DOWN: PushExtended(keys, ScanDown); return true;
    case KEY_LEFT: PushExtended(keys, ScanLeft); return true;
    case KEY_RIGHT: PushExtended(keys, ScanRight); return true;
    case KEY_PPAGE: case KEY_A3: PushExtended(keys, ScanPgUp); return true;
    case KEY_NPAGE: case KEY_C3: PushExtended(keys, ScanPgDn); return true;
    // The VT220's Find and Select keys sit where the PC has Home and End,
    // and send what PC keyboards' Home and End send under tmux and the
    // Linux console.
    case KEY_HOME: case KEY_A1: case KEY_FIND: PushExtended(keys, ScanHome); return true;
    case KEY_END: case KEY_C1: case KEY_SELECT: PushExtended(keys, ScanEnd); return true;
    case KEY_IC: PushExtended(keys, ScanIns); return true;
    case KEY_DC: PushExtended(keys, ScanDel); return true;
    // The cursor and editing keys with Shift give their own scan codes on
    // the PC.
    case KEY_SR: PushExtended(keys, ScanUp); return true;
    case KEY_SF: PushExtended(keys, ScanDown); return true;
    case KEY_SLEFT: PushExtended(keys, ScanLeft); return true;
    case KEY_SRIGHT: PushExtended(keys, ScanRight); return true;
    case KEY_SPREVIOUS: PushExtended(keys, ScanPgUp); return true;
    case KEY_SNEXT: PushExtended(keys, ScanPgDn); return true;
    case KEY_SHOME: PushExtended(keys, ScanHome); return true;
    case KEY_SEND: PushExtended(keys, ScanEnd); return true;
    case KEY_SIC: PushExtended(keys, ScanIns); return true;
    case KEY_SDC: PushExtended(keys, ScanDel); return true;
    case KEY_B2: PushExtended(keys, ScanCentre); return true;
    case KEY_BTAB: PushExtended(keys, ScanShiftTab); return true;
    case KEY_F(11): PushExtended(keys, ScanF11); return true;
    case KEY_F(12): PushExtended(keys, ScanF12); return true;
    case KEY_BACKSPACE: Push(keys, CharBackspace); return true;
    case KEY_ENTER: Push(keys, CharEnter); return true;
    default: return false;
  }
}

// A character from the terminal as a raw PC key; false when code page 437
// has no such character.
bool PushChar(std::string& keys, wint_t wc) {
  if (wc == CharDel) wc = CharBackspace;
  const int code = Cp437FromUnicode(static_cast<char32_t>(wc));
  if (code < 0 || code > 255) return false;
  Push(keys, static_cast<unsigned char>(code));
  return true;
}

// After an Esc from the terminal: a key string ncurses did not decode
// (the terminal's description may name other strings than the terminal
// sends, as xterm under tmux does for Home and End) is read up to its end
// and decoded as the console modes decode it; Esc and a letter is the Alt
// key with that letter; anything else is a lone Esc and a key of its own.
void TakeEscape(std::string& keys) {
  wtimeout(stdscr, 0);  // ncurses has waited for the rest of a key string already
  wint_t next = 0;
  const int r = wget_wch(stdscr, &next);
  if (r == ERR) {
    Push(keys, CharEsc);
    return;
  }
  if (r == KEY_CODE_YES || next >= 128 || next == CharEsc) {
    Push(keys, CharEsc);
    if (r == KEY_CODE_YES && next == KEY_RESIZE) TerminalResized();
    else if (r == KEY_CODE_YES) PushKeyCode(keys, next);
    else unget_wch(next);  // read again as a key of its own
    return;
  }
  std::string seq(1, static_cast<char>(CharEsc));
  seq.push_back(static_cast<char>(next));
  while (!KeyStringComplete(seq) && seq.size() < LongestKeyString) {
    wtimeout(stdscr, EscapePauseMs);
    wint_t more = 0;
    const int m = wget_wch(stdscr, &more);
    if (m == OK && more < 128) {
      seq.push_back(static_cast<char>(more));
      continue;
    }
    // The string broke off: what arrived instead is a key of its own.
    if (m == KEY_CODE_YES && more != KEY_RESIZE) PushKeyCode(keys, more);
    else if (m == KEY_CODE_YES) TerminalResized();
    else if (m == OK) PushChar(keys, more);
    break;
  }
  const std::string raw = DecodeKeyString(seq);
  if (!raw.empty()) {
    keys += raw;
  } else if (seq.size() == 2) {
    Push(keys, CharEsc);
    PushChar(keys, next);
  }
  // Any longer key string that nobody knows is dropped whole.
}

}  // namespace

bool DrainTerminalKeys(bool wait, std::string& keys) {
  if (!TerminalOpen() || ConnectionScreenOpen()) return true;
  if (wait) RepaintScreen();
  bool got = false;
  for (;;) {
    const bool block = wait && !got;
    wtimeout(stdscr, block ? -1 : 0);
    wint_t wc = 0;
    errno = 0;
    const int r = wget_wch(stdscr, &wc);
    if (r == ERR) {
      if (!block) break;
      if (errno == EINTR) continue;
      return false;  // the terminal has gone away
    }
    if (r == KEY_CODE_YES) {
      if (wc == KEY_RESIZE) {
        TerminalResized();
        continue;
      }
      got = PushKeyCode(keys, wc) || got;
      continue;
    }
    if (wc == CharEsc) {
      TakeEscape(keys);
      got = true;
      continue;
    }
    if (wc == CharCtrlC) CtrlCTyped();
    got = PushChar(keys, wc) || got;
  }
  return true;
}

void LoadTerminfoKeys() {
  int err = 0;
  if (setupterm(nullptr, STDIN_FILENO, &err) != OK) return;
  const struct { const char* cap; unsigned char scan; } keys[] = {
      {"kcuu1", ScanUp},   {"kcud1", ScanDown}, {"kcub1", ScanLeft}, {"kcuf1", ScanRight},
      {"kpp", ScanPgUp},   {"knp", ScanPgDn},   {"khome", ScanHome}, {"kend", ScanEnd},
      {"kich1", ScanIns},  {"kdch1", ScanDel},  {"kf1", ScanF1},     {"kf2", ScanF2},
      {"kf3", ScanF3},     {"kf4", ScanF4},     {"kf5", ScanF5},     {"kf6", ScanF6},
      {"kf7", ScanF7},     {"kf8", ScanF8},     {"kf9", ScanF9},     {"kf10", ScanF10},
  };
  for (const auto& k : keys) {
    const char* s = tigetstr(const_cast<char*>(k.cap));
    if (!s || s == reinterpret_cast<const char*>(-1)) continue;
    AddKeyString(s, ExtendedKey(k.scan));
  }
}
