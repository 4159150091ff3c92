// Whole runs of tarnset on copies of the tarnlexd built with it.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <regex>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SettingsRegion.h"
#include "settings/Settings.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace SettingsLayout;

namespace {

std::string Original() {
  static const std::string bytes = ReadFile(TarnlexdPath());
  return bytes;
}

// A fresh directory holding a copy of the built tarnlexd under the name
// given, with the mode given.
std::string CopyDir(const std::string& name = "tarnlexd", mode_t mode = 0750) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/" + name, Original());
  chmod((dir + "/" + name).c_str(), mode);
  return dir;
}

ProgramRun RunSetup(const std::string& dir, const std::string& input) {
  return RunProgram(TARNSET_PATH, {}, input, dir);
}

bool Exists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

// Changes bytes of the settings block in a copy, at a block offset.
void Patch(const std::string& path, std::size_t at, const std::string& bytes) {
  std::string file = ReadFile(path);
  file.replace(SettingsBlockOffset + at, bytes.size(), bytes);
  WriteFile(path, file);
}

std::string StoredBytes(const std::string& path, std::size_t at, std::size_t n) {
  return ReadFile(path).substr(SettingsBlockOffset + at, n);
}

const std::string Banner =
    "\r\n"
    "--------------------------------------------\r\n"
    "Setup utility for tarnlexd version 3.07.\r\n"
    "--------------------------------------------\r\n"
    "\n(last revised 9/14/89)\n\n\r\n"
    "\nFile tarnlexd must be in the default path.\r\n"
    "Will also work if tarnlexd has been renamed to tarnlex.\r\n"
    "\r\n";

const std::string WrongVersion =
    "\nWrong version.  This version of the setup program\r\n"
    "does not match the version of Tarnlex.\a\r\n";

}  // namespace

TEST(Tarnset, ReturnToEveryQuestionWritesAnIdenticalCopy) {
  const std::string dir = CopyDir();
  const ProgramRun run = RunSetup(dir, "\n\n\n\n\nS\n");
  const std::string expected =
      Banner +
      "Reading tarnlexd.\n\r\n"
      "Default path for data files:\r\n<empty>\r\n"
      "Enter new path, - for no path, or just Return for no change:\r\n<empty>\r\n\r\n"
      "Run Tarnlex on a true IBM PC or 100% compatible: Yes.\n\r\nEnter Y or N: Yes\r\n\r\n\r\n"
      "Run Tarnlex in BBS mode: No.\n\r\nEnter Y or N: No\r\n\r\n\r\n"
      "Run Tarnlex in monochrome only (no color effects): No.\n\r\nEnter Y or N: No\r\n\r\n\r\n"
      "Printing allowed: Yes.\n\r\nEnter Y or N: Yes\r\n\r\n\r\n"
      "\r\n<S> to save changes, <C> to cancel, <R> to revise  < >\b\b\r\n\r\n"
      "Saving changed file tarnlexd.\n\r\n"
      "Done.\r\n";
  EXPECT_EQ(run.Output, expected);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(ReadFile(dir + "/tarnlexd") == Original());
  EXPECT_EQ(fs::status(dir + "/tarnlexd").permissions(), fs::perms(0750));
  EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
}

