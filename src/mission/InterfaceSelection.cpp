// The player's selection: up to 12 units by part id and up to 4 lances, mirrored into the
// order parser's subjects, with the units told by object events 28 and 29 so they show their
// selection marks.
#include "mission/InterfaceSelection.h"

#include "mission/InterfaceObject.h"
#include "mission/Parser.h"
#include "mission/UnitBar.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectEvent.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/WorldState.h"

Mover* interfaceUnit(int32_t id) {
  if (objectList == nullptr)
    return nullptr;
  BaseObject* found = objectList->findObjectFromPart(id);
  if (found == nullptr || !isUnitClass(found->objectClass))
    return nullptr;
  return static_cast<Mover*>(found);
}

int32_t homeAlignment() { return homeTeam != nullptr ? homeTeam->alignment : 1; }

int32_t alignmentOf(GameObject* object) {
  Team* team = object->getTeam();
  return team != nullptr ? team->alignment : object->getAlignment();
}

void sendSelectEvent(GameObject* object, int32_t index) {
  if (object == nullptr)
    return;
  ObjectEvent event;
  event.init(objectEventSelect, nullptr);
  event.data = index;
  object->handleEvent(&event);
}

void sendDeselectEvent(GameObject* object) {
  if (object == nullptr)
    return;
  ObjectEvent event;
  event.init(objectEventDeselect, nullptr);
  object->handleEvent(&event);
}

namespace {

FriendlyVornIcon* barIcon(aVornBar* bar, int32_t id) {
  if (bar == nullptr)
    return nullptr;
  for (int32_t i = 0; i < bar->count && i < unitBarCapacity; ++i)
    if (bar->buttons[i] != nullptr && bar->buttons[i]->unitId == id)
      return bar->buttons[i];
  return nullptr;
}

LanceIcon* lanceIconOf(aVornBar* bar, const MoverGroup* group) {
  if (bar == nullptr || group == nullptr)
    return nullptr;
  for (LanceIcon* icon : bar->lanceIcons)
    if (icon != nullptr && icon->group == group)
      return icon;
  return nullptr;
}

void addToParser(Parser* parser, int32_t id) {
  if (parser != nullptr)
    parser->AddSubject(id);
}

// Takes an entry out of a list kept in order: the later entries move up one place.
template <typename Entry> void removeEntry(Entry* list, int16_t& count, Entry entry) {
  for (int32_t i = 0; i < count; ++i) {
    if (list[i] != entry)
      continue;
    for (int32_t j = i + 1; j < count; ++j)
      list[j - 1] = list[j];
    list[--count] = Entry{};
    return;
  }
}

} // namespace

int32_t InterfaceObject::SelectVorn(int32_t id) {
  if (numSelected >= maxSelectedUnits)
    return 0;
  Mover* unit = interfaceUnit(id);
  if (unit == nullptr || unit->isDisabled() != 0)
    return 0;
  sendSelectEvent(unit, numSelected);
  selectedIds[numSelected++] = id;
  return 1;
}

void InterfaceObject::DeselectVorn(int32_t id) {
  removeEntry(selectedIds, numSelected, id);
  Mover* unit = interfaceUnit(id);
  if (unit == nullptr)
    return;
  MoverGroup* group = unit->getGroup();
  if (group != nullptr && lanceSelected(group)) {
    // The lance is broken up: its other members stay selected as single units.
    removeEntry(selectedLances, numSelectedLances, group);
    if (parser != nullptr)
      parser->RemoveSubject(group);
    for (Mover* member : group->movers) {
      if (member == nullptr || member == unit)
        continue;
      // A unit the selection has no room for does not become a subject either.
      if (vornSelected(member->partId) || SelectVorn(member->partId) != 0)
        addToParser(parser, member->partId);
    }
  }
  sendDeselectEvent(unit);
}

int32_t InterfaceObject::SelectLance(MoverGroup* group) {
  if (group == nullptr)
    return 0;
  LanceIcon* icon = lanceIconOf(unitBar, group);
  if (icon == nullptr || icon->activeLance == 0) {
    // A lance the player did not form is taken member by member.
    for (Mover* member : group->movers) {
      if (member == nullptr)
        continue;
      // A unit the selection has no room for does not become a subject either.
      if (vornSelected(member->partId) || SelectVorn(member->partId) != 0)
        addToParser(parser, member->partId);
    }
    return 1;
  }
  if (numSelectedLances >= maxSelectedLances || lanceSelected(group))
    return 0;
  selectedLances[numSelectedLances++] = group;
  for (Mover* member : group->movers)
    if (member != nullptr && !vornSelected(member->partId))
      SelectVorn(member->partId);
  return 1;
}

