// A tree building's set-up and the state other objects, the orders and the scripts read and
// set: its sensor and side, capture and prisoners, its refit points and where it stands.

#include "world/TreeBuilding.h"

#include <algorithm>
#include <cstdio>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/Heaps.h"
#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "world/SensorSystem.h"
#include "world/StructureSensor.h"
#include "world/StructureVertex.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Tree buildings wear the general animated sprite.
constexpr uint32_t animatedSpriteKind = 2;
// The longest name kept.
constexpr int32_t nameLength = 254;

} // namespace

TreeBuilding::~TreeBuilding() { TreeBuilding::destroy(); }

int32_t TreeBuilding::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = TreeBuildingClass;
  setExists(1);
  unplaced = 1;
  if (newType == nullptr)
    return treeBuildingNoAppearanceType;
  auto* own = static_cast<TreeBuildingType*>(newType);
  const auto appearanceId = static_cast<uint32_t>(own->Appearance);
  AppearanceType* appearanceType = appearanceTypeList.getAppearance(appearanceId, 0);
  if (appearanceType == nullptr)
    return treeBuildingNoAppearanceType;
  appearance = new VFXAppearance;
  if (appearance == nullptr) {
    appearanceTypeList.removeAppearance(appearanceType);
    return treeBuildingNoAppearanceMemory;
  }
  if (appearanceKindOf(appearanceId) != animatedSpriteKind) {
    appearanceTypeList.removeAppearance(appearanceType);
    delete appearance;
    appearance = nullptr;
    return treeBuildingWrongAppearance;
  }
  // From here the appearance holds the type's count and gives it back when destroyed.
  if (const int32_t result = appearance->init(appearanceType, this); result != 0)
    return result;

  objectClass = TreeBuildingClass;
  damaged = 0;
  soundHandle = -1;
  if (own->ExtentRadius > 0.0f)
    collisionFlag = 1;
  tonnage = own->Tonnage;
  explosionDamage = own->ExplosionDamage;
  explosionRadius = own->ExplosionRadius;
  currentCombatValue = maximumCombatValue = own->BattleRating;
  canRefit = own->CanRefit;
  vornBay = own->VornBay;

  char text[nameLength + 1] = {};
  cLoadString(languageOffset + own->BuildingName, text, sizeof(text));
  name = systemCopyText(text);

  if (own->SensorRange > -1.0f && own->TeamID >= 0 && own->TeamID < maxTeams) {
    static constexpr int32_t sideOfTeam[maxTeams] = {1, -1, 0};
    Team* sensorTeam = TeamTable[own->TeamID];
    // A side the scenario does not have (no allied team) gets no sensor.
    if (sensorTeam != nullptr)
      setSensorData(sensorTeam, own->SensorRange, 0);
    else
      std::fprintf(stderr, "tree building %u: no team %d for its sensor: it has none\n",
                   static_cast<unsigned>(id), static_cast<int>(own->TeamID));
    setAlignment(sideOfTeam[own->TeamID]);
  }
  prison.captureable = 0;
  // A building that takes no damage at all stands destroyed from the start.
  if (own->DmgLevel == 0) {
    collisionFlag = 0;
    status = 2;
    damaged = 1;
  }
  return 0;
}

int32_t TreeBuilding::init() {
  BigGameObject::init();
  objectClass = TreeBuildingClass;
  prison.emptySlots();
  return 0;
}

void TreeBuilding::destroy() {
  occupant.free();
  delete appearance;
  appearance = nullptr;
  freeStructureSensor(sensorSystem);
  if (name != nullptr) {
    systemFree(name);
    name = nullptr;
  }
}

Appearance* TreeBuilding::getAppearance() { return appearance; }

int32_t TreeBuilding::handleEvent(ObjectEvent* event) { return handleStructureEvent(this, event); }

void TreeBuilding::getBlockAndVertexNumber(int32_t& block, int32_t& vertex) {
  block = blockNumber;
  vertex = vertexNumber;
}

void TreeBuilding::setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) {
  pixelOffsetX = static_cast<int32_t>(offsets.x);
  pixelOffsetY = static_cast<int32_t>(offsets.y);
  vertexNumber = static_cast<int32_t>(vertexAndBlock.x);
  blockNumber = static_cast<int32_t>(vertexAndBlock.y);
}

int32_t TreeBuilding::getDamagePoints() const {
  const TreeBuildingType* own = treeBuildingType();
  return own != nullptr ? static_cast<int32_t>(own->DmgLevel) : 0;
}

float TreeBuilding::getDamageLevel() { return static_cast<float>(getDamagePoints()); }

float TreeBuilding::getRefitPoints() {
  if (canRefit == 0)
    return 0.0f;
  return static_cast<float>(getDamagePoints()) - damage;
}

int32_t TreeBuilding::burnRefitPointsIfRefit(float amount) {
  if (canRefit == 0)
    return 0;
  // The pool only runs dry: spending it never destroys the building.
  damageObject(std::min(amount, getRefitPoints()));
  return 1;
}

int32_t TreeBuilding::bayKind() const {
  if (canRefit == 0)
    return -1;
  return vornBay != 0 ? walkingMachineBayKind : vehicleBayKind;
}

void TreeBuilding::setBayState(int32_t state) {
  bayState = state;
  if (appearance != nullptr)
    appearance->setTypeId(state, 0);
}

void TreeBuilding::setSensorData(Team* sensorTeam, float range, int32_t setTeam) {
  takeStructureSensor(sensorSystem, this, sensorTeam, range, setTeam, "tree building");
}

void TreeBuilding::setAlignment(int32_t value) {
  BigGameObject::setAlignment(value);
  alignStructureSensor(sensorSystem, value);
}
