#pragma once
// The results screen over the darkened battlefield when a scenario ends. In single play it
// reveals the outcome step by step (points, losses, objectives, pilots with their skill
// growth, salvage); in multiplayer it shows everything at once. Closing it ends the scenario
// and moves the mission controller on.

#include <cstdint>
#include <vector>

#include "gui/aObject.h"
#include "platform/Rect.h"

class Mission;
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
  MissionResultsScreen() = default;
  // Destroys the screen first (which ends the scenario when it was shown).
  ~MissionResultsScreen() override;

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

  // Set at init: the screen is laid out for a multiplayer game.
  int32_t multiplayer = 0;
  // The salvage scroll areas and their pressed marks (single player, window coordinates).
  RECT upArrowRect, downArrowRect, trackRect;
  aObject* upArrow = nullptr;
  aObject* downArrow = nullptr;
  // -1 while the up arrow is held, 1 the down arrow, 0 neither.
  int32_t scrollDirection = 0;
  // The panel the salvage view was borrowed from; null while the screen uses a view of its
  // own (no tactical map panel lends one yet).
  aObject* salvageLender = nullptr;
  // The view had no salvage and shows the "none" line.
  int32_t salvageEmpty = 0;

  // Lends the tactical map panel's salvage view to the screen until destroy hands it back,
  // hidden, to `panel`. Without a lent view activate makes an empty one of the screen's own.
  void lendSalvageView(aScrollTextObject* view, aObject* panel);

private:
  // Set by activate: only a screen that was shown ends the scenario when it goes.
  bool activated = false;

  void activateSinglePlayer();
  void activateMultiplayer(bool failure);
  void countLosses();
  void buildPilotResults();
  void drawMultiplayerHeader();
  void runRevealStep();
  void showSalvage();
  void scrollSalvage(int32_t direction);
  void handleLeftDown(aEvent* event);
  void releaseScroll();
};

// After the results screen has ended the scenario: back to logistics, or once the campaign is
// over to the end movies (the feature screen in a demo). Direct mode keeps the state the
// scenario's end chose. The game is unpaused either way.
void moveOnAfterResults(Mission& controller);

// The event routines of the move-on button and the multiplayer pilot switch.
void moveOnButtonHandleEvent(aObject* button, aEvent* event);
void PilotSwitchHandleEvent(aObject* button, aEvent* event);

int ComparePilots(const PilotResult& a, const PilotResult& b);
int CompareCommanders(const CommanderScore& a, const CommanderScore& b);

// 1 from activation to destruction: input goes to the results screen.
extern int32_t EventsToMissionResultsScreen;
