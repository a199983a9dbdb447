/*
 * Runs the repair-bay checks in a fixed order, returns the code of the first that fails, and
 * otherwise asks the unit's pilot to take the order. The order decides between several failures: a
 * bay without refit points gives 1 even for an unknown unit.
 */
#include "qel/QelGetFixed.h"
#include "qel/QelObjectClasses.h"

#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelIds.h"

int32_t qelGetFixed(int32_t unitId, int32_t bayId, uint32_t flags) {
  QelObjects& objects = qelObjects();
  QelOrders& orders = qelOrders();
  GameObject* bay = qelids::byPart(bayId);
  if (bay == nullptr || objects.objectClass(bay) != qelclass::treeBuilding)
    return 8;
  const int32_t kind = orders.repairBayKind(bay);
  if (kind != repairBayForVehicles && kind != repairBayForMachines)
    return 8;
  if (orders.refitPoints(bay) <= 0.0f)
    return 1;
  GameObject* unit = qelids::byPart(unitId);
  // A missing unit gets class -1 and leaves with 7, so the calls below have a non-null unit.
  const int32_t unitClass = unit != nullptr ? objects.objectClass(unit) : -1;
  if (unitClass != qelclass::walkingMachine && unitClass != qelclass::groundVehicle)
    return 7;
  if (objects.alignment(bay) != objects.alignment(unit))
    return 9;
  // Tested before the kinds are compared: a vehicle sent to an occupied machine bay gets 4, not 2.
  if (GameObject* occupant = orders.bayOccupant(bay))
    return occupant == unit ? 3 : 4;
  const int32_t servedKind =
      unitClass == qelclass::walkingMachine ? repairBayForMachines : repairBayForVehicles;
  if (kind != servedKind)
    return 2;
  if (orders.servicePartner(unit) != nullptr)
    return 5;
  if (!orders.needsRefit(unit))
    return 6;
  VornRider* pilot = objects.pilotOf(unit);
  if (pilot == nullptr)
    return -1;
  return orders.pilotGetFixed(pilot, TacOrderOrigin, bay, flags) == 0 ? 0 : -1;
}
