// Lance forming: the selected units become lance n (mode 33 + n) around the clicked unit as
// its point, and the new lance is selected.

#include "gui/MouseCursor.h"
#include "mission/InterfaceClicks.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/Parser.h"
#include "mission/UnitBar.h"
#include "world/ChunkTargets.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"

namespace {

constexpr int32_t lanceFormedAnnouncement = 5;

} // namespace

void InterfaceObject::endLanceForming() {
  mode = modeNone;
  oneShot = 0;
  cursorLocked = 0;
}

void InterfaceObject::formLance(Mover* clicked, FriendlyVornIcon* icon) {
  if (clicked == nullptr || !isFormLanceMode(mode))
    return;
  const int32_t lance = mode - modeFormLanceFirst;
  const int32_t id = clicked->partId;
  // The clicked unit leads the lance, so it must be in the selection or able to join it: a
  // full selection without it, or a disabled unit (never selected), has no point to form
  // around. Nothing is formed, and lance forming ends as a click elsewhere ends it.
  if (!vornSelected(id) && (numSelected >= maxSelectedUnits || clicked->isDisabled() != 0)) {
    endLanceForming();
    UpdateInterface();
    return;
  }

  if (missionHooks.playAnnouncer != nullptr)
    missionHooks.playAnnouncer(lanceFormedAnnouncement);
  if (!vornSelected(id))
    SelectVorn(id);

  // The selected units that are still in the world, the clicked one marked as the point.
  Mover* movers[maxSelectedUnits] = {};
  int32_t count = 0;
  int32_t pointIndex = -1;
  for (int32_t i = 0; i < numSelected && i < maxSelectedUnits; ++i) {
    const int32_t member = selectedIds[i];
    FriendlyVornIcon* memberIcon = unitBar != nullptr ? unitBar->GetButtonFromID(member) : nullptr;
    if (memberIcon != nullptr)
      memberIcon->point = member == id ? 1 : 0;
    Mover* unit = clickUnit(chunkTargets::findPart(member));
    if (unit == nullptr)
      continue;
    if (member == id)
      pointIndex = count;
    movers[count++] = unit;
  }
  if (pointIndex < 0) {
    // The clicked unit is no longer in the world.
    endLanceForming();
    UpdateInterface();
    return;
  }

  if (icon == nullptr && unitBar != nullptr)
    for (LanceIcon* lanceIcon : unitBar->lanceIcons)
      if (lanceIcon != nullptr && lanceIcon->group != nullptr)
        lanceIcon->activeMembers = lanceIcon->group->count;

  setUnit(lance, count, movers, pointIndex);
  if (unitBar != nullptr)
    unitBar->PlaceButtons(1);
  endLanceForming();

  MoverGroup* group = HomeCommander != nullptr ? HomeCommander->getGroup(lance) : nullptr;
  if (icon == nullptr)
    ClearVornSelection();
  else
    icon->enter();
  if (group != nullptr)
    selectLanceForOrders(group);
  UpdateInterface();
}
