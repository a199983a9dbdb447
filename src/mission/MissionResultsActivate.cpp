// Showing the results screen when the scenario ends: the world is stopped, the result picture
// chosen, and in single play the loss counts, the pilot records with their skill growth and the
// points earned are worked out for the reveal.

#include <algorithm>
#include <cstdio>

#include "ai/VornRider.h"
#include "app/aSystem.h"
#include "gui/CursorThread.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aButton.h"
#include "gui/aCallback.h"
#include "gui/aPort.h"
#include "gui/aTextScroll.h"
#include "mission/InterfaceObject.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/MissionResultsDrawing.h"
#include "mission/MissionResultsExperience.h"
#include "mission/MissionResultsScreen.h"
#include "mission/Scenario.h"
#include "world/Fire.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/SensorSystem.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t screenDepth = 95;
constexpr int32_t firstObjectiveLineY = 146;
constexpr int32_t deadPilot = 4;
constexpr int32_t announceWon = 18;
constexpr int32_t announceLost = 11;

void dropCallback(aCallback*& callback) {
  if (callback == nullptr)
    return;
  if (application != nullptr)
    application->removeCallback(callback);
  delete callback;
  callback = nullptr;
}

int32_t homeSide() { return homeTeam != nullptr ? homeTeam->alignment : 0; }

// The lost units of one side's list: every disabled or destroyed unit but infantry, and
// those of them that are walking machines (only the player's own when ownOnly is set).
void countList(ObjectQueueNode* list, bool ownOnly, int32_t& units, int32_t& vorns) {
  if (list == nullptr)
    return;
  for (BaseObject* object = list->head; object != nullptr; object = object->next) {
    auto* unit = dynamic_cast<GameObject*>(object);
    if (unit == nullptr || unit->isDisabled() == 0 || unit->isMarine() != 0)
      continue;
    ++units;
    if (unit->objectClass != BattleVornClass)
      continue;
    auto* mover = dynamic_cast<Mover*>(unit);
    if (!ownOnly || (mover != nullptr && mover->getLocalMoverIndex() >= 0))
      ++vorns;
  }
}

// The one rule that picks the pilots the single-player screen shows: the player's own, in an
// awake walking machine that this machine drives.
bool isPlayersPilot(VornRider* pilot) {
  Mover* unit = pilot->vehicle;
  return pilot->onHomeTeam() != 0 && unit != nullptr && unit->getLocalMoverIndex() >= 0;
}

bool inAwakeWalkingMachine(VornRider* pilot) {
  Mover* unit = pilot != nullptr ? pilot->vehicle : nullptr;
  return unit != nullptr && unit->objectClass == BattleVornClass && unit->getAwake() != 0;
}

// The mission's experience: sensor contacts and piloting feed their pools, and after a won
// mission every skill takes what its points pay for.
void gainExperience(VornRider* pilot, PilotResult& record, bool won) {
  Mover* unit = pilot->vehicle;
  if (unit->getSensor() != nullptr)
    pilot->skillPoints[sensorsSkill] =
        static_cast<float>(unit->getSensor()->totalFound) * SensorSkill;
  pilot->skillPoints[pilotingSkill] += pilot->skillValues[pilotingSkill];
  record.oldRank = pilot->rank;
  for (int32_t j = 0; j < 4; ++j) {
    record.oldSkills[j] = truncatedValue(pilot->skillValues[j]);
    if (!won)
      continue;
    if (spendSkillPoints(pilot->skillValues[j], pilot->skillPoints[j], MaxPilotSkill) > 0)
      pilot->skills[j] = static_cast<int8_t>(
          std::clamp(truncatedValue(pilot->skillValues[j]), int32_t{INT8_MIN}, int32_t{INT8_MAX}));
  }
  pilot->calcRank();
  // Skills only rise, so the rank cannot fall unless the rank weights are odd; that is worth a
  // line in the log, not the end of the program.
  if (pilot->rank < record.oldRank)
    std::fprintf(stderr, " Results: pilot %s dropped from rank %d to %d\n",
                 pilot->name != nullptr ? pilot->name : "?", static_cast<int>(record.oldRank),
                 static_cast<int>(pilot->rank));
  record.sortKey = pilotSortKey(pilot->rank, pilot->name);
}

} // namespace

