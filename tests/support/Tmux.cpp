#include "support/Tmux.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/RunProgram.h"

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

std::string Output(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

Tmux::Tmux() : Dir(MakeTempDir()), Socket(Dir + "/tmux") {}

Tmux::~Tmux() { std::system((Tm("kill-server") + " >/dev/null 2>&1").c_str()); }

std::string Tmux::Tm(const std::string& args) const {
  // The programs in the window report leaks as the tests do.
  return "LANG=C.UTF-8 LSAN_OPTIONS=" + Quote(TARNLEX_LSAN_OPTIONS) + " tmux -f /dev/null -S " + Quote(Socket) +
         " " + args;
}

bool Tmux::Start(const std::string& shellCommand, int columns, int rows) const {
  const std::string size = "-x " + std::to_string(columns) + " -y " + std::to_string(rows) + " ";
  return std::system(Tm("new-session -d " + size + Quote("cd " + Quote(Dir) + " && " + shellCommand)).c_str()) ==
         0;
}

std::string Tmux::Screen(bool escapes) const {
  return Output(Tm(std::string("capture-pane -p") + (escapes ? " -e" : "")));
}

std::string Tmux::Format(const std::string& f) const { return Output(Tm("display-message -p " + Quote(f))); }

void Tmux::Keys(const std::string& keys) const { std::system(Tm("send-keys " + keys).c_str()); }

bool Tmux::WaitFor(const std::function<bool()>& test) const {
  for (int i = 0; i < 200; ++i) {
    if (test()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool Tmux::WaitForText(const std::string& text) const {
  return WaitFor([&] { return Screen().find(text) != std::string::npos; });
}

bool Tmux::KeysUntil(const std::string& keys, const std::string& text) const {
  for (int attempt = 0; attempt < 5; ++attempt) {
    Keys(keys);
    for (int i = 0; i < 40; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  return false;
}

bool Tmux::PastIndexOffer() const {
  if (!WaitForText("continue without index")) return false;
  Keys("n");
  return WaitFor([&] { return Screen().find("continue without index") == std::string::npos; });
}

bool Tmux::PastIntro() const {
  if (!WaitForText("presents...")) return false;
  if (!KeysUntil("x", "Press any key")) return false;
  Keys("x");
  return WaitFor([&] { return Screen().find("Press any key") == std::string::npos; });
}
