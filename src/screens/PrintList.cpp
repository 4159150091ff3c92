#include "screens/PrintList.h"

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/Keyboard.h"
#include "console/ProgressWidget.h"
#include "platform/PcKeys.h"
#include "print/Printer.h"
#include "print/TagList.h"
#include "screens/RecordDisplay.h"

namespace {


const char* ScreenText(ListKind kind) {
  switch (kind) {
    case ListKind::All: return "Printing the whole list";
    case ListKind::Tagged: return "Printing the tagged items only";
    case ListKind::Summaries: return "Printing disk summaries only";
  }
  return "";
}

bool Belongs(ListKind kind) {
  switch (kind) {
    case ListKind::All: return true;
    case ListKind::Tagged: return IsTagged(DiskLabel());
    case ListKind::Summaries: return CatalogRecord.Name == "DISK DOC";
  }
  return false;
}

// True when Esc was read; any other key waiting is read and ignored.
bool EscPressed() {
  if (!KeyWaiting()) return false;
  const unsigned char k = ReadRawKey();
  if (k == 0) {
    if (KeyWaiting()) ReadRawKey();  // an extended key's scan code
    return false;
  }
  return k == CharEsc;
}

// Reads the record that was current again, from where it starts, so that a
// record read in part by a search is printed whole.
void ReadCurrentRecordWhole() {
  const ReadingPlace place = SavePlace();
  if (!ReadRecordAt(DataWindow.RecordStart)) RestorePlace(place);
}

}  // namespace

void PrintList(ListKind kind) {
  if (!PrintOK) StartPrintJob();
  if (!PrintOK) return;
  const RecordPos remembered = DataWindow.CurrentPos;
  GoTop();
  WriteLine();
  if (PrintOK && LinesOnPage > 0) PrintOK = NewPage();
  if (PrintOK) {
    WriteText(ScreenText(kind));
    WriteText(". <Esc>=stop. ");
    bool printedAny = false;
    bool more;
    do {
      ShowPercent(DataWindow.CurrentPos, DataFileSize());  // the share passed so far
      if (Belongs(kind)) {
        ShowRecord(RecordOutput::Printer);
        printedAny = true;
      }
      if (EscPressed()) PrintOK = false;
      if (!PrintOK) {
        if (!printedAny) {
          // Nothing of the list went out: no page is printed for it.
          DropPrintJob();
        } else {
          WritePrinter("(Printing interrupted)");
          if (!PrinterErrorPending()) EndPrintJob();
        }
      }
      more = ReadRecord();
    } while (more && PrintOK && PrintingOn);
  }
  LinesOnPage = ForceNewPage;
  ReadRecordBefore(remembered);
}

namespace {

// T prints the tagged items even where the menu does not name it (nothing
// tagged): the list then holds no record.
const MenuItem PrintItems[] = {
    {.Label = "Print  "},
    {.Label = "<I>tem  ", .Keys = Keys({'I'}), .Act = [] { PrintChoice('I'); }},
    {.Label = "<A>ll items in file  ", .Keys = Keys({'A'}), .Act = [] { PrintChoice('A'); }},
    {.Label = "<T>agged items only  ", .Keys = Keys({'T'}), .When = PrintTagged, .Act = [] { PrintChoice('T'); }},
    {.Label = "<S>ummaries only  ", .Keys = Keys({'S'}), .Act = [] { PrintChoice('S'); }},
    {.Label = "<N>othing ", .Keys = Keys({'N'})},
    {.Keys = Keys({'T'}), .Act = [] { PrintChoice('T'); }},
    {.Keys = Keys({KeyEsc})},
};

}  // namespace

MenuTable PrintMenuItems() { return PrintItems; }

void PrintMenu() {
  PrintMenuOpen = true;
  const String255 saved = PromptLine;
  const unsigned state = TagList ? PrintTagged : 0;
  PromptLine = MenuPrompt(PrintItems, state);
  const KeySet keys = MenuKeys(PrintItems, state);
  unsigned char k;
  do {
    ShowPrompt();
    k = ReadKeyOnce();
  } while (!keys.test(k));
  RunMenuItem(PrintItems, k);
  EraseLine();
  PromptLine = saved;
  PrintMenuOpen = false;
}

void PrintChoice(unsigned char key) {
  const bool partial = PartialRead;
  PartialRead = false;
  switch (key) {
    case 'I':
      if (partial) ReadCurrentRecordWhole();
      ShowRecord(RecordOutput::Printer);
      break;
    case 'A': PrintList(ListKind::All); break;
    case 'T': PrintList(ListKind::Tagged); break;
    case 'S': PrintList(ListKind::Summaries); break;
    default: break;
  }
  PartialRead = partial;
  SendPrintJob();
}
