// The data view's pieces: location colours, the diagram, the effectiveness bar, the pilot.

#include <algorithm>

#include "ai/VornRider.h"
#include "app/AppFonts.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "draw/BlitShape.h"
#include "gui/aFont.h"
#include "mission/MissionResultsExperience.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapDiagram.h"
#include "mission/TacticalMapViewRules.h"
#include "world/BaseObject.h"
#include "world/Mover.h"
#include "world/MoverRules.h"

namespace {

// The skill bars: gunnery, piloting, jumping, sensors, one row each.
constexpr int32_t barSkills[4] = {gunnerySkill, pilotingSkill, jumpingSkill, sensorsSkill};
// The y of a bar's second pixel row: the bar at 47 covers rows 46 to 49.
constexpr int32_t barRows[4] = {47, 55, 63, 71};
constexpr int32_t barStartX = 78;
constexpr uint8_t barLight = 227;
constexpr uint8_t barBody = 228;
constexpr uint8_t barDark = 229;
constexpr int32_t destroyedState = 2;

// Gives null for no unit and for a kind without a diagram, so GetColors, DrawParts and DrawBar
// leave the port alone for those. The class check is also what makes the static_cast valid.
Mover* drawnUnit(TacticalMap& map) {
  GameObject* object = map.dataObject();
  if (object == nullptr)
    return nullptr;
  const int32_t kind = object->getObjectClass();
  if (kind != BattleVornClass && kind != GroundVehicleClass)
    return nullptr;
  return static_cast<Mover*>(object);
}

} // namespace

// Fills locationColour for DrawParts, so it has to run first in the same draw. Armour colours
// start at entry 0, internal ones at diagramArmourSlots; the counts are clamped to those slots, so
// neither loop can run into the other's entries.
void TacticalMap::GetColors() {
  Mover* unit = drawnUnit(*this);
  if (unit == nullptr)
    return;
  const int32_t internal = diagramInternalCount(*unit);
  for (int32_t i = 0; i < internal; ++i) {
    const BodyLocation& location = unit->bodyLocations[i];
    // The damage state is asked first: a destroyed location takes the destroyed colour whatever
    // structure it still holds.
    locationColour[diagramArmourSlots + i] =
        location.damageState == destroyedState
            ? conditionDestroyed
            : conditionColour(location.curInternalStructure, location.maxInternalStructure);
  }
  const int32_t armour = diagramArmourCount(*unit);
  for (int32_t i = 0; i < armour; ++i)
    locationColour[i] =
        armourColour(unit->armorLocations[i].armor, unit->armorLocations[i].maxArmor);
}

// Relies on the table's frame order, armour first and then internal. With 11 armour and 8 internal
// locations, frames 0 to 7 are a walker's front, 8 to 10 its rear, 11 to 18 the internals, and 19
// the base of the rear view.
void TacticalMap::DrawParts() {
  Mover* unit = drawnUnit(*this);
  if (unit == nullptr || port() == nullptr)
    return;
  const bool walker = unit->getObjectClass() == BattleVornClass;
  const int32_t armour = diagramArmourCount(*unit);
  const int32_t internal = diagramInternalCount(*unit);
  const uint8_t* table = damageShape.data();
  const size_t length = damageShape.size();
  auto part = [&](int32_t frame, uint8_t colour) {
    if (!diagramHasFrame(damageShape, frame))
      return;
    // The lookaside table stays set until it is replaced, so each part sets its own just before it
    // is drawn, and the last line of DrawParts clears it.
    AG_shape_lookaside(colour == conditionDestroyed ? destroyedTable : diagramShadingTable(colour));
    AG_shape_translate_draw(port()->frame(), table, length, frame, diagramX, diagramY);
  };
  if (dataMode == dataRearArmour) {
    if (diagramHasFrame(damageShape, armour + internal))
      AG_shape_draw(port()->frame(), table, length, armour + internal, diagramX, diagramY);
    for (int32_t i = diagramFrontArmourFrames; i < armour; ++i)
      part(i, locationColour[i]);
  } else {
    // A walker with fewer than 8 armour locations stops at its own count; a vehicle has no rear
    // view, so its armour is drawn in one go.
    const int32_t front = walker ? std::min(armour, diagramFrontArmourFrames) : armour;
    for (int32_t i = 0; i < front; ++i)
      part(i, locationColour[i]);
    if (walker)
      for (int32_t i = 0; i < internal; ++i)
        part(armour + i, locationColour[diagramArmourSlots + i]);
  }
  AG_shape_lookaside(nullptr);
}

