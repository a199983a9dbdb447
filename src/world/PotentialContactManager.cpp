#include "world/PotentialContactManager.h"

PotentialContactManager* potentialContactManager = nullptr;

int32_t PotentialContactManager::init(VarEzaFile*) { return 0; }
int32_t PotentialContactManager::init(int32_t) { return 0; }
_PotentialContact* PotentialContactManager::add(int32_t, BigGameObject*, int32_t) {
  return nullptr;
}
void PotentialContactManager::move(_PotentialContact*, int32_t, int32_t) {}
void PotentialContactManager::remove(_PotentialContact*) {}
void PotentialContactManager::updateStatus() {}
void PotentialContactManager::destroy() {}
void PotentialContactManager::unlink(_PotentialContact*) {}
void PotentialContactManager::pushFront(_PotentialContact*&, _PotentialContact*) {}
void updatePotentialContactStatus(_PotentialContact*, Team*) {}
_PotentialContact* PotentialContactManager::record(int32_t index) const {
  return index >= 0 && index < maxCount ? &pool[index] : nullptr;
}
