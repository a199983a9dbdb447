/*
 * Carries a campaign mission from deployment to the merge of its outcome. The launch fills the
 * drop slots and has the controller prepare the scenario; both merges end in mergeResults, which
 * sets the next mission and reloads the start file. They take the mission's number from
 * lastLogisticsMissionState but its name from currentMissionIndex, so the two must agree;
 * runPlayed sets both when the launch was made by another process. The global mission supplies the
 * scenario names, and its scenarioId is kept in step with the index.
 */
#include "CampaignLaunch.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "mission/Mission.h"
#include "mission/Scenario.h"

namespace {

// Returns 1 so that a caller can report and leave in one statement. The cast shows a negative code
// as its 32-bit pattern, -1 as 0xFFFFFFFF.
int failed(const char* what, int32_t code) {
  std::fprintf(stderr, "campaign: %s: 0x%08X %s\n", what, static_cast<uint32_t>(code),
               logisticsErrorText());
  return 1;
}

// An empty name means there is no mission list or the index lies outside it; callers test for that
// before using the name.
std::string currentScenario(const Logistics& log) {
  if (mission == nullptr || log.currentMissionIndex < 0 ||
      static_cast<size_t>(log.currentMissionIndex) >= mission->scenarioNames.size())
    return {};
  return mission->scenarioNames[static_cast<size_t>(log.currentMissionIndex)];
}

// The fixed drop plan: every Ready Area walking machine with the pilot of its place, then the
// vehicles, into the open slots in slot order.
void deployReadyArea(Logistics& log) {
  int32_t slot = 0;
  // Hands out each enabled slot once, or -1 when none is left. With slots 0 closed and 1 and 2
  // open, the first call returns 1 and leaves slot at 2. Both loops share the counter, so vehicles
  // go on after the last walking machine.
  const auto nextOpen = [&] {
    while (slot < dropSlotCount && log.dropSlots[slot].enabled == 0)
      ++slot;
    return slot < dropSlotCount ? slot++ : -1;
  };
  int32_t unit = 0;
  for (LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next, ++unit) {
    if (u->pilotIndex < 0 && unit < log.assignedWarriors->count)
      log.setPilot(unit, unit);
    // Tested again because there may be fewer pilots than units; a unit still without one is
    // passed over before it uses up a slot.
    if (u->pilotIndex < 0)
      continue;
    if (const int32_t s = nextOpen(); s >= 0) {
      log.dropSlots[s].vorn = u;
      u->deployed = 1;
    }
  }
  for (LogVehicle* v = log.readyVehicles->head; v != nullptr; v = v->next)
    if (const int32_t s = nextOpen(); s >= 0) {
      log.dropSlots[s].vehicle = v;
      v->deployed = 1;
    }
  log.refreshDropSlots();
}

} // namespace

int runLaunch(CampaignRun& run, const char*) {
  Logistics& log = run.log;
  if (mission != nullptr)
    mission->scenarioId = log.currentMissionIndex;
  const std::string name = currentScenario(log);
  if (name.empty())
    return failed("no mission to launch", 0);
  if (const int32_t result = log.getCurrentMission(); result != 0)
    return failed("cannot read the mission", result);
  deployReadyArea(log);
  // Creates missing parent folders as well and does nothing when the folder is already there.
  std::filesystem::create_directories(saveTempPath);
  if (const int32_t result = log.prepareScenario(name.c_str(), "bridge"); result != 0)
    return failed("cannot launch", result);
  std::printf("launched %s: bridge, start%d\n", name.c_str(), log.currentMissionIndex + 1);
  return 0;
}

namespace {

// "won" or "lost" into `won`; false for anything else.
bool readOutcome(const char* outcome, bool& won) {
  // won is false for "lost" and for a bad word alike; only the return value tells them apart.
  won = outcome != nullptr && std::strcmp(outcome, "won") == 0;
  return won || (outcome != nullptr && std::strcmp(outcome, "lost") == 0);
}

// Reloads the launch's start file; a won mission's results file merges into it and the
// campaign moves on to the next mission.
int mergeResults(Logistics& log, int32_t played, const std::string& name, bool won) {
  // The index moves before the reload, but the file name stays with the mission played: for played
  // 1, a win sets index 2 and a loss keeps 1, and both load start2.
  log.currentMissionIndex = won ? played + 1 : played;
  if (mission != nullptr)
    mission->scenarioId = log.currentMissionIndex;
  char start[32];
  std::snprintf(start, sizeof start, "start%d", played + 1);
  if (const int32_t result = log.loadCampaign(start, ".pkk", won ? 0 : 1, 0); result != 0)
    return failed("cannot reload the start file", result);
  std::printf("merged %s (%s)\n", name.c_str(), won ? "won" : "lost");
  return 0;
}

} // namespace

int runMerge(CampaignRun& run, const char* outcome) {
  Logistics& log = run.log;
  bool won = false;
  if (!readOutcome(outcome, won))
    return failed("--merge takes won or lost", 0);
  const int32_t played = log.lastLogisticsMissionState;
  const std::string name = currentScenario(log);
  if (played < 0 || name.empty())
    return failed("no launched mission to merge", 0);
  // A mission without survivors: the points of its result and nothing else.
  Scenario ended;
  // The writer runs with the empty local scenario in the global's place. The old pointer goes back
  // before the result is checked, so no return leaves the global pointing at a destroyed local.
  Scenario* saved = scenario;
  scenario = &ended;
  scenarioResult = won ? 4 : 2;
  const int32_t written = MissionLogisticsBridge().missionResultsStartingOvtWriter(name.c_str());
  scenario = saved;
  if (written != 0)
    return failed("cannot write the results", written);
  return mergeResults(log, played, name, won);
}

int runPlayed(CampaignRun& run, const char* name) {
  if (mission == nullptr || name == nullptr)
    return failed("--played names a scenario list entry", 0);
  for (size_t i = 0; i < mission->scenarioNames.size(); ++i)
    if (mission->scenarioNames[i] == name) {
      // All three numbers are set together, so a later merge finds the same mission by number and
      // by name. The first exact match wins.
      run.log.lastLogisticsMissionState = static_cast<int32_t>(i);
      run.log.currentMissionIndex = static_cast<int32_t>(i);
      mission->scenarioId = static_cast<int32_t>(i);
      return 0;
    }
  return failed("--played names no mission of the campaign", 0);
}

// Unlike runMerge it writes no results, and it wants the results file to exist for a lost mission
// as well as a won one.
int runMergeResults(CampaignRun& run, const char* outcome) {
  Logistics& log = run.log;
  bool won = false;
  if (!readOutcome(outcome, won))
    return failed("--merge-results takes won or lost", 0);
  const int32_t played = log.lastLogisticsMissionState;
  const std::string name = currentScenario(log);
  if (played < 0 || name.empty())
    return failed("no launched mission to merge", 0);
  // The played mission's own file: merging without it would only reload the start file.
  if (!std::filesystem::exists(savePath + name + ".pkk"))
    return failed(("no results file " + name + ".pkk").c_str(), 0);
  return mergeResults(log, played, name, won);
}
