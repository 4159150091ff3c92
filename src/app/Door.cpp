#include "app/Door.h"

#include <string>

#include "app/DropFile.h"
#include "app/SessionLog.h"
#include "console/ConsoleMode.h"
#include "platform/DoorFiles.h"
#include "platform/SessionLimits.h"
#include "platform/StdIo.h"
#include "platform/Terminal.h"
#include "print/Printer.h"
#include "screens/CatalogFiles.h"
#include "settings/Settings.h"

namespace {

// The idle limit of a door when --idle is not given.
constexpr long long DoorIdleMinutes = 5;

}  // namespace

void StartDoor(const StartOptions& o) {
  long long minutesLeft = o.TimeLeft;
  long long idle = o.Idle;
  const bool door = !o.Door32.empty();
  DropFileRecord drop;
  bool onSocket = false;
  std::string error;
  if (door) {
    std::string text;
    if (!ReadDropFile(o.Door32, text, error)) RefuseStart(o.Door32 + ": " + error);
    if (!ParseDropFile(text, drop, error)) RefuseStart(o.Door32 + ": " + error);
    onSocket = drop.Connection == ConnectionType::Telnet && !o.Stdio;
    if (onSocket && !DescriptorReadWrite(drop.Handle))
      RefuseStart(o.Door32 + ": connection handle " + std::to_string(drop.Handle) +
                  " is not a descriptor open for reading and writing");
    if (minutesLeft < 0 || drop.MinutesLeft < minutesLeft) minutesLeft = drop.MinutesLeft;
    if (idle < 0) idle = DoorIdleMinutes;
    DoorCaller = true;
  }
  // The log is open before the first byte goes to a caller, so that a caller
  // who hangs up at once still has the session's line.
  if (!o.Log.empty() &&
      !StartSessionLog(o.Log, door ? drop.Node : -1, door ? drop.Alias.c_str() : nullptr, error))
    RefuseStart(o.Log + ": " + error);
  if (door) {
    Settings.Print = false;
    // Not even the quit dialog's order form goes to the board's printer.
    PrintingOn = false;
    if (onSocket) UseConnection(drop.Handle);
    else UseStandardConnection();
    if (AnsiEmulation(drop.Emulation)) {
      // The program's own screens, drawn on the caller's terminal; the
      // parameters BBS and MSDOS still ask for the line modes.
      Settings.Bbs = false;
      Settings.DirectScreenAllowed = true;
      UseConnectionScreen(o.Utf8 ? AnsiCharset::Utf8 : AnsiCharset::Cp437);
    } else {
      Settings.Bbs = true;
    }
  }
  StartSessionLimits(o.MinuteMs, minutesLeft, idle);
  FixedDataPath = o.FixedPath;
}
