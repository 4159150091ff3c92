// The program's command codes, each named once: what the key translation
// gives for the PC's extended keys and for a few control keys, and the
// ordinary keys the screens test by name. Every other key gives its own
// character.
#pragma once

#include "platform/PcKeys.h"

// Codes the translation produces.
constexpr unsigned char KeyPrevious = 8,   // Left, Up, PgUp, ^S (and Backspace, whose character it is)
    KeyNext = 12,                          // Right, Down, PgDn, ^D, Tab
    KeyFirst = '1',                        // Home
    KeyLast = 'L',                         // End, ^E
    KeyHelp = '?',                         // F1
    KeyAltI = 234,                         // Alt-I
    KeyTagReview = 244,                    // F8, ^T
    KeyTag = 245,                          // F9
    KeyUntag = 246;                        // F10

// Backspace is not translated: its own character is the code of Previous.
static_assert(KeyPrevious == CharBackspace);

// Ordinary keys that reach the screens as their own character.
constexpr unsigned char KeyCtrlC = CharCtrlC, KeyEnter = CharEnter, KeyCtrlP = CharCtrlP,
                        KeyEsc = CharEsc;

// The translation of the extended keys; a scan code not listed gives 0.
struct ScanCommand {
  unsigned char Scan, Code;
};
inline constexpr ScanCommand ScanCommands[] = {
    {ScanLeft, KeyPrevious}, {ScanUp, KeyPrevious},    {ScanPgUp, KeyPrevious}, {ScanRight, KeyNext},
    {ScanDown, KeyNext},     {ScanPgDn, KeyNext},      {ScanHome, KeyFirst},    {ScanEnd, KeyLast},
    {ScanF1, KeyHelp},       {ScanF8, KeyTagReview},   {ScanF9, KeyTag},        {ScanF10, KeyUntag},
    {ScanAltI, KeyAltI},
};

// The translation of the control keys; any other character is itself.
struct ControlCommand {
  unsigned char Char, Code;
};
inline constexpr ControlCommand ControlCommands[] = {
    {CharCtrlS, KeyPrevious}, {CharCtrlT, KeyTagReview}, {CharCtrlE, KeyLast},
    {CharCtrlD, KeyNext},     {CharTab, KeyNext},
};
