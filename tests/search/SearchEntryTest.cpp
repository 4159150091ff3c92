// Typed search entries as the search menu checks and splits them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/Record.h"
#include "search/SearchEntry.h"
#include "search/SearchKinds.h"

namespace {

// One row pairs a typed text with what CheckEntry must report about it and, when the entry is
// valid, with what SplitWords and PrepareWords must then leave in the criteria.
struct Entry {
  SearchKind Kind;
  const char* Typed;
  std::vector<std::string> Words;  // empty when the entry is not valid
  bool Approximate;
  // Compared for keyword rows alone, so the false in the author row "smith or jones" claims
  // nothing about OrMode there.
  bool Or;
  // The field mask after splitting. Rows with an invalid entry carry a value too, but the loop
  // moves on before comparing it.
  int Mask;
  const char* Message;
};

}  // namespace

TEST(SearchEntry, CheckedAndSplit) {
  using K = SearchKind;
  // Several rows sit on a limit. Disk numbers are padded to three digits and end at 32767. A
  // keyword entry yields at most five words, and the 25 letters from a to y are cut to the 20
  // ending in T. The item name is also cut to 20 characters after its leading blanks go, which
  // leaves the blank after FOX in place.
  const Entry cases[] = {
      {K::ByDiskNumber, "7", {"007"}, false, false, 0x02, ""},
      {K::ByDiskNumber, "0012", {"012"}, false, false, 0x02, ""},
      {K::ByDiskNumber, " 1234 ", {"1234"}, false, false, 0x02, ""},
      {K::ByDiskNumber, "0", {"000"}, false, false, 0x02, ""},
      {K::ByDiskNumber, "32767", {"32767"}, false, false, 0x02, ""},
      {K::ByDiskNumber, "32768", {}, false, false, 0x02, "\r\nUse digits only."},
      {K::ByDiskNumber, "99999999999999999999", {}, false, false, 0x02, "\r\nUse digits only."},
      {K::ByDiskNumber, "12a", {}, false, false, 0x02, "\r\nUse digits only."},
      {K::ByDiskNumber, "-7", {}, false, false, 0x02, "\r\nUse digits only."},
      {K::ByDiskNumber, "+7", {}, false, false, 0x02, "\r\nUse digits only."},
      {K::ByDiskNumber, "1 2", {}, false, false, 0x02, "\r\nUse digits only."},
      {K::ByDiskNumber, "?7", {}, true, false, 0x02, "\r\nUse digits only."},
      {K::ByDiskNumber, "7 please", {}, true, false, 0x02, "\r\nUse digits only."},
      {K::ByIssue, "vii n7", {"VII N7"}, false, false, 0x02, ""},
      {K::ByIssue, "N7", {}, false, false, 0x02, "Must look like \"VII N7\""},
      {K::ByIssue, "VIIN7", {}, false, false, 0x02, "Must look like \"VII N7\""},
      {K::ByIssue, "VII N7 please", {"VII N7"}, true, false, 0x02, ""},
      {K::ByIssue, "?VII N7", {}, true, false, 0x02, "Must look like \"VII N7\""},
      {K::ByDate, "Sep 88", {"SEP 1988"}, false, false, 0x08, ""},
      {K::ByDate, "Jan 11", {"JAN 2011"}, false, false, 0x08, ""},
      {K::ByDate, "Jan 26", {"JAN 2026"}, false, false, 0x08, ""},
      {K::ByDate, "Jan 27", {"JAN 1927"}, false, false, 0x08, ""},
      {K::ByDate, "Sep 1988", {"SEP 1988"}, false, false, 0x08, ""},
      // A date followed by PLEASE keeps the length it was typed with.
      {K::ByDate, "Sep 88 please", {"SEP 88"}, true, false, 0x08, ""},
      {K::ByDate, "Sep 88, please", {"SEP 88"}, true, false, 0x08, ""},
      {K::ByDate, "Sep 1988 please", {"SEP 1988"}, true, false, 0x08, ""},
      {K::ByDate, "?Sep 88", {}, true, false, 0x08, "\r\nDate must look like \"Sep 1988\"."},
      {K::ByDate, "September 1988", {}, false, false, 0x08, "\r\nDate must look like \"Sep 1988\"."},
      {K::ByDate, "Sep", {}, false, false, 0x08, "\r\nDate must look like \"Sep 1988\"."},
      {K::ByDate, "S", {}, false, false, 0x08, "\r\nDate must look like \"Sep 1988\"."},
      {K::ByDate, "Sep 8*", {}, false, false, 0x08, "\r\nSorry. No wild cards."},
      {K::ByKeyword, "modem OR printer", {"MODEM", "PRINTER"}, false, true, 0x2F, ""},
      {K::ByKeyword, "modem printer", {"MODEM", "PRINTER"}, false, false, 0x2F, ""},
      {K::ByKeyword, "modem or printer and disk", {}, false, true, 0x2F,
       "Cannot mix OR and AND.  Assuming AND."},
      {K::ByKeyword, "THE SHAREWARE GAMES", {"THE", "GAMES", "SHAREWARE"}, false, false, 0x3F, ""},
      {K::ByKeyword, "shareware", {"SHAREWARE"}, false, false, 0x3F, ""},
      {K::ByKeyword, "a b or c d e f g", {"A", "B", "C", "D", "E"}, false, true, 0x2F, ""},
      {K::ByKeyword, "abcdefghijklmnopqrstuvwxy", {"ABCDEFGHIJKLMNOPQRST"}, false, false, 0x2F, ""},
      {K::ByKeyword, "OR AND or", {""}, false, false, 0x2F, ""},
      {K::ByKeyword, "(modem), \"disk\"", {"MODEM", "DISK"}, false, false, 0x2F, ""},
      {K::ByKeyword, "Modems, please", {"MODEMS"}, true, false, 0x2F, ""},
      {K::ByKeyword, "please", {"PLEASE"}, false, false, 0x2F, ""},
      {K::ByKeyword, "displeased users", {"DISPLEASED", "USERS"}, false, false, 0x2F, ""},
      {K::ByKeyword, "?modem", {"MODEM"}, true, false, 0x2F, ""},
      {K::ByKeyword, "mod*", {}, false, false, 0x2F, "\r\nSorry. No wild cards."},
      {K::ByAuthor, "smith or jones", {"SMITH", "JONES"}, false, false, 0x01, ""},
      {K::ByTitle, "? modem", {"MODEM"}, true, false, 0x04, ""},
      {K::ByItemName, "  the quick brown fox jumps over it  ", {"THE QUICK BROWN FOX "}, false,
       false, 0x05, ""},
  };
  for (const Entry& c : cases) {
    const std::string label = std::string(c.Typed) + " / kind " + std::to_string(int(c.Kind));
    // The last argument settles the century of a two-digit year: with 2026, "Jan 26" becomes JAN
    // 2026 while "Jan 27" becomes JAN 1927. A different year here would change the expected dates.
    const EntryResult r = CheckEntry(c.Kind, c.Typed, 2026);
    // Validity is read from the length of the list, not from its contents. "OR AND or" expects one
    // empty string, so it counts as valid although no search word is left.
    EXPECT_EQ(r.Valid, c.Words.size() > 0) << label;
    EXPECT_EQ(r.Message.Str(), c.Message) << label;
    EXPECT_EQ(r.Approximate, c.Approximate) << label;
    if (c.Kind == K::ByKeyword) {
      EXPECT_EQ(r.OrMode, c.Or) << label;
    }
    // A rejected entry has no text worth splitting, so its row ends here, after the message and
    // flags have been compared.
    if (!r.Valid) continue;
    SearchCriteriaType criteria;
    // The mask starts with the kind's own fields and SplitWords may add to it. The word SHAREWARE
    // adds 0x10, turning the keyword mask 0x2F into 0x3F.
    std::uint8_t mask = KindRow(c.Kind).Fields;
    SplitWords(c.Kind, r.Text, criteria, mask);
    // The words are compared after this step, so the table gives their final order: "THE SHAREWARE
    // GAMES" ends with SHAREWARE last.
    PrepareWords(criteria);
    std::vector<std::string> words;
    // Words counts from 1, so the loop runs up to and including WordCount.
    for (int i = 1; i <= criteria.WordCount; ++i) words.push_back(criteria.Words[i].Text.Str());
    EXPECT_EQ(words, c.Words) << label;
    EXPECT_EQ(mask, c.Mask) << label;
  }
}

