// The catalogue reader on a file of arbitrary bytes, opened after a sample
// catalogue. Every move must end and
// make progress: forwards each record starts after the one before, backwards
// each starts before it, and the reading position stays inside the file.
#include "FuzzTargets.h"

#include <cstring>
#include <string>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "screens/CatalogFiles.h"
#include "support/RunProgram.h"

namespace {

void CheckWindow(RecordPos size) {
  const DataWindowRecord& w = DataWindow;
  if (w.BlockStart < 0 || w.BlockStart > size || w.BlockEnd > size || w.BlockEnd < w.BlockStart)
    FuzzFail("data window outside the file");
  if (w.BlockEnd - w.BlockStart != w.BytesInBuffer) FuzzFail("data window length");
  if (w.RecordStart < 0 || w.RecordStart > size) FuzzFail("record start outside the file");
}

// A position the input picks, from 0 to size.
RecordPos PickPosition(const std::uint8_t* data, std::size_t n, std::size_t at, RecordPos size) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4 && at + i < n; ++i) v |= static_cast<std::uint32_t>(data[at + i]) << (8 * i);
  return static_cast<RecordPos>(v % (static_cast<std::uint32_t>(size) + 1));
}

void ReadAll(const std::uint8_t* data, std::size_t n) {
  // The file is opened as a change of file is: after another catalogue,
  // read to its last record, so that nothing of it may stay behind.
  String255 title;
  CatalogName = "ZUVLIB01.DTA";
  if (!OpenCatalogFile(DataDir() + "/ZUVLIB01.DTA", CatalogName.View(), title)) FuzzFail("no sample catalogue");
  GoLast();

  const std::string path = FuzzDir() + "/ZUVFUZZ1.DTA";
  WriteFile(path, std::string(reinterpret_cast<const char*>(data), n));
  CatalogName = "ZUVFUZZ1.DTA";
  if (!OpenCatalogFile(path, CatalogName.View(), title)) FuzzFail("catalogue did not open");
  const RecordPos size = DataFileSize();

  // Forwards from the first record, as Next does, to the end of the data.
  bool lastValid = ReadFirstRecord();
  CheckWindow(size);
  RecordPos last = DataWindow.RecordStart;
  for (RecordPos steps = 0; !DataWindow.PastEnd; ++steps) {
    if (steps > size + 1) FuzzFail("forward reading does not end");
    const RecordPos before = DataWindow.CurrentPos;
    const bool valid = ReadRecord();
    CheckWindow(size);
    if (valid && lastValid && DataWindow.RecordStart <= last)
      FuzzFail("a later record does not start after the one read");
    if (valid) last = DataWindow.RecordStart;
    lastValid = lastValid || valid;
    if (!valid && !DataWindow.PastEnd && DataWindow.CurrentPos <= before)
      FuzzFail("forward reading makes no progress");
  }

  // Backwards from the last record, as Previous does, to the top.
  GoLast();
  CheckWindow(size);
  last = DataWindow.RecordStart;
  for (RecordPos steps = 0; StepBack(); ++steps) {
    if (steps > size + 1) FuzzFail("backward reading does not end");
    CheckWindow(size);
    if (DataWindow.RecordStart >= last) FuzzFail("an earlier record does not start before the one read");
    last = DataWindow.RecordStart;
  }

  // The last record and records at arbitrary positions, as the match
  // browser goes to them, each time from where the last move left off.
  for (std::size_t k = 0; k < 6; ++k) {
    GoLast();
    CheckWindow(size);
    GoToMatch(PickPosition(data, n, 4 * k, size));
    CheckWindow(size);
    if (ReadRecord()) CheckWindow(size);
    StepBack();
    CheckWindow(size);
  }
  GoTop();
  CheckWindow(size);
}

}  // namespace

int FuzzCatalogReader(const std::uint8_t* data, std::size_t size) {
  HaltTrap trap;
  try {
    ReadAll(data, size);
  } catch (const ProgramHalted&) {
    // A file the program cannot read halts it: that is its answer.
  }
  CloseCatalogFile();
  return 0;
}
