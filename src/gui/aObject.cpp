/*
 * Forms a tree of on-screen objects, each drawing into a port of its own; display then copies the
 * ports to the screen rectangles kept in the panes, parents before children. A parent's child list
 * is sorted by depth, back to front, and drawing and hit tests rely on that order. Parents do not
 * own their children, and a set of live addresses lets a pointer be checked before use.
 * aDeliverEvent counts nested deliveries, and deleteLater waits for the outermost to end. init
 * must succeed before an object is shown.
 */
#include "gui/aObject.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>

#include "core/Failure.h"
#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/GuiHeap.h"
#include "gui/GuiInput.h"
#include "gui/aAnimation.h"
#include "gui/aPort.h"

// Root for the hit tests in handleEvent and for aRedrawScreen; both cope with null.
aObject* screenWindow = nullptr;

namespace {

// Never destroyed: objects still alive at exit must be able to leave it.
std::unordered_set<const aObject*>& liveObjects() {
  static auto* live = new std::unordered_set<const aObject*>;
  return *live;
}

std::vector<aObject*>& pendingDeletions() {
  // Kept on the heap for good like the live set, because a destructor running at exit may still
  // use it.
  static auto* pending = new std::vector<aObject*>;
  return *pending;
}

// Counts deliveries nested inside one another; the queue is emptied only when it falls back to 0.
int32_t deliveryDepth = 0;
bool flushing = false;

// Deletes every object that asked for deleteLater during the delivery that just ended.
// Deletions that this causes (destroy handing out focus events) join the same loop.
void flushPendingDeletions() {
  // A destroy in the loop below may deliver events, and their end arrives here again. The inner
  // call returns and the outer loop picks up what was added.
  if (flushing)
    return;
  // Resets the flag even when a destroy throws; left set, it would block every later flush.
  struct FlushGuard {
    FlushGuard() { flushing = true; }
    ~FlushGuard() { flushing = false; }
  } guard;
  std::vector<aObject*>& pending = pendingDeletions();
  while (!pending.empty()) {
    aObject* object = pending.front();
    // Taken off the queue before destroy, because destroy may add entries or delete other queued
    // objects and so change the vector.
    pending.erase(pending.begin());
    object->destroy();
    delete object;
  }
}

int32_t snapToGrid(int32_t size) {
  // Rounds to the nearest multiple, halves upwards. Were the grid 10, then 14 would give 10, 15
  // would give 20, and 3 would first give 0 and then be raised to 10.
  const int32_t rest = size % aSnapGrid;
  const int32_t snapped = size - rest + (rest >= aSnapGrid / 2 ? aSnapGrid : 0);
  // A side never snaps away to nothing: a port without rows or columns cannot be drawn.
  return snapped == 0 ? aSnapGrid : snapped;
}

void line(const _pane* pane, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour) {
  VFX_line_draw(pane, x0, y0, x1, y1, lineModeDraw, colour);
}

} // namespace

// Being noexcept, it may return null; the new expression then skips the constructor and yields
// null, which is why callers test the result.
void* aObject::operator new(size_t size) noexcept { return guiMalloc(size); }

void aObject::operator delete(void* block) { guiFree(block); }

aObject::aObject() { liveObjects().insert(this); }

// The order matters. Leaving the queue keeps a flush from deleting the object twice, and the
// address stays in the live set until last because removeChild, reached through destroy, reports a
// child that is not live.
aObject::~aObject() {
  aObject::destroy();
  if (pendingDeletion) {
    std::vector<aObject*>& pending = pendingDeletions();
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
  }
  liveObjects().erase(this);
}

bool aObject::isLive(const aObject* object) {
  // Only compares addresses and never reads the object, so a stale pointer may be passed. An
  // address reused by a newer object counts as live.
  return object != nullptr && liveObjects().count(object) != 0;
}

int32_t aObject::handlerDepth() { return deliveryDepth; }

void aObject::deleteLater() {
  // With no handler running, the object is gone when this returns, so callers must not touch it
  // afterwards. During a flush it is queued instead, even at depth 0.
  if (deliveryDepth == 0 && !flushing) {
    destroy();
    delete this;
    return;
  }
  // The flag keeps an object that asks twice from being queued, and so deleted, twice.
  if (!pendingDeletion) {
    pendingDeletion = true;
    pendingDeletions().push_back(this);
  }
}

