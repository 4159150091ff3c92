#include "platform/KeyInput.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/Cp437.h"
#include "platform/Exit.h"
#include "platform/PcKeys.h"
#include "platform/StdIo.h"
#include "platform/Terminal.h"

namespace {

KeySource Source = KeySource::StdinStream;
std::deque<unsigned char> Queue;
std::string Script;
std::size_t ScriptAt = 0;
bool Scripted = false;
int PendingByte = -1;  // a byte of standard input read ahead, or -1
bool AfterCr = false;  // the connection's last byte was a CR

// Key strings learnt from the terminal's description, tried before the
// usual ANSI forms.
std::vector<std::pair<std::string, std::string>> KeyStrings;

termios SavedInput{};
bool HaveSavedInput = false;
volatile bool InRawMode = false;

// The ANSI and VT key strings that terminals send whatever their
// description says, in normal and in application cursor mode: xterm and
// its kin, the VT220 editing keys, rxvt and the Linux console, and the
// ANSI-BBS terminals (SyncTERM and its kin: End Esc [ K, PgUp Esc [ V,
// PgDn Esc [ U, Ins Esc [ @, F5 Esc O t; their Del sends DEL, which is
// Backspace).
const std::pair<const char*, unsigned char> AnsiKeys[] = {
    {"\x1b[A", ScanUp},     {"\x1b[B", ScanDown},   {"\x1b[C", ScanRight},  {"\x1b[D", ScanLeft},
    {"\x1bOA", ScanUp},     {"\x1bOB", ScanDown},   {"\x1bOC", ScanRight},  {"\x1bOD", ScanLeft},
    {"\x1b[H", ScanHome},   {"\x1b[F", ScanEnd},    {"\x1bOH", ScanHome},   {"\x1bOF", ScanEnd},
    {"\x1b[1~", ScanHome},  {"\x1b[4~", ScanEnd},   {"\x1b[7~", ScanHome},  {"\x1b[8~", ScanEnd},
    {"\x1b[2~", ScanIns},   {"\x1b[3~", ScanDel},   {"\x1b[5~", ScanPgUp},  {"\x1b[6~", ScanPgDn},
    {"\x1b[E", ScanCentre}, {"\x1bOE", ScanCentre}, {"\x1b[G", ScanCentre}, {"\x1b[Z", ScanShiftTab},
    {"\x1bOP", ScanF1},     {"\x1bOQ", ScanF2},     {"\x1bOR", ScanF3},     {"\x1bOS", ScanF4},
    {"\x1b[11~", ScanF1},   {"\x1b[12~", ScanF2},   {"\x1b[13~", ScanF3},   {"\x1b[14~", ScanF4},
    {"\x1b[15~", ScanF5},   {"\x1b[17~", ScanF6},   {"\x1b[18~", ScanF7},   {"\x1b[19~", ScanF8},
    {"\x1b[20~", ScanF9},   {"\x1b[21~", ScanF10},  {"\x1b[23~", ScanF11},  {"\x1b[24~", ScanF12},
    {"\x1b[[A", ScanF1},    {"\x1b[[B", ScanF2},    {"\x1b[[C", ScanF3},    {"\x1b[[D", ScanF4},
    {"\x1b[[E", ScanF5},
    {"\x1b[K", ScanEnd},    {"\x1b[V", ScanPgUp},   {"\x1b[U", ScanPgDn},   {"\x1b[@", ScanIns},
    {"\x1bOt", ScanF5},
};

// The Alt scan codes of the letters and digits, as the PC keyboard gives them.
constexpr int AltScanCode(unsigned char c) {
  constexpr const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr unsigned char firsts[] = {ScanAltQ, ScanAltA, ScanAltZ};
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c) return firsts[r] + i;
  if (c >= '1' && c <= '9') return ScanAlt1 + (c - '1');
  if (c == '0') return ScanAlt0;
  return -1;
}
static_assert(AltScanCode('i') == ScanAltI && AltScanCode('I') == ScanAltI);

void SetRaw(bool on) {
  if (!HaveSavedInput || on == InRawMode) return;
  if (on) {
    termios raw = SavedInput;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  } else {
    tcsetattr(STDIN_FILENO, TCSANOW, &SavedInput);
  }
  InRawMode = on;
}

