// Placeholder definitions until selection and the pointer land; deleted by them.
#include "mission/InterfaceObject.h"

// Keeps the bare pointer and takes no ownership: get hands back the same address until the next
// set, with no check that the object still exists.
void HeldObject::set(GameObject* object) { pointer = object; }
GameObject* HeldObject::get() const { return pointer; }
// numSelected and selectedIds stay as they were, so in formLance a clicked unit absent from
// selectedIds leaves pointIndex at -1 and no lance is formed.
int32_t InterfaceObject::SelectVorn(int32_t) { return 0; }
void InterfaceObject::DeselectVorn(int32_t) {}
int32_t InterfaceObject::SelectLance(MoverGroup*) { return 0; }
void InterfaceObject::DeselectLance(MoverGroup*) {}
void InterfaceObject::ClearVornSelection() {}
bool InterfaceObject::vornSelected(int32_t) const { return false; }
bool InterfaceObject::lanceSelected(const MoverGroup*) const { return false; }
void InterfaceObject::SelectVisibleVorns() {}
void InterfaceObject::SelectEnemy(int32_t) {}
void InterfaceObject::DeselectEnemy() {}
void InterfaceObject::highlightEnemy(GameObject*) {}
bool InterfaceObject::AnySelected(int32_t) { return false; }
bool InterfaceObject::JumperSelected() { return false; }
bool InterfaceObject::JumpOK(const vector_3d&, GameObject*) { return false; }
bool InterfaceObject::refitCheck(GameObject*) { return false; }
bool InterfaceObject::getFixedCheck(GameObject*) { return false; }
// formLance passes the lance number, the unit count, the units and the point's index; all are
// dropped and no group changes.
void InterfaceObject::setUnit(int32_t, int32_t, Mover**, int32_t) {}
void InterfaceObject::UpdateMouseState(aEvent*) {}
void InterfaceObject::setCursorOffset(float, float) {}
void InterfaceObject::handlePointerEvent(aEvent*) {}
void InterfaceObject::setCursor(int32_t) {}
void InterfaceObject::RemoveVorn(int32_t) {}
