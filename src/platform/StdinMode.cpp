/*
 * Switches the terminal on standard input between the mode KeepStdinMode saved and a raw variant
 * built from that copy; InRawMode tracks which one is set.
 */
#include "platform/StdinMode.h"

#include <termios.h>
#include <unistd.h>

namespace {

termios SavedInput{};
bool HaveSavedInput = false;
volatile bool InRawMode = false;
bool RawForKeys = false;  // the key input has asked for raw mode

void SetRaw(bool on) {
  if (!HaveSavedInput || on == InRawMode) return;
  if (on) {
    termios raw = SavedInput;
    // Without ISIG, Ctrl-C arrives as byte 3 instead of raising SIGINT.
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

}  // namespace

bool KeepStdinMode() {
  // The first test keeps a later call from overwriting the saved mode with the raw one.
  if (HaveSavedInput || tcgetattr(STDIN_FILENO, &SavedInput) != 0) return false;
  HaveSavedInput = true;
  return true;
}

void SetStdinRaw(bool on) {
  RawForKeys = on;
  SetRaw(on);
}

void LineInput(bool on) {
  // RawForKeys stays set during the line, so LineInput(false) knows to return to raw mode.
  if (RawForKeys) SetRaw(!on);
}

void RestoreStdinMode() {
  if (HaveSavedInput && InRawMode) {
    tcsetattr(STDIN_FILENO, TCSANOW, &SavedInput);
    InRawMode = false;
  }
}