void aDeliverEvent(aObject* target, aEvent* event) {
  if (target == nullptr)
    return;
  if (!aObject::isLive(target)) {
    Assert(0, 0, " Event for an object that no longer exists ");
    return;
  }
  ++deliveryDepth;
  try {
    target->handleEvent(event);
  } catch (...) {
    // Puts the count back so that later deliveries can still reach 0. Nothing is flushed here; the
    // queue waits for the next outermost delivery to end.
    --deliveryDepth;
    throw;
  }
  // A handler that delivers to another object takes the count 1, 2, 1, 0, and only the last step
  // flushes, when no handler is left on the stack.
  if (--deliveryDepth == 0)
    flushPendingDeletions();
}

_window* aObject::screenWindowRecord() {
  return screenPort != nullptr ? screenPort->bitmap() : nullptr;
}

StateRect& aObject::rectOfState(int32_t state) {
  if (state == aStateMaximized)
    return maximizedRect;
  if (state == aStateIconized)
    return iconizedRect;
  // Serves the normal state and also values outside the three known ones.
  return normalRect;
}

const StateRect& aObject::stateRect(int32_t state) const {
  return const_cast<aObject*>(this)->rectOfState(state);
}

void aObject::freePictures() {
  // The pointers are cleared as well, since both init and destroy come through here, often more
  // than once.
  delete backgroundPort;
  backgroundPort = nullptr;
  delete iconAnimation;
  iconAnimation = nullptr;
  delete animationObject;
  animationObject = nullptr;
}

// Leaves the parent's list and lets go of any children, so that no pointer between this object
// and the rest of the tree survives it.
void aObject::detachFromTree() {
  // Children are let go, not deleted; whoever made them still has to free them.
  for (int32_t i = 0; i < childCount; ++i) {
    if (isLive(childList[i]))
      childList[i]->setParent(nullptr);
    childList[i] = nullptr;
  }
  childCount = 0;
  if (parentObject != nullptr)
    parentObject->removeChild(this);
  parentObject = nullptr;
}

int32_t aObject::init(int32_t x, int32_t y, int32_t width, int32_t height, const char*) {
  // init may run again on a used object, so old tree links and pictures go before the fields are
  // reset. A parent has to add the object anew afterwards.
  detachFromTree();
  freePictures();
  objectWidth = width;
  objectHeight = height;
  objectX = x;
  objectY = y;
  normalRect = StateRect{width, height, x, y};
  maximizedRect = normalRect;
  iconizedRect = normalRect;
  homeX = x;
  homeY = y;
  objectState = aStateNormal;
  showingFlag = -1;
  slideStep = 0;
  transparentFlag = 0;
  backgroundColor = 255;
  dropTargetList.clear();
  hideDirection = directionDown;
  hiddenFlag = 0;
  objectKind = -1;
  paintRoutine = nullptr;
  eventRoutine = nullptr;
  animatingFlag = 0;
  objectDepth = 0;

  delete objectPort;
  objectPort = nullptr;
  try {
    objectPort = new aPort;
  } catch (const std::bad_alloc&) {
    return aObjectNoMemory;
  }
  if (int32_t status = objectPort->init(width, height); status != 0)
    return status;

  delete objectPane;
  objectPane = new (std::nothrow) _pane;
  if (objectPane == nullptr)
    return aObjectNoMemory;
  // The pane is the object's place on the screen bitmap, corners included: x 20 and width 200 give
  // x1 = 219. No parent offset is in it yet; addChild brings that in through moveTo.
  objectPane->window = screenWindowRecord();
  objectPane->x0 = x;
  objectPane->y0 = y;
  objectPane->x1 = x + width - 1;
  objectPane->y1 = y + height - 1;
  return 0;
}

void aObject::destroy() {
  // Done before the port and pane go, so that no timer is left for an object without them.
  if (guiHooks.removeTimers != nullptr)
    guiHooks.removeTimers(this);

  delete objectPort;
  objectPort = nullptr;
  delete objectPane;
  objectPane = nullptr;
  freePictures();
  // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
  std::vector<aDropTarget>().swap(dropTargetList);

  Assert(childCount == 0, 0, " Number of Children NOT Zero ");
  // When the report returns, the children are let go rather than left pointing at us.
  detachFromTree();
  animatingFlag = 0;

  guiReleaseObject(this);
}

