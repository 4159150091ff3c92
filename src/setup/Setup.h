// tarnset: edits the settings stored inside tarnlexd's executable file. It
// copies the file block by block to tarnlexd.$$$ (setup/SafeCopy), asks for
// the settings when the block that holds them has been read
// (setup/SetupDialogue), and puts the changed copy in the place of the file
// only when the copy is whole and on disk.
#pragma once

// The whole run: banner, finding the file, the copy with the dialogue, and
// the replacement of the file. Returns the exit code (always 0; the
// program's other ends leave through exit).
int RunSetup();
