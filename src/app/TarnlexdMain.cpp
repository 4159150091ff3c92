/*
 * Runs the tool the command line names, otherwise the dialogue.
 */
#include "app/Tools.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
  if (IsToolRun(argc, argv)) return RunTool(argc, argv);
  return RunTarnlex(argc, argv);
}