void aObject::moveTo(int32_t x, int32_t y, int keepHome) {
  objectX = x;
  objectY = y;
  // Own coordinates are relative to the parent, the pane's are global: under a parent at global x
  // 100, x 20 and width 50 give x0 = 120 and x1 = 169.
  if (objectPane != nullptr) {
    objectPane->x0 = (parentObject != nullptr ? parentObject->globalX() : 0) + x;
    objectPane->y0 = (parentObject != nullptr ? parentObject->globalY() : 0) + y;
    objectPane->x1 = objectPane->x0 + width() - 1;
    objectPane->y1 = objectPane->y0 + height() - 1;
  }
  // Slides pass a non-zero keepHome, so that the resting place survives the moves.
  if (keepHome == 0) {
    homeX = x;
    homeY = y;
  }
  // Children keep their own coordinates, but their panes hold global ones and must be worked out
  // again, down the whole subtree.
  for (int32_t i = 0; i < childCount; ++i)
    childList[i]->moveTo(childList[i]->x(), childList[i]->y(), 0);
}

int32_t aObject::resize(int32_t width, int32_t height) {
  // An empty or unchanged size is ignored and still answers 0.
  if (width <= 0 || height <= 0 || (width == objectWidth && height == objectHeight))
    return 0;
  if (snapFlag != 0) {
    width = snapToGrid(width);
    height = snapToGrid(height);
  }
  // The port changes first, so if it fails the object keeps its old size and pane.
  if (objectPort != nullptr) {
    if (int32_t status = objectPort->resize(width, height); status != 0)
      return status;
  }
  objectWidth = width;
  objectHeight = height;
  if (objectPane != nullptr) {
    objectPane->x1 = objectPane->x0 + width - 1;
    objectPane->y1 = objectPane->y0 + height - 1;
  }
  return 0;
}

void aObject::addChild(aObject* child) {
  if (childCount >= aMaxChildren) {
    Assert(0, static_cast<uint32_t>(childCount + 1), "Too many children!");
    return;
  }
  if (child != nullptr && !isLive(child)) {
    Assert(0, 0, " Adding a child that no longer exists ");
    return;
  }
  // A child has to leave its old parent before it can be added here; it is never moved over
  // silently.
  if (child != nullptr && child->parentObject != nullptr && child->parentObject != this) {
    Assert(0, 0, " Adding child that's someone else's ");
    return;
  }
  if (child == nullptr)
    return;
  aObject** end = childList + childCount;
  aObject** found = std::find(childList, end, child);
  // Adding a child again takes out its old entry, so it is listed once and comes to the front of
  // its depth.
  if (found != end) {
    std::copy(found + 1, end, found);
    childList[--childCount] = nullptr;
  }
  child->setParent(this);
  childList[childCount++] = child;
  // The child was put at the end whatever its depth; this sorts it into place and also raises this
  // object within its own parent. The move that follows brings the parent's offset into the pane.
  child->bringToFront(-1);
  child->moveTo(child->x(), child->y(), 0);
}

void aObject::removeChild(aObject* child) {
  if (child == nullptr)
    return;
  aObject** end = childList + childCount;
  aObject** found = std::find(childList, end, child);
  if (found == end)
    return;
  // Closes the gap without changing the order, which is the order of display.
  std::copy(found + 1, end, found);
  childList[--childCount] = nullptr;
  if (isLive(child))
    child->setParent(nullptr);
  else
    Assert(0, 0, " Removing a child that no longer exists ");
}

int32_t aObject::globalX() {
  // Adds up the offsets to the root: 5 in a parent at 20 in a grandparent at 100 gives 125.
  int32_t sum = x();
  for (aObject* up = parentObject; up != nullptr; up = up->parentObject)
    sum += up->x();
  return sum;
}

int32_t aObject::globalY() {
  int32_t sum = y();
  for (aObject* up = parentObject; up != nullptr; up = up->parentObject)
    sum += up->y();
  return sum;
}

