// Browse mode: stepping through the catalogue record by record.
#pragma once

// Browses from the current record, carrying out first (0 for none) before
// anything is shown; 'S' when the user leaves for the search menu, else 0.
unsigned char Browse(unsigned char first);
