// One reset of the program's globals for the tests.
#pragma once

// Puts every module's globals back as at the start of a run with the
// shipped settings on the direct screen: settings and colour table as
// stored, a blank screen in attribute 7 and the full-screen window, no
// keys waiting, no catalogue open, no index loaded, no search, no match
// marked, nothing tagged, no print job, no prompt drawn. A global added to
// a module is added here.
void ResetProgramState();
