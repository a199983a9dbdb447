// The battlefield's orders for the game routines: the pilots' and lances' own order operations,
// and what the repair orders read of the tree buildings that serve as repair bays and of the
// units that use them.

#include "ai/QelWorldFacets.h"
#include "ai/VornRider.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/SidesUnits.h"
#include "world/TreeBuilding.h"

namespace {

// repairBayKind hands the building's own number straight to the scripts without converting it, so
// the two sets of constants must hold equal values. Renumbering either side alone stops the build
// here.
static_assert(repairBayForVehicles == vehicleBayKind &&
                  repairBayForMachines == walkingMachineBayKind,
              "the scripts' bay kinds are the tree buildings' own");

// The class tag is tested before the dynamic_cast, so the cast runs only on objects that claim to
// be tree buildings. Null, another class and a failed cast all give null, which each caller turns
// into its own answer for "no bay".
TreeBuilding* asTreeBuilding(GameObject* object) {
  return object != nullptr && object->objectClass == TreeBuildingClass
             ? dynamic_cast<TreeBuilding*>(object)
             : nullptr;
}

// Holds no state: each pilot or group order goes straight to the pilot or group it names, and that
// operation's result comes back unchanged. Neither pointer is tested here, so the caller must pass
// one that is not null.
class WorldQelOrders final : public QelOrders {
public:
  int32_t pilotWait(VornRider* pilot, int32_t unitOrder, int32_t origin, float seconds,
                    int32_t clearTarget) override {
    return pilot->orderWait(unitOrder, origin, seconds, clearTarget);
  }
  int32_t pilotMoveToPoint(VornRider* pilot, int32_t unitOrder, int32_t setOrder, int32_t origin,
                           const vector_3d& point, int32_t pathNumber, uint32_t run) override {
    return pilot->orderMoveToPoint(unitOrder, setOrder, origin, point, pathNumber, run);
  }
  int32_t pilotMoveToObject(VornRider* pilot, int32_t unitOrder, int32_t setOrder, int32_t origin,
                            GameObject* target, int32_t pathNumber, uint32_t run) override {
    return pilot->orderMoveToObject(unitOrder, setOrder, origin, target, pathNumber, run);
  }
  int32_t pilotPowerUp(VornRider* pilot, int32_t unitOrder, int32_t origin) override {
    return pilot->orderPowerUp(unitOrder, origin);
  }
  int32_t pilotPowerDown(VornRider* pilot, int32_t unitOrder, int32_t origin) override {
    return pilot->orderPowerDown(unitOrder, origin);
  }
  int32_t pilotAttackObject(VornRider* pilot, int32_t unitOrder, int32_t origin, GameObject* target,
                            int32_t type, int32_t method, int32_t range, int32_t aim,
                            uint32_t flags) override {
    return pilot->orderAttackObject(unitOrder, origin, target, type, method, range, aim, flags);
  }
  int32_t pilotWithdraw(VornRider* pilot, int32_t unitOrder, int32_t origin,
                        const vector_3d& location) override {
    return pilot->orderWithdraw(unitOrder, origin, location);
  }
  // From here to pilotGetFixed the orders carry no unitOrder, because the pilot operations behind
  // them are called without one.
  int32_t pilotRefit(VornRider* pilot, int32_t origin, GameObject* machine,
                     uint32_t flags) override {
    return pilot->orderRefit(origin, machine, flags);
  }
  int32_t pilotCapture(VornRider* pilot, int32_t origin, GameObject* target,
                       uint32_t flags) override {
    return pilot->orderCapture(origin, target, flags);
  }
  int32_t pilotLoadIntoCarrier(VornRider* pilot, int32_t origin, GameObject* carrier,
                               uint32_t flags) override {
    return pilot->orderLoadIntoCarrier(origin, carrier, flags);
  }
  int32_t pilotDeployInfantry(VornRider* pilot, int32_t origin, uint32_t flags) override {
    return pilot->orderDeployZozazudids(origin, flags);
  }
  int32_t pilotGetFixed(VornRider* pilot, int32_t origin, GameObject* bay,
                        uint32_t flags) override {
    return pilot->orderGetFixed(origin, bay, flags);
  }

  // The group forms drop the unitOrder and pathNumber of the pilot forms and pass the rest in the
  // same order.
  int32_t groupMoveToPoint(MoverGroup* group, int32_t setOrder, int32_t origin,
                           const vector_3d& point, uint32_t run) override {
    return group->orderMoveToPoint(setOrder, origin, point, run);
  }
  int32_t groupMoveToObject(MoverGroup* group, int32_t setOrder, int32_t origin, GameObject* target,
                            uint32_t run) override {
    return group->orderMoveToObject(setOrder, origin, target, run);
  }
  int32_t groupPowerUp(MoverGroup* group, int32_t origin) override {
    return group->orderPowerUp(origin);
  }
  int32_t groupPowerDown(MoverGroup* group, int32_t origin) override {
    return group->orderPowerDown(origin);
  }
  int32_t groupAttackObject(MoverGroup* group, int32_t origin, GameObject* target, int32_t type,
                            int32_t method, int32_t range, int32_t aim, uint32_t flags) override {
    return group->orderAttackObject(origin, target, type, method, range, aim, flags);
  }
  int32_t groupWithdraw(MoverGroup* group, int32_t origin, const vector_3d& location) override {
    return group->orderWithdraw(origin, location);
  }

  // Answers -1 for anything that is not a tree building, null included, so a script can test an
  // object and read its kind in one call.
  int32_t repairBayKind(GameObject* object) override {
    TreeBuilding* bay = asTreeBuilding(object);
    return bay != nullptr ? bay->bayKind() : -1;
  }
  // Unlike repairBayKind and bayOccupant, this uses the object at once, so a null has to be turned
  // away before the call.
  float refitPoints(GameObject* object) override { return object->getRefitPoints(); }
  // Null has two meanings here: the object is no tree building, or the bay stands empty.
  // repairBayKind tells them apart, since it gives -1 only for the first when bays report their
  // own kinds.
  GameObject* bayOccupant(GameObject* object) override {
    TreeBuilding* bay = asTreeBuilding(object);
    return bay != nullptr ? bay->getOccupant() : nullptr;
  }
  // Reads one side of the link. Between two units both sides hold a refitPartner, but a bay
  // records its side as the occupant, so this answers null for the bay itself and bayOccupant must
  // be asked instead.
  GameObject* servicePartner(GameObject* object) override {
    Mover* unit = sides::asMover(object);
    return unit != nullptr ? static_cast<GameObject*>(unit->refitPartner.get()) : nullptr;
  }
  // An object that is not a mover answers false, so a script cannot tell it from a unit in full
  // repair.
  bool needsRefit(GameObject* object) override {
    Mover* unit = sides::asMover(object);
    return unit != nullptr && unit->needsRefit() != 0;
  }
};

} // namespace

// The one object is built on the first call and lives until the program ends. Callers share it and
// must not delete it.
QelOrders* worldQelOrders() {
  static WorldQelOrders orders;
  return &orders;
}
