/*
 * Loads the effect, offset and blast keys of a type block and looks the little extent up again
 * through an object's type. A missing key counts as success, so the chain of reads stops only at
 * another reader error.
 */
#include "world/StructureTypeKeys.h"

#include "core/VarEzaFile.h"
#include "world/Explosion.h"
#include "world/GameObject.h"
#include "world/ObjectType.h"

int32_t optionalKey(int32_t result) { return result == ovtNoKey ? 0 : result; }

int32_t StructureTypeKeys::readStructureKeys(VarEzaFile& text) {
  // All bits set becomes -1 in the casts below, so an effect id whose key is missing ends as "no
  // effect".
  uint32_t blown = 0xFFFFFFFFu, normal = 0xFFFFFFFFu, damaged = 0xFFFFFFFFu;
  int32_t result = 0;
  // An error partway leaves the offsets and floats read before it already changed.
  if ((result = optionalKey(text.readIdULong("BlownEffectId", blown))) != 0 ||
      (result = optionalKey(text.readIdULong("NormalEffectId", normal))) != 0 ||
      (result = optionalKey(text.readIdULong("DamageEffectId", damaged))) != 0 ||
      (result = optionalKey(text.readIdLong("BasePixelOffsetX", BasePixelOffsetX))) != 0 ||
      (result = optionalKey(text.readIdLong("BasePixelOffsetY", BasePixelOffsetY))) != 0 ||
      (result = optionalKey(text.readIdFloat("ExplosionRadius", ExplosionRadius))) != 0 ||
      (result = optionalKey(text.readIdFloat("ExplosionDamage", ExplosionDamage))) != 0 ||
      (result = optionalKey(text.readIdFloat("LittleExtent", LittleExtent))) != 0)
    return result;
  BlownEffectId = static_cast<int32_t>(blown);
  NormalEffectId = static_cast<int32_t>(normal);
  DamageEffectId = static_cast<int32_t>(damaged);
  return 0;
}

float structureLittleExtent(GameObject* object) {
  // The cast also fails on a null type, which then gets the default.
  if (object != nullptr)
    if (const auto* keys = dynamic_cast<const StructureTypeKeys*>(object->type))
      return keys->LittleExtent;
  return defaultLittleExtent;
}
