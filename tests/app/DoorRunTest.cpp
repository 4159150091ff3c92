// tarnlexd as a door: whole runs with a drop file, as a stdio door and as a
// socket door behind a real TCP connection on 127.0.0.1 driven from the
// telnet client; the caller's time, an idle caller, a hang-up, the sysop's
// log, and the refusals of bad options and drop files.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <utility>
#include <vector>

#include "support/RunProgram.h"

using namespace std::string_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Every wait of these tests ends after this long.
constexpr auto WaitLimit = std::chrono::seconds(15);

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// A child process with some of its descriptors given: each pair is (the
// descriptor in the child, the parent's descriptor it becomes). The
// parent's descriptors are all close-on-exec, so nothing else leaks in.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<int, int>>& fds,
            const std::string& dir = "") {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Out of the way first, so that no target overwrites a source.
  std::vector<std::pair<int, int>> moved;
  for (const auto& [target, source] : fds) moved.push_back({target, fcntl(source, F_DUPFD_CLOEXEC, 100)});
  for (const auto& [target, source] : moved) dup2(source, target);
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// The exit code of a child, waited for at most WaitLimit (then killed: -1).
int WaitExit(pid_t pid) {
  const auto deadline = Clock::now() + WaitLimit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (MsLeft(deadline) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    poll(nullptr, 0, 20);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

// Reads what a descriptor has until seen(got) holds (true) or the wait
// ends: the end of its output, or WaitLimit.
template <typename Seen>
bool ReadUntilSeen(int fd, std::string& got, Seen seen) {
  const auto deadline = Clock::now() + WaitLimit;
  while (!seen(got)) {
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, MsLeft(deadline));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

// Reads what a descriptor has until text has arrived.
bool ReadUntil(int fd, std::string& got, const std::string& text) {
  return ReadUntilSeen(fd, got, [&](const std::string& g) { return g.find(text) != std::string::npos; });
}

// The text with CR LF as LF: the telnet client shows the door's CR LF as LF
// or as CR LF, depending on whether the door echoes at that moment.
std::string LfOnly(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

// Everything a descriptor gives until its end; false when it did not end
// within WaitLimit.
bool ReadToEnd(int fd, std::string& got) {
  const auto deadline = Clock::now() + WaitLimit;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, MsLeft(deadline));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) return errno != EINTR && errno != EAGAIN;
    got.append(buf, static_cast<std::size_t>(n));
  }
}

std::string ReadToEnd(int fd) {
  std::string got;
  EXPECT_TRUE(ReadToEnd(fd, got));
  return got;
}

void WriteAllTo(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

struct Pipe {
  int Read = -1, Write = -1;
  Pipe() {
    int p[2];
    if (pipe2(p, O_CLOEXEC) == 0) Read = p[0], Write = p[1];
  }
  ~Pipe() { CloseBoth(); }
  void CloseBoth() {
    if (Read >= 0) close(Read);
    if (Write >= 0) close(Write);
    Read = Write = -1;
  }
};

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// A DOOR32.SYS drop file.
std::string DropFile(int type, int handle, int minutes, const std::string& alias = "Wanderer",
                     int node = 4) {
  // Emulation 0: a caller of plain text, who gets the line mode.
  return std::to_string(type) + "\r\n" + std::to_string(handle) +
         "\r\n38400\r\nMystic BBS 1.12\r\n17\r\nAnn Example\r\n" + alias + "\r\n30\r\n" +
         std::to_string(minutes) + "\r\n0\r\n" + std::to_string(node) + "\r\n";
}

// The telnet client on a connection to tarnlexd: the test listens on
// 127.0.0.1, starts telnet, takes the connection and hands it to tarnlexd
// as descriptor 5 with a type 2 drop file. Lines typed end at CR, which
// telnet sends as CR NUL; telnet shows the door's CR LF as LF.
struct TelnetDoor {
  std::string Dir = MakeTempDir();
  std::string Log = Dir + "/door.log";
  Pipe TelnetIn, TelnetOut, DoorOut, DoorErr;
  pid_t Telnet = -1, Door = -1;
  std::string Raw;   // what telnet has shown of the session
  std::string Seen;  // the same, its line ends as LF
  bool Started = false;

  // nonBlocking: the connection is handed over in non-blocking mode, as
  // some boards keep their sockets.
  explicit TelnetDoor(const std::vector<std::string>& options, bool nonBlocking = false) {
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      CloseFd(listener);
      return;
    }
    const std::string port = std::to_string(ntohs(addr.sin_port));
    const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    Telnet = Spawn({"telnet", "127.0.0.1", port}, {{0, TelnetIn.Read}, {1, TelnetOut.Write}, {2, devnull}});
    close(TelnetIn.Read), TelnetIn.Read = -1;
    close(TelnetOut.Write), TelnetOut.Write = -1;
    pollfd p{listener, POLLIN, 0};
    int connection = -1;
    if (poll(&p, 1, MsLeft(Clock::now() + WaitLimit)) == 1) connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    CloseFd(listener);
    if (connection < 0) {
      close(devnull);
      return;
    }
    if (nonBlocking) fcntl(connection, F_SETFL, fcntl(connection, F_GETFL) | O_NONBLOCK);
    WriteFile(Dir + "/door32.sys", DropFile(2, 5, 60));
    std::vector<std::string> argv = {TarnlexdPath(), "--door32=" + Dir + "/door32.sys", "--log=" + Log};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back("zuvlib01");
    // Standard input and output are not the caller's: nothing may go there.
    Door = Spawn(argv, {{0, devnull}, {1, DoorOut.Write}, {2, DoorErr.Write}, {5, connection}}, DataDir());
    close(DoorOut.Write), DoorOut.Write = -1;
    close(DoorErr.Write), DoorErr.Write = -1;
    // Only telnet and tarnlexd hold the connection now.
    close(connection);
    close(devnull);
    Started = true;
  }
  ~TelnetDoor() {
    if (Telnet > 0 && waitpid(Telnet, nullptr, WNOHANG) == 0) kill(Telnet, SIGKILL), waitpid(Telnet, nullptr, 0);
    if (Door > 0 && waitpid(Door, nullptr, WNOHANG) == 0) kill(Door, SIGKILL), waitpid(Door, nullptr, 0);
  }
  // What telnet has shown, its line ends as LF, holds text.
  bool See(const std::string& text) {
    const bool seen = ReadUntilSeen(TelnetOut.Read, Raw, [&](const std::string& g) {
      return LfOnly(g).find(text) != std::string::npos;
    });
    Seen = LfOnly(Raw);
    return seen;
  }
  void Type(const std::string& line) { WriteAllTo(TelnetIn.Write, line + "\r"); }
  // The door has closed the connection: telnet's output ends and it exits.
  bool Closed() {
    const bool ended = ReadToEnd(TelnetOut.Read, Raw);
    Seen = LfOnly(Raw);
    if (!ended) return false;
    const bool exited = WaitExit(Telnet) != -1;
    Telnet = -1;
    return exited;
  }
  // The caller drops the connection.
  void HangUp() {
    kill(Telnet, SIGKILL);
    waitpid(Telnet, nullptr, 0);
    Telnet = -1;
  }
};

void BrowseSearchAndQuit(bool nonBlocking);

bool TelnetPresent() { return system("command -v telnet >/dev/null 2>&1") == 0; }

// The sysop's log line's fields after the times.
std::string LogTail(const std::string& log) {
  const std::size_t at = log.find(" node=");
  return at == std::string::npos ? log : log.substr(at + 1);
}

}  // namespace

TEST(TelnetDoor, BrowseSearchAndQuit) {
  if (!TelnetPresent()) GTEST_SKIP() << "no telnet client (scripts/deps.sh test installs it)";
  for (const bool nonBlocking : {false, true}) {
    SCOPED_TRACE(nonBlocking ? "non-blocking socket" : "blocking socket");
    BrowseSearchAndQuit(nonBlocking);
  }
}

namespace {

void BrowseSearchAndQuit(bool nonBlocking) {
  // Without the idle limit nothing else waits for the socket to be readable.
  TelnetDoor door(nonBlocking ? std::vector<std::string>{"--idle=0"} : std::vector<std::string>{}, nonBlocking);
  ASSERT_TRUE(door.Started);
  ASSERT_TRUE(door.See("Press Enter to continue. ")) << door.Seen;
  door.Type("");
  ASSERT_TRUE(door.See("<Q>uit < >?")) << door.Seen;
  door.Type("n");
  ASSERT_TRUE(door.See("<M>ain menu \n< >?")) << door.Seen;
  EXPECT_NE(door.Seen.find("   File: QMODEM.EXE on disk ZUVLIB0.001\n"), std::string::npos);
  door.Type("m");
  door.Type("s");
  ASSERT_TRUE(door.See("Search for <I>tem name")) << door.Seen;
  door.Type("k");
  ASSERT_TRUE(door.See("Enter up to five search keywords")) << door.Seen;
  // The client is in character mode: the door echoes, and DEL erases.
  door.Type("modx\x7f" "em");
  ASSERT_TRUE(door.See("<N>ext match")) << door.Seen;
  EXPECT_NE(door.Seen.find("OR.\nmodx\b \bem\n"), std::string::npos) << door.Seen;
  EXPECT_NE(door.Seen.find("*modem*"), std::string::npos);
  door.Type("m");
  ASSERT_TRUE(door.See("<Q>uit < >?")) << door.Seen;
  door.Type("q");
  EXPECT_TRUE(door.Closed()) << door.Seen;
  EXPECT_EQ(WaitExit(door.Door), 0);
  door.Door = -1;
  EXPECT_EQ(ReadToEnd(door.DoorOut.Read), "");
  EXPECT_EQ(ReadToEnd(door.DoorErr.Read), "");
  EXPECT_EQ(LogTail(ReadFile(door.Log)), "node=4 alias=\"Wanderer\" ended=quit searches=1\n");
  struct stat st {};
  ASSERT_EQ(stat(door.Log.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace

TEST(TelnetDoor, HangUpInTheMiddleOfASearch) {
  if (!TelnetPresent()) GTEST_SKIP() << "no telnet client (scripts/deps.sh test installs it)";
  TelnetDoor door({});
  ASSERT_TRUE(door.Started);
  ASSERT_TRUE(door.See("Press Enter to continue. ")) << door.Seen;
  door.Type("");
  ASSERT_TRUE(door.See("<Q>uit < >?")) << door.Seen;
  door.Type("s");
  door.Type("k");
  door.Type("modem");
  ASSERT_TRUE(door.See("<N>ext match")) << door.Seen;
  door.HangUp();
  EXPECT_EQ(WaitExit(door.Door), 0);
  door.Door = -1;
  EXPECT_EQ(LogTail(ReadFile(door.Log)), "node=4 alias=\"Wanderer\" ended=hang-up searches=1\n");
}

TEST(TelnetDoor, IdleCallerIsEnded) {
  if (!TelnetPresent()) GTEST_SKIP() << "no telnet client (scripts/deps.sh test installs it)";
  // Minutes of 400 ms: the warning after 400 ms of silence, the end after 800.
  TelnetDoor door({"--idle=2", "--test-minute-ms=400"});
  ASSERT_TRUE(door.Started);
  ASSERT_TRUE(door.See("Press Enter to continue. ")) << door.Seen;
  door.Type("");
  ASSERT_TRUE(door.See("<Q>uit < >?")) << door.Seen;
  // The warning, and the prompt again under it; then the end.
  ASSERT_TRUE(door.See("<Q>uit < >?\b\b\b\nAre you still there? Without input the session ends in a minute.\n"
                       "<A>bout Tarnlex  <B>rowse  <S>earch  <C>hange file  <H>elp  <Q>uit < >?\b\b\b"))
      << door.Seen;
  ASSERT_TRUE(door.See("\b\b\b\nNo input for too long: the session ends.\n")) << door.Seen;
  EXPECT_TRUE(door.Closed()) << door.Seen;
  EXPECT_EQ(WaitExit(door.Door), 0);
  door.Door = -1;
  EXPECT_EQ(LogTail(ReadFile(door.Log)), "node=4 alias=\"Wanderer\" ended=idle searches=0\n");
}

namespace {

// The caller's data in what the door sent: telnet negotiations taken out,
// IAC IAC as one 255. The door sends no other command.
std::string TelnetData(const std::string& raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\xff') {
      out += raw[i];
    } else if (i + 1 < raw.size() && raw[i + 1] == '\xff') {
      out += raw[++i];
    } else {
      i += 2;
    }
  }
  return out;
}

// tarnlexd as a socket door on one end of a socket pair (descriptor 5, a
// type 2 drop file), with the test as the caller's client on the other end
// speaking the telnet bytes itself.
struct SocketDoor {
  std::string Dir = MakeTempDir();
  int Caller = -1;
  pid_t Door = -1;
  std::string Raw;  // every byte the door has sent

  SocketDoor(const std::vector<std::string>& params, const std::string& workDir) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
    WriteFile(Dir + "/door32.sys", DropFile(2, 5, 60));
    std::vector<std::string> argv = {TarnlexdPath(), "--door32=" + Dir + "/door32.sys", "--idle=0"};
    argv.insert(argv.end(), params.begin(), params.end());
    const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    Door = Spawn(argv, {{0, devnull}, {1, devnull}, {2, devnull}, {5, pair[1]}}, workDir);
    close(devnull);
    close(pair[1]);
    Caller = pair[0];
  }
  ~SocketDoor() {
    if (Door > 0 && waitpid(Door, nullptr, WNOHANG) == 0) kill(Door, SIGKILL), waitpid(Door, nullptr, 0);
    CloseFd(Caller);
  }
  // The data the door has sent holds text.
  bool See(const std::string& text) {
    return ReadUntilSeen(Caller, Raw, [&](const std::string& g) {
      return TelnetData(g).find(text) != std::string::npos;
    });
  }
  std::string Data() const { return TelnetData(Raw); }
  void Send(const std::string& bytes) { WriteAllTo(Caller, bytes); }
  // The door's exit code once the caller has hung up (-1: it did not end).
  int HangUp() {
    CloseFd(Caller);
    const int code = WaitExit(Door);
    Door = -1;
    return code;
  }
};

const std::string Iac = "\xff", Will = "\xfb", Wont = "\xfc", Do = "\xfd", Dont = "\xfe";
const std::string Sb = "\xfa", Se = "\xf0", OptEcho = "\x01", OptSga = "\x03", OptNaws = "\x1f",
                  OptTtype = "\x18";

}  // namespace

TEST(SocketDoor, NegotiatesCharacterModeAndTakesCommandsOutOfLines) {
  SocketDoor door({"zuvlib01"}, DataDir());
  ASSERT_GE(door.Caller, 0);
  ASSERT_TRUE(door.See("Press Enter to continue. ")) << door.Raw;
  // The door's first bytes ask for character mode.
  EXPECT_EQ(door.Raw.substr(0, 6), Iac + Will + OptEcho + Iac + Will + OptSga);
  // A client as telnet clients are: it agrees, offers its window size and
  // terminal type, and sends the size; the door refuses both offers, once.
  door.Send(Iac + Do + OptEcho + Iac + Do + OptSga + Iac + Will + OptNaws + Iac + Sb + OptNaws +
            "\0\x50\0\x19"s + Iac + Se + Iac + Will + OptTtype + "\r\0"s);
  ASSERT_TRUE(door.See("<Q>uit < >?\b\b\b")) << door.Data();
  EXPECT_EQ(Count(door.Raw, Iac + Dont + OptNaws), 1u);
  EXPECT_EQ(Count(door.Raw, Iac + Dont + OptTtype), 1u);
  // A line that begins with a window size sent on a resize keeps its key
  // (X, which the main menu ignores, echoed); a command split across two
  // writes is taken out all the same.
  door.Send(Iac + Sb + OptNaws + "\0\x50\xff\xff\0\x19"s + Iac + Se + "x\r\n");
  ASSERT_TRUE(door.See("<Q>uit < >?\b\b\bx\r\n")) << door.Data();
  door.Send("\xff");
  poll(nullptr, 0, 50);
  door.Send("\xf1" "b\r\0"s);  // IAC NOP, then B: browse
  ASSERT_TRUE(door.See("<M>ain menu < >?\b\b\b")) << door.Data();
  EXPECT_NE(door.Data().find("<Q>uit < >?\b\b\bb\r\n"), std::string::npos) << door.Data();
  EXPECT_NE(door.Data().find("Disk ZUVLIB0.001 "), std::string::npos) << door.Data();
  // The caller erases with DEL and BS: modx DEL em searches for MODEM, and
  // the echo takes the erased letter away.
  door.Send("m\r\0s\r\0k\r\0"s);
  ASSERT_TRUE(door.See("Enter up to five search keywords")) << door.Data();
  door.Send("modx\x7f" "eq\bm\r\0"s);
  ASSERT_TRUE(door.See("<N>ext match")) << door.Data();
  EXPECT_NE(door.Data().find("modx\b \beq\b \bm\r\n"), std::string::npos) << door.Data();
  EXPECT_NE(door.Data().find("*modem*"), std::string::npos) << door.Data();
  EXPECT_EQ(door.HangUp(), 0);
}

// Enter as a lone CR ends a line at once; the LF of a CR LF and the NUL
// of a CR NUL that come in a later piece are no empty line.
TEST(SocketDoor, LoneCrEndsTheLineAndALateLfOrNulIsNoLine) {
  SocketDoor door({}, DataDir());
  ASSERT_GE(door.Caller, 0);
  door.Send(Iac + Do + OptEcho + Iac + Do + OptSga);
  ASSERT_TRUE(door.See("Press Enter to continue. ")) << door.Data();
  const std::string choose = "Choose a number, or 0 to cancel: ";
  door.Send("\r");
  ASSERT_TRUE(door.See(choose)) << door.Data();
  door.Send("\n");
  poll(nullptr, 0, 50);
  door.Send("x\r");  // no number: asked again, once
  ASSERT_TRUE(door.See("x\r\n\n" + choose)) << door.Data();
  door.Send("\0"s);
  poll(nullptr, 0, 50);
  door.Send("1\r");
  ASSERT_TRUE(door.See("<Q>uit < >?\b\b\b")) << door.Data();
  EXPECT_EQ(Count(door.Data(), choose), 2u) << door.Data();
  // Two lines in one piece, each ended by a lone CR: browse, main menu.
  door.Send("b\rm\r");
  ASSERT_TRUE(door.See("<M>ain menu < >?\b\b\bm\r\n")) << door.Data();
  EXPECT_TRUE(ReadUntilSeen(door.Caller, door.Raw, [](const std::string& raw) {
    return Count(TelnetData(raw), "<Q>uit < >?") == 2;
  })) << door.Data();
  EXPECT_EQ(door.HangUp(), 0);
}

TEST(SocketDoor, EchoShowsControlBytesAndKeepsTheLineBounded) {
  SocketDoor door({"zuvlib01"}, DataDir());
  ASSERT_GE(door.Caller, 0);
  door.Send(Iac + Do + OptEcho + Iac + Do + OptSga + "\r\n");
  ASSERT_TRUE(door.See("<Q>uit < >?\b\b\b")) << door.Data();
  const std::size_t before = door.Raw.size();
  // ESC typed shows as ^[ and is erased with both its columns; a DEL on an
  // empty line erases nothing.
  door.Send("x\x1b[5i\x7f\x7f\x7f\x7f\x7f\x7f\r\n");
  ASSERT_TRUE(door.See("x^[[5i\b \b\b \b\b \b\b\b  \b\b\b \b\r\n")) << door.Data();
  // A 10 MB line: kept to its first 255 bytes and echoed so far, its key
  // still acts (N: browse at the next record).
  door.Send("n" + std::string(10 << 20, 'x') + "\r\0"s);
  ASSERT_TRUE(door.See("   File: QMODEM.EXE on disk ZUVLIB0.001")) << door.Data().substr(0, 2000);
  EXPECT_LT(door.Raw.size() - before, 4000u);
  EXPECT_NE(door.Data().find("n" + std::string(254, 'x') + "\r\n"), std::string::npos);
  EXPECT_EQ(ForbiddenControlBytes(door.Data()), "");
  EXPECT_EQ(door.HangUp(), 0);
}

// A client that refuses the door's echo echoes for itself: a line that
// comes with the refusal, while the door waits in its echoing line editor,
// is not echoed a second time, nor is any line after it.
TEST(SocketDoor, EchoRefusedWithALineEchoesNothing) {
  SocketDoor door({"zuvlib01"}, DataDir());
  ASSERT_GE(door.Caller, 0);
  door.Send(Iac + Do + OptSga + "\r\n");
  ASSERT_TRUE(door.See("<Q>uit < >?\b\b\b")) << door.Data();
  door.Send(Iac + Dont + OptEcho + "b\r\n");
  ASSERT_TRUE(door.See("<M>ain menu < >?\b\b\b")) << door.Data();
  door.Send("m\r\n");
  ASSERT_TRUE(ReadUntilSeen(door.Caller, door.Raw, [](const std::string& raw) {
    return Count(TelnetData(raw), "<Q>uit < >?\b\b\b") == 2;
  })) << door.Data();
  EXPECT_EQ(door.Data().find("< >?\b\b\bb"), std::string::npos) << door.Data();
  EXPECT_EQ(door.Data().find("< >?\b\b\bm"), std::string::npos) << door.Data();
  EXPECT_EQ(Count(door.Raw, Iac + Wont + OptEcho), 0u);
  EXPECT_EQ(door.HangUp(), 0);
}

// A caller who hangs up before the door has sent anything (a scanner
// that connects and drops the line at once): the door's first write finds
// the connection broken, and the session ends in order with its log line,
// on the line mode and on the ANSI screen alike.
TEST(SocketDoor, CallerGoneBeforeTheFirstByteEndsInOrder) {
  for (const char* emulation : {"0", "1"}) {
    const std::string dir = MakeTempDir(), log = dir + "/door.log";
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    close(pair[0]);
    std::string drop = DropFile(2, 5, 60);
    drop.replace(drop.rfind("\r\n0\r\n"), 5, "\r\n"s + emulation + "\r\n");
    WriteFile(dir + "/door32.sys", drop);
    const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t door = Spawn({TarnlexdPath(), "--door32=" + dir + "/door32.sys", "--log=" + log, "zuvlib01"},
                             {{0, devnull}, {1, devnull}, {2, devnull}, {5, pair[1]}}, DataDir());
    close(devnull);
    close(pair[1]);
    EXPECT_EQ(WaitExit(door), 0) << "emulation " << emulation;
    EXPECT_EQ(LogTail(ReadFile(log)), "node=4 alias=\"Wanderer\" ended=hang-up searches=0\n")
        << "emulation " << emulation;
  }
}

// A caller who stops reading (a client that keeps its window shut) fills
// the connection: the door's wait for it to take more keeps the session
// limits, and the idle limit ends the session as it ends a silent one.
TEST(SocketDoor, CallerWhoStopsReadingIsEndedByTheLimits) {
  const std::string dir = MakeTempDir(), log = dir + "/door.log";
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  const int small = 2048;
  setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  setsockopt(pair[0], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  std::string drop = DropFile(2, 5, 60);
  drop.replace(drop.rfind("\r\n0\r\n"), 5, "\r\n1\r\n");  // the ANSI screen: a screenful at once
  WriteFile(dir + "/door32.sys", drop);
  const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t door = Spawn({TarnlexdPath(), "--door32=" + dir + "/door32.sys", "--log=" + log, "--idle=1",
                            "--test-minute-ms=300", "zuvlib01"},
                           {{0, devnull}, {1, devnull}, {2, devnull}, {5, pair[1]}}, DataDir());
  close(devnull);
  close(pair[1]);
  WriteAllTo(pair[0], "\r");  // past the banner; from here on nothing is read
  EXPECT_EQ(WaitExit(door), 0);
  close(pair[0]);
  EXPECT_EQ(LogTail(ReadFile(log)), "node=4 alias=\"Wanderer\" ended=idle searches=0\n");
}

TEST(SocketDoor, DataByte255GoesOutDoubled) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVFF.DTA", "Title:   Caf\xff Catalogue\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n"
                                "?DISK DOC%001\r\n^Disk\xff#$ \r\n@Words\xff and more.\r\n");
  SocketDoor door({"zuvff"}, dir);
  ASSERT_GE(door.Caller, 0);
  door.Send(Iac + Do + OptEcho + "\r\nb\r\n");
  ASSERT_TRUE(door.See("<M>ain menu")) << door.Data();
  EXPECT_NE(door.Raw.find("Caf\xff\xff Catalogue\r\n"), std::string::npos) << door.Raw;
  EXPECT_NE(door.Raw.find("Words\xff\xff and more."), std::string::npos) << door.Raw;
  // Typed, 255 arrives as IAC IAC and is echoed so.
  door.Send("z\xff\xff\r\n");
  ASSERT_TRUE(door.See("z\xff\r\n")) << door.Data();
  EXPECT_NE(door.Raw.find("z\xff\xff\r\n"), std::string::npos);
  EXPECT_EQ(door.HangUp(), 0);
}

TEST(StdioDoor, TenMegabyteLineIsReadAndCut) {
  // Through standard input: a 10 MB line is read in pieces, cut to its
  // first 255 bytes; its key acts and the next line is read.
  const ProgramRun run = RunProgram(TarnlexdPath(), {"zuvlib01", "BBS"},
                                    "\r\nn" + std::string(10 << 20, 'x') +
                                        "\r\nm\r\nq\r\n",
                                    DataDir(), 60);
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Output.find("   File: QMODEM.EXE on disk ZUVLIB0.001"), std::string::npos) << run.Output;
  EXPECT_EQ(Count(run.Output, "<Q>uit < >?"), 2u) << run.Output;
}

