/*
 * Resolves script ids to battlefield objects. Ids from 1 to 511 go through unitList or walk and
 * may yield several units; others resolve to one object through single or byPart, and named picks
 * between the two ways. An id that names nothing gives null, -1 or an empty list.
 */
#include "qel/QelIds.h"

#include <cmath>

#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelObjectClasses.h"

namespace qelids {

GameObject* byPart(int32_t id) {
  if (id < firstPartId)
    return nullptr;
  return qelObjects().findObjectFromPart(id);
}

GameObject* single(int32_t id) { return id == currentObjectId ? CurObject : byPart(id); }

// Each range holds 32 zero-based slots: id 165 is slot 0 of commander 1, and id 196 is its slot
// 31.
MoverGroup* lance(int32_t id) {
  QelObjects& objects = qelObjects();
  if (id >= 1 && id <= 32)
    return objects.commanderGroup(0, id - 1);
  if (id >= 165 && id <= 196)
    return objects.commanderGroup(1, id - 165);
  if (id >= 329 && id <= 360)
    return objects.commanderGroup(2, id - 329);
  return nullptr;
}

int32_t sideOf(int32_t id) { return id >= 500 && id <= 502 ? id - 500 : -1; }

// The answer tells the kind of id, not whether units were found: 400 gives true with an empty
// list, 600 gives false.
bool unitList(int32_t id, std::vector<GameObject*>& out) {
  out.clear();
  if (!isListId(id))
    return false;
  QelObjects& objects = qelObjects();
  if (MoverGroup* group = lance(id))
    objects.groupUnits(group, out);
  else if (int32_t side = sideOf(id); side >= 0)
    objects.teamUnits(side, out);
  return true;
}

std::vector<GameObject*> walk(int32_t id) {
  std::vector<GameObject*> units;
  if (!isListId(id))
    return units;
  QelObjects& objects = qelObjects();
  // The last object found is passed back as the cursor; null starts the walk.
  for (GameObject* at = objects.findObjectInGroup(nullptr, id); at != nullptr;
       at = objects.findObjectInGroup(at, id))
    units.push_back(at);
  return units;
}

std::vector<GameObject*> named(int32_t id, bool partOnly) {
  std::vector<GameObject*> objects;
  // A list id ends here even when its list is empty.
  if (unitList(id, objects))
    return objects;
  if (GameObject* object = partOnly ? byPart(id) : single(id))
    objects.push_back(object);
  return objects;
}

bool isMoverClass(int32_t objectClass) {
  return objectClass == qelclass::walkingMachine || objectClass == qelclass::groundVehicle ||
         objectClass == qelclass::infantry || objectClass == qelclass::mover;
}

GameObject* asMover(GameObject* object) {
  if (object == nullptr || !isMoverClass(qelObjects().objectClass(object)))
    return nullptr;
  return object;
}

float flatDistance(const vector_3d& a, const vector_3d& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) * qelObjects().metersPerWorldUnit();
}

} // namespace qelids
