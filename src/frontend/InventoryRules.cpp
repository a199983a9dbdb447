// The rules the inventory rows apply: which components a unit may take, and what a sale pays.

#include "campaign/Logistics.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryRows.h"
#include "world/MasterComponent.h"

namespace {

// Only these machines carry the restricted components.
constexpr int32_t restrictedMounts[3] = {5, 14, 16};

// The forms of which a unit may carry a single piece, whichever master id it has.
bool onePerUnit(int32_t form) {
  return form == SensorsForm || form == ECMForm || form == ProbeForm;
}

// Halving drops the odd point, so 1501 pays 750 in a campaign. The result is held between 0 and
// INT32_MAX, which lets the sale dialog negate it without overflow.
int32_t halvedInCampaign(int64_t value) {
  const int64_t price = InventoryDragSteps::multiplayerGame() ? value : value / 2;
  return price > INT32_MAX ? INT32_MAX : price < 0 ? 0 : int32_t(price);
}

} // namespace

// A null unit is refused just the restricted ids; other ids pass before the unit is looked at.
bool mayMountRestricted(const LogVorn* unit, uint8_t masterId) {
  bool restricted = false;
  for (uint8_t id : restrictedComps)
    restricted = restricted || id == masterId;
  if (!restricted)
    return true;
  for (int32_t index : restrictedMounts)
    if (unit != nullptr && unit->nameIndex == index)
      return true;
  return false;
}

float componentWeight(uint8_t masterId) {
  const MasterComponent* row = masterComponent(masterId);
  if (row == nullptr)
    return 0.0f;
  float weight = row->tonnage;
  // The ammunition's weight is added once: a 6 ton launcher with 1 ton ammunition needs 7 tons
  // free. An unknown ammunition id adds nothing.
  if (row->form == BallisticWeaponForm || row->form == MissileWeaponForm)
    if (const MasterComponent* ammo = masterComponent(row->ammoMasterID); ammo != nullptr)
      weight += ammo->tonnage;
  return weight;
}

int32_t componentRefused(const LogVorn* unit, uint8_t masterId, float weight) {
  // An exact fit is accepted: with 50 tons allowed and 44 used, a weight of 6 passes and 6.5 is
  // refused.
  if (unit == nullptr || unit->curTonnage - unit->usedTonnage < weight)
    return 1;
  const MasterComponent* row = masterComponent(masterId);
  if (row != nullptr && onePerUnit(row->form) && unit->components != nullptr)
    for (const _LogInventoryItem* item = unit->components->firstItem; item != nullptr;
         item = item->next) {
      const MasterComponent* carried = masterComponent(item->masterId);
      // Entries whose count has fallen to 0 may still be in the list, and they don't block a new
      // piece.
      if (carried != nullptr && carried->form == row->form && item->count > 0)
        return 1;
    }
  return mayMountRestricted(unit, masterId) ? 0 : 1;
}

int32_t vornSalePrice(LogVorn* unit) {
  return unit != nullptr ? halvedInCampaign(unit->calcVornCost(0)) : 0;
}

int32_t vehicleSalePrice(LogVehicle* vehicle) {
  return vehicle != nullptr ? halvedInCampaign(vehicle->value) : 0;
}

int32_t pilotSalePrice(const LogWarrior* pilot) {
  // The rank is checked first because it indexes pilotCost; an unknown rank pays 0.
  if (pilot == nullptr || globalLogPtr == nullptr || pilot->rank < 0 || pilot->rank > 3)
    return 0;
  return halvedInCampaign(globalLogPtr->pilotCost[pilot->rank]);
}

// The price of one piece; the sell callback multiplies it by the number sold.
int32_t componentSalePrice(const _LogInventoryItem* item) {
  const MasterComponent* row = item != nullptr ? masterComponent(item->masterId) : nullptr;
  return row != nullptr ? halvedInCampaign(row->cost) : 0;
}
