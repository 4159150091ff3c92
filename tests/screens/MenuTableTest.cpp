// The screens' menus as their tables build them: the prompt line and the
// keys of each state, and the help lines, beside the text every screen
// showed when it wrote them out itself.
#include <gtest/gtest.h>

#include <string>

#include "console/KeyCodes.h"
#include "screens/Browse.h"
#include "screens/CommandKeys.h"
#include "screens/MainMenu.h"
#include "screens/PrintList.h"
#include "screens/QuitDialog.h"
#include "screens/Search.h"

namespace {

// The keys of a set, for a message that names them.
std::string Named(const KeySet& keys) {
  std::string names;
  // Runs through the 256 codes in ascending order, so two sets with the same members give the same
  // text whatever order Keys lists them in. Codes 33 to 126 appear as the character and the rest
  // as a decimal number: 'M' gives "M ", a blank gives "32 ".
  for (int k = 0; k < 256; ++k)
    if (keys.test(static_cast<std::size_t>(k))) names += (k > 32 && k < 127 ? std::string(1, char(k)) : std::to_string(k)) + " ";
  return names;
}

// The help lines of a menu in a state, each ended by LF.
std::string HelpOf(MenuTable menu, unsigned state) {
  std::string text;
  // The LF is added to empty lines too, so a blank line in the help shows up as an LF of its own
  // in the expected text.
  for (std::string_view line : MenuHelp(menu, state)) text += std::string(line) + "\n";
  return text;
}

}  // namespace

// The prompt and the keys are compared separately because they differ on purpose: KeyFirst and
// KeyLast are both expected as soon as one of BrowseBeforeEnd and BrowseAfterTop is set, even
// where the prompt leaves out <1> or <L>. BrowseDirect adds KeyEsc and leaves the prompt as it
// was.
TEST(MenuTable, BrowsePromptAndKeysInEachState) {
  const struct {
    // Flags joined with |; 0 is the state with none of them set, where only S and M remain.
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
    // The whole line is compared, so the order of the items and the blanks between them count. The
    // state is printed on failure to tell which row of the table broke.
    EXPECT_EQ(MenuPrompt(BrowseMenu(), c.state).Str(), c.prompt) << c.state;
    EXPECT_EQ(Named(MenuKeys(BrowseMenu(), c.state)), Named(c.keys)) << c.state;
  }
}

// The notices come before the items, with "Too many matches" ahead of "One match only", and <P>
// stands before <N>. Each of MatchesPrevious and MatchesNext brings in its own item, letter and
// key code together.
TEST(MenuTable, MatchBrowserPromptKeysAndHelp) {
  const struct {
    unsigned state;
    // The blank at the end belongs to the prompt and is compared with the rest.
    const char* prompt;
    KeySet keys;
  } cases[] = {
      {MatchesSingle, "One match only.  <B>rowse <H>elp <M>ain Menu ", Keys({'B', 'M'})},
      {MatchesSingle | MatchesTooMany, "Too many matches.  Be more specific.  One match only.  <B>rowse <H>elp <M>ain Menu ",
       Keys({'B', 'M'})},
      {MatchesMany, "<B>rowse <H>elp <M>ain Menu ", Keys({'B', 'M'})},
      {MatchesMany | MatchesNext, "<N>ext match <B>rowse <H>elp <M>ain Menu ", Keys({'B', 'M', 'N', KeyNext})},
      {MatchesMany | MatchesPrevious, "<P>revious match <B>rowse <H>elp <M>ain Menu ",
       Keys({'B', 'M', 'P', KeyPrevious})},
      {MatchesMany | MatchesPrevious | MatchesNext | MatchesTooMany,
       "Too many matches.  Be more specific.  <P>revious match <N>ext match <B>rowse <H>elp <M>ain Menu ",
       Keys({'B', 'M', 'P', KeyPrevious, 'N', KeyNext})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuPrompt(MatchesMenu(), c.state).Str(), c.prompt) << c.state;
    EXPECT_EQ(Named(MenuKeys(MatchesMenu(), c.state)), Named(c.keys)) << c.state;
  }
  // MatchesMany alone offers neither <N> nor <P>, yet its help describes both, since it also
  // explains why they may be absent.
  EXPECT_EQ(HelpOf(MatchesMenu(), MatchesMany),
            "Press <N> to find the next matching item.\n"
            "Press <P> to see the previous matching item.\n"
            "<P> is not shown if there is no previous match.\n"
            "<N> is not shown if there are no more matches.\n"
            "Press <B> to browse on from the item shown.\n"
            "Press <M> to return to the main menu.\n");
  // With a single match the lines about <N> and <P> drop out of the help.
  EXPECT_EQ(HelpOf(MatchesMenu(), MatchesSingle),
            "Press <B> to browse on from this item.\nPress <M> to return to the main menu.\n");
}

