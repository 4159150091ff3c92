// The telnet protocol of a caller's connection that the door reads and
// writes itself (a DOOR32.SYS connection of type 2): the commands taken out
// of what the caller sends, the options answered, and a data byte 255 sent
// as IAC IAC. Pure: these routines work on the bytes they are given and
// touch no descriptor; platform/StdIo runs them on the connection.
//
// The door asks for character mode with WILL ECHO and WILL SGA: the door
// echoes and edits what the caller types, and nothing waits for a go-ahead.
// It agrees to BINARY both ways and to the caller's SGA, and refuses every
// other option. It answers only a request that changes an option (and a
// refusal once per request), and at most TelnetAnswerLimit times per option
// and side, so that two programs can never keep answering each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The command bytes.
inline constexpr unsigned char TelnetIac = 255;
inline constexpr unsigned char TelnetDont = 254;
inline constexpr unsigned char TelnetDo = 253;
inline constexpr unsigned char TelnetWont = 252;
inline constexpr unsigned char TelnetWill = 251;
inline constexpr unsigned char TelnetSb = 250;
inline constexpr unsigned char TelnetEc = 247;  // erase character: BS
inline constexpr unsigned char TelnetSe = 240;

// The options the door speaks of.
inline constexpr unsigned char TelnetBinary = 0;
inline constexpr unsigned char TelnetEcho = 1;
inline constexpr unsigned char TelnetSga = 3;  // suppress go-ahead

inline constexpr int TelnetAnswerLimit = 8;

// Where an option stands on one side of the connection.
enum class TelnetOption : std::uint8_t { Off, Offered, On };

// The parser between two pieces of input, and the options of both sides.
struct TelnetState {
  enum class Phase : std::uint8_t { Data, Command, Option, Sub, SubIac };
  Phase At = Phase::Data;
  unsigned char Verb = 0;       // WILL, WONT, DO or DONT awaiting its option
  TelnetOption Door[256] = {};  // options on the door's side (it WILLs them)
  TelnetOption Caller[256] = {};  // options on the caller's side
  std::uint8_t Answers[2][256] = {};  // answers sent per side and option
};

// The opening the door sends when it takes the connection (WILL ECHO, WILL
// SGA); those options stand offered in state.
std::string TelnetOpening(TelnetState& state);

// Takes the telnet commands out of the bytes bytes[0, n), which follow what
// came before (a command may be split across pieces): the data bytes are
// moved to the front (IAC IAC becomes one 255, IAC EC a BS) and their
// count returned; the answers to send are appended to answers.
// Subnegotiations (IAC SB ... IAC SE) are skipped whatever their length,
// without being kept.
std::size_t TelnetDecode(TelnetState& state, unsigned char* bytes, std::size_t n, std::string& answers);

// Appends data to out with every byte 255 doubled.
void TelnetEncode(std::string_view data, std::string& out);

// True while the door echoes what the caller types: its ECHO is offered or
// on, not refused.
bool TelnetDoorEchoes(const TelnetState& state);
