#pragma once
// The results screen over the darkened battlefield when a scenario ends. In single play it
// reveals the outcome step by step (points, losses, objectives, pilots with their skill
// growth, salvage); in multiplayer it shows everything at once. Closing it ends the scenario
// and moves the mission controller on.

#include <cstdint>
#include <vector>

#include "gui/aObject.h"

class VornRider;
class aButton;
class aPort;
class aScrollTextObject;
class aToolButton;

struct PilotResult {
  VornRider* pilot = nullptr;
  int32_t oldSkills[4] = {};
  int32_t oldRank = 0;
  int32_t sortKey = 0;
};

struct CommanderScore {
  int32_t commanderId = 0;
  int32_t score = -1;
};

class MissionResultsScreen : public aObject {
public:
  int32_t init();
  int32_t activate();
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void display() override;

  void drawRPs();
  void drawStats();
  void drawObjectives();
  void drawPilots();
  void drawMPPilots(int homeSide);
  void drawMPObjectives();

  int32_t revealStep = 0;
  int32_t revealIndex = 0;
  int32_t listY = 0;
  aScrollTextObject* salvageView = nullptr;
  aPort* doneMark = nullptr;
  aPort* failedMark = nullptr;
  aPort* resultArt = nullptr;
  aButton* moveOnButton = nullptr;
  aToolButton* pilotSwitch = nullptr;
  std::vector<PilotResult> pilotResults;
  int32_t enemyUnitsLost = 0, enemyVornsLost = 0, enemyPilotsKilled = 0, homeUnitsLost = 0,
          homeVornsLost = 0;
  int32_t totalPoints = 0;
  uint32_t nextRevealTick = 0;
  int32_t secondaryHeadingShown = 0;
  int32_t skipReveal = 0;
  int32_t scenarioEnded = 0;
};

int ComparePilots(const PilotResult& a, const PilotResult& b);
int CompareCommanders(const CommanderScore& a, const CommanderScore& b);

// 1 from activation to destruction: input goes to the results screen.
extern int32_t EventsToMissionResultsScreen;
