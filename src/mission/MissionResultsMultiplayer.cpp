// The multiplayer page of the results screen, shown whole at activation: the best pilot, the
// loss counts, the mission time, a score line per player, the pilot panel of either side and
// the home side's primary objectives. A lobby-launched game closes it after 90 seconds.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/VornRider.h"
#include "app/AppFonts.h"
#include "gui/aPort.h"
#include "gui/aTimerManager.h"
#include "mission/MissionHooks.h"
#include "mission/MissionResultsDrawing.h"
#include "mission/MissionResultsExperience.h"
#include "mission/MissionResultsScreen.h"
#include "mission/Scenario.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// This id must match autoCloseTimer in MissionResultsScreen.cpp, where handleEvent compares the
// timer event's data1 with it; 4 and 5 are taken there by the scroll timers.
constexpr int16_t autoCloseTimer = 10;
constexpr int32_t autoCloseMs = 90000;
constexpr int32_t commanderCount = 6;
constexpr int32_t deadPilot = 4;
constexpr int32_t announceWon = 18;
constexpr int32_t announceLost = 11;
constexpr int32_t stringFriendly = 182;
constexpr int32_t stringEnemy = 183;
constexpr int32_t firstObjectiveLineY = 285;
constexpr int32_t nameWidth = 104;
constexpr uint8_t boxColour = 18;
constexpr uint8_t iconBoxColour = 16;
// Top to bottom order of the skill rows in a pilot slot; drawMPPilots puts row r at y + 24 + 9 *
// r, so sensors, row 3, lands at y + 51.
constexpr int32_t barSkills[4] = {gunnerySkill, pilotingSkill, jumpingSkill, sensorsSkill};

// Pairs a counter of the screen with the row it is printed on, so that one loop in
// drawMultiplayerHeader prints all the losses.
struct LossLine {
  int32_t MissionResultsScreen::*count;
  int32_t y;
};
constexpr LossLine lossLines[5] = {{&MissionResultsScreen::enemyUnitsLost, 100},
                                   {&MissionResultsScreen::enemyVornsLost, 112},
                                   {&MissionResultsScreen::enemyPilotsKilled, 124},
                                   {&MissionResultsScreen::homeUnitsLost, 136},
                                   {&MissionResultsScreen::homeVornsLost, 148}};

int32_t homeSide() { return homeTeam != nullptr ? homeTeam->alignment : 0; }

// Saturates instead of wrapping, so an extreme total still sorts at the correct end.
int32_t clampToInt(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// What the unit has lost: armour once, internal structure twice, each location cut to whole
// points.
int64_t damageTaken(Mover* unit) {
  int64_t sum = 0;
  if (unit->armorLocations != nullptr)
    for (int32_t i = 0; i < unit->numArmorLocations; ++i)
      sum += truncatedValue(static_cast<float>(unit->armorLocations[i].maxArmor) -
                            unit->armorLocations[i].armor);
  // The doubling comes before the cut: a location at 7.3 of 10 adds 5 (2 * 2.7 = 5.4), not 4.
  if (unit->bodyLocations != nullptr)
    for (int32_t i = 0; i < unit->numBodyLocations; ++i)
      sum +=
          truncatedValue(2.0f * (static_cast<float>(unit->bodyLocations[i].maxInternalStructure) -
                                 unit->bodyLocations[i].curInternalStructure));
  return sum;
}

const char* unitName(Mover* unit) { return unit != nullptr ? unit->getIfaceName() : ""; }

} // namespace

