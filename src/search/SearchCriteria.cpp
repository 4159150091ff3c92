#include "search/SearchCriteria.h"

#include "catalog/Record.h"
#include "search/SearchKinds.h"

SearchCriteriaType SearchCriteria;
ShortString<MaxSearchText> SearchText;
bool OrMode = false;
bool ApproxNow = false;
bool FileJustOpened = false;
unsigned SearchesRun = 0;

bool LastSearchAvailable() {
  return SearchCriteria.Kind != SearchKind::None && SearchCriteria.WordCount >= 1 &&
         !SearchCriteria.Words[1].Text.Empty() && KindServes(KindRow(SearchCriteria.Kind), IsArticleIndex);
}

void ClearSearchCriteria() {
  SearchCriteria = SearchCriteriaType();
  SearchText.Clear();
  OrMode = false;
  ApproxNow = false;
}
