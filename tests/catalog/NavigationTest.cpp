#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "search/MatchList.h"

namespace {

struct Place {
  RecordPos CurrentPos, RecordStart, BlockStart;
  bool AtTop, PastEnd;
  bool operator==(const Place&) const = default;
};

Place Now() {
  const DataWindowRecord& w = DataWindow;
  return {w.CurrentPos, w.RecordStart, w.BlockStart, w.AtTop, w.PastEnd};
}

std::string Fields(bool valid, const CatalogRecordType& r) {
  std::string s = (valid ? "+" : "-") + r.Name.Str() + "|" + r.DiskOrIssue.Str() + "|" + r.Title.Str();
  for (const auto& line : r.Description) s += "|" + line.Str();
  return s;
}

}  // namespace

// The mark of the record read from a position is the record mark the
// reader takes that record from: read again from the mark, it is the same
// record, also when a ^Z ends its name just before the name's terminator.
// From each place a read of the whole record or of part of it leaves, in
// random catalogues; the window is left as it was.
TEST(RecordMark, IsWhereTheReaderTakesTheRecordFrom) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const std::string bytes = RandomRecords(seed);
    OpenCatalogBytes(bytes);
    for (std::uint8_t mask : {0xFF, 0x01, 0x04}) {
      LoadBlock(0);
      DataWindow.CurrentPos = FirstRecordOffset;
      for (int i = 0; i < 3000 && !DataWindow.PastEnd; ++i) {
        const RecordPos from = DataWindow.CurrentPos;
        PartialRead = mask != 0xFF;
        FieldMask = mask;
        ReadRecord();
        PartialRead = false;
        const Place after = Now();
        const RecordPos mark = RecordMarkOf(from);
        ASSERT_EQ(Now(), after) << seed << " at " << from;
        if (mark == from && bytes[static_cast<std::size_t>(mark)] != '?') continue;  // no record follows
        ASSERT_EQ(bytes[static_cast<std::size_t>(mark)], '?') << seed << " at " << from;
        DataWindow.CurrentPos = from;
        DataWindow.PastEnd = false;
        const std::string whole = Fields(ReadRecord(), CatalogRecord);
        DataWindow.CurrentPos = mark;
        DataWindow.PastEnd = false;
        ASSERT_EQ(Fields(ReadRecord(), CatalogRecord), whole) << seed << " mark " << mark << " from " << from;
        DataWindow.CurrentPos = after.CurrentPos;
        DataWindow.PastEnd = after.PastEnd;
      }
    }
  }
  FieldMask = 0xFF;
}