TEST(SearchEntry, NothingTypedGivesUp) {
  for (const char* typed : {"", "   ", "?", " , please"}) {
    const EntryResult r = CheckEntry(SearchKind::ByKeyword, typed, 2026);
    // An empty Text is the sign that nothing was asked for. In " , please" the word is dropped as
    // a suffix, whereas "please" alone, in the table above, stays a search word.
    EXPECT_TRUE(r.Text.Empty()) << typed;
  }
}

TEST(SearchEntry, KeysOfTheWords) {
  SearchCriteriaType c;
  std::uint8_t mask = 0;
  SplitWords(SearchKind::ByKeyword, "PRINTERS PHONE", c, mask);
  // The keys are read after this call. It strips the ending for the key alone: the table above
  // still expects MODEMS and GAMES as whole words in Text.
  PrepareWords(c);
  EXPECT_EQ(c.Words[1].Key.Str(), "PRNT");  // stripped before the key is made
  EXPECT_EQ(c.Words[2].Key.Str(), "FN");
}

TEST(SearchEntry, MenusAndPassTables) {
  // The second argument is true for an article index and false for a library catalogue, and the
  // same letter can choose a different kind in each.
  EXPECT_EQ(KindForKey('I', true), SearchKind::ByIssue);
  EXPECT_EQ(KindForKey('I', false), SearchKind::ByItemName);
  EXPECT_EQ(KindForKey('D', true), SearchKind::ByDate);
  EXPECT_EQ(KindForKey('D', false), SearchKind::ByDiskNumber);
  EXPECT_EQ(KindForKey('S', true), SearchKind::None);

  const struct {
    SearchKind kind;
    bool approximate, index;
    // The slot of Passes where the search begins. An approximate keyword search skips the exact
    // passes: it begins at slot 3 with a word index and at slot 4 without one.
    int passIndex;
    // Slots 1 to 4 in running order: exact by index, exact scan, sound-alike by index, sound-alike
    // scan. Without an index the exact scan moves to slot 3, giving 0, 0, 2, 4. Dates, issues,
    // disk numbers and shareware have 0 in slot 4, so even an approximate date search begins at
    // the exact scan.
    std::vector<int> passes;
  } tables[] = {
      {SearchKind::ByKeyword, false, true, 1, {1, 2, 3, 4}},
      {SearchKind::ByKeyword, true, true, 3, {1, 2, 3, 4}},
      {SearchKind::ByKeyword, false, false, 3, {0, 0, 2, 4}},
      {SearchKind::ByKeyword, true, false, 4, {0, 0, 2, 4}},
      {SearchKind::ByTitle, false, false, 3, {0, 0, 2, 4}},
      {SearchKind::ByDate, true, false, 3, {0, 0, 2, 0}},
      {SearchKind::ByIssue, false, true, 3, {0, 0, 2, 0}},
      {SearchKind::ByShareware, false, false, 3, {0, 0, 2, 0}},
      {SearchKind::ByDiskNumber, false, false, 3, {0, 0, 2, 0}},
  };
  for (const auto& t : tables) {
    SearchCriteriaType c;
    c.Kind = t.kind;
    c.Approximate = t.approximate;
    SetPassTable(c, t.index);
    EXPECT_EQ(c.PassIndex, t.passIndex) << int(t.kind);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<int>{c.Passes[1], c.Passes[2], c.Passes[3], c.Passes[4]}), t.passes)
        << int(t.kind);
  }
}