void MissionResultsScreen::activateMultiplayer(bool failure) {
  if (missionHooks.lobbyGame != nullptr && missionHooks.lobbyGame())
    guiAddTimer(this, autoCloseTimer, autoCloseMs, 0, 0, 0);

  // A score starts at -1, meaning no listed pilot belongs to that commander, and such entries get
  // no score line. The id is stored in the entry because sorting moves it away from its index.
  CommanderScore scores[commanderCount];
  for (int32_t c = 0; c < commanderCount; ++c)
    scores[c].commanderId = c;
  enemyUnitsLost = enemyVornsLost = enemyPilotsKilled = homeUnitsLost = homeVornsLost = 0;

  pilotResults.clear();
  // Warriors are read from index 1, so the last valid index is size - 1: with numWarriors 12 and
  // 10 entries the loop ends at 9. The empty test comes first because size() - 1 would wrap around
  // on an empty list.
  const size_t last = scenario == nullptr || scenario->warriors.empty()
                          ? 0
                          : std::min<size_t>(scenario->numWarriors, scenario->warriors.size() - 1);
  for (size_t i = 1; i <= last; ++i) {
    VornRider* pilot = scenario->warriors[i];
    Mover* unit = pilot != nullptr ? pilot->vehicle : nullptr;
    // A pilot without a unit, or whose unit is not awake, counts nowhere: not in the losses, the
    // scores or the pilot panels.
    if (unit == nullptr || unit->getAwake() == 0)
      continue;
    const bool home = pilot->onHomeTeam() != 0;
    // A disabled BattleVorn raises both counters, so the Vorn losses are part of the unit losses
    // and not an addition to them.
    if (unit->isDisabled() != 0) {
      ++(home ? homeUnitsLost : enemyUnitsLost);
      if (unit->objectClass == BattleVornClass)
        ++(home ? homeVornsLost : enemyVornsLost);
    }
    PilotResult record;
    record.pilot = pilot;
    if (pilot->status == deadPilot && !home)
      ++enemyPilotsKilled;
    const int32_t commander = unit->getCommanderId();
    int64_t kills = 0;
    for (int32_t k = 0; k < numKillKinds; ++k) {
      const int32_t count = pilot->kills[k][1];
      kills += count;
      if (commander >= 0 && commander < commanderCount) {
        CommanderScore& score = scores[commander];
        // Lifting -1 to 0 first makes a first count of 3 give 3, not 2. It also gives a commander
        // whose pilots have no kills a score of 0, and so a line.
        score.score = clampToInt(static_cast<int64_t>(std::max(score.score, 0)) + count);
      }
    }
    // On this page the field carries the kill total, not a rank; drawPilots, which compares it
    // with the pilot's rank, belongs to the single-player reveal.
    record.oldRank = clampToInt(kills);
    // Most kills first, then least damage.
    record.sortKey = clampToInt(-10000 * kills + damageTaken(unit));
    pilotResults.push_back(record);
  }
  // Highest score first; equal scores keep the order of their commander ids because the sort is
  // stable.
  std::stable_sort(
      std::begin(scores), std::end(scores),
      [](const CommanderScore& a, const CommanderScore& b) { return CompareCommanders(a, b) < 0; });
  std::stable_sort(
      pilotResults.begin(), pilotResults.end(),
      [](const PilotResult& a, const PilotResult& b) { return ComparePilots(a, b) < 0; });

  // Needs the finished loss counts and the sorted list, whose front entry it shows as the best
  // pilot.
  drawMultiplayerHeader();

  int32_t lines = 0;
  for (int32_t p = 0; p < commanderCount; ++p) {
    const CommanderScore& score = scores[p];
    const char* name =
        missionHooks.playerName != nullptr ? missionHooks.playerName(score.commanderId) : nullptr;
    if (score.score < 0 || name == nullptr)
      continue;
    // The row advances only for printed lines, while the place number follows the sorted index. If
    // the second commander has no name, places 1 and 3 appear at y 190 and 202 without a gap.
    const int32_t y = 190 + 12 * lines++;
    char place[16];
    std::snprintf(place, sizeof place, "%i.", static_cast<int>(p + 1));
    writeText(this, medBlueFont, 26, y, place);
    writeText(this, medWhiteFont, 40, y, name, nameWidth);
    writeNumber(this, medWhiteFont, 204, y, score.score);
  }

  // The home side comes first, in step with the pilot switch, which init leaves unpushed.
  drawMPPilots(1);
  // drawMPObjectives starts at listY and moves it down, so it has to be set before the call.
  listY = firstObjectiveLineY;
  drawMPObjectives();
  announce(failure ? announceLost : announceWon);
}

void MissionResultsScreen::drawMultiplayerHeader() {
  if (!pilotResults.empty() && pilotResults.front().pilot != nullptr) {
    VornRider* best = pilotResults.front().pilot;
    writeText(this, medWhiteFont, 112, 64, unitName(best->vehicle), nameWidth);
    writeText(this, medWhiteFont, 112, 77,
              resultsString(best->getSide() == homeSide() ? stringFriendly : stringEnemy));
    writeNumber(this, medWhiteFont, 202, 77, killTotal(best));
    // The unit's icon would go to (11, 47); the unit bar has no icons yet.
  }
  for (const LossLine& line : lossLines)
    writeNumber(this, medWhiteFont, 204, line.y, this->*line.count);

  // Minutes are not split into hours: 754.9 seconds print as 12:34 and 3725 as 62:05.
  const int32_t seconds = truncatedValue(actualTime);
  char time[24];
  std::snprintf(time, sizeof time, "%02i:%02i", static_cast<int>(seconds / 60),
                static_cast<int>(truncatedValue(std::fmod(actualTime, 60.0f))));
  writeText(this, medWhiteFont, 184, 160, time);
}

