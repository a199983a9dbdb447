#pragma once
// Runs the battle runner on the sample data for the scene tests and reads back what it printed.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/SampleData.h"

#ifdef IRONVALE_BATTLE

namespace unitstest {

// Runs `battle <sample data> <arguments>` with its standard output in `log` (and its error
// stream too when keepErrors is set); answers the exit status.
inline int runBattle(const std::string& arguments, const std::filesystem::path& log,
                     bool keepErrors) {
  const std::string command =
      std::string("\"") + IRONVALE_BATTLE + "\" \"" + testsupport::sampleDataFolder().string() +
      "\" " + arguments + " > \"" + log.string() + "\" " + (keepErrors ? "2>&1" : "2>/dev/null");
  return std::system(command.c_str());
}

inline std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

} // namespace unitstest

#endif
