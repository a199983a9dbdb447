// The objects of the map view, over the terrain and the fog: the open objectives (blinking),
// the home side's contacts with their sensor rings, its own sensors, the enemy installations it
// has revealed, its own units (the selected ones last) and the support strikes. Everything is
// clipped to the map area.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/MainLoop.h"
#include "core/ByteFlag.h"
#include "draw/KitEllipse.h"
#include "draw/KitLine.h"
#include "mission/InterfaceObject.h"
#include "mission/Scenario.h"
#include "mission/TacticalMap.h"
#include "render/Terrain.h"
#include "render/VectorFont.h"
#include "world/Artillery.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/SensorSystem.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

constexpr float blinkHalfPeriod = 0.2f;
constexpr int32_t dotRadius = 2;
// Marks a coordinate that has not been given; positionSet compares for exact equality with it.
constexpr float unsetPosition = -99.0f;
constexpr uint8_t objectiveAreaValue = 20;
constexpr float strikeWarningSeconds = 4.0f;
constexpr int32_t largestRing = 100000;

enum : int32_t {
  objectiveColour = 31,
  objectiveNumberColour = 242,
  taggedContactColour = 207,
  contactColour = 10,
  homeRingColour = 31,
  weakRingColour = 242,
  enemyRingColour = 239,
  weakHomeRingColour = 236,
  ownUnitColour = 15,
  selectedUnitColour = 11,
  enemyStrikeColour = 207,
};

// One coordinate at the marker value is enough to make the whole position count as unset.
bool positionSet(const vector_3d& p) {
  return p.x != unsetPosition && p.y != unsetPosition && p.z != unsetPosition;
}

// The negated test sends NaN to 0 along with zero and negative lengths. The cap comes before the
// cast because converting an out-of-range double to an integer is undefined.
int32_t cutRadius(double value) {
  if (!(value > 0.0))
    return 0;
  return int32_t(std::min(value, double(largestRing)));
}

// Draws into the map area's pane; positions are world positions.
struct MapPen {
  // Both members are references, so a pen must not outlive the map and the pane it was built from;
  // drawObjects makes a new one for each call.
  TacticalMap& map;
  const _pane& area;

  // Turns a world position into pixels relative to the map area's own corner, by way of
  // worldToTacMap's panel mode. On false, x and y are left as they were and the caller must draw
  // nothing. Floor keeps the pixel grid even across zero, where a plain cast would fold -0.5 and
  // 0.5 onto the same pixel.
  bool place(const vector_3d& world, int32_t& x, int32_t& y) const {
    vector_3d at = world;
    map.worldToTacMap(at, 1);
    const float fx = std::floor(at.x), fy = std::floor(at.y);
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > 1.0e6f ||
        std::fabs(fy) > 1.0e6f)
      return false;
    x = int32_t(fx) - tacticalMapLeft;
    y = int32_t(fy) - tacticalMapTop;
    return true;
  }
  // Pixels of a length in metres at the current zoom.
  int32_t pixels(float metres) const {
    // mapScale is world units per panel pixel and already has the zoom divided into it, so rings
    // grow as the view zooms in: 100 world units are 25 pixels at a scale of 4 and 50 at a scale
    // of 2. computeMapScale keeps the divisor above zero.
    return cutRadius(double(metres) * worldUnitsPerMeter / map.mapScale);
  }
  void dot(const vector_3d& world, int32_t colour) const {
    int32_t x = 0, y = 0;
    if (place(world, x, y))
      VFX_ellipse_fill(&area, x, y, dotRadius, dotRadius, colour);
  }
  void ring(const vector_3d& world, int32_t radius, int32_t colour) const {
    int32_t x = 0, y = 0;
    if (place(world, x, y))
      VFX_ellipse_draw(&area, x, y, radius, radius, colour);
  }
  void square(const vector_3d& world, int32_t side, int32_t colour) const {
    int32_t x = 0, y = 0;
    if (!place(world, x, y))
      return;
    // The far corner is derived from the near one, so an odd side keeps its full length although
    // the half is rounded down: side 5 around x = 10 runs from 8 to 13.
    const int32_t x0 = x - side / 2, y0 = y - side / 2, x1 = x0 + side, y1 = y0 + side;
    VFX_line_draw(&area, x0, y0, x1, y0, lineModeDraw, colour);
    VFX_line_draw(&area, x1, y0, x1, y1, lineModeDraw, colour);
    VFX_line_draw(&area, x1, y1, x0, y1, lineModeDraw, colour);
    VFX_line_draw(&area, x0, y1, x0, y0, lineModeDraw, colour);
  }
};