TEST(Tarnset, DialogueScripts) {
  struct Stored {
    std::size_t At;
    std::string Bytes;
  };
  const struct Case {
    const char* Name;
    std::vector<Stored> Before;  // the block as found, changed from the shipped one
    std::string Input;
    std::vector<const char*> Shown, NotShown;
    int WidthPrompts;            // how often the width is asked for
    std::vector<Stored> After;   // the block as written
  } cases[] = {
      {"N to CUTE and BBS skips monochrome, asks printing", {}, "\nN\nN\nN\nS\n",
       {"Printing allowed: Yes."}, {"monochrome"}, 0,
       {{Cute, "\0"s}, {Bbs, "\0"s}, {Print, "\0"s}, {ForceBW, "\0"s}}},
      {"Y to BBS asks only the width", {}, "\n\nY\n60\nS\n",
       {"Screen width (BBS mode only): 80.\r\n"}, {"monochrome", "Printing"}, 1,
       {{Bbs, "\1"s}, {Width, "\x3c"s}, {Print, "\1"s}}},
      {"lower-case answers count", {}, "\n\ny\n\nS\n", {}, {}, 1, {{Bbs, "\1"s}}},
      {"widths out of range or not numbers are asked again", {}, "\n\nY\n51\n81\n308\n7X\n1234\n52\nS\n",
       {}, {}, 6, {{Width, "\x34"s}}},
      {"empty width keeps a stored width in range", {}, "\n\nY\n\nS\n",
       {"Enter new width for BBS mode (52..80): 80\r\n\r\n\r\n<S>"}, {}, 1, {{Width, "\x50"s}}},
      {"empty width asks again for a stored width out of range", {{Width, "\x28"s}}, "\n\nY\n\n70\nS\n",
       {"Screen width (BBS mode only): 40.\r\n", "(52..80): 40\r\n"}, {}, 2, {{Width, "\x46"s}}},
      {"blank path keeps it", {{Path, "\4OLD/"s}}, "   \t \n\n\n\n\nS\n",
       {"Default path for data files:\r\nOLD/\r\n"}, {}, 0, {{Path, "\4OLD/"s}}},
      {"empty path keeps it and shows it again", {{Path, "\4OLD/"s}}, "\n\n\n\n\nS\n",
       {"Return for no change:\r\nOLD/\r\n\r\n"}, {}, 0, {{Path, "\4OLD/"s}}},
      {"- clears the path", {{Path, "\4OLD/"s}}, "-\n\n\n\n\nS\n", {}, {}, 0, {{Path, "\0OLD/"s}}},
      {"_ clears the path", {{Path, "\4OLD/"s}}, " _ \n\n\n\n\nS\n", {}, {}, 0, {{Path, "\0OLD/"s}}},
      {"a shorter path leaves the old bytes behind", {{Path, "\x09LONGPATH/"s}}, "  ab/ \n\n\n\n\nS\n",
       {}, {}, 0, {{Path, "\3ab/GPATH/"s}}},
      {"a path keeps its case and is cut to 80", {}, "Ab/" + std::string(85, 'p') + "\n\n\n\n\nS\n",
       {}, {}, 0, {{Path, "\x50" "Ab/" + std::string(77, 'p')}}},
      {"a stored 2 is shown as No and written as 0", {{Cute, "\2"s}}, "\n\n\n\nS\n",
       {"100% compatible: No.\n"}, {"monochrome"}, 0, {{Cute, "\0"s}}},
      {"an answer starting with a blank is asked again", {}, "\n Y\nN\n\n\nS\n",
       {}, {"monochrome"}, 0, {{Cute, "\0"s}}},
      {"R revises with the values changed so far", {}, "\nN\n\n\nR\n\nY\n\n\n\nS\n",
       {"100% compatible: No.\n", "monochrome"}, {}, 0, {{Cute, "\1"s}}},
      {"other answers to save, cancel or revise are read again", {}, "\n\n\n\n\nX\n\nS\n",
       {"< >\b\b\r\n\r\nSaving"}, {}, 0, {{Print, "\1"s}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string dir = CopyDir();
    const std::string file = dir + "/tarnlexd";
    for (const Stored& s : c.Before) Patch(file, s.At, s.Bytes);
    const ProgramRun run = RunSetup(dir, c.Input);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_NE(run.Output.find("Done.\r\n"), std::string::npos) << run.Output;
    for (const char* s : c.Shown) EXPECT_NE(run.Output.find(s), std::string::npos) << s;
    for (const char* s : c.NotShown) EXPECT_EQ(run.Output.find(s), std::string::npos) << s;
    EXPECT_EQ(Count(run.Output, "Enter new width"), static_cast<std::size_t>(c.WidthPrompts));
    for (const Stored& s : c.After) EXPECT_EQ(StoredBytes(file, s.At, s.Bytes.size()), s.Bytes) << s.At;
    EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
  }
}

TEST(Tarnset, CancelOrEndOfInputLeavesTheSourceUntouched) {
  const struct {
    const char* Input;
    const char* Ending;
  } cases[] = {
      {"/new/\nN\nY\n60\nC\n", "< >\b\b\r\n\r\nCanceled.\r\n"},
      {"/new/\nN\n", "Run Tarnlex in BBS mode: No.\n\r\nEnter Y or N: \r\nCanceled.\r\n"},
      {"/new/\nN\nY\n", "(52..80): \r\nCanceled.\r\n"},
      {"", "Return for no change:\r\n\r\nCanceled.\r\n"},
      {"\n\n\n\n\n", "< >\b\b\r\nCanceled.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Input);
    const std::string dir = CopyDir();
    const ProgramRun run = RunSetup(dir, c.Input);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_FALSE(run.TimedOut);
    const std::string ending = c.Ending;
    ASSERT_GE(run.Output.size(), ending.size());
    EXPECT_EQ(run.Output.substr(run.Output.size() - ending.size()), ending);
    EXPECT_TRUE(ReadFile(dir + "/tarnlexd") == Original());
    EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
  }
}

TEST(Tarnset, OnlyTarnlexPresentIsChangedUnderItsOwnName) {
  const std::string dir = CopyDir("tarnlex", 0755);
  const ProgramRun run = RunSetup(dir, "\n\nY\n\nS\n");
  const std::string start =
      Banner + "Cannot find file tarnlexd.\r\nLooking for tarnlex.\r\nReading tarnlex.\n\r\n";
  EXPECT_EQ(run.Output.substr(0, start.size()), start);
  EXPECT_NE(run.Output.find("Saving changed file tarnlex.\n\r\nDone.\r\n"), std::string::npos);
  EXPECT_EQ(StoredBytes(dir + "/tarnlex", Bbs, 1), "\1");
  EXPECT_EQ(fs::status(dir + "/tarnlex").permissions(), fs::perms(0755));
  EXPECT_FALSE(Exists(dir + "/tarnlexd"));
  EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
}

TEST(Tarnset, HelpAndVersionAnswerWithoutTheDialogue) {
  const std::string dir = MakeTempDir();
  const ProgramRun help = RunProgram(TARNSET_PATH, {"--help"}, "", dir);
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_EQ(help.Output.rfind("Usage: tarnset", 0), 0u) << help.Output;
  EXPECT_EQ(help.Output.find("Cannot find file"), std::string::npos);
  const ProgramRun version = RunProgram(TARNSET_PATH, {"--version"}, "", dir);
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Output, "tarnset 3.07\n");
}

TEST(Tarnset, NeitherFilePresent) {
  const std::string dir = MakeTempDir();
  const ProgramRun run = RunSetup(dir, "\n");
  EXPECT_EQ(run.Output, Banner +
                            "Cannot find file tarnlexd.\r\nLooking for tarnlex.\r\n"
                            "Cannot find file tarnlex.\r\nPlease be sure it is in the default path.\r\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(Tarnset, OnlyARegularFileIsTheProgramFile) {
  const std::string notFound = Banner +
                               "Cannot find file tarnlexd.\r\nLooking for tarnlex.\r\n"
                               "Cannot find file tarnlex.\r\nPlease be sure it is in the default path.\r\n";
  const struct {
    const char* Name;
    std::function<void(const std::string&)> Make;
  } cases[] = {
      {"a directory", [](const std::string& p) { fs::create_directory(p); }},
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
      {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"a dangling link", [](const std::string& p) { fs::create_symlink("nowhere", p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string dir = MakeTempDir();
    c.Make(dir + "/tarnlexd");
    const ProgramRun run = RunProgram(TARNSET_PATH, {}, "\n\n\n\n\nS\n", dir, 10);
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.Output, notFound);
    EXPECT_EQ(run.ExitCode, 0);

    // With tarnlex beside it, that one is changed.
    WriteFile(dir + "/tarnlex", Original());
    const ProgramRun other = RunProgram(TARNSET_PATH, {}, "\n\nY\n\nS\n", dir, 10);
    EXPECT_FALSE(other.TimedOut);
    EXPECT_NE(other.Output.find("Saving changed file tarnlex.\n\r\nDone.\r\n"), std::string::npos)
        << other.Output;
    EXPECT_EQ(StoredBytes(dir + "/tarnlex", Bbs, 1), "\1");
  }
}

// A program file that cannot be opened for writing is not found. Run as
// root, tarnset could still open it, so the run is made as an ordinary user.
TEST(Tarnset, ReadOnlyFileIsNotFound) {
  const std::string dir = CopyDir("tarnlexd", 0444);
  chmod(dir.c_str(), 0777);
  // The ordinary user may not reach the build tree: run a copy of tarnset.
  const std::string tools = MakeTempDir();
  chmod(tools.c_str(), 0755);
  const std::string program = tools + "/tarnset";
  fs::copy_file(TARNSET_PATH, program);
  chmod(program.c_str(), 0755);
  RunOptions options;
  options.Dir = dir;
  if (geteuid() == 0) options.UserId = 65534;
  const ProgramRun run = RunProgram(program, {}, "", options);
  if (run.StartError == "user") GTEST_SKIP() << "cannot run as an ordinary user";
  const std::string& output = run.Output;
  EXPECT_EQ(output, Banner +
                        "Cannot find file tarnlexd.\r\nLooking for tarnlex.\r\n"
                        "Cannot find file tarnlex.\r\nPlease be sure it is in the default path.\r\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(ReadFile(dir + "/tarnlexd") == Original());
  EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
}

TEST(Tarnset, OtherFilesAreTheWrongVersion) {
  const std::string original = Original();
  const std::size_t block = static_cast<std::size_t>(SettingsBlockOffset);
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"shorter than the copy block of the markers", original.substr(0, 30000)},
      {"ends inside the settings block", original.substr(0, block + 200)},
      {"another build, with the block moved", std::string(4096, '\0') + original},
      {"the markers moved by a few windows", original.substr(0, block - 600) + original.substr(block)},
      {"one marker spelt otherwise",
       std::string(original).replace(block + CuteMarker + 1, 5, "Cute=")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/tarnlexd", c.Bytes);
    const ProgramRun run = RunSetup(dir, "\n\n\n\n\nS\n");
    EXPECT_EQ(run.Output, Banner + "Reading tarnlexd.\n\r\n" + WrongVersion);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(ReadFile(dir + "/tarnlexd") == c.Bytes);
    EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
  }
}

TEST(Tarnset, PatchedProgramStartsInBbsModeFromTheStoredPath) {
  const std::string dir = CopyDir();
  const std::string catalogs = dir + "/catalogs/";
  fs::create_directory(catalogs);
  for (const char* name : {"ZUVLIB01.DTA", "ZUVNEWS1.DTA"})
    fs::copy_file(DataDir() + "/" + name, catalogs + name);
  const ProgramRun setup = RunSetup(dir, catalogs + "\n\nY\n60\nS\n");
  ASSERT_NE(setup.Output.find("Done.\r\n"), std::string::npos) << setup.Output;

  // What tarnlexd reads at start from the changed file.
  const std::string file = ReadFile(dir + "/tarnlexd");
  ASSERT_EQ(file.size(), Original().size());
  const SettingsRecord before = Settings;
  const ColorTableRecord colors = ColorTable;
  ReadSettingsBlock(reinterpret_cast<const unsigned char*>(file.data()) + SettingsBlockOffset);
  EXPECT_TRUE(Settings.Bbs);
  EXPECT_EQ(Settings.Width, 60);
  EXPECT_EQ(Settings.Path.Str(), catalogs);
  EXPECT_TRUE(Settings.DirectScreenAllowed);
  EXPECT_TRUE(Settings.Print);
  Settings = before;
  ColorTable = colors;

  // Without any parameter it runs in BBS mode from the stored path: after
  // the line that answers the about text, the catalogues there are
  // offered, a line answers the offer to rebuild the missing index, and
  // each key is a line: the line "N1" is
  // the key N alone, and the next N moves on to KITELINK.COM. The shipped
  // program, given only the path, reads the same script a byte at a time,
  // and its 1 goes back to the first record before N.
  const std::string script = "\n1\nn\nN1\nN\n";
  const ProgramRun patched = RunProgram(dir + "/tarnlexd", {}, script, dir);
  EXPECT_EQ(patched.ExitCode, 0);
  EXPECT_NE(patched.Output.find(" 1. ZUVLIB01.DTA  ZUV Software Library Catalogue\r\n"), std::string::npos);
  EXPECT_NE(patched.Output.find(" 2. ZUVNEWS1.DTA  Zuvnews INDEX 1988-1989\r\n"), std::string::npos);
  EXPECT_EQ(Count(patched.Output, "QMODEM.EXE"), 1u) << patched.Output;
  EXPECT_EQ(Count(patched.Output, "KITELINK.COM"), 1u) << patched.Output;
  const ProgramRun shipped = RunProgram(TarnlexdPath(), {catalogs}, script, dir);
  EXPECT_EQ(Count(shipped.Output, "QMODEM.EXE"), 2u) << shipped.Output;
}

TEST(Tarnset, PatchedProgramWrapsTheTeletypeLayoutAt60) {
  const std::string dir = CopyDir();
  const std::string catalogs = dir + "/catalogs/";
  fs::create_directory(catalogs);
  fs::copy_file(DataDir() + "/ZUVLIB01.DTA", catalogs + "ZUVLIB01.DTA");
  const ProgramRun setup = RunSetup(dir, catalogs + "\n\nY\n60\nS\n");
  ASSERT_NE(setup.Output.find("Done.\r\n"), std::string::npos) << setup.Output;

  const ProgramRun run = RunProgram(dir + "/tarnlexd", {}, "\n1\nn\nN\n", dir);
  // Separator lines are one character shorter than the width, the menu
  // prompt breaks before "<H>elp", and the description of QMODEM.EXE before
  // "Xmodem", both of which would still fit on a line of 79.
  std::string separator = "\r";
  separator.append(59, '_').append("\r\n");
  EXPECT_NE(run.Output.find(separator), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find(std::string(60, '_')), std::string::npos);
  EXPECT_TRUE(std::regex_search(run.Output, std::regex("<C>hange file *\r\n<H>elp"))) << run.Output;
  EXPECT_TRUE(std::regex_search(run.Output, std::regex("dialing directory, *\r\nXmodem and Ymodem transfers")))
      << run.Output;
}

namespace {

// A small tmpfs of its own, in a mount namespace of this test process only,
// so that nothing is left mounted when the process ends.
bool MountSmallDisk(const std::string& dir, std::size_t bytes) {
  if (unshare(CLONE_NEWNS) != 0) return false;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::to_string(bytes);
  return mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

void FillDisk(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string chunk(65536, 'x');
  while (write(fd, chunk.data(), chunk.size()) > 0) {
  }
  const std::string bytes(512, 'x');
  while (write(fd, bytes.data(), bytes.size()) > 0) {
  }
  close(fd);
}

// Runs tarnset in dir, answering Return to the questions; when the choice to
// save is offered, runs beforeSave and then answers S. Returns the output.
std::string SetupWithPause(const std::string& dir, const std::function<void()>& beforeSave) {
  RunOptions options;
  options.Dir = dir;
  options.KeepInputOpen = true;
  options.DiscardErrors = false;
  bool saved = false;
  options.OnOutput = [&](RunningProgram& program, const std::string& output) {
    if (saved || output.find("< >\b\b") == std::string::npos) return;
    beforeSave();
    program.Send("S\n");
    program.CloseInput();
    saved = true;
  };
  const ProgramRun run = RunProgram(TARNSET_PATH, {}, "\n\n\n\n\n", options);
  EXPECT_TRUE(saved);
  return run.Output;
}

}  // namespace

TEST(Tarnset, SmallDisks) {
  const std::size_t size = Original().size();
  const std::string dir = MakeTempDir();
  if (!MountSmallDisk(dir, 2 * size + (1 << 20))) GTEST_SKIP() << "cannot mount a tmpfs here";
  struct Unmount {
    std::string Dir;
    ~Unmount() { umount2(Dir.c_str(), MNT_DETACH); }
  } unmount{dir};
  const std::string file = dir + "/tarnlexd";

  // A disk that fills up while the copy is made: the source stays as it was
  // and still runs, and the incomplete copy is gone.
  WriteFile(file, Original());
  chmod(file.c_str(), 0755);
  const std::string output = SetupWithPause(dir, [&] { FillDisk(dir + "/filler"); });
  EXPECT_NE(output.find("\aCannot write the whole file tarnlexd.$$$; the disk may be full.\r\n"
                        "tarnlexd has not been changed.\r\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("Done."), std::string::npos);
  EXPECT_TRUE(ReadFile(file) == Original());
  EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
  const ProgramRun run = RunProgram(file, {"BBS", DataDir() + "/"}, "\n0\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Output.find("ZUV Software Library Catalogue"), std::string::npos);

  // A disk with less room than the file: refused before anything is written.
  fs::remove(dir + "/filler");
  const std::string big = dir + "/big";
  FillDisk(big);
  ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(fs::file_size(big) - size / 2)), 0);
  const ProgramRun refused = RunSetup(dir, "\n\n\n\n\nS\n");
  const std::string k = std::to_string((size / 4096 + 1) * 4);
  EXPECT_EQ(refused.Output,
            Banner + "\aNot enough space on disk to set up tarnlexd.\n\r\n"
                     "I need at least " + k + "K of free space on the disk.\n\r\n"
                     "Please copy the file tarnlexd to another disk with at least that much\r\n"
                     "room and try again.\n\r\n");
  EXPECT_EQ(refused.ExitCode, 0);
  EXPECT_TRUE(ReadFile(file) == Original());
  EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
}

TEST(Tarnset, CopyThatCannotBeFlushedOrClosedIsRemoved) {
  const std::string full =
      "\aCannot write the whole file tarnlexd.$$$; the disk may be full.\r\n"
      "tarnlexd has not been changed.\r\n";
  const struct {
    const char* Fail;  // the call of the copy that fails, and its errno
    std::string Report;
    int ExitCode;
  } cases[] = {
      {"fsync=5", "Runtime error 101\r\n", 101},   // EIO
      {"close=5", "Runtime error 101\r\n", 101},
      {"fsync=28", full, 0},                       // ENOSPC
      {"close=122", full, 0},                      // EDQUOT
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fail);
    const std::string dir = CopyDir();
    RunOptions options;
    options.Dir = dir;
    options.Environment = {std::string("TARNSET_FAIL=") + c.Fail};
    const ProgramRun run = RunProgram(TARNSET_SEAM_PATH, {}, "/new/\n\n\n\n\nS\n", options);
    const std::string ending = "Saving changed file tarnlexd.\n\r\n" + c.Report;
    ASSERT_GE(run.Output.size(), ending.size()) << run.Output;
    EXPECT_EQ(run.Output.substr(run.Output.size() - ending.size()), ending);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_TRUE(ReadFile(dir + "/tarnlexd") == Original());
    EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
  }
  // Without a failure the same build saves the change.
  const std::string dir = CopyDir();
  const ProgramRun run = RunProgram(TARNSET_SEAM_PATH, {}, "/new/\n\n\n\n\nS\n", dir);
  EXPECT_NE(run.Output.find("Done.\r\n"), std::string::npos) << run.Output;
  EXPECT_EQ(StoredBytes(dir + "/tarnlexd", Path, 6), "\5/new/");
}

TEST(Tarnset, LeftoverCopyThatIsADirectoryIsAnAccessError) {
  const std::string dir = CopyDir();
  ASSERT_TRUE(fs::create_directory(dir + "/tarnlexd.$$$"));
  WriteFile(dir + "/tarnlexd.$$$/kept", "x");
  const ProgramRun run = RunSetup(dir, "\n\n\n\n\nS\n");
  EXPECT_EQ(run.Output, Banner + "Runtime error 5\r\n");
  EXPECT_EQ(run.ExitCode, 5);
  EXPECT_TRUE(ReadFile(dir + "/tarnlexd") == Original());
  EXPECT_EQ(ReadFile(dir + "/tarnlexd.$$$/kept"), "x");
}

TEST(Tarnset, PathHoldingAMarkerIsRefusedAndAskedAgain) {
  const std::string refusal =
      "A path may not contain PRINT=, WIDTH=, PATH=, BBS=, ForceBW= or CUTE=.\r\n";
  const std::string typed[] = {
      "/x/BBS=files/", "PRINT=/", "a/WIDTH=", "PATH=b/", "c/ForceBW=/", "CUTE=",
      // The length byte 80 is P, which makes PRINT= and PATH= of these.
      "RINT=/" + std::string(74, 'r'), "ATH=/" + std::string(75, 'a'),
      // The length byte 66 is B, which makes BBS=.
      "BS=/" + std::string(62, 'b'),
  };
  for (const std::string& path : typed) {
    SCOPED_TRACE(path);
    const std::string dir = CopyDir();
    const ProgramRun run = RunSetup(dir, path + "\nok/\n\n\n\n\nS\n");
    EXPECT_EQ(Count(run.Output, refusal), 1u) << run.Output;
    EXPECT_NE(run.Output.find("change:\r\n" + refusal +
                              "Enter new path, - for no path, or just Return for no change:\r\n\r\n"
                              "Run Tarnlex on"),
              std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("Done.\r\n"), std::string::npos);
    EXPECT_EQ(StoredBytes(dir + "/tarnlexd", Path, 4), "\3ok/");
  }

  // Texts that only look like markers are stored, and the next run still
  // finds every setting where it was.
  const std::string dir = CopyDir();
  const ProgramRun first = RunSetup(dir, "bbs=/Cute=/PRINT/\n\nY\n60\nS\n");
  EXPECT_EQ(Count(first.Output, refusal), 0u);
  EXPECT_EQ(StoredBytes(dir + "/tarnlexd", Path, 18), "\x11" "bbs=/Cute=/PRINT/");
  const std::string stored = ReadFile(dir + "/tarnlexd");
  const ProgramRun second = RunSetup(dir, "\n\n\n\nS\n");
  EXPECT_NE(second.Output.find("Run Tarnlex in BBS mode: Yes."), std::string::npos) << second.Output;
  EXPECT_NE(second.Output.find("Screen width (BBS mode only): 60."), std::string::npos);
  EXPECT_TRUE(ReadFile(dir + "/tarnlexd") == stored);

  // Input that ends at the question asked again cancels.
  const std::string cut = CopyDir();
  const ProgramRun ended = RunSetup(cut, "/x/BBS=/\n");
  EXPECT_EQ(ended.ExitCode, 0);
  const std::string ending = refusal + "Enter new path, - for no path, or just Return for no change:\r\n"
                                       "\r\nCanceled.\r\n";
  ASSERT_GE(ended.Output.size(), ending.size());
  EXPECT_EQ(ended.Output.substr(ended.Output.size() - ending.size()), ending);
  EXPECT_TRUE(ReadFile(cut + "/tarnlexd") == Original());
}

TEST(Tarnset, KilledInTheMiddleOfTheCopyLeavesTheProgramWhole) {
  // Killed or signalled at the question to save, with the first blocks
  // already in the copy, and once saving has begun, while the rest of the
  // file is copied.
  const struct {
    const char* Label;
    const char* KillAt;  // the output at which the signal is sent
  } points[] = {
      {"at the question to save", "< >\b\b"},
      {"while the rest is copied", "Saving changed file tarnlexd."},
  };
  for (const auto& point : points) {
    for (const int sig : {SIGKILL, SIGTERM, SIGHUP, SIGINT}) {
      SCOPED_TRACE(std::string(point.Label) + ", signal " + std::to_string(sig));
      const std::string dir = CopyDir();
      RunOptions options;
      options.Dir = dir;
      options.KeepInputOpen = true;
      bool sent = false;
      options.OnOutput = [&](RunningProgram& program, const std::string& output) {
        if (sent) return;
        if (output.find("< >\b\b") != std::string::npos) program.Send("S\n");
        if (output.find(point.KillAt) == std::string::npos) return;
        program.Kill(sig);
        sent = true;
      };
      const ProgramRun run = RunProgram(TARNSET_PATH, {}, "/new/\n\n\n\n\n", options);
      ASSERT_TRUE(sent) << run.Output;
      // The program file is either untouched or the whole changed copy
      // (should the copy have finished before the signal), and runs.
      const std::string now = ReadFile(dir + "/tarnlexd");
      EXPECT_EQ(now.size(), Original().size());
      const bool changed = StoredBytes(dir + "/tarnlexd", Path, 6) == "\5/new/";
      EXPECT_TRUE(now == Original() || changed);
      if (sig == SIGKILL) {
        EXPECT_EQ(run.Signal, SIGKILL);
      } else if (!changed) {
        // A signal it can catch takes the copy away with it.
        EXPECT_EQ(run.ExitCode, 128 + sig);
        EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
      }
      const ProgramRun works = RunProgram(dir + "/tarnlexd", {"BBS", DataDir() + "/"}, "\n0\n", dir);
      EXPECT_EQ(works.ExitCode, 0);
      EXPECT_NE(works.Output.find("ZUV Software Library Catalogue"), std::string::npos);
      // A copy left behind is never taken for the program: the next run
      // writes its own over it and saves.
      const ProgramRun again = RunSetup(dir, "/again/\n\n\n\n\nS\n");
      EXPECT_NE(again.Output.find("Done.\r\n"), std::string::npos) << again.Output;
      EXPECT_EQ(StoredBytes(dir + "/tarnlexd", Path, 8), "\7/again/");
      EXPECT_FALSE(Exists(dir + "/tarnlexd.$$$"));
    }
  }
}
