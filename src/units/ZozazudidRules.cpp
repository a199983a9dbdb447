/*
 * Resets and loads two infantry tuning values; each key is read from the block sought just before
 * it, so the order of the chained calls matters, and the first nonzero code ends the chain.
 */
#include "units/ZozazudidRules.h"

#include "core/VarEzaFile.h"
#include "units/VornRules.h"
#include "world/MoverPaths.h"

void resetZozazudidGameSystem() {
  elmDamageOnImpact = defaultElmDamageOnImpact;
  ZozazudidTargetNoJumpDistance = defaultZozazudidTargetNoJumpDistance;
}

int32_t loadZozazudidGameSystem(VarEzaFile* file) {
  int32_t result = 0;
  if ((result = file->seekBlock("Zozazudid:Collision")) != 0 ||
      (result = file->readIdFloat("DamageOnImpact", elmDamageOnImpact)) != 0 ||
      (result = file->seekBlock("Zozazudid:Combat")) != 0 ||
      (result = file->readIdFloat("NoJumpRange", ZozazudidTargetNoJumpDistance)) != 0)
    return result;
  return 0;
}
