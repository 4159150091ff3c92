// Runs a program on a real terminal: a fresh tmux server of its own, one
// window of a chosen size with a UTF-8 locale, keys sent with send-keys and
// the screen read back with capture-pane.
#pragma once

#include <functional>
#include <string>

// A text quoted for the shell.
std::string Quote(const std::string& s);

// What a shell command writes to standard output.
std::string Output(const std::string& command);

// True when tmux can be run here.
bool HaveTmux();

// One tmux server on its own socket in a fresh directory; the window's
// shell runs in that directory. The server ends with the value.
struct Tmux {
  std::string Dir;
  std::string Socket;

  Tmux();
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // A tmux command line for this server.
  std::string Tm(const std::string& args) const;
  // Starts the window running a shell command.
  bool Start(const std::string& shellCommand, int columns = 80, int rows = 25) const;
  // The screen as text, with the colour escapes when asked.
  std::string Screen(bool escapes = false) const;
  // A tmux format of the window, such as #{alternate_on}.
  std::string Format(const std::string& f) const;
  // Sends keys in send-keys notation ("Up Enter q").
  void Keys(const std::string& keys) const;
  // Polls until the test holds or about ten seconds have passed.
  bool WaitFor(const std::function<bool()>& test) const;
  bool WaitForText(const std::string& text) const;
  // Sends keys and waits for text, sending them again when they do not
  // take effect: the program drops keys typed ahead of its prompt, so a key
  // sent while the prompt is being written may be lost.
  bool KeysUntil(const std::string& keys, const std::string& text) const;
  // Gets tarnlexd past its start-up screens on the direct screen: a key
  // ends the banner's wait ("presents..."), another the about box.
  bool PastIntro() const;
  // Answers the offer to rebuild a missing word index with a key other
  // than Alt-I, once the offer is shown.
  bool PastIndexOffer() const;
};