// QuitForm and QuitCaller are alternative states: only the first offers the form, so <P> has to
// leave the prompt, the keys and the help together in the second.
TEST(MenuTable, QuitQuestionPromptKeysAndHelp) {
  EXPECT_EQ(MenuPrompt(QuitMenu(), QuitForm).Str(),
            "<P>rint a disk order/membership application form, or <C>ancel the quit command, or <H>elp, or "
            "<E>xit Tarnlex  ");
  EXPECT_EQ(Named(MenuKeys(QuitMenu(), QuitForm)), Named(Keys({'C', 'E', 'P'})));
  EXPECT_EQ(MenuPrompt(QuitMenu(), QuitCaller).Str(), "<C>ancel the quit command, or <H>elp, or <E>xit Tarnlex  ");
  EXPECT_EQ(Named(MenuKeys(QuitMenu(), QuitCaller)), Named(Keys({'C', 'E'})));
  EXPECT_EQ(HelpOf(QuitMenu(), QuitForm), "Choose <P> to print a ZUV membership application\nand disk order form.\n");
  EXPECT_EQ(HelpOf(QuitMenu(), QuitCaller), "Choose <E> to leave Tarnlex, or <C> to go back\nto the catalogue.\n");
}

// T ends the menu, printing the (empty) tagged list, even where the menu
// does not name it.
TEST(MenuTable, PrintMenuPromptAndKeys) {
  EXPECT_EQ(MenuPrompt(PrintMenuItems(), PrintTagged).Str(),
            "Print  <I>tem  <A>ll items in file  <T>agged items only  <S>ummaries only  <N>othing ");
  EXPECT_EQ(MenuPrompt(PrintMenuItems(), 0).Str(), "Print  <I>tem  <A>ll items in file  <S>ummaries only  <N>othing ");
  // 0u and not 0, because the elements of a braced list in a range for must have one type, and
  // PrintTagged is unsigned. Both states must yield the same keys.
  for (unsigned state : {0u, PrintTagged})
    EXPECT_EQ(Named(MenuKeys(PrintMenuItems(), state)), Named(Keys({KeyEsc, 'A', 'I', 'N', 'S', 'T'}))) << state;
}

TEST(MenuTable, MainMenuPromptKeysAndHelp) {
  // MainMenuDirect changes neither the prompt nor the keys, only the help checked further down.
  for (unsigned state : {0u, MainMenuDirect}) {
    EXPECT_EQ(MenuPrompt(MainMenuItems(), state).Str(), "<A>bout Tarnlex <B>rowse <S>earch <C>hange file <H>elp <Q>uit ");
    // The menu takes more keys than its prompt names: N, P, the movement keys and KeyAltI are
    // accepted in both states.
    EXPECT_EQ(Named(MenuKeys(MainMenuItems(), state)),
              Named(Keys({KeyPrevious, KeyNext, KeyFirst, 'A', 'B', 'C', KeyLast, 'N', 'P', 'Q', 'S', KeyAltI})));
  }
  const std::string keys =
      "<A> to read about Tarnlex.\n"
      "<B> to browse back and forth through all the items\n"
      "in this guide.\n"
      "<S> to search for an item.  Help about search is\n"
      "available in the search menu.\n"
      "<C> to change to another library guide file.\n"
      "<H> for help on the screen you are in.\n"
      "<Q> to exit this program.\n";
  EXPECT_EQ(HelpOf(MainMenuItems(), 0), keys);
  // The direct help is the common text with more lines after it, so a change to the common lines
  // must show in both states. The LF in front of "You can also use:" is an empty help line.
  EXPECT_EQ(HelpOf(MainMenuItems(), MainMenuDirect),
            keys + "\nYou can also use:\n\n<F1> Help.\n<Alt-I> to build the word index of this file.\n");
}
