// The battle's support strikes called by scripts.

#include "ai/BattleQelMission.h"

void BattleQelMission::callStrike(int32_t, const vector_3d*, GameObject*, bool, float) {}
