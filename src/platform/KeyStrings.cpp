#include "platform/KeyStrings.h"

#include <cassert>
#include <utility>
#include <vector>

#include "platform/PcKeys.h"

namespace {

// Key strings learnt from the terminal's description, tried before the
// usual ANSI forms.
std::vector<std::pair<std::string, std::string>> KeyStrings;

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
