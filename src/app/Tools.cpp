/*
 * Recognises a tool on the command line, checks its options, readies the program for a run without
 * dialogue and passes control to the tool's own routine. IsToolRun and ParseToolOptions both rest
 * on ToolOf, so they agree on what names a tool. RunTool sets the shared settings and screen flags
 * before a catalogue is opened; OpenToolCatalog then sets the catalogue's name and path and moves
 * the shared data window. The remaining functions number records by their start positions and turn
 * catalogue bytes into one-line text or JSON.
 */
#include "app/Tools.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "console/ProgressWidget.h"
#include "platform/AsciiText.h"
#include "platform/Cp437.h"
#include "platform/Exit.h"
#include "platform/Files.h"
#include "platform/StdIo.h"
#include "screens/CatalogFiles.h"
#include "settings/Settings.h"
#include "text/Strings.h"

namespace {

// Matches the name alone or followed by '=': "--check" and "--check=A" count, "--checked" does
// not.
ToolKind ToolOf(std::string_view arg) {
  const auto named = [&arg](std::string_view name) {
    return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                           arg[name.size()] == '=');
  };
  if (named("--build-index")) return ToolKind::BuildIndex;
  if (named("--check")) return ToolKind::Check;
  if (named("--search")) return ToolKind::Search;
  return ToolKind::None;
}

// A halt or any other end of the program's own while a tool runs: the
// tool failed. A reader that stopped reading (a closed pipe) ends it
// quietly, as it ends grep.
[[noreturn]] void ToolEndTrap(int) {
  // No half-made index file outlives the tool.
  RunExitRestore();
  // 128 plus the signal number is what a shell reports for a process that SIGPIPE ended. _Exit
  // skips exit handlers and static destructors, so the restore has to be run by hand before it.
  if (QuietEnd()) std::_Exit(128 + SIGPIPE);
  PutStderrLine("tarnlexd: the catalogue stopped the program");
  std::_Exit(ToolError);
}

// The catalogue's name without its first ".DTA" in any letter case.
std::string WithoutDta(const std::string& s) {
  // Searches an upper-case copy but cuts the original at the position found, so the letter case of
  // the rest is kept: "cat/Abc.dta" becomes "cat/Abc". This relies on UpStr leaving each character
  // in its place.
  const std::size_t at = UpStr(s).View().find(".DTA");
  if (at == std::string_view::npos) return s;
  return s.substr(0, at) + s.substr(at + 4);
}

}  // namespace

bool IsToolRun(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A tool's name behind "--" is an ordinary parameter and does not start a tool.
    if (arg == "--") return false;
    // The tool may stand anywhere before "--". With "--stdio --check A" this is a tool run, and
    // ParseToolOptions then refuses --stdio.
    if (ToolOf(arg) != ToolKind::None) return true;
  }
  return false;
}

