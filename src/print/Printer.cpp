#include "print/Printer.h"

#include <cassert>
#include <chrono>
#include <new>

#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "platform/Cp437.h"
#include "platform/KeyInput.h"
#include "platform/Pause.h"
#include "platform/PcKeys.h"
#include "platform/PrintService.h"
#include "platform/Video.h"
#include "settings/Settings.h"

bool PrintingOn = true;
bool PrintOK = false;
std::int16_t LinesOnPage = 0;
std::string PrintJob;
int PrintRetryMs = 1000;

const std::string_view PrintWaitBox[WaitBoxLines] = {
    "     Waiting for printer.      ",
    "   Fix printer problem or      ",
    " press Esc to cancel printing  ",
    "  (system may not recognize    ",
    "    Esc for a few seconds).    ",
};

namespace {

constexpr char FormFeed = '\f';
constexpr int KeyPollMs = 50;

// Set when the job could not grow: the bytes written then are lost, and the
// next heading reports it.
bool ErrorPending = false;

// The cells under the wait box, line by line, and whether it is drawn.
unsigned char SavedCells[WaitBoxLines][WaitBoxWidth * 2];
bool BoxDrawn = false;

bool BoxVideoMode() {
  const std::uint8_t mode = GetVideoMode();
  return mode == 2 || mode == 3 || mode == 7;
}

// Reads the keys that are waiting, for up to ms milliseconds; true when one
// of them was Esc, after which the keys still waiting are dropped. Other
// keys are read and lost.
bool EscWithin(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    while (KeyWaiting()) {
      const unsigned char k = ReadRawKey();
      if (k == 0) {
        if (KeyWaiting()) ReadRawKey();  // the scan code of an extended key
      } else if (k == CharEsc) {
        FlushKeyboard();
        return true;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Delay(KeyPollMs);
  }
}

// True when a key may ever be waiting: not in BBS mode, and not reading a
// pipe or a file with nothing typed ahead.
bool KeysMayCome() { return !Settings.Bbs && KeysCanArrive(); }

}  // namespace

void WritePrinter(std::string_view text) {
  if (!PrintingOn) return;
  try {
    PrintJob.append(text);
  } catch (const std::bad_alloc&) {
    ErrorPending = true;
  }
}

bool PrintHeading() {
  LinesOnPage = 0;
  const std::string_view heading = CatalogHeading.View();
  const std::size_t end = heading.find("\r\n");
  const std::string_view title = end == std::string_view::npos ? heading : heading.substr(0, end + 2);
  const std::string_view date = end == std::string_view::npos ? std::string_view() : heading.substr(end + 2);
  std::string text = "\r\n        ";
  text.append(title);
  text.append("        ");
  text.append(date);
  text.append("\r\n\n");
  WritePrinter(text);
  return !ErrorPending;
}

bool NewPage() {
  WritePrinter(std::string_view(&FormFeed, 1));
  if (ErrorPending) return false;
  return PrintHeading();
}

bool StartPrintJob() {
  PrintOK = PrintHeading();
  return PrintOK;
}

void EndPrintJob() {
  PrintOK = false;
  if (LinesOnPage > 0) WritePrinter(std::string_view(&FormFeed, 1));
  ErrorPending = false;
  LinesOnPage = 0;
}

bool PrinterErrorPending() { return ErrorPending; }

void DropPrintJob() {
  PrintJob.clear();
  PrintJob.shrink_to_fit();
  PrintOK = false;
  ErrorPending = false;
  LinesOnPage = 0;
}

void ShowPrintWaitBox() {
  WriteChar('\a');
  if (DirectScreen) {
    if (BoxVideoMode() && !BoxDrawn) {
      for (int line = 0; line < WaitBoxLines; ++line) {
        const int row = WaitBoxTop + line;
        CopyFromScreen(CellOffset(WaitBoxLeft, row), SavedCells[line], WaitBoxWidth * 2);
        for (int i = 0; i < WaitBoxWidth; ++i)
          PutCell(WaitBoxLeft + i, row, static_cast<unsigned char>(PrintWaitBox[line][i]), WaitBoxAttr);
      }
      BoxDrawn = true;
    }
  } else {
    // The console modes have no screen to draw on: the box's lines are
    // written out, so that the user learns why nothing happens.
    WriteLine();
    for (const std::string_view line : PrintWaitBox) WriteLine(line);
  }
  Delay(100);
  WriteChar('\a');
}

void TakeDownPrintWaitBox() {
  if (!BoxDrawn) return;
  for (int line = 0; line < WaitBoxLines; ++line)
    CopyToScreen(SavedCells[line], CellOffset(WaitBoxLeft, WaitBoxTop + line), WaitBoxWidth * 2);
  BoxDrawn = false;
}

PrintJobResult SendPrintJob() {
  PrintJobResult result;
  if (PrintOK) EndPrintJob();
  if (Settings.Bbs) {
    // A caller behind a bulletin-board system never prints on this machine.
    DropPrintJob();
    return result;
  }
  if (PrintJob.empty()) {
    DropPrintJob();
    result.Taken = true;  // nothing to print is nothing lost
    return result;
  }
  const std::string bytes = Cp437HighToUtf8(PrintJob);
  for (;;) {
    ++result.Tries;
    if (SubmitToPrintService(bytes)) {
      result.Taken = true;
      break;
    }
    if (!result.Waited) {
      ShowPrintWaitBox();
      result.Waited = true;
    }
    if (!KeysMayCome() && result.Tries >= PrintTriesWithoutKeys) break;
    if (EscWithin(PrintRetryMs)) break;
  }
  TakeDownPrintWaitBox();
  if (!result.Taken) PrintingOn = false;
  DropPrintJob();
  assert(PrintJob.empty() && !PrintOK && LinesOnPage == 0);
  return result;
}