namespace {

// tarnlexd on standard input and output (a stdio door, or no door at all),
// its input kept open until the test closes it.
struct StdioRun {
  Pipe In, Out, Err;
  pid_t Pid = -1;
  std::string Seen;

  StdioRun(const std::vector<std::string>& args, const std::vector<std::pair<int, int>>& extra = {}) {
    std::vector<std::string> argv = {TarnlexdPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::pair<int, int>> fds = {{0, In.Read}, {1, Out.Write}, {2, Err.Write}};
    fds.insert(fds.end(), extra.begin(), extra.end());
    Pid = Spawn(argv, fds, DataDir());
    CloseFd(In.Read);
    CloseFd(Out.Write);
    CloseFd(Err.Write);
  }
  ~StdioRun() {
    if (Pid > 0 && waitpid(Pid, nullptr, WNOHANG) == 0) kill(Pid, SIGKILL), waitpid(Pid, nullptr, 0);
  }
  bool See(const std::string& text) { return ReadUntil(Out.Read, Seen, text); }
  void Type(const std::string& bytes) { WriteAllTo(In.Write, bytes); }
  // Waits for the end of the run: its exit code (-1: it did not end).
  int Exit() {
    ReadToEnd(Out.Read, Seen);
    const int code = WaitExit(Pid);
    Pid = -1;
    return code;
  }
};

}  // namespace

TEST(StdioDoor, TimeLeftWarnsOnceAndEndsTheSession) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/door32.sys", DropFile(0, 0, 1, "Night Owl", 2));
  // A minute of 300 ms: one minute left at the start, so the warning comes
  // before the first prompt is answered, and the end 300 ms later.
  StdioRun run({"--door32=" + dir + "/door32.sys", "--log=" + dir + "/log", "--test-minute-ms=300", "zuvlib01"});
  ASSERT_TRUE(run.See("Press Enter to continue. \r\nYou have one minute left.\r\nPress Enter to continue. ")) << run.Seen;
  run.Type("\r\0"s);
  ASSERT_TRUE(run.See("<Q>uit < >?")) << run.Seen;
  EXPECT_EQ(run.Exit(), 0);
  const std::string tail = "\r\nYour time is up.\r\n";
  ASSERT_GE(run.Seen.size(), tail.size());
  EXPECT_EQ(run.Seen.substr(run.Seen.size() - tail.size()), tail);
  // One warning only.
  EXPECT_EQ(run.Seen.find("minute left"), run.Seen.rfind("minute left")) << run.Seen;
  EXPECT_EQ(LogTail(ReadFile(dir + "/log")), "node=2 alias=\"Night Owl\" ended=time-up searches=0\n");
}