void aObject::draw() {
  _pane* target = objectPort != nullptr ? objectPort->frame() : nullptr;
  // An iconized object shows its icon alone; children and paint routine are skipped.
  if (objectState == aStateIconized) {
    if (iconAnimation != nullptr && target != nullptr)
      iconAnimation->draw(target, 0, 0);
    return;
  }
  if (backgroundPort != nullptr && target != nullptr)
    backgroundPort->copyTo(target, 0, 0, 0);
  if (animationObject != nullptr && animatingFlag != 0 && target != nullptr)
    animationObject->draw(target, 0, 0);
  // Goes over the background and the animation, which were copied to the same port. Children draw
  // into their own ports, and display brings these together on the screen.
  paint();
  for (int32_t i = 0; i < childCount; ++i)
    childList[i]->draw();
}

aObject* aObject::findObject(int32_t x, int32_t y) {
  if (objectState != aStateIconized) {
    if (showingFlag == 0)
      return nullptr;
    // From the end, because the last child is displayed on top. Children are asked before this
    // object's own bounds are tested, so one that sticks out can still be hit.
    for (int32_t i = childCount - 1; i >= 0; --i)
      if (aObject* hit = childList[i]->findObject(x, y); hit != nullptr)
        return hit;
  }
  if (showingFlag != 0 && objectPane != nullptr && pointInside(x, y) != 0)
    return this;
  return nullptr;
}

int32_t aObject::pointInside(int32_t x, int32_t y) {
  if (objectPane == nullptr)
    return 0;
  // Both corners count as inside; -1 stands for true.
  return objectPane->x0 <= x && x <= objectPane->x1 && objectPane->y0 <= y && y <= objectPane->y1
             ? -1
             : 0;
}

int32_t aObject::rectIntersect(RECT r) { return rectIntersect(r.left, r.top, r.right, r.bottom); }

int32_t aObject::rectIntersect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (objectPane == nullptr)
    return 0;
  // Strict comparisons: an object whose left edge is at 640 does not meet a rectangle with right =
  // 640.
  return right > objectPane->x0 && left < objectPane->x1 && bottom > objectPane->y0 &&
                 top < objectPane->y1
             ? -1
             : 0;
}

void aObject::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  const int32_t type = event->eventType;
  // A press raises the object and its ancestors. An object without a parent has no siblings to
  // pass.
  if (type == aEventLeftDown && parentObject != nullptr) {
    bringToFront(0);
    aRedrawScreen();
  }
  if (type == aEventBroadcast) {
    // A handler may take children away meanwhile: walk a copy, skipping any that went.
    aObject* snapshot[aMaxChildren];
    const int32_t count = childCount;
    std::copy(childList, childList + count, snapshot);
    for (int32_t i = 0; i < count; ++i)
      if (isLive(snapshot[i]))
        snapshot[i]->handleEvent(event);
  }
  if (objectState == aStateIconized) {
    switch (type) {
    case aEventLeftDown:
      guiGrab(this);
      lastX = event->x;
      lastY = event->y;
      break;
    case aEventMouseMove:
      if (guiInput.grab == this) {
        aObject* under =
            screenWindow != nullptr ? screenWindow->findObject(event->x, event->y) : nullptr;
        // The icon will not move while the pointer is over an object of depth 100. lastX and lastY
        // stay as they were, so the next allowed move covers the whole distance at once.
        if (under != nullptr && under->depth() == 100)
          return;
        // Moves by the pointer's travel since the last event: from 50 to 58 shifts the icon 8
        // pixels.
        moveTo(x() + event->x - lastX, y() + event->y - lastY, 0);
        lastX = event->x;
        lastY = event->y;
      }
      break;
    case aEventLeftUp:
      if (guiInput.grab == this) {
        // The mouse is let go before the object now under the pointer is told that it was entered.
        guiRelease();
        aObject* under =
            screenWindow != nullptr ? screenWindow->findObject(event->x, event->y) : nullptr;
        if (under != nullptr)
          under->enter();
      }
      break;
    case aEventLeftDoubleClick:
      if (guiInput.grab == this)
        guiRelease();
      normalize();
      break;
    default:
      break;
    }
  } else if (type == aEventDestroy) {
    destroy();
  }
  // After aEventDestroy the routine still runs, on an object that exists but has lost its port and
  // pane.
  if (eventRoutine != nullptr)
    eventRoutine(this, event);
}

