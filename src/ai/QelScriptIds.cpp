/*
 * Turns the integer ids that scripts pass into objects, lances, sides and lists of units. unitList
 * takes ids 1 to 511 and joins what lance and side find; for other ids it answers false, and the
 * caller goes to single, which takes -1 as CurObject and sends the rest to byPart. walk covers the
 * same range as unitList but asks the object lists instead of the commander and team tables. The
 * lookups read the world's globals at the moment of the call and hand out plain pointers that the
 * caller does not own.
 */
#include "ai/QelScriptIds.h"

#include <cmath>

#include "qel/QelContext.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace qelids {
// The world-side resolution, apart from the script engine's (qel/QelIds.h) that links beside it.
inline namespace world {

GameObject* byPart(int32_t id) {
  if (id < firstPartId || objectList == nullptr)
    return nullptr;
  BaseObject* object = objectList->findObjectFromPart(id);
  // Class 0 is the bare root, which no script can act on.
  if (object == nullptr || object->objectClass == BaseObjectClass)
    return nullptr;
  return static_cast<GameObject*>(object);
}

GameObject* single(int32_t id) { return id == currentObjectId ? CurObject : byPart(id); }

namespace {

void lanceUnits(MoverGroup* group, std::vector<GameObject*>& out) {
  if (group == nullptr)
    return;
  Mover* movers[maxGroupMovers] = {};
  int32_t count = group->getMovers(movers);
  for (int32_t i = 0; i < count && i < maxGroupMovers; ++i)
    if (movers[i] != nullptr)
      out.push_back(movers[i]);
}

// A count of zero or less stops here, before the cast to size_t could turn a negative one into a
// huge size.
void sideUnits(Team* side, std::vector<GameObject*>& out) {
  if (side == nullptr || side->rosterCount <= 0)
    return;
  // The list is as long as the roster: a side may field more units than a lance table holds.
  std::vector<GameObject*> roster(static_cast<size_t>(side->rosterCount), nullptr);
  int32_t count = side->getRoster(roster.data());
  for (int32_t i = 0; i < count; ++i)
    out.push_back(roster[static_cast<size_t>(i)]);
}

// The commander index is used unchecked; lance passes 0, 1 or 2.
MoverGroup* groupOf(int32_t commander, int32_t index) {
  Commander* owner = CommanderTable[commander];
  return owner != nullptr ? owner->getGroup(index) : nullptr;
}

} // namespace

// Each commander has a block of 32 ids, and the blocks start 164 apart. Id 170 gives commander 1
// and group index 5.
MoverGroup* lance(int32_t id) {
  if (id >= 1 && id <= 32)
    return groupOf(0, id - 1);
  if (id >= 165 && id <= 196)
    return groupOf(1, id - 165);
  if (id >= 329 && id <= 360)
    return groupOf(2, id - 329);
  return nullptr;
}

Team* side(int32_t id) {
  switch (id) {
  case 500:
    return aurelPactTeam;
  case 501:
    return keshTeam;
  case 502:
    return alliedTeam;
  default:
    return nullptr;
  }
}

// The list is emptied even when the answer is false. Lance and side ranges do not overlap, so at
// most one of the two calls adds units.
bool unitList(int32_t id, std::vector<GameObject*>& out) {
  out.clear();
  if (!isListId(id))
    return false;
  lanceUnits(lance(id), out);
  sideUnits(side(id), out);
  return true;
}

std::vector<GameObject*> walk(int32_t id) {
  std::vector<GameObject*> units;
  if (objectList == nullptr || !isListId(id))
    return units;
  // The search resumes behind the last object found, so a skipped root object still moves it on.
  for (BaseObject* at = objectList->findObjectInGroup(nullptr, id); at != nullptr;
       at = objectList->findObjectInGroup(at, id))
    if (at->objectClass != BaseObjectClass)
      units.push_back(static_cast<GameObject*>(at));
  return units;
}

// The class test is what makes the unchecked cast valid.
Mover* asMover(GameObject* object) {
  if (object == nullptr || !isUnitClass(object->objectClass))
    return nullptr;
  return static_cast<Mover*>(object);
}

float flatDistance(const vector_3d& a, const vector_3d& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) * metersPerWorldUnit;
}

} // namespace world
} // namespace qelids
