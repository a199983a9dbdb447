#include "ai/GlobalMap.h"

GlobalMap* activeGlobalMap() { return dynamic_cast<GlobalMap*>(GlobalMoveMap); }

int32_t GlobalMap::init(File* file) { return init(file, nullptr); }
int32_t GlobalMap::init(File*, const ScenarioMap*) { return globalMapNoFile; }
int32_t GlobalMap::write(File*) const { return globalMapWriteFailed; }
void GlobalMap::destroy() {}
int32_t GlobalMap::calcArea(int32_t, int32_t) { return -1; }
int32_t GlobalMap::getPathCost(int32_t, int32_t) { return 0; }
int32_t GlobalMap::calcPath(int32_t, int32_t, _GlobalPathStep*) { return 0; }
int32_t GlobalMap::calcPath(const vector_3d&, const vector_3d&, _GlobalPathStep*) { return 0; }
void GlobalMap::closeArea(int32_t) {}
void GlobalMap::openDoor(int32_t) {}
void GlobalMap::closeDoor(int32_t) {}
int32_t GlobalMap::getAreaSector(int32_t, int32_t&, int32_t&) { return -1; }
vector_3d GlobalMap::getDoorWorldPos(int32_t, int32_t, const int32_t*) { return vector_3d(); }
const GlobalMapDoor* GlobalMap::getDoor(int32_t) const { return nullptr; }
const GlobalMapArea* GlobalMap::getArea(int32_t) const { return nullptr; }
const GlobalMapDoorLink* GlobalMap::getDoorLink(int32_t, int32_t, int32_t) const { return nullptr; }
int32_t GlobalMap::exitDirection(int32_t, int32_t) const { return -1; }
int32_t GlobalMap::calcHPrime(int32_t) { return 0; }
void GlobalMap::setStartDoor(int32_t) {}
void GlobalMap::resetStartDoor(int32_t) {}
void GlobalMap::setGoalDoor(int32_t) {}
void GlobalMap::resetGoalDoor(int32_t) {}
void GlobalMap::propogateCost(int32_t, int32_t, int32_t, int32_t) {}
