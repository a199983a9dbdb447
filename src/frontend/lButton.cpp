/*
 * Draws the picture buttons and turns presses into sounds, art changes and callbacks. Events set
 * state flags and call draw, which picks a picture from those flags and copies it into the
 * button's own port before lObject::draw adds the rest. A plain button runs its callback in
 * handleEvent, a toggle leaves that to its event routine, and a spinner runs it on the press and
 * again on its repeat timer. A callback may delete its button, so code that goes on afterwards
 * first checks that the button still lives.
 */
#include "frontend/lButton.h"

#include "campaign/LogisticsHeap.h"
#include "draw/KitPane.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "gui/aTimerManager.h"

namespace {

// Runs the callback; false when it took the button with it (a callback run outside any event
// delivery may delete its owner at once).
bool runCallback(aObject* owner, aCallback* callback) {
  if (callback != nullptr)
    callback->exec();
  return aObject::isLive(owner);
}

// A picture loaded from an art file, or null with the load error in `status`.
lPort* loadPicture(const char* fileName, int32_t* status) {
  lPort* picture = new lPort;
  if (picture == nullptr) {
    *status = portNoMemory;
    return nullptr;
  }
  *status = picture->init(fileName);
  if (*status != 0) {
    delete picture;
    return nullptr;
  }
  return picture;
}

} // namespace

// Because this is noexcept, a null from logMalloc makes the new expression yield null without
// running the constructor, which is what the check in lButton::init relies on.
void* lCallback::operator new(size_t size) noexcept { return logMalloc(size); }

void lCallback::operator delete(void* block) noexcept { logFree(block); }

lButton::~lButton() { lButton::destroy(); }

int32_t lButton::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  if (int32_t status = lObject::init(x, y, width, height, name, nullptr); status != 0)
    return status;
  // The art and callback of an earlier init go only now, so a failure above leaves them in place.
  // lObject::init has already cleared the event routine and set its own back colour.
  freePictures();
  delete buttonCallback;
  buttonCallback = new lCallback;
  if (buttonCallback == nullptr)
    return aObjectNoMemory;
  gray = false;
  over = false;
  pressed = false;
  backgroundColor = 0;
  pressSound = lDefaultPressSound;
  overSound = -1;
  if (ownPort != nullptr && ownPort->frame() != nullptr)
    VFX_pane_wipe(ownPort->frame(), 0);
  return 0;
}

void lButton::freePictures() {
  delete upPicture;
  upPicture = nullptr;
  delete downPicture;
  downPicture = nullptr;
  delete grayPicture;
  grayPicture = nullptr;
  delete overPicture;
  overPicture = nullptr;
}

void lButton::destroy() {
  freePictures();
  delete buttonCallback;
  buttonCallback = nullptr;
  lObject::destroy();
}

// The old picture is deleted before the load, so a failure leaves none, with size and back colour
// unchanged. The other pictures do not resize the button; they are just copied at 0, 0.
int32_t lButton::setUpPicture(const char* fileName) {
  delete upPicture;
  int32_t status = 0;
  upPicture = loadPicture(fileName, &status);
  if (upPicture == nullptr)
    return status;
  backgroundColor = 255;
  resize(upPicture->width(), upPicture->height());
  return 0;
}

int32_t lButton::setDownPicture(const char* fileName) {
  delete downPicture;
  int32_t status = 0;
  downPicture = loadPicture(fileName, &status);
  return status;
}

int32_t lButton::setGrayPicture(const char* fileName) {
  delete grayPicture;
  int32_t status = 0;
  grayPicture = loadPicture(fileName, &status);
  return status;
}

int32_t lButton::setOverPicture(const char* fileName) {
  delete overPicture;
  int32_t status = 0;
  overPicture = loadPicture(fileName, &status);
  return status;
}

void lButton::showPicture(lPort* picture) {
  if (ownPort == nullptr || ownPort->frame() == nullptr)
    return;
  if (picture != nullptr && picture->frame() != nullptr)
    picture->copyTo(ownPort->frame(), 0, 0, 0);
  else
    VFX_pane_wipe(ownPort->frame(), backgroundColor);
}

// Gray wins over pressed, and pressed over hover. A state whose picture is missing shows the back
// colour, not the up picture.
void lButton::draw() {
  lPort* picture = upPicture;
  const bool held = guiInput.grab == this && guiInput.hover == this;
  if (gray)
    picture = grayPicture;
  else if (pressed || held)
    picture = downPicture;
  else if (over)
    picture = overPicture;
  // The flag lasts for one draw; later draws show the down picture only while the button holds
  // both grab and hover.
  pressed = false;
  showPicture(picture);
  lObject::draw();
}

void lButton::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  if (gray) {
    // A disabled button answers a press with its refusal and passes nothing on.
    if (event->eventType == aEventLeftDown)
      lPlaySound(lGrayPressSound);
    return;
  }
  if (event->eventType == aEventLeftDown) {
    pressed = true;
    lPlaySound(pressSound);
    draw();
    // The pressed art reaches the screen before the callback's work begins.
    UpdateDisplay(0, 0, 0, 0, 0);
    if (!runCallback(this, buttonCallback))
      return;
  }
  if (eventRoutine != nullptr)
    eventRoutine(this, event);
}

