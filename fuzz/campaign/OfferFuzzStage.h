#pragma once
// What the pilot and purchase file fuzz targets share: a headless logistics controller over a
// private copy of the sample data (its folders point there, the master component list is
// read from it), made fresh on a new logistics heap for each input and torn down after it,
// when the heap must be empty again. Without sample data the folders are an empty temporary
// folder and only refusals are reached.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsHeap.h"
#include "core/Failure.h"
#include "core/UserHeap.h"
#include "support/FuzzFindings.h"
#include "support/FuzzSampleData.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"

namespace offerfuzz {

// The data folder's root, set up once: "" when there is no heap to run on.
inline const std::string& stageFolder(const char* name) {
  static const std::string folder = [name] {
    setFailureSink(failureIsFinding);
    std::string root = fuzzSampleDataCopy(name);
    if (root.empty()) {
      root = "/tmp/ironvale-" + std::string(name) + "-" + std::to_string(::getpid());
      std::filesystem::create_directories(root + "/data/save/temp");
    } else {
      const std::string csv = root + "/data/objects/compbas.csv";
      initMasterComponentListEXCEL(csv.c_str(), masterComponentRows, 1.0f, 400.0f);
    }
    const float scale[4] = {60, 75, 85, 999};
    for (int32_t i = 0; i < 4; ++i)
      WarriorRankScale[i] = scale[i];
    warriorPath = root + "/data/missions/warriors/";
    profilePath = root + "/data/missions/profiles/";
    missionPath = root + "/data/missions/";
    objectPath = root + "/data/objects/";
    saveTempPath = root + "/data/save/temp/";
    std::filesystem::create_directories(missionPath);
    std::filesystem::create_directories(warriorPath);
    // The heap is the controller's: a build without it has nothing to fuzz.
    if (!createLogisticsHeap(1u << 24))
      return std::string();
    destroyLogisticsHeap();
    return root;
  }();
  return folder;
}

// A controller with its roster, assigned pilots and owned lists on a fresh heap.
struct Stage {
  Logistics log;
  uint32_t freeAtStart = 0;

  Stage() {
    if (!createLogisticsHeap(1u << 24))
      fuzzFinding("no logistics heap");
    freeAtStart = logisticsHeap()->totalCoreLeft();
    globalLogPtr = &log;
    log.roster = new LogWarriorList;
    log.assignedWarriors = new LogWarriorList;
    log.ownedVorns = new LogVornList;
    log.ownedVehicles = new LogVehicleList;
  }
  ~Stage() {
    delete log.roster;
    delete log.assignedWarriors;
    delete log.ownedVorns;
    delete log.ownedVehicles;
    delete log.vornOffer;
    delete log.vehicleOffer;
    delete log.pilotOffer;
    delete log.purchaseInventory;
    logFree(log.campaignMovieName);
    logFree(log.operationMovieName);
    if (logisticsHeap()->totalCoreLeft() != freeAtStart)
      fuzzFinding("the logistics heap is not empty after the input");
    destroyLogisticsHeap();
    globalLogPtr = nullptr;
  }
};

} // namespace offerfuzz