// The loop sorts the words into options and positionals. Rules that depend on the whole line, such
// as which options go with which tool, are checked after it, so the order of the words does not
// matter to them.
bool ParseToolOptions(const std::vector<std::string>& args, ToolOptions& o, std::string& error) {
  o = ToolOptions();
  bool wordsGiven = false, optionsEnded = false;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t eq = arg.find('=');
    // The name keeps its dashes here, unlike in ParseStartOptions. Without '=' eq is npos and
    // substr takes the whole word.
    const std::string name = arg.substr(0, eq);
    const bool hasValue = eq != std::string::npos;
    const std::string value = hasValue ? arg.substr(eq + 1) : "";
    const ToolKind tool = ToolOf(arg);
    if (tool != ToolKind::None) {
      // Naming the same tool twice is refused too.
      if (o.Tool != ToolKind::None) {
        error = "only one of --build-index, --check and --search at a time";
        return false;
      }
      o.Tool = tool;
      // An attached value is the search words for --search but a catalogue for the others:
      // "--check=A B" checks A, then B. wordsGiven records that words were attached, even empty
      // ones.
      if (tool == ToolKind::Search && hasValue) {
        o.Words = value;
        wordsGiven = true;
      } else if (hasValue) {
        positional.push_back(value);
      }
    } else if (name == "--field") {
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          error = "option --field needs a value: --field=FIELD";
          return false;
        }
        // The value may also be the next word; stepping i over it keeps it from being taken as a
        // positional.
        o.Field = args[++i];
      } else {
        o.Field = value;
      }
      static const char* const fields[] = {"keyword", "title", "author", "date", "issue",
                                           "item",    "disk",  "shareware"};
      // The comparison is of contents and exact, so "Title" is refused.
      if (std::find(std::begin(fields), std::end(fields), o.Field) == std::end(fields)) {
        error = "option --field: not one of keyword, title, author, date, issue, item, disk, "
                "shareware: " + o.Field;
        return false;
      }
    } else if ((name == "--exact" || name == "--sound" || name == "--json") && !hasValue) {
      if (name == "--exact") o.Exact = true;
      if (name == "--sound") o.Sound = true;
      if (name == "--json") o.Json = true;
    } else {
      error = "option " + name + " is not one of the tools' (see tarnlexd --help)";
      return false;
    }
  }
  if (o.Tool == ToolKind::Search && !wordsGiven) {
    if (positional.empty()) {
      error = "--search needs the words to search for and a catalogue";
      return false;
    }
    // Without attached words the first positional supplies them, wherever --search stood:
    // "--search moon A" and "moon A --search" both look for moon in A.
    o.Words = positional.front();
    positional.erase(positional.begin());
  }
  // Field is compared with its default, as nothing records that --field was given;
  // "--field=keyword" therefore passes with every tool.
  if (o.Tool != ToolKind::Search && (o.Exact || o.Sound || o.Json || o.Field != "keyword")) {
    error = "--field, --exact, --sound and --json go with --search";
    return false;
  }
  if (o.Exact && o.Sound) {
    error = "--exact and --sound exclude each other";
    return false;
  }
  o.Catalogs = positional;
  if (o.Catalogs.empty()) {
    error = "no catalogue named";
    return false;
  }
  // After this test Catalogs holds exactly one entry for the index and search tools, and one or
  // more for --check.
  if (o.Tool != ToolKind::Check && o.Catalogs.size() > 1) {
    error = "one catalogue at a time (--check takes several)";
    return false;
  }
  return true;
}

int RunTool(int argc, char** argv) {
  ToolOptions o;
  std::string error;
  if (!ParseToolOptions(std::vector<std::string>(argv + 1, argv + argc), o, error)) {
    PutStderrLine("tarnlexd: " + error);
    return ToolError;
  }
  // The screen is the cell array alone and no key is ever waiting: the
  // program's routines run as in BBS mode, writing nothing to standard
  // output but the tools' own lines.
  LoadSettings();
  // These follow LoadSettings so that the stored settings do not override them.
  Settings.Bbs = true;
  Settings.Print = false;
  DirectScreen = true;
  PcMachine = false;
  ProgressShown = false;
  InstallSignalHandlers();
  // StopProgram ends with code 0; the trap makes a halt inside a tool come out as ToolError
  // instead.
  SetEndTrap(ToolEndTrap);
  switch (o.Tool) {
    case ToolKind::BuildIndex: return RunBuildIndexTool(o);
    case ToolKind::Check: return RunCheckTool(o);
    case ToolKind::Search: return RunSearchTool(o);
    case ToolKind::None: break;
  }
  return ToolError;
}

