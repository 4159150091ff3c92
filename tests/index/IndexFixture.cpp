/*
 * Puts a catalogue in a fresh temporary directory, opens it as the program's current one, and
 * builds or loads its index there.
 */
#include "index/IndexFixture.h"

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ProgressWidget.h"
#include "screens/CatalogFiles.h"
#include "support/RunProgram.h"

IndexedCatalogue OpenFixture(const std::string& bytes, const std::string& name) {
  IndexedCatalogue c;
  c.Dir = MakeTempDir() + "/";
  c.Name = name;
  WriteFile(c.Dir + name, bytes);
  CatalogName = name;
  PartialRead = false;
  FieldMask = 0xFF;
  String255 title;
  OpenCatalogFile(c.Dir + name, name, title);
  ReadFirstRecord();
  c.Files = FindIndexFiles(c.Dir, name);
  return c;
}

BuildResult BuildFixtureIndex(IndexedCatalogue& c) {
  // Looked up again, since a test may have pointed Dir elsewhere after opening.
  c.Files = FindIndexFiles(c.Dir, c.Name);
  std::string failed;
  BuildResult result = BuildIndexFiles(c.Files, BuildHooks(), failed);
  // Tests see these two as WriteFailed; NoRoom and the others pass unchanged.
  if (result == BuildResult::DiskFull || result == BuildResult::CreateFailed)
    result = BuildResult::WriteFailed;
  c.Files = FindIndexFiles(c.Dir, c.Name);
  return result;
}

// The size comes from the open data file, so c must be the catalogue opened last.
bool LoadFixtureIndex(const IndexedCatalogue& c) {
  AllocRecordTable();
  return LoadIndexFiles(FindIndexFiles(c.Dir, c.Name), DataFileSize());
}

QuietProgress::QuietProgress() { ProgressShown = false; }
// Sets true whatever the value was before, so nested objects would end the quiet early.
QuietProgress::~QuietProgress() { ProgressShown = true; }
