// A building's set-up and the state other objects and the scripts read and set: its sensor
// and side, damage stages, capture and prisoners, and where it stands.

#include "world/Building.h"

#include <cmath>
#include <cstdio>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/Heaps.h"
#include "render/AppearanceTypeList.h"
#include "render/BuildingAppearance.h"
#include "world/SensorSystem.h"
#include "world/StructureSensor.h"
#include "world/StructureVertex.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Appearance ids carry their kind in the top byte; buildings draw building sprites.
constexpr uint32_t buildingAppearanceKind = 7;
// The longest name kept.
constexpr int32_t nameLength = 254;

// Answers null for an id outside the table, such as the type's default of -1, and for a side whose
// slot is empty.
Team* teamOfId(int32_t teamId) {
  return teamId >= 0 && teamId < maxTeams ? TeamTable[teamId] : nullptr;
}

} // namespace

Building::~Building() { Building::destroy(); }

// Returns 0, one of the three building codes, or the appearance's own result. When the
// appearance's init fails, the object stays allocated and destroy deletes it.
int32_t Building::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = BuildingClass;
  setExists(1);
  unplaced = 1;
  soundHandle = -1;
  if (newType == nullptr)
    return buildingNoAppearanceType;
  auto* own = static_cast<BuildingType*>(newType);
  const auto appearanceId = static_cast<uint32_t>(own->Appearance);
  AppearanceType* appearanceType = appearanceTypeList.getAppearance(appearanceId, 0);
  if (appearanceType == nullptr)
    return buildingNoAppearanceType;
  appearance = new VFXBuildingAppearance;
  if (appearance == nullptr) {
    // No appearance holds the type yet, so the count taken by getAppearance is given back by hand;
    // the wrong-kind exit below does the same.
    appearanceTypeList.removeAppearance(appearanceType);
    return buildingNoAppearanceMemory;
  }
  // The shift leaves the kind: 0x07000012 gives 7 and passes, 0x06000012 gives 6 and is refused.
  if ((appearanceId >> 24) != buildingAppearanceKind) {
    appearanceTypeList.removeAppearance(appearanceType);
    delete appearance;
    appearance = nullptr;
    return buildingWrongAppearance;
  }
  // From here the appearance holds the type's count and gives it back when destroyed.
  if (const int32_t result = appearance->init(appearanceType, this); result != 0)
    return result;

  if (own->ExtentRadius > 0.0f)
    collisionFlag = 1;
  tonnage = own->Tonnage;
  explosionDamage = own->ExplosionDamage;
  explosionRadius = own->ExplosionRadius;
  currentCombatValue = maximumCombatValue = own->BattleRating;

  char text[nameLength + 1] = {};
  cLoadString(languageOffset + own->BuildingName, text, sizeof(text));
  // The text buffer ends with this call, so the name is a copy of its own, which destroy returns
  // through systemFree.
  name = systemCopyText(text);

  team = teamOfId(own->TeamID);
  // A range of 0 still passes; only -1 or less means no sensor. The alignment is also set only in
  // here, so a building without a sensor range keeps the one it had.
  if (own->SensorRange > -1.0f) {
    // Team 0 becomes alignment 1, team 1 becomes -1 and team 2 becomes 0, which contactSide turns
    // back into 0, 1 and 2.
    static constexpr int32_t sideOfTeam[maxTeams] = {1, -1, 0};
    if (own->TeamID >= 0 && own->TeamID < maxTeams) {
      Team* sensorTeam = TeamTable[own->TeamID];
      // A side the scenario does not have (no allied team) gets no sensor.
      if (sensorTeam != nullptr)
        setSensorData(sensorTeam, own->SensorRange, 0);
      else
        std::fprintf(stderr, "building %u: no team %d for its sensor: it has none\n",
                     static_cast<unsigned>(id), static_cast<int>(own->TeamID));
      // Comes after setSensorData so that the new sensor is aligned too, and runs even when the
      // team is missing.
      setAlignment(sideOfTeam[own->TeamID]);
    }
  }
  return 0;
}

int32_t Building::init() {
  BigGameObject::init();
  objectClass = BuildingClass;
  sensorSystem = nullptr;
  prison.emptySlots();
  return 0;
}

// Frees only what this class adds; contact, map record and salvage go when the base destructor
// runs. Nulling the pointers lets the destructor call this again after an explicit destroy.
void Building::destroy() {
  delete appearance;
  appearance = nullptr;
  freeStructureSensor(sensorSystem);
  if (name != nullptr) {
    systemFree(name);
    name = nullptr;
  }
}

Appearance* Building::getAppearance() { return appearance; }

int32_t Building::handleEvent(ObjectEvent* event) { return handleStructureEvent(this, event); }

void Building::getBlockAndVertexNumber(int32_t& block, int32_t& vertex) {
  block = blockNumber;
  vertex = vertexNumber;
}

// A nonzero offset in the type replaces the given one, each axis on its own: type offsets 12 and 0
// with given offsets 3.7 and 5.2 result in 12 and 5. The second vector carries the vertex in x and
// the block in y.
void Building::setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) {
  pixelOffsetX = static_cast<int32_t>(offsets.x);
  pixelOffsetY = static_cast<int32_t>(offsets.y);
  if (const BuildingType* own = buildingType()) {
    if (own->BasePixelOffsetX != 0)
      pixelOffsetX = own->BasePixelOffsetX;
    if (own->BasePixelOffsetY != 0)
      pixelOffsetY = own->BasePixelOffsetY;
  }
  vertexNumber = static_cast<int32_t>(vertexAndBlock.x);
  blockNumber = static_cast<int32_t>(vertexAndBlock.y);
}

int32_t Building::getDamagePoints() const {
  const BuildingType* own = buildingType();
  return own != nullptr ? static_cast<int32_t>(own->DmgLevel) : 0;
}

uint32_t Building::damageStage(float value) const {
  const float points = static_cast<float>(getDamagePoints());
  // Without damage points there is no scale to divide by, so any positive damage shows the last
  // stage.
  if (!(points > 0.0f))
    return value > 0.0f ? 15u : 0u;
  const float stage = value / (points / 16.0f);
  // With 160 points a stage spans 10: damage 45 gives 4, and 150 or more gives 15. Negative damage
  // stays at stage 0.
  return stage >= 15.0f ? 15u : stage > 0.0f ? static_cast<uint32_t>(stage) : 0u;
}

void Building::setDamage(float value) {
  damage = value;
  // The damage is kept even without an appearance; only the sprite's stage needs one.
  if (appearance != nullptr)
    appearance->setDamageLvl(damageStage(value));
}

void Building::setSensorData(Team* sensorTeam, float range, int32_t setTeam) {
  takeStructureSensor(sensorSystem, this, sensorTeam, range, setTeam, "building");
}

// The base call stores the side and moves the contact record; the sensor then follows to the same
// side.
void Building::setAlignment(int32_t value) {
  BigGameObject::setAlignment(value);
  alignStructureSensor(sensorSystem, value);
}
