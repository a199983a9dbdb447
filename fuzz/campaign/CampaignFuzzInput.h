#pragma once
// The fuzz input as a file of its own (the controller's readers read files), and a sink that
// turns any Fatal or Assert into a crash: the readers must answer bad bytes with a code.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Failure.h"

inline int abortingSink(uint32_t, const char*) { std::abort(); }

// Writes the input to "/tmp/ironvale-<name>-<pid><extension>"; empty when it cannot.
inline std::string writeFuzzInput(const char* name, const char* extension, const uint8_t* data,
                                  size_t size) {
  static const bool installed = (setFailureSink(abortingSink), true);
  (void)installed;
  const std::string path =
      "/tmp/ironvale-" + std::string(name) + "-" + std::to_string(::getpid()) + extension;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr)
    return {};
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) != 0 || !whole) {
    std::remove(path.c_str());
    return {};
  }
  return path;
}