// Waits up to ms milliseconds for a byte of standard input.
bool ByteWithin(int ms) { return PendingByte >= 0 || StdinByteWithin(ms); }

// The next byte of standard input, the one read ahead first.
bool NextStdinByte(unsigned char& c) {
  if (PendingByte >= 0) {
    c = static_cast<unsigned char>(PendingByte);
    PendingByte = -1;
    return true;
  }
  return GetStdinByte(c);
}

// One key from a terminal on standard input, in raw mode, or from a
// caller's connection, into the queue.
void ReadStreamKey() {
  const bool connection = Source == KeySource::Connection;
  unsigned char c;
  if (!NextStdinByte(c)) EndAtInputEnd();
  if (connection) {
    ConnectionKeyCame();
    // Enter is CR, CR LF or CR NUL; a NUL is no key of the caller's.
    const bool skip = c == '\0' || (AfterCr && c == '\n');
    AfterCr = c == '\r';
    if (skip) return;
    if (c == '\n') c = CharEnter;
  }
  if (c == CharEsc) {
    // A lone Esc is followed by nothing within a short pause; the bytes of
    // a key string arrive together, and the string ends where its form
    // says, so that keys typed ahead are not taken into it.
    const int pause = connection ? ConnectionEscapePauseMs : EscapePauseMs;
    std::string seq(1, static_cast<char>(CharEsc));
    while (!KeyStringComplete(seq) && seq.size() < LongestKeyString && ByteWithin(pause)) {
      unsigned char b;
      if (!NextStdinByte(b)) break;
      seq.push_back(static_cast<char>(b));
    }
    if (seq.size() == 1) {
      Queue.push_back(CharEsc);
      return;
    }
    const std::string raw = DecodeKeyString(seq);
    if (!raw.empty()) {
      QueueRawKeys(raw);
    } else if (seq.size() == 2) {
      // Esc and then a key of its own (another Esc, a UTF-8 letter, ...).
      Queue.push_back(CharEsc);
      PendingByte = static_cast<unsigned char>(seq[1]);
    }
    // Any other key string nobody knows is dropped whole.
    return;
  }
  // Ctrl-C on the board's terminal may be Ctrl-Break; a caller's is a key.
  if (c == CharCtrlC && !connection) CtrlCTyped();
  if (c == CharDel) c = CharBackspace;
  const bool utf8 = connection ? ConnectionCharset() == AnsiCharset::Utf8 : Utf8Locale();
  if (c >= 0xC0 && utf8) {
    // A UTF-8 sequence: the character it names, if code page 437 has it.
    const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t cp = c & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
      unsigned char b;
      if (!NextStdinByte(b)) EndAtInputEnd();
      cp = (cp << 6) | (b & 0x3F);
    }
    const int code = Cp437FromUnicode(cp);
    if (code > 0) c = static_cast<unsigned char>(code);
    else return;
  }
  Queue.push_back(c);
}

// A cursor or editing key with Shift, as xterm sends it (Esc [ 1 ; 2 H,
// Esc [ 3 ; 2 ~), without the Shift: the PC gives such a key's own scan
// code with Shift. Function keys with Shift are other keys on the PC and
// are left alone; "" when seq is no such string.
std::string WithoutShift(std::string_view seq) {
  if (seq.size() < 6 || seq.substr(0, 2) != "\x1b[") return "";
  const std::string_view params = seq.substr(2, seq.size() - 3);
  const char final = seq.back();
  if (params.size() != 3 || params.substr(1) != ";2") return "";
  const char n = params[0];
  if (n == '1' && std::string_view("ABCDHF").find(final) != std::string_view::npos)
    return std::string("\x1b[") + final;
  if (final == '~' && n >= '1' && n <= '8') return std::string("\x1b[") + n + "~";
  return "";
}

}  // namespace

void StartKeyInput(KeySource source) {
  Source = source;
  AfterCr = false;
  const bool raw = source == KeySource::StdinTerminal ||
                   (source == KeySource::Connection && StdinIsTerminal());
  if (raw && !HaveSavedInput && tcgetattr(STDIN_FILENO, &SavedInput) == 0) {
    HaveSavedInput = true;
    if (source == KeySource::StdinTerminal) LoadTerminfoKeys();
  }
  SetRaw(raw);
}

