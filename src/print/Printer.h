// The printer: one text channel through which everything printed goes, the
// page bookkeeping every printout shares (heading, form feed, lines on the
// page), and the wait box while the print service does not take a job.
//
// A print job is one print-menu action, or what the quit dialog prints. Its
// bytes are kept in PrintJob, as code page 437 text, and handed whole to the
// print service when the action ends (SendPrintJob); it is printed only when
// the service has taken it. Each job starts on a new sheet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// While false, everything written to the printer is dropped. True at start;
// made true by ReadCommandKey at every command key while printing is
// allowed; made false by Esc in the wait box.
extern bool PrintingOn;

// True while a print job runs and its last page heading went out; printing
// loops stop when it turns false.
extern bool PrintOK;

// Lines printed on the current page since its heading. Records start a new
// page past 56; a list forces one by setting it to 9000.
extern std::int16_t LinesOnPage;

// The bytes of the job being printed, not yet handed to the print service.
extern std::string PrintJob;

// About how long the wait box waits between two offers of a job, and how
// many offers are made where no key can ever come to cancel the wait.
extern int PrintRetryMs;
constexpr int PrintTriesWithoutKeys = 10;

// The page limit of records, and the value that forces a new page.
constexpr int PageLineLimit = 56;
constexpr int ForceNewPage = 9000;

// The wait box: five lines of 31 characters at rows 11 to 15, columns 26
// to 56, in blinking bright white on black.
constexpr int WaitBoxTop = 11, WaitBoxLeft = 26, WaitBoxWidth = 31, WaitBoxLines = 5;
constexpr std::uint8_t WaitBoxAttr = 0x8F;
extern const std::string_view PrintWaitBox[WaitBoxLines];

// Writes text to the printer: added to PrintJob while PrintingOn.
void WritePrinter(std::string_view text);

// Prints the page heading (CR LF, eight blanks, the title line of
// CatalogHeading of catalog/Record, eight blanks, its date, CR LF, LF);
// LinesOnPage := 0. True when no output error is pending.
bool PrintHeading();

// A form feed and, when that went out, PrintHeading; false on an error.
bool NewPage();

// PrintOK := PrintHeading; returns PrintOK.
bool StartPrintJob();

// PrintOK := false; a form feed when anything was printed on the page;
// a pending error is cleared; LinesOnPage := 0.
void EndPrintJob();

// True when bytes written to the printer were lost since the last
// EndPrintJob (the job could not grow).
bool PrinterErrorPending();

// Forgets the job without printing it.
void DropPrintJob();

// What became of a job handed to the print service.
struct PrintJobResult {
  bool Taken = false;   // the print service took the job
  bool Waited = false;  // the wait box came up at least once
  int Tries = 0;        // offers made
};

// Ends the job (EndPrintJob when PrintOK) and hands it to the print
// service, converted to UTF-8. While the service does not take it, the wait
// box is up, with two bells, and the job is offered again about every
// PrintRetryMs until it is taken or Esc is pressed (PrintingOn := false, the
// job dropped); where no key can come, after PrintTriesWithoutKeys offers.
// Afterwards PrintJob is empty, PrintOK false and LinesOnPage 0. In BBS
// mode the job is dropped unprinted. Reads DirectScreen and Settings.Bbs;
// draws on and restores the video memory.
PrintJobResult SendPrintJob();

// The wait box on the screen: two bells; on the direct screen, in video
// modes 2, 3 and 7 (VideoMode of platform/Video), the cells under it are
// saved and the box drawn; in the console modes its lines are written out.
// Reads DirectScreen.
void ShowPrintWaitBox();

// Puts back the cells the box covered (direct screen only).
void TakeDownPrintWaitBox();
