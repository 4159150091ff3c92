#include "print/OrderForm.h"

#include <cerrno>

#include "console/Console.h"
#include "platform/Exit.h"
#include "platform/Files.h"
#include "print/Printer.h"
#include "settings/Settings.h"
#include "text/Strings.h"

namespace {

constexpr std::size_t NameCapacity = 12;
constexpr std::string_view NameLabel = "Order form name: ";
constexpr std::string_view ShippedName = "ORDRFORM.DOC";
constexpr std::size_t StoreSize = 1 + NameLabel.size() + 1 + NameCapacity;

struct NameStore {
  unsigned char Bytes[StoreSize];
};

constexpr NameStore BuildStore() {
  NameStore s{};
  s.Bytes[0] = static_cast<unsigned char>(NameLabel.size());
  for (std::size_t i = 0; i < NameLabel.size(); ++i) s.Bytes[1 + i] = static_cast<unsigned char>(NameLabel[i]);
  s.Bytes[1 + NameLabel.size()] = static_cast<unsigned char>(ShippedName.size());
  for (std::size_t i = 0; i < ShippedName.size(); ++i)
    s.Bytes[2 + NameLabel.size() + i] = static_cast<unsigned char>(ShippedName[i]);
  return s;
}

}  // namespace

// Kept as mutable data that the compiler may not fold, so that a name
// changed in the executable file is the name the program uses.
extern "C" {
__attribute__((used)) constinit NameStore TarnlexOrderFormName = BuildStore();
}

namespace {

ShortString<12> StoredName() {
  const volatile unsigned char* at = TarnlexOrderFormName.Bytes + 1 + NameLabel.size();
  std::size_t length = at[0];
  if (length > NameCapacity) length = NameCapacity;
  std::string name;
  for (std::size_t i = 0; i < length; ++i) name.push_back(static_cast<char>(at[1 + i]));
  return ShortString<12>(name);
}

constexpr std::size_t LinePiece = 255;
// An order form is two pages; a file this large is no form, and reading it
// all would hold the program and its memory. What lies beyond is not read.
constexpr std::size_t MostFormBytes = 1 << 22;
constexpr char EndOfFile = 0x1A;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

// ZUV in letters of equals signs, five lines from column 6 to column 29.
// Both pages repeat the same five lines: page 1's title after seven blanks
// begins at column 37, page 2's after thirteen at column 43.
constexpr std::string_view BannerLetters[5] = {
    "======= ==   == ==    ==",
    "    ==  ==   == ==    ==",
    "  ==    ==   ==  ==  == ",
    "==      ==   ==   ====  ",
    "=======  =====     ==   ",
};
constexpr int BannerEnd = 5 + 24;  // the letters end at column 29

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Under(int n) { return FillStr('_', static_cast<std::uint8_t>(n)).Str(); }

// Lines 1 to 5 of a page: the banner with the tagline on lines 2 and 3 and
// the page's title on line 5.
std::string Banner(const OrderFormGroup& g, std::string_view title) {
  std::string s;
  for (int i = 0; i < 5; ++i) {
    std::string line = Blanks(5) + std::string(BannerLetters[i]);
    line += Blanks(BannerEnd - static_cast<int>(line.size()));
    if (i == 1 || i == 2) line += Blanks(7) + std::string(g.Tagline[i - 1]);
    if (i == 4) line += std::string(title);
    s += TrimRight(line) + "\r\n";
  }
  return s;
}

std::string ItemLine(std::string_view item, std::string_view price) {
  std::string line = " __    " + std::string(item);
  const int pad = 51 - static_cast<int>(line.size()) - static_cast<int>(price.size());
  line += Blanks(pad > 0 ? pad : 0) + std::string(price) + Blanks(11) + "___";
  return line + "\r\n";
}

}  // namespace

ShortString<12> OrderFormName = StoredName();

