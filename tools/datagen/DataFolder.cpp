/*
 * Gives the generators folder creation and whole-file binary reading and writing; a failure it
 * detects ends the process through generatorFailed, so callers get no error result to test.
 */
#include "DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

void generatorFailed(const std::string& what, int32_t code) {
  // The cast prints a negative code as its bit pattern: -1 shows as FFFFFFFF.
  std::fprintf(stderr, "datagen: %s (code %08X)\n", what.c_str(), static_cast<uint32_t>(code));
  std::exit(1);
}

void makeFolder(const std::string& folder) {
  std::error_code error;
  // A folder that already exists sets no error, so callers may repeat the call.
  std::filesystem::create_directories(folder, error);
  if (error)
    generatorFailed("cannot create folder " + folder + ": " + error.message(), error.value());
}

void writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out)
    generatorFailed("cannot write " + path, 0);
}

std::vector<uint8_t> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    generatorFailed("cannot read " + path, 0);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
