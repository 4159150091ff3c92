/*
 * Builds the printed form of a record as one string and sends it to the print job. PrintRecord
 * counts the line feeds of that string before sending it, so the page break is decided on the very
 * text that is printed. The head differs for articles, disk descriptions and single files; the
 * description lines follow it.
 */
#include "screens/RecordLayouts.h"

#include <algorithm>
#include <string>

#include "catalog/Record.h"
#include "print/Printer.h"
#include "print/TagList.h"
#include "screens/RecordDisplay.h"
#include "text/Strings.h"

namespace {

// The printed separator and the lines that name the record.
void PrintedHead(std::string& out) {
  const CatalogRecordType& r = CatalogRecord;
  const std::string margin(8, ' ');
  if (IsArticleIndex || IsDiskRecord()) {
    out += "\n" + margin + std::string(65, '=') + "\r\n\n" + margin;
  } else {
    out += margin + std::string(65, '_') + "\r\n\n" + margin + "   File: " + r.Name.Str() +
           " on Disk " + DiskLabel().Str();
  }
  if (IsArticleIndex) {
    out += " Author: " + r.Name.Str() + "\r\n" + margin + "  Title: " + r.Title.Str() +
           "\n\r\n";
    out += margin + NewsletterName.Str() + ": " + r.DiskOrIssue.Str() + ", " +
           r.VersionOrDate.Str() + ", Page " + r.ShareOrPage.Str() + "\r\n";
    return;
  }
  if (IsDiskRecord()) out += "   Disk: " + DiskLabel().Str();
  if (IsTagged(DiskLabel())) out += " *";
  out += "\r\n";
  if (!IsDiskRecord()) out += margin + " Series: " + r.Title.Str() + "\r\n";
  if (!r.VersionOrDate.Empty() || r.IsShareware) {
    std::string line;
    if (!r.VersionOrDate.Empty()) line = "Version: " + TrimBlanks(r.VersionOrDate).Str();
    if (r.IsShareware) {
      // Pads or cuts to 53 characters, so that the note starts at the same column with a short
      // version, a long one or none.
      line.resize(53, ' ');
      line += "(ShareWare)";
    }
    out += margin + line + "\r\n";
  }
}

}  // namespace

void PrintRecord() {
  if (!PrintOK) StartPrintJob();
  const int lines = PrintedRecordLines();
  // A record that ends exactly at PageLineLimit still stays on this page.
  if (PrintOK && LinesOnPage + lines > PageLineLimit) PrintOK = NewPage();
  LinesOnPage = static_cast<std::int16_t>(LinesOnPage + lines);
  if (PrintOK) WritePrinter(PrintedRecordText());
}

int PrintedRecordLines() {
  // The lines the printed layout really takes: an article record has a
  // blank line before its separator and one after its title.
  const std::string text = PrintedRecordText();
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string PrintedRecordText() {
  std::string out;
  PrintedHead(out);
  out += "\r\n";
  // Empty lines are left out, so the paragraph gaps that WriteDescription shows do not appear in
  // print.
  for (const auto& line : CatalogRecord.Description)
    if (AboveBlank(line)) out += std::string(8, ' ') + line.Str() + "\r\n";
  return out;
}
