#pragma once
// What the campaign file fuzz targets share: a logistics controller started for each input on
// a private copy of the sample data (its save folder is written), with the three sample
// missions as the campaign. Findings: any crash, sanitizer report or Fatal; a refused load
// that changed the campaign; a heap not empty when the controller ends.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/CampaignStateDump.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "core/Failure.h"
#include "gui/GuiGlobals.h"
#include "mission/Mission.h"
#include "mission/ScenarioFolders.h"
#include "support/FuzzFindings.h"
#include "support/FuzzSampleData.h"

namespace campaignfuzz {

// The sample copy's root, set up once; empty without sample data.
inline const std::string& stage(const char* name) {
  static const std::string root = [name] {
    setFailureSink(failureIsFinding);
    const std::string folder = fuzzSampleDataCopy(name);
    if (folder.empty())
      return folder;
    useDataFolder(folder);
    std::snprintf(artPath, sizeof artPath, "%s/data/art/", folder.c_str());
    savePath = folder + "/data/save/";
    saveTempPath = savePath + "temp/";
    LogisticsHeapSize = 16777215;
    LoadStringTable((folder + "/data/strings.txt").c_str());
    static Mission play;
    play.scenarioNames = {"sample1", "sample2", "sample3"};
    play.scenarioId = 0;
    mission = &play;
    play.loadComponentMasterList();
    return folder;
  }();
  return root;
}

inline bool mergeReported() {
  return std::strstr(logisticsErrorText(), "could not merge the mission results") != nullptr;
}

// Starts a controller, runs `load` on it (the controller and the mission index after a won
// first mission), checks the outcome and ends the controller.
template <typename Load> void runLoad(Load load) {
  Logistics log;
  if (log.init() != 0)
    fuzzFinding("the controller cannot start on the sample data");
  log.currentMissionIndex = 1;
  const std::string before = dumpCampaignState(log);
  const int32_t result = load(log);
  if (result != 0 && !mergeReported() && dumpCampaignState(log) != before)
    fuzzFinding("a refused campaign file changed the campaign");
  log.destroy();
  if (log.heapFreeAtRelease != log.heapFreeAtStart)
    fuzzFinding("the logistics heap is not empty after the input");
}

} // namespace campaignfuzz
