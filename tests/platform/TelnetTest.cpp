// The telnet parser and the door's answers to a caller's client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Telnet.h"

using namespace std::string_literals;

namespace {

const std::string Iac = "\xff", Will = "\xfb", Wont = "\xfc", Do = "\xfd", Dont = "\xfe", Sb = "\xfa",
                  Se = "\xf0";
const std::string Echo = "\x01", Sga = "\x03", Naws = "\x1f", Ttype = "\x18";

struct Decoded {
  std::string Data, Answers;
};

// The pieces fed one after another to one parser, after the door's opening.
Decoded Feed(const std::vector<std::string>& pieces, TelnetState& state) {
  Decoded d;
  for (std::string piece : pieces) {
    const std::size_t n = TelnetDecode(state, reinterpret_cast<unsigned char*>(piece.data()), piece.size(), d.Answers);
    d.Data += piece.substr(0, n);
  }
  return d;
}

Decoded Feed(const std::vector<std::string>& pieces) {
  TelnetState state;
  TelnetOpening(state);
  return Feed(pieces, state);
}

}  // namespace

TEST(Telnet, OpeningAsksForCharacterMode) {
  TelnetState state;
  EXPECT_EQ(TelnetOpening(state), Iac + Will + Echo + Iac + Will + Sga);
  EXPECT_TRUE(TelnetDoorEchoes(state));
}

TEST(Telnet, CommandsAreTakenOutOfTheData) {
  const struct { const char* label; std::vector<std::string> pieces; std::string data, answers; } cases[] = {
      {"plain data", {"modem\r\0"s}, "modem\r\0"s, ""},
      {"IAC IAC is a data 255", {"a" + Iac + Iac + "b"}, "a\xff" "b", ""},
      {"IAC IAC split", {"a" + Iac, Iac + "b"}, "a\xff" "b", ""},
      {"the answers to the opening need none", {Iac + Do + Echo + "n" + Iac + Do + Sga + "\r\n"}, "n\r\n", ""},
      {"a line that begins with a command keeps its key", {Iac + Will + Naws + "q\r"}, "q\r",
       Iac + Dont + Naws},
      {"a negotiation split across three pieces", {"x" + Iac, Do, Ttype + "y"}, "xy", Iac + Wont + Ttype},
      {"a window size with IAC IAC inside", {"a" + Iac + Sb + Naws + "\0\x50\xff\xff\0\x19"s + Iac + Se + "b"},
       "ab", ""},
      {"a subnegotiation split at every byte",
       {"a", Iac, Sb, Naws, "\0"s, "\x50", Iac, Iac, "\0"s, "\x19", Iac, Se, "b"}, "ab", ""},
      {"IAC and another byte inside a subnegotiation does not end it",
       {Iac + Sb + Ttype + "\0"s + "x" + Iac + "zy" + Iac + Se + "k"}, "k", ""},
      {"NOP, GA, AYT and a stray SE are dropped", {"a" + Iac + "\xf1" + Iac + "\xf9" + Iac + "\xf6" + Iac + Se + "b"},
       "ab", ""},
      {"erase character is a backspace", {"ab" + Iac + "\xf7" + "c"}, "ab\bc", ""},
      {"the stream ends inside a command", {"ok" + Iac}, "ok", ""},
      {"the stream ends inside a negotiation", {"ok" + Iac + Do}, "ok", ""},
      {"the stream ends inside a subnegotiation", {"ok" + Iac + Sb + Naws + "\0"s}, "ok", ""},
      {"the caller offers SGA and BINARY: agreed", {Iac + Will + Sga + Iac + Will + "\0"s}, "",
       Iac + Do + Sga + Iac + Do + "\0"s},
      {"the caller asks for BINARY: agreed", {Iac + Do + "\0"s}, "", Iac + Will + "\0"s},
      {"an option already agreed is not answered again", {Iac + Will + Sga + Iac + Will + Sga}, "", Iac + Do + Sga},
      {"the caller switches off SGA: confirmed once", {Iac + Will + Sga + Iac + Wont + Sga + Iac + Wont + Sga}, "",
       Iac + Do + Sga + Iac + Dont + Sga},
      {"a refusal of an option never asked for is not answered", {Iac + Wont + Naws + Iac + Dont + Ttype}, "", ""},
      {"the caller refuses the door's echo: no answer", {Iac + Dont + Echo}, "", ""},
  };
  for (const auto& c : cases) {
    const Decoded d = Feed(c.pieces);
    EXPECT_EQ(d.Data, c.data) << c.label;
    EXPECT_EQ(d.Answers, c.answers) << c.label;
  }
}

TEST(Telnet, EchoFollowsTheCallersAnswer) {
  TelnetState state;
  TelnetOpening(state);
  Feed({Iac + Do + Echo}, state);
  EXPECT_TRUE(TelnetDoorEchoes(state));
  // A client that keeps its own echo: the door stops echoing, and says so
  // since the option was in force.
  EXPECT_EQ(Feed({Iac + Dont + Echo}, state).Answers, Iac + Wont + Echo);
  EXPECT_FALSE(TelnetDoorEchoes(state));
  // Asked again, the door agrees again.
  EXPECT_EQ(Feed({Iac + Do + Echo}, state).Answers, Iac + Will + Echo);
  EXPECT_TRUE(TelnetDoorEchoes(state));
}

TEST(Telnet, AnswersToOneOptionAreBounded) {
  // A client that asks again after every refusal, or flips an option on and
  // off, gets a bounded number of answers: the two never keep talking.
  std::string asks, flips;
  for (int i = 0; i < 100; ++i) asks += Iac + Do + Ttype;
  for (int i = 0; i < 100; ++i) flips += Iac + Will + Sga + Iac + Wont + Sga;
  const Decoded refused = Feed({asks + "x"});
  EXPECT_EQ(refused.Data, "x");
  EXPECT_EQ(refused.Answers.size(), 3u * TelnetAnswerLimit);
  const Decoded flipped = Feed({flips});
  EXPECT_EQ(flipped.Answers.size(), 3u * TelnetAnswerLimit);
}

TEST(Telnet, HugeSubnegotiationKeepsNothing) {
  // Ten megabytes inside one subnegotiation: skipped as they come, the data
  // after it kept, and the parser holds no copy of any of it.
  TelnetState state;
  TelnetOpening(state);
  std::string answers;
  std::string start = Iac + Sb + Naws;
  EXPECT_EQ(TelnetDecode(state, reinterpret_cast<unsigned char*>(start.data()), start.size(), answers), 0u);
  std::string piece(1 << 20, 'z');
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(TelnetDecode(state, reinterpret_cast<unsigned char*>(piece.data()), piece.size(), answers), 0u);
  std::string end = Iac + Se + "n\r";
  const std::size_t n = TelnetDecode(state, reinterpret_cast<unsigned char*>(end.data()), end.size(), answers);
  EXPECT_EQ(end.substr(0, n), "n\r");
  EXPECT_EQ(answers, "");
  static_assert(sizeof(TelnetState) <= 2048, "the parser's state is fixed and small");
}

TEST(Telnet, EncodeDoublesEvery255) {
  const struct { std::string in, out; } cases[] = {
      {"", ""}, {"plain", "plain"}, {"\xff", "\xff\xff"}, {"a\xff\xff" "b", "a\xff\xff\xff\xff" "b"},
      {"\xfe\xfb", "\xfe\xfb"},
  };
  for (const auto& c : cases) {
    std::string out;
    TelnetEncode(c.in, out);
    EXPECT_EQ(out, c.out) << c.in;
  }
}
