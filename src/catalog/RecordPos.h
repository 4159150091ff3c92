// A record's place in the catalog file.
#pragma once

#include <cstdint>

// A byte offset in the catalog file.
using RecordPos = std::int32_t;
