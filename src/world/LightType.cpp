// The light type class: its "LightData" block, and the making of an owner's light.

#include "core/VarEzaFile.h"
#include "world/EffectObjectTypes.h"
#include "world/Light.h"
#include "world/ObjectQueue.h"

int32_t LightType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t LightType::readBlocks(VarEzaFile* file) {
  int32_t result = file->seekBlock("LightData");
  if (result != 0)
    return result;
  if ((result = file->readIdBoolean("OneShotFlag", OneShotFlag)) != 0 ||
      (result = file->readIdFloat("AltitudeOffset", AltitudeOffset)) != 0)
    return result;
  return ObjectType::init(file);
}

BaseObject* LightType::createInstance() { return makeInstance<Light>(); }

ObjectType* makeLightType() { return new LightType; }

GameObject* createOwnedLight(int32_t typeId, const vector_3d& at) {
  if (typeId == -1)
    return nullptr;
  // No light is made while another is being made: an owner type that names an owner type
  // (itself included) as its light ends the chain there.
  static bool making = false;
  if (making)
    return nullptr;
  // Cleared however the making ends (a failure may unwind through it).
  struct Making {
    Making() { making = true; }
    ~Making() { making = false; }
  };
  GameObject* light = nullptr;
  {
    const Making mark;
    light = createGameObject(typeId);
  }
  if (light == nullptr)
    return nullptr;
  if (light->objectClass != LightClass) {
    delete light;
    return nullptr;
  }
  light->setPosition(at);
  return light;
}
