#include "console/Keyboard.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <string>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/KeyCodes.h"
#include "console/Windows.h"
#include "platform/AsciiText.h"
#include "platform/Exit.h"
#include "platform/KeyInput.h"
#include "platform/StdIo.h"
#include "settings/Settings.h"
#include "text/Strings.h"

namespace {

constexpr int EntryLimit = 77;

}  // namespace

bool KeyWaiting() {
  if (Settings.Bbs) return false;
  return RawKeyWaiting();
}

unsigned char ReadRawKey() {
  if (Settings.Bbs) {
    unsigned char c;
    if (!GetStdinByte(c)) EndAtInputEnd();
    return c;
  }
  return NextRawKey();
}

void FlushKeyboard() {
  while (KeyWaiting()) ReadRawKey();
}

unsigned char TranslateScanCode(unsigned char scan) {
  for (const auto& t : ScanCommands)
    if (t.Scan == scan) return t.Code;
  return 0;
}

unsigned char TranslateControl(unsigned char c) {
  for (const auto& t : ControlCommands)
    if (t.Char == c) return t.Code;
  return c;
}

unsigned char TranslateKey() {
  const unsigned char c = ReadRawKey();
  if (Settings.Bbs) return c;
  if (c == 0 && KeyWaiting()) return TranslateScanCode(ReadRawKey());
  return TranslateControl(c);
}

unsigned char ReadKeyOnce() {
  FlushKeyboard();
  unsigned char key = 0;
  if (Settings.Bbs) {
    const String255 line = TrimBlanks(ReadStdinLineOrEnd(255));
    if (!line.Empty()) {
      key = line.At(0);
    } else {
      // Each further line gives its first character; lines that give none
      // (empty ones) or a NUL are passed over.
      do {
        const std::string next = ReadStdinLineOrEnd(255);
        key = next.empty() ? 0 : static_cast<unsigned char>(next[0]);
      } while (key == 0 || key == '\n' || key == '\r');
    }
    // A caller types characters, never the console's keys: the codes above
    // 127 are those of Alt-I, F8, F9 and F10 and of none of a caller's keys,
    // so such a byte is no key at all.
    if (key > 127) key = 0;
  } else {
    key = TranslateKey();
    if (!DirectScreen) {
      // The typed choice stays on the transcript.
      WriteChar(static_cast<char>(UpCase(key)));
      WriteLine();
    }
  }
  return UpCase(key);
}

void EditLine(ShortString<80>& entry, const LinePrompt& prompt) {
  if (DirectScreen) {
    if (prompt.Show) prompt.Show();
    if (!prompt.Text.empty() && prompt.Text.back() == '\n') WriteLine();
    SetCursorVisible(true);
  } else {
    WriteText(prompt.Text);
    if (Settings.Bbs) {
      entry = TrimBlanks(ReadStdinLineOrEnd(80));
      return;
    }
  }
  if (entry.Length() > EntryLimit) entry.Clear();
  bool first = true;
  unsigned char key;
  do {
    key = ReadRawKey();
    if (key == 0 && KeyWaiting()) {
      // An extended key: F1 shows help; whatever else is waiting is read
      // and dropped, so that an extended key alone does nothing.
      if (ReadRawKey() == ScanF1 && prompt.Help) prompt.Help();
      while (KeyWaiting()) key = ReadRawKey();
    }
    if (first) {
      first = false;
      if (key == CharCtrlR) WriteText(entry.View());
      else entry.Clear();  // the characters stay in the buffer for ^D
    }
    const std::size_t len = entry.Length();
    if (key == CharCtrlD) {
      if (len < EntryLimit && entry.At(len) >= 32) {
        entry.Len = static_cast<unsigned char>(len + 1);
        WriteChar(entry[len]);
      }
    } else if (key == CharBackspace || key == CharCtrlS || key == CharDel || key == 255) {
      if (len > 0) {
        entry.Len = static_cast<unsigned char>(len - 1);
        WriteText("\b \b");
      }
    } else if ((key >= 32 && key <= 126) || (key >= 128 && key <= 254)) {
      if (len < EntryLimit) {
        entry.Append(static_cast<char>(key));
        WriteChar(static_cast<char>(key));
      }
    }
  } while (key != CharEnter && key != CharCtrlC && key != CharEsc);
  if (key == CharCtrlC || key == CharEsc) {
    // The whole buffer becomes 0, not only the cancelled characters: the
    // entry is empty and ^D finds nothing to bring back, whether the entry
    // was one character long or Esc came first.
    entry.Len = 0;
    std::fill(std::begin(entry.Chars), std::end(entry.Chars), '\0');
  }
  assert(entry.Length() <= EntryLimit);
  if (DirectScreen) SetCursorVisible(false);
  else WriteLine();
}

void WaitForKey() {
  if (ReadRawKey() == 0)
    while (KeyWaiting()) ReadRawKey();
}
