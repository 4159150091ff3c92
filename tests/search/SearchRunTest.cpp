// Searches as a BBS caller makes them: whole runs of tarnlexd with a script
// of lines, checking the records shown, the messages and the offers in the
// order they come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/DataWindow.h"
#include "index/IndexFixture.h"
#include "support/RunProgram.h"

namespace {

using Seq = std::vector<std::string>;

// What a run shows, in order: records by file name (a disk record as
// "DISK nnn", an article by its title, marks of the matched word dropped),
// and each of the texts below where it is written.
const std::vector<std::string> Texts = {
    "No matching word anywhere.", "No matching words anywhere.",
    "No more matching words anywhere.", "No similar sounding matching word anywhere.",
    "No similar sounding matching words anywhere.",
    "No more similar sounding matching words anywhere.", "  Search even harder?",
    "  Press any key.", "\aNo such disk number in file. Press any key.",
    "\aNo other item for that disk number. Press any key.", "One match only.",
    "<N>ext match", "Start from the top?", "<R>epeat", "Too many matches.  Be more specific.",
    "(approximate spelling)", "Last search was for ", "Search canceled",
    "Use digits only.", "Sorry. No wild cards.", "Cannot mix OR and AND.  Assuming AND.",
    "Date must look like \"Sep 1988\".", "Must look like \"VII N7\"",
    "No more matching words in index.", "<Q>uit searching?",
    "  Search for something that sounds similar?", "No similar sounding matching word in index.",
    "  Search harder?",
};

std::string Unmarked(std::string s) {
  std::string out;
  for (char c : s)
    if (c != '*') out += c;
  return out;
}

Seq Events(const std::string& out) {
  Seq events;
  std::size_t i = 0;
  while (i < out.size()) {
    bool hit = false;
    for (const std::string& t : Texts)
      if (out.compare(i, t.size(), t) == 0) {
        events.push_back(t[0] == '\a' ? t.substr(1) : t);
        i += t.size();
        hit = true;
        break;
      }
    if (hit) continue;
    if (out.compare(i, 9, "   File: ") == 0) {
      const std::size_t end = out.find(" on disk", i + 9);
      events.push_back(Unmarked(out.substr(i + 9, end - i - 9)));
      i = end;
    } else if (out.compare(i, 8, "Disk ZUV") == 0 || out.compare(i, 9, "Disk *ZUV") == 0) {
      const std::size_t end = out.find("    ", i);
      events.push_back("DISK " + Unmarked(out.substr(i + 5, end - i - 5)).substr(8));
      i = end;
    } else if (out.compare(i, 8, " Title: ") == 0 && i > 1 && out[i - 1] == '\n') {
      const std::size_t end = out.find("\r\n", i);
      std::string title = Unmarked(out.substr(i + 8, end - i - 8));
      while (!title.empty() && title.back() == ' ') title.pop_back();
      events.push_back(title);
      i = end;
    } else {
      ++i;
    }
  }
  return events;
}

// A run in BBS mode: the about text's Enter, a key for the index question
// (the main menu ignores it where there is none), then the script.
Seq RunSearch(const std::string& script, const std::string& catalog = "ZUVLIB01",
        const std::string& dir = DataDir()) {
  const ProgramRun run = RunProgram(TarnlexdPath(), {catalog, "BBS"}, "\r\nx\r\n" + script, dir, 60);
  EXPECT_EQ(run.ExitCode, 0) << script;
  EXPECT_FALSE(run.TimedOut) << script;
  return Events(AfterAbout(run.Output));
}

std::string Lines(const Seq& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

}  // namespace

TEST(SearchRun, ExactScanRunsOutAndOffersTheSoundAlikeScan) {
  // Three records hold PASCAL; Next at the third finds no more.
  EXPECT_EQ(RunSearch(Lines({"s", "k", "pascal", "n", "n", "n", "n", "m", "q", "y"})),
            (Seq{"DISK 005", "<N>ext match", "TPWIN.ARC", "<N>ext match", "XREF.EXE", "<N>ext match",
                 "No more matching words anywhere.", "  Search even harder?", "XREF.EXE"}));
}

TEST(SearchRun, EscalationTable) {
  const struct {
    const char* label;
    const char* catalog;
    Seq script;
    Seq events;
  } cases[] = {
      {"a word that only sounds like one: the sound-alike scan starts from the top again",
       "ZUVLIB01", {"s", "k", "modum", "y", "n", "n", "m", "q", "y"},
       {"No matching word anywhere.", "  Search even harder?", "(approximate spelling)",
        "DISK 001", "<N>ext match", "(approximate spelling)", "QMODEM.EXE", "<N>ext match",
        "(approximate spelling)", "No more similar sounding matching words anywhere.",
        "  Press any key.", "QMODEM.EXE"}},
      {"an approximate entry runs the sound-alike scan only", "ZUVLIB01",
       {"s", "k", "?xqzzv", "x", "m", "q", "y"},
       {"(approximate spelling)", "No similar sounding matching word anywhere.", "  Press any key."}},
      {"refusing the harder search", "ZUVLIB01", {"s", "k", "xqzzv", "n", "m", "q", "y"},
       {"No matching word anywhere.", "  Search even harder?"}},
      {"a disk number that does not occur", "ZUVLIB01", {"s", "d", "77", "x", "m", "q", "y"},
       {"No such disk number in file. Press any key."}},
      {"a disk number's last item", "ZUVLIB01",
       {"s", "d", "9", "n", "n", "n", "n", "n", "x", "m", "q", "y"},
       {"DISK 009", "<N>ext match", "MEETLIST.TXT", "<N>ext match", "ZUVCLOCK.COM", "<N>ext match",
        "RECIPES.ARC", "<N>ext match", "DISKCAT.EXE", "<N>ext match",
        "No other item for that disk number. Press any key.", "DISKCAT.EXE"}},
      {"a disk number ending on the last record: no Next there", "ZUVLIB01",
       {"s", "d", "010", "n", "n", "n", "n", "n", "n", "m", "q", "y"},
       {"DISK 010", "<N>ext match", "CALPRINT.EXE", "<N>ext match", "BIORHYTH.BAS", "<N>ext match",
        "ZUVLOGO.ARC", "<N>ext match", "BACKUP.BAT"}},
      {"a date search ends after its exact scan, listing no record twice", "ZUVNEWS1",
       {"s", "d", "sep 88", "n", "n", "n", "n", "n", "x", "m", "q", "y"},
       {"Getting Started with Modems", "<N>ext match", "Review of Quillmodem", "<N>ext match",
        "Chairmans Column", "<N>ext match", "Hard Disk Housekeeping", "<N>ext match",
        "No more matching words anywhere.", "  Press any key.", "Hard Disk Housekeeping"}},
      {"a date followed by please is searched for as typed: SEP 88 is in no date", "ZUVNEWS1",
       {"s", "d", "sep 88 please", "x", "m", "q", "y"},
       {"No matching word anywhere.", "  Press any key."}},
      {"a title search by sound, asked with a leading ? and a blank", "ZUVNEWS1",
       {"s", "t", "? modem", "n", "n", "n", "x", "m", "q", "y"},
       {"(approximate spelling)", "Getting Started with Modems", "<N>ext match",
        "(approximate spelling)", "Review of Quillmodem", "<N>ext match",
        "(approximate spelling)", "Modems Part Two - File Transfers", "<N>ext match",
        "(approximate spelling)", "No more similar sounding matching words anywhere.",
        "  Press any key.", "Modems Part Two - File Transfers"}},
      {"an issue is a part of the issue field: VII N1 finds VII N10 only", "ZUVNEWS1",
       {"s", "i", "vii n1", "n", "n", "n", "n", "x", "m", "q", "y"},
       {"Chairmans Column", "<N>ext match", "Interrupts Without Fear", "<N>ext match",
        "A Beginners Guide to Batch Files", "<N>ext match", "Review of Sketchpad", "<N>ext match",
        "No more matching words anywhere.", "  Press any key.", "Review of Sketchpad"}},
      {"an author search escalates to the sound-alike scan", "ZUVNEWS1",
       {"s", "a", "hartlee", "y", "m", "q", "y"},
       {"No matching word anywhere.", "  Search even harder?", "(approximate spelling)",
        "Getting Started with Modems", "<N>ext match"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunSearch(Lines(c.script), c.catalog), c.events) << c.label;
  }
}

namespace {

std::string Record(const std::string& name, const std::string& disk,
                   const std::vector<std::string>& lines) {
  std::string r = "?" + name + "%" + disk + "\r\n^Series#1.0$ \r\n@";
  for (std::size_t i = 0; i < lines.size(); ++i) r += (i ? "\r\n" : "") + lines[i];
  return r + "\r\n";
}

std::string Catalog(const std::string& records) {
  return "Title: ZUV Test Library\r\nDate: Sep 1989\r\nVersion: 07\r\n\r\n" + records + "\x1A";
}

Seq RunOn(const std::string& bytes, const Seq& script) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVTEST1.DTA", bytes);
  return RunSearch(Lines(script), "ZUVTEST1", dir);
}

}  // namespace

TEST(SearchRun, MatchesAtTheEndOfTheFile) {
  const std::vector<std::string> nine = {"one", "two", "three", "four", "five",
                                         "six", "seven", "eight", "the word zebra"};
  // The last record's ninth line ends the read on its CR before the ^Z:
  // reading it does not reach the end, yet no record follows it. Next there
  // runs the exact scan out into the offer of the sound-alike one.
  EXPECT_EQ(RunOn(Catalog(Record("A.COM", "001", {"first"}) + Record("Z.COM", "001", nine)),
                  {"s", "k", "zebra", "n", "n", "m", "q", "y"}),
            (Seq{"Z.COM", "<N>ext match", "No more matching words anywhere.", "  Search even harder?",
                 "Z.COM", "One match only."}));
  // A catalogue of one record: found by the exact scan, and by the
  // sound-alike scan that starts again from the top after the exact one ran
  // to the end; with that last pass no Next is left.
  const std::string one = Catalog(Record("ONE.COM", "001", {"a zebra"}));
  EXPECT_EQ(RunOn(one, {"s", "k", "zebra", "n", "n", "m", "q", "y"}),
            (Seq{"ONE.COM", "<N>ext match", "No more matching words anywhere.", "  Search even harder?",
                 "ONE.COM", "One match only."}));
  EXPECT_EQ(RunOn(one, {"s", "k", "zeebra", "y", "m", "q", "y"}),
            (Seq{"No matching word anywhere.", "  Search even harder?", "(approximate spelling)",
                 "ONE.COM", "One match only."}));
}

namespace {

std::string Article(const std::string& author, const std::string& title, const std::string& line) {
  return "?" + author + "%VIII N7\r\n^" + title + "#Sep 1989$6 \r\n@" + line + "\r\n";
}

const std::string ArticleHeader = "Title: Zuvnews INDEX 1988-1989\r\nDate: Sep 1989\r\nVersion: 07\r\n\r\n";

}  // namespace

TEST(SearchRun, AMatchOnTheLastRecordLeadsToTheNextPass) {
  // The word is in the file's last record and in one before it. At the
  // last match Next ends the pass with "No more ..." and offers the next
  // pass, as at any other last match.
  const std::string library =
      Catalog(Record("A.COM", "001", {"a control panel"}) + Record("B.COM", "001", {"nothing"}) +
              Record("Z.COM", "002", {"the panel at the end"}));
  const std::string articles =
      ArticleHeader + Article("Hartley, Ann", "Interrupts", "a callback for the timer") +
      Article("Brandt, Elsa", "Chairmans Column", "meetings") +
      Article("Noordhuis, Jan", "Newest Article", "the callback again") + "\x1A";
  const struct {
    const char* label;
    std::string catalogue;
    bool indexed;
    Seq script, events;
  } cases[] = {
      {"a library catalogue, scanned", library, false,
       {"s", "k", "panel", "n", "n", "y", "x", "m", "q", "y"},
       {"A.COM", "<N>ext match", "Z.COM", "<N>ext match", "No more matching words anywhere.",
        "  Search even harder?", "(approximate spelling)",
        "No similar sounding matching word anywhere.", "  Press any key.", "Z.COM"}},
      {"an article index, scanned", articles, false,
       {"s", "k", "callback", "n", "n", "n", "m", "q", "y"},
       {"Interrupts", "<N>ext match", "Newest Article", "<N>ext match",
        "No more matching words anywhere.", "  Search even harder?", "Newest Article"}},
      {"an article index through its word index", articles, true,
       {"s", "k", "callback", "n", "n", "m", "n", "m", "q", "y"},
       {"Interrupts", "<N>ext match", "Newest Article", "<N>ext match",
        "No more matching words in index.", "<Q>uit searching?",
        "No more matching words anywhere.", "  Search for something that sounds similar?",
        "Newest Article"}},
  };
  for (const auto& c : cases) {
    const std::string name = "ZUVTEST1.DTA";
    std::string dir;
    if (c.indexed) {
      QuietProgress quiet;
      IndexedCatalogue fixture = OpenFixture(c.catalogue, name);
      ASSERT_EQ(BuildFixtureIndex(fixture), BuildResult::Done) << c.label;
      CloseCatalogFile();
      dir = fixture.Dir;
    } else {
      dir = MakeTempDir();
      WriteFile(dir + "/" + name, c.catalogue);
    }
    EXPECT_EQ(RunSearch(Lines(c.script), "ZUVTEST1", dir), c.events) << c.label;
  }
}

TEST(SearchRun, MoreThan510Matches) {
  // 520 records hold ALPHA, the 521st does not. Every match is shown once in
  // file order; from the 511th on each replaces the last entry. No later
  // pass shows a record again as new, also those the list no longer holds,
  // and none ever shows a record that does not match.
  std::string records;
  Seq names;
  for (int i = 1; i <= 520; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "R%04d.COM", i);
    names.push_back(name);
    records += Record(name, "001", {"alpha"});
  }
  records += Record("LAST.COM", "001", {"omega"});
  const Seq tooMany(10, "Too many matches.  Be more specific.");
  auto then = [&tooMany](Seq more) {
    Seq all = tooMany;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const struct {
    const char* label;
    bool indexed;
    Seq answers, messages;
  } cases[] = {
      {"by scans", false, {"y", "x"},
       then({"No more matching words anywhere.", "  Search even harder?",
             "No similar sounding matching word anywhere.", "  Press any key."})},
      {"through the word index, then by scans", true, {"m", "y", "y", "x"},
       then({"No more matching words in index.", "<Q>uit searching?",
             "No more matching words anywhere.", "  Search for something that sounds similar?",
             "No similar sounding matching word in index.", "  Search harder?",
             "No similar sounding matching word anywhere.", "  Press any key."})},
  };
  for (const auto& c : cases) {
    std::string dir;
    if (c.indexed) {
      QuietProgress quiet;
      IndexedCatalogue fixture = OpenFixture(Catalog(records), "ZUVTEST1.DTA");
      ASSERT_EQ(BuildFixtureIndex(fixture), BuildResult::Done);
      CloseCatalogFile();
      dir = fixture.Dir;
    } else {
      dir = MakeTempDir();
      WriteFile(dir + "/ZUVTEST1.DTA", Catalog(records));
    }
    Seq script = {"s", "k", "alpha"};
    for (int i = 0; i < 520; ++i) script.push_back("n");
    script.insert(script.end(), c.answers.begin(), c.answers.end());
    script.insert(script.end(), {"m", "q", "y"});
    Seq shown, messages;
    for (const std::string& e : RunSearch(Lines(script), "ZUVTEST1", dir)) {
      if (e.size() == 9 && e[0] == 'R') shown.push_back(e);
      else if (e != "<N>ext match" && e != "(approximate spelling)") messages.push_back(e);
    }
    Seq expected = names;
    expected.push_back(names.back());  // shown again after the last offer
    EXPECT_EQ(shown, expected) << c.label;
    EXPECT_EQ(messages, c.messages) << c.label;
  }
}

TEST(SearchRun, RepeatStartAndEntryMessages) {
  // The first search after opening starts at the top without asking; the
  // next asks; Repeat is offered after a search and runs it again.
  EXPECT_EQ(RunSearch(Lines({"s", "k", "pascal", "m", "s", "r", "n", "m", "q", "y"})),
            (Seq{"DISK 005", "<N>ext match", "Last search was for ", "<R>epeat",
                 "Start from the top?", "TPWIN.ARC", "<N>ext match"}));
  EXPECT_EQ(RunSearch(Lines({"s", "k", "mod*", "x", "modem or disk and tool", "x", "", "m", "q", "y"})),
            (Seq{"Sorry. No wild cards.", "Cannot mix OR and AND.  Assuming AND."}));
  EXPECT_EQ(RunSearch(Lines({"s", "d", "7a", "x", "", "m", "q", "y"})), (Seq{"Use digits only."}));
  EXPECT_EQ(RunSearch(Lines({"s", "d", "sep", "x", "", "s", "i", "n7", "x", "", "q", "y"}), "ZUVNEWS1"),
            (Seq{"Date must look like \"Sep 1988\".", "Must look like \"VII N7\""}));
}

TEST(SearchRun, TheFirstSearchAfterAChangeOfFileStartsAtTheTop) {
  // After C (the current path, the second file, past the index offer) the
  // next search runs from the top without asking; keyword Repeat is offered
  // on both kinds of catalogue.
  EXPECT_EQ(RunSearch(Lines({"s", "k", "pascal", "m", "c", "", "2", "x", "s", "k", "modem", "m", "s",
                              "r", "y", "m", "q", "y"})),
            (Seq{"DISK 005", "<N>ext match", "Last search was for ", "<R>epeat",
                 "Getting Started with Modems", "<N>ext match", "Last search was for ", "<R>epeat",
                 "Start from the top?", "Getting Started with Modems", "<N>ext match"}));
}
