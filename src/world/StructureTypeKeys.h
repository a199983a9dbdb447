#pragma once
// The keys a turret's and a gate's type block share, read alike: the effects of the whole,
// damaged and blown structure, its base screen offsets, the blast it leaves and the little
// extent blasts reach it past. Both types hold them by deriving from this.

#include <cstdint>

class GameObject;
class VarEzaFile;

struct StructureTypeKeys {
  // Reads the shared keys (each may be missing: it keeps its value) of the open block. The
  // first reader error, or 0; the effect ids are set only when every key read.
  int32_t readStructureKeys(VarEzaFile& text);

  int32_t BlownEffectId = -1;
  int32_t NormalEffectId = -1;
  int32_t DamageEffectId = -1;
  int32_t BasePixelOffsetX = 0;
  int32_t BasePixelOffsetY = 0;
  float ExplosionRadius = 0.0f;
  float ExplosionDamage = 0.0f;
  float LittleExtent = 20.0f;
};

// How far past a structure's position a blast reaches it: the little extent of its type when
// that type reads these keys, else the blasts' default. Both types install it when they load.
float structureLittleExtent(GameObject* object);

// A key that may be missing keeps the value it has; any other reader error is returned.
int32_t optionalKey(int32_t result);
