#include "platform/Telnet.h"

namespace {

constexpr int DoorSide = 0, CallerSide = 1;

bool DoorAgrees(unsigned char option) {
  return option == TelnetEcho || option == TelnetSga || option == TelnetBinary;
}

bool CallerMay(unsigned char option) { return option == TelnetSga || option == TelnetBinary; }

// IAC, the verb and the option.
void PutCommand(std::string& out, unsigned char verb, unsigned char option) {
  out += static_cast<char>(TelnetIac);
  out += static_cast<char>(verb);
  out += static_cast<char>(option);
}

void Answer(TelnetState& s, int side, unsigned char verb, unsigned char option, std::string& answers) {
  if (s.Answers[side][option] >= TelnetAnswerLimit) return;
  ++s.Answers[side][option];
  PutCommand(answers, verb, option);
}

// One negotiation: verb and option as the caller sent them.
void Negotiate(TelnetState& s, unsigned char verb, unsigned char option, std::string& answers) {
  const bool aboutDoor = verb == TelnetDo || verb == TelnetDont;
  const bool wantsOn = verb == TelnetDo || verb == TelnetWill;
  TelnetOption& at = aboutDoor ? s.Door[option] : s.Caller[option];
  const int side = aboutDoor ? DoorSide : CallerSide;
  const bool allowed = aboutDoor ? DoorAgrees(option) : CallerMay(option);
  if (wantsOn) {
    if (at == TelnetOption::On) return;
    if (at == TelnetOption::Offered) {  // the answer to the door's own request
      at = TelnetOption::On;
      return;
    }
    if (allowed) {
      at = TelnetOption::On;
      Answer(s, side, aboutDoor ? TelnetWill : TelnetDo, option, answers);
    } else {
      Answer(s, side, aboutDoor ? TelnetWont : TelnetDont, option, answers);
    }
    return;
  }
  // A refusal of an offer needs no answer; switching off one in force does.
  if (at == TelnetOption::On) Answer(s, side, aboutDoor ? TelnetWont : TelnetDont, option, answers);
  at = TelnetOption::Off;
}

}  // namespace

std::string TelnetOpening(TelnetState& state) {
  std::string out;
  for (const unsigned char option : {TelnetEcho, TelnetSga}) {
    state.Door[option] = TelnetOption::Offered;
    PutCommand(out, TelnetWill, option);
  }
  return out;
}

std::size_t TelnetDecode(TelnetState& s, unsigned char* bytes, std::size_t n, std::string& answers) {
  using Phase = TelnetState::Phase;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char b = bytes[i];
    switch (s.At) {
      case Phase::Data:
        if (b == TelnetIac) s.At = Phase::Command;
        else bytes[kept++] = b;
        break;
      case Phase::Command:
        s.At = Phase::Data;
        if (b == TelnetIac) {
          bytes[kept++] = b;
        } else if (b == TelnetEc) {
          bytes[kept++] = '\b';
        } else if (b >= TelnetWill && b <= TelnetDont) {
          s.Verb = b;
          s.At = Phase::Option;
        } else if (b == TelnetSb) {
          s.At = Phase::Sub;
        }
        // Every other command (NOP, GA, AYT, BRK, a stray SE, ...) is dropped.
        break;
      case Phase::Option:
        Negotiate(s, s.Verb, b, answers);
        s.At = Phase::Data;
        break;
      case Phase::Sub:
        if (b == TelnetIac) s.At = Phase::SubIac;
        break;
      case Phase::SubIac:
        // IAC SE ends it; IAC IAC is a 255 inside it; anything else after
        // an IAC is a sender's slip, and the subnegotiation goes on.
        s.At = b == TelnetSe ? Phase::Data : Phase::Sub;
        break;
    }
  }
  return kept;
}

void TelnetEncode(std::string_view data, std::string& out) {
  for (const char c : data) {
    out += c;
    if (static_cast<unsigned char>(c) == TelnetIac) out += c;
  }
}

bool TelnetDoorEchoes(const TelnetState& state) { return state.Door[TelnetEcho] != TelnetOption::Off; }
