// The layers of the source: a file includes only its own layer and those
// below it, only the platform layer includes the terminal and file-system
// headers of the system, and the platform files include one another one
// way. The check reads the include lines of every file under src.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// The layers, lowest first; folders of one rank may include each other.
const std::map<std::string, int> LayerOf = {
    {"platform", 0}, {"text", 1},    {"settings", 1}, {"console", 2},
    {"catalog", 3},  {"search", 4},  {"index", 4},    {"print", 4},
    {"screens", 5},  {"setup", 5},   {"app", 6},
};

// The system headers that only the platform layer may include.
const char* const PlatformOnly[] = {"ncurses.h", "curses.h", "termios.h", "sys/statvfs.h"};

// What is wrong with the includes of the tree under src, a line each.
std::vector<std::string> LayerFaults(const fs::path& src) {
  std::vector<std::string> faults;
  const std::regex local(R"(^\s*#\s*include\s+"([A-Za-z]+)/([A-Za-z0-9_]+)\.h")");
  const std::regex system(R"(^\s*#\s*include\s+<([^>]+)>)");
  // The platform files as modules (a header and its source together) and
  // the platform modules each includes.
  std::map<std::string, std::set<std::string>> platformUses;
  std::set<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src))
    if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
      files.insert(entry.path());
  for (const fs::path& file : files) {
    const std::string folder = fs::relative(file, src).begin()->string();
    const std::string name = folder + "/" + file.filename().string();
    const auto layer = LayerOf.find(folder);
    if (layer == LayerOf.end()) {
      faults.push_back(name + ": a folder of no layer");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      if (line.find("#include") == std::string::npos) continue;
      std::smatch m;
      if (std::regex_search(line, m, local)) {
        const auto target = LayerOf.find(m[1].str());
        const std::string header = m[1].str() + "/" + m[2].str() + ".h";
        if (target == LayerOf.end())
          faults.push_back(name + " includes " + header + ", of no layer");
        else if (target->second > layer->second)
          faults.push_back(name + " includes " + header + ", a higher layer");
        const std::string module = file.stem().string();
        if (folder == "platform" && m[1].str() == "platform" && m[2].str() != module)
          platformUses[module].insert(m[2].str());
      } else if (std::regex_search(line, m, system) && folder != "platform") {
        for (const char* header : PlatformOnly)
          if (m[1].str() == header) faults.push_back(name + " includes <" + header + ">");
      }
    }
  }
  // A circle among the platform modules, found by a walk from each.
  std::map<std::string, int> state;  // 1 on the walk's path, 2 done
  std::vector<std::string> path;
  const auto walk = [&](const auto& self, const std::string& module) -> void {
    state[module] = 1;
    path.push_back(module);
    for (const std::string& next : platformUses[module]) {
      if (state[next] == 1) {
        std::string circle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          circle += "platform/" + *it + " -> ";
        faults.push_back("circle: " + circle + "platform/" + next);
      } else if (state[next] == 0) {
        self(self, next);
      }
    }
    path.pop_back();
    state[module] = 2;
  };
  for (const auto& [module, uses] : platformUses)
    if (state[module] == 0) walk(walk, module);
  return faults;
}

void WriteSource(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  WriteFile(path.string(), text);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& line : lines) out << line << "\n";
  return out.str();
}

}  // namespace

TEST(Layers, EveryIncludePointsDown) {
  const fs::path src = fs::path(TARNLEX_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src));
  EXPECT_EQ(Joined(LayerFaults(src)), "");
}

TEST(Layers, TheCheckFindsEachKindOfFault) {
  const fs::path root = fs::path(MakeTempDir()) / "src";
  WriteSource(root / "catalog/Record.cpp", "#include \"catalog/Record.h\"\n#include \"console/Console.h\"\n");
  WriteSource(root / "console/Console.cpp", "#include \"screens/Browse.h\"\n");
  WriteSource(root / "screens/Browse.cpp", "#include <ncurses.h>\n#include \"gadgets/Knob.h\"\n");
  WriteSource(root / "platform/Terminal.cpp", "#include <ncurses.h>\n#include \"platform/KeyInput.h\"\n");
  WriteSource(root / "platform/KeyInput.cpp", "#include \"platform/StdIo.h\"\n");
  WriteSource(root / "platform/StdIo.h", "#include \"platform/Terminal.h\"\n");
  WriteSource(root / "gadgets/Knob.h", "\n");
  EXPECT_EQ(Joined(LayerFaults(root)),
            "console/Console.cpp includes screens/Browse.h, a higher layer\n"
            "gadgets/Knob.h: a folder of no layer\n"
            "screens/Browse.cpp includes <ncurses.h>\n"
            "screens/Browse.cpp includes gadgets/Knob.h, of no layer\n"
            "circle: platform/KeyInput -> platform/StdIo -> platform/Terminal -> platform/KeyInput\n");
}
