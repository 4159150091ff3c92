// Small catalog files for the reader tests: written to a temporary
// directory and opened through the data window, as the program opens them.
#pragma once

#include <string>
#include <vector>

#include "catalog/RecordPos.h"
#include "support/RunProgram.h"  // RunInChild, which the catalogue tests use with these

// One record in the file's byte format, lines ended by CR LF.
std::string RecordText(const std::string& name, const std::string& disk, const std::string& title,
                       const std::string& version, const std::string& share,
                       const std::vector<std::string>& description);

// Random bytes rich in the record format's markers, line ends and ^Z,
// with records now and then and runs longer than a field and than the
// window: 40000 bytes for every fifth seed, else 4000.
std::string RandomRecords(unsigned seed);

// A header block with the three keys.
std::string HeaderText(const std::string& title = "ZUV Test Library",
                       const std::string& date = "Sep 1989", const std::string& version = "07");

// Writes bytes as a catalog file named name, opens it into the data window,
// loads the window at 0 and reads the header. Returns the header title.
std::string OpenCatalogBytes(const std::string& bytes, const std::string& name = "ZUVTEST1.DTA");

// 1000 records of 90 different words each, titled "Many words": past the
// 65535 postings an index holds.
std::string ManyWordsCatalogue();

// A catalogue longer than positions reach (2 GiB and 64 KiB, sparse): a
// header and a record FIRST at 0, near is written to end 100 bytes before the last position
// (INT32_MAX) and across is written from 30 bytes before it, running past
// it. Opened as OpenCatalogBytes opens; returns where near begins, or -1
// when the file cannot be made.
RecordPos OpenCatalogPastPositions(const std::string& near, const std::string& across);

// Opens bytes as OpenCatalogBytes does and reads the first record.
bool OpenAndReadFirst(const std::string& bytes);

// Catalogues whose first record runs past the first 6401-byte window, so
// that reading it moves the window on: lone-CR line ends, a 30 KB and a
// 2 MB first line, field markers missing. First is the name of the first
// record read from the top.
struct LongFirstRecord {
  std::string Label, Bytes, First;
};
std::vector<LongFirstRecord> LongFirstRecords();
