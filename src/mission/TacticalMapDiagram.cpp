/*
 * Answers what the data view needs to draw a unit's damage diagram: how many locations to use,
 * which shape file holds them, whether a frame exists and which table colours a location. The
 * counts are clamped to the slots of locationColour, so GetColors and DrawParts can index with
 * them unchecked. Translation tables come from the game palette when it holds the shading set,
 * else from flat tables built on first use and kept for the rest of the run.
 */
#include "mission/TacticalMapDiagram.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "draw/ShapeTable.h"
#include "mission/TacticalMapViewRules.h"
#include "render/Palette.h"
#include "world/BaseObject.h"
#include "world/Mover.h"
#include "world/ObjectType.h"

namespace {

// The palette keeps no shading set of its own: the data view uses set 0.
constexpr int32_t shadingSet = 0;

// Every colour but the see-through 255 becomes `colour`: the diagram's stored shades are
// replaced by the location's state when the palette brings no shading tables.
const uint8_t* flatTable(uint8_t colour) {
  static std::array<std::array<uint8_t, 256>, 256> tables{};
  static std::array<bool, 256> built{};
  if (!built[colour]) {
    tables[colour].fill(colour);
    tables[colour][255] = 255;
    built[colour] = true;
  }
  return tables[colour].data();
}

} // namespace

int32_t diagramArmourCount(const Mover& unit) {
  return std::clamp<int32_t>(unit.numArmorLocations, 0, diagramArmourSlots);
}

int32_t diagramInternalCount(const Mover& unit) {
  return std::clamp<int32_t>(unit.numBodyLocations, 0, diagramInternalSlots);
}

std::vector<char> diagramFileName(Mover& unit) {
  std::vector<char> name(32, '\0');
  const ObjectType* type = unit.getObjectType();
  // A unit without a type counts as number 0, which for a vehicle selects vr129. Number 7 gives
  // vornrep07 for a walker and vr7 for a vehicle.
  const int32_t number = type != nullptr ? type->IconNumber : 0;
  switch (unit.getObjectClass()) {
  case BattleVornClass:
    std::snprintf(name.data(), name.size(), "vornrep%02i", static_cast<int>(number));
    break;
  case GroundVehicleClass:
    if (number == 0)
      std::snprintf(name.data(), name.size(), "vr129");
    else
      std::snprintf(name.data(), name.size(), "vr%i", static_cast<int>(number));
    break;
  default:
    name.clear();
    break;
  }
  return name;
}

bool diagramHasFrame(const std::vector<uint8_t>& table, int32_t frame) {
  return frame >= 0 && frame < shapeTableCount(table.data(), table.size());
}

const uint8_t* diagramShadingTable(uint8_t colour) {
  const int32_t index = shadingTableIndex(colour, shadingSet);
  // Colour 0 stands for the end of the set: the palette is used only if it reaches that far, not
  // merely up to this colour's own table.
  const int32_t last = shadingTableIndex(0, shadingSet);
  if (gamePalette != nullptr && gamePalette->fadeTables != nullptr && index >= 0 &&
      last < gamePalette->numFadeTables)
    return gamePalette->fadeTables + static_cast<size_t>(index) * paletteTableSize;
  return flatTable(colour);
}