TEST(StdioDoor, TimeLeftWithoutADropFile) {
  const std::string dir = MakeTempDir();
  // No time at all: the first key read ends the run.
  StdioRun run({"--time-left=0", "--log=" + dir + "/log", "zuvlib01", "BBS"});
  EXPECT_EQ(run.Exit(), 0);
  EXPECT_NE(run.Seen.find("Press Enter to continue. \r\nYour time is up.\r\n"), std::string::npos) << run.Seen;
  EXPECT_EQ(LogTail(ReadFile(dir + "/log")), "node=- alias=- ended=time-up searches=0\n");
  // The log is appended to: a second session adds its line after the first.
  StdioRun again({"--log=" + dir + "/log", "zuvlib01", "BBS"});
  again.Type("\r\nq\r\n");
  EXPECT_EQ(again.Exit(), 0);
  const std::string log = ReadFile(dir + "/log");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_EQ(LogTail(log.substr(log.find('\n') + 1)), "node=- alias=- ended=quit searches=0\n");
}

TEST(StdioDoor, StdioOptionKeepsStandardInputAndOutput) {
  // A board that connects its doors by standard input and output may still
  // write the socket's handle in the drop file; with --stdio it is unused.
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/door32.sys", DropFile(2, 9, 30));
  StdioRun run({"--door32=" + dir + "/door32.sys", "--stdio", "zuvlib01"});
  run.Type("\r\nn\r\nm\r\nq\r\n");
  EXPECT_EQ(run.Exit(), 0);
  EXPECT_NE(run.Seen.find("   File: QMODEM.EXE on disk ZUVLIB0.001\r\n"), std::string::npos) << run.Seen;
  EXPECT_EQ(ReadToEnd(run.Err.Read), "");
}

