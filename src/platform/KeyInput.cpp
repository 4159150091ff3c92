#include "platform/KeyInput.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/Cp437.h"
#include "platform/Exit.h"
#include "platform/KeyStrings.h"
#include "platform/PcKeys.h"
#include "platform/StdIo.h"
#include "platform/StdinMode.h"
#include "platform/Terminal.h"
#include "platform/TerminalKeys.h"

namespace {

KeySource Source = KeySource::StdinStream;
std::deque<unsigned char> Queue;
std::string Script;
std::size_t ScriptAt = 0;
bool Scripted = false;
int PendingByte = -1;  // a byte of standard input read ahead, or -1
bool AfterCr = false;  // the connection's last byte was a CR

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

// The keys the terminal screen has delivered, into the queue; the loss of
// the terminal ends the program in order.
void TakeTerminalKeys(bool wait) {
  std::string keys;
  const bool alive = DrainTerminalKeys(wait, keys);
  QueueRawKeys(keys);
  if (!alive) EndAtInputEnd();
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

}  // namespace

void StartKeyInput(KeySource source) {
  Source = source;
  AfterCr = false;
  const bool raw = source == KeySource::StdinTerminal ||
                   (source == KeySource::Connection && StdinIsTerminal());
  if (raw && KeepStdinMode() && source == KeySource::StdinTerminal) LoadTerminfoKeys();
  SetStdinRaw(raw);
}

void RestoreKeyInput() { RestoreStdinMode(); }

bool RawKeyWaiting() {
  if (!Queue.empty()) return true;
  switch (Source) {
    case KeySource::Terminal:
      UpdateScreen();
      TakeTerminalKeys(false);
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
        TakeTerminalKeys(true);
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

bool NumLockOn() { return false; }
