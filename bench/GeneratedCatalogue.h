// The generated catalogue a benchmark times: written as ZUVBENCH.DTA in a
// directory of the run's own and opened as the program opens a catalogue.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/DataWindow.h"

// A fresh directory under the temporary directory, with its final "/", so
// that runs side by side and files already there never meet; "" after a
// message naming the benchmark when it cannot be made.
inline std::string MakeBenchDirectory(const char* bench) {
  std::string dir = (std::filesystem::temp_directory_path() / "tarnlex-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    std::fprintf(stderr, "%s: cannot make a temporary directory\n", bench);
    return "";
  }
  return dir + "/";
}

// Writes the catalogue's bytes as ZUVBENCH.DTA in dir and opens it (platform
// and catalog globals as OpenCatalogFile sets them); its path, or "" after a
// message naming the benchmark when it cannot be written or opened.
inline std::string OpenBenchCatalogue(const char* bench, const std::string& dir, const std::string& bytes) {
  const std::string path = dir + "ZUVBENCH.DTA";
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  String255 title;
  if (!OpenCatalogFile(path, "ZUVBENCH.DTA", title)) {
    std::fprintf(stderr, "%s: cannot open %s\n", bench, path.c_str());
    return "";
  }
  return path;
}