// A board that runs its stdio doors on a pseudo-terminal, in a UTF-8
// locale: the caller behind it still gets code page 437, as a line-mode
// caller does everywhere; the board's terminal and locale are not the
// caller's.
TEST(StdioDoor, CallerOnAPseudoTerminalGetsCodePage437WhateverTheLocale) {
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (!utf8) GTEST_SKIP() << "no C.UTF-8 locale";
  freelocale(utf8);
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVFF.DTA", "Title:   Caf\xe1 Catalogue\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n"
                                "?DISK DOC%001\r\n^Disk#$ \r\n@Words.\r\n");
  WriteFile(dir + "/door32.sys", DropFile(0, 0, 30));
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t door = Spawn({"env", "LC_ALL=C.UTF-8", TarnlexdPath(), "--door32=" + dir + "/door32.sys", "zuvff"},
                           {{0, terminal}, {1, terminal}, {2, devnull}}, dir);
  close(devnull);
  close(terminal);
  std::string got;
  EXPECT_TRUE(ReadUntil(master, got, "Press Enter to continue. ")) << got;
  WriteAllTo(master, "\r");
  EXPECT_TRUE(ReadUntil(master, got, "<Q>uit")) << got;
  WriteAllTo(master, "q\r");
  EXPECT_EQ(WaitExit(door), 0);
  close(master);
  EXPECT_NE(got.find("Caf\xe1 Catalogue"), std::string::npos) << got;
  EXPECT_EQ(got.find("Caf\xc3\x9f"), std::string::npos) << got;
}

