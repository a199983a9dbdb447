// The mission controller's files: the control file, the campaign file (kept open for its
// game segments) and the game segments themselves.

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/VarEzaFile.h"
#include "gui/EventRouter.h"
#include "mission/Mission.h"
#include "mission/MissionCodes.h"
#include "mission/MissionHooks.h"
#include "mission/MissionServices.h"
#include "mission/MissionSettings.h"
#include "world/MasterComponent.h"

namespace {

// Longest campaign file name and movie or scenario name taken, and the buffers that hold them.
constexpr int32_t campaignNameSize = 80;
constexpr int32_t segmentNameSize = 100;
constexpr float defaultWaitTime = 120.0f;
constexpr int32_t componentListRows = 255;

// The file name without drive, folders and extension.
std::string baseName(const char* path) {
  std::string name = path;
  const size_t cut = name.find_last_of("\\/:");
  if (cut != std::string::npos)
    name.erase(0, cut + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos)
    name.erase(dot);
  return name;
}

// "<key><index>" strings of the current block into `names`; 0 or the first failing read's.
int32_t readNames(VarEzaFile& file, const char* key, int32_t count,
                  std::vector<std::string>& names) {
  names.clear();
  char keyName[32];
  char value[segmentNameSize];
  for (int32_t i = 0; i < count; ++i) {
    std::snprintf(keyName, sizeof keyName, "%s%d", key, i);
    const int32_t result = file.readIdString(keyName, value, segmentNameSize);
    if (result != 0) {
      names.clear();
      return result;
    }
    names.emplace_back(value);
  }
  return 0;
}

bool insideNames(int32_t index, const std::vector<std::string>& names) {
  return index >= 0 && static_cast<size_t>(index) < names.size();
}

} // namespace

int32_t Mission::init(const char* name) {
  const std::string base = missionFileBase(name);
  if (globalGameSegment != 0) {
    // Direct mode: the named file is the campaign file; the developer keys are on.
    cheatsOn = 1;
    campaignIni = new VarEzaFile;
    if (campaignIni == nullptr)
      return 3;
    const int32_t result = campaignIni->open((missionPath + base + ".ovt").c_str());
    if (result != 0)
      return result;
    if (const int32_t read = readCampaignFile(true); read != 0)
      return read;
    return SetupNextSegment(globalGameSegment);
  }

  logisticsStart = missionServices.clockMilliseconds();
  if (const int32_t result = readControlFile(base); result != 0)
    return result;
  if (const int32_t result = readCampaignFile(false); result != 0)
    return result;
  loadComponentMasterList();

  if (missionHooks.createLogistics != nullptr)
    missionHooks.createLogistics();

  if (launchedFromLobby != 0) {
    gameState = logisticsPhase;
    Assert(missionHooks.multiplayer != nullptr && missionHooks.multiplayer(), 0,
           " No multiplayer object for the lobby's game ");
    const bool ready = missionHooks.setupLobbyGame != nullptr && missionHooks.setupLobbyGame();
    if (!ready) {
      if (missionHooks.showMainMenu != nullptr)
        missionHooks.showMainMenu();
      if (missionHooks.showLobbyFailure != nullptr)
        missionHooks.showLobbyFailure();
    }
    return 0;
  }
  // A first segment that could never move on would leave the program idle in state 0.
  return SetupNextSegment(globalGameSegment);
}

int32_t Mission::readControlFile(const std::string& base) {
  VarEzaFile control;
  int32_t result = control.open((missionPath + base + ".ovt").c_str());
  if (result != 0)
    return result;
  int32_t numCampaigns = 0;
  if ((result = control.seekBlock("Control")) != 0 ||
      (result = control.readIdLong("NumCampaigns", numCampaigns)) != 0)
    return result;
  // One campaign per control file: a file naming more still plays its first.
  if (numCampaigns > 1)
    std::fprintf(stderr, "%s.ovt names %d campaigns: only Campaign0 is played\n", base.c_str(),
                 numCampaigns);
  char campaignFile[campaignNameSize];
  if ((result = control.seekBlock("Campaign0")) != 0 ||
      (result = control.readIdString("CampaignFile", campaignFile, campaignNameSize)) != 0)
    return result;
  control.close();

  campaignIni = new VarEzaFile;
  if (campaignIni == nullptr)
    return 3;
  return campaignIni->open((missionPath + baseName(campaignFile) + ".ovt").c_str());
}