int32_t aObject::setBackground(int32_t packet) {
  delete backgroundPort;
  // Cleared at once, so that a failed allocation does not leave a pointer to the deleted port.
  backgroundPort = nullptr;
  try {
    backgroundPort = new aPort;
  } catch (const std::bad_alloc&) {
    Fatal(0, "Not enough memory to create background port");
    return aObjectNoMemory;
  }
  return backgroundPort->init(packet);
}

int32_t aObject::setBackground(const char* file) {
  delete backgroundPort;
  backgroundPort = nullptr;
  try {
    backgroundPort = new aPort;
  } catch (const std::bad_alloc&) {
    Fatal(0, "Not enough memory to create background port");
    return aObjectNoMemory;
  }
  return backgroundPort->init(file);
}

int32_t aObject::setAnimation(const char* file) {
  delete animationObject;
  animationObject = new (std::nothrow) aAnimation;
  if (animationObject == nullptr)
    return aObjectNoMemory;
  return animationObject->init(file);
}

int32_t aObject::setIcon(const char* file) {
  delete iconAnimation;
  iconAnimation = new (std::nothrow) aAnimation;
  if (iconAnimation == nullptr)
    return aObjectNoMemory;
  return iconAnimation->init(file);
}

void aObject::setDepth(int32_t depth) {
  aObject* parent = parentObject;
  // Taken out and added again, because addChild sorts the object in among those of its new depth;
  // changing the number alone would leave the list unsorted.
  if (parent != nullptr)
    parent->removeChild(this);
  objectDepth = depth;
  if (parent != nullptr)
    parent->addChild(this);
}

void aObject::bringToFront(int flag) {
  aObject* parent = parentObject;
  if (parent == nullptr)
    return;
  // Ancestors come first, so that the whole branch rises and not just this object among its
  // siblings.
  parent->bringToFront(flag);
  const int32_t count = parent->childCount;
  if (count < 2)
    return;
  aObject* copy[aMaxChildren];
  std::copy(parent->childList, parent->childList + count, copy);
  if (std::find(copy, copy + count, this) == copy + count)
    return;

  const int32_t own = depth();
  int32_t in = 0;
  int32_t out = 0;
  // Rebuilds the list as lower depths, equal depths, this object, then higher depths. With depths
  // 0 and 5 present and a new 0 added at the end, the new one lands between them. Later siblings
  // of equal depth therefore end up behind this object.
  while (in < count && copy[in]->depth() < own)
    parent->childList[out++] = copy[in++];
  for (; in < count && copy[in]->depth() == own; ++in)
    if (copy[in] != this)
      parent->childList[out++] = copy[in];
  parent->childList[out++] = this;
  for (; in < count; ++in)
    if (copy[in] != this)
      parent->childList[out++] = copy[in];

  // Only for flag 0, as on a press: shown siblings in the same grid cell are set 5 pixels into it
  // so that they do not line up exactly. Were the grid 20, an object at (47, 65) would be in cell
  // (2, 3) and the sibling would go to (45, 65).
  if (snapFlag != 0 && flag == 0) {
    const int32_t cellX = x() / aSnapGrid;
    const int32_t cellY = y() / aSnapGrid;
    for (int32_t i = parent->childCount - 1; i >= 0; --i) {
      aObject* sibling = parent->childList[i];
      if (sibling == this || sibling->IsShowing() == 0 || sibling->snapFlag == 0 ||
          sibling->x() / aSnapGrid != cellX || sibling->y() / aSnapGrid != cellY)
        continue;
      sibling->snapFlag = 0;
      sibling->moveTo(cellX * aSnapGrid + 5, cellY * aSnapGrid + 5, 0);
      sibling->snapFlag = -1;
    }
  }
}

aObject* aObject::foremostChild(int32_t depth) {
  for (int32_t i = childCount - 1; i >= 0; --i)
    if (childList[i]->depth() == depth)
      return childList[i];
  return nullptr;
}

aObject* aObject::child(int32_t index) {
  return index >= 0 && index < childCount ? childList[index] : nullptr;
}

void aObject::startDrag(int32_t x, int32_t y) {
  dragX = x;
  dragY = y;
  dragActive = -1;
}