int32_t MissionResultsScreen::activate() {
  EventsToMissionResultsScreen = 1;
  skipReveal = 0;

  // The world stops here: its frame callback and the interface's go.
  dropCallback(interfaceUpdateCallback);
  dropCallback(scenarioCallback);
  if (theInterface != nullptr)
    theInterface->HideTags();

  // The standard cursor while the screen is up, and no object keeps the mouse.
  SetCurrentCursor(0);
  if (guiInput.grab != nullptr)
    guiRelease();

  listY = firstObjectiveLineY;
  revealIndex = 0;
  revealStep = 0;
  nextRevealTick = revealTickAt(MouseTicks.load());

  setDepth(screenDepth);
  if (screenWindow != nullptr)
    screenWindow->addChild(this);
  ShowGUIWindow(-1);

  const int32_t side = homeSide();
  bool failure = false;
  if (multiplayer != 0) {
    failure = scenarioResult == 3 || (scenarioResult == 1 && side == -1) ||
              (scenarioResult == 2 && side == 1);
  } else {
    // Results 1 to 3 are all lost, 3 included: the failure picture and its button pictures.
    failure = scenarioResult <= 3;
  }
  if (resultArt != nullptr) {
    if (multiplayer != 0)
      resultArt->init(failure ? "mr_mf00.tga" : "mrm_ms00.tga");
    else if (failure)
      resultArt->init("mr_mf00.tga");
  }
  if (moveOnButton != nullptr) {
    if (multiplayer == 0 && failure) {
      moveOnButton->setUpPicture("mr_mf01.tga");
      moveOnButton->setDownPicture("mr_mf02.tga");
    }
    moveOnButton->draw();
  }
  if (resultArt != nullptr && port() != nullptr)
    resultArt->copyTo(port()->frame(), 4, 4, 0);
  delete resultArt;
  resultArt = nullptr;

  if (multiplayer != 0)
    activateMultiplayer(failure);
  else
    activateSinglePlayer();

  // A multiplayer player who chose to leave quits the session now; the multiplayer layer marks
  // its scenario as started itself once it has a hook for it.
  if (mission != nullptr && mission->endMissionFlag != 0 && missionHooks.multiplayer != nullptr &&
      missionHooks.multiplayer() && missionHooks.sessionExists != nullptr &&
      missionHooks.sessionExists() && missionHooks.leaveSession != nullptr)
    missionHooks.leaveSession();
  somethingOnFire = 0;
  scenarioEnded = 0;
  activated = true;
  return 0;
}

void MissionResultsScreen::activateSinglePlayer() {
  countLosses();
  buildPilotResults();

  int64_t points = 0;
  if (scenario != nullptr)
    for (int32_t i = 0; i < objectiveRecords; ++i) {
      const ObjectiveRecord& record = scenario->objectives.record(i);
      if (record.status == 1)
        points += record.points;
    }
  totalPoints = static_cast<int32_t>(std::clamp<int64_t>(points, 0, INT32_MAX));

  if (salvageView == nullptr) {
    salvageView = new aScrollTextObject;
    if (salvageView != nullptr && salvageView->init(10, 347, 196, 89) != 0) {
      salvageView->destroy();
      delete salvageView;
      salvageView = nullptr;
    }
  } else if (salvageView->parent() != nullptr) {
    salvageView->parent()->removeChild(salvageView);
  }
  if (salvageView != nullptr) {
    addChild(salvageView);
    salvageView->moveTo(10, 347, 0);
    salvageView->resize(196, 89);
    salvageView->ShowGUIWindow(0);
  }

  announce(scenarioResult > 3 ? announceWon : announceLost);
}

void MissionResultsScreen::countLosses() {
  enemyUnitsLost = enemyVornsLost = enemyPilotsKilled = homeUnitsLost = homeVornsLost = 0;
  countList(keshVornList, false, enemyUnitsLost, enemyVornsLost);
  countList(aurelPactVornList, true, homeUnitsLost, homeVornsLost);
}

void MissionResultsScreen::buildPilotResults() {
  pilotResults.clear();
  if (scenario == nullptr)
    return;
  const bool won = scenarioResult > 3;
  const int32_t side = homeSide();
  const size_t last = std::min<size_t>(
      scenario->numWarriors, scenario->warriors.empty() ? 0 : scenario->warriors.size() - 1);
  for (size_t i = 1; i <= last; ++i) {
    VornRider* pilot = scenario->warriors[i];
    if (!inAwakeWalkingMachine(pilot))
      continue;
    if (pilot->onHomeTeam() == 0) {
      if (pilot->getSide() != side && pilot->status == deadPilot)
        ++enemyPilotsKilled;
      continue;
    }
    if (!isPlayersPilot(pilot))
      continue;
    PilotResult record;
    record.pilot = pilot;
    gainExperience(pilot, record, won);
    pilotResults.push_back(record);
  }
  std::stable_sort(
      pilotResults.begin(), pilotResults.end(),
      [](const PilotResult& a, const PilotResult& b) { return ComparePilots(a, b) < 0; });
}
