// tarnset's dialogue: the questions on the settings in the block buffer
// (setup/SafeCopy) at their value positions, then save, cancel or revise.
// A cancel, and the end of standard input at a question, end the run with
// the copy removed and the file unchanged.
#pragma once

#include "settings/SettingsLayout.h"

// For each setting, the position in BlockBuffer of its value's first byte;
// -1 until found. Found: all six were found.
extern int ValuePositions[SettingCount];
extern bool Found;

// The questions, on the block buffer at the value positions.
void AskYesNo(SettingIndex setting, const char* question);
void AskWidth();
void AskPath();

// The whole dialogue: the questions, then save, cancel or revise. Returns
// when the answer is save.
void Dialogue();
