#include <gtest/gtest.h>

#include "text/SoundAlike.h"

TEST(SoundAlikeKey, WorkedResultsAndEdges) {
  const struct { const char* in; const char* key; } cases[] = {
      {"PHONE", "FN"}, {"FONE", "FN"}, {"Telephone", "TLFN"}, {"CATALOG", "KTLG"},
      {"KATALOG", "KTLG"}, {"SCIENCE", "SNS"}, {"SIENCE", "SNS"}, {"Cell", "SEL"},
      {"Sell", "SEL"}, {"Scheme", "SKM"}, {"Skeme", "SKM"}, {"Thomas", "TMS"},
      {"Tomas", "TMS"}, {"WRITER", "RTR"}, {"RITER", "RTR"}, {"Character", "KRKTR"},
      {"Karacter", "KRKTR"}, {"Church", "SHRK"}, {"PSYCHOLOGY", "SKLG"}, {"QUICK", "QK"},
      {"KWIK", "KWK"}, {"disc", "DIS"}, {"disk", "DSK"}, {"Mississippi", "MSSP"},
      {"a-b-c", "BC"}, {"THE QUICK BROWN FOX", "T QK BRWN FX"},
      // A final C or Y is never rewritten; a C before another byte is.
      {"MAC", "MAC"}, {"MACRO", "MKR"}, {"SKY", "SKY"}, {"DISC", "DIS"},
      {"AEIOU", ""}, {"", ""}, {"c", "C"}, {"y", "Y"}, {"a", "A"},
      {"PHPH", "FF"},              // doubled letters the rules make stay
      {"100", "10"},               // every run collapses, digits too
      {"A  B", "A B"},             // and blanks; three bytes keep their vowels
      {"MS-DOS 3.3", "MSDS 33"},   // 3.3 is not a run; the full stop goes after
      {"SMYTHE", "SMT"}, {"JOHN SMITH", "JHN SMT"},
      {"caf\x82", "KF\x82"},      // accented letters are neither upper-cased nor vowels
      {"\x82\x90", "\x82\x90"},
      {"Xx", "X"},                 // collapsed after upper-casing
      {"NIGHT", "NGHT"},           // no NGT in NIGHT: only the vowel goes
      {"SOFTWARE", "SFWR"},        // OFT becomes OF before the vowels go
      {"RHYTHM", "RTM"},
  };
  for (const auto& c : cases) EXPECT_EQ(SoundAlikeKey(c.in).Str(), c.key) << c.in;
}

TEST(StripSuffix, Endings) {
  const struct { const char* in; const char* out; } cases[] = {
      {"THINGS", "TH"},       {"PROGRAMMERS", "PROGRAMM"}, {"UTILITIES", "UTILITIE"},
      {"PASSIVE", "PASS"},    {"COMPUTING", "COMPUT"},     {"EDITORS", "EDIT"},
      {"TESTED", "TEST"},     {"RINGS", "RINGS"},          {"FILES", "FILES"},
      {"IT'S", "IT"},         {"DON'T", "DON"},            {"HE'S", "HE"},
      {"AB'", "AB'"},         {"A'", "A'"},                {"PRINTERS", "PRINT"},
      {"PRINTER", "PRINT"},   {"PRINTS", "PRINT"},         {"STRINGS", "STR"},
      {"EDITOR'S", "EDIT"},   {"", ""},                    {"TESTEDS", "TESTED"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripSuffix(c.in).Str(), c.out) << c.in;
}
