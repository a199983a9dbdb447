// The mission routines' battlefield: salvage lists of the world's objects, the commanders'
// strike counters, gates, trains, the prison slots of buildings and the sides' targets.

#include <new>

#include "ai/QelWorldFacets.h"
#include "ai/VornRider.h"
#include "render/Terrain.h"
#include "world/BigGameObject.h"
#include "world/Building.h"
#include "world/Commander.h"
#include "world/Gate.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/Train.h"
#include "world/TrainCar.h"
#include "world/TreeBuilding.h"

namespace {

// The index is held against both the number of commanders in play and the size of the table. A
// slot within range can still be null, so callers check the result.
Commander* commanderAt(int32_t index) {
  return index >= 0 && index < NumCommanders && index < maxCommanders ? CommanderTable[index]
                                                                      : nullptr;
}

// The dynamic cast lets null and objects that are no train car through as null; a car may also
// have no train.
Train* trainOf(GameObject* object) {
  auto* car = dynamic_cast<TrainCar*>(object);
  return car != nullptr ? car->train : nullptr;
}

class WorldQelMissionField final : public QelMissionField {
public:
  // Copies the records in list order, so later changes to the object's list do not reach the
  // result.
  std::vector<QelSalvageRecord> salvage(GameObject* object) override {
    std::vector<QelSalvageRecord> records;
    for (SalvageItem* item = object->getSalvage(); item != nullptr; item = item->next)
      records.push_back({item->component, item->count});
    return records;
  }

  // The new item goes to the tail, which keeps the order that salvage reports, and from then on it
  // belongs to the object's list. If memory runs out the record is dropped silently.
  void appendSalvage(GameObject* object, int32_t component, int32_t count) override {
    auto* item = new (std::nothrow) SalvageItem;
    if (item == nullptr)
      return;
    item->component = component;
    item->count = count;
    SalvageItem* last = object->getSalvage();
    if (last == nullptr) {
      object->setSalvage(item);
      // An object without a list of its own keeps nothing.
      if (object->getSalvage() != item)
        delete item;
      return;
    }
    while (last->next != nullptr)
      last = last->next;
    last->next = item;
  }

  int32_t commanderCount() override { return NumCommanders; }

  // Kinds 0, 1 and 2 have their own counters; 3 and all other values, negative ones included, read
  // the camera drones. A missing commander gives 0.
  int32_t strikes(int32_t commander, int32_t kind) override {
    Commander* owner = commanderAt(commander);
    if (owner == nullptr)
      return 0;
    switch (kind) {
    case 0:
      return owner->smallStrikes;
    case 1:
      return owner->largeStrikes;
    case 2:
      return owner->sensorStrikes;
    default:
      return owner->cameraDrones;
    }
  }

  // The kinds map as in strikes, default case included, and the two switches must stay in step or
  // a script would read back another counter than it set.
  void setStrikes(int32_t commander, int32_t kind, int32_t count) override {
    Commander* owner = commanderAt(commander);
    if (owner == nullptr)
      return;
    switch (kind) {
    case 0:
      owner->setNumSmallStrikes(count);
      break;
    case 1:
      owner->setNumLargeStrikes(count);
      break;
    case 2:
      owner->setNumSensorStrikes(count);
      break;
    default:
      owner->setNumCameraDrones(count);
      break;
    }
  }

  // Locked open wins when both flags are set; with neither set the lock is released.
  void setGateLocks(GameObject* gate, bool lockedOpen, bool lockedClosed) override {
    if (lockedOpen)
      lockGateOpen(gate);
    else if (lockedClosed)
      lockGateClosed(gate);
    else
      releaseGateLock(gate);
  }

  // The leading :: picks the free function. Without it the name would find this method, which
  // would then call itself without end.
  bool isGateOpen(GameObject* gate) override { return ::isGateOpen(gate) != 0; }

  bool hasTrain(GameObject* car) override { return trainOf(car) != nullptr; }

  // A car without a train, or an object that is no car, gives 0.
  float trainMaxSpeed(GameObject* car) override {
    Train* train = trainOf(car);
    return train != nullptr ? train->maxSpeed : 0.0f;
  }

  // The train runs at the speed at once and keeps it: its own acceleration steers toward the
  // target speed, which would otherwise pull it back.
  void setTrainSpeed(GameObject* car, float speed) override {
    if (Train* train = trainOf(car)) {
      train->speed = speed;
      train->targetSpeed = speed;
    }
  }

  // The two building classes each have their own addPrisoner, so they are tried in turn. Other
  // objects take no prisoners and give false.
  bool addPrisoner(GameObject* building, VornRider* pilot) override {
    if (auto* own = dynamic_cast<Building*>(building))
      return own->addPrisoner(pilot);
    if (auto* own = dynamic_cast<TreeBuilding*>(building))
      return own->addPrisoner(pilot);
    return false;
  }

  // The ids are passed on as unsigned, so -1 arrives as 4294967295. A side without a team targets
  // nothing.
  bool isTeamTargeting(int32_t side, int32_t target, int32_t except) override {
    Team* team = teamOfIndex(side);
    return team != nullptr &&
           team->isTargeting(static_cast<uint32_t>(target), static_cast<uint32_t>(except)) != 0;
  }

  // The terrain is asked first and the map only when there is no terrain. With neither, the height
  // is 0.
  float terrainElevation(float x, float y) override {
    const vector_3d at(x, y, 0.0f);
    if (land != nullptr)
      return land->getTerrainElevation(at);
    return GameMap != nullptr ? GameMap->getTerrainElevation(at) : 0.0f;
  }
};

} // namespace

QelMissionField* worldQelMissionField() {
  static WorldQelMissionField field;
  return &field;
}
