/*
 * Puts a window bar, a tool bar and a hidden pop-up menu on one screen and lets the menu drive it.
 * A right press moves the menu to the pointer, shows it and gives it the mouse; its rows send
 * messages that come back to handleEvent, which re-lays the bars or closes the screen. init builds
 * the widgets and destroy deletes them, while the maker function deletes a screen whose init
 * failed.
 */
#include "gui/aMenuSampler.h"

#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aButton.h"
#include "gui/aMenu.h"
#include "gui/aPort.h"
#include "gui/aToolBar.h"
#include "gui/aWindowBar.h"

namespace {

constexpr int32_t samplerBackColour = 8;
constexpr int32_t samplerCell = 24;

template <typename T> T* made(int32_t* status) {
  T* widget = new T;
  // Keeps the first failure only; init carries on with the remaining widgets and returns that
  // status at the end.
  if (widget == nullptr && *status == 0)
    *status = aObjectNoMemory;
  return widget;
}

// Deletes a widget the sampler holds, buttons and all.
template <typename T> void discard(aObject* owner, T*& widget) {
  if (widget == nullptr)
    return;
  // Removed from the owner first, so the child list never holds a widget that is being torn down.
  // One already deleted elsewhere only has its pointer cleared.
  if (aObject::isLive(widget)) {
    owner->removeChild(widget);
    widget->destroy();
    delete widget;
  }
  widget = nullptr;
}

} // namespace

aMenuSampler::~aMenuSampler() { aMenuSampler::destroy(); }

int32_t aMenuSampler::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  int32_t status = aObject::init(x, y, width, height, name);
  if (status != 0)
    return status;
  setBackColor(samplerBackColour);

  samplerWindowBar = made<aWindowBar>(&status);
  if (samplerWindowBar != nullptr) {
    samplerWindowBar->init(8, 8, 1, 1, "window bar");
    samplerWindowBar->SetButtonSize(samplerCell, samplerCell);
    samplerWindowBar->SetMaxLength(4);
    addChild(samplerWindowBar);
    for (int32_t i = 0; i < samplerButtons; ++i) {
      auto* button = made<aButton>(&status);
      if (button == nullptr)
        break;
      button->init(0, 0, samplerCell, samplerCell);
      samplerWindowBar->AddButton(button);
    }
  }

  samplerToolBar = made<aToolBar>(&status);
  if (samplerToolBar != nullptr) {
    samplerToolBar->init(8, 120, samplerCell, samplerCell, "tool bar");
    samplerToolBar->SetButtonSize(samplerCell, samplerCell);
    samplerToolBar->SetMaxLength(3);
    addChild(samplerToolBar);
    for (int32_t i = 0; i < samplerButtons; ++i) {
      auto* button = made<aToolButton>(&status);
      if (button == nullptr)
        break;
      button->init(0, 0, samplerCell, samplerCell);
      samplerToolBar->AddButton(button);
    }
  }

  samplerMenu = made<aMenu>(&status);
  if (samplerMenu != nullptr) {
    // If this fails for want of text memory the calls below do no harm: AddItem answers aMenuFull
    // and the setters ignore rows that do not exist.
    if (int32_t menuStatus = samplerMenu->init(0, 0, 1, 1); menuStatus != 0 && status == 0)
      status = menuStatus;
    samplerMenu->AddItem("Across");
    samplerMenu->AddItem("Down");
    samplerMenu->AddSeparator();
    samplerMenu->AddItem("Close");
    samplerMenu->SetItemLetter(0, 'A');
    samplerMenu->SetItemLetter(1, 'D');
    samplerMenu->SetMessage(0, this, samplerMessageAcross);
    samplerMenu->SetMessage(1, this, samplerMessageDown);
    // Row 3, because the separator takes index 2. Changing the order of the rows above means
    // changing the indices used for letters and messages.
    samplerMenu->SetMessage(3, this, aMessageClose);
    // Hidden until a right press opens it in handleEvent.
    samplerMenu->ShowGUIWindow(0);
    addChild(samplerMenu);
  }
  return status;
}

void aMenuSampler::destroy() {
  // All three go before aObject::destroy, which asserts that no children are left.
  discard(this, samplerMenu);
  discard(this, samplerToolBar);
  discard(this, samplerWindowBar);
  aObject::destroy();
}

void aMenuSampler::draw() {
  if (objectPort != nullptr)
    VFX_pane_wipe(objectPort->frame(), backColor());
  aObject::draw();
}

void aMenuSampler::layOut(int horizontal) {
  if (samplerWindowBar != nullptr) {
    samplerWindowBar->SetHorizontal(horizontal);
    samplerWindowBar->PlaceButtons();
  }
  if (samplerToolBar != nullptr) {
    samplerToolBar->SetHorizontal(horizontal);
    samplerToolBar->PlaceButtons();
  }
  // The bars have new places, so the children of screenWindow are drawn afresh.
  aRedrawScreen();
}

void aMenuSampler::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventRightDown:
    if (samplerMenu != nullptr) {
      // Event points are in screen coordinates and moveTo takes parent ones: with the sampler at
      // (10, 20), a press at (110, 70) puts the menu at (100, 50).
      samplerMenu->moveTo(event->x - globalX(), event->y - globalY(), 0);
      // Works from the position just set, so it must follow moveTo.
      samplerMenu->KeepOnScreen();
      samplerMenu->bringToFront(-1);
      samplerMenu->ShowGUIWindow(1);
      samplerMenu->draw();
      // The menu's own handler hides it and lets the mouse go on the next left release.
      guiGrab(samplerMenu);
    }
    return;
  case samplerMessageAcross:
    layOut(1);
    return;
  case samplerMessageDown:
    layOut(0);
    return;
  case aMessageClose:
    // destroy deletes samplerMenu too, so inside a delivery the deletion waits until the handlers
    // have returned.
    deleteLater();
    return;
  default:
    aObject::handleEvent(event);
  }
}

aMenuSampler* aMakeMenuSampler(aObject* parent) {
  if (parent == nullptr)
    parent = screenWindow;
  auto* sampler = new aMenuSampler;
  if (sampler == nullptr)
    return nullptr;
  if (sampler->init(0, 0, guiDisplayWidth, guiDisplayHeight, "widgets") != 0) {
    // The destructor runs destroy, which frees whichever widgets init had managed to make.
    delete sampler;
    return nullptr;
  }
  sampler->ShowGUIWindow(1);
  if (parent != nullptr)
    parent->addChild(sampler);
  return sampler;
}
