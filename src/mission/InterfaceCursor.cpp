// The cursor the interface asks for, and the way its directional shapes point.
#include "gui/MouseCursor.h"
#include "mission/CursorRules.h"
#include "mission/InterfaceObject.h"
#include "mission/InterfaceSelection.h"
#include "render/Appearance.h"
#include "render/aMainWindow.h"
#include "world/Mover.h"

void InterfaceObject::setCursor(int32_t cursor) {
  lastCursor = cursor;
  // The lance-forming cursor and the plain one over a drag box hold while they are locked.
  if (cursorLocked != 0)
    return;
  SetCurrentCursor(cursor);
}

void InterfaceObject::setCursorOffset(float x, float y) {
  Camera* camera = nullptr;
  if (mainHolder != nullptr)
    if (aObject* pane = mainHolder->GetActivePane())
      camera = pane->GetCamera();
  float sumX = 0.0f;
  float sumY = 0.0f;
  int32_t counted = 0;
  for (int32_t i = 0; i < numSelected; ++i) {
    Mover* unit = interfaceUnit(selectedIds[i]);
    if (unit == nullptr)
      continue;
    const Appearance* look = unit->getAppearance();
    const vector_2d at = look != nullptr ? look->getScreenPos(camera) : unit->getScreenPos(0);
    sumX += at.x;
    sumY += at.y;
    ++counted;
  }
  if (counted == 0) {
    cursorDirection = 0;
    return;
  }
  cursorDirection = cursorDirectionFor(sumX / static_cast<float>(counted),
                                       sumY / static_cast<float>(counted), x, y);
}
