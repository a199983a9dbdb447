// Builds a headless logistics controller on a data folder and prints its state: the first
// sample mission's drop zones, the multiplayer offer, every profile of the offer lists owned,
// some moved into the Ready Area with pilots and drop slots.
//
//   campaign DATAFOLDER
//
// Profiles a reader refuses are listed on stderr with their code; the run fails only when the
// controller cannot start or the mission cannot be read.
//
// With options it works on the campaign files of the data folder's save folder instead, each
// option in the order given (CampaignOptions.h):
//
//   campaign DATAFOLDER --new --save NAME --load NAME --dump
//   campaign DATAFOLDER --new --launch --merge won|lost --dump
//   campaign DATAFOLDER --load NAME --played MISSION --merge-results won|lost --launch

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "CampaignDump.h"
#include "CampaignLaunch.h"
#include "CampaignOptions.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "gui/GuiGlobals.h"
#include "mission/Mission.h"
#include "mission/ScenarioFolders.h"

namespace {

std::vector<std::string> namesIn(const std::string& path) {
  std::vector<std::string> names;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty())
      names.push_back(line);
  }
  return names;
}

int fail(const char* what, int32_t code) {
  std::fprintf(stderr, "campaign: %s: 0x%08X %s\n", what, static_cast<uint32_t>(code),
               logisticsErrorText());
  return 1;
}

void refused(const char* kind, const std::string& name, int32_t code) {
  if (code != 0)
    std::fprintf(stderr, "campaign: %s %s refused: 0x%08X %s\n", kind, name.c_str(),
                 static_cast<uint32_t>(code), logisticsErrorText());
}

// Some of every list into the Ready Area, pilots into the units, units into the open slots.
void fillReadyArea(Logistics& log) {
  int32_t n = 0;
  for (LogVorn* u = log.ownedVorns->head; u != nullptr; u = u->next, ++n)
    u->assigned = n % 3 == 0 ? 1 : 0;
  n = 0;
  for (LogVehicle* v = log.ownedVehicles->head; v != nullptr; v = v->next, ++n)
    v->assigned = n == 0 ? 1 : 0;
  n = 0;
  for (LogWarrior* p = log.roster->head; p != nullptr; p = p->next, ++n)
    p->assigned = n % 2 == 0 && p->status != warriorDeadStatus ? 1 : 0;
  log.reorderVorns();
  log.reorderVehicles();
  log.reorderWarriors();
  for (int32_t unit = 0; unit < log.readyVorns->count; ++unit)
    log.setPilot(unit, unit < log.assignedWarriors->count ? unit : -1);

  int32_t slot = 0;
  const auto nextOpen = [&] {
    while (slot < dropSlotCount && log.dropSlots[slot].enabled == 0)
      ++slot;
    return slot < dropSlotCount ? slot++ : -1;
  };
  for (LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next)
    if (const int32_t s = nextOpen(); s >= 0) {
      log.dropSlots[s].vorn = u;
      u->deployed = 1;
    }
  for (LogVehicle* v = log.readyVehicles->head; v != nullptr; v = v->next)
    if (const int32_t s = nextOpen(); s >= 0) {
      log.dropSlots[s].vehicle = v;
      v->deployed = 1;
    }
  log.refreshDropSlots();
  // What the repair screen shows of each unit: its pilot's worth and its readiness.
  for (LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next) {
    u->calcPilotModifier();
    u->calcStatus();
  }
}

struct Option {
  const char* name;
  bool takesName;
  int (*run)(CampaignRun& run, const char* name);
};

const Option options[] = {
    {"--new", false, runNewCampaign}, {"--load", true, runLoadGame},
    {"--save", true, runSaveGame},    {"--dump", false, runDumpState},
    {"--launch", false, runLaunch},   {"--merge", true, runMerge},
    {"--played", true, runPlayed},    {"--merge-results", true, runMergeResults},
};

const Option* findOption(const char* name) {
  for (const Option& option : options)
    if (std::strcmp(option.name, name) == 0)
      return &option;
  return nullptr;
}

int usage() {
  std::fprintf(stderr, "usage: campaign DATAFOLDER [--new] [--load NAME] [--save NAME] [--dump] "
                       "[--launch] [--merge won|lost] [--played MISSION] "
                       "[--merge-results won|lost]\n");
  return 2;
}

// Runs the options in order on a controller of the data folder's campaign.
int runOptions(Logistics& log, const std::string& folder, int argc, char** argv) {
  savePath = folder + "/data/save/";
  saveTempPath = savePath + "temp/";
  if (const int32_t result = log.init(); result != 0)
    return fail("the controller cannot start", result);
  CampaignRun run{log, folder};
  int status = 0;
  for (int i = 2; i < argc && status == 0; ++i) {
    const Option* option = findOption(argv[i]);
    const char* name = option != nullptr && option->takesName && i + 1 < argc ? argv[++i] : nullptr;
    if (option == nullptr || (option->takesName && name == nullptr)) {
      status = usage();
      break;
    }
    status = option->run(run, name);
  }
  log.destroy();
  if (status == 0 && log.heapFreeAtRelease != log.heapFreeAtStart) {
    std::fprintf(stderr, "campaign: %u bytes left on the logistics heap\n",
                 log.heapFreeAtStart - log.heapFreeAtRelease);
    return 1;
  }
  return status;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc > 2 && findOption(argv[2]) == nullptr))
    return usage();
  const std::string folder = argv[1];
  useDataFolder(folder);
  std::snprintf(artPath, sizeof artPath, "%s/data/art/", folder.c_str());
  if (LogisticsHeapSize == 0)
    LogisticsHeapSize = 16777215;
  // The units' and pilots' display names come from the string table.
  LoadStringTable((folder + "/data/strings.txt").c_str());

  // The offer and the readers go by the master component list, as in the game.
  Mission play;
  play.scenarioNames = {"sample1", "sample2", "sample3"};
  play.scenarioId = 0;
  mission = &play;
  play.loadComponentMasterList();
  if (argc > 2) {
    Logistics log;
    const int status = runOptions(log, folder, argc, argv);
    mission = nullptr;
    return status;
  }

  Logistics log;
  if (const int32_t result = log.init(); result != 0)
    return fail("the controller cannot start", result);
  log.currentMissionIndex = 0;
  if (const int32_t result = log.getCurrentMission(); result != 0) {
    log.destroy();
    return fail("the first sample mission cannot be read", result);
  }
  refused("offer", "qypur", log.setUpMPPurchasing("qypur"));

  const std::string profiles = folder + "/data/missions/profiles/";
  for (const std::string& name : namesIn(profiles + "netvorns.rsp"))
    refused("walking machine", name, log.ownedVorns->addVorn(name.c_str(), 0, 1, 0));
  for (const std::string& name : namesIn(profiles + "netvhcls.rsp"))
    refused("vehicle", name, log.ownedVehicles->addVehicle(name.c_str(), 0, 1));
  for (const std::string& name : namesIn(profiles + "netwars.rsp"))
    refused("pilot", name, log.roster->addWarrior(name.c_str(), 1));
  fillReadyArea(log);

  dumpLogistics(log, stdout);
  std::fprintf(stdout, "requiredAssigned %d\n", log.requiredAssigned());
  log.destroy();
  mission = nullptr;
  // Every record, list and text of the phase must have gone before the heap was released.
  if (log.heapFreeAtRelease != log.heapFreeAtStart) {
    std::fprintf(stderr, "campaign: %u bytes left on the logistics heap\n",
                 log.heapFreeAtStart - log.heapFreeAtRelease);
    return 1;
  }
  return 0;
}
