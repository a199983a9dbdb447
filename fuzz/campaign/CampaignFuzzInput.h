#pragma once
// The fuzz input as a file of its own (the logistics readers read files), a sink that turns
// any Fatal or Assert into a crash (the readers must answer bad bytes with a code), and the
// unit profile targets' stage.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/LogisticsHeap.h"
#include "core/Failure.h"
#include "support/FuzzSampleData.h"
#include "world/MasterComponent.h"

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

// The unit profile targets' stage, made once: the folders of a private copy of the sample data
// (its object package, descriptions and profiles), the master component list read from it and
// a logistics heap. False when there is no sample data to run on.
inline bool stageUnitProfileFuzz(const char* name) {
  const std::string& sample = fuzzSampleDataCopy(name);
  if (sample.empty())
    return false;
  objectPath = sample + "/data/objects/";
  profilePath = sample + "/data/missions/profiles/";
  if (initMasterComponentListEXCEL((objectPath + "compbas.csv").c_str(), 255, 1.0f, 1.0f) != 0)
    return false;
  return createLogisticsHeap(4u << 20);
}
