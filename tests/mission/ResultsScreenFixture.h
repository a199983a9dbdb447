#pragma once
// The results screen on a fake mission: a scenario object filled by hand (never initialised),
// two teams, side unit lists and pilots in stand-in walking machines, small pictures of the
// screen's art written to a folder of the test's own, a string table of the screen's texts,
// the sample fonts, a darkening table that halves every colour index, and the mission hooks
// recording the sounds. Nothing of the world is built: a battle is not needed to show its end.
//
// Frames are composed as the display update composes them: every child of the root window
// shows itself in depth order, the battlefield (a striped full-screen window) first.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ai/VornRider.h"
#include "mission/Mission.h"
#include "mission/MissionResultsScreen.h"
#include "mission/Scenario.h"
#include "render/Palette.h"
#include "support/GuiFixture.h"
#include "support/TestFiles.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"

namespace resultstest {

// A unit as the screen sees it: class, awake flag, status, the local mover index, a name.
class StandInUnit : public Mover {
public:
  const char* getIfaceName() override { return label.c_str(); }
  int32_t isMarine() override { return marine; }

  std::string label;
  int32_t marine = 0;
  std::vector<ArmorLocation> armour;
};

struct PilotSetup {
  const char* name = "Pilot";
  bool home = true;
  int32_t unitClass = BattleVornClass;
  bool awake = true;
  int32_t localIndex = 0; // -1: not driven on this machine
  float skills[4] = {50, 50, 50, 50};
  float points[4] = {0, 0, 0, 0};
  int32_t status = 0;
  float wounds = 0.0f;
  int32_t kills = 0;
  int32_t unitStatus = 0;
  int32_t commander = 0;
};

struct ObjectiveSetup {
  const char* name;
  int32_t type;
  int32_t status;
  int32_t points;
};

// Colours of the fixture's pictures, so a frame shows which picture went where.
inline constexpr uint8_t backgroundColour = 40;
inline constexpr uint8_t successArtColour = 41;
inline constexpr uint8_t failureArtColour = 42;
inline constexpr uint8_t multiplayerBackgroundColour = 49;
inline constexpr uint8_t multiplayerSuccessColour = 50;

class ResultsScreenFixture : public guitest::GuiFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override;
  void TearDown() override;

  // Objectives as the scenario file declares them; the records after them stay free.
  void setObjectives(const std::vector<ObjectiveSetup>& objectives);
  // The free record after the declared ones becomes the done bonus worth `points`.
  void addBonus(int32_t points);
  VornRider* addPilot(const PilotSetup& entry);
  // A unit in a side list without a pilot (for the loss counts).
  StandInUnit* addUnit(bool kesh, int32_t unitClass, int32_t status, int32_t localIndex,
                       int32_t marine = 0);

  // A screen made as the mission controller makes it (the game mode taken from the hooks).
  MissionResultsScreen* makeScreen();
  // The battlefield window, then the screen activated over it.
  MissionResultsScreen* showScreen();
  void composeFrame();
  // Passes until the reveal is done (one tick a pass).
  void runReveal(MissionResultsScreen* screen);
  // Escape delivered to the screen.
  void pressEscape(MissionResultsScreen* screen);

  // The composed frame as text: runs of two-digit hex indices, equal rows joined.
  std::string frameText() const;

  static std::vector<int32_t> effects;
  static std::vector<int32_t> bites;
  static bool multiplayerGame;
  static bool lobbyGame;

  testsupport::TempFolder folder{"ironvale-results-"};
  Scenario* fakeScenario = nullptr;
  Mission controller;
  Team home;
  Team enemy;
  ObjectQueueNode keshList;
  ObjectQueueNode aurelList;
  std::deque<StandInUnit> units;
  std::vector<VornRider*> pilots;
  std::deque<std::string> names;
  aObject* battlefield = nullptr;
  Palette darkening;
  std::vector<uint8_t> darkeningTables;
  MissionResultsScreen* screen = nullptr;

private:
  void writeArt();
  void writeStrings();
  void linkUnit(StandInUnit& unit, bool kesh);

  std::string savedArtPath;
  float savedMax = 0, savedMin = 0, savedSensor = 0, savedScale[4] = {};
};

} // namespace resultstest
