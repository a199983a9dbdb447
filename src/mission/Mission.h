#pragma once
// The mission controller: reads the campaign's control and campaign files, runs the game-state
// machine once a frame (movies, the logistics phase, the start of a scenario, the running
// scenario, the results screen, the end of the program), starts and ends scenarios, and keeps
// the in-mission window layout. Main thread only; one controller (`mission`).

#include <cstdint>
#include <string>
#include <vector>

class MissionResultsScreen;
class aCallback;
class VarEzaFile;

// Game states; the ones not named do nothing.
enum MissionState : uint32_t {
  segmentStart = 0,
  logisticsPhase = 3,
  resultsShowing = 6,
  scenarioRunning = 7,
  smackerPlaying = 8,
  startSmacker = 10,
  startScenarioState = 11,
  startAvi = 12,
  aviPlaying = 13,
  quitGame = 16,
  featureScreenState = 20,
};

class Mission {
public:
  Mission() = default;
  Mission(const Mission&) = delete;
  Mission& operator=(const Mission&) = delete;

  int32_t init();
  // Reads "<missions>/<name>.ovt" (the control file, or in direct mode the campaign file
  // itself); 0 or the failing read's code.
  int32_t init(const char* name);
  int32_t SetupNextSegment(int32_t segment);
  int32_t run();
  void StartScenario(const char* name);
  void EndScenario();
  void destroy();
  void saveWindowStatus();
  void loadWindowStatus();

  // Closes the results screen when a close was asked for (see closeResultsRequested).
  void closeRequestedResults();
  // The first mission file read: the control file, or in direct mode the campaign file.
  int32_t readControlFile(const std::string& base);
  // The campaign file's blocks from "HeapInfo" on; direct mode skips what it does not use.
  int32_t readCampaignFile(bool direct);
  // The game-system ranges and the component master list, when the list is not loaded.
  void loadComponentMasterList();
  // Back to the logistics phase: the display reset (full screen), state 3, the mission's
  // briefing data (outside direct mode).
  void backToLogistics();
  // The movie at smackerMovieId with `extension`; empty when the index is outside the names.
  std::string moviePath(const char* extension) const;
  void runFeatureScreen();
  // States 12 and 13: an AVI movie's start and its end.
  void runAviStart();
  void runAviEnd();

  uint32_t gameState = 0;
  MissionResultsScreen* resultsScreen = nullptr;
  aCallback* runCallback = nullptr;
  int32_t smackerMovieId = -1;
  std::vector<std::string> movieNames;
  int32_t scenarioId = -1;
  std::vector<std::string> scenarioNames;
  uint32_t heapSize = 0;
  VarEzaFile* campaignIni = nullptr;
  float waitTime = 120.0f;
  int32_t endMissionFlag = 0;
  // A close asked for from inside an event routine (the results screen's button, its timer):
  // carried out at the start of the next run, outside any window's handleEvent.
  bool closeResultsRequested = false;
};

extern Mission* mission;
extern uint32_t nextGameState;
extern int32_t gameOver;
extern int32_t InDemo;
extern int32_t cheatsOn;
extern uint32_t lastScenario;
extern int32_t playingLogisticsMusic;
extern int32_t featureMusicPlaying;
extern float totalLogisticsTime;
extern float totalScenarioTime;
extern aCallback* scenarioCallback;
extern aCallback* interfaceUpdateCallback;
// Milliseconds of the monotonic clock at the start and the end of the last logistics phase.
extern int64_t logisticsStart;
extern int64_t logisticsEnd;

// The mission files' folder is missionPath; names are given without ".ovt" (a trailing
// ".ovt" is dropped, in any letter case).
std::string missionFileBase(const char* name);
// Takes a per-frame callback out of the application's table, frees it and clears the pointer;
// nothing for a null one. Every owner of a mission callback ends it through here, so it is
// freed once whoever tries first.
void releaseMissionCallback(aCallback*& callback);
// The folder of "windows.ovt": the user's settings folder unless a test names another.
extern std::string windowStatusFolder;

// The per-frame callbacks.
void RunMission();
void playScenario();
