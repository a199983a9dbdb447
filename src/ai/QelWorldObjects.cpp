// The battlefield's objects for the game routines: the world's object lists, commanders'
// lances, sides' rosters, and what every routine reads of an object.

#include "ai/QelWorldFacets.h"
#include "ai/VornRider.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

Mover* asUnit(GameObject* object) {
  return object != nullptr && isUnitClass(object->objectClass) ? static_cast<Mover*>(object)
                                                               : nullptr;
}

Team* sideTeam(int32_t side) {
  switch (side) {
  case 0:
    return aurelPactTeam;
  case 1:
    return keshTeam;
  case 2:
    return alliedTeam;
  default:
    return nullptr;
  }
}

class WorldQelObjects final : public QelObjects {
public:
  GameObject* findObjectFromPart(int32_t id) override {
    if (objectList == nullptr)
      return nullptr;
    BaseObject* object = objectList->findObjectFromPart(id);
    // Class 0 is the bare root, which no script can act on.
    if (object == nullptr || object->objectClass == BaseObjectClass)
      return nullptr;
    return static_cast<GameObject*>(object);
  }

  MoverGroup* commanderGroup(int32_t commander, int32_t index) override {
    Commander* owner = commander >= 0 && commander < 3 ? CommanderTable[commander] : nullptr;
    return owner != nullptr ? owner->getGroup(index) : nullptr;
  }

  void groupUnits(MoverGroup* group, std::vector<GameObject*>& out) override {
    if (group == nullptr)
      return;
    Mover* movers[maxGroupMovers] = {};
    const int32_t count = group->getMovers(movers);
    for (int32_t i = 0; i < count && i < maxGroupMovers; ++i)
      if (movers[i] != nullptr)
        out.push_back(movers[i]);
  }

  bool teamUnits(int32_t side, std::vector<GameObject*>& out) override {
    Team* team = sideTeam(side);
    if (team == nullptr)
      return false;
    if (team->rosterCount <= 0)
      return true;
    // The list is as long as the roster: a side may field more units than a lance table holds.
    std::vector<GameObject*> roster(static_cast<size_t>(team->rosterCount), nullptr);
    const int32_t count = team->getRoster(roster.data());
    for (int32_t i = 0; i < count; ++i)
      out.push_back(roster[static_cast<size_t>(i)]);
    return true;
  }

  GameObject* findObjectInGroup(GameObject* previous, int32_t id) override {
    if (objectList == nullptr)
      return nullptr;
    for (BaseObject* at = objectList->findObjectInGroup(previous, id); at != nullptr;
         at = objectList->findObjectInGroup(at, id))
      if (at->objectClass != BaseObjectClass)
        return static_cast<GameObject*>(at);
    return nullptr;
  }

  int32_t partId(GameObject* object) override { return object->partId; }
  int32_t objectClass(GameObject* object) override { return object->objectClass; }
  int32_t status(GameObject* object) override { return object->status; }
  vector_3d position(GameObject* object) override { return object->getPosition(); }
  bool hasType(GameObject* object) override { return object->type != nullptr; }
  int32_t typeId(GameObject* object) override {
    return object->type != nullptr ? object->type->typeId : -1;
  }
  int32_t alignment(GameObject* object) override { return object->getAlignment(); }
  bool isAwake(GameObject* object) override { return object->getAwake() != 0; }
  bool existsAndAwake(GameObject* object) override { return object->getExistsAndAwake() != 0; }
  bool isDisabled(GameObject* object) override { return object->isDisabled() != 0; }
  bool isDestroyed(GameObject* object) override { return object->isDestroyed() != 0; }

  VornRider* pilotOf(GameObject* object) override {
    Mover* unit = asUnit(object);
    return unit != nullptr ? dynamic_cast<VornRider*>(unit->getPilot()) : nullptr;
  }
  MoverGroup* groupOf(GameObject* object) override {
    Mover* unit = asUnit(object);
    return unit != nullptr ? unit->getGroup() : nullptr;
  }
  GameObject* unitOf(VornRider* pilot) override { return pilot->getVehicle(); }
  int32_t pilotStatus(VornRider* pilot) override { return pilot->getStatus(); }
  float metersPerWorldUnit() override { return ::metersPerWorldUnit; }
};

} // namespace

QelObjects* worldQelObjects() {
  static WorldQelObjects objects;
  return &objects;
}
