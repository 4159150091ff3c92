#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/Record.h"
#include "catalog/RecordFormat.h"

namespace {

// Bytes in memory as a source for the record walk: its runs end at every
// multiple of Piece bytes, as a window that moves on ends. Piece 1 walks
// byte by byte; a huge Piece gives all the bytes as one run.
struct TestBytes {
  const std::string* Bytes = nullptr;
  std::size_t Piece = 0;
  RecordPos At = 0;
  bool End = false;

  RecordPos& Pos() { return At; }
  bool& Ended() { return End; }
  bool Span(const unsigned char*& bytes, std::size_t& n) {
    const std::size_t at = static_cast<std::size_t>(At);
    if (at >= Bytes->size()) return false;
    bytes = reinterpret_cast<const unsigned char*>(Bytes->data()) + at;
    n = std::min(Bytes->size(), (at / Piece + 1) * Piece) - at;
    return true;
  }
  bool Next(unsigned char& c) {
    if (static_cast<std::size_t>(At) >= Bytes->size()) {
      End = true;
      return false;
    }
    c = static_cast<unsigned char>((*Bytes)[static_cast<std::size_t>(At++)]);
    return true;
  }
  int Look() {
    return static_cast<std::size_t>(At) < Bytes->size() ? static_cast<unsigned char>((*Bytes)[static_cast<std::size_t>(At)])
                                                         : -1;
  }
};

// Records in the file's layout, damaged now and then: a CR, LF, ^Z, "?"
// or "%" dropped in, a field run on past 255 bytes, a byte taken out.
std::string DamagedRecords(unsigned seed) {
  unsigned r = seed;
  const auto next = [&r](unsigned n) {
    r = r * 1103515245u + 12345u;
    return ((r >> 16) & 0x7FFF) % n;
  };
  static const char odd[] = {'\r', '\n', '\x1A', '?', '%', '^', '#', '$', '@', ' '};
  std::string bytes;
  while (bytes.size() < 6000) {
    std::string record = "?NAME" + std::to_string(next(100)) + "%00" + std::to_string(next(9)) + "\r\n^Title " +
                         std::to_string(next(1000)) + "#1." + std::to_string(next(10)) + "$" +
                         (next(2) ? "Y" : "") + " \r\n@";
    for (unsigned lines = next(11), i = 0; i < lines; ++i) {
      record += std::string(next(8) == 0 ? 200 + next(200) : next(70), static_cast<char>('a' + next(26)));
      record += "\r\n";
    }
    for (unsigned damage = next(4), i = 0; i < damage; ++i) {
      const std::size_t at = next(static_cast<unsigned>(record.size()));
      if (next(3) == 0)
        record.erase(at, 1);
      else
        record.insert(at, 1, odd[next(sizeof odd)]);
    }
    bytes += record;
  }
  return bytes;
}

// What a walk found: whether the record is valid, where it left the
// position, whether the data ended, and the fields' text.
std::string Walked(TestBytes& in, std::uint8_t fields, bool positionsOnly) {
  std::string all;
  if (positionsOnly) {
    recordformat::RecordPositions r;
    all = std::to_string(WalkRecord(in, r, fields)) + " " + r.Name.Str();
  } else {
    CatalogRecordType r;
    all = std::to_string(WalkRecord(in, r, fields)) + " " + r.Name.Str() + "|" + r.DiskOrIssue.Str() + "|" +
          r.Title.Str() + "|" + r.VersionOrDate.Str() + "|" + r.ShareOrPage.Str() + (r.IsShareware ? "|Y" : "|N");
    for (const auto& line : r.Description) all += "|" + line.Str();
  }
  return all + " " + std::to_string(in.At) + " " + std::to_string(in.End);
}

}  // namespace

TEST(WalkRecord, RunsInMemoryWalkAsTheByteByByteWalk) {
  // Every record walked from each record mark and from the start, record
  // after record, through bytes cut at every length now and then: in one
  // run, in runs cut short, and byte by byte.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::string bytes = seed % 2 ? DamagedRecords(seed) : RandomRecords(seed);
    if (seed % 3 == 0) bytes.resize(bytes.size() - seed * 7);
    // The start and record marks spread over the bytes, some 80 of them.
    std::vector<RecordPos> starts = {0};
    for (std::size_t at = bytes.find('?'); at != std::string::npos; at = bytes.find('?', at + bytes.size() / 80))
      starts.push_back(static_cast<RecordPos>(at));
    for (std::uint8_t fields : {0xFF, 0x01, 0x04, 0x21, 0x10, 0x3E}) {
      for (bool positionsOnly : {true, false}) {
        for (RecordPos start : starts) {
          std::string first;
          for (std::size_t piece : {std::size_t{1}, std::size_t{1} << 30, std::size_t{64} + seed, std::size_t{7}}) {
            TestBytes in{&bytes, piece, start};
            std::string walked;
            // Record after record from here while the position moves on.
            for (int i = 0; i < 3 && !in.End; ++i) walked += Walked(in, fields, positionsOnly) + "\n";
            if (piece == 1)
              first = walked;
            else
              ASSERT_EQ(walked, first) << "seed " << seed << " fields " << int(fields) << " from " << start
                                       << " runs of " << piece;
          }
        }
      }
    }
  }
}

TEST(WalkRecord, RecordsCutAtTheEndOfTheBytes) {
  // One record cut after every byte: walked in one run as byte by byte.
  const std::string record = RecordText("CUT.ZIP", "001", "A title", "1.0", "Y", {"one line", "and another"}) +
                             std::string(300, 'x') + "\r\n?NEXT%";
  for (std::size_t cut = 0; cut <= record.size(); ++cut) {
    const std::string bytes = record.substr(0, cut);
    std::string byByte, inRun;
    for (std::size_t piece : {std::size_t{1}, std::size_t{1} << 30}) {
      TestBytes in{&bytes, piece, 0};
      (piece == 1 ? byByte : inRun) = Walked(in, 0xFF, false);
    }
    ASSERT_EQ(inRun, byByte) << "cut at " << cut;
  }
}
