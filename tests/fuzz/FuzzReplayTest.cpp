// The stored inputs of every fuzz target, seeds and findings, run through
// the target's entry point as the fuzzer runs them: none may be a finding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "support/RunProgram.h"

// The target's name in the test's list.
void PrintTo(const FuzzTarget& target, std::ostream* os) { *os << target.Name; }

namespace {

std::vector<std::string> StoredInputs(const std::string& target) {
  std::vector<std::string> files;
  for (const char* kind : {"corpus", "findings"}) {
    const std::filesystem::path dir = std::filesystem::path(TARNLEX_FUZZ_DIR) / kind / target;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzReplay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, Inputs) {
  const FuzzTarget& target = GetParam();
  const std::vector<std::string> files = StoredInputs(target.Name);
  // Every target has its seeds in the repository.
  ASSERT_FALSE(files.empty()) << target.Name;
  // Each input in a process of its own, as the fuzzer runs it: it must run
  // through its target to the end and the process end with 0. A finding
  // stops it (abort, "fuzz finding: ..." on its standard error), and so does
  // a sanitizer report, a leak among them; the other inputs still run.
  for (const std::string& file : files) {
    const std::string bytes = ReadFile(file);
    EXPECT_EXIT(
        {
          target.Entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
          std::exit(0);
        },
        testing::ExitedWithCode(0), "")
        << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, FuzzReplay, testing::ValuesIn(FuzzTargets),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                           // catalog_reader: CatalogReader
                           std::string name;
                           bool up = true;
                           for (const char* p = info.param.Name; *p; ++p) {
                             if (*p == '_') {
                               up = true;
                               continue;
                             }
                             name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
                             up = false;
                           }
                           return name;
                         });

}  // namespace
