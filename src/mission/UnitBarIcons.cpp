// The unit bar's windows: a unit's icon (its unit found by part id when asked), the lance
// icons and the salvage list. They carry no pictures yet.

#include <algorithm>

#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"
#include "world/Commander.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"

namespace {

constexpr int32_t iconBackColour = 16;
constexpr int32_t lanceIconWidth = 37;
constexpr int32_t lanceIconHeight = 13;
constexpr int32_t lanceIconTop = 2;

} // namespace

int32_t aVornIcon::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  const int32_t status = aObject::init(x, y, width, height, name);
  setKind(unitIconKind);
  setBackColor(iconBackColour);
  unitId = -1;
  return status;
}

Mover* aVornIcon::unit() const {
  return unitId >= 0 ? dynamic_cast<Mover*>(getMoverFromPartId(unitId)) : nullptr;
}

void aVornIcon::SetID(int32_t id) { unitId = id; }

int32_t FriendlyVornIcon::init(int32_t x, int32_t y, int32_t width, int32_t height,
                               const char* name) {
  const int32_t status = aVornIcon::init(x, y, width, height, name);
  lanceNumber = noLance;
  point = 0;
  return status;
}

void FriendlyVornIcon::SetID(int32_t id) {
  aVornIcon::SetID(id);
  Mover* mover = unit();
  if (mover == nullptr)
    return;
  MoverGroup* group = mover->getGroup();
  if (group != nullptr && group->getPoint() == mover)
    point = 1;
}

int32_t LanceIcon::init(int32_t lanceNumber) {
  const int32_t status = aObject::init(0, lanceIconTop, lanceIconWidth, lanceIconHeight);
  lance = lanceNumber;
  group = HomeCommander != nullptr ? HomeCommander->getGroup(lanceNumber) : nullptr;
  groupId = group != nullptr ? group->getId() : -1;
  return status;
}

int32_t LanceIcon::getNumActiveMovers() {
  auto* bar = dynamic_cast<aVornBar*>(parent());
  if (bar == nullptr && theInterface != nullptr)
    bar = theInterface->unitBar;
  if (bar == nullptr)
    return 0;
  int32_t active = 0;
  for (int32_t i = 0; i < bar->count; ++i)
    if (FriendlyVornIcon* icon = bar->buttons[i];
        icon != nullptr && icon->active != 0 && icon->lanceNumber == groupId)
      ++active;
  return active;
}

void LanceIcon::ShowTest() { ShowGUIWindow(group != nullptr && getNumActiveMovers() > 0 ? 1 : 0); }

void aSalvageIcon::add(GameObject* object) {
  if (object == nullptr)
    return;
  if (std::find(salvage.begin(), salvage.end(), object->partId) == salvage.end())
    salvage.push_back(object->partId);
}
