#include "screens/QuitDialog.h"

#include <string>
#include <string_view>

#include "catalog/DataWindow.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Windows.h"
#include "platform/StdIo.h"
#include "print/Printer.h"
#include "print/TagList.h"
#include "screens/About.h"
#include "screens/CommandKeys.h"

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// The text before the first separator and the text after it (empty when
// there is none).
struct Split {
  std::string_view Before, After;
};
Split SplitAt(std::string_view text, std::string_view separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, {}};
  return {Trimmed(text.substr(0, at)), Trimmed(text.substr(at + separator.size()))};
}

// Hands a print job still open to the print service, so that its last
// page is not lost when the program ends.
void EndOpenJob() {
  if (PrintOK || !PrintJob.empty()) SendPrintJob();
}

// The user's answer: the program is to end.
bool Ending = false;

// Ends the session: the catalogue is closed and a print job still open
// goes to the print service before anything else is printed.
void End() {
  Ending = true;
  CloseCatalogFile();
  EndOpenJob();
}

// P prints the order list and the form once the session has ended.
void EndWithTheForm() {
  End();
  PrintOrder();
}

const MenuItem QuitItems[] = {
    {.Label = "<P>rint a disk order/membership application form, or ",
     .Keys = Keys({'P'}),
     .When = QuitForm,
     .Help = "Choose <P> to print a ZUV membership application\nand disk order form.",
     .HelpWhen = QuitForm,
     .Act = EndWithTheForm},
    {.Label = "<C>ancel the quit command, or ", .Keys = Keys({'C'}), .Act = [] { Ending = false; }},
    {.Label = "<H>elp, or "},
    {.Label = "<E>xit Tarnlex  ", .Keys = Keys({'E'}), .Act = End},
    {.Help = "Choose <E> to leave Tarnlex, or <C> to go back\nto the catalogue.", .HelpWhen = QuitCaller},
};

}  // namespace

MenuTable QuitMenu() { return QuitItems; }

OrderFormGroup AboutGroup() {
  // The about text's tagline reads "the group - its motto", its address
  // "ZUV, P.O. Box, town and code".
  const Split tagline = SplitAt(Trimmed(IntroTagline), " - ");
  const Split address = SplitAt(Trimmed(GroupAddress), ", ");
  const Split postal = SplitAt(address.After.empty() ? address.Before : address.After, ", ");
  OrderFormGroup g;
  g.Tagline[0] = tagline.Before;
  g.Tagline[1] = tagline.After;
  g.FullName = GroupName;
  g.Address[0] = "Disk Library";
  g.Address[1] = postal.Before;
  g.Address[2] = postal.After;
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
  HelpTopic = TopicQuitDialog;
  // A board's caller has no printer of the board's to print the form on.
  const unsigned state = CallerSession() ? QuitCaller : QuitForm;
  Ending = false;
  RunMenuItem(QuitItems, ReadMenuKey(QuitItems, state));
  if (!Ending) return false;
  WriteLastMessage("Bye\r\n");
  return true;
}