void aObject::setState(int32_t state) {
  if (state < aStateNormal || state > aStateIconized)
    return;
  // Saved even when the state stays the same, so the stored rectangle follows the object's present
  // place and size.
  rectOfState(objectState) = StateRect{width(), height(), x(), y()};
  if (state == objectState)
    return;
  const StateRect loaded = rectOfState(state);
  objectState = state;
  // Size before place, since moveTo works out the pane's far corners from the width and height.
  resize(loaded.width, loaded.height);
  moveTo(loaded.x, loaded.y, 0);
  aRedrawScreen();
}

void aObject::display() {
  // A hidden object is still shown while its slide runs; it drops out once slideStep is 0.
  if (showingFlag == 0 || (hiddenFlag != 0 && slideStep == 0))
    return;
  if (objectState == aStateIconized) {
    if (iconAnimation != nullptr)
      draw();
  } else if (animationObject != nullptr) {
    if (objectPort != nullptr)
      animationObject->draw(objectPort->frame(), 0, 0);
    draw();
  }

  if (slideStep != 0) {
    if (hideDirection == directionLeft || hideDirection == directionRight)
      moveTo(x() + slideStep, y(), -1);
    else
      moveTo(x(), y() + slideStep, -1);
    // On the way out the slide ends when the object no longer meets the display. Hidden to the
    // left from x 100 with width 50, the step is -150, which leaves it at -50 after one move.
    if (hiddenFlag != 0) {
      if (rectIntersect(0, 0, guiDisplayWidth, guiDisplayHeight) == 0)
        slideStep = 0;
    } else {
      const int32_t gx = globalX();
      const int32_t gy = globalY();
      // The sign of the step tells which side the object comes from, so passing home counts as
      // arriving.
      const bool home = slideStep > 0 ? homeX <= gx && homeY <= gy : homeX >= gx && homeY >= gy;
      if (home) {
        const int32_t parentX = parentObject != nullptr ? parentObject->globalX() : 0;
        const int32_t parentY = parentObject != nullptr ? parentObject->globalY() : 0;
        // HideMe stored home in global coordinates, while moveTo expects them relative to the
        // parent.
        moveTo(homeX - parentX, homeY - parentY, -1);
        slideStep = 0;
      }
    }
  }

  // Copied before the children, so that they lie on top, in list order.
  if (objectPort != nullptr && objectPane != nullptr)
    objectPort->copyTo(objectPane, 0, 0, transparentFlag);
  if (objectState != aStateIconized)
    for (int32_t i = 0; i < childCount; ++i)
      childList[i]->display();
}

void aObject::paint() {
  if (paintRoutine != nullptr)
    paintRoutine(this);
}

uint8_t* aObject::ptr() { return objectPort != nullptr ? objectPort->bits() : nullptr; }

void aObject::startModal() { guiSetModal(this); }

void aObject::stopModal() { guiClearModal(); }

void aObject::setDisplayPort(aPort* port) {
  // Redirects where display copies to, for this object and its whole subtree; the ports drawn into
  // stay the same.
  if (objectPane != nullptr)
    objectPane->window = port != nullptr ? port->bitmap() : nullptr;
  for (int32_t i = 0; i < childCount; ++i)
    childList[i]->setDisplayPort(port);
}

void aObject::drawFramed(int pressed, int fill) {
  if (objectPort == nullptr)
    return;
  const _pane* pane = objectPort->frame();
  // Colour 255, which init sets, means no fill.
  if (fill != 0 && backgroundColor != 255)
    VFX_pane_wipe(pane, backColor());
  const int32_t w = width();
  const int32_t h = height();
  // Three rings from the outside in: a plain border in 16, then two bevels, each a pixel further
  // in.
  line(pane, 0, h - 1, w, h - 1, 16);
  line(pane, 0, 0, w, 0, 16);
  line(pane, 0, 0, 0, h - 1, 16);
  line(pane, w - 1, 0, w - 1, h - 1, 16);
  // Light from the top left; a pressed frame swaps the light and dark edges.
  const int32_t lit1 = pressed != 0 ? 4 : 12;
  const int32_t lit2 = pressed != 0 ? 6 : 10;
  const int32_t shade1 = pressed != 0 ? 12 : 4;
  const int32_t shade2 = pressed != 0 ? 10 : 6;
  line(pane, 1, 1, w - 2, 1, lit1);
  line(pane, 1, 1, 1, h - 2, lit1);
  line(pane, 2, 2, w - 3, 2, lit2);
  line(pane, 2, 2, 2, h - 3, lit2);
  line(pane, w - 2, 1, w - 2, h - 2, shade1);
  line(pane, 1, h - 2, w - 2, h - 2, shade1);
  line(pane, w - 3, 2, w - 3, h - 3, shade2);
  line(pane, 2, h - 3, w - 3, h - 3, shade2);
}

