#include "console/Keyboard.h"

#include <string>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "platform/Exit.h"
#include "platform/StdIo.h"
#include "settings/Settings.h"
#include "text/Strings.h"

namespace {

unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

}  // namespace

unsigned char ReadKeyOnce() {
  unsigned char key = 0;
  if (Settings.Bbs) {
    const String255 line = TrimBlanks(ReadStdinLineOrEnd(255));
    if (!line.Empty()) {
      key = line.At(0);
    } else {
      // An empty line: the key is the first character of a later line that
      // is not NUL, LF or CR.
      do {
        std::string next = ReadStdinLineOrEnd(255);
        key = next.empty() ? 0 : static_cast<unsigned char>(next[0]);
      } while (key == 0 || key == '\n' || key == '\r');
    }
  } else {
    if (!GetStdinByte(key)) EndProgram(0);
    if (!DirectScreen) {
      WriteChar(static_cast<char>(Upper(key)));
      WriteLine();
    }
  }
  return Upper(key);
}
