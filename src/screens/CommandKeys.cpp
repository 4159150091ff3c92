#include "screens/CommandKeys.h"

#include "console/Console.h"
#include "console/Keyboard.h"

String255 PromptLine;
int HelpTopic = 0;

KeySet Keys(std::initializer_list<unsigned char> codes) {
  KeySet set;
  for (unsigned char c : codes) set.set(c);
  return set;
}

void ShowPrompt() {
  WriteLine();
  WriteText(PromptLine);
  WriteText(" < >?\b\b\b");
}

unsigned char ReadCommandKey(const KeySet& accepted) {
  ShowPrompt();
  for (;;) {
    const unsigned char k = ReadKeyOnce();
    if (accepted.test(k)) return k;
    ShowPrompt();
  }
}
