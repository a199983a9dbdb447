// Placeholder definitions until the click orders land; deleted by them.
#include "gui/aObject.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"

void InterfaceObject::leftClick(aEvent*) {}
void InterfaceObject::formLance(Mover*, FriendlyVornIcon*) {}
void InterfaceObject::endLanceForming() {}
void vornIconHandleEvent(aObject*, aEvent*) {}
void LanceIcon::handleEvent(aEvent* event) { aObject::handleEvent(event); }
