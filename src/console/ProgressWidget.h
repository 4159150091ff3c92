// Signs of life for long work: the spinner that turns in place, the
// percentage of the catalogue read, and an elapsed time as hh:mm:ss. They
// write through the console output model, to the screen or standard output.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/LocalTime.h"

// False switches every progress write off (benchmarks and unit tests that
// run the work without a screen); true at start.
extern bool ProgressShown;

// The spinner's four characters, backslash, bar, slash, hyphen; on the
// direct screen the bar and the hyphen are the box-drawing lines 0xB3 and
// 0xC4. The index starts at 1 and is never reset.
extern unsigned char SpinnerIndex;

// Writes the next spinner character and a backspace; the screen is
// painted at most about 30 times a second. Reads DirectScreen.
void Spinner();

// Writes position / size x 100 in a field of 5 with one decimal, a percent
// sign and six backspaces.
void ShowPercent(std::int32_t position, std::int32_t size);

// Writes a time as FormatTime gives it.
void WriteTime(const TimeOfDay& t);

// Writes text as progress, unless ProgressShown is false.
void WriteProgress(std::string_view text);
