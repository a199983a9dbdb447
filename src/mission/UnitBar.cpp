// The unit bar's bookkeeping: its slots, the lance icons and where each icon goes.

#include <algorithm>
#include <array>

#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"
#include "render/aMainWindow.h"

namespace {

// Resting row of the lance icons; PlaceButtons puts them back here whenever it runs, even while a
// shuffle has them lowered.
constexpr int32_t lanceIconTop = 2;
// Sort keys: a lance's icons together, its point first, inactive icons after all others.
constexpr int32_t lanceKeyStep = 10000;
// Must exceed the x of an active icon, so that a point beats lance mates standing to its left.
constexpr int32_t pointKeyBonus = 1000;
// Larger than the keys of lances 0 to 4, so an inactive icon of lance 0 still sorts behind an
// active one of lance 3.
constexpr int32_t inactiveKeyOffset = 100000;

// The current x breaks ties within a lance, so icons keep their left-to-right order. An ordinary
// icon of lance 1 at x 2 gets 10002, while that lance's point at x 53 gets 10053 - 1000 = 9053 and
// goes first.
int32_t sortKey(FriendlyVornIcon* icon) {
  int32_t key = icon->lanceNumber * lanceKeyStep + icon->x();
  if (icon->point != 0)
    key -= pointKeyBonus;
  if (icon->active == 0)
    key += inactiveKeyOffset;
  return key;
}

} // namespace

int32_t shuffleFrameCount() {
  const int32_t frames =
      theInterface != nullptr ? theInterface->shuffleFrames : defaultShuffleFrames;
  // PlaceButtons divides by this, so a setting of 0 or less must not get through.
  return frames >= 1 ? frames : 1;
}

aVornBar::aVornBar(int32_t flag) {
  capacity = flag != 0 ? unitBarCapacity : capacity;
  count = 0;
  hoveredId = -1;
  furtherId = -1;
  SetButtonSize(4, 4);
}

int32_t aVornBar::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  const int32_t status = aObject::init(x, y, width, height, name);
  // The bar draws straight onto the screen: a picture of its own would cover the view
  // between and around the icons.
  if (objectPort != nullptr)
    objectPort->destroy();
  ShowGUIWindow(0);
  shuffling = 0;
  // Replaces the constructor's 4 x 4. From here AddButton spaces icons 53 pixels apart and
  // PlaceButtons 51.
  SetButtonSize(unitIconWidth, unitIconHeight);
  return status;
}

void aVornBar::destroy() {
  // The frame callback goes first, so that no dance step can run over icons that are being
  // deleted.
  stopShuffle();
  cleanUp();
  aObject::destroy();
}

int32_t aVornBar::resize(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || (width == this->width() && height == this->height()))
    return 0;
  // No new picture: only the clip rectangle follows the size.
  objectWidth = width;
  objectHeight = height;
  if (objectPane != nullptr) {
    // Pane corners are inclusive: with x0 at 1, a width of 640 ends at x1 = 640.
    objectPane->x1 = objectPane->x0 + width - 1;
    objectPane->y1 = objectPane->y0 + height - 1;
  }
  return 0;
}

void aVornBar::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  // Keeps the bar one pixel above the bottom edge: a 61-high bar on a 480-high display moves to y
  // 418. The event is still passed on below.
  if (event->eventType == aEventBroadcast)
    moveTo(1, guiDisplayHeight - height() - 1, 0);
  aObject* pane = mainHolder != nullptr ? mainHolder->GetActivePane() : nullptr;
  const bool key = event->eventType == aEventKeyDown || event->eventType == aEventKeyUp;
  // A key reaches the interface directly as well; without a pane to address the copy to it
  // could not be told apart, so it stays here.
  if (key && pane == nullptr)
    return;
  // This overwrites the target in the caller's own event. Events other than keys go on even when
  // there is no pane, with a null target.
  event->eventTarget = pane;
  if (theInterface != nullptr)
    theInterface->handleEvent(event);
}

int32_t aVornBar::AddButton(FriendlyVornIcon* icon) {
  // The array bounds the bar as well as the adjustable capacity. A refused icon is neither stored
  // nor made a child.
  if (icon == nullptr || count >= capacity || count >= unitBarCapacity)
    return unitBarFull;
  // A provisional place; the third icon lands at 2 * 53 + 2 = 108. The rising x also feeds
  // sortKey, so PlaceButtons keeps the order of adding within a lance.
  icon->moveTo(count * (buttonWidth + 1) + 2, unitIconTop, 0);
  buttons[count] = icon;
  addChild(icon);
  ++count;
  return 0;
}

int32_t aVornBar::RemoveButton(int32_t index) {
  if (index < 0 || index >= count)
    return unitBarBadIndex;
  FriendlyVornIcon* icon = buttons[index];
  // The gap is closed before the icon is destroyed, so the array holds no pointer to it by then:
  // removing slot 1 of A, B, C leaves A, C, null. The others stay where they are on screen until
  // PlaceButtons runs.
  for (int32_t i = index; i + 1 < count; ++i)
    buttons[i] = buttons[i + 1];
  --count;
  buttons[count] = nullptr;
  if (icon != nullptr) {
    icon->destroy();
    delete icon;
  }
  return 0;
}

