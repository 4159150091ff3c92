#include "setup/Setup.h"

#include <string>

#include "SettingsRegion.h"
#include "setup/SafeCopy.h"
#include "setup/SetupConsole.h"
#include "setup/SetupDialogue.h"
#include "setup/SetupSignals.h"

namespace {

std::string Hyphens() { return std::string(44, '-'); }

[[noreturn]] void WrongVersion() {
  Put("\n");
  Put("Wrong version.  This version of the setup program");
  Put(LineEnd);
  Put("does not match the version of Tarnlex.\a");
  Put(LineEnd);
  EndSetup();
}

// The copy, block by block; the dialogue runs on the block that holds the
// settings, before that block is written.
void CopyFile() {
  int counter = 0;
  for (;;) {
    BlockBytes = ReadBlock(BlockBuffer, counter == 0 ? FirstBlockSize : CopyBlockSize);
    if (counter >= SearchBlock && !Found) {
      Found = FindMarkers(BlockBuffer, BlockBytes, FirstWindow, LastWindow, ValuePositions);
      if (!Found) WrongVersion();
      Dialogue();
    }
    WriteBlock(BlockBuffer, BlockBytes);
    ++counter;
    if (BlockBytes == 0) break;
  }
  if (!Found) WrongVersion();
}

}  // namespace

int RunSetup() {
  CatchSetupSignals();
  RuntimeErrorCleanup = DropTemp;

  Put(LineEnd);
  Put(Hyphens());
  Put(LineEnd);
  Put("Setup utility for tarnlexd version 3.07.");
  Put(LineEnd);
  Put(Hyphens());
  Put(LineEnd);
  Put("\n(last revised 9/14/89)\n\n");
  Put(LineEnd);
  Put("\nFile tarnlexd must be in the default path.");
  Put(LineEnd);
  Put("Will also work if tarnlexd has been renamed to tarnlex.");
  Put(LineEnd);
  Put(LineEnd);

  OpenSource();
  StartCopy();
  Put("Reading " + FileName + ".\n");
  Put(LineEnd);
  CopyFile();
  ReplaceSource();
  Put("Done.");
  Put(LineEnd);
  return 0;
}
