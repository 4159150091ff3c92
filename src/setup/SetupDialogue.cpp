#include "setup/SetupDialogue.h"

#include <cassert>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/AsciiText.h"
#include "setup/SafeCopy.h"
#include "setup/SetupConsole.h"

int ValuePositions[SettingCount] = {-1, -1, -1, -1, -1, -1};
bool Found = false;

namespace {

[[noreturn]] void Cancel() {
  Put("Canceled.");
  Put(LineEnd);
  EndSetup();
}

// The end of standard input at a question cancels: a script that ran out
// or a caller that hung up must not change the program file.
[[noreturn]] void InputEnded() {
  Put(LineEnd);
  Cancel();
}

// The first character of an answer line, upper-cased, or a CR when the line
// is empty.
char ReadAnswer() {
  std::string line;
  if (!ReadLine(line, 255)) InputEnded();
  if (line.empty()) return '\r';
  return UpCase(line[0]);
}

// The first byte of a setting's value in the block buffer; the marker
// search found the whole value inside the bytes read.
unsigned char& ValueByte(SettingIndex setting) {
  assert(Found && ValuePositions[setting] >= 1 &&
         ValuePositions[setting] - 1 + static_cast<int>(SettingMarkers[setting].ValueSize) <= BlockBytes);
  return BlockBuffer[ValuePositions[setting] - 1];
}

// True when a marker text begins at the length byte or in the characters of
// a path field. Such a text (typed, or made of the length byte, the new
// characters and the old bytes behind them) would be found by the next run
// in place of the real marker, which would then change the path instead of
// the setting.
bool HoldsMarker(const unsigned char* field, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(field), size);
  for (const SettingMarker& m : SettingMarkers) {
    const std::size_t at = bytes.find(m.Text);
    if (at != std::string_view::npos && at <= field[0]) return true;
  }
  return false;
}

// The refusal of such a path, naming the six texts.
std::string MarkerInPath() {
  std::string text = "A path may not contain ";
  for (int s = 0; s < SettingCount; ++s) {
    if (s > 0) text += s == SettingCount - 1 ? " or " : ", ";
    text += SettingMarkers[s].Text;
  }
  return text + ".";
}

std::string StoredPath() {
  const unsigned char* at = &ValueByte(SetPath);
  const int n = at[0] < 80 ? at[0] : 80;
  if (n == 0) return "<empty>";
  return std::string(reinterpret_cast<const char*>(at + 1), static_cast<std::size_t>(n));
}

}  // namespace

void AskYesNo(SettingIndex setting, const char* question) {
  bool value = ValueByte(setting) == 1;
  Put(std::string(question) + (value ? "Yes" : "No") + ".\n");
  Put(LineEnd);
  Put("Enter Y or N: ");
  char answer;
  do answer = ReadAnswer();
  while (answer != 'Y' && answer != 'N' && answer != '\r');
  if (answer == 'Y') value = true;
  if (answer == 'N') value = false;
  ValueByte(setting) = value ? 1 : 0;
  Put(value ? "Yes" : "No");
  Put(LineEnd);
  Put(LineEnd);
  Put(LineEnd);
}

void AskWidth() {
  int value = ValueByte(SetWidth);
  Put("Screen width (BBS mode only): " + std::to_string(value) + ".");
  Put(LineEnd);
  do {
    Put("Enter new width for BBS mode (52..80): ");
    std::string typed;
    if (!ReadLine(typed, 3)) InputEnded();
    if (typed.empty()) {
      Put(std::to_string(value));
      Put(LineEnd);
      continue;
    }
    if (!ParseInt16(typed, value)) value = -1;
  } while (value < 52 || value > 80);
  ValueByte(SetWidth) = static_cast<unsigned char>(value);
  Put(LineEnd);
}

void AskPath() {
  Put("Default path for data files:");
  Put(LineEnd);
  Put(StoredPath());
  Put(LineEnd);
  for (;;) {
    Put("Enter new path, - for no path, or just Return for no change:");
    Put(LineEnd);
    std::string typed;
    if (!ReadLine(typed, 80)) InputEnded();
    if (typed.empty()) {
      Put(StoredPath());
      Put(LineEnd);
    }
    std::string_view text = typed;
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
    if (text.empty()) break;
    if (text == "-" || text == "_") text = {};
    // Only the length byte and the new characters change: the bytes behind
    // a shorter path keep what they held, and tarnlexd reads no further than
    // the length says.
    unsigned char field[81];
    std::memcpy(field, &ValueByte(SetPath), sizeof field);
    assert(text.size() <= 80);  // the line was read with at most 80 bytes
    field[0] = static_cast<unsigned char>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) field[1 + i] = static_cast<unsigned char>(text[i]);
    if (!HoldsMarker(field, sizeof field)) {
      std::memcpy(&ValueByte(SetPath), field, sizeof field);
      break;
    }
    Put(MarkerInPath());
    Put(LineEnd);
  }
  Put(LineEnd);
}

void Dialogue() {
  for (;;) {
    AskPath();
    AskYesNo(SetCute, "Run Tarnlex on a true IBM PC or 100% compatible: ");
    AskYesNo(SetBbs, "Run Tarnlex in BBS mode: ");
    if (ValueByte(SetBbs) == 1) {
      AskWidth();
    } else {
      if (ValueByte(SetCute) == 1)
        AskYesNo(SetForceBW, "Run Tarnlex in monochrome only (no color effects): ");
      AskYesNo(SetPrint, "Printing allowed: ");
    }
    Put(LineEnd);
    Put("<S> to save changes, <C> to cancel, <R> to revise  < >\b\b");
    char answer;
    do answer = ReadAnswer();
    while (answer != 'C' && answer != 'R' && answer != 'S');
    Put(LineEnd);
    Put(LineEnd);
    if (answer == 'C') Cancel();
    if (answer == 'S') break;
  }
  Put("Saving changed file " + FileName + ".\n");
  Put(LineEnd);
}