bool OpenToolCatalog(const std::string& named, std::string& error) {
  CloseCatalogFile();
  const std::string s = WithoutDta(named);
  const std::size_t slash = s.rfind('/');
  // The slash stays with the directory, so that directory and file name can simply be joined:
  // "cat/ZUV1" gives "cat/" and "ZUV1".
  const std::string dir = slash == std::string::npos ? "" : s.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? s : s.substr(slash + 1);
  std::string found, where = dir;
  // A name ending in a slash has an empty base and is refused; otherwise a file called just ".DTA"
  // would be looked for.
  bool ok = !base.empty() && FindNameIgnoringCase(dir, base + ".DTA", found);
  if (!ok && dir.empty() && !Settings.Path.Empty()) {
    where = NormalisePath(Settings.Path).Str();
    ok = !base.empty() && FindNameIgnoringCase(where, base + ".DTA", found);
  }
  if (!ok) {
    error = named + ": no such catalogue";
    return false;
  }
  const std::string path = where + found;
  // The checks that would stop the program come first, on the file's
  // own bytes.
  int fd = OpenRegularFile(path);
  if (fd < 0) {
    error = path + ": cannot be read";
    return false;
  }
  char head[255];
  const std::size_t n = ReadFileAt(fd, 0, head, sizeof head);
  CloseFile(fd);
  // The view ends at n, since a short file leaves the rest of head unset.
  if (std::string_view(head, n).find(static_cast<char>(RecordMark)) == std::string_view::npos) {
    error = path + ": no record mark \"?\" in its first 255 bytes";
    return false;
  }
  CatalogName = found;
  Settings.Path = where;
  String255 title;
  if (!OpenCatalogFile(path, found, title)) {
    error = path + ": cannot be read";
    return false;
  }
  // The trial read below must see whole records, so both read controls are set to full first.
  PartialRead = false;
  FieldMask = 0xFF;
  LoadBlock(0);
  SyncWindow();
  if (!ReadRecord()) {
    CloseCatalogFile();
    error = path + ": no record with a name";
    return false;
  }
  // The trial read has moved the position on; this makes the first record current again.
  ReadFirstRecord();
  return true;
}

std::vector<std::int32_t> ReadRecordStarts() {
  // The read controls are shared, so they are saved here and put back after the walk, which asks
  // for the name field only.
  const bool partial = PartialRead;
  const std::uint8_t mask = FieldMask;
  PartialRead = true;
  FieldMask = FieldName;
  std::vector<std::int32_t> starts;
  GoTop();
  // The position is stored before the read, so the table has at least one entry.
  do starts.push_back(DataWindow.RecordStart);
  while (ReadRecord());
  PartialRead = partial;
  FieldMask = mask;
  return starts;
}

std::uint32_t RecordNumberAt(const std::vector<std::int32_t>& starts, std::int32_t pos) {
  // Needs starts in ascending order. The first start beyond pos has as its index the number of
  // starts at or before pos: with 0, 100, 250, position 100 gives 2 and 99 gives 1. A position
  // before the first start, or an empty table, gives 1.
  const auto after = std::upper_bound(starts.begin(), starts.end(), pos);
  return after == starts.begin() ? 1 : static_cast<std::uint32_t>(after - starts.begin());
}

std::string ShownText(std::string_view text, bool utf8) {
  std::string out;
  for (const char ch : text) {
    // Where char is signed, bytes from 128 up are negative and would pass as control bytes without
    // this cast.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127) {
      out += '^';
      out += CaretLetter(c);
    } else {
      out += ch;
    }
  }
  return utf8 ? Cp437HighToUtf8(out) : out;
}

std::string JsonString(std::string_view text, bool utf8) {
  static const char hex[] = "0123456789abcdef";
  const auto escape = [](std::string& out, unsigned cp) {
    out += "\\u";
    // Writes four hex digits, highest first: 0xE9 becomes 00e9. Code points above FFFF do not fit.
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(cp >> shift) & 0xF];
  };
  std::string out = "\"";
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 32 || c == 127) {
      // JSON requires the escape below 32; 127 is escaped as well, though JSON would allow it.
      escape(out, c);
    } else if (c < 128) {
      out += ch;
    } else if (utf8) {
      out += Utf8Of(Cp437Glyph[c]);
    } else {
      // The escape names the glyph's character, not the byte: byte 130 is e with acute in code
      // page 437, so it becomes 00e9, not 0082.
      escape(out, static_cast<unsigned>(Cp437Glyph[c]));
    }
  }
  return out + "\"";
}