bool homeAlignment(GameObject* object) {
  return homeTeam != nullptr && object->getAlignment() == homeTeam->alignment;
}

// A contact the map shows: awake, not disabled, not carried, and not a unit whose pilot has
// ejected.
bool contactShown(GameObject* object) {
  if (object == nullptr || object->getAwake() == 0 || object->isDisabled() != 0 ||
      object->inTransport() != 0)
    return false;
  // The pilot is asked for only on unit classes. A unit without a pilot still counts as shown.
  Pilot* pilot = isUnitClass(object->objectClass) ? object->getPilot() : nullptr;
  return pilot == nullptr || pilot->getStatus() != pilotEjected;
}

// The sensor ring of a contact that is a unit with a working sensor.
void contactRing(const MapPen& pen, GameObject* object) {
  if (!isUnitClass(object->objectClass))
    return;
  // The class test above is what permits this cast to Mover.
  SensorSystem* sensor = static_cast<Mover*>(object)->getSensor();
  if (sensor == nullptr || sensor->enabled() == 0)
    return;
  // The tests follow one another and the last one decides.
  int32_t colour = homeRingColour;
  if (!homeAlignment(object))
    colour = enemyRingColour;
  // Overrides the side's colour, so a weakened sensor looks the same here whether its owner is
  // friend or enemy.
  if (sensor->teamFactor < 1.0f)
    colour = weakRingColour;
  // Contacts use the skilled range, whereas drawSensors draws the plain getRange value.
  pen.ring(object->getPosition(), pen.pixels(sensor->getSkilledRange()), colour);
}

void drawObjectives(TacticalMap& map, const MapPen& pen) {
  if (scenario == nullptr || homeTeam == nullptr)
    return;
  ScenarioObjectives& table = scenario->objectivesTable();
  const int32_t first = std::max(homeTeam->firstObjective, 0);
  // The end is computed from the unclamped start, so a negative start loses its negative slots
  // instead of shifting the block: start -1 with count 3 visits records 0 and 1. The 64-bit sum
  // cannot wrap before the cap applies.
  const int32_t last = int32_t(std::min<int64_t>(
      int64_t{homeTeam->firstObjective} + homeTeam->objectiveCount, objectiveRecords));
  bool anyOpen = false;
  for (int32_t i = first; i < last; ++i) {
    const ObjectiveRecord& objective = table.record(i);
    if (!positionSet(objective.position) || objective.status != 0)
      continue;
    // Noted before the blink test, so the area painting below does not depend on which blink phase
    // this frame falls in.
    anyOpen = true;
    if (onNow == 0)
      continue;
    pen.dot(objective.position, objectiveColour);
    int32_t x = 0, y = 0;
    if (lineFont != nullptr && pen.place(objective.position, x, y)) {
      char number[16];
      // Numbered from 1 within the home side's own block, matching the numbers drawMissionView
      // prints.
      std::snprintf(number, sizeof number, "%d", i - first + 1);
      // The font object is shared, so its scale is forced to 1 for the number and then put back
      // for its other users.
      const float scale = lineFont->scale;
      lineFont->scale = 1.0f;
      lineFont->print(x + dotRadius + 2, y - dotRadius - 2, number, objectiveNumberColour,
                      &pen.area);
      lineFont->scale = scale;
    }
  }
  // The areas go into the fog picture rather than the panel, so they need painting once and not
  // each frame; the flag holds off repeats while it stays set.
  if (anyOpen && map.objectiveCirclesDone == 0) {
    map.paintObjectiveAreas();
    map.objectiveCirclesDone = 1;
  }
}