void LineInput(bool on) {
  if (Source == KeySource::StdinTerminal || Source == KeySource::Connection) SetRaw(!on);
}

void RestoreKeyInput() {
  if (HaveSavedInput && InRawMode) {
    tcsetattr(STDIN_FILENO, TCSANOW, &SavedInput);
    InRawMode = false;
  }
}

bool RawKeyWaiting() {
  if (!Queue.empty()) return true;
  switch (Source) {
    case KeySource::Terminal:
      UpdateScreen();
      if (!DrainTerminalKeys(false)) EndAtInputEnd();
      break;
    case KeySource::Connection:
      UpdateScreen();
      [[fallthrough]];
    case KeySource::StdinTerminal:
      if (ByteWithin(0)) ReadStreamKey();
      break;
    case KeySource::StdinStream:
      break;
  }
  return !Queue.empty();
}

bool KeysCanArrive() { return Source != KeySource::StdinStream || !Queue.empty(); }

unsigned char NextRawKey() {
  for (;;) {
    if (!Queue.empty()) {
      const unsigned char k = Queue.front();
      Queue.pop_front();
      return k;
    }
    if (Scripted) {
      if (ScriptAt >= Script.size()) {
        std::fputs("the scripted keys ran out\n", stderr);
        std::abort();
      }
      // One key per wait: an extended key arrives with its scan code.
      const unsigned char k = static_cast<unsigned char>(Script[ScriptAt++]);
      Queue.push_back(k);
      if (k == 0 && ScriptAt < Script.size()) Queue.push_back(static_cast<unsigned char>(Script[ScriptAt++]));
      continue;
    }
    switch (Source) {
      case KeySource::Terminal:
        if (!DrainTerminalKeys(true)) EndAtInputEnd();
        break;
      case KeySource::Connection:
        RepaintScreen();
        ReadStreamKey();
        break;
      case KeySource::StdinTerminal:
        ReadStreamKey();
        break;
      case KeySource::StdinStream: {
        unsigned char c;
        if (!GetStdinByte(c)) EndAtInputEnd();
        Queue.push_back(c);
        break;
      }
    }
  }
}

void QueueRawKeys(std::string_view keys) {
  for (char k : keys) Queue.push_back(static_cast<unsigned char>(k));
}

void ScriptRawKeys(std::string_view keys) {
  Script.assign(keys);
  ScriptAt = 0;
  Scripted = true;
}

void ClearRawKeys() {
  Queue.clear();
  PendingByte = -1;
  AfterCr = false;
  Script.clear();
  ScriptAt = 0;
  Scripted = false;
}

void AddKeyString(std::string_view seq, std::string_view raw) {
  if (seq.size() < 2) return;
  KeyStrings.emplace_back(std::string(seq), std::string(raw));
}

std::string DecodeKeyString(std::string_view seq) {
  for (const auto& [s, raw] : KeyStrings)
    if (s == seq) return raw;
  for (const auto& [s, scan] : AnsiKeys)
    if (seq == s) return ExtendedKey(scan);
  if (seq.size() == 2 && seq[0] == static_cast<char>(CharEsc)) {
    const int alt = AltScanCode(static_cast<unsigned char>(seq[1]));
    if (alt >= 0) return ExtendedKey(static_cast<unsigned char>(alt));
  }
  const std::string plain = WithoutShift(seq);
  if (!plain.empty()) return DecodeKeyString(plain);
  return "";
}

bool KeyStringComplete(std::string_view seq) {
  assert(!seq.empty() && seq[0] == static_cast<char>(CharEsc));
  if (seq.size() < 2) return false;
  const char second = seq[1];
  if (second != '[' && second != 'O') return true;
  if (seq.size() < 3) return false;
  const unsigned char last = static_cast<unsigned char>(seq.back());
  if (second == '[' && seq.size() == 3 && last == '[') return false;  // the console's Esc [ [ and a letter
  return last >= 0x40 && last <= 0x7E;
}

bool NumLockOn() { return false; }