void lButton::enter() {
  if (gray)
    return;
  over = true;
  lPlaySound(overSound);
  draw();
}

// Gray is not tested, so a button grayed under the mouse still loses its over state.
void lButton::leave() {
  if (!over)
    return;
  over = false;
  draw();
}

lToolButton::~lToolButton() = default;

int32_t lToolButton::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  on = false;
  const int32_t status = lButton::init(x, y, width, height, name);
  if (status == 0)
    setEventRoutine(lToolButtonEventHandler);
  return status;
}

// The down picture follows the lasting `on` state here, not the press. The mouse test shows the
// over picture even when no enter call came, for example right after a click turns the toggle off.
void lToolButton::draw() {
  lPort* picture = upPicture;
  if (gray)
    picture = grayPicture;
  else if (on)
    picture = downPicture;
  else if (over || pointInside(AG_mouseX.load(), AG_mouseY.load()) != 0)
    picture = overPicture;
  showPicture(picture);
  lObject::draw();
}

void lToolButton::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    // A gray toggle refuses the press as a gray button does; its routine returns at once.
    lPlaySound(!gray && eventRoutine != nullptr ? pressSound : lGrayPressSound);
    // Going through lButton::handleEvent would run the callback there and again in
    // lToolButtonEventHandler, which also flips `on`.
    aObject::handleEvent(event);
    break;
  case aEventLeftUp:
    aObject::handleEvent(event);
    break;
  default:
    lButton::handleEvent(event);
    break;
  }
}

lSpinnerButton::~lSpinnerButton() = default;

int32_t lSpinnerButton::init(int32_t x, int32_t y, int32_t width, int32_t height,
                             const char* name) {
  const int32_t status = lToolButton::init(x, y, width, height, name);
  // The toggle's routine would flip the spinner off again and run its callback twice.
  setEventRoutine(nullptr);
  return status;
}

// Unlike showPicture, a missing picture leaves the port's pixels as they were; gray and over have
// no art here.
void lSpinnerButton::draw() {
  lPort* picture = on ? downPicture : upPicture;
  if (picture != nullptr && picture->frame() != nullptr && ownPort != nullptr &&
      ownPort->frame() != nullptr)
    picture->copyTo(ownPort->frame(), 0, 0, 0);
  lObject::draw();
}

void lSpinnerButton::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    if (gray) {
      lPlaySound(lGrayPressSound);
      break;
    }
    // One step comes at once; the 500 ms delay timer then gives way to the 100 ms repeat timer, so
    // a held spinner steps at about 0, 600, 700 and 800 ms.
    on = true;
    draw();
    guiGrab(this);
    // A full timer table leaves the spinner stepping once per press.
    guiAddTimer(this, lSpinnerDelayTimer, lSpinnerDelayMs, 0, 0, 0);
    if (!runCallback(this, buttonCallback))
      return;
    lPlaySound(pressSound);
    break;
  case aEventLeftUp:
    on = false;
    draw();
    if (guiInput.grab == this)
      guiRelease();
    guiRemoveTimer(this, lSpinnerDelayTimer);
    guiRemoveTimer(this, lSpinnerRepeatTimer);
    break;
  case aEventTimer:
    if (event->data1 == lSpinnerDelayTimer) {
      guiRemoveTimer(this, lSpinnerDelayTimer);
      guiAddTimer(this, lSpinnerRepeatTimer, lSpinnerRepeatMs, 0, 0, 0);
    } else if (event->data1 == lSpinnerRepeatTimer) {
      if (!runCallback(this, buttonCallback))
        return;
    }
    break;
  default:
    break;
  }
  aObject::handleEvent(event);
}

void lToolButtonEventHandler(aObject* object, aEvent* event) {
  auto* button = dynamic_cast<lToolButton*>(object);
  if (button == nullptr || event == nullptr)
    return;
  if (event->eventType == aEventLeftDown) {
    if (button->isGray())
      return;
    // The flip and redraw come first so that the callback reads the new state; nothing here
    // touches the button after it.
    button->on = !button->on;
    button->draw();
    runCallback(button, button->callback());
  } else if (event->eventType == aEventLeftUp) {
    if (guiInput.grab != nullptr)
      guiRelease();
  }
}

// Passing the event up lets a press on the team button reach lChatInput::handleEvent, which takes
// the text focus. The callback may have deleted the button, hence the live test.
void ChatTeamButtonEventHandler(aObject* object, aEvent* event) {
  lToolButtonEventHandler(object, event);
  if (aObject::isLive(object) && object->parent() != nullptr)
    object->parent()->handleEvent(event);
}

void lScreenSwitchEventHandler(aObject* object, aEvent* event) {
  auto* button = dynamic_cast<lToolButton*>(object);
  if (button == nullptr || event == nullptr || event->eventType != aEventLeftDown)
    return;
  // A switch that is on ignores presses, so its callback does not run again until other code
  // clears `on`.
  if (button->isGray() || button->on)
    return;
  button->on = true;
  button->draw();
  runCallback(button, button->callback());
}
