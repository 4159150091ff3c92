// tarnset: edits the settings stored inside tarnlexd's executable file. It
// copies the file block by block to tarnlexd.$$$, asks for the settings when
// the block that holds them has been read, and puts the changed copy in the
// place of the file only when the copy is whole and on disk.
#pragma once

#include <string>

#include "setup/MarkerSearch.h"

// The executable being changed, in the current directory: "tarnlexd", or
// "tarnlex" when only that one is found.
extern std::string FileName;

// The temporary copy, always this name in the current directory.
extern const char* const TempName;

// One block of the file as read, positions counted from 1, and how many of
// its bytes hold the file.
extern unsigned char BlockBuffer[CopyBlockSize];
extern int BlockBytes;

// For each setting, the position in BlockBuffer of its value's first byte;
// -1 until found. Found: all six were found.
extern int ValuePositions[SettingCount];
extern bool Found;

// The whole run: banner, finding the file, the copy with the dialogue, and
// the replacement of the file. Returns the exit code (always 0; the
// program's other ends leave through exit).
int RunSetup();

// The questions, on the block buffer at the value positions.
void AskYesNo(SettingIndex setting, const char* question);
void AskWidth();
void AskPath();

// The whole dialogue: the questions, then save, cancel or revise. Returns
// when the answer is save.
void Dialogue();
