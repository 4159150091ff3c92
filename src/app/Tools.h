// The tools of tarnlexd for sysops and scripts, run from the shell without
// the dialogue: --build-index builds a catalogue's word index, --check
// reads catalogues as the program reads them and reports what to mend,
// --search runs the search menu's search and writes the matches a line
// each. They open the catalogue and its index through the program's own
// routines and run with the screen written to the cell array only (no
// terminal is opened, no key is ever waiting), so that standard output
// carries their results alone and standard error their messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the command line of a tool asks.
enum class ToolKind : std::uint8_t { None, BuildIndex, Check, Search };

struct ToolOptions {
  ToolKind Tool = ToolKind::None;
  std::vector<std::string> Catalogs;  // the catalogues named, in order
  std::string Words;                  // --search: the entry, as typed at the prompt
  std::string Field = "keyword";      // --field: title, author, date, issue, item, disk, shareware
  bool Exact = false;                 // --exact: only the exact passes
  bool Sound = false;                 // --sound: on to the sound-alike passes
  bool Json = false;                  // --json: a JSON object a line
};

// Exit codes of the tools, as grep has them.
constexpr int ToolSuccess = 0, ToolNothing = 1, ToolError = 2;

// True when the command line names a tool (--build-index, --check or
// --search before any "--").
bool IsToolRun(int argc, char** argv);

// Reads a tool's command line (argv without the program's name). False
// with a one-line message in error for an unknown option, a door option, a
// missing value or catalogue, or --exact with --sound.
bool ParseToolOptions(const std::vector<std::string>& args, ToolOptions& options,
                      std::string& error);

// Runs the tool the command line names; returns its exit code.
int RunTool(int argc, char** argv);

// Opens a catalogue named as on the command line (a path in front, any
// letter case, with or without .DTA; a bare name is looked for in the
// current directory, then in the stored data path) without dialogue:
// CatalogName and Settings.Path set, the header read, the first record
// current. False with the reason in error when it cannot be opened or
// would stop the program (no record mark in its first 255 bytes, no record
// with a name). Closes the catalogue open before.
bool OpenToolCatalog(const std::string& named, std::string& error);

// The tools' ends: each returns its exit code.
int RunBuildIndexTool(const ToolOptions& options);
int RunCheckTool(const ToolOptions& options);
int RunSearchTool(const ToolOptions& options);

// The record numbers of the open catalogue: entry n - 1 is the position
// from which record n is read, as the .IXP file holds it. Moves the data
// window.
std::vector<std::int32_t> ReadRecordStarts();

// The number of the record read from pos, by the table above.
std::uint32_t RecordNumberAt(const std::vector<std::int32_t>& starts, std::int32_t pos);

// Catalogue text for a terminal or a script: each control byte in the
// caret form the line modes show (^A for 1, ^? for 127; tab, LF, BS and
// BEL too, so that a match stays one line of tab-separated fields), bytes
// 128 to 255 as their UTF-8 glyphs when utf8, else unchanged.
std::string ShownText(std::string_view text, bool utf8);

// The text as a JSON string, quotation marks included: the bytes as their
// CP437 characters, escaped where JSON needs it; with utf8 false every
// character above 127 as a \u escape, so that the line is plain ASCII.
std::string JsonString(std::string_view text, bool utf8);

// The lines --search writes for CatalogRecord as record recordNo: the
// number, name, disk or issue and title tab-separated; or one JSON object
// with every field. Each without its line end.
std::string MatchLine(std::uint32_t recordNo, bool utf8);
std::string MatchJson(std::uint32_t recordNo, bool utf8);

// One finding of --check.
struct CheckFinding {
  std::uint32_t Record = 0;  // the record's number; 0 for the header and the file
  std::int64_t Byte = -1;    // its byte position in the file; -1 for none
  std::string What;
};

// Checks the open catalogue (opened with OpenToolCatalog) and its index
// files; the findings in file order, the header's first.
std::vector<CheckFinding> CheckOpenCatalogue();
