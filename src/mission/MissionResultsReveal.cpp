// The single-player reveal: one step of the outcome per due tick of the mouse timer (points,
// losses, primary objectives, secondary and bonus objectives, pilots, salvage). Escape runs
// what is left at once and without effects.

#include <algorithm>
#include <cstdio>

#include "ai/VornRider.h"
#include "app/AppFonts.h"
#include "gui/CursorThread.h"
#include "gui/aPort.h"
#include "gui/aTextScroll.h"
#include "mission/MissionResultsDrawing.h"
#include "mission/MissionResultsExperience.h"
#include "mission/MissionResultsScreen.h"
#include "mission/Scenario.h"
#include "world/MoverRules.h"
#include "world/Pilot.h"

namespace {

enum RevealStep : int32_t {
  pointsStep = 0,
  lossesStep = 1,
  primaryStep = 2,
  secondaryStep = 3,
  pilotsStep = 4,
  salvageStep = 5,
  revealDone = 6,
};

constexpr uint32_t oneSecond = MOUSE_REFRESH_RATE;
constexpr uint32_t countTick = MOUSE_REFRESH_RATE / 20;
constexpr uint32_t halfSecond = MOUSE_REFRESH_RATE / 2;

constexpr int32_t effectCount = 71;
constexpr int32_t effectPointsCounting = 66;
constexpr int32_t effectPointsDone = 67;
constexpr int32_t effectSalvage = 50;
constexpr int32_t announceBonus = 10;

constexpr int32_t stringBonus = 864;
constexpr int32_t stringNoSalvage = 865;
constexpr int32_t stringSecondary = 866;
constexpr int32_t stringPoints = 867;
constexpr int32_t stringDead = 854;
constexpr int32_t stringInjured = 855;
constexpr int32_t stringActive = 856;
constexpr int32_t stringFirstRank = 112;
constexpr uint8_t salvageTextColour = 31;
constexpr uint8_t pointsBoxColour = 16;

constexpr int32_t deadPilot = 4;
constexpr int32_t bonusObjective = 3;
// Skill rows of a pilot slot, top to bottom: gunnery, piloting, jumping, sensors.
constexpr int32_t barSkills[4] = {gunnerySkill, pilotingSkill, jumpingSkill, sensorsSkill};

struct LossLine {
  int32_t MissionResultsScreen::*count;
  int32_t y;
};
constexpr LossLine lossLines[5] = {{&MissionResultsScreen::enemyUnitsLost, 51},
                                   {&MissionResultsScreen::enemyVornsLost, 64},
                                   {&MissionResultsScreen::enemyPilotsKilled, 77},
                                   {&MissionResultsScreen::homeUnitsLost, 90},
                                   {&MissionResultsScreen::homeVornsLost, 103}};

// Steps fall due counted from now, so a late pass never runs several timed steps at once.
uint32_t dueIn(uint32_t ticks) { return revealTickAt(MouseTicks.load() + ticks); }

std::string pointsText(int32_t points) {
  char text[48];
  std::snprintf(text, sizeof text, "%i %s", static_cast<int>(points),
                resultsString(stringPoints).c_str());
  return text;
}

// The objectives the scenario declared (0 without a scenario).
int32_t objectiveCount() {
  return scenario != nullptr ? std::clamp(scenario->objectives.count(), 0, objectiveRecords) : 0;
}

} // namespace

void MissionResultsScreen::runRevealStep() {
  switch (revealStep) {
  case pointsStep:
    if (scenarioResult > 3)
      drawRPs();
    else
      revealStep = lossesStep; // a lost mission earns nothing to count
    break;
  case lossesStep:
    drawStats();
    break;
  case primaryStep:
  case secondaryStep:
    drawObjectives();
    break;
  case pilotsStep:
    drawPilots();
    break;
  case salvageStep:
    showSalvage();
    break;
  default:
    nextRevealTick = 0;
    break;
  }
}

void MissionResultsScreen::drawRPs() {
  FillBox(329, 9, 389, 20, pointsBoxColour);
  const int64_t counted = static_cast<int64_t>(revealIndex) * 1000;
  int32_t shown = 0;
  // Skipping shows the total at once rather than counting a large one up a thousand at a time.
  if (counted > totalPoints || skipReveal != 0) {
    shown = totalPoints;
    ++revealStep;
    revealIndex = 0;
    nextRevealTick = dueIn(oneSecond);
    if (skipReveal == 0)
      playEffect(effectPointsDone);
  } else {
    shown = static_cast<int32_t>(counted);
    nextRevealTick = dueIn(countTick);
    if (skipReveal == 0)
      playEffect(effectPointsCounting);
    ++revealIndex;
  }
  writeNumber(this, lgWhiteFont, 330, 10, shown);
}

