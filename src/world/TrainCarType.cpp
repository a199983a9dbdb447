// The train car type: its "Train" block, its cars, ramming and its explosion.

#include <algorithm>

#include "core/VarEzaFile.h"
#include "world/StructureObjectTypes.h"
#include "world/Train.h"
#include "world/TrainCar.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Objects this heavy stop a train that runs into them.
constexpr float stoppingTonnage = 20.0f;
// The master id of a collision's hit.
constexpr int32_t rammingCause = -1;

bool isUnit(const GameObject* object) {
  return object->objectClass == BattleVornClass || object->objectClass == GroundVehicleClass ||
         object->objectClass == ZozazudidClass;
}

// A hit from `attacker` on `target`, sent to the others in a multiplayer game.
void ram(GameObject* target, GameObject* attacker, float damage, int32_t location, float angle) {
  _WeaponShotInfo shot;
  shot.init(attacker, rammingCause, std::clamp(damage, 0.0f, 255.0f), location, angle);
  target->handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
}

} // namespace

int32_t TrainCarType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  if ((result = text.seekBlock("Train")) != 0 || (result = text.readIdLong("Name", Name)) != 0 ||
      (result = text.readIdUChar("Explosion Chance", ExplosionChance)) != 0 ||
      (result = text.readIdUChar("Explosion Damage", ExplosionDamage)) != 0 ||
      (result = text.readIdUChar("Velocity Multiplier", VelocityMultiplier)) != 0 ||
      (result = text.readIdFloat("Acceleration", Acceleration)) != 0 ||
      (result = text.readIdFloat("Deceleration", Deceleration)) != 0 ||
      (result = text.readIdFloat("TopSpeed", TopSpeed)) != 0 ||
      (result = text.readIdLong("Damage", Damage)) != 0 ||
      (result = text.readIdFloat("TonnageClass", TonnageClass)) != 0)
    return result;
  // The derail chance divides by the strength.
  if (Damage <= 0)
    return trainCarBadDamage;
  return ObjectType::init(&text);
}

BaseObject* TrainCarType::createInstance() { return makeInstance<TrainCar>(); }

int32_t TrainCarType::handleDestruction(GameObject* car, GameObject*) {
  if (car != nullptr)
    createExplosion(car->getPosition(), ExplosionDamage, ExplosionDamage);
  return 0;
}

int32_t TrainCarType::handleCollision(GameObject* carObject, GameObject* other) {
  if (multiplayerClient() || carObject == nullptr || other == nullptr ||
      carObject->objectClass != TrainCarClass)
    return 0;
  auto* car = static_cast<TrainCar*>(carObject);
  if (car->derailing != 0) {
    // A wreck off the track only hurts itself on the units that run into it.
    if (isUnit(other))
      ram(car, other, (other->getTonnage() + 1.0f) * 0.5f, -1,
          car->relFacingTo(other->getPosition(), -1));
    return 0;
  }
  Train* train = car->train;
  const float weight = train != nullptr ? train->GetTotalTonnage() : car->getTonnage();
  if (other->getTonnage() >= stoppingTonnage && train != nullptr)
    train->speed = 0.0f;
  if (isUnit(other)) {
    ram(other, car, 0.5f + 0.2f * weight, other->calcHitLocation(car, -1, 1, 0),
        other->relFacingTo(car->getPosition(), -1));
    ram(car, other, (other->getTonnage() + 1.0f) * 0.5f, -1,
        car->relFacingTo(other->getPosition(), -1));
  } else if (other->objectClass == BuildingClass || other->objectClass == TreeBuildingClass) {
    if (train != nullptr)
      train->speed = 0.0f;
    ram(other, car, 0.5f + 0.2f * weight, -1, -1.0f);
    ram(car, other, (other->getTonnage() + 1.0f) * 0.5f, -1,
        car->relFacingTo(other->getPosition(), -1));
  }
  return 0;
}

ObjectType* makeTrainCarType() { return new TrainCarType; }