TEST(SearchEntry, RepeatOnlyForAKindOfTheMenu) {
  // The test changes two globals, IsArticleIndex and SearchCriteria. The flag is put back at the
  // end and the criteria are cleared, so later tests don't inherit a search. EXPECT checks don't
  // leave the function on failure, so that cleanup is still reached.
  const bool article = IsArticleIndex;
  ClearSearchCriteria();
  IsArticleIndex = true;
  EXPECT_FALSE(LastSearchAvailable());  // no search yet
  SearchCriteria.Kind = SearchKind::ByAuthor;
  SearchCriteria.WordCount = 1;
  SearchCriteria.Words[1].Text = "SMITH";
  EXPECT_TRUE(LastSearchAvailable());
  IsArticleIndex = false;  // a library catalogue has no author search
  EXPECT_FALSE(LastSearchAvailable());
  SearchCriteria.Kind = SearchKind::ByKeyword;
  EXPECT_TRUE(LastSearchAvailable());
  // WordCount stays 1 here, so a count above zero is not enough for Repeat; the first word must
  // hold text as well.
  SearchCriteria.Words[1].Text.Clear();  // a search for the words OR and AND only
  EXPECT_FALSE(LastSearchAvailable());
  ClearSearchCriteria();
  IsArticleIndex = article;
}

