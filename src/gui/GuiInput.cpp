/*
 * Keeps the four input owners in guiInput and tells objects when they gain or lose the text focus.
 * Changes of the grab also go to the mouseCapture hook. guiReleaseObject takes an object out of
 * each role it holds by way of the matching release function.
 */
#include "gui/GuiInput.h"

#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "platform/Input.h"

aInputOwners guiInput;
aGuiHooks guiHooks;
int32_t guiDisplayWidth = 640;
int32_t guiDisplayHeight = 480;
std::atomic<int32_t> AG_mouseX{0};
std::atomic<int32_t> AG_mouseY{0};
int32_t lastX = 0;
int32_t lastY = 0;

namespace {

void sendFocusEvent(aObject* object, int32_t change) {
  aEvent event;
  event.eventType = aEventTextFocus;
  event.eventTarget = object;
  event.data1 = change;
  aDeliverEvent(object, &event);
}

} // namespace

void guiCaptureMouse(int held) { inputSetMouseCapture(held != 0); }

void guiGrab(aObject* object) {
  guiInput.grab = object;
  if (guiHooks.mouseCapture != nullptr)
    guiHooks.mouseCapture(object != nullptr ? 1 : 0);
}

void guiRelease() {
  guiInput.grab = nullptr;
  if (guiHooks.mouseCapture != nullptr)
    guiHooks.mouseCapture(0);
}

void guiSetText(aObject* object) {
  if (guiInput.textFocus != nullptr)
    guiReleaseText();
  // The old holder has already handled its loss by now. Setting the focus to the object that holds
  // it sends that object a loss and then a gain.
  guiInput.textFocus = object;
  if (object != nullptr)
    sendFocusEvent(object, aFocusGained);
}

void guiReleaseText() {
  aObject* holder = guiInput.textFocus;
  if (holder == nullptr)
    return;
  // Cleared before the holder hears of it, so a handler that asks for the focus again (or
  // releases it) starts from a settled state.
  guiInput.textFocus = nullptr;
  sendFocusEvent(holder, aFocusLost);
}

void guiSetModal(aObject* object) {
  guiInput.modal = object;
  if (object != nullptr)
    object->bringToFront(0);
}

void guiClearModal() { guiInput.modal = nullptr; }

void guiSetCurrentObject(aObject* object) { guiInput.hover = object; }

void guiReleaseObject(aObject* object) {
  if (object == nullptr)
    return;
  if (guiInput.grab == object)
    guiRelease();
  // The object still receives its focus-lost event here, so it must be able to handle events when
  // this is called.
  if (guiInput.textFocus == object)
    guiReleaseText();
  if (guiInput.modal == object)
    guiClearModal();
  if (guiInput.hover == object) {
    aObject* under = nullptr;
    if (screenWindow != nullptr && screenWindow != object)
      under = screenWindow->findObject(AG_mouseX.load(std::memory_order_relaxed),
                                       AG_mouseY.load(std::memory_order_relaxed));
    // The search may return the object being released if it is still in the tree; hover then
    // becomes null.
    guiInput.hover = under != object ? under : nullptr;
  }
}
