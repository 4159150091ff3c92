// The screens' menus as their tables build them: the prompt line and the
// keys of each state, and the help lines, beside the text every screen
// showed when it wrote them out itself.
#include <gtest/gtest.h>

#include <string>

#include "console/KeyCodes.h"
#include "screens/Browse.h"
#include "screens/CommandKeys.h"

namespace {

// The keys of a set, for a message that names them.
std::string Named(const KeySet& keys) {
  std::string names;
  for (int k = 0; k < 256; ++k)
    if (keys.test(static_cast<std::size_t>(k))) names += (k > 32 && k < 127 ? std::string(1, char(k)) : std::to_string(k)) + " ";
  return names;
}

}  // namespace

TEST(MenuTable, BrowsePromptAndKeysInEachState) {
  const struct {
    unsigned state;
    const char* prompt;
    KeySet keys;
  } cases[] = {
      {BrowseBeforeEnd | BrowseAfterTop, "<1>st item <P>revious <N>ext <L>ast item <S>earch <H>elp <M>ain menu",
       Keys({'M', 'S', KeyNext, KeyFirst, KeyLast, 'N', KeyPrevious, 'P'})},
      {BrowseBeforeEnd, "<N>ext <L>ast item <S>earch <H>elp <M>ain menu",
       Keys({'M', 'S', KeyNext, KeyFirst, KeyLast, 'N'})},
      {BrowseAfterTop, "<1>st item <P>revious <S>earch <H>elp <M>ain menu",
       Keys({'M', 'S', KeyPrevious, KeyFirst, KeyLast, 'P'})},
      {0, "<S>earch <H>elp <M>ain menu", Keys({'M', 'S'})},
      {BrowseDirect | BrowseBeforeEnd, "<N>ext <L>ast item <S>earch <H>elp <M>ain menu",
       Keys({'M', 'S', KeyNext, KeyFirst, KeyLast, 'N', KeyEsc})},
      {BrowseDirect, "<S>earch <H>elp <M>ain menu", Keys({'M', 'S', KeyEsc})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuPrompt(BrowseMenu(), c.state).Str(), c.prompt) << c.state;
    EXPECT_EQ(Named(MenuKeys(BrowseMenu(), c.state)), Named(c.keys)) << c.state;
  }
}
