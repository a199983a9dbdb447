// theInterface's answers to the layers below: the input router's keys and messages, the
// developer words, the view's scrolling, the units' bar entries, the tags and the cursor.

#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMapLink.h"
#include "render/RenderHooks.h"
#include "world/WorldState.h"

namespace {

void interfaceEvent(aEvent* event) {
  if (theInterface != nullptr)
    theInterface->handleEvent(event);
}

void healAll() {
  if (theInterface != nullptr)
    theInterface->HealAll();
}

void deadEye() {
  if (theInterface != nullptr)
    theInterface->DeadEye();
}

void hideTags() {
  if (theInterface != nullptr)
    theInterface->HideTags();
}

// The interface's directions (0 up, 2 right, 4 down, 6 left) are the scroller's eight
// clockwise from up, so they pass as they are.
bool scrollSettings(aScrollState* state) {
  if (theInterface == nullptr || state == nullptr)
    return false;
  state->scrollSpeed = theInterface->scrollSpeed;
  state->tacScrollSpeed = theInterface->tacScrollSpeed;
  state->scrollStart = theInterface->scrollStart;
  state->keyboardDirection = theInterface->scrollDirection;
  state->tacticalDirection = theInterface->tacScrollDirection;
  state->tacticalMap = !tacticalMapLink().IsHidden();
  return true;
}

void setPoint(int32_t partId, int32_t flag) {
  if (theInterface != nullptr)
    theInterface->setPoint(partId, flag);
}

void addVorn(int32_t partId, int32_t groupId, int32_t awake, int32_t flag) {
  if (theInterface != nullptr)
    theInterface->AddVorn(partId, groupId, awake, flag);
}

void removeVorn(int32_t partId) {
  if (theInterface != nullptr)
    theInterface->RemoveVorn(partId);
}

int32_t cursorOffset() { return theInterface != nullptr ? theInterface->cursorDirection : 0; }

} // namespace

void installInterfaceHooks() {
  guiHooks.interfaceEvent = interfaceEvent;
  guiHooks.healAll = healAll;
  guiHooks.deadEye = deadEye;
  renderHooks.hideTags = hideTags;
  renderHooks.scrollSettings = scrollSettings;
  worldHooks.setPoint = setPoint;
  worldHooks.addVorn = addVorn;
  worldHooks.removeVorn = removeVorn;
  cursorHooks.interfaceCursorOffset = cursorOffset;
}

void removeInterfaceHooks() {
  guiHooks.interfaceEvent = nullptr;
  guiHooks.healAll = nullptr;
  guiHooks.deadEye = nullptr;
  renderHooks.hideTags = nullptr;
  renderHooks.scrollSettings = nullptr;
  worldHooks.setPoint = nullptr;
  worldHooks.addVorn = nullptr;
  worldHooks.removeVorn = nullptr;
  cursorHooks.interfaceCursorOffset = nullptr;
}
