// Browse mode: stepping through the catalogue record by record.
#pragma once

#include "screens/CommandKeys.h"

// Browse mode's menu and the flags of its state: a record follows the one
// shown (Next and End), one comes before it (Previous and Home), and the
// direct screen, where Esc also leaves.
constexpr unsigned BrowseBeforeEnd = 1, BrowseAfterTop = 2, BrowseDirect = 4;
MenuTable BrowseMenu();

// Browses from the current record, carrying out first (0 for none) before
// anything is shown; 'S' when the user leaves for the search menu, else 0.
// Moves the data window (DataWindow of catalog/DataWindow: CurrentPos,
// RecordStart, AtTop, PastEnd) and reads records into CatalogRecord; sets
// PromptLine and HelpTopic (screens/CommandKeys). After a move that finds
// no record the screen keeps the record shown before; 1 and L always show
// the record they move to.
unsigned char Browse(unsigned char first);
