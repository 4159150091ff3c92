// How tarnset ends on a signal, and what it makes of a file size limit and
// a closed standard output.
#pragma once

// SIGINT, SIGTERM, SIGHUP and SIGQUIT remove the copy (DropTempFromSignal
// of setup/SafeCopy) and end the run with 128 + the signal number; a file
// size limit shows as a short write and a closed standard output as an
// error report, both with the copy removed.
void CatchSetupSignals();
