/*
 * Runs a stored function, posts a stored message to a target object, or does both, with the
 * callback's own storage taken from the GUI heap.
 */
#include "gui/aCallback.h"

#include "gui/EventRouter.h"
#include "gui/GuiHeap.h"

// Because this is noexcept, a null result makes the new expression yield null and skip the
// constructor.
void* aCallback::operator new(size_t size) noexcept { return guiMalloc(size); }

void aCallback::operator delete(void* block) { guiFree(block); }

aCallback::~aCallback() { destroy(); }

void aCallback::exec() {
  // Read before the call: the function may destroy the object that owns this callback.
  const aCallbackFunction function = callbackFunction;
  aObject* const target = callbackTarget;
  const int32_t message = callbackMessage;
  if (function != nullptr)
    function();
  if (message != 0 && target != nullptr)
    aPostMessage(target, message);
}

void aCallback::setMessage(aObject* target, int32_t message) {
  callbackTarget = target;
  callbackMessage = message;
}

void aCallback::destroy() {
  callbackFunction = nullptr;
  callbackMessage = 0;
  callbackTarget = nullptr;
}
