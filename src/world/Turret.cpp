// A turret's set-up, placement, frame update, damage and end.

#include "world/Turret.h"

#include <cmath>
#include <cstring>
#include <new>

#include "app/MainLoop.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/UserHeap.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "render/Terrain.h"
#include "world/ObjectEvent.h"
#include "world/ObjectQueue.h"
#include "world/StructurePlace.h"
#include "world/StructureSprite.h"
#include "world/StructureVertex.h"
#include "world/StructureWreck.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Appearance kinds a turret can wear.
constexpr uint32_t vehicleSpriteKind = 5;
constexpr uint32_t popUpSpriteKind = 9;
// The vehicle-style sprite's wreck state.
constexpr int32_t vehicleWreckState = 2;
// A turret turns only when it is off its target by more than this (degrees).
constexpr float aimTolerance = 2.0f;
// The longest name kept.
constexpr int32_t nameLimit = 254;

} // namespace

// destroy nulls the pointers it deletes, so a turret already destroyed by a direct call deletes
// nothing twice here.
Turret::~Turret() { Turret::destroy(); }

// The kind of the type's appearance decides which sprite class is made. gunSprite or popUpSprite
// then points to the same object as appearance, and which of the two is set steers update and
// wreck later.
int32_t Turret::init(ObjectType* objectType) {
  int32_t result = GameObject::init(objectType);
  if (result != 0)
    return result;
  unplaced = 1;
  auto* turretData = dynamic_cast<TurretType*>(objectType);
  if (turretData == nullptr)
    return turretNoAppearanceType;
  const auto appearanceId = static_cast<uint32_t>(turretData->Appearance);
  AppearanceType* look = appearanceTypeList.getAppearance(appearanceId, 0);
  if (look == nullptr)
    return turretNoAppearanceType;
  const uint32_t kind = appearanceKindOf(appearanceId);
  if (kind == vehicleSpriteKind) {
    gunSprite = new GVAppearance;
    appearance = gunSprite;
    raised = fixedSprite = 1;
  } else if (kind == popUpSpriteKind) {
    popUpSprite = new PUAppearance;
    appearance = popUpSprite;
    // A pop-up turret starts lowered and cannot fire until update has seen it come up.
    raised = fixedSprite = 0;
  } else {
    // No sprite will take this look over, so it is handed back before failing.
    appearanceTypeList.removeAppearance(look);
    return turretBadAppearanceClass;
  }
  if (appearance == nullptr) {
    appearanceTypeList.removeAppearance(look);
    return turretNoMemory;
  }
  // On failure the sprite stays in appearance, where destroy deletes it.
  if ((result = appearance->init(look, this)) != 0)
    return result;

  objectClass = TurretClass;
  wrecked = 0;
  weaponEnabled = 1;
  // The map records carry no side: a turret keeps its type's side when it names one and
  // otherwise fights for the second side.
  alignment =
      turretData->Alignment == 1 || turretData->Alignment == -1 ? turretData->Alignment : -1;
  weaponReadyTime = 0.0f;
  // This writes to the type, which its turrets share; doing it again for each turret gives the
  // same value. The extent radius is also the reach update holds a target to.
  if (turretData->AttackRadius != 0.0f)
    turretData->ExtentRadius = turretData->AttackRadius;
  if (turretData->ExtentRadius > 0.0f)
    collisionFlag = 1;
  setPotentialContact(2);
  setTonnage(turretData->Tonnage);
  setExplDmg(turretData->ExplosionDamage);
  setExplRad(turretData->ExplosionRadius);

  // Running out of memory here leaves the name null and does not fail init.
  name = new (std::nothrow) char[nameLimit + 1];
  if (name != nullptr)
    cLoadString(languageOffset + turretData->BuildingName, name, nameLimit + 1);
  return 0;
}

// The sprite is deleted through appearance alone; gunSprite and popUpSprite are aliases of it and
// are only cleared.
void Turret::destroy() {
  delete appearance;
  appearance = nullptr;
  gunSprite = nullptr;
  popUpSprite = nullptr;
  putOutWreckFire(fireWatch);
  delete[] name;
  name = nullptr;
  targetWatch.free();
}

// Null when nothing is watched or when the watched object is not a GameObject, so callers must
// test it.
GameObject* Turret::target() const { return dynamic_cast<GameObject*>(targetWatch.get()); }

void Turret::setTarget(GameObject* object) { targetWatch.setWatcher(object); }

// The target is dropped with the old side, so the turret does not go on aiming at something held
// under it.
void Turret::setAlignment(int32_t value) {
  BigGameObject::setAlignment(value);
  setTarget(nullptr);
}

int32_t Turret::getDamagePoints() const {
  const auto* turretData = dynamic_cast<const TurretType*>(type);
  return turretData != nullptr ? static_cast<int32_t>(turretData->DmgLevel) : 0;
}

