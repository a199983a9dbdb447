#pragma once
// The battlefield family the game routines use for the orders a script gives a pilot or its lance.
// The base class is the empty battlefield: every answer is the one for an object that does not
// exist.
//
// The order operations take the pilot's and the lance's own arguments as they stand (unit-order
// flag, set-order flag, origin, path number, aim), so the routines own the fixed values they pass.
// Each answers the order result: 0 given, anything else refused or already complete.

#include <cstdint>

#include "core/Vector3d.h"
#include "qel/QelObjects.h"

class QelOrders {
public:
  virtual ~QelOrders() = default;

  // A pilot's orders.
  virtual int32_t pilotWait(VornRider*, int32_t /*unitOrder*/, int32_t /*origin*/,
                            float /*seconds*/, int32_t /*clearTarget*/) {
    return 1;
  }
  virtual int32_t pilotMoveToPoint(VornRider*, int32_t /*unitOrder*/, int32_t /*setOrder*/,
                                   int32_t /*origin*/, const vector_3d& /*point*/,
                                   int32_t /*pathNumber*/, uint32_t /*run*/) {
    return 1;
  }
  virtual int32_t pilotMoveToObject(VornRider*, int32_t /*unitOrder*/, int32_t /*setOrder*/,
                                    int32_t /*origin*/, GameObject* /*target*/,
                                    int32_t /*pathNumber*/, uint32_t /*run*/) {
    return 1;
  }
  virtual int32_t pilotPowerUp(VornRider*, int32_t /*unitOrder*/, int32_t /*origin*/) { return 1; }
  virtual int32_t pilotPowerDown(VornRider*, int32_t /*unitOrder*/, int32_t /*origin*/) {
    return 1;
  }
  // A null target is an attack order without a target object.
  virtual int32_t pilotAttackObject(VornRider*, int32_t /*unitOrder*/, int32_t /*origin*/,
                                    GameObject* /*target*/, int32_t /*type*/, int32_t /*method*/,
                                    int32_t /*range*/, int32_t /*aim*/, uint32_t /*flags*/) {
    return 1;
  }
  virtual int32_t pilotWithdraw(VornRider*, int32_t /*unitOrder*/, int32_t /*origin*/,
                                const vector_3d& /*location*/) {
    return 1;
  }
  virtual int32_t pilotRefit(VornRider*, int32_t /*origin*/, GameObject* /*machine*/,
                             uint32_t /*flags*/) {
    return 1;
  }
  virtual int32_t pilotCapture(VornRider*, int32_t /*origin*/, GameObject* /*target*/,
                               uint32_t /*flags*/) {
    return 1;
  }
  virtual int32_t pilotLoadIntoCarrier(VornRider*, int32_t /*origin*/, GameObject* /*carrier*/,
                                       uint32_t /*flags*/) {
    return 1;
  }
  virtual int32_t pilotDeployInfantry(VornRider*, int32_t /*origin*/, uint32_t /*flags*/) {
    return 1;
  }
  virtual int32_t pilotGetFixed(VornRider*, int32_t /*origin*/, GameObject* /*bay*/,
                                uint32_t /*flags*/) {
    return 1;
  }

  // A lance's orders: every member's pilot gets the order; the result of the last one.
  virtual int32_t groupMoveToPoint(MoverGroup*, int32_t /*setOrder*/, int32_t /*origin*/,
                                   const vector_3d& /*point*/, uint32_t /*run*/) {
    return 1;
  }
  virtual int32_t groupMoveToObject(MoverGroup*, int32_t /*setOrder*/, int32_t /*origin*/,
                                    GameObject* /*target*/, uint32_t /*run*/) {
    return 1;
  }
  virtual int32_t groupPowerUp(MoverGroup*, int32_t /*origin*/) { return 1; }
  virtual int32_t groupPowerDown(MoverGroup*, int32_t /*origin*/) { return 1; }
  virtual int32_t groupAttackObject(MoverGroup*, int32_t /*origin*/, GameObject* /*target*/,
                                    int32_t /*type*/, int32_t /*method*/, int32_t /*range*/,
                                    int32_t /*aim*/, uint32_t /*flags*/) {
    return 1;
  }
  virtual int32_t groupWithdraw(MoverGroup*, int32_t /*origin*/, const vector_3d& /*location*/) {
    return 1;
  }

  // What the repair orders read of a bay and of the unit that wants it.
  // A repair bay's kind (repairBayForMachines or repairBayForVehicles); -1 for an object whose
  // repair-bay flag is clear.
  virtual int32_t repairBayKind(GameObject*) { return -1; }
  // The refit points an object has left to give (0 for one that gives none).
  virtual float refitPoints(GameObject*) { return 0.0f; }
  // The unit a bay serves now; null when none.
  virtual GameObject* bayOccupant(GameObject*) { return nullptr; }
  // The unit or bay a unit is being refitted or repaired with; null when none.
  virtual GameObject* servicePartner(GameObject*) { return nullptr; }
  // Whether a unit needs a refit and can take one now.
  virtual bool needsRefit(GameObject*) { return false; }
};

// The kinds of repair bay: one serves ground vehicles only, the other walking machines only.
inline constexpr int32_t repairBayForVehicles = 0;
inline constexpr int32_t repairBayForMachines = 1;
