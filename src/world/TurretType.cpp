// The turret type: its "TurretData" block, its instances and its target acquisition.

#include <cstdio>
#include <set>

#include "core/VarEzaFile.h"
#include "world/Explosion.h"
#include "world/MasterComponent.h"
#include "world/StructureObjectTypes.h"
#include "world/Turret.h"
#include "world/WeaponFX.h"
#include "world/WorldState.h"

namespace {

// The squared ground distance that counts as "no target yet".
constexpr float noTargetDistance = 10000000.0f;

// A weapon the effect table cannot show is reported once per row when a type loads.
void checkWeaponEffect(TurretType& type) {
  // The row is found through WeaponType, so this must run after init has read that key. Without a
  // row, weaponEffectTypeId keeps the value it had and loading goes on.
  const MasterComponent* row = type.weapon();
  if (row == nullptr) {
    static std::set<int32_t> reported;
    // The insert reports true just the first time a number enters the set, so two types naming the
    // same missing row give one line, carrying the first type's id.
    if (reported.insert(type.WeaponType).second)
      std::fprintf(stderr, "turret type %d: weapon row %d is not in the component list\n",
                   static_cast<int>(type.typeId), static_cast<int>(type.WeaponType));
    return;
  }
  type.weaponEffectTypeId = weaponEffectType(row->value34);
}

} // namespace

int32_t TurretType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  if ((result = text.seekBlock("TurretData")) != 0 ||
      (result = text.readIdULong("DmgLevel", DmgLevel)) != 0)
    return result;
  // Copied before the optional DmgLevelClosed key is read, so the open level is the starting value
  // which that key can replace.
  DmgLevelClosed = DmgLevel;
  if ((result = optionalKey(text.readIdULong("DmgLevelClosed", DmgLevelClosed))) != 0 ||
      (result = readStructureKeys(text)) != 0 ||
      (result = optionalKey(text.readIdFloat("Tonnage", Tonnage))) != 0 ||
      (result = text.readIdFloat("AttackRadius", AttackRadius)) != 0 ||
      (result = text.readIdFloat("MaxTurretYawRate", MaxTurretYawRate)) != 0 ||
      (result = text.readIdLong("WeaponType", WeaponType)) != 0 ||
      (result = text.readIdLong("PilotSkill", PilotSkill)) != 0 ||
      (result = optionalKey(text.readIdLong("BuildingName", BuildingName))) != 0)
    return result;
  if ((result = ObjectType::init(&text)) != 0)
    return result;
  checkWeaponEffect(*this);
  // Blasts reach a turret or a gate past its little extent.
  littleExtentOf = structureLittleExtent;
  return 0;
}

const MasterComponent* TurretType::weapon() const { return masterComponent(WeaponType); }

BaseObject* TurretType::createInstance() { return makeInstance<Turret>(); }

// Answers 1 on every path; the outcome, if any, is a new target on the turret. A multiplayer
// client changes nothing here.
int32_t TurretType::handleCollision(GameObject* turretObject, GameObject* other) {
  if (multiplayerClient() || turretObject == nullptr || other == nullptr)
    return 1;
  auto* turret = dynamic_cast<Turret*>(turretObject);
  if (turret == nullptr || turret->wrecked != 0)
    return 1;
  // An alignment gap of up to 1 either way is ignored: a turret of alignment 2 lets 1, 2 and 3
  // pass and goes on to consider 0 or 4.
  const int32_t apart = other->getAlignment() - turret->getAlignment();
  if (apart >= -1 && apart <= 1)
    return 1;
  if (isUnitClass(other->objectClass)) {
    if (other->isDisabled() != 0 || other->isDestroyed() != 0)
      return 1;
  } else if (other->objectClass == CameraDroneClass) {
    if (other->isDestroyed() != 0)
      return 1;
  } else {
    return 1;
  }
  GameObject* current = turret->target();
  // Distances stay squared, as they are just compared. With no target the limit of 10000000 is the
  // square of about 3162, so an object farther off than that is not taken.
  const float held = current != nullptr
                         ? squaredGroundDistance(current->getPosition(), turret->getPosition())
                         : noTargetDistance;
  // Strictly less: a nearer object replaces the target, while a tie, such as the present target
  // colliding again, changes nothing.
  if (squaredGroundDistance(other->getPosition(), turret->getPosition()) < held)
    turret->setTarget(other);
  return 1;
}

ObjectType* makeTurretType() { return new TurretType; }