TEST(StdioDoor, SignalEndsTheSessionWithItsLogLine) {
  // A hang-up of the caller's terminal is the caller leaving; another
  // signal is named in the log.
  const struct { int sig; const char* ended; } cases[] = {
      {SIGTERM, "signal-15"},
      {SIGHUP, "hang-up"},
  };
  for (const auto& c : cases) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/door32.sys", DropFile(1, 3, 30));
    StdioRun run({"--door32=" + dir + "/door32.sys", "--log=" + dir + "/log", "zuvlib01"});
    ASSERT_TRUE(run.See("Press Enter to continue. ")) << run.Seen;
    kill(run.Pid, c.sig);
    EXPECT_EQ(run.Exit(), 128 + c.sig) << c.ended;
    EXPECT_EQ(LogTail(ReadFile(dir + "/log")),
              std::string("node=4 alias=\"Wanderer\" ended=") + c.ended + " searches=0\n");
  }
}

TEST(StdioDoor, HelpAndVersion) {
  const struct { const char* arg; const char* start; } cases[] = {
      {"--help", "Usage: tarnlexd [OPTION]... [PARAMETER]...\n"},
      {"--version", "tarnlexd 3.07\n"},
  };
  for (const auto& c : cases) {
    // Whatever else is on the line: nothing is opened, nothing else written.
    StdioRun run({"zuvlib01", "BBS", c.arg, "--door32=/nonexistent"});
    EXPECT_EQ(run.Exit(), 0) << c.arg;
    EXPECT_EQ(run.Seen.substr(0, std::string(c.start).size()), c.start) << c.arg;
    EXPECT_EQ(ReadToEnd(run.Err.Read), "") << c.arg;
  }
}

