#include "search/IndexHooks.h"

std::uint16_t (*WordHashHook)(std::string_view key) = nullptr;
bool (*IndexServesHook)(const SearchCriteriaType& criteria) = nullptr;
PassOutcome (*IndexPassHook)(SearchCriteriaType& criteria) = nullptr;
std::uint16_t (*RecordNumberHook)(RecordPos pos) = nullptr;
