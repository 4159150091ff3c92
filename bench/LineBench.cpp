// Prints how fast the door reads a caller's long line, beside wc -l reading
// the same input in the same run: tarnlexd in BBS mode on the shipped
// library, its script holding one line of many megabytes (N at the main
// menu, then a run of x), and the same script without the long line. Both
// run as whole processes, their output read to the end through a pipe.
// Every figure is the best and the median of several runs taken in turn.
//
// Arguments: the long line's megabytes (10), the runs (7).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PeerTiming.h"

namespace {

std::string WriteScript(const std::string& path, std::size_t longLine) {
  std::ofstream out(path, std::ios::binary);
  out << "\r\nn" << std::string(longLine, 'x') << "\r\nm\r\nq\r\n";
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 10;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  const std::string tarnlexd = SiblingProgram("tarnlexd");
  const std::string dir = std::filesystem::temp_directory_path() / "tarnlex-line-bench";
  std::filesystem::create_directories(dir);
  const std::string longScript = WriteScript(dir + "/long.in", static_cast<std::size_t>(megabytes) << 20);
  const std::string shortScript = WriteScript(dir + "/short.in", 0);
  const std::vector<std::string> args = {TARNLEX_DATA_DIR "/zuvlib01", "BBS"};
  // The long line's key acts: the record after the first is shown.
  const ProcessRun check = RunProcess(tarnlexd, args, longScript);
  if (check.ExitCode != 0 || check.Output.find("QMODEM.EXE") == std::string::npos) {
    std::fprintf(stderr, "tarnlexd did not read the script\n");
    return 1;
  }
  std::vector<double> withLine, without, wc;
  for (int i = 0; i < runs; ++i) {
    withLine.push_back(RunProcess(tarnlexd, args, longScript).Seconds);
    without.push_back(RunProcess(tarnlexd, args, shortScript).Seconds);
    wc.push_back(RunProcess("wc", {"-l"}, longScript).Seconds);
  }
  const Timing a = Summarise(withLine), b = Summarise(without), c = Summarise(wc);
  std::printf("a %ld MB line in BBS mode: tarnlexd %.4f s (median %.4f), the same session without it %.4f s "
              "(median %.4f)\n",
              megabytes, a.Best, a.Median, b.Best, b.Median);
  std::printf("wc -l reading the same input: %.4f s (median %.4f); ratio tarnlexd / wc %.2f, "
              "the line alone / wc %.2f\n",
              c.Best, c.Median, a.Best / c.Best, (a.Best - b.Best) / c.Best);
  std::filesystem::remove_all(dir);
  return 0;
}
