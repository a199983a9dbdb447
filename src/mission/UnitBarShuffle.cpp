// The unit bar's shuffle: when lances change, the icons that must go left lift, every icon
// slides to its new place, and they settle again; the lance icons duck away meanwhile. One
// step per frame from the application's callback.

#include "app/aSystem.h"
#include "gui/aCallback.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"

namespace {

constexpr int32_t shuffleStartSound = 66;
constexpr int32_t shuffleEndSound = 67;
constexpr int32_t liftFrames = 3;
constexpr int32_t lanceIconTop = 2;
constexpr int32_t lanceDuckDepth = -10;
constexpr int32_t liftedDepth = 10;

// The callback carries no bar pointer; it finds the bar through the interface on each frame and
// does nothing when either is gone.
void danceFrame() {
  if (theInterface != nullptr && theInterface->unitBar != nullptr)
    theInterface->unitBar->DancingButtons();
}

} // namespace

void aVornBar::startShuffle() {
  dancePhase = 0;
  danceFrame = 0;
  shuffling = 1;
  // An existing callback is kept, so the dance cannot be stepped twice in one frame.
  if (danceCallback == nullptr) {
    danceCallback = new aCallback;
    if (danceCallback != nullptr) {
      danceCallback->setExec(::danceFrame);
      if (application != nullptr)
        application->addCallback(danceCallback);
    }
  }
  interfaceSound(shuffleStartSound);
}

aVornBar::~aVornBar() { stopShuffle(); }

void aVornBar::stopShuffle() {
  if (danceCallback != nullptr) {
    // Taken off the application's list before it is deleted, or the application would be left with
    // a dangling pointer.
    if (application != nullptr)
      application->removeCallback(danceCallback);
    danceCallback->destroy();
    delete danceCallback;
    danceCallback = nullptr;
  }
  shuffling = 0;
}

void aVornBar::DancingButtons() {
  if (shuffling == 0)
    return;
  const int32_t frames = shuffleFrameCount();
  // A third of the lance icon's height, rounded up past it: 13 / 3 + 1 = 5, so three frames move
  // 15 pixels. Without the first lance icon the step is 1.
  const int32_t step = (lanceIcons[0] != nullptr ? lanceIcons[0]->height() : 0) / 3 + 1;
  const int32_t used = count < unitBarCapacity ? count : unitBarCapacity;
  switch (dancePhase) {
  case 0:
    for (LanceIcon* icon : lanceIcons)
      if (icon != nullptr) {
        icon->moveTo(icon->x(), icon->y() + step, 0);
        icon->setDepth(lanceDuckDepth);
      }
    // Just the icons heading left rise, from row 15 to row 0, so they pass over those that stay
    // down.
    for (int32_t i = 0; i < used; ++i)
      if (FriendlyVornIcon* icon = buttons[i]; icon != nullptr && icon->targetX < icon->x()) {
        icon->moveTo(icon->x(), icon->y() - step, 0);
        icon->setDepth(liftedDepth);
      }
    // danceFrame counts on through all phases. With 8 frames of sliding, the lift ends at 3, the
    // slide at 11 and the settling at 14.
    if (++danceFrame == liftFrames)
      dancePhase = 1;
    return;
  case 1:
    for (int32_t i = 0; i < used; ++i)
      if (FriendlyVornIcon* icon = buttons[i]; icon != nullptr)
        icon->moveTo(icon->x() + icon->stepX, icon->y(), 0);
    for (LanceIcon* icon : lanceIcons)
      if (icon != nullptr)
        icon->ShowGUIWindow(0);
    if (++danceFrame >= frames + liftFrames) {
      // stepX was rounded toward zero, so the remaining pixels are made up here.
      for (int32_t i = 0; i < used; ++i)
        if (FriendlyVornIcon* icon = buttons[i]; icon != nullptr)
          icon->moveTo(icon->targetX, icon->y(), 0);
      dancePhase = 2;
    }
    return;
  default:
    break;
  }
  for (LanceIcon* icon : lanceIcons)
    if (icon != nullptr && icon->group != nullptr) {
      icon->activeMembers = icon->getNumActiveMovers();
      // Undoes the ducking in the same three steps, from row 17 back to row 2.
      icon->moveTo(icon->x(), icon->y() - step, 0);
      icon->ShowTest();
    }
  // Any row other than unitIconTop marks an icon that was lifted; it sinks 0, 5, 10, 15 and then
  // stops matching.
  for (int32_t i = 0; i < used; ++i)
    if (FriendlyVornIcon* icon = buttons[i]; icon != nullptr && icon->y() != unitIconTop)
      icon->moveTo(icon->x(), icon->y() + step, 0);
  if (++danceFrame < frames + 2 * liftFrames)
    return;
  for (int32_t i = 0; i < used; ++i)
    if (FriendlyVornIcon* icon = buttons[i]; icon != nullptr)
      icon->setDepth(0);
  for (LanceIcon* icon : lanceIcons)
    if (icon != nullptr) {
      icon->setDepth(0);
      // Sets the row outright, which also brings back icons without a group that the steps above
      // passed over.
      icon->moveTo(icon->x(), lanceIconTop, 0);
      icon->activeMembers = icon->getNumActiveMovers();
      // PlaceButtons leaves the width alone when it animates, so the new member count takes effect
      // here.
      icon->resize(icon->widthFor(icon->activeMembers, buttonWidth), icon->height());
    }
  // Clears shuffling as well, so display draws the lance lines and frames again.
  stopShuffle();
  interfaceSound(shuffleEndSound);
}
