// The help texts wrapped to the help window on the direct screen and to
// the console line in the console modes.
#pragma once

// Writes the text of HelpTopic at the cursor, without frame, print line or
// wait, its last line without a line end; wrapped to the window on the
// direct screen and to Settings.Width in the console modes. Reads
// HelpTopic (screens/CommandKeys), DirectScreen, Settings.Bbs and Width,
// and what the text reads (screens/HelpTexts).
void WriteHelpText();
