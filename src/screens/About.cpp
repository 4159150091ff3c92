#include "screens/About.h"

#include <string>

#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "platform/Pause.h"
#include "platform/StdIo.h"
#include "screens/CommandKeys.h"
#include "screens/RecordDisplay.h"
#include "settings/Settings.h"
#include "text/Strings.h"

// The address and the telephone number belong to the group and may change
// between releases; they stay here, beside the rest of the about text,
// since the settings block that tarnset edits has a fixed layout.
const std::string_view GroupAddress = "  ZUV, P.O. Box 555, Tarnhaven TX 75555           ";
const std::string_view BbsTelephone = "  ZUV-BBS (214) 555-0173, 300/1200/2400 baud 8N1  ";
const std::string_view GroupName = "ZUV Computer User Group";
const std::string_view OfficeTelephone = "(214) 555-0170";
const std::string_view OfficeHours = "weekdays 10 a.m. to 4 p.m.";

const std::array<std::string_view, 13> AboutText = {
    "  Tarnlex 3.07, by the ZUV Computer User Group    ",
    "                                                  ",
    "  Copyright (c) 1989, 1990 by the ZUV Computer    ",
    "  User Group.  All rights reserved.               ",
    "                                                  ",
    "                                                  ",
    "                                                  ",
    "                                                  ",
    "                                                  ",
    "                                                  ",
    " For details and data file updates, contact       ",
    GroupAddress,
    BbsTelephone,
};

const std::array<std::string_view, 10> BannerBitmap = {
    "###################   #####         #####   #####         #####",
    "###################   #####         #####   #####         #####",
    "            #######   #####         #####    #####       #####",
    "          #######     #####         #####    #####       #####",
    "       #######        #####         #####     #####     #####",
    "     #######          #####         #####      #####   #####",
    "  #######             #####         #####       ##### #####",
    "#######                #####       #####         #########",
    "###################     ###############           #######",
    "###################       ###########               ###",
};

const std::string_view IntroTagline = "  The ZUV Computer User Group - members helping members";

namespace {

// Reads one key and drops it; an extended key is read whole, so that its
// scan code is not left behind to be read as a letter.
unsigned char ReadWholeKey() {
  const unsigned char key = ReadRawKey();
  if (key == 0 && KeyWaiting()) ReadRawKey();
  return key;
}

constexpr std::string_view Presents = "                         presents...";

bool Monochrome() { return MonoAdapter || Settings.ForceBW; }

// A line of 52 asterisks, the top and bottom of the console-mode frame.
void WriteAsteriskLine() {
  WriteText(std::string(AboutLineWidth + 2, '*'));
  WriteLine();
}

void WriteBordered(std::string_view line, char border) {
  WriteChar(border);
  WriteText(line);
  WriteChar(border);
  WriteLine();
}

}  // namespace

void WriteAboutText() {
  char border = ' ';
  if (DirectScreen) {
    // The box is not part of the colour table; it takes the monochrome
    // attributes for itself.
    WindowDef box = AboutWindow;
    if (Monochrome()) box.FrameAttr = box.TextAttr = 7;
    DrawWindow(box, true);
    UseWindow(box);
    // A bordered line is 52 characters, the text area's full width; three
    // more columns keep the line end from wrapping onto a blank row.
    OutputWindow.Right = static_cast<std::uint8_t>(OutputWindow.Right + 3);
  } else {
    border = '*';
    WriteLine();
    WriteAsteriskLine();
    WriteBordered(std::string(AboutLineWidth, ' '), border);
  }
  for (std::string_view line : AboutText) WriteBordered(line, border);
  if (!DirectScreen) {
    WriteBordered(std::string(AboutLineWidth, ' '), border);
    WriteAsteriskLine();
    WriteText("Press Enter to continue. ");
    // Standard input gives the character only with a whole line; the line
    // is taken whole, so that the rest of it is not read as the next key.
    ReadStdinLineOrEnd(255);
  }
}

void SwitchToMonochrome() {
  Settings.ForceBW = true;
  ApplyMonochrome();
  SetBorderColor(0);
}

void AboutMessage() {
  SaveScreen(ScreenSave);
  DrawWindow(HelpWindow, true);
  UseWindow(HelpWindow);
  WriteLine();
  WriteAboutText();
  WriteLine();
  WriteCentred(Settings.ForceBW ? "Press any key" : "Press any key, or M for no color",
               static_cast<std::int16_t>(WindowWidth()));
  const unsigned char key = ReadWholeKey();
  if (key == 'M' || key == 'm') {
    SwitchToMonochrome();
    ScreenSave.fill(0);
  }
  RestoreScreen(ScreenSave);
}

void IntroBanner() {
  FullScreenWindow();
  ClearWindow();
  SetOutputWindow(9, 6, 80, 25);
  for (std::string_view row : BannerBitmap) {
    std::string line(row);
    for (char& c : line) c = c == '#' ? '\xDF' : ' ';
    WriteLine(line);
  }
  WriteLine();
  WriteLine(IntroTagline);
  WriteLine();
  WriteText(Presents);
  for (int left = IntroSeconds * 1000; left > 0; --left) {
    if (KeyWaiting()) {
      ReadWholeKey();
      break;
    }
    Delay(1);
  }
  FullScreenWindow();
  ClearWindow();
}

void StartupScreen() {
  if (!DirectScreen) {
    WriteAboutText();
    WriteLine();
    return;
  }
  MonoAdapter = StartupVideoMode == 7;
  if (StartupVideoMode == 2) Settings.ForceBW = true;
  FullScreenWindow();
  if (MonoAdapter || Settings.ForceBW) {
    ApplyMonochrome();
  } else {
    SetBackground(ColorTable.BackgroundColor);
    SetBorderColor(ColorTable.BackgroundColor & 7);
  }
  SetCursorVisible(false);
  IntroBanner();
  AboutMessage();
}

void ShowAbout() {
  if (DirectScreen) {
    AboutMessage();
    // After M the box gives back a black screen, not the one it covered:
    // the heading is drawn again (the main menu draws the record), and the
    // prompt rows are cleared in the new colours when the prompt is drawn.
    ShowHeading();
    ForgetDrawnPrompt();
  } else {
    WriteAboutText();
    WriteText(CatalogHeading.View());
    WriteLine();
  }
}
