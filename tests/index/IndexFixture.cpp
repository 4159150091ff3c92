#include "index/IndexFixture.h"

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "index/Progress.h"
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
  c.Files = FindIndexFiles(c.Dir, c.Name);
  BuildResult result = CheckRecordLimit();
  std::string failed;
  if (result == BuildResult::Done && OpenIndexFiles(c.Files, failed) != IndexOpenResult::Opened)
    return BuildResult::WriteFailed;
  if (result == BuildResult::Done) result = IndexAllRecords(nullptr);
  if (result == BuildResult::Done) result = FinishIndexFiles();
  CloseIndexFiles();
  c.Files = FindIndexFiles(c.Dir, c.Name);
  return result;
}

bool LoadFixtureIndex(const IndexedCatalogue& c) {
  AllocRecordTable();
  return LoadIndexFiles(FindIndexFiles(c.Dir, c.Name), DataFileSize());
}

QuietProgress::QuietProgress() { ProgressShown = false; }
QuietProgress::~QuietProgress() { ProgressShown = true; }
