// The program's windows on the 80x25 screen: frames and drop shadows,
// selecting a window's text area, the colour scheme and its monochrome
// form, whole-screen images, the cursor shape and the exit reset. Used in
// direct-screen mode only, except where a routine says otherwise. The
// windows themselves (HeaderWindow ... HelpWindow, HighlightAttr) are the
// ColorTable of settings/Settings; AboutWindow is a constant there. The
// drawing routines write VideoMemory and the cursor of platform/Video, and
// OutputWindow and CurrentAttr of console/Console.
#pragma once

#include <array>
#include <cstdint>

#include "settings/Settings.h"

// A copy of the video memory: 25 rows of 80 cells, character then attribute.
using ScreenImage = std::array<unsigned char, 4000>;

// The shared screen image of the dialogs (help keeps one of its own); all
// zero bytes at start.
extern ScreenImage ScreenSave;

// Draws the frame (style 1, 2) or the drop shadow (style 3) of a window
// and, when clear is set, clears its inside in TextAttr. Afterwards the
// output window is the full screen, and CurrentAttr, the cursor position
// and shape are as before.
void DrawWindow(const WindowDef& w, bool clear);

// Selects the window's text area as the output window, in its TextAttr,
// cursor at (1, 1): sets OutputWindow and CurrentAttr.
void UseWindow(const WindowDef& w);

// In direct-screen mode UseWindow(StatusWindow) and ClearWindow; in the
// DOS-console modes nothing. Reads DirectScreen (console/ConsoleMode).
void ClearStatusWindow();

// Saves the cursor, CurrentAttr and OutputWindow (one level, shared by
// all callers) and copies the screen into the image.
void SaveScreen(ScreenImage& image);

// Copies the image onto the screen and puts back what SaveScreen saved:
// sets OutputWindow, CurrentAttr and the cursor.
void RestoreScreen(ScreenImage image);

// Copies count bytes (whole cells, character and attribute) out of the
// video memory from a byte offset, or into it at one; Save/RestoreScreen
// copy the whole 4000 bytes. Parts beyond the screen are not copied.
void CopyFromScreen(int offset, unsigned char* dest, int count);
void CopyToScreen(const unsigned char* source, int offset, int count);

// Video BIOS stand-ins: the video mode and the cursor shape are VideoMode
// and VideoCursorShape of platform/Video. The border colour has no
// counterpart on a terminal.
void SetBorderColor(int color);
std::uint8_t GetVideoMode();
std::uint16_t GetCursorShape();
void SetCursorShape(std::uint16_t shape);

// Shows (0x0607, or 0x0B0C in mode 7) or hides (0x0E00) the cursor.
void SetCursorVisible(bool on);

// The colours derived from the colour table, each computed here only.
// The chosen entry of the arrow chooser: the complement of DialogWindow's
// TextAttr, without blink. Reads ColorTable (settings/Settings).
std::uint8_t ChooserSelectionAttr();
// Marked text of a record (a found word): black on light grey in colour,
// ColorTable.HighlightAttr in monochrome (Settings.ForceBW or MonoAdapter,
// console/ConsoleMode).
std::uint8_t MarkAttr();

// Turns ColorTable (settings/Settings) into its monochrome form, reading
// MonoAdapter (console/ConsoleMode) for HighlightAttr; doing it twice
// changes nothing more.
void ApplyMonochrome();

// The screen reset that runs at every exit: border 0, cursor shown,
// attribute 7, full screen, cursor to row 25 and a line end, twice (in the
// console modes the two line ends go to standard output).
void ExitReset();
