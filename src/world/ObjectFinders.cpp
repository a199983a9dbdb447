// Finding objects again by part id, group code, type and position.

#include "world/GameObject.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"

namespace {

// Part ids below this belong to no object; from here up to 4095 they index MoverRoster, and from
// 4096 they are divided among the map blocks.
inline constexpr int32_t firstUnitPart = 512;
inline constexpr int32_t firstStaticPart = 4096;
inline constexpr int32_t partsPerBlock = 3200;

// Objects marked as leaving are passed over although they are still linked, so a search continues
// to a later object with the same id.
BaseObject* findPartInList(const ObjectQueueNode* list, int32_t part) {
  if (list == nullptr)
    return nullptr;
  for (BaseObject* at = list->head; at != nullptr; at = at->next)
    if (at->partId == part && !at->leaving)
      return at;
  return nullptr;
}

} // namespace

BaseObject* ObjectQueue::findObjectFromPart(int32_t part) const {
  if (part < firstUnitPart)
    return nullptr;
  if (part < firstStaticPart) {
    // Part 600 is roster entry 88. The roster is read directly, without walking a list, and an
    // empty or leaving entry gives null.
    BaseObject* unit = MoverRoster[part - firstUnitPart];
    return unit != nullptr && !unit->leaving ? unit : nullptr;
  }
  // Static map objects sit in their block's two lists; train cars and drones in DEFAULT.
  const int32_t block = (part - firstStaticPart) / partsPerBlock;
  // Part 10538 gives (10538 - 4096) / 3200 = 2, so block 2 is searched first. Turrets and gates
  // carry block part ids too but are filed in the first list, so the last search below also finds
  // them.
  if (BaseObject* found = findPartInList(blockList(block, 0), part))
    return found;
  if (BaseObject* found = findPartInList(blockList(block, 1), part))
    return found;
  return findPartInList(firstList, part);
}

// Steps through a group: pass null for the first member, then each result to get the next, until
// null comes back. The previous object must still be linked in the list this group code selects.
BaseObject* ObjectQueue::findObjectInGroup(BaseObject* previous, int32_t group) const {
  const ObjectQueueNode* list = nullptr;
  int32_t groupId = -1;
  enum { byGroup, playerUnits, anyUnit, alliedUnits } test = byGroup;
  // Each range covers 32 groups and maps to ids 0 to 31: code 170 means group id 5 in
  // keshVornList. An unlisted code leaves list null and finds nothing.
  if (group >= 1 && group <= 32) {
    list = aurelPactVornList;
    groupId = group - 1;
  } else if (group >= 165 && group <= 196) {
    list = keshVornList;
    groupId = group - 165;
  } else if (group >= 329 && group <= 360) {
    list = aurelPactVornList;
    groupId = group - 329;
  } else if (group == 500) {
    list = aurelPactVornList;
    test = playerUnits;
  } else if (group == 501) {
    list = keshVornList;
    test = anyUnit;
  } else if (group == 502) {
    list = aurelPactVornList;
    test = alliedUnits;
  }
  if (list == nullptr)
    return nullptr;
  BaseObject* at = previous != nullptr ? previous->next : list->head;
  for (; at != nullptr; at = at->next) {
    if (at->leaving)
      continue;
    switch (test) {
    case byGroup:
      if (at->getGroupId() == groupId)
        return at;
      break;
    case playerUnits:
      if (at->underPlayerControl() != 0)
        return at;
      break;
    case anyUnit:
      return at;
    case alliedUnits:
      if (at->underPlayerControl() == 0)
        return at;
      break;
    }
  }
  return nullptr;
}

// Returns the first match in list order, so with several objects of one type the earlier list
// wins.
BaseObject* ObjectQueue::findObjectId(int32_t typeId) const {
  for (const ObjectQueueNode* list = firstList; list != nullptr; list = list->next) {
    for (BaseObject* at = list->head; at != nullptr; at = at->next) {
      if (at->leaving)
        continue;
      const ObjectType* type = at->getObjectType();
      if (type != nullptr && type->typeId == typeId)
        return at;
    }
  }
  return nullptr;
}

// The limit starts at 100000 and is passed to each list that has objects; a result from a later
// list replaces the one found before.
GameObject* ObjectQueue::findObject(const vector_3d& point) const {
  float best = 100000.0f;
  GameObject* found = nullptr;
  for (ObjectQueueNode* list = firstList; list != nullptr; list = list->next) {
    if (list->head == nullptr)
      continue;
    if (GameObject* nearer = list->findObject(point, best))
      found = nearer;
  }
  return found;
}

GameObject* ObjectQueue::handleEvent(int32_t part, ObjectEvent* event) const {
  BaseObject* object = findObjectFromPart(part);
  if (object == nullptr)
    return nullptr;
  object->handleEvent(event);
  // The event has been delivered by now even when null is returned: that also happens for an
  // object whose class is 0 or less, which cannot be cast to GameObject.
  return object->objectClass > 0 ? static_cast<GameObject*>(object) : nullptr;
}
