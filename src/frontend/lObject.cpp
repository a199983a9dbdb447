/*
 * Sets up, draws and tears down a logistics widget, which owns a pixel port for its picture, a
 * pane for its place on screen, its background art and its children. Drawing goes into the port
 * while hit tests read the pane, so init and resize give both the same size. destroy also takes
 * the widget out of the timers, its parent and the input state, and it runs again from the
 * destructor.
 */
#include "frontend/lObject.h"

#include <algorithm>
#include <new>

#include "campaign/LogisticsHeap.h"
#include "core/Failure.h"
#include "draw/KitPane.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aAnimation.h"

// Left and top edges count as inside, right and bottom do not: with left 10 and width 5, x runs
// from 10 to 14. A zero width holds nothing.
bool lPointInside(int32_t left, int32_t top, int32_t width, int32_t height, int32_t x, int32_t y) {
  // 64 bits: a rectangle near the edge of the range must not wrap.
  return int64_t(x) >= left && int64_t(x) < int64_t(left) + width && int64_t(y) >= top &&
         int64_t(y) < int64_t(top) + height;
}

void* lObject::operator new(size_t size) noexcept { return logMalloc(size); }

void lObject::operator delete(void* block) noexcept { logFree(block); }

lObject::~lObject() { lObject::destroy(); }

int32_t lObject::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  return init(x, y, width, height, name, nullptr);
}

int32_t lObject::init(int32_t x, int32_t y, int32_t width, int32_t height, const char*,
                      lPort* parentPort_) {
  // A widget set up again starts out of the tree, without pictures.
  for (int32_t i = 0; i < childCount; ++i) {
    // Children are only detached here, not deleted, so freeing them is left to other code.
    if (isLive(childList[i]))
      childList[i]->setParent(nullptr);
    childList[i] = nullptr;
  }
  childCount = 0;
  if (parentObject != nullptr)
    parentObject->removeChild(this);
  parentObject = nullptr;
  freePicturesOwn();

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
  hiddenFlag = 0;
  hideDirection = directionDown;
  transparentFlag = 0;
  backgroundColor = 255;
  objectDepth = 0;
  objectKind = -1;
  paintRoutine = nullptr;
  eventRoutine = nullptr;
  animatingFlag = 0;
  dropTargetList.clear();

  parentPort = parentPort_;
  // With a parent port the widget keeps no port of its own, so draw and FillBox find no frame and
  // skip their own pixels.
  if (parentPort != nullptr) {
    delete ownPort;
    ownPort = nullptr;
  } else {
    if (ownPort == nullptr)
      ownPort = new lPort;
    if (ownPort == nullptr) {
      objectPort = nullptr;
      return aObjectNoMemory;
    }
  }
  // aObject's own drawing helpers (ptr, SetBit, drawFramed, port) work on the same pixels.
  objectPort = ownPort;
  if (ownPort != nullptr) {
    if (int32_t status = ownPort->init(width, height, true); status != 0)
      return status;
  }

  logFree(objectPane);
  objectPane = static_cast<_pane*>(logMalloc(sizeof(_pane)));
  if (objectPane == nullptr)
    return aObjectNoMemory;
  // The pane's corners are inclusive: x 10 and width 5 give x1 14. logMalloc returns raw memory,
  // so the pane is constructed in place.
  new (objectPane) _pane{screenPort != nullptr ? screenPort->bitmap() : nullptr, x, y,
                         x + width - 1, y + height - 1};
  return 0;
}

void lObject::freePicturesOwn() {
  delete backgroundPort;
  backgroundPort = nullptr;
  delete backgroundPort_;
  backgroundPort_ = nullptr;
  delete animationObject;
  animationObject = nullptr;
  delete iconAnimation;
  iconAnimation = nullptr;
}