void InterfaceObject::DeselectLance(MoverGroup* group) {
  removeEntry(selectedLances, numSelectedLances, group);
  if (group == nullptr)
    return;
  for (Mover* member : group->movers) {
    if (member == nullptr)
      continue;
    removeEntry(selectedIds, numSelected, member->partId);
    sendDeselectEvent(member);
  }
}

void InterfaceObject::ClearVornSelection() {
  if (unitBar != nullptr)
    for (int32_t i = 0; i < unitBar->count && i < unitBarCapacity; ++i)
      if (unitBar->buttons[i] != nullptr)
        sendDeselectEvent(interfaceUnit(unitBar->buttons[i]->unitId));
  // Units selected without an icon (none in play; a test may) are unmarked too.
  for (int32_t i = 0; i < numSelected; ++i)
    if (barIcon(unitBar, selectedIds[i]) == nullptr)
      sendDeselectEvent(interfaceUnit(selectedIds[i]));
  for (int32_t& id : selectedIds)
    id = 0;
  numSelected = 0;
  for (MoverGroup*& group : selectedLances)
    group = nullptr;
  numSelectedLances = 0;
  if (parser != nullptr)
    parser->ClearSubjects();
}

bool InterfaceObject::vornSelected(int32_t id) const {
  for (int32_t i = 0; i < numSelected; ++i)
    if (selectedIds[i] == id)
      return true;
  return false;
}

bool InterfaceObject::lanceSelected(const MoverGroup* group) const {
  for (int32_t i = 0; i < numSelectedLances; ++i)
    if (selectedLances[i] == group)
      return true;
  return false;
}

// Only the units of the player's own force (those with a bar icon): allied units and a
// teammate's units are not the player's to order, and the drag box takes the same set.
void InterfaceObject::selectLanceForOrders(MoverGroup* group) {
  SelectLance(group);
  if (parser != nullptr && lanceSelected(group))
    parser->AddSubject(group);
}

void InterfaceObject::SelectVisibleVorns() {
  ClearVornSelection();
  if (unitBar == nullptr)
    return;
  // Before the first frame nothing has been drawn, though every unit's last-drawn turn reads 0.
  if (turn <= 0)
    return;
  for (int32_t i = 0; i < unitBar->count && i < unitBarCapacity; ++i) {
    // An inactive icon's unit is held out of the battle.
    if (unitBar->buttons[i] == nullptr || unitBar->buttons[i]->active == 0)
      continue;
    Mover* unit = interfaceUnit(unitBar->buttons[i]->unitId);
    if (unit == nullptr || unit->getCommanderId() < 0 || unit->getWindowsVisible() != turn ||
        unit->isDisabled() != 0)
      continue;
    if (SelectVorn(unit->partId) != 0)
      addToParser(parser, unit->partId);
  }
}

void InterfaceObject::SelectEnemy(int32_t id) { sendSelectEvent(interfaceUnit(id), 0); }

void InterfaceObject::DeselectEnemy() { sendDeselectEvent(highlightedEnemy.get()); }

void InterfaceObject::highlightEnemy(GameObject* enemy) {
  if (GameObject* old = highlightedEnemy.get())
    old->setSelected(0);
  highlightedEnemy.set(enemy);
  if (enemy != nullptr)
    enemy->setSelected(1);
}

void InterfaceObject::RemoveVorn(int32_t id) {
  FriendlyVornIcon* icon = barIcon(unitBar, id);
  Mover* unit = interfaceUnit(id);
  // An icon in no lance (lance 5, as after a break-up) has no lance icon to update.
  if (icon != nullptr && icon->point != 0 && icon->lanceNumber >= 0 && icon->lanceNumber < 4) {
    LanceIcon* lance = unitBar->lanceIcons[icon->lanceNumber];
    if (lance != nullptr) {
      lance->activeLance = 0;
      MoverGroup* group = lance->group;
      bool allDisabled = group != nullptr;
      if (group != nullptr)
        for (Mover* member : group->movers)
          if (member != nullptr && member->isDisabled() == 0)
            allDisabled = false;
      if (allDisabled) {
        DeselectLance(group);
        if (parser != nullptr)
          parser->RemoveSubject(group);
      }
    }
  }
  if (vornSelected(id)) {
    removeEntry(selectedIds, numSelected, id);
    sendDeselectEvent(unit);
  }
  if (parser != nullptr)
    parser->RemoveSubject(id);
  if (unit != nullptr && highlightedEnemy.get() == unit)
    highlightedEnemy.clear();
}