std::string BuiltInOrderForm(const OrderFormGroup& g) {
  const std::string end = "\r\n";
  std::string f;
  // Page 1: the order form.
  f += Banner(g, "       Disk Library Order Form, version 3.07.");
  f += end + "Disks: <attach the list of library disks you want to order>" + end;
  f += end + "Except for the TARNLEX catalog and ZUV DOS Starter disks, ZUV library" + end;
  f += "disks are available only to members." + end;
  f += end + "Name: " + Under(25) + "   Check one: __ ZUV member  __ New member" + end;
  f += end + "ZUV member Number: ______  Expires: ____" + end;
  f += end + "Member of which local group? " + Under(43) + end;
  f += end + "Address: " + Under(36) + end;
  f += Blanks(9) + Under(36) + end;
  f += Blanks(9) + Under(36) + end;
  f += end + "Disk Format (check one):  _ 5.25\" 360K   _ 5.25\" Hi density  _ 3.5\" 720K" + end;
  f += end + "Qty    Item" + Blanks(35) + "Price ea.   Extension" + end;
  f += Under(68) + end;
  f += ItemLine("5.25\" 360K disks (9 or fewer)", "$4");
  f += ItemLine("5.25\" 360K disks (10 or more)", "$3");
  f += ItemLine("5.25\" 1.2 Meg Hi density disks", "$5");
  f += ItemLine("3.5\"  720K disks", "$5");
  f += ItemLine("Latest TARNLEX program/data disk set", "$10");
  f += ItemLine("ZUV DOS starter disk (we all need one!)", "$4");
  f += end + Blanks(42) + "Total for disks: $_____" + end;
  f += "       Shipping/handling" + end;
  f += Blanks(18) + "($1 for each increment of $25 in order): $_____" + end;
  f += "       Membership" + end;
  f += Blanks(13) + "(includes subscription to ZUVNEWS, BBS and" + end;
  f += Blanks(14) + "library privileges, technical support, etc." + end;
  f += Blanks(14) + "                                   $30/year: $_____" + end;
  f += end + Blanks(44) + "Total payment: $_____" + end;
  f += end + "For foreign orders or to order 1st class delivery of ZUVNEWS, please" + end;
  f += "contact the ZUV office for the current postal surcharges that apply." + end;
  f += end + "Payment (check one):  __ Check  __ Money order  __ Visa  __ MasterCard" + end;
  f += end + " Credit card Number:  " + Under(16) + " Expiration date: _____" + end;
  f += end + "Send to " + std::string(g.FullName) + "," + end;
  for (const std::string_view line : g.Address) f += Blanks(8) + std::string(line) + end;
  f += " Phone  " + std::string(g.Telephone) + "  " + std::string(g.OfficeHours) + end;
  f += end + "Especially if you are a new member, please be sure to complete the" + end;
  f += "survey on the following page." + end;
  f += "\f" + end;
  // Page 2: the member survey.
  f += Banner(g, "             Member Information");
  f += end + "Note:  ZUV is a nonprofit self-help organization.  Members are users" + end;
  f += "       of personal computers and related software.  The information" + end;
  f += "       you give in this form will not be made public.  It will be" + end;
  f += "       used to update the statistics we keep about members' interests." + end;
  f += end + end + "Name: " + Under(37) + "     Member No. _________" + end;
  f += end + "Home Phone: " + Under(21) + "  Work Phone: " + Under(21) + end;
  f += end + "Computer type(s)? " + Under(54) + end;
  f += end + "Modem type(s)? " + Under(19) + " Printer type(s) " + Under(21) + end;
  f += end + "Peripherals? " + Under(59) + end;
  f += end + "Are you using computer(s) __ At home   __ At work   __ Both" + end;
  f += end + "Interests (check all that apply)" + end;
  f += end + "__ Word Processing      __ Spreadsheets      __ Data management" + end;
  f += end + "__ Education" + Blanks(12) + "__ Business" + Blanks(10) + "__ Modem communications" + end;
  f += end + "__ Graphics" + Blanks(13) + "__ Statistics        __ Ham radio" + end;
  f += end + "__ Engineering" + Blanks(10) + "__ Genealogy         __ Scientific" + end;
  f += end + "__ Programming language(s): " + Under(40) + end;
  f += end + "__ Other: " + Under(58) + end;
  f += "\f" + end;
  return f;
}

std::string FindOrderFormFile() {
  if (OrderFormName.Empty()) return {};
  for (const std::string& dir : {std::string(), Settings.Path.Str()}) {
    std::string found;
    if (FindNameIgnoringCase(dir, OrderFormName.View(), found)) return dir + found;
  }
  return {};
}

std::string OrderFormFileText(std::string_view bytes) {
  const std::size_t stop = bytes.find(EndOfFile);
  if (stop != std::string_view::npos) bytes = bytes.substr(0, stop);
  std::string out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    do {
      out.append(line.substr(0, LinePiece));
      out.append("\r\n");
      line.remove_prefix(line.size() < LinePiece ? line.size() : LinePiece);
    } while (!line.empty());
    at = end;
    if (at < bytes.size()) {
      // CR LF, a lone CR or a LF.
      if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
      ++at;
    }
  }
  return out;
}

void PrintOrderForm(const OrderFormGroup& group) {
  WriteText("Printing order/membership form...");
  const std::string path = FindOrderFormFile();
  if (path.empty()) {
    WritePrinter(BuiltInOrderForm(group));
    return;
  }
  // A FIFO or a device put there in the file's place since it was found is
  // not opened and not read.
  int fd = OpenRegularFile(path);
  if (fd < 0) {
    WritePrinter(BuiltInOrderForm(group));
    return;
  }
  // Nothing after a ^Z is printed, so nothing after it is read.
  std::string bytes;
  if (!ReadRest(fd, MostFormBytes, bytes, EndOfFile)) {
    const int error = errno;
    CloseFile(fd);
    RuntimeError(DosErrorFromErrno(error, false));
  }
  CloseFile(fd);
  if (bytes.size() > MostFormBytes) bytes.resize(MostFormBytes);
  WritePrinter(OrderFormFileText(bytes));
}
