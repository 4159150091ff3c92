// The PC keyboard's raw keys, each named once: the control bytes that keys
// deliver as themselves, and the scan codes that follow a 0 byte for the
// keys without a character (arrows, function keys, Alt combinations).
#pragma once

#include <string>

// Control bytes as the keyboard delivers them.
constexpr unsigned char CharCtrlC = 3, CharCtrlD = 4, CharCtrlE = 5, CharBell = 7,
                        CharBackspace = 8, CharTab = 9, CharLineFeed = 10, CharEnter = 13,
                        CharCtrlP = 16, CharCtrlR = 18, CharCtrlS = 19, CharCtrlT = 20,
                        CharEsc = 27, CharDel = 127;

// Scan codes of the extended keys.
constexpr unsigned char ScanShiftTab = 0x0F, ScanAltQ = 0x10, ScanAltI = 0x17, ScanAltA = 0x1E,
                        ScanAltZ = 0x2C, ScanF1 = 0x3B, ScanF2 = 0x3C, ScanF3 = 0x3D,
                        ScanF4 = 0x3E, ScanF5 = 0x3F, ScanF6 = 0x40, ScanF7 = 0x41, ScanF8 = 0x42,
                        ScanF9 = 0x43, ScanF10 = 0x44, ScanHome = 0x47, ScanUp = 0x48,
                        ScanPgUp = 0x49, ScanLeft = 0x4B, ScanCentre = 0x4C, ScanRight = 0x4D,
                        ScanEnd = 0x4F, ScanDown = 0x50, ScanPgDn = 0x51, ScanIns = 0x52,
                        ScanDel = 0x53, ScanAlt1 = 0x78, ScanAlt0 = 0x81, ScanF11 = 0x85,
                        ScanF12 = 0x86;

// F1 to F10 have consecutive scan codes.
constexpr unsigned char ScanFunctionKey(int n) { return static_cast<unsigned char>(ScanF1 + n - 1); }
static_assert(ScanFunctionKey(10) == ScanF10);

// The raw keys of an extended key: 0, then its scan code.
inline std::string ExtendedKey(unsigned char scan) { return std::string(1, '\0') + static_cast<char>(scan); }