TEST(StdioDoor, BadOptionsAndDropFilesRefusedBeforeAnyOutput) {
  const std::string dir = MakeTempDir();
  const std::string drop = dir + "/door32.sys";
  WriteFile(dir + "/type-word.sys", DropFile(0, 0, 10).replace(0, 1, "telnet"));
  WriteFile(dir + "/short.sys", "2\r\n5\r\n38400\r\n");
  WriteFile(dir + "/closed.sys", DropFile(2, 9, 10));
  WriteFile(dir + "/readonly.sys", DropFile(2, 5, 10));
  WriteFile(dir + "/good.sys", DropFile(0, 0, 10));
  mkdir((dir + "/dir.sys").c_str(), 0700);
  mkfifo((dir + "/fifo.sys").c_str(), 0600);
  symlink((dir + "/elsewhere.log").c_str(), (dir + "/link.log").c_str());
  const int readOnly = open((dir + "/good.sys").c_str(), O_RDONLY | O_CLOEXEC);
  const struct { std::vector<std::string> args; std::string message; } cases[] = {
      {{"--bogus"}, "unknown option --bogus (see tarnlexd --help)"},
      {{"--door32"}, "option --door32 needs a value: --door32=FILE"},
      {{"--idle=soon"}, "option --idle: not a number of minutes from 0 to 1000000: soon"},
      {{"--door32=" + dir + "/none.sys"}, dir + "/none.sys: No such file or directory"},
      {{"--door32=" + dir + "/type-word.sys"}, dir + "/type-word.sys: line 1 (the connection type) is not a number"},
      {{"--door32=" + dir + "/short.sys"}, dir + "/short.sys: line 6 (the caller's real name) is missing"},
      {{"--door32=" + dir + "/dir.sys"}, dir + "/dir.sys: not a regular file"},
      {{"--door32=" + dir + "/fifo.sys"}, dir + "/fifo.sys: not a regular file"},
      {{"--door32=" + dir + "/closed.sys"},
       dir + "/closed.sys: connection handle 9 is not a descriptor open for reading and writing"},
      {{"--door32=" + dir + "/readonly.sys"},
       dir + "/readonly.sys: connection handle 5 is not a descriptor open for reading and writing"},
      {{"--door32=" + dir + "/good.sys", "--log=" + dir + "/link.log"}, dir + "/link.log: a symbolic link"},
      {{"--log=" + dir + "/no/such/dir.log"}, dir + "/no/such/dir.log: No such file or directory"},
      {{"--log=" + dir + "/fifo.sys"}, dir + "/fifo.sys: No such device or address"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("zuvlib01");
    StdioRun run(args, {{5, readOnly}});
    EXPECT_EQ(run.Exit(), 1) << c.message;
    EXPECT_EQ(run.Seen, "") << c.message;
    EXPECT_EQ(ReadToEnd(run.Err.Read), "tarnlexd: " + c.message + "\n");
  }
  close(readOnly);
  // Nothing was created through the link.
  EXPECT_EQ(access((dir + "/elsewhere.log").c_str(), F_OK), -1);
}

TEST(StdioDoor, ReadmeSessionRuns) {
  // The session the README offers to try by hand, run as written there
  // with its files in a directory of the test's own.
  const std::string source = DataDir() + "/..";
  const std::string readme = ReadFile(source + "/README.md");
  const std::size_t at = readme.find("Try a door session by hand");
  ASSERT_NE(at, std::string::npos);
  std::string script;
  std::size_t line = readme.find("\n    ", at);
  ASSERT_NE(line, std::string::npos);
  for (++line; readme.compare(line, 4, "    ") == 0;) {
    const std::size_t end = readme.find('\n', line);
    script += readme.substr(line + 4, end - line - 4) + "\n";
    line = end + 1;
  }
  const std::string dir = MakeTempDir();
  const auto replaceAll = [&](const std::string& from, const std::string& to) {
    for (std::size_t p = 0; (p = script.find(from, p)) != std::string::npos; p += to.size())
      script.replace(p, from.size(), to);
  };
  replaceAll("/tmp/", dir + "/");
  replaceAll("build/tarnlexd", TarnlexdPath());
  const ProgramRun run = RunProgram("/bin/sh", {"-c", script}, "", source);
  EXPECT_EQ(run.ExitCode, 0) << script;
  EXPECT_NE(run.Output.find("   File: QMODEM.EXE on disk ZUVLIB0.001\r\n"), std::string::npos) << run.Output;
  const std::string tail = " node=1 alias=\"Caller\" ended=quit searches=0\n";
  ASSERT_GE(run.Output.size(), tail.size()) << run.Output;
  EXPECT_EQ(run.Output.substr(run.Output.size() - tail.size()), tail);
}