void TacticalMap::DrawBar() {
  Mover* unit = drawnUnit(*this);
  if (unit == nullptr)
    return;
  const float value = unit->getTotalEffectiveness();
  // The whole track is cleared first so that a shrinking bar leaves no tail. Box edges are
  // inclusive, hence the test for 0 below: a box from 34 to 34 would still paint a column.
  FillBox(34, 95, 109, 97, panelBackground);
  const int32_t n = effectivenessBarLength(value);
  if (n != 0)
    FillBox(34, 95, static_cast<int16_t>(34 + n), 97, effectivenessColour(value));
}

void TacticalMap::drawPilot(VornRider* pilot) {
  FillBox(10, 46, 33, 76, panelBackground);
  if (pilot == nullptr || port() == nullptr)
    return;
  if (crewPictures[0].frame() != nullptr && crewPictures[0].width() > 0)
    crewPictures[0].copyTo(port()->frame(), 10, 46, 0);
  for (int32_t row = 0; row < 4; ++row) {
    const int32_t y = barRows[row];
    // The same clamped length as the results screen's bars: 0 to 55 pixels.
    const int32_t n =
        skillBarLength(pilot->skillValues[barSkills[row]], MinPilotSkill, MaxPilotSkill);
    if (n > 0) {
      // The bar's last column. For n = 10 it is 87: the inside fills 79 to 86 and the edges stand
      // at 78 and 87. Below n = 3 there is no inside, and the next test skips it.
      const int32_t end = barStartX - 1 + n;
      if (end - 1 >= barStartX + 1) {
        FillBox(static_cast<int16_t>(barStartX + 1), static_cast<int16_t>(y - 1),
                static_cast<int16_t>(end - 1), static_cast<int16_t>(y - 1), barLight);
        FillBox(static_cast<int16_t>(barStartX + 1), static_cast<int16_t>(y),
                static_cast<int16_t>(end - 1), static_cast<int16_t>(y + 1), barBody);
      }
      FillBox(static_cast<int16_t>(barStartX), static_cast<int16_t>(y + 2),
              static_cast<int16_t>(end), static_cast<int16_t>(y + 2), barDark);
      for (int32_t x : {barStartX, end}) {
        SetBit(x, y, barLight);
        SetBit(x, y + 1, barLight);
      }
      SetBit(end, y - 1, panelBackground);
      SetBit(end, y + 2, panelBackground);
    }
    for (int32_t dy = -1; dy <= 2; ++dy)
      SetBit(barStartX + n, y + dy, panelBackground);
  }
  const int32_t marks = woundMarks(pilot->wounds);
  // Wounds blank marks of 2 by 2 pixels from right to left, 3 apart: columns 27 and 28, then 24
  // and 25.
  for (int32_t i = 0; i < marks; ++i)
    FillBox(static_cast<int16_t>(27 - 3 * i), 43, static_cast<int16_t>(28 - 3 * i), 44,
            panelBackground);
  if (whiteFont != nullptr && pilot->callsign != nullptr)
    whiteFont->writeString(port()->frame(), 10, 35, pilot->callsign, -1);
  if (const int32_t rank = rankText(pilot->rank); rank != 0 && whiteFont != nullptr) {
    char name[64];
    cLoadString(rank + languageOffset, name, sizeof name);
    whiteFont->writeString(port()->frame(), 51, 35, name, -1);
  }
}
