#include "search/SearchCriteria.h"

#include "catalog/Record.h"

SearchCriteriaType SearchCriteria;
ShortString<MaxSearchText> SearchText;
bool OrMode = false;
bool ApproxNow = false;
bool FileJustOpened = false;
unsigned SearchesRun = 0;

bool KindOnMenu(SearchKind kind) {
  switch (kind) {
    case SearchKind::ByKeyword:
      return true;
    case SearchKind::ByAuthor:
    case SearchKind::ByTitle:
    case SearchKind::ByDate:
    case SearchKind::ByIssue:
      return IsArticleIndex;
    case SearchKind::ByItemName:
    case SearchKind::ByDiskNumber:
    case SearchKind::ByShareware:
      return !IsArticleIndex;
    case SearchKind::None:
      break;
  }
  return false;
}

bool KindIgnoresSoundAlike(SearchKind kind) {
  return kind == SearchKind::ByIssue || kind == SearchKind::ByDate ||
         kind == SearchKind::ByShareware || kind == SearchKind::ByDiskNumber;
}

bool LastSearchAvailable() {
  return SearchCriteria.Kind != SearchKind::None && SearchCriteria.WordCount >= 1 &&
         !SearchCriteria.Words[1].Text.Empty() && KindOnMenu(SearchCriteria.Kind);
}

void ClearSearchCriteria() {
  SearchCriteria = SearchCriteriaType();
  SearchText.Clear();
  OrMode = false;
  ApproxNow = false;
}
