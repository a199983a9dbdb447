#pragma once
// The fuzz input as a file of its own (the logistics readers read files), with any Fatal or
// Assert a finding (the readers must answer bad bytes with a code), and the unit profile
// targets' stage and run.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/LogisticsHeap.h"
#include "core/Failure.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "support/FuzzFindings.h"
#include "support/FuzzSampleData.h"
#include "world/MasterComponent.h"

// Writes the input to "/tmp/ironvale-<name>-<pid><extension>"; empty when it cannot.
inline std::string writeFuzzInput(const char* name, const char* extension, const uint8_t* data,
                                  size_t size) {
  static const bool installed = (setFailureSink(failureIsFinding), true);
  (void)installed;
  const std::string path =
      "/tmp/ironvale-" + std::string(name) + "-" + std::to_string(::getpid()) + extension;
  return writeFuzzFile(path, data, size) ? path : std::string();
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

// One input of a unit profile target: written as a profile, opened and handed to `read`, after
// which the logistics heap must hold again what it held before.
template <typename Read>
void runUnitProfileInput(const char* name, const uint8_t* data, size_t size, Read read) {
  const std::string path = writeFuzzInput(name, ".ovt", data, size);
  if (path.empty())
    return;
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  {
    VarEzaFile profile;
    if (profile.open(path.c_str()) != 0)
      return;
    read(profile);
  }
  if (logisticsHeap()->totalCoreLeft() != before)
    fuzzFinding("heap bytes kept after the list was destroyed");
}