void aObject::drawBox(uint8_t colour, RECT r) { drawBox(colour, r.left, r.top, r.right, r.bottom); }

void aObject::drawBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (objectPort != nullptr)
    drawBoxOn(objectPort->frame(), colour, left, top, right, bottom);
}

void aObject::drawBoxOn(const _pane* pane, uint8_t colour, int32_t left, int32_t top, int32_t right,
                        int32_t bottom) {
  // A side given as -1 falls back to this object's own edge, even when the pane belongs to
  // something else.
  if (left == -1)
    left = 0;
  if (top == -1)
    top = 0;
  if (right == -1)
    right = width() - 1;
  if (bottom == -1)
    bottom = height() - 1;
  line(pane, left, top, right, top, colour);
  line(pane, left, top, left, bottom, colour);
  line(pane, left, bottom, right, bottom, colour);
  line(pane, right, top, right, bottom, colour);
}

void aObject::HideMe(int hide) {
  // Ignored when already in the wanted state or while a slide is running, which would otherwise
  // lose its home position.
  if ((hide != 0) == (hiddenFlag != 0) || slideStep != 0)
    return;
  const int32_t gx = globalX();
  const int32_t gy = globalY();
  if (hide != 0) {
    homeX = gx;
    homeY = gy;
    switch (hideDirection) {
    case directionLeft:
      // Each step covers the full distance off the display, so the next display call makes the
      // move.
      slideStep = -(gx + width());
      break;
    case directionUp:
      slideStep = -(gy + height());
      break;
    case directionRight:
      slideStep = guiDisplayWidth - gx;
      break;
    case directionDown:
      slideStep = guiDisplayHeight - gy;
      break;
    default:
      slideStep = 0;
      hiddenFlag = 0;
      return;
    }
    hiddenFlag = -1;
  } else {
    // Slides run along one axis, so the one that differs from home gives the step: hidden at -50
    // with home 100, it is 150.
    slideStep = homeX != gx ? homeX - gx : homeY - gy;
    hiddenFlag = 0;
  }
}

aDropTarget* aObject::getDropTarget(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(dropTargetList.size()))
    return nullptr;
  // Points into the vector, so a later addDropTarget or destroy may leave it dangling.
  return &dropTargetList[static_cast<size_t>(index)];
}

void aObject::addDropTarget(const aDropTarget& target) { dropTargetList.push_back(target); }

void aObject::FillBox(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour) {
  if (objectPort == nullptr || objectPort->frame() == nullptr)
    return;
  // Wipes through a copy of the pane with narrowed corners, so the port's own pane is unchanged.
  _pane box = *objectPort->frame();
  box.x0 = x0;
  box.y0 = y0;
  box.x1 = x1;
  box.y1 = y1;
  VFX_pane_wipe(&box, colour);
}

void aObject::SetBit(int32_t x, int32_t y, uint8_t colour) {
  uint8_t* pixels = ptr();
  // ptr is null without a port, so testing it first also protects the port reads after it.
  if (pixels == nullptr || x < 0 || y < 0 || x >= objectPort->width() || y >= objectPort->height())
    return;
  // Pixels lie row by row: in a port 200 wide, (3, 2) is byte 403.
  pixels[static_cast<size_t>(y) * static_cast<size_t>(objectPort->width()) +
         static_cast<size_t>(x)] = colour;
}

void aRedrawScreen() {
  if (screenWindow == nullptr)
    return;
  // Draws the root's children, not the root itself, and only into their ports; display has to run
  // for the result to reach the screen.
  for (int32_t i = 0; i < screenWindow->numberOfChildren(); ++i)
    screenWindow->child(i)->draw();
}
