#include "platform/Pause.h"

#include <ctime>

#include "platform/Terminal.h"

void Delay(int ms) {
  if (TerminalOpen()) RepaintScreen();
  if (ms <= 0) return;
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0) {
  }
}