int32_t Mission::readCampaignFile(bool direct) {
  VarEzaFile& file = *campaignIni;
  int32_t result = 0;
  int32_t size = 0;
  if ((result = file.seekBlock("HeapInfo")) != 0 ||
      (result = file.readIdLong("HeapSize", size)) != 0)
    return result;
  heapSize = static_cast<uint32_t>(size);

  int32_t numMovies = 0;
  if ((result = file.seekBlock("Movies")) != 0 ||
      (result = file.readIdLong("NumMovies", numMovies)) != 0)
    return result;
  if (!direct) {
    // The reader clears a missing key's value, so the optional keys go through locals.
    int32_t demo = 0;
    InDemo = file.readIdBoolean("InDemo", demo) == 0 ? demo : 0;
    if (missionServices.fileExists(developerMarkerFile) ||
        missionServices.fileExists(developerMarkerFileAlt))
      cheatsOn = 1;
  }
  if ((result = readNames(file, "Movie", numMovies, movieNames)) != 0)
    return result;
  float wait = 0.0f;
  waitTime = file.readIdFloat("WaitTime", wait) == 0 ? wait : defaultWaitTime;

  int32_t numScenarios = 0;
  if ((result = file.seekBlock("Scenarios")) != 0 ||
      (result = file.readIdLong("NumScenarios", numScenarios)) != 0)
    return result;
  if (!direct) {
    int32_t last = 0;
    if ((result = file.readIdLong("LastScenario", last)) != 0)
      return result;
    lastScenario = static_cast<uint32_t>(last);
  }
  return readNames(file, "Scenario", numScenarios, scenarioNames);
}

void Mission::loadComponentMasterList() {
  if (MasterComponentList != nullptr)
    return;
  VarEzaFile gameSystem;
  int32_t result = gameSystem.open((missionPath + "gamesys.ovt").c_str());
  Assert(result == 0, static_cast<uint32_t>(result), " Could not open GameSys.Ovt file ");
  result = gameSystem.seekBlock("General");
  Assert(result == 0, static_cast<uint32_t>(result), " Could not find General Block in GameSys ");
  float visualRange = 0.0f, weaponRange = 0.0f, sensorRange = 0.0f;
  result = gameSystem.readIdFloat("MaxVisualRange", visualRange);
  Assert(result == 0, static_cast<uint32_t>(result), " Could not find MaxVisualRange in GameSys ");
  result = gameSystem.readIdFloat("MaxWeaponRange", weaponRange);
  // The ratio of the two ranges scales every weapon: a zero weapon range is as good as none.
  Assert(result == 0 && weaponRange != 0.0f, static_cast<uint32_t>(result),
         " Could not find MaxWeaponRange in GameSys ");
  result = gameSystem.readIdFloat("BaseSensorRange", sensorRange);
  Assert(result == 0, static_cast<uint32_t>(result), " Could not find BaseSensorRange in GameSys ");
  gameSystem.close();
  result = initMasterComponentListEXCEL((objectPath + "compbas.csv").c_str(), componentListRows,
                                        visualRange / weaponRange, sensorRange);
  Assert(result == 0, static_cast<uint32_t>(result), " Could not load compBas.csv ");
}

int32_t Mission::SetupNextSegment(int32_t segment) {
  if (campaignIni == nullptr)
    return ovtNoBlock;
  char block[32];
  std::snprintf(block, sizeof block, "GameSegment%d", segment);
  int32_t state = 0, movie = 0, scenarioIndex = 0, next = 0;
  int32_t result = 0;
  if ((result = campaignIni->seekBlock(block)) != 0 ||
      (result = campaignIni->readIdLong("GameState", state)) != 0 ||
      (result = campaignIni->readIdLong("SmackerMovieId", movie)) != 0 ||
      (result = campaignIni->readIdLong("ScenarioId", scenarioIndex)) != 0 ||
      (result = campaignIni->readIdLong("NextGameState", next)) != 0)
    return result;
  const bool direct = globalGameSegment != 0;
  if (direct)
    state = startScenarioState;

  // A segment must be able to move on: the states that wait for an index need one, and every
  // index must name an entry of its array.
  const bool waitsForMovie = state == segmentStart || state == startSmacker;
  if ((waitsForMovie && movie == -1) || (state == startScenarioState && scenarioIndex == -1) ||
      (movie != -1 && !insideNames(movie, movieNames)) ||
      (scenarioIndex != -1 && !insideNames(scenarioIndex, scenarioNames)) ||
      (!direct && !insideNames(static_cast<int32_t>(lastScenario), scenarioNames)))
    return missionBadSegment;

  gameState = static_cast<uint32_t>(state);
  smackerMovieId = movie;
  scenarioId = scenarioIndex;
  nextGameState = static_cast<uint32_t>(next);
  if (!direct && missionHooks.getCurrentMission != nullptr)
    missionHooks.getCurrentMission();
  return 0;
}
