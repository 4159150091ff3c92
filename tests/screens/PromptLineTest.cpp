// The teletype prompt of the console modes, wrapped to the width. (The menu
// bar of the direct screen is drawn in the screen layout tests.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "support/ProgramState.h"
#include "screens/CommandKeys.h"
#include "settings/Settings.h"

namespace {

const char* const MainMenu = "<A>bout Tarnlex <B>rowse <S>earch <C>hange file <H>elp <Q>uit ";
const char* const BrowseMenu = "<1>st item <P>revious <N>ext <L>ast item <S>earch <H>elp <M>ain menu";

// The teletype prompt at a width, as written.
std::string Teletype(const std::string& prompt, int width) {
  ResetProgramState();
  DirectScreen = false;
  Settings.Width = static_cast<std::uint8_t>(width);
  PromptLine = prompt;
  const std::string out = CaptureStdout(WriteTeletypePrompt);
  DirectScreen = true;
  LoadSettings();
  return out;
}

// The items of a prompt, each from its "<" to the next item.
std::vector<std::string> Items(const std::string& prompt) {
  std::vector<std::string> items;
  for (std::size_t at = prompt.find('<'); at != std::string::npos;) {
    const std::size_t next = prompt.find(" <", at);
    std::string item = prompt.substr(at, next == std::string::npos ? std::string::npos : next - at);
    while (!item.empty() && item.back() == ' ') item.pop_back();
    items.push_back(item);
    at = next == std::string::npos ? next : next + 1;
  }
  return items;
}

}  // namespace

TEST(TeletypePrompt, MainMenuAtWidth52) {
  EXPECT_EQ(Teletype(MainMenu, 52),
            "<A>bout Tarnlex  <B>rowse  <S>earch \r\n"
            "<C>hange file  <H>elp  <Q>uit < >?\b\b\b");
}

TEST(TeletypePrompt, AnItemThatFitsIsNeverSplit) {
  for (const char* prompt : {MainMenu, BrowseMenu}) {
    for (int width = 40; width <= 80; ++width) {
      const std::string out = Teletype(prompt, width);
      std::vector<std::string> lines;
      for (std::size_t at = 0; at <= out.size();) {
        const std::size_t end = out.find("\r\n", at);
        lines.push_back(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? out.size() + 1 : end + 2;
      }
      for (const std::string& item : Items(prompt)) {
        bool whole = false;
        for (const std::string& line : lines) whole = whole || line.find(item) != std::string::npos;
        EXPECT_TRUE(whole) << item << " at width " << width << ":\n" << out;
      }
      // No line reaches the last column (the backspaces that put the
      // cursor between the brackets take none).
      for (const std::string& line : lines) {
        const std::size_t shown = line.size() - static_cast<std::size_t>(std::count(line.begin(), line.end(), '\b'));
        EXPECT_LT(shown, static_cast<std::size_t>(width)) << "width " << width << ":\n" << out;
      }
    }
  }
}
