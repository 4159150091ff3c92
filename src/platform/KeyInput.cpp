#include "platform/KeyInput.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/Cp437.h"
#include "platform/Exit.h"
#include "platform/StdIo.h"
#include "platform/Terminal.h"

namespace {

KeySource Source = KeySource::StdinStream;
std::deque<unsigned char> Queue;
std::string Script;
std::size_t ScriptAt = 0;
bool Scripted = false;

// Key strings learnt from the terminal's description, tried before the
// usual ANSI forms.
std::vector<std::pair<std::string, std::string>> KeyStrings;

termios SavedInput{};
bool HaveSavedInput = false;
volatile bool InRawMode = false;

std::string Ext(unsigned char scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// The ANSI and VT key strings that terminals send whatever their
// description says, in normal and in application cursor mode.
const std::pair<const char*, unsigned char> AnsiKeys[] = {
    {"\x1b[A", 0x48},   {"\x1b[B", 0x50},   {"\x1b[C", 0x4D},   {"\x1b[D", 0x4B},
    {"\x1bOA", 0x48},   {"\x1bOB", 0x50},   {"\x1bOC", 0x4D},   {"\x1bOD", 0x4B},
    {"\x1b[H", 0x47},   {"\x1b[F", 0x4F},   {"\x1bOH", 0x47},   {"\x1bOF", 0x4F},
    {"\x1b[1~", 0x47},  {"\x1b[4~", 0x4F},  {"\x1b[7~", 0x47},  {"\x1b[8~", 0x4F},
    {"\x1b[2~", 0x52},  {"\x1b[3~", 0x53},  {"\x1b[5~", 0x49},  {"\x1b[6~", 0x51},
    {"\x1bOP", 0x3B},   {"\x1bOQ", 0x3C},   {"\x1bOR", 0x3D},   {"\x1bOS", 0x3E},
    {"\x1b[11~", 0x3B}, {"\x1b[12~", 0x3C}, {"\x1b[13~", 0x3D}, {"\x1b[14~", 0x3E},
    {"\x1b[15~", 0x3F}, {"\x1b[17~", 0x40}, {"\x1b[18~", 0x41}, {"\x1b[19~", 0x42},
    {"\x1b[20~", 0x43}, {"\x1b[21~", 0x44}, {"\x1b[[A", 0x3B},  {"\x1b[[B", 0x3C},
    {"\x1b[[C", 0x3D},  {"\x1b[[D", 0x3E},  {"\x1b[[E", 0x3F},  {"\x1b[Z", 0x0F},
};

// The Alt scan codes of the letters and digits, as the PC keyboard gives them.
int AltScanCode(unsigned char c) {
  static const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const unsigned char firsts[] = {0x10, 0x1E, 0x2C};
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c) return firsts[r] + i;
  if (c >= '1' && c <= '9') return 0x78 + (c - '1');
  if (c == '0') return 0x81;
  return -1;
}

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
bool ByteWithin(int ms) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    const int r = poll(&p, 1, ms);
    if (r < 0 && errno == EINTR) continue;
    return r > 0;
  }
}

// One key from a terminal on standard input, in raw mode, into the queue.
void ReadStdinTerminalKey() {
  unsigned char c;
  if (!GetStdinByte(c)) EndAtInputEnd();
  if (c == 27) {
    // A lone Esc is followed by nothing within about 25 ms; a key string
    // arrives in one piece.
    std::string seq(1, '\x1b');
    if (ByteWithin(25)) {
      do {
        unsigned char b;
        if (!GetStdinByte(b)) break;
        seq.push_back(static_cast<char>(b));
      } while (seq.size() < 16 && ByteWithin(5));
    }
    if (seq.size() == 1) {
      Queue.push_back(27);
    } else {
      const std::string raw = DecodeKeyString(seq);
      for (char k : raw) Queue.push_back(static_cast<unsigned char>(k));
    }
    return;
  }
  if (c == 127) c = 8;
  if (c >= 0xC0 && Utf8Locale()) {
    // A UTF-8 sequence: the character it names, if code page 437 has it.
    const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t cp = c & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
      unsigned char b;
      if (!GetStdinByte(b)) EndAtInputEnd();
      cp = (cp << 6) | (b & 0x3F);
    }
    const int code = Cp437FromUnicode(cp);
    if (code > 0) Queue.push_back(static_cast<unsigned char>(code));
    return;
  }
  Queue.push_back(c);
}

}  // namespace

void StartKeyInput(KeySource source) {
  Source = source;
  if (source == KeySource::StdinTerminal && !HaveSavedInput &&
      tcgetattr(STDIN_FILENO, &SavedInput) == 0) {
    HaveSavedInput = true;
    LoadTerminfoKeys();
  }
  SetRaw(source == KeySource::StdinTerminal);
}

void LineInput(bool on) {
  if (Source == KeySource::StdinTerminal) SetRaw(!on);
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
    case KeySource::StdinTerminal:
      if (ByteWithin(0)) ReadStdinTerminalKey();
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
      case KeySource::StdinTerminal:
        ReadStdinTerminalKey();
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
    if (seq == s) return Ext(scan);
  if (seq.size() == 2 && seq[0] == '\x1b') {
    const int alt = AltScanCode(static_cast<unsigned char>(seq[1]));
    if (alt >= 0) return Ext(static_cast<unsigned char>(alt));
  }
  return "";
}