int32_t aVornBar::RemoveButtonFromID(int32_t id) {
  for (int32_t i = 0; i < count; ++i)
    if (buttons[i] != nullptr && buttons[i]->unitId == id)
      return RemoveButton(i);
  return unitBarBadIndex;
}

FriendlyVornIcon* aVornBar::GetButtonFromIndex(int32_t index) {
  return index >= 0 && index < count ? buttons[index] : nullptr;
}

FriendlyVornIcon* aVornBar::GetButtonFromID(int32_t id) {
  for (int32_t i = 0; i < count; ++i)
    if (buttons[i] != nullptr && buttons[i]->unitId == id)
      return buttons[i];
  return nullptr;
}

LanceIcon* aVornBar::GetLanceIconFromID(int32_t groupId) {
  for (LanceIcon* icon : lanceIcons)
    if (icon != nullptr && icon->groupId == groupId)
      return icon;
  return nullptr;
}

void aVornBar::cleanUp() {
  stopShuffle();
  // Going from the last slot down means nothing has to shift, and each removal lowers count, which
  // ends the loop.
  while (count > 0)
    RemoveButton(count - 1);
  DestroyLances();
}

void aVornBar::InitLances() {
  // Lets the method be called again without leaking the earlier four icons.
  DestroyLances();
  for (int32_t lance = 0; lance < 4; ++lance) {
    auto* icon = new LanceIcon;
    if (icon == nullptr)
      continue;
    icon->init(lance);
    // Must come before PlaceButtons: its ShowTest call counts members through the icon's parent,
    // which is this bar.
    addChild(icon);
    lanceIcons[lance] = icon;
  }
  PlaceButtons(0);
}

void aVornBar::DestroyLances() {
  for (LanceIcon*& icon : lanceIcons) {
    if (icon == nullptr)
      continue;
    icon->destroy();
    delete icon;
    icon = nullptr;
  }
}

void aVornBar::PlaceButtons(int32_t shuffle) {
  std::array<FriendlyVornIcon*, unitBarCapacity> sorted{};
  std::array<int32_t, unitBarCapacity> keys{};
  const int32_t used = std::clamp<int32_t>(count, 0, unitBarCapacity);
  for (int32_t i = 0; i < used; ++i) {
    sorted[i] = buttons[i];
    // Keys are taken once, before anything moves, because they depend on the current x. An empty
    // slot sorts to the front and is skipped when places are given out.
    keys[i] = buttons[i] != nullptr ? sortKey(buttons[i]) : -999999;
  }
  // Equal keys keep their slot order, so the same bar always places the same way.
  std::array<int32_t, unitBarCapacity> order{};
  for (int32_t i = 0; i < used; ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.begin() + used,
                   [&](int32_t a, int32_t b) { return keys[a] < keys[b]; });
  // Despite its name, sorted holds the old slot order; order {2, 0, 1} brings old slot 2 to the
  // front.
  for (int32_t i = 0; i < used; ++i)
    buttons[i] = sorted[order[i]];
  for (LanceIcon* icon : lanceIcons)
    if (icon != nullptr)
      icon->ShowTest();

  const int32_t frames = shuffleFrameCount();
  int32_t x = 0;
  int32_t previousLance = -1;
  bool first = true;
  for (int32_t i = 0; i < used; ++i) {
    FriendlyVornIcon* icon = buttons[i];
    if (icon == nullptr)
      continue;
    const int32_t lance = icon->lanceNumber;
    // An icon of no lance opens a group of its own, even next to another such icon. With 52-pixel
    // buttons, two icons of lance 0 go to 1 and 52, then lance 1 has its lance icon at 104 and its
    // first unit at 105.
    if (first || lance != previousLance || lance == noLance) {
      if (x != 0)
        x += 1;
      // Lance icons take their new x at once, even for an animated move; DancingButtons changes
      // only their y.
      if (lance >= 0 && lance < 4 && lanceIcons[lance] != nullptr)
        lanceIcons[lance]->moveTo(x, lanceIconTop, 0);
      x += 1;
    }
    first = false;
    previousLance = lance;
    icon->targetX = x + (icon->active != 0 ? 0 : inactiveIconOffset);
    // The division drops the remainder: 100 pixels in 8 frames gives steps of 12, and
    // DancingButtons makes up the last 4 by jumping to targetX.
    icon->stepX = (icon->targetX - icon->x()) / frames;
    // Neighbours share their border pixel.
    x += buttonWidth - 1;
  }

  if (shuffle == 0) {
    for (int32_t i = 0; i < used; ++i)
      if (FriendlyVornIcon* icon = buttons[i]; icon != nullptr)
        icon->moveTo(icon->targetX, unitIconTop, 0);
    for (LanceIcon* icon : lanceIcons) {
      if (icon == nullptr)
        continue;
      // The width follows the active members, so two of them make the icon 2 * 51 + 3 = 105 pixels
      // wide. In an animated move this waits for the end of the shuffle.
      icon->activeMembers = icon->getNumActiveMovers();
      icon->resize(icon->widthFor(icon->activeMembers, buttonWidth), icon->height());
    }
    return;
  }
  // A shuffle already dancing keeps going towards the new targets.
  if (shuffling == 0)
    startShuffle();
}
