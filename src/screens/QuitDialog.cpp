#include "screens/QuitDialog.h"

#include <string_view>

#include "catalog/DataWindow.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Windows.h"
#include "platform/Exit.h"
#include "print/Printer.h"
#include "print/TagList.h"
#include "screens/About.h"
#include "screens/CommandKeys.h"

namespace {

constexpr int QuitHelpTopic = 10;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// The part of text after the first separator (all of it when none), and
// the part before it.
std::string_view After(std::string_view text, std::string_view separator) {
  const std::size_t at = text.find(separator);
  return at == std::string_view::npos ? text : text.substr(at + separator.size());
}
std::string_view Before(std::string_view text, std::string_view separator) {
  return text.substr(0, text.find(separator));
}

// Hands a print job still open to the print service, so that its last
// page is not lost when the program ends.
void EndOpenJob() {
  if (PrintOK || !PrintJob.empty()) SendPrintJob();
}

}  // namespace

OrderFormGroup AboutGroup() {
  // The about text's tagline reads "The group - its motto"; its address
  // "ZUV, P.O. Box, town and code".
  const std::string_view tagline = Trimmed(IntroTagline);
  const std::string_view postal = After(Trimmed(GroupAddress), ", ");
  OrderFormGroup g;
  g.Tagline[0] = Trimmed(Before(tagline, " - "));
  g.Tagline[1] = Trimmed(After(tagline, " - "));
  g.FullName = GroupName;
  g.Address[0] = "Disk Library";
  g.Address[1] = Trimmed(Before(postal, ", "));
  g.Address[2] = Trimmed(After(postal, ", "));
  g.Telephone = OfficeTelephone;
  g.OfficeHours = OfficeHours;
  return g;
}

void PrintOrder() {
  ClearStatusWindow();
  WriteTagList(TagListDestination::Printer);
  PrintOrderForm(AboutGroup());
  SendPrintJob();
}

bool QuitDialog() {
  if (!DirectScreen) {
    EndOpenJob();
    CloseCatalogFile();
    WriteBlankLines(4);
    WriteBlankLines(20);
    return true;
  }
  HelpTopic = QuitHelpTopic;
  PromptLine =
      "<P>rint a disk order/membership application form, or <C>ancel the quit command, or "
      "<H>elp, or <E>xit Tarnlex  ";
  const unsigned char k = ReadCommandKey(Keys({'C', 'E', 'P'}));
  if (k == 'C') return false;
  CloseCatalogFile();
  EndOpenJob();
  if (k == 'P') PrintOrder();
  WriteLastMessage("Bye\r\n");
  return true;
}
