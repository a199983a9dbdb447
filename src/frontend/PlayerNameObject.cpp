/*
 * Shows a player's name beside a colour stripe and lets a draggable one be carried by the mouse. A
 * press grabs the mouse, moves then reposition the object, and the release tells the parent, which
 * decides what the drop means. The grab held in guiInput marks a drag in progress, for event
 * handling and drawing alike. The name is an owned copy on the logistics heap, replaced on each
 * change.
 */
#include "frontend/PlayerNameObject.h"

#include <algorithm>

#include "app/AppFonts.h"
#include "campaign/LogisticsHeap.h"
#include "frontend/FrontEndNet.h"
#include "frontend/lEvents.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"

namespace {

constexpr size_t nameLimit = 255;

} // namespace

PlayerNameObject::~PlayerNameObject() { PlayerNameObject::destroy(); }

int32_t PlayerNameObject::init(int32_t x, int32_t y, int32_t width, int32_t height,
                               const char* objectName) {
  logFree(name);
  name = nullptr;
  if (int32_t status = lObject::init(x, y, width, height, objectName, nullptr); status != 0)
    return status;
  font = lgWhiteFont;
  backgroundColor = 255;
  return 0;
}

void PlayerNameObject::destroy() {
  logFree(name);
  name = nullptr;
  lObject::destroy();
}

void PlayerNameObject::draw() {
  // The fill starts at column 20, so the stripe the screen copied in survives a redraw.
  FillBox(int16_t(playerNameStripe), 1, int16_t(objectWidth - 1), int16_t(objectHeight - 1),
          uint8_t(backgroundColor));
  // While dragged the name travels as its stripe alone.
  if (guiInput.grab != this && name != nullptr && font != nullptr && ownPort != nullptr &&
      ownPort->frame() != nullptr)
    font->writeString(ownPort->frame(), 27, 2, name);
}

void PlayerNameObject::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    if (draggable) {
      guiGrab(this);
      // Only the stripe is drawn during a drag, so the hold point is capped at its width: a press
      // at column 90 holds the object at column 20, keeping the stripe near the pointer.
      startDrag(std::min(event->x - globalX(), playerNameStripe), event->y - globalY());
    }
    break;
  case aEventMouseMove:
    if (guiInput.grab == this) {
      const int32_t parentX = parentObject != nullptr ? parentObject->globalX() : 0;
      const int32_t parentY = parentObject != nullptr ? parentObject->globalY() : 0;
      // The event is in screen coordinates and moveTo gets parent-relative ones: mouse 300, hold
      // 12, parent at 100 gives 188.
      moveTo(event->x - dragStartX() - parentX, event->y - dragStartY() - parentY, -1);
    }
    break;
  case aEventLeftUp:
    if (guiInput.grab == this) {
      guiRelease();
      stopDrag();
      ShowGUIWindow(0);
      ShowGUIWindow(-1);
      lSendParent(this, lEventNameDrop, 0, this);
      // The parent's handling of the drop may destroy this object, so no member is touched until
      // it is known to be alive.
      if (!isLive(this))
        return;
      draw();
    }
    break;
  default:
    break;
  }
  aObject::handleEvent(event);
}

void PlayerNameObject::setPlayerName(const char* playerName) {
  logFree(name);
  name = logCopyText(playerName != nullptr ? playerName : "", nameLimit);
  draw();
}

void PlayerNameObject::setPlayerId(int32_t id) {
  playerId = id;
  if (frontEndNet == nullptr)
    return;
  if (const char* known = frontEndNet->playerName(id); known != nullptr)
    setPlayerName(known);
}
