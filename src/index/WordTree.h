// The words of the word index: the 16-bit hash of a sound-alike key, the
// stop words left out of running text, and the word tree of one build,
// which collects per hash the numbers of the records holding a word with
// that hash. The tree is kept as flat tables indexed by hash (the last
// record added and the count of postings of each hash) and the postings in
// the order they were added; a walk in hash order sorts them by counting,
// so no order of insertion can make the tree deep or the walk slow.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The highest posting count the .NDX format holds (a 16-bit count).
constexpr std::uint32_t MaxPostings = 65535;

// The hash of a key: each byte less 32, weighted by the bytes after it
// times 26 with 16-bit wrapping, summed and halved while above 65535. A key
// whose hash is 0 is not indexed.
std::uint16_t WordHash(std::string_view key);

// The 94 words of running text that are not indexed, upper case.
constexpr int StopWordCount = 94;
extern const std::string_view StopWords[StopWordCount];

// True when w (upper case, trimmed) is one of StopWords.
bool IsStopWord(std::string_view w);

// Empties the word tree, releasing its postings.
void ClearWordTree();

// Adds a record number to the bucket of the key's hash (nothing for hash
// 0, or when the record is already the bucket's last posting). False when
// the posting would pass MaxPostings: nothing is added then.
bool AddWord(std::string_view key, std::uint16_t recordNo);

// The same with the key's hash already made.
bool AddWordHash(std::uint16_t hash, std::uint16_t recordNo);

// The postings in the tree: distinct (hash, record number) pairs.
std::uint32_t TreePostingCount();

// The postings as hash << 16 | record number, in ascending hash order and,
// within a hash, in the order the records were added (so ascending, since
// records are added in file order), sorted anew at each call.
std::vector<std::uint32_t> PostingsInHashOrder();

// Calls visit(hash, record number) for every posting, in ascending hash
// order and, within a hash, in the order the records were added. A visit
// that returns false ends the walk, and the result is then false.
bool WalkWordTree(bool (*visit)(std::uint16_t hash, std::uint16_t recordNo, void* context),
                  void* context);
