#include "units/BattleVorn.h"

// The damage model: where hits land, armor and internal structure, transfers, critical hits,
// piloting checks, ejection and the status word.

int32_t BattleVorn::calcHitLocation(GameObject*, int32_t, int32_t, int32_t) { return -1; }

int32_t BattleVorn::transferHitLocation(int32_t) { return -1; }

int32_t BattleVorn::handleWeaponHit(_WeaponShotInfo*, int32_t) { return 0; }

int32_t BattleVorn::injureBodyLocation(int32_t, float) { return 0; }

void BattleVorn::destroyBodyLocation(int32_t) {}

void BattleVorn::calcCriticalHit(int32_t) {}

int32_t BattleVorn::hitInventoryItem(int32_t, int32_t) { return 0; }

void BattleVorn::handleCriticalHit(int32_t, int32_t) {}

int32_t BattleVorn::updateCriticalHitChunks(int32_t) { return 0; }

void BattleVorn::damageLoadedComponents() {}

int32_t BattleVorn::calcLegStatus() { return legStatus; }

int32_t BattleVorn::calcTorsoStatus() { return torsoStatus; }

int32_t BattleVorn::pilotingCheck(uint32_t, float) { return 0; }

int32_t BattleVorn::handleFall() { return 0; }

int32_t BattleVorn::handleEjection() { return 1; }

int32_t BattleVorn::buildStatusChunk() { return 0; }

int32_t BattleVorn::handleStatusChunk(int32_t, uint32_t) { return 0; }

int32_t BattleVorn::isCaptureable() { return 0; }

int32_t BattleVorn::getBodyState() { return 0; }

int32_t BattleVorn::getVitalInfo(void* buffer) { return Mover::getVitalInfo(buffer) + 6; }
