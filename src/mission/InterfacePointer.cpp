// The pointer in the view panes: presses, moves and releases become the highlighted enemy,
// the drag box and its selection, or a click for the click orders.
#include <algorithm>
#include <cmath>

#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "mission/InterfaceObject.h"
#include "mission/InterfaceSelection.h"
#include "mission/Parser.h"
#include "mission/UnitBar.h"
#include "render/Appearance.h"
#include "render/aMainWindow.h"
#include "render/viewWindow.h"
#include "world/Mover.h"

namespace {

// The pane that takes clicks: the main holder's active pane; without a holder (headless), the
// pane of the event.
aObject* activePane(aObject* window) {
  if (mainHolder != nullptr)
    return mainHolder->GetActivePane();
  return window;
}

} // namespace

// A left press arms the drag, moves past dragDistance open the box, and the release either closes
// it through finishDragBox or becomes a click. Positions are made relative to the event's pane,
// because the press point and the box corners are stored that way.
void InterfaceObject::handlePointerEvent(aEvent* event) {
  if (event == nullptr)
    return;
  aObject* window = event->eventTarget;
  const bool active = window != nullptr && window == activePane(window);
  const float paneX = window != nullptr ? static_cast<float>(event->x - window->globalX()) : 0.0f;
  const float paneY = window != nullptr ? static_cast<float>(event->y - window->globalY()) : 0.0f;
  switch (event->eventType) {
  case aEventLeftDown:
    if (active) {
      pressX = paneX;
      pressY = paneY;
      leftPressed = 1;
    }
    return;
  case aEventMouseMove: {
    // Both the recorded press and the button's present state are needed; otherwise the move is
    // plain hovering, which refreshes the target and highlights only an enemy unit.
    if (leftPressed == 0 || event->leftButton == 0) {
      if (!active)
        return;
      UpdateMouseState(event);
      highlightEnemy(targetKind == targetEnemyUnit ? targetObject.get() : nullptr);
      return;
    }
    const float dx = paneX - pressX;
    const float dy = paneY - pressY;
    if (dragOwner == nullptr) {
      // The distance must be exceeded: with dragDistance 10, a move of (6, 8) is exactly 10 and
      // still a click, while (8, 8), about 11.3, opens the box.
      if (!active || std::sqrt(dx * dx + dy * dy) <= static_cast<float>(dragDistance))
        return;
      setCursor(cursorNormal);
      cursorLocked = 1;
      dragOwner = window;
      guiGrab(window);
      if (auto* view = dynamic_cast<viewWindow*>(window)) {
        view->selectX0 = pressX;
        view->selectY0 = pressY;
      }
    }
    // From here the owner's coordinates count, not those of the event's pane, since the pointer
    // may have left the owner. The corner is clamped to the owner: at width 640, an x of 700
    // becomes 639.
    if (auto* view = dynamic_cast<viewWindow*>(dragOwner)) {
      const float ownerX = static_cast<float>(event->x - dragOwner->globalX());
      const float ownerY = static_cast<float>(event->y - dragOwner->globalY());
      view->selectX1 = std::clamp(ownerX, 0.0f, static_cast<float>(dragOwner->width() - 1));
      view->selectY1 = std::clamp(ownerY, 0.0f, static_cast<float>(dragOwner->height() - 1));
    }
    return;
  }
  case aEventLeftUp:
    leftPressed = 0;
    if (dragOwner != nullptr) {
      finishDragBox(event);
      return;
    }
    // A release over an inactive pane only makes it the active one; no order is given by that
    // click.
    if (!active) {
      if (mainHolder != nullptr && window != nullptr)
        mainHolder->SetActivePane(window);
      UpdateMouseState(event);
      return;
    }
    leftClick(event);
    return;
  case aEventRightUp:
    ClearVornSelection();
    return;
  default:
    return;
  }
}

// Only the shift key is read from the event: the box's far corner is the one stored by the last
// move. The grab, the drag owner and the cursor lock are released even when the owner is no
// viewWindow and nothing can be selected.
void InterfaceObject::finishDragBox(aEvent* event) {
  aObject* owner = dragOwner;
  auto* view = dynamic_cast<viewWindow*>(owner);
  // With shift held, the box adds to the selection instead of replacing it.
  if (event->shiftKey == 0)
    ClearVornSelection();
  highlightEnemy(nullptr);
  guiRelease();
  if (view != nullptr && unitBar != nullptr) {
    // The drag may run in any direction, so the corners are sorted: pressed at x 200 and dragged
    // to 50 gives left 50, right 200.
    const float left = std::min(view->selectX0, view->selectX1);
    const float right = std::max(view->selectX0, view->selectX1);
    const float top = std::min(view->selectY0, view->selectY1);
    const float bottom = std::max(view->selectY0, view->selectY1);
    Camera* camera = view->GetCamera();
    for (int32_t i = 0; i < unitBar->count && i < unitBarCapacity; ++i) {
      if (unitBar->buttons[i] == nullptr)
        continue;
      Mover* unit = interfaceUnit(unitBar->buttons[i]->unitId);
      const Appearance* look = unit != nullptr ? unit->getAppearance() : nullptr;
      if (look == nullptr)
        continue;
      const vector_2d at = look->getScreenPos(camera);
      if (at.x < left || at.x > right || at.y < top || at.y > bottom)
        continue;
      // Past twelve units SelectVorn refuses, and the parser is not told.
      if (!vornSelected(unit->partId) && SelectVorn(unit->partId) == 0)
        continue;
      // A unit already selected before a shift drag skips SelectVorn but is still passed to the
      // parser.
      if (parser != nullptr)
        parser->AddSubject(unit->partId);
    }
    view->selectX0 = view->selectY0 = view->selectX1 = view->selectY1 = 0.0f;
  }
  dragOwner = nullptr;
  // A finished box also ends lance forming, without forming a lance.
  if (isFormLanceMode(mode)) {
    endLanceForming();
    mode = modeNone;
  }
  cursorLocked = 0;
}