void Turret::setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) {
  const TurretType* own = turretType();
  takeRecordPosition(offsets, vertexAndBlock, own != nullptr ? own->BasePixelOffsetX : 0,
                     own != nullptr ? own->BasePixelOffsetY : 0, pixelOffsetX, pixelOffsetY,
                     vertexNumber, blockNumber);
}

void Turret::place() {
  unplaced = 0;
  placeStructure(*this, blockNumber, vertexNumber, pixelOffsetX, pixelOffsetY, vertexRow,
                 vertexColumn);
  wakeStructureSprite(appearance);
}

// Alignment 1 uses slot 0, -1 uses slot 1, and any other value reveals nothing. Each slot is
// marked once, so a turret that changes side still reveals its surroundings for the new one.
void Turret::revealSurroundings() {
  const int32_t side = alignment == 1 ? 0 : alignment == -1 ? 1 : -1;
  if (side < 0 || seenMarked[side] != 0 || turn < 2 || land == nullptr)
    return;
  land->markSeen(position, 0, 360.0f, 0.0f, alignment == 1 ? 1 : 2);
  seenMarked[side] = 1;
}

// off is the angle still to close, and lowering yaw by off brings it to zero. With off at 10, a
// rate of 60 and a frame of 0.1 the step is 6: yaw drops by 6 and leaves 4, which the next frame
// closes in one go. The caller must pass a target that is not null.
void Turret::turnToward(GameObject* aim) {
  const float off = relFacingTo(aim->getPosition(), -1) + yaw;
  if (std::fabs(off) <= aimTolerance)
    return;
  const float step = turretType()->MaxTurretYawRate * frameLength;
  if (std::fabs(off) <= step)
    yaw -= off;
  else
    yaw += off > 0.0f ? -step : step;
}

int32_t Turret::update() {
  if (unplaced != 0)
    place();
  if (wrecked != 0) {
    collisionFlag = 0;
    return 1;
  }
  // A multiplayer client neither drops targets nor fires by itself, but it still turns and raises
  // the turret below.
  const bool deciding = !multiplayerClient();
  if (deciding) {
    if (GameObject* held = target()) {
      // Squares are compared, so no root is needed: a reach of 100 keeps a target up to a squared
      // distance of 10000, that value included.
      const float reach = getExtentRadius();
      if (held->isDisabled() != 0 || held->isDestroyed() != 0 ||
          squaredGroundDistance(held->getPosition(), position) > reach * reach)
        setTarget(nullptr);
    }
  }
  active = getAwake();
  if (active != 0)
    revealSurroundings();

  // Fetched again because the check above may just have dropped the target.
  GameObject* aim = target();
  if (active != 0 && aim != nullptr) {
    turnToward(aim);
    // Asked on every frame with a target; raised becomes 1 only when the sprite reports that it is
    // fully up, which holds back fire until then.
    if (popUpSprite != nullptr)
      raised = popUpSprite->setCombatMode(1) == popUpUp ? 1 : 0;
    else
      raised = 1;
  } else if (active != 0) {
    if (popUpSprite != nullptr)
      raised = popUpSprite->setCombatMode(0) == popUpUp ? 1 : 0;
    else
      raised = 0;
  } else if (popUpSprite != nullptr) {
    // A turret that is not awake is sent down and counts as lowered at once, whatever state the
    // sprite reports.
    popUpSprite->setCombatMode(0);
    raised = 0;
  }

  // This must follow the raising above, because isWeaponReady tests raised as set in this frame.
  if (aim != nullptr && active != 0 && isWeaponReady() != 0 && deciding)
    fireWeapon(aim);
  if (numWeaponFireChunks[1] > 0)
    updateWeaponFireChunks(1);
  return 1;
}

// init sets the ready time to 0, so the first shot waits only for the turret to be enabled and
// raised.
int32_t Turret::isWeaponReady() {
  return weaponEnabled != 0 && weaponReadyTime <= scenarioTime && raised != 0 ? 1 : 0;
}

// Once wrecked is set, update returns early, so the turret no longer aims, rises or fires.
void Turret::wreck() {
  wrecked = 1;
  if (gunSprite != nullptr)
    gunSprite->setTypeId(vehicleWreckState);
  else if (popUpSprite != nullptr)
    popUpSprite->setDestroyed();
  if (appearance != nullptr) {
    appearance->visible = onScreen();
    appearance->update();
  }
  collisionFlag = 0;
  setStatus(2);
  // If the turret is already burning, it gets neither a second fire nor an explosion.
  if (burning != 0)
    return;
  lightWreckFire(this, turretType()->BlownEffectId, fireWatch, burning);
  type->createExplosion(position, explosionDamage, explosionRadius);
}

// With send set, the hit is queued through the hook before the damage is applied. Reaching the
// level exactly is enough: at a DmgLevel of 30, a turret with 20 damage is wrecked by a hit of 10.
int32_t Turret::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  setDamage(damage + shot->damage);
  if (damage >= static_cast<float>(turretType()->DmgLevel))
    wreck();
  return 0;
}
