#include "print/StandInLp.h"

#include <cstdlib>
#include <sys/stat.h>

#include "support/RunProgram.h"

namespace {

const char* const JobMark = "\x01== job";

std::string Script(LpKind kind, const std::string& dir, int slowSeconds) {
  const std::string jobs = "'" + dir + "/jobs'";
  const std::string runs = "'" + dir + "/runs'";
  std::string s = "#!/bin/sh\necho \"$*\" >> " + runs + "\n";
  const std::string copy = "{ printf '\\001== job %s\\n' \"$*\"; cat; } >> " + jobs + "\nexit 0\n";
  switch (kind) {
    case LpKind::Copies: return s + copy;
    case LpKind::Fails: return s + "cat > /dev/null\nexit 1\n";
    case LpKind::ClosesInput: return s + "exec 0<&-\nexit 1\n";
    case LpKind::FailsTwice:
      return s + "[ $(wc -l < " + runs + ") -le 2 ] && { cat > /dev/null; exit 1; }\n" + copy;
    case LpKind::Slow: {
      const std::string job = "'" + dir + "/job.'$$";
      return s + "echo $$ > '" + dir + "/pid.tmp' && mv '" + dir + "/pid.tmp' '" + dir + "/pid'\n" +
             "sleep " + std::to_string(slowSeconds) + "\ncat > " + job + "\n{ printf '\\001== job %s\\n' \"$*\"; cat " + job + "; } >> " + jobs +
             "\nrm -f " + job + "\nexit 0\n";
    }
  }
  return s;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t at = text.find(JobMark);
  while (at != std::string::npos) {
    const std::size_t start = text.find('\n', at) + 1;
    const std::size_t next = text.find(JobMark, start);
    parts.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
    at = next;
  }
  return parts;
}

}  // namespace

StandInLp::StandInLp(LpKind kind, int slowSeconds) : Dir(MakeTempDir()) {
  const char* path = std::getenv("PATH");
  SavedPath = path ? path : "";
  WriteFile(Dir + "/lp", Script(kind, Dir, slowSeconds));
  chmod((Dir + "/lp").c_str(), 0755);
  setenv("PATH", (Dir + ":" + SavedPath).c_str(), 1);
}

StandInLp::~StandInLp() { setenv("PATH", SavedPath.c_str(), 1); }

std::vector<std::string> StandInLp::Jobs() const { return Split(ReadFile(Dir + "/jobs")); }

std::vector<std::string> StandInLp::Arguments() const {
  std::vector<std::string> lines;
  const std::string text = ReadFile(Dir + "/runs");
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

int StandInLp::Runs() const { return static_cast<int>(Arguments().size()); }

int StandInLp::SlowPid() const { return std::atoi(ReadFile(Dir + "/pid").c_str()); }

NoLpOnPath::NoLpOnPath() {
  const char* path = std::getenv("PATH");
  SavedPath = path ? path : "";
  setenv("PATH", MakeTempDir().c_str(), 1);
}

NoLpOnPath::~NoLpOnPath() { setenv("PATH", SavedPath.c_str(), 1); }
