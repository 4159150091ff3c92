// The disk order and membership form printed on leaving: the order-form
// file when there is one, otherwise the two pages built in.
#pragma once

#include <string>
#include <string_view>

#include "text/ShortString.h"

// The name of the order-form file, "ORDRFORM.DOC" as shipped; empty means
// the built-in form is always printed. Read at start from its own store in
// the executable, where it lies directly after the text "Order form name: "
// as a length byte and up to 12 characters (apart from the settings block,
// and not edited by tarnset).
extern ShortString<12> OrderFormName;

// What the built-in form says of the group; the screens fill it from the
// about text, so that both say the same.
struct OrderFormGroup {
  std::string_view Tagline[2];       // beside the banner's lines 2 and 3
  std::string_view FullName;         // after "Send to "
  std::string_view Address[3];       // the postal address, three lines
  std::string_view Telephone;        // the office telephone
  std::string_view OfficeHours;      // when the office answers it
};

// The built-in form, both pages, every line ended by CR LF and each page
// by a form feed.
std::string BuiltInOrderForm(const OrderFormGroup& group);

// The order-form file's path: OrderFormName in the current directory, else
// in the data path, its name matched in any letter case; only a regular
// file counts. Empty when there is none or the name is empty. Reads
// Settings.Path.
std::string FindOrderFormFile();

// The printed text of an order-form file's bytes: its lines, ending at CR
// LF, LF or a lone CR, each with CR LF; a ^Z ends the text; a line longer
// than 255 characters goes out in pieces of 255.
std::string OrderFormFileText(std::string_view bytes);

// Writes "Printing order/membership form..." on the screen and prints the
// order-form file (its first 4 MiB at most), or the built-in form when
// there is none, into PrintJob (print/Printer). A read error of the file is
// a fatal input/output error. Reads Settings.Path.
void PrintOrderForm(const OrderFormGroup& group);