// Also called by PilotSwitchHandleEvent whenever the switch is pressed. The boxes and bar tracks
// of every slot are therefore repainted first, covering the other side's entries even where the
// new side fills fewer slots.
void MissionResultsScreen::drawMPPilots(int homeSidePanel) {
  for (int32_t k = 0; k < pilotSlotCount; ++k) {
    int32_t x = 0;
    int32_t y = 0;
    pilotSlot(k, x, y);
    FillBox(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), static_cast<int16_t>(x + 112),
            static_cast<int16_t>(y + 10), boxColour);
    FillBox(static_cast<int16_t>(x + 140), static_cast<int16_t>(y + 1),
            static_cast<int16_t>(x + 154), static_cast<int16_t>(y + 10), boxColour);
    FillBox(static_cast<int16_t>(x + 4), static_cast<int16_t>(y + 16), static_cast<int16_t>(x + 51),
            static_cast<int16_t>(y + 57), iconBoxColour);
    for (int32_t r = 0; r < 4; ++r)
      drawEmptyBarTrack(this, x + 98, y + 24 + 9 * r);
  }

  const int32_t side = homeSide();
  int32_t slot = 0;
  for (const PilotResult& record : pilotResults) {
    // The list is already sorted, so when a side has more pilots than slots the lowest ranked are
    // left out.
    if (slot >= pilotSlotCount)
      break;
    VornRider* pilot = record.pilot;
    // Skips a pilot when being on the home side disagrees with the panel wanted; with
    // homeSidePanel 0 this keeps everyone not on the home side.
    if (pilot == nullptr || (pilot->getSide() == side) != (homeSidePanel != 0))
      continue;
    int32_t x = 0;
    int32_t y = 0;
    pilotSlot(slot++, x, y);
    writeText(this, whiteFont, x + 3, y + 2, unitName(pilot->vehicle), 109);
    writeNumber(this, whiteFont, x + 140, y + 3, killTotal(pilot));
    for (int32_t r = 0; r < 4; ++r) {
      const int32_t length =
          skillBarLength(pilot->skillValues[barSkills[r]], MinPilotSkill, MaxPilotSkill);
      // Both lengths are the same because no earlier skills are recorded here, so the bar shows no
      // growth.
      drawSkillBar(this, x + 98, y + 24 + 9 * r, length, length);
    }
  }
}

void MissionResultsScreen::drawMPObjectives() {
  if (scenario == nullptr || homeTeam == nullptr)
    return;
  const int32_t declared = std::clamp(scenario->objectives.count(), 0, objectiveRecords);
  const int32_t first = std::max(homeTeam->firstObjective, 0);
  // The sum is made in 64 bits so it cannot overflow before it is limited to the declared records.
  // A team starting at 2 with 5 objectives, of which the scenario declares 4, gets records 2 and
  // 3.
  const int32_t end = static_cast<int32_t>(std::min<int64_t>(
      int64_t{homeTeam->firstObjective} + std::max(homeTeam->objectiveCount, 0), declared));
  for (int32_t i = first; i < end; ++i) {
    const ObjectiveRecord& record = scenario->objectives.record(i);
    // Type 0 is a primary objective, the same value drawObjectives looks for in its primary step.
    if (record.type != 0)
      continue;
    // Status 2 is failed, 1 done and 0 still open; with another value the record gets no line.
    aFont* font = record.status == 2   ? redFont
                  : record.status == 1 ? greenFont
                  : record.status == 0 ? greyFont
                                       : nullptr;
    if (font == nullptr)
      continue;
    copyMark(this,
             record.status == 2   ? failedMark
             : record.status == 1 ? doneMark
                                  : nullptr,
             11, listY - 1);
    writeText(this, font, 23, listY, record.name);
    // Reached only after a line was drawn, so skipped records leave no gaps.
    listY += 13;
  }
}
