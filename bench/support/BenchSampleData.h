#pragma once
// The sample data a benchmark plays on: the generator (IRONVALE_DATAGEN, given to the
// benchmarks that need it) writes a fresh folder under the temporary folder.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// Writes the sample data into a new folder named after `name`, the process (the CI scripts
// remove a finished benchmark's folders by it) and the clock: its path, or "" when the
// generator failed.
inline std::string writeBenchSampleData(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("ironvale-" + name + "-bench-" + std::to_string(::getpid()) + "-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::string command = std::string(IRONVALE_DATAGEN) + " " + path.string() + " >/dev/null";
  if (std::system(command.c_str()) != 0)
    return std::string();
  return path.string();
}
