/*
 * Gives the kinds of appearance their common ground: memory from the appearance heap, the link to
 * the owner and the capture flash. A kind starts the flash by setting flashRunning and flashTime,
 * then calls runCaptureFlash on each draw until the time is used up.
 */
#include "render/Appearance.h"

#include "core/UserHeap.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/RenderHooks.h"

// Being noexcept, a null result makes the new expression skip the constructor and yield null, so
// callers must test it.
void* Appearance::operator new(size_t bytes) noexcept {
  UserHeap* heap = AppearanceTypeList::appearanceHeap;
  if (heap == nullptr || !heap->isInitialised() || heap->heapState() != 0)
    return nullptr;
  return heap->malloc(static_cast<uint32_t>(bytes));
}

void Appearance::operator delete(void* block) noexcept {
  UserHeap* heap = AppearanceTypeList::appearanceHeap;
  if (block != nullptr && heap != nullptr && heap->owns(block))
    heap->free(block);
}

int32_t Appearance::init(AppearanceType*, AppearanceOwner* newOwner) {
  owner = newOwner;
  visible = 0;
  return 0;
}

void Appearance::destroy() { Appearance::init(nullptr, nullptr); }

Appearance::~Appearance() { Appearance::init(nullptr, nullptr); }

int32_t Appearance::recalcBounds(Camera*) {
  boundsLeft = boundsTop = boundsRight = boundsBottom = 0.0f;
  return 0;
}

vector_2d Appearance::getScreenPos(Camera* camera) const {
  if (camera == nullptr || owner == nullptr)
    return screenPos;
  return camera->worldToScreen(owner->getPosition());
}

void Appearance::runCaptureFlash() {
  if (flashRunning == 0)
    return;
  if (flashTime > 0.0f) {
    const int32_t now = renderTurn();
    // flashClockRun lets the first draw count even when the turn number equals the field's
    // starting 0.
    if (!flashClockRun || flashClockTurn != now) {
      flashTime -= frameSeconds();
      flashClockRun = true;
      flashClockTurn = now;
    }
    drawSelectBox(252);
  }
  // Tested after drawing, so the draw that uses up the time still shows the mark.
  if (flashTime <= 0.0f) {
    flashRunning = 0;
    flashDone = 1;
  }
}
