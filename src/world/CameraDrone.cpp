// A camera drone's set-up, spiral flight, reveal, damage and end.

#include "world/CameraDrone.h"

#include <algorithm>
#include <cmath>

#include "render/AppearanceTypeList.h"
#include "render/GVAppearance.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "world/ObjectMap.h"
#include "world/ScenarioMap.h"
#include "world/StructureVertex.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Appearance ids carry their kind in the top byte; drones wear vehicle-style sprites.
constexpr uint32_t vehicleSpriteKind = 5;
// The sprite's states: flying (its rotors turn) and the wreck.
constexpr int32_t flyingState = 1;
constexpr int32_t wreckState = 2;
// Contact kind of a drone with a battle rating.
constexpr int32_t droneContactKind = 1;

// The frame turned about the vertical axis by an angle given as its cosine and sine.
frame_of_ref turnedAboutUp(const frame_of_ref& from, float c, float s) {
  const auto turn = [c, s](const vector_3d& v) {
    return vector_3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
  };
  return frame_of_ref(turn(from.i), turn(from.j), from.k);
}

} // namespace

CameraDrone::~CameraDrone() { CameraDrone::destroy(); }

int32_t CameraDrone::init(ObjectType* newType) {
  init();
  GameObject::init(newType);
  auto* own = dynamic_cast<CameraDroneType*>(newType);
  if (own == nullptr)
    return droneNoAppearanceType;
  const auto appearanceId = static_cast<uint32_t>(own->Appearance);
  AppearanceType* look = appearanceTypeList.getAppearance(appearanceId, 0);
  if (look == nullptr)
    return droneNoAppearanceType;
  appearance = new GVAppearance;
  if (appearance == nullptr) {
    appearanceTypeList.removeAppearance(look);
    return droneNoAppearanceMemory;
  }
  if (appearanceKindOf(appearanceId) != vehicleSpriteKind) {
    appearanceTypeList.removeAppearance(look);
    delete appearance;
    appearance = nullptr;
    return droneWrongAppearance;
  }
  // From here the appearance holds the type's use and gives it back when it goes.
  if (const int32_t result = appearance->init(look, this); result != 0)
    return result;
  appearance->setTypeId(flyingState);
  objectClass = CameraDroneClass;
  speed = own->maxVelocity;
  damagePoints = own->maxDamage;
  maximumCombatValue = currentCombatValue = own->BRValue;
  if (own->BRValue > 0)
    setPotentialContact(droneContactKind);
  // Made turned 45 degrees about the vertical axis.
  const float diagonal = std::sqrt(0.5f);
  frame = turnedAboutUp(frame_of_ref(), diagonal, diagonal);
  collisionFlag = 1;
  launchTime = scenarioTime;
  return 0;
}

int32_t CameraDrone::init() {
  BigGameObject::init();
  objectClass = CameraDroneClass;
  direction = droneNotStarted;
  legLength = 1;
  targetRow = targetColumn = -1;
  speed = 0.0f;
  damagePoints = 0;
  frame = frame_of_ref();
  launchTime = -1.0f;
  appearance = nullptr;
  return 0;
}

void CameraDrone::destroy() {
  delete appearance;
  appearance = nullptr;
}

Appearance* CameraDrone::getAppearance() { return appearance; }

int32_t CameraDrone::handleEvent(ObjectEvent* event) { return handleStructureEvent(this, event); }

float CameraDrone::getDamage() {
  const auto* own = dynamic_cast<const CameraDroneType*>(type);
  return own != nullptr ? static_cast<float>(own->maxDamage) - static_cast<float>(damagePoints)
                        : 0.0f;
}

bool CameraDrone::currentTile(int32_t& row, int32_t& column) const {
  if (objectMapRecord != nullptr) {
    row = objectMapRecord->tileRow;
    column = objectMapRecord->tileCol;
    return true;
  }
  if (GameMap == nullptr)
    return false;
  GameMap->worldToMapTilePos(position, row, column);
  return GameMap->inBounds(row, column);
}

void CameraDrone::findNextTargetTile() {
  frame = turnedAboutUp(frame, 0.0f, 1.0f);
  direction = direction == droneNotStarted || direction >= droneWest
                  ? droneNorth
                  : static_cast<uint8_t>(direction + 1);
  // Each east and west leg is a tile longer than the leg before it; the count stops where
  // a byte does (no map is that wide: the drone leaves it long before).
  if ((direction == droneEast || direction == droneWest) && legLength < 255)
    ++legLength;
  int32_t row = 0, column = 0;
  if (!currentTile(row, column))
    return;
  const int32_t n = legLength;
  targetRow = direction == droneNorth ? row - n : direction == droneSouth ? row + n : row;
  targetColumn = direction == droneEast ? column + n : direction == droneWest ? column - n : column;
}

int32_t CameraDrone::update() {
  if (isDestroyed() != 0)
    return 1;
  // The target tile's north-west corner: vertices lie metersPerVertex world units apart.
  const float half = Terrain::metersMapSide * 0.5f;
  const float aimX = static_cast<float>(targetColumn) * Terrain::metersPerVertex - half;
  const float aimY = half - static_cast<float>(targetRow) * Terrain::metersPerVertex;
  const float dx = aimX - position.x;
  const float dy = aimY - position.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance > 0.0f) {
    // Speed in metres a second; positions in world units.
    const float step = frameSeconds() * speed * worldUnitsPerMeter;
    position.x += dx / distance * step;
    position.y += dy / distance * step;
  }
  const float x = std::clamp(position.x, -half, half);
  const float y = std::clamp(position.y, -half, half);
  if (x != position.x || y != position.y) {
    position.x = x;
    position.y = y;
    return 0;
  }
  int32_t row = 0, column = 0;
  if (GameMap == nullptr)
    return 0;
  GameMap->worldToMapTilePos(position, row, column);
  if (!GameMap->inBounds(row, column))
    return 0;
  if (GameObjectMap != nullptr)
    GameObjectMap->updateObject(this, 0);
  if (land != nullptr)
    land->markRadiusSeen(position, 0, 360.0f, MaxVisualRange * 0.5f, alignment == 1 ? 1 : 2);
  if (std::abs(row - targetRow) <= 1 && std::abs(column - targetColumn) <= 1)
    findNextTargetTile();
  return 1;
}

int32_t CameraDrone::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  if (isDestroyed() != 0 || !(shot->damage > 0.0f))
    return 0;
  BadGuy = shot->attacker;
  // Damage points stay whole: what is left of a part of a point is dropped.
  const double left = static_cast<double>(damagePoints) - static_cast<double>(shot->damage);
  damagePoints = static_cast<int32_t>(std::max(left, -2147483648.0));
  if (damagePoints > 0)
    return 0;
  if (type != nullptr) {
    type->handleDestruction(this, shot->attacker);
    type->createExplosion(position, 0.0f, 0.0f);
  } else {
    status = 2;
  }
  if (appearance != nullptr)
    appearance->setTypeId(wreckState);
  return 0;
}

bool CameraDrone::heldFromFire() const { return scenarioTime < launchTime + droneSafeSeconds; }

bool cameraDroneHeldFromFire(GameObject* object) {
  auto* drone = dynamic_cast<CameraDrone*>(object);
  return drone != nullptr && drone->heldFromFire();
}
