/*
 * Thin handlers for starting, loading, saving and dumping a campaign. Each works on the controller
 * in the run and turns its result into 0 or 1, so an option loop can stop at the first failure.
 */
#include "CampaignOptions.h"

#include <cstdio>

#include "campaign/CampaignStateDump.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "mission/Mission.h"

namespace {

int failed(const char* what, const char* name, int32_t code) {
  std::fprintf(stderr, "campaign: %s %s: 0x%08X %s\n", what, name != nullptr ? name : "",
               static_cast<uint32_t>(code), logisticsErrorText());
  return 1;
}

} // namespace

int runNewCampaign(CampaignRun& run, const char*) {
  // The controller's index and the mission's scenarioId both go back to the first entry before the
  // start file is read.
  run.log.currentMissionIndex = 0;
  if (mission != nullptr)
    mission->scenarioId = 0;
  const int32_t result = run.log.loadCampaign("start0", ".pkk", 0, 0);
  return result != 0 ? failed("cannot start a new campaign from", "start0.pkk", result) : 0;
}

int runLoadGame(CampaignRun& run, const char* name) {
  const int32_t result = run.log.loadCampaign(name, ".sav", 0, 1);
  return result != 0 ? failed("cannot load", name, result) : 0;
}

int runSaveGame(CampaignRun& run, const char* name) {
  const int32_t result = run.log.saveCampaign(name);
  return result != 0 ? failed("cannot save", name, result) : 0;
}

// Cannot report a failure; the unnamed parameter keeps the signature the option table needs.
int runDumpState(CampaignRun& run, const char*) {
  std::fputs(dumpCampaignState(run.log).c_str(), stdout);
  return 0;
}
