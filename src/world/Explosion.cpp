#include "world/Explosion.h"

#include "core/VarEzaFile.h"
#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderHooks.h"
#include "world/Light.h"
#include "world/ObjectQueue.h"
#include "world/SpriteOnScreen.h"
#include "world/WorldState.h"

namespace {

// Appearance ids carry their kind in the top byte; explosions play animated sprites.
constexpr uint32_t animatedAppearanceKind = 2;

} // namespace

int32_t ExplosionType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t ExplosionType::readBlocks(VarEzaFile* file) {
  int32_t result = file->seekBlock("ExplosionData");
  if (result != 0)
    return result;
  if ((result = file->readIdULong("DmgLevel", DmgLevel)) != 0 ||
      (result = file->readIdLong("SoundEffectId", SoundEffectId)) != 0)
    return result;
  if (file->readIdLong("LightObjectId", LightObjectId) != 0)
    LightObjectId = -1;
  if (file->readIdLong("ExplosionRadius", ExplosionRadius) != 0)
    ExplosionRadius = 0;
  return ObjectType::init(file);
}

BaseObject* ExplosionType::createInstance() { return makeInstance<Explosion>(); }

Explosion::~Explosion() { Explosion::destroy(); }

int32_t Explosion::init(ObjectType* newType) {
  GameObject::init(newType);
  firstUpdate = 1;
  age = 0.0f;
  collisionFlag = 0;
  damageDone = 0;
  visibleNow = 0;
  objectClass = ExplosionClass;
  if (newType == nullptr)
    return explosionNoAppearanceType;
  const auto appearanceId = static_cast<uint32_t>(newType->Appearance);
  AppearanceType* appearanceType = appearanceTypeList.getAppearance(appearanceId, 0);
  if (appearanceType == nullptr)
    return explosionNoAppearanceType;
  if ((appearanceId >> 24) != animatedAppearanceKind) {
    appearanceTypeList.removeAppearance(appearanceType);
    return explosionWrongAppearance;
  }
  appearance = new VFXAppearance;
  if (appearance == nullptr) {
    appearanceTypeList.removeAppearance(appearanceType);
    return explosionNoAppearanceMemory;
  }
  // From here the appearance holds the type's count and gives it back when destroyed.
  if (const int32_t result = appearance->init(appearanceType, this); result != 0)
    return result;
  auto* own = static_cast<ExplosionType*>(newType);
  if (own->ExplosionRadius != 0) {
    explosionRadius = static_cast<float>(own->ExplosionRadius);
    explosionDamage = static_cast<float>(own->DmgLevel);
  }
  // The explosion drives its flash itself: it goes into no list. Only a light type makes one,
  // so a blast naming a blast (itself too) as its light makes none rather than blasts without
  // end.
  light = createOwnedLight(own->LightObjectId, position);
  return 0;
}

int32_t Explosion::init() {
  BigGameObject::init();
  objectClass = ExplosionClass;
  firstUpdate = 1;
  age = 0.0f;
  damageDone = 0;
  visibleNow = 0;
  appearance = nullptr;
  light = nullptr;
  return 0;
}

void Explosion::destroy() {
  delete appearance;
  appearance = nullptr;
  delete light;
  light = nullptr;
}

int32_t Explosion::update() {
  visibleNow = onScreen();
  if (firstUpdate != 0) {
    firstUpdate = 0;
    collisionFlag = 0;
    if (auto* own = static_cast<ExplosionType*>(type); own != nullptr)
      playDigitalSample(own->SoundEffectId, 1, this, 0, 0);
  }
  // The damage is dealt in one collision pass only: the frame whose end first lies more than
  // the delay after the start.
  if (damageDone != 0)
    collisionFlag = 0;
  age += frameSeconds();
  if (age > explosionDamageDelay && damageDone == 0) {
    damageDone = 1;
    collisionFlag = 1;
  }
  if (light != nullptr) {
    light->setPosition(position);
    light->update();
  }
  if (appearance == nullptr)
    return damageDone != 0 && collisionFlag == 0 ? 0 : 1;
  appearance->visible = visibleNow;
  const int32_t playing = appearance->update();
  // An animation of one picture never ends by itself: such an explosion goes once its damage
  // pass is over, so it cannot stay on the battlefield for good.
  if (appearance->playedFrames() <= 1)
    return damageDone != 0 && collisionFlag == 0 ? 0 : 1;
  return playing;
}

void Explosion::render() {
  if (firstUpdate == 0 && visibleNow != 0 && appearance != nullptr)
    appearance->render(-150);
  if (light != nullptr)
    light->render();
}

int32_t Explosion::onScreen() { return spriteOnScreen(*this, appearance, 1); }

Appearance* Explosion::getAppearance() { return appearance; }
Appearance* Explosion::getAppearancePtr() { return appearance; }

GameObject* CreateExplosion(int32_t typeId, const vector_3d& position, float damage, float radius) {
  if (typeId == -1 || objectList == nullptr || objectList->first() == nullptr)
    return nullptr;
  GameObject* explosion = createGameObject(typeId);
  if (explosion == nullptr)
    return nullptr;
  explosion->setPosition(position);
  if (radius != 0.0f) {
    explosion->setExtentRadius(radius);
    explosion->setExplDmg(damage);
  }
  objectList->first()->append(explosion);
  return explosion;
}