void drawContacts(const MapPen& pen) {
  if (homeTeam == nullptr)
    return;
  static std::vector<GameObject*> found;
  // One buffer serves both queries below, so it is sized for the larger contact list. Being
  // static, it keeps its storage between frames; its contents are refilled by each query.
  found.resize(std::max(homeTeam->sensorContacts.size(), homeTeam->losContacts.size()));
  const int32_t sensed = found.empty() ? 0 : homeTeam->getSensorContacts(found.data());
  for (int32_t i = 0; i < sensed; ++i) {
    GameObject* object = found[size_t(i)];
    if (!contactShown(object))
      continue;
    int32_t tagged = 0;
    // Called for the tagged output alone; the returned contact type is not used.
    object->getContactType(homeTeam->teamIndex, tagged);
    pen.dot(object->getPosition(), tagged != 0 ? taggedContactColour : contactColour);
    contactRing(pen, object);
  }
  // This overwrites the buffer, which is fine because the sensor contacts have been drawn by now.
  // An object in both lists gets its second dot on top, so it ends up in the tagged colour.
  const int32_t seen = found.empty() ? 0 : homeTeam->getLOSContacts(found.data());
  for (int32_t i = 0; i < seen; ++i) {
    GameObject* object = found[size_t(i)];
    if (object == nullptr ||
        (object->objectClass != BattleVornClass && object->objectClass != GroundVehicleClass) ||
        !contactShown(object))
      continue;
    pen.dot(object->getPosition(), taggedContactColour);
    contactRing(pen, object);
  }
}

void drawSensors(const MapPen& pen) {
  if (homeTeam == nullptr)
    return;
  for (int32_t i = 0; i < homeTeam->sensorCount && homeTeam->sensors != nullptr; ++i) {
    SensorSystem* sensor = homeTeam->sensors[i];
    GameObject* owner = sensor != nullptr ? sensor->getOwner() : nullptr;
    // Artillery is left out because drawStrikes draws those rings itself, after impact.
    if (owner == nullptr || owner->objectClass == ArtilleryClass || sensor->enabled() == 0)
      continue;
    pen.ring(owner->getPosition(), pen.pixels(sensor->getRange()),
             sensor->teamFactor < 1.0f ? weakHomeRingColour : homeRingColour);
  }
  // The enemy's installations the home side has revealed.
  Team* other = homeTeam == aurelPactTeam ? keshTeam : aurelPactTeam;
  // The other side is the Kesh team when home is the Aurel Pact, and the Aurel Pact otherwise;
  // either pointer may be null.
  if (other == nullptr || other->sensors == nullptr)
    return;
  for (int32_t i = 0; i < other->sensorCount; ++i) {
    SensorSystem* sensor = other->sensors[i];
    GameObject* owner = sensor != nullptr ? sensor->getOwner() : nullptr;
    if (owner == nullptr || owner->isBuilding() == 0 || owner->isRevealed() == 0)
      continue;
    pen.ring(owner->getPosition(), pen.pixels(sensor->getRange()),
             sensor->teamFactor < 1.0f ? weakRingColour : enemyRingColour);
  }
}

// Works in two passes. Unselected units are drawn as the list is walked and selected ones are set
// aside, so that where dots overlap the selected colour stays visible.
void drawOwnUnits(const MapPen& pen) {
  ObjectQueueNode* list =
      homeTeam != nullptr && homeTeam == aurelPactTeam ? aurelPactVornList : keshVornList;
  if (homeTeam == nullptr || list == nullptr)
    return;
  static std::vector<GameObject*> selected;
  selected.clear();
  for (BaseObject* at = list->head; at != nullptr; at = at->next) {
    if (at->leaving || !isUnitClass(at->objectClass))
      continue;
    auto* unit = static_cast<GameObject*>(at);
    if (unit->getAwake() == 0 || unit->isDisabled() != 0)
      continue;
    // With no interface object nothing counts as selected, and the units are all drawn in the
    // ordinary colour.
    if (theInterface != nullptr && theInterface->vornSelected(unit->partId))
      selected.push_back(unit);
    else
      pen.dot(unit->getPosition(), ownUnitColour);
  }
  for (GameObject* unit : selected)
    pen.dot(unit->getPosition(), selectedUnitColour);
}