// What each kind shows and reads, written out as the program has always
// shown it: the keys that choose a kind, and each kind's prompt, help
// topic and fields. The menu line is the search screens' test.
TEST(SearchKinds, TextsOfEachKind) {
  using K = SearchKind;
  for (const bool article : {true, false}) {
    std::string keys;
    // The counter is an int because an unsigned char could never reach 256. Going through the
    // codes in rising order makes the collected keys come out sorted, and a lower-case letter that
    // chose a kind would show up as an extra key.
    for (int key = 0; key < 256; ++key)
      if (KindForKey(static_cast<unsigned char>(key), article) != K::None) keys += static_cast<char>(key);
    EXPECT_EQ(keys, article ? "ADIKT" : "DIKS");
  }

  const struct {
    K Kind;
    bool Article;
    unsigned char Key;
    const char* Prompt;
    int Topic;
    // Bits combine: an item name search reads 0x05, the author's 0x01 together with the title's
    // 0x04.
    int Fields;
  } kinds[] = {
      {K::ByTitle, true, 'T', "All or part of the title: \r\n", 204, 0x04},
      {K::ByAuthor, true, 'A', "All or part of author's name: ", 203, 0x01},
      {K::ByDate, true, 'D', "Issue date (3 letters, space, year): ", 205, 0x08},
      {K::ByIssue, true, 'I', "Issue volume and number (Vx Nx): ", 202, 0x02},
      {K::ByKeyword, true, 'K', "Enter up to five search keywords. You can use either AND or OR.\r\n", 108, 0x2F},
      {K::ByKeyword, false, 'K', "Enter up to five search keywords. You can use either AND or OR.\r\n", 108, 0x2F},
      {K::ByItemName, false, 'I', "Name of library item: ", 109, 0x05},
      {K::ByDiskNumber, false, 'D', " Digits of disk number: ", 110, 0x02},
      {K::ByShareware, false, 'S', "", 0, 0x10},
  };
  for (const auto& k : kinds) {
    const std::string label = "kind " + std::to_string(int(k.Kind));
    EXPECT_EQ(KindForKey(k.Key, k.Article), k.Kind) << label;
    const SearchKindRow& row = KindRow(k.Kind);
    // A row may have a null Prompt, which std::string must not be built from, so null is compared
    // as an empty text.
    EXPECT_EQ(std::string(row.Prompt ? row.Prompt : ""), k.Prompt) << label;
    EXPECT_EQ(row.Topic, k.Topic) << label;
    EXPECT_EQ(row.Fields, k.Fields) << label;
  }
}

// Each value of SearchKind after None has its own row, and the rows hold
// each kind once: the fuzz target picks kinds by value.
TEST(SearchKinds, EachValueHasItsRow) {
  const auto rows = SearchKindRows();
  // The cast relies on the kinds being numbered from 1 without gaps. As there are as many values
  // as rows and each value is found once, no row is left over for None or a duplicate.
  for (std::size_t v = 1; v <= rows.size(); ++v) {
    const SearchKind kind = static_cast<SearchKind>(v);
    EXPECT_EQ(KindRow(kind).Kind, kind) << v;
    int count = 0;
    for (const SearchKindRow& row : rows) count += row.Kind == kind;
    EXPECT_EQ(count, 1) << v;
  }
}
