#pragma once
// What the fuzz targets that drive a whole layer share: a finding is told on stderr and ends the
// run, a Fatal or Assert reached from the input is one (the layers answer bad bytes with a code,
// never a failure), and inputs for readers of files are written out as files first.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void fuzzFinding(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The failure sink of a target whose input must never reach a failure.
inline int failureIsFinding(uint32_t, const char* line) {
  std::fprintf(stderr, "Fatal reached: %s\n", line);
  std::abort();
}

// Writes the input as the file `path`; false, with no file left there, when it cannot.
inline bool writeFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr)
    return false;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) != 0 || !whole) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

// The same for a target that cannot go on without its input file.
inline void writeFuzzFileOrStop(const std::string& path, const uint8_t* data, size_t size) {
  if (!writeFuzzFile(path, data, size))
    fuzzFinding("cannot write the input file");
}
