// The libFuzzer entry of one target, chosen when it is compiled
// (FUZZ_ENTRY names the target's routine in FuzzTargets.h).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FUZZ_ENTRY(data, size);
}
