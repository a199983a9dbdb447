// Placeholder definitions until the interface's core lands; deleted by it.
#include <cstdlib>

#include "mission/InterfaceObject.h"
#include "mission/TacticalMapLink.h"
#include "mission/UnitBar.h"

// Storage comes from malloc and operator delete hands it to free, so the two must change together:
// memory from one allocator may not be returned to another.
void* InterfaceObject::operator new(size_t size) { return std::malloc(size); }
void InterfaceObject::operator delete(void* block) { std::free(block); }
InterfaceObject::InterfaceObject() = default;
InterfaceObject::~InterfaceObject() = default;
int32_t InterfaceObject::init() { return 0; }
void InterfaceObject::destroy() {}
int32_t InterfaceObject::StartScenario() { return 0; }
void InterfaceObject::EndScenario() {}
void InterfaceObject::handleEvent(aEvent*) {}
int32_t InterfaceObject::AddVorn(int32_t, int32_t, int32_t, int32_t) { return 0; }
void InterfaceObject::ActivateVorn(int32_t) {}
void InterfaceObject::UpdateInterface() {}
FriendlyVornIcon* InterfaceObject::GetVornIconFromID(int32_t) { return nullptr; }
void InterfaceObject::setPoint(int32_t, int32_t) {}
bool InterfaceObject::vornInBar(int32_t) { return false; }
void InterfaceObject::HideTags() {}
void InterfaceObject::WhackTags() {}
void InterfaceObject::AddSalvageIcon(GameObject*) {}
void InterfaceObject::HealAll() {}
void InterfaceObject::DeadEye() {}
uint32_t InterfaceObject::keyWordOf(const aEvent&) { return 0; }
void InterfaceObject::setDefaultKeys() {}
void InterfaceObject::keyDown(aEvent*) {}
void InterfaceObject::keyUp(aEvent*) {}
// Returns 0, the code a successful read gives, yet opens no file: dragDistance, scrollSpeed and
// the other settings keep the values they had.
int32_t InterfaceObject::readSettings(const char*) { return 0; }
void UpdateMouseStateCallback() {}
void installInterfaceHooks() {}
void removeInterfaceHooks() {}

// The panel is built on the first call and lives until the program ends. Every caller shares this
// one object, and the reference spares them a null test.
TacticalMapPanel& tacticalMapLink() {
  static TacticalMapPanel none;
  return none;
}
// The argument is dropped, so tacticalMapLink goes on returning its own static panel whatever is
// passed here, null included.
void setTacticalMapLink(TacticalMapPanel*) {}

int32_t aVornIcon::init(int32_t x, int32_t y, int32_t w, int32_t h, const char* name) {
  return aObject::init(x, y, w, h, name);
}
// Null even after SetID has stored an id, so the id alone does not lead to a unit.
Mover* aVornIcon::unit() const { return nullptr; }
void aVornIcon::SetID(int32_t id) { unitId = id; }
// The qualified call runs the base version; an unqualified init with these arguments would call
// this method again without end.
int32_t FriendlyVornIcon::init(int32_t x, int32_t y, int32_t w, int32_t h, const char* name) {
  return aVornIcon::init(x, y, w, h, name);
}
void FriendlyVornIcon::SetID(int32_t id) { aVornIcon::SetID(id); }
int32_t LanceIcon::init(int32_t) { return 0; }
void LanceIcon::ShowTest() {}
int32_t LanceIcon::getNumActiveMovers() { return 0; }
aVornBar::aVornBar(int32_t) {}
int32_t aVornBar::init(int32_t x, int32_t y, int32_t w, int32_t h, const char* name) {
  return aObject::init(x, y, w, h, name);
}
void aVornBar::destroy() { aObject::destroy(); }
int32_t aVornBar::resize(int32_t w, int32_t h) { return aObject::resize(w, h); }
void aVornBar::handleEvent(aEvent* event) { aObject::handleEvent(event); }
int32_t aVornBar::AddButton(FriendlyVornIcon*) { return 0; }
int32_t aVornBar::RemoveButton(int32_t) { return 0; }
int32_t aVornBar::RemoveButtonFromID(int32_t) { return 0; }
FriendlyVornIcon* aVornBar::GetButtonFromIndex(int32_t) { return nullptr; }
// formLance tests this result before it sets an icon's point, so with null no icon is marked.
FriendlyVornIcon* aVornBar::GetButtonFromID(int32_t) { return nullptr; }
LanceIcon* aVornBar::GetLanceIconFromID(int32_t) { return nullptr; }
void aVornBar::cleanUp() {}
void aVornBar::InitLances() {}
void aVornBar::DestroyLances() {}
void aVornBar::PlaceButtons(int32_t) {}
