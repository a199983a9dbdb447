#pragma once
// A private copy of the sample data folder named by IRONVALE_SAMPLE_DATA, for fuzz targets that
// start a scenario on it (its save folder may be written). Made at the first call and removed
// at exit.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The copy's path, "<tmp>/ironvale-<name>-<pid>"; empty without sample data. The name counts
// only at the first call.
inline const std::string& fuzzSampleDataCopy(const char* name) {
  namespace fs = std::filesystem;
  // Never destroyed: the exit handler that removes the copy still needs its name.
  static const std::string& path = *new std::string([name] {
    const char* sample = std::getenv("IRONVALE_SAMPLE_DATA");
    if (sample == nullptr || !fs::is_directory(sample))
      return std::string();
    const std::string made =
        "/tmp/ironvale-" + std::string(name) + "-" + std::to_string(::getpid());
    std::error_code error;
    fs::copy(sample, made, fs::copy_options::recursive, error);
    if (error)
      return std::string();
    fs::create_directories(fs::path(made) / "data" / "save" / "temp", error);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(fuzzSampleDataCopy(""), ignored);
    });
    return made;
  }());
  return path;
}