// Pointers are nulled as they go, because the destructor calls destroy again after an explicit
// call. Timers are removed first, while the widget is still whole.
void lObject::destroy() {
  if (guiHooks.removeTimers != nullptr)
    guiHooks.removeTimers(this);

  delete ownPort;
  ownPort = nullptr;
  objectPort = nullptr;
  parentPort = nullptr;
  logFree(objectPane);
  objectPane = nullptr;
  freePicturesOwn();
  dropTargetList.clear();

  // Each child leaves the list before it goes, so nothing walks a freed child meanwhile.
  while (childCount > 0) {
    aObject* child = childList[childCount - 1];
    removeChild(child);
    if (isLive(child)) {
      child->destroy();
      delete child;
    }
  }
  if (parentObject != nullptr)
    parentObject->removeChild(this);
  parentObject = nullptr;
  animatingFlag = 0;

  // A stale grab, focus, modal or hover holder would send the router into freed memory.
  guiReleaseObject(this);
}

int32_t lObject::resize(int32_t width, int32_t height) {
  // A zero, negative or unchanged size counts as success and changes nothing.
  if (width <= 0 || height <= 0 || (width == objectWidth && height == objectHeight))
    return 0;
  if (ownPort != nullptr) {
    // The port is resized first, so a failure leaves the recorded size and the pane as they were.
    if (int32_t status = ownPort->resize(width, height); status != 0)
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

// Layers go from back to front: backgroundPort, backgroundPort_, the running animation, paint,
// then the children in list order. An iconized widget draws its icon alone and skips the children.
void lObject::draw() {
  _pane* target = ownPort != nullptr ? ownPort->frame() : nullptr;
  if (objectState == aStateIconized) {
    if (iconAnimation != nullptr && target != nullptr)
      iconAnimation->draw(target, 0, 0);
    return;
  }
  if (target != nullptr) {
    if (backgroundPort != nullptr)
      backgroundPort->copyTo(target, 0, 0, 0);
    if (backgroundPort_ != nullptr)
      backgroundPort_->copyTo(target, 0, 0, -1);
    if (animationObject != nullptr && animatingFlag != 0)
      animationObject->draw(target, 0, 0);
  }
  paint();
  for (int32_t i = 0; i < childCount; ++i)
    childList[i]->draw();
}

int32_t lObject::setBackground(const char* fileName) {
  delete backgroundPort_;
  backgroundPort_ = new lPort;
  if (backgroundPort_ == nullptr) {
    Fatal(0, "Not enough memory to create background port");
    return aObjectNoMemory;
  }
  const int32_t status = backgroundPort_->init(fileName);
  if (status != 0) {
    // No half-made art is ever drawn.
    delete backgroundPort_;
    backgroundPort_ = nullptr;
  }
  return status;
}

// aObject's display copies objectPort, which is ownPort: a widget drawing into its parent's
// port copies nothing of its own.
void lObject::display() { aObject::display(); }

// Inside is -1, not 1, so callers must test against 0.
int32_t lObject::pointInside(int32_t x, int32_t y) {
  if (objectPane == nullptr)
    return 0;
  return lPointInside(objectPane->x0, objectPane->y0, objectPane->x1 - objectPane->x0 + 1,
                      objectPane->y1 - objectPane->y0 + 1, x, y)
             ? -1
             : 0;
}

void lObject::FillBox(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour) {
  if (ownPort == nullptr || ownPort->frame() == nullptr || ownPort->bits() == nullptr)
    return;
  // Working on a copy keeps the clipping out of the port's own frame. On a port 200 wide, x from
  // -5 to 300 becomes 0 to 199; a box wholly outside ends up with crossed corners and draws
  // nothing.
  _pane box = *ownPort->frame();
  box.x0 = std::max<int32_t>(x0, 0);
  box.y0 = std::max<int32_t>(y0, 0);
  box.x1 = std::min<int32_t>(x1, ownPort->width() - 1);
  box.y1 = std::min<int32_t>(y1, ownPort->height() - 1);
  if (box.x0 > box.x1 || box.y0 > box.y1)
    return;
  VFX_pane_wipe(&box, colour);
}
