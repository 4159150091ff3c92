// The program's windows on the 80x25 screen: frames and drop shadows,
// selecting a window's text area, the colour scheme and its monochrome
// form, whole-screen images, the cursor shape and the exit reset. Used in
// direct-screen mode only, except where a routine says otherwise.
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
// cursor at (1, 1).
void UseWindow(const WindowDef& w);

// In direct-screen mode UseWindow(StatusWindow) and ClearWindow; in the
// DOS-console modes nothing.
void ClearStatusWindow();

// Saves the cursor, CurrentAttr and OutputWindow (one level, shared by
// all callers) and copies the screen into the image.
void SaveScreen(ScreenImage& image);

// Copies the image onto the screen and puts back what SaveScreen saved.
void RestoreScreen(ScreenImage image);

// Copies count bytes (whole cells, character and attribute) out of the
// video memory from a byte offset, or into it at one; Save/RestoreScreen
// copy the whole 4000 bytes. Parts beyond the screen are not copied.
void CopyFromScreen(int offset, unsigned char* dest, int count);
void CopyToScreen(const unsigned char* source, int offset, int count);

// Video BIOS stand-ins. The border colour has no counterpart on a terminal.
void SetBorderColor(int color);
std::uint8_t GetVideoMode();
std::uint16_t GetCursorShape();
void SetCursorShape(std::uint16_t shape);

// Shows (0x0607, or 0x0B0C in mode 7) or hides (0x0E00) the cursor.
void SetCursorVisible(bool on);

// Turns ColorTable into its monochrome form; doing it twice changes nothing
// more.
void ApplyMonochrome();

// The screen reset that runs at every exit: border 0, cursor shown,
// attribute 7, full screen, cursor to row 25 and a line end, twice.
void ExitReset();
