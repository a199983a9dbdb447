// One body location of a damage diagram: the location's frame of the unit's icon shape, its
// diagram colours replaced by the colours of its damage.

#include <algorithm>

#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "draw/ShapeTable.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/lPort.h"

namespace {

constexpr int32_t locationWidth = 25;
constexpr int32_t locationHeight = 30;
constexpr uint8_t transparentColour = 255;
constexpr uint8_t diagramColours[3] = {234, 232, 231};
// The torso locations (centre, left, right) have rear armour as well, filed after the eight
// front locations.
constexpr int32_t firstTorso = 1;
constexpr int32_t lastTorso = 3;
constexpr int32_t firstRearArmour = 8;

void drawLocation(const LogShapeBuffer& shape, int32_t frame, int32_t damage, lPort* port,
                  int32_t x, int32_t y) {
  if (port == nullptr || shape.data == nullptr || frame >= shapeTableCount(shape.data, shape.size))
    return;
  lPort* work = new lPort;
  if (work == nullptr)
    return;
  if (work->init(locationWidth, locationHeight, true) != 0 || work->bits() == nullptr) {
    delete work;
    return;
  }
  uint8_t* pixels = work->bits();
  const size_t count = size_t(locationWidth) * locationHeight;
  std::fill(pixels, pixels + count, transparentColour);
  VFX_shape_draw(work->frame(), shape.data, shape.size, frame, 0, 0);
  if (damage != bodyLocIntact)
    for (size_t i = 0; i < count; ++i)
      for (int32_t c = 0; c < 3; ++c)
        if (pixels[i] == diagramColours[c]) {
          pixels[i] = iconFade[damage][c];
          break;
        }
  work->copyTo(port->frame(), x, y, 1);
  delete work;
}

} // namespace

int32_t armourPercent(int32_t current, int32_t maximum) {
  // A location without armour to lose counts as whole.
  if (maximum <= 0)
    return 100;
  return int32_t(int64_t(current) * 100 / maximum);
}

int32_t bodyLocDamage(int32_t percent, int32_t structure) {
  if (percent <= 0 && structure == 0)
    return 3;
  if (percent < 26)
    return 2;
  if (percent < 51)
    return 1;
  if (percent < 76)
    return 0;
  return bodyLocIntact;
}

void drawVornBodyLoc(LogVorn* unit, int32_t location, lPort* port, int32_t x, int32_t y) {
  if (unit == nullptr || location < 0 || location >= vornBodyLocations || unit->nameIndex < 0 ||
      unit->nameIndex >= vornDiagramCount)
    return;
  int32_t percent = armourPercent(unit->armor[location][1], unit->armor[location][0]);
  if (location >= firstTorso && location <= lastTorso) {
    const int32_t rear = firstRearArmour + location - firstTorso;
    percent = std::min(percent, armourPercent(unit->armor[rear][1], unit->armor[rear][0]));
  }
  // Structure with a maximum of 0 is whole too, so such a location never reads as destroyed.
  const int32_t structure = unit->internal[location][0] == 0 ? 1 : unit->internal[location][1];
  drawLocation(logView.vornIcons[unit->nameIndex], location, bodyLocDamage(percent, structure),
               port, x, y);
}

void drawVehicleBodyLoc(LogVehicle* vehicle, int32_t location, lPort* port, int32_t x, int32_t y) {
  if (vehicle == nullptr || location < 0 || location >= vehicleLocations ||
      vehicle->nameIndex < 0 || vehicle->nameIndex >= vehicleDiagramCount)
    return;
  if (vehicle->maxArmor[location] == 0)
    return;
  const int32_t percent = armourPercent(vehicle->curArmor[location], vehicle->maxArmor[location]);
  drawLocation(logView.vehicleIcons[vehicle->nameIndex], location,
               bodyLocDamage(percent, vehicle->curInternal[location]), port, x, y);
}
