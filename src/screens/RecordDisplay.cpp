#include "screens/RecordDisplay.h"

#include "catalog/Record.h"
#include "console/Console.h"

void ShowRecord(char how) {
  if (how != 'S') return;
  const CatalogRecordType& r = CatalogRecord;
  WriteLine();
  WriteLine(r.Name.Str() + "  " + r.DiskOrIssue.Str());
  WriteLine(r.Title.Str() + "  " + r.VersionOrDate.Str() + "  " + r.ShareOrPage.Str());
  for (const auto& line : r.Description)
    if (!line.Empty()) WriteLine(line);
}
