// A build tool: finds the settings block in a freshly linked tarnlexd by its
// symbol, checks that every marker lies where the block format puts it, and
// writes the header that tells tarnset which block of the copy and which
// windows of it to search. Run by the build, never installed.
//
//   tarnset_region <tarnlexd> <header to write>
//
// The block is found through the ELF symbol table, not by looking for the
// marker texts: a debug build also holds those texts in its debug sections.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "settings/SettingsLayout.h"
#include "setup/MarkerSearch.h"

namespace {

std::string File;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "tarnset_region: %s\n", why.c_str());
  std::exit(1);
}

std::uint64_t Get(std::uint64_t at, int bytes) {
  if (at + static_cast<std::uint64_t>(bytes) > File.size()) Fail("the ELF file is cut short");
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(File[at + i]);
  return v;
}

struct Section {
  std::uint32_t Type;
  std::uint64_t Addr, Offset, Size, EntSize;
  std::uint32_t Link;
};

Section SectionAt(std::uint64_t shoff, std::uint64_t shentsize, std::uint64_t index) {
  const std::uint64_t at = shoff + index * shentsize;
  return {static_cast<std::uint32_t>(Get(at + 4, 4)), Get(at + 16, 8), Get(at + 24, 8),
          Get(at + 32, 8), Get(at + 56, 8), static_cast<std::uint32_t>(Get(at + 40, 4))};
}

// The file offset of the settings block's first byte.
std::uint64_t FindBlock() {
  if (File.size() < 64 || File.compare(0, 4, "\x7f" "ELF") != 0) Fail("not an ELF file");
  if (File[4] != 2 || File[5] != 1) Fail("not a 64-bit little-endian ELF file");
  const std::uint64_t shoff = Get(0x28, 8), shentsize = Get(0x3A, 2), shnum = Get(0x3C, 2);
  const char* name = "TarnlexSettingsBlock";
  for (std::uint64_t i = 0; i < shnum; ++i) {
    const Section symtab = SectionAt(shoff, shentsize, i);
    if (symtab.Type != 2 || symtab.EntSize < 24) continue;  // SHT_SYMTAB
    const Section strtab = SectionAt(shoff, shentsize, symtab.Link);
    for (std::uint64_t s = 0; s < symtab.Size / symtab.EntSize; ++s) {
      const std::uint64_t at = symtab.Offset + s * symtab.EntSize;
      const std::uint64_t nameAt = strtab.Offset + Get(at, 4);
      if (nameAt >= File.size() || File.compare(nameAt, std::string_view(name).size() + 1,
                                                std::string(name) + '\0') != 0)
        continue;
      const std::uint64_t shndx = Get(at + 6, 2), value = Get(at + 8, 8), size = Get(at + 16, 8);
      if (size != SettingsLayout::BlockSize) Fail("the settings block has the wrong size");
      if (shndx == 0 || shndx >= shnum) Fail("the settings block is in no section");
      const Section home = SectionAt(shoff, shentsize, shndx);
      if (home.Type != 1) Fail("the settings block is not initialised data in the file");
      if (value < home.Addr || value + size > home.Addr + home.Size)
        Fail("the settings block lies outside its section");
      return value - home.Addr + home.Offset;
    }
  }
  Fail("no symbol TarnlexSettingsBlock (is the file stripped?)");
}

void CheckMarker(std::uint64_t block, const SettingMarker& marker) {
  const std::string_view text = marker.Text;
  const std::uint64_t where = block + marker.MarkerAt;
  if (where + 1 + text.size() > File.size() ||
      static_cast<unsigned char>(File[where]) != text.size() ||
      File.compare(where + 1, text.size(), text) != 0)
    Fail("marker " + std::string(text) + " is not where the block format puts it");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) Fail("usage: tarnset_region <tarnlexd> <header>");
  {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) Fail(std::string("cannot read ") + argv[1]);
    File.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::uint64_t block = FindBlock();
  std::uint64_t values[SettingCount];
  for (int s = 0; s < SettingCount; ++s) {
    CheckMarker(block, SettingMarkers[s]);
    values[s] = block + SettingMarkers[s].ValueAt;
  }
  CheckMarker(block, ColorTableMarker);

  SearchRegion region;
  if (!ChooseRegion(reinterpret_cast<const unsigned char*>(File.data()), File.size(),
                    block + SettingMarkers[SetPrint].MarkerAt + 1, values, region))
    Fail("no search region of the copy holds every marker");

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << "// Made by the build from the tarnlexd linked with this tarnset: where that\n"
         "// build keeps its settings block, and so where tarnset looks for it.\n"
         "#pragma once\n\n"
         "// File offset of the block in that tarnlexd.\n"
         "constexpr long SettingsBlockOffset = " << block << ";\n"
         "// Size of the first block of the copy; every later block is CopyBlockSize.\n"
         "constexpr int FirstBlockSize = " << region.FirstBlockSize << ";\n"
         "// The block of the copy, counted from 0, that holds the markers.\n"
         "constexpr int SearchBlock = " << region.SearchBlock << ";\n"
         "// The windows of that block that are searched.\n"
         "constexpr int FirstWindow = " << region.FirstWindow
      << ", LastWindow = " << region.LastWindow << ";\n";
  out.close();
  if (!out) Fail(std::string("cannot write ") + argv[2]);
  return 0;
}
