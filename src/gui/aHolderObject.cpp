/*
 * Lays out up to two child panes inside a container that keeps a screen rectangle but no port.
 * Adding, removing, tiling, splitting and resizing change the slots or flags and then end in
 * Retile, the one place that positions and sizes panes. The slots run beside the inherited child
 * list, and forgetPane keeps the two in step when a child leaves. Drawing is left to the children,
 * which display reaches through the child list and not through the slots.
 */
#include "gui/aHolderObject.h"

#include "gui/aPort.h"

aHolderObject::~aHolderObject() { aHolderObject::destroy(); }

int32_t aHolderObject::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  // The base builds an empty port and the pane record; the holder keeps only the record.
  const int32_t status = aObject::init(x, y, 0, 0, name);
  // Deleted before the status is looked at, so the holder ends up without a port on the failing
  // path too.
  delete objectPort;
  objectPort = nullptr;
  if (status != 0)
    return objectPane == nullptr ? aObjectNoMemory : status;
  objectWidth = width;
  objectHeight = height;
  normalRect = StateRect{width, height, x, y};
  maximizedRect = normalRect;
  iconizedRect = normalRect;
  // The corners are inclusive: x 10 with width 100 gives x1 109. The base was given a size of 0 by
  // 0, so the record must be corrected here.
  objectPane->x1 = x + width - 1;
  objectPane->y1 = y + height - 1;
  vertical = 0;
  activePane = holderNoPane;
  panes[0] = panes[1] = nullptr;
  tiled = 0;
  return 0;
}

void aHolderObject::destroy() {
  aObject::destroy();
  panes[0] = panes[1] = nullptr;
}

int32_t aHolderObject::resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0)
    return 0;
  objectWidth = width;
  objectHeight = height;
  if (objectPane != nullptr) {
    objectPane->x1 = objectPane->x0 + width - 1;
    objectPane->y1 = objectPane->y0 + height - 1;
  }
  Retile();
  return 0;
}

void aHolderObject::forgetPane(aObject* pane) {
  if (pane == nullptr)
    return;
  if (pane == panes[1]) {
    panes[1] = nullptr;
    // The second pane was the active one: the first is all that shows now.
    if (activePane == 1)
      activePane = 0;
  } else if (pane == panes[0]) {
    panes[0] = panes[1];
    panes[1] = nullptr;
    // Whichever was active, the one pane left is now pane 0.
    activePane = panes[0] != nullptr ? 0 : holderNoPane;
  }
}

void aHolderObject::removeChild(aObject* child) {
  // The slot is cleared first so that no slot still points at a child that has left the list. No
  // layout follows, so the remaining pane keeps its old place until the next Retile.
  forgetPane(child);
  aObject::removeChild(child);
}

void aHolderObject::display() {
  if (showingFlag == 0 || (hiddenFlag != 0 && slideStep == 0) || objectState == aStateIconized)
    return;
  for (int32_t i = 0; i < childCount; ++i)
    childList[i]->display();
}

void aHolderObject::SetTiled(int tiledFlag) {
  tiled = tiledFlag;
  if (tiled != 0) {
    for (aObject* pane : panes)
      if (pane != nullptr)
        pane->ShowGUIWindow(-1);
  } else if (aObject* inactive = GetInactivePane(); inactive != nullptr) {
    inactive->ShowGUIWindow(0);
  }
  Retile();
}

void aHolderObject::Retile() {
  int32_t w = width();
  int32_t h = height();
  // Untiled, the range is just the active pane, which gets the whole size; a lone pane is treated
  // the same even when the tiled flag is set.
  int32_t first = activePane;
  int32_t last = activePane;
  if (panes[1] != nullptr && tiled != 0) {
    first = 0;
    last = 1;
    if (vertical != 0)
      w /= 2;
    else
      h /= 2;
  }
  if (first < 0)
    return;
  int32_t px = 0;
  int32_t py = 0;
  for (int32_t i = first; i <= last && i < holderPaneCount; ++i) {
    aObject* pane = panes[i];
    if (pane == nullptr)
      break;
    pane->moveTo(px, py, 0);
    pane->resize(w, h);
    if (tiled == 0)
      continue;
    if (vertical != 0) {
      if (width() % 2 != 0)
        ++w;
      px += w;
    } else {
      if (height() % 2 != 0)
        ++h;
      py += h;
    }
  }
}

void aHolderObject::SetVertical(int verticalFlag) {
  vertical = verticalFlag;
  Retile();
}

void aHolderObject::AddPane(aObject* pane) {
  if (pane != nullptr) {
    if (panes[0] == nullptr) {
      addChild(pane);
      panes[0] = pane;
      activePane = 0;
    } else if (panes[1] == nullptr) {
      addChild(pane);
      panes[1] = pane;
    }
  }
  Retile();
}

void aHolderObject::RemovePane(aObject* pane) {
  if (pane != nullptr && (pane == panes[0] || pane == panes[1])) {
    forgetPane(pane);
    // Calls the base directly, because this class's removeChild would run forgetPane a second
    // time.
    aObject::removeChild(pane);
  }
  Retile();
}

aObject* aHolderObject::GetPane(int8_t number) {
  return number == 0 || number == 1 ? panes[number] : nullptr;
}

aObject* aHolderObject::GetActivePane() { return activePane >= 0 ? panes[activePane] : nullptr; }

aObject* aHolderObject::GetInactivePane() {
  if (activePane == 0)
    return panes[1];
  if (activePane == 1)
    return panes[0];
  return nullptr;
}

void aHolderObject::SetActivePane(aObject* pane) {
  activePane = pane != nullptr && pane == panes[1] ? 1 : 0;
}

void aHolderObject::SetActivePaneNumber(int8_t number) {
  if (number == 0 || (number == 1 && panes[1] != nullptr))
    activePane = number;
  Retile();
}
