// The printouts of the print menu: the record on the screen, and the lists
// that run through the whole open catalogue.
#pragma once

#include "screens/CommandKeys.h"

// The list kinds: every record, the records of tagged disks, the records
// that describe a whole disk ("DISK DOC").
enum class ListKind { All = 0, Tagged = 1, Summaries = 2 };

// Prints the records of a kind in file order, with "Printing ... . <Esc>=stop. "
// and the share of the catalogue passed on the screen; Esc between two
// records stops it with "(Printing interrupted)" and a form feed, or drops
// the job when nothing was printed yet. Afterwards the record that was
// current is read again and LinesOnPage is 9000. Moves the data window and
// puts it back; reads TagList and the keyboard; clears PrintOK
// (print/Printer) when the page break fails or Esc stops the list.
void PrintList(ListKind kind);

// Carries out a print-menu choice as one print job: I the current record,
// A, T and S the lists; then hands the job to the print service. Records
// are read whole for it even while a search reads them in part
// (PartialRead is set again afterwards).
void PrintChoice(unsigned char key);

// The print menu of Ctrl-P: one choice, read without the global keys, then
// the prompt that was shown before. Sets PrintMenuOpen while it runs.
void PrintMenu();

// The print menu's items, and the flag of its state: disks are tagged.
constexpr unsigned PrintTagged = 1;
MenuTable PrintMenuItems();
