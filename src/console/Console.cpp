#include "console/Console.h"

#include "platform/StdIo.h"

void WriteText(std::string_view text) { PutStdout(text); }

void WriteChar(char c) { PutStdout(std::string_view(&c, 1)); }

void WriteLine() { PutStdout("\r\n"); }

void WriteLine(std::string_view text) {
  WriteText(text);
  WriteLine();
}
