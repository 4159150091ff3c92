// The DOOR32.SYS drop file that a bulletin-board system writes for each
// session of a door: the lines the door uses.
#pragma once

#include <string>
#include <string_view>

// The connection types of a drop file.
enum class ConnectionType : int { Local = 0, Serial = 1, Telnet = 2 };

// The lines of a DOOR32.SYS drop file that the door uses.
struct DropFileRecord {
  ConnectionType Connection = ConnectionType::Local;  // line 1
  int Handle = -1;             // line 2: the connection's descriptor
  std::string RealName;        // line 6
  std::string Alias;           // line 7
  long long MinutesLeft = 0;   // line 9
  int Emulation = 0;           // line 10: 0 plain text, 1 ANSI, 2 AVATAR, 3 RIP, 4 MaxGfx
  int Node = 0;                // line 11
};

// True for an emulation whose terminal takes ANSI sequences (ANSI, RIP and
// MaxGfx build on it): the caller gets the direct screen.
constexpr bool AnsiEmulation(int emulation) {
  return emulation == 1 || emulation == 3 || emulation == 4;
}

// Reads a drop file's text (lines end at LF or CR LF; blanks around a
// value are dropped). False with the fault in error ("line 2 (the
// connection handle) is not a number"); the descriptor is not checked here.
// An emulation that is not a number from 0 to 4 counts as 0, plain text.
bool ParseDropFile(std::string_view text, DropFileRecord& drop, std::string& error);
