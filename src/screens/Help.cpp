#include "screens/Help.h"

#include <cassert>
#include <cstdint>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "platform/Video.h"
#include "screens/CommandKeys.h"
#include "screens/HelpTexts.h"
#include "screens/HelpWrap.h"
#include "settings/Settings.h"

bool InHelp = false;

namespace {

// The print menu's line, where Ctrl-P opens it: printing allowed, not BBS
// mode, a record on hand, a prompt that reads its key with the print menu
// (not the missing-index prompt), and one of the topics of the record
// screens and their dialogs.
bool PrintLineShown() {
  TopicLines ignored;
  return Settings.Print && !Settings.Bbs && !PrintMenuShut && CatalogRecordOpen() && HelpTopic > TopicNone &&
         HelpTopic < FirstSearchTopic && TopicText(HelpTopic, ignored);
}

void WritePrintLine() {
  WriteLine();
  WriteLine();
  WriteChar('<');
  EchoChar(KeyCtrlP);
  WriteText("> for the print menu.");
}

}  // namespace

void DrawHelpScreen() {
  assert(DirectScreen);
  DrawWindow(HelpWindow, true);
  DrawWindow(HelpLabelWindow, true);
  UseWindow(HelpLabelWindow);
  // The label sits one row lower, in the rest of the text area.
  SetOutputWindow(OutputWindow.Left, OutputWindow.Top + 1, OutputWindow.Right, OutputWindow.Bottom);
  WriteText(" Help");
  UseWindow(HelpWindow);
  OutputWindow.Left += 2;
  WriteChar('\r');
  WriteHelpText();
  if (PrintLineShown()) WritePrintLine();
  WriteLine();
  WriteCentred("= Press any key =", static_cast<std::int16_t>(WindowWidth() - 2));
}

void ShowHelp() {
  if (InHelp) return;
  InHelp = true;
  if (DirectScreen) {
    // Help keeps its own image and its own copy of the cursor, window and
    // attribute, so that a dialog's saved screen (the file selection's)
    // and the state SaveScreen kept for it are left as they were.
    ScreenImage image{};
    CopyFromScreen(0, image.data(), ScreenBytes);
    const WindowRect window = OutputWindow;
    const std::uint8_t column = CursorColumn(), row = CursorRow(), attr = CurrentAttr;
    DrawHelpScreen();
    if (ReadRawKey() == 0)
      while (KeyWaiting()) ReadRawKey();
    CopyToScreen(image.data(), 0, ScreenBytes);
    OutputWindow = window;
    MoveCursor(column, row);
    CurrentAttr = attr;
  } else {
    WriteLine();
    WriteText("== Help ==");
    WriteLine();
    WriteLine();
    WriteHelpText();
    if (PrintLineShown()) WritePrintLine();
    WriteLine();
  }
  InHelp = false;
}
