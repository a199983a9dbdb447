/*
 * Reads a bullet type's data and builds, aims, loads and tears down the bullets made from it. The
 * type supplies the ids from which init creates the sprite, smoke and light, and those three
 * belong to the bullet until destroy deletes them. Shooter and target are held through watchers,
 * while the aim point is the bullet's own copy. Shots are queued here with addShot and wait in a
 * fixed array until the flight code delivers them.
 */
#include "world/Bullet.h"

#include "core/VarEzaFile.h"
#include "render/AppearanceTypeList.h"
#include "render/RotatingSprite.h"
#include "world/Light.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace {

// Appearance ids carry their kind in the top byte; a bullet plays an arm sprite.
constexpr uint32_t armAppearanceKind = 6;

} // namespace

int32_t BulletType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  if ((result = readBlocks(&text)) != 0)
    return result;
  // The effects a bullet leaves are loaded now, not in the middle of a fight.
  if (objectTypeManager != nullptr) {
    // Types already loaded are skipped, and the result of load is not checked, so an effect that
    // fails to load does not fail the bullet type.
    for (const int32_t id : {hitEffectId, missEffectId, smokeObjectId})
      if (id != -1 && objectTypeManager->find(id) == nullptr)
        objectTypeManager->load(id, 1);
  }
  return 0;
}

int32_t BulletType::readBlocks(VarEzaFile* file) {
  // Without the block the fields keep their defaults, with every id at -1. Within it, the first
  // six keys are required and only the light may be missing.
  if (file->seekBlock("BulletData") == 0) {
    int32_t result = 0;
    if ((result = file->readIdLong("SoundEffectId", soundEffectId)) != 0 ||
        (result = file->readIdLong("BulletHitEffect", hitEffectId)) != 0 ||
        (result = file->readIdLong("BulletMissEffect", missEffectId)) != 0 ||
        (result = file->readIdFloat("Velocity", velocity)) != 0 ||
        (result = file->readIdFloat("CloseDistance", closeDistance)) != 0 ||
        (result = file->readIdLong("SmokeObjectId", smokeObjectId)) != 0)
      return result;
    if (file->readIdLong("LightObjectId", lightObjectId) != 0)
      lightObjectId = -1;
  }
  return ObjectType::init(file);
}

BaseObject* BulletType::createInstance() { return makeInstance<Bullet>(); }

Bullet::~Bullet() { Bullet::destroy(); }

int32_t Bullet::init(ObjectType* newType) {
  GameObject::init(newType);
  started = 1;
  objectClass = BulletClass;
  if (newType == nullptr)
    return 0;
  const auto appearanceId = static_cast<uint32_t>(newType->Appearance);
  if (AppearanceType* appearanceType = appearanceTypeList.getAppearance(appearanceId, 0);
      appearanceType != nullptr) {
    // An id of 0x06000012 gives 6 and passes. On this exit and the next, no appearance has taken
    // over the type, so its use is given back by hand.
    if ((appearanceId >> 24) != armAppearanceKind) {
      appearanceTypeList.removeAppearance(appearanceType);
      return bulletWrongAppearance;
    }
    appearance = new ArmAppearance;
    if (appearance == nullptr) {
      appearanceTypeList.removeAppearance(appearanceType);
      return bulletNoAppearanceMemory;
    }
    if (const int32_t result = appearance->init(appearanceType, this); result != 0)
      return result;
  }
  auto* own = static_cast<BulletType*>(newType);
  if (own->smokeObjectId != -1)
    smoke = createGameObject(own->smokeObjectId);
  // The bullet carries its glow itself (in no list); only a light type makes one.
  light = createOwnedLight(own->lightObjectId, position);
  return 0;
}

// Each pointer is cleared after its delete, so the destructor can run this again after an explicit
// call.
void Bullet::destroy() {
  owner.free();
  target.free();
  delete targetPosition;
  targetPosition = nullptr;
  delete appearance;
  appearance = nullptr;
  delete smoke;
  smoke = nullptr;
  delete light;
  light = nullptr;
}

void Bullet::connect(GameObject* shooter, const vector_3d& point, int32_t hotSpot) {
  setOwner(shooter);
  muzzleHotSpot = hotSpot;
  setTargetPosition(point);
}

void Bullet::setTargetPosition(const vector_3d& point) {
  // The point is allocated once and then overwritten, since a bullet following a target sets it on
  // every update.
  if (targetPosition == nullptr)
    targetPosition = new vector_3d;
  *targetPosition = point;
}

void Bullet::setOwner(BaseObject* object) { owner.setWatcher(object); }

void Bullet::setTarget(BaseObject* object) {
  target.setWatcher(object);
  targetSet = object != nullptr ? 1 : 0;
}

// Null when there is no owner, when it has gone, or when it is not a GameObject.
GameObject* Bullet::getOwner() const { return dynamic_cast<GameObject*>(owner.get()); }

GameObject* Bullet::getTarget() const { return dynamic_cast<GameObject*>(target.get()); }

int32_t Bullet::addShot(const _WeaponShotInfo& shot) {
  // A full bullet drops the extra shot and reports it with 0; the five already stored stay as they
  // are.
  if (shotCount < 0 || shotCount >= maxShots)
    return 0;
  shots[shotCount++] = shot;
  return 1;
}
