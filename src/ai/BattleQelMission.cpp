#include "ai/BattleQelMission.h"

#include "ai/Battle.h"
#include "ai/VornRider.h"

int32_t BattleQelMission::pilotCount() {
  return battle_.warriors.empty() ? 0 : static_cast<int32_t>(battle_.warriors.size()) - 1;
}

VornRider* BattleQelMission::pilot(int32_t index) {
  // The battle's pilot slot 0 is unused: pilots are numbered from 1 as the scripts number them.
  if (index < 1 || index > pilotCount())
    return nullptr;
  return dynamic_cast<VornRider*>(battle_.warriors[static_cast<size_t>(index)]);
}

int32_t BattleQelMission::createdFlag(int32_t partId) { return battle_.createdFlag(partId); }

void BattleQelMission::createPart(int32_t partId) { battle_.createScenarioObject(partId); }

float BattleQelMission::maxWeaponRange() { return battle_.maxWeaponRange; }
