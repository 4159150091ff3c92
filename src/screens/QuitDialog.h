// Leaving tarnlexd: the question at the main menu's Q, which can print the
// order list of the tagged disks and the order form first.
#pragma once

#include "print/OrderForm.h"
#include "screens/CommandKeys.h"

// The group as the about text names it, for the built-in order form.
OrderFormGroup AboutGroup();

// What P at the quit question prints, as one print job: the order list of
// the tagged disks (or "Nothing tagged.  " on the screen), then the order
// form; then the job goes to the print service. Reads TagList; fills and
// sends PrintJob (print/Printer).
void PrintOrder();

// Asks whether to print the order form first; true when the program is to
// end, false when the user cancelled the quit. In the console modes the
// program ends at once after 4 and 20 line ends, printing nothing. Closes
// the catalogue when ending; ends a print job still open; sets HelpTopic
// and PromptLine.
bool QuitDialog();

// The quit question's menu and the flags of its state: the order form can
// be printed, or the user is a board's caller, who has no printer of the
// board's to print it on.
constexpr unsigned QuitForm = 1, QuitCaller = 2;
MenuTable QuitMenu();
