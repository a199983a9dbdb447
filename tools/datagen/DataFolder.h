#pragma once
// Small helpers the data writers share: folders and whole files on the Linux side.

#include <cstdint>
#include <string>
#include <vector>

// Creates the folder and its parents; failure ends the generator with a message.
void makeFolder(const std::string& folder);

// Writes bytes to a file, replacing it; failure ends the generator with a message.
void writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Reads a whole file; failure ends the generator with a message.
std::vector<uint8_t> readWholeFile(const std::string& path);

// Ends the generator: what failed and why.
[[noreturn]] void generatorFailed(const std::string& what, int32_t code);

// Deterministic pseudo-random bytes for procedural data (same seed, same data).
class DataRandom {
public:
  explicit DataRandom(uint32_t seed) : state(seed) {}
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  uint32_t below(uint32_t n) { return n ? next() % n : 0; }

private:
  uint32_t state;
};
