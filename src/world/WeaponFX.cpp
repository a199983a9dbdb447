#include "world/WeaponFX.h"

#include <cstdio>
#include <set>

const int32_t weaponFXTable[weaponFXCount] = {50, 53, 51, 54, 52};

int32_t weaponEffectType(int32_t effectIndex) {
  if (effectIndex >= 0 && effectIndex < weaponFXCount)
    return weaponFXTable[effectIndex];
  // Data with a bad index would otherwise flood the stream once a shot.
  static std::set<int32_t> reported;
  if (reported.insert(effectIndex).second)
    std::fprintf(stderr, "weapon effect index %d is not in the effect table: no effect\n",
                 static_cast<int>(effectIndex));
  return -1;
}
