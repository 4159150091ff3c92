// Catalogues with their word index for the index tests: written to a
// temporary directory, opened through the data window, and built by the
// computation of an index build, as Alt-I builds it but without a screen.
#pragma once

#include <string>

#include "index/IndexBuilder.h"
#include "index/WordIndex.h"

struct IndexedCatalogue {
  std::string Dir;   // ends in "/"
  std::string Name;  // the catalogue's file name
  IndexNames Files;
};

// Writes bytes as a catalogue in a fresh directory and opens it (the first
// record read, CatalogName set).
IndexedCatalogue OpenFixture(const std::string& bytes, const std::string& name = "ZUVFIX01.DTA");

// Builds the index of the open fixture; the result of the build.
BuildResult BuildFixtureIndex(IndexedCatalogue& c);

// Loads the fixture's index as the program does at start.
bool LoadFixtureIndex(const IndexedCatalogue& c);

// Quiet progress for the length of a test.
struct QuietProgress {
  QuietProgress();
  ~QuietProgress();
};
