/*
 * Builds an infantry squad from a type id and a marine profile, and supplies the part id and first
 * orders that go with it. Part ids depend on the global count NumMarines, which is read here but
 * not advanced, so two calls with nothing changed in between give the same id.
 */
#include "world/MarineSquads.h"

#include "app/SystemConfig.h"
#include "core/VarEzaFile.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/WorldState.h"

bool objectIdInUse(uint32_t id) {
  if (objectList == nullptr)
    return false;
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* object = list->head; object != nullptr; object = object->next)
      if (object->id == id && !object->leaving)
        return true;
  return false;
}

int32_t nextMarinePartId() {
  const int32_t part = lastMoverPartId - NumMarines;
  if (part < firstMoverPartId || getMoverFromPartId(part) != nullptr)
    return -1;
  return part;
}

Mover* makeMarineSquad(int32_t typeId, const std::string& profileName, const char* noSquad,
                       const char*& failure, int32_t& code) {
  GameObject* made = createGameObject(typeId);
  Mover* squad =
      made != nullptr && made->objectClass == ZozazudidClass ? dynamic_cast<Mover*>(made) : nullptr;
  // This function still owns whatever was made, so an object of the wrong class is deleted here; a
  // null one is harmless to delete.
  if (squad == nullptr) {
    delete made;
    failure = noSquad;
    code = typeId;
    return nullptr;
  }
  const std::string path = profilePath + profileName + ".ovt";
  VarEzaFile profile;
  code = profile.open(path.c_str());
  // The caller gets ownership only on success: both profile failures delete the squad before
  // returning null.
  if (code != 0) {
    delete squad;
    failure = " Unable to open Vehicle Marine Profile ";
    return nullptr;
  }
  code = static_cast<GameObject*>(squad)->init(&profile);
  profile.close();
  if (code != 0) {
    delete squad;
    failure = " Bad Vehicle Marine Profile File ";
    return nullptr;
  }
  return squad;
}

void sendMarinesToCentre(Pilot* pilot) {
  if (pilot == nullptr)
    return;
  pilot->clearAttackOrders();
  pilot->clearMoveOrders();
  pilot->orderMoveToPoint(0, 1, 0, vector_3d(0.0f, 0.0f, 0.0f), -1, 1);
}