void MissionResultsScreen::drawStats() {
  const int32_t line = std::clamp(revealIndex, 0, 4);
  writeNumber(this, lgWhiteFont, 204, lossLines[line].y, this->*lossLines[line].count);
  if (skipReveal == 0)
    playEffect(effectCount);
  if (++revealIndex >= 5) {
    ++revealStep;
    revealIndex = 0;
    nextRevealTick = dueIn(oneSecond);
  } else {
    nextRevealTick = dueIn(halfSecond);
  }
}

void MissionResultsScreen::drawObjectives() {
  const int32_t wanted = revealStep == primaryStep ? 0 : 1;
  const int32_t count = objectiveCount();
  if (revealIndex < count) {
    const ObjectiveRecord& record = scenario->objectives.record(revealIndex++);
    if (record.type != wanted)
      return;
    aFont* font = nullptr;
    aPort* mark = nullptr;
    switch (record.status) {
    case 2:
      font = redFont;
      mark = failedMark;
      break;
    case 1:
      font = greenFont;
      mark = doneMark;
      break;
    case 0:
      font = greyFont;
      break;
    default:
      // Neither open, done nor failed: no line, and the next record follows at once.
      return;
    }
    if (wanted == 1 && secondaryHeadingShown == 0) {
      writeText(this, medBlueFont, 15, listY, resultsString(stringSecondary));
      listY += 14;
      secondaryHeadingShown = 1;
    }
    copyMark(this, mark, 11, listY - 1);
    writeText(this, font, 23, listY, record.name);
    listY += 10;
    if (record.points != 0) {
      writeText(this, font, 29, listY, pointsText(record.points));
      listY += 10;
    } else {
      listY += 3;
    }
    if (skipReveal == 0)
      playEffect(effectCount);
    nextRevealTick = dueIn(oneSecond);
    return;
  }

  // After the secondary objectives: the bonus is the record just past the declared ones, which
  // exists only when fewer than nine were declared.
  if (revealStep == secondaryStep && scenario != nullptr && count < objectiveRecords) {
    const ObjectiveRecord& bonus = scenario->objectives.record(count);
    if (bonus.type == bonusObjective && bonus.points > 0 && scenarioResult > 3) {
      announce(announceBonus);
      writeText(this, blueFont, 15, listY, resultsString(stringBonus));
      listY += 11;
      copyMark(this, doneMark, 11, listY - 1);
      writeText(this, greenFont, 23, listY, bonus.name);
      listY += 10;
      writeText(this, greenFont, 29, listY, pointsText(bonus.points));
      listY += 11;
      if (skipReveal == 0)
        playEffect(effectCount);
      nextRevealTick = dueIn(oneSecond);
    }
  }
  ++revealStep;
  revealIndex = 0;
}

void MissionResultsScreen::drawPilots() {
  const int32_t shown =
      std::min<int32_t>(static_cast<int32_t>(pilotResults.size()), pilotSlotCount);
  if (revealIndex >= shown) {
    ++revealStep;
    revealIndex = 0;
    return;
  }
  const PilotResult& record = pilotResults[static_cast<size_t>(revealIndex)];
  int32_t x = 0;
  int32_t y = 0;
  pilotSlot(revealIndex++, x, y);
  nextRevealTick = dueIn(oneSecond);
  VornRider* pilot = record.pilot;
  if (pilot == nullptr)
    return;

  const int32_t status = pilot->status == deadPilot ? stringDead
                         : pilot->wounds > 0.0f     ? stringInjured
                                                    : stringActive;
  writeText(this, whiteFont, x + 3, y + 3, resultsString(status));
  const int32_t rank = std::clamp<int32_t>(pilot->rank, 0, 3);
  writeText(this, record.oldRank < pilot->rank ? yellowFont : whiteFont, x + 57, y + 3,
            resultsString(stringFirstRank + rank));
  writeNumber(this, whiteFont, x + 140, y + 3, killTotal(pilot));
  for (int32_t r = 0; r < 4; ++r) {
    const int32_t skill = barSkills[r];
    const int32_t before =
        skillBarLength(static_cast<float>(record.oldSkills[skill]), MinPilotSkill, MaxPilotSkill);
    const int32_t now = skillBarLength(pilot->skillValues[skill], MinPilotSkill, MaxPilotSkill);
    drawSkillBar(this, x + 98, y + 24 + 9 * r, before, std::max(before, now));
  }
  // The unit's icon comes from the command interface's unit bar, which has no icons yet: a
  // unit without an icon shows none.
}

void MissionResultsScreen::showSalvage() {
  if (salvageView != nullptr) {
    salvageView->ShowGUIWindow(-1);
    if (salvageView->text() == nullptr || salvageView->text()[0] == '\0') {
      salvageEmpty = 1;
      salvageView->Print(resultsString(stringNoSalvage).c_str(), salvageTextColour);
    }
    salvageView->draw();
  }
  nextRevealTick = 0;
  revealStep = revealDone;
  if (skipReveal == 0)
    playEffect(effectSalvage);
}
