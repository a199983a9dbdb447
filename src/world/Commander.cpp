#include "world/Commander.h"

#include "world/MoverGroup.h"

Commander* CommanderTable[maxCommanders] = {};
int32_t NumCommanders = 0;
Commander* HomeCommander = nullptr;

Commander::~Commander() { Commander::destroy(); }
void Commander::init() {}
void Commander::destroy() {}
MoverGroup* Commander::getGroup(int32_t index) {
  return index >= 0 && index < maxCommanderGroups ? groups[index] : nullptr;
}
int32_t Commander::setGroup(int32_t, int32_t, Mover**, int32_t) { return 0; }
void Commander::setLocalMoverId(int32_t) {}
void Commander::addToGUI(int32_t) {}
void Commander::setNumSmallStrikes(int32_t value) { smallStrikes = value; }
void Commander::setNumLargeStrikes(int32_t value) { largeStrikes = value; }
void Commander::setNumSensorStrikes(int32_t value) { sensorStrikes = value; }
void Commander::setNumCameraDrones(int32_t value) { cameraDrones = value; }
void Commander::redrawStrikes() {}
