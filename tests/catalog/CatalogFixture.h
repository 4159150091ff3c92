// Small catalog files for the reader tests: written to a temporary
// directory and opened through the data window, as the program opens them.
#pragma once

#include <string>
#include <vector>

// One record in the file's byte format, lines ended by CR LF.
std::string RecordText(const std::string& name, const std::string& disk, const std::string& title,
                       const std::string& version, const std::string& share,
                       const std::vector<std::string>& description);

// A header block with the three keys.
std::string HeaderText(const std::string& title = "ZUV Test Library",
                       const std::string& date = "Sep 1989", const std::string& version = "07");

// Writes bytes as a catalog file named name, opens it into the data window,
// loads the window at 0 and reads the header. Returns the header title.
std::string OpenCatalogBytes(const std::string& bytes, const std::string& name = "ZUVTEST1.DTA");

// Opens bytes as OpenCatalogBytes does and reads the first record.
bool OpenAndReadFirst(const std::string& bytes);

// Runs statement-like code in a child whose standard output goes to a
// file; returns what it wrote and its exit code.
struct ChildRun {
  std::string Output;
  int ExitCode = -1;
};
ChildRun RunInChild(void (*body)());
