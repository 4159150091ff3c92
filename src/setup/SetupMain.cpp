#include <cstdio>
#include <cstring>

#include "setup/Setup.h"

// --help and --version answer as other Linux tools do; tarnset takes no
// other parameters, so anything else is left alone and the dialogue runs.
int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(
        "Usage: tarnset [--help | --version]\n"
        "Edit the settings stored inside tarnlexd: the data path, whether the\n"
        "screen is driven directly, BBS mode, the width, monochrome and printing.\n"
        "Run it in the directory that holds tarnlexd (or tarnlex); it asks for each\n"
        "setting, and Return keeps the value shown. The changed program is written\n"
        "to tarnlexd.$$$ and takes the place of tarnlexd only when it is whole.\n",
        stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("tarnset 3.07");
    return 0;
  }
  return RunSetup();
}