void drawStrikes(const MapPen& pen) {
  ObjectQueueNode* list = objectList != nullptr ? objectList->findList("DEFAULT") : nullptr;
  // Strikes appear in the off phase of the blink and objectives in the on phase, so the two
  // alternate instead of hiding each other.
  if (list == nullptr || onNow != 0)
    return;
  for (BaseObject* at = list->head; at != nullptr; at = at->next) {
    if (at->leaving || at->objectClass != ArtilleryClass)
      continue;
    auto* strike = static_cast<Artillery*>(at);
    const bool own = homeAlignment(strike);
    // Own strikes show at once; an enemy strike shows when less than four seconds remain, so 3.9
    // is drawn and 4.0 is not. The negated comparison also hides a NaN time.
    if (!own && !(strike->timeToImpact < strikeWarningSeconds))
      continue;
    const ArtilleryType* type = strike->artilleryType();
    const float blast = type != nullptr ? type->NominalMajorRange : 0.0f;
    // The blast range is a radius, so the square's side is twice that.
    int32_t side = pen.pixels(2.0f * blast);
    // A missing type or a blast smaller than a pixel would give a square of no size; two pixels
    // keep the strike visible.
    if (side == 0)
      side = 2;
    pen.square(strike->getPosition(), side, own ? ownUnitColour : enemyStrikeColour);
    SensorSystem* sensor = strike->sensor;
    if (strike->impacted != 0 && sensor != nullptr) {
      const bool weak = sensor->teamFactor < 1.0f;
      const int32_t colour = own ? (weak ? weakHomeRingColour : homeRingColour)
                                 : (weak ? weakRingColour : enemyRingColour);
      pen.ring(strike->getPosition(), pen.pixels(sensor->getRange()), colour);
    }
  }
}

} // namespace

// Fills a disc in the fog picture for each placed objective of the home side that has a radius,
// whatever its status. Coordinates here are terrain vertices, not panel pixels, so the discs stay
// right through later zooming and scrolling.
void TacticalMap::paintObjectiveAreas() {
  if (scenario == nullptr || homeTeam == nullptr || fogBuffer == nullptr ||
      fogPort.frame() == nullptr || Terrain::metersPerVertex <= 0.0f)
    return;
  ScenarioObjectives& table = scenario->objectivesTable();
  const int32_t first = std::max(homeTeam->firstObjective, 0);
  const int32_t last = int32_t(std::min<int64_t>(
      int64_t{homeTeam->firstObjective} + homeTeam->objectiveCount, objectiveRecords));
  for (int32_t i = first; i < last; ++i) {
    const ObjectiveRecord& objective = table.record(i);
    // An objective the script has not placed yet has no area on the map.
    if (!(objective.radius > 0.0f) || !positionSet(objective.position))
      continue;
    // Columns count rightwards from the map's left edge, and rows count downwards from its top,
    // which is why y is subtracted from the corner. At 100 units per vertex, a point 250 units
    // right of the edge falls in column 2.
    const double column = std::floor((double(objective.position.x) - Terrain::mapTopLeft3d100.x) /
                                     Terrain::metersPerVertex);
    const double row = std::floor((double(Terrain::mapTopLeft3d100.y) - objective.position.y) /
                                  Terrain::metersPerVertex);
    // Rejects values the integer casts below could not hold.
    if (!std::isfinite(column) || !std::isfinite(row) || std::fabs(column) > 1.0e7 ||
        std::fabs(row) > 1.0e7)
      continue;
    // In vertices of the map, whatever the zoom of the moment.
    const int32_t radius =
        cutRadius(double(objective.radius) * worldUnitsPerMeter / Terrain::metersPerVertex);
    VFX_ellipse_fill(fogPort.frame(), int32_t(column), int32_t(row), radius, radius,
                     objectiveAreaValue);
  }
}

// The call order is the layering: what is drawn later covers what came before, so strikes lie on
// top and objectives at the bottom.
void TacticalMap::drawObjects() {
  tacFrameLength += frameLength;
  // The timer restarts from zero instead of carrying the remainder, so a slow frame of 0.5 seconds
  // flips the phase once, not twice.
  if (tacFrameLength > blinkHalfPeriod) {
    tacFrameLength = 0.0f;
    onNow = onNow == 0 ? 1 : 0;
  }
  const _pane area = mapAreaPane();
  // Checked after the blink timer has advanced, so the phase keeps running even while there is no
  // window to draw into.
  if (area.window == nullptr)
    return;
  const MapPen pen{*this, area};
  drawObjectives(*this, pen);
  drawContacts(pen);
  drawSensors(pen);
  drawOwnUnits(pen);
  drawStrikes(pen);
}
