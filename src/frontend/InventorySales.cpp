// The sales the purchase dialog confirms or cancels. A possession carried with the right
// button never left its list, one dragged with the left did: a sale takes the record out of
// whichever list holds it, so the player is never paid for a unit he keeps.

#include "campaign/Logistics.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogInvScreen.h"
#include "world/MasterComponent.h"

using namespace InventoryDragSteps;

namespace {

constexpr int32_t pilotSoldStatus = 3;
constexpr int32_t soldVoice = 2;

// The dialog's price is the negative of what the player gains.
int64_t salePrice() { return int64_t(offeredPrice); }

bool goesToStock(int32_t form) {
  return form == SensorsForm || form == EnergyWeaponForm || form == BallisticWeaponForm ||
         form == MissileWeaponForm || form == ECMForm || form == ProbeForm || form == JammerForm;
}

// One piece of each intact weapon, sensor, countermeasure, probe and jammer of the unit.
void componentsToStock(LogVorn* unit) {
  InventoryList* stock = globalLogPtr->inventory;
  if (unit->components == nullptr || stock == nullptr)
    return;
  for (_LogInventoryItem* item = unit->components->firstItem; item != nullptr; item = item->next) {
    const MasterComponent* row = masterComponent(item->masterId);
    if (row == nullptr || !goesToStock(row->form))
      continue;
    for (_LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next) {
      if (stat->hitValue != 0)
        continue;
      if (stock->getIndexFromMasterID(item->masterId) >= 0)
        stock->addCountToItem(1, item->masterId);
      else
        stock->addItem(item->masterId, stock->createStat(0, 0, 0, 1, 0, 1, statNotPlaced),
                       stock->numItems);
    }
  }
  LogInvScreen::setUpCompInv(0, 0);
}

} // namespace

void VornSellCallback(int32_t result, int32_t) {
  LogVorn* unit = globalVornPtr;
  globalVornPtr = nullptr;
  if (unit == nullptr || globalLogPtr == nullptr)
    return;
  if (result == 0) {
    unit->assigned = 0;
    globalLogPtr->reorderVorns();
    LogInvScreen::setUpVornInv(0, 1);
    return;
  }
  componentsToStock(unit);
  const int64_t price = salePrice();
  if (globalLogPtr->readyVorns->removeVorn(unit) != 0)
    globalLogPtr->ownedVorns->removeVorn(unit);
  globalLogPtr->reorderVorns();
  creditPoints(-price);
  LogInvScreen::setUpVornInv(0, 0);
}

void PilotSellCallback(int32_t result, int32_t) {
  LogWarrior* pilot = globalPilotPtr;
  globalPilotPtr = nullptr;
  if (pilot == nullptr || globalLogPtr == nullptr)
    return;
  if (result == 0) {
    pilot->assigned = 0;
    globalLogPtr->reorderWarriors();
    LogInvScreen::setUpPilotInv(0, 1);
    return;
  }
  playPilotVoice(pilot, soldVoice);
  pilot->sold = 1;
  if (globalLogPtr->pilotOffer != nullptr)
    globalLogPtr->pilotOffer->setPilotStatus(pilot->descIndex, pilotSoldStatus);
  // The units above his place in the assigned list name their pilots one place lower once he
  // is gone; he sits in no unit himself (such a pilot cannot be picked up).
  const int32_t row = globalLogPtr->assignedWarriors->getWarriorIndex(pilot);
  const int64_t price = salePrice();
  if (row >= 0) {
    globalLogPtr->shiftPilots(row + 1, -1);
    globalLogPtr->assignedWarriors->removeWarrior(pilot->pilotId);
  } else {
    globalLogPtr->roster->removeWarrior(pilot->pilotId);
  }
  globalLogPtr->reorderWarriors();
  creditPoints(-price);
  LogInvScreen::setUpPilotInv(0, 0);
}

void CompSellCallback(int32_t result, int32_t count) {
  _LogInventoryItem* item = globalCompPtr;
  globalCompPtr = nullptr;
  // The pieces stayed in the stock while the dialog was open.
  if (result == 0 || item == nullptr || globalLogPtr == nullptr || count <= 0)
    return;
  const int32_t sold = count < item->count ? count : item->count;
  item->count -= sold;
  creditPoints(-salePrice() * sold);
  if (item->count == 0)
    LogInvScreen::setUpCompInv(0, 1);
  else if (auto* row = dynamic_cast<CompInventoryBlock*>(item->inventoryRow); row != nullptr)
    row->drawBackground();
}

void VehicleSellCallback(int32_t result, int32_t) {
  LogVehicle* vehicle = globalVehicle;
  globalVehicle = nullptr;
  if (vehicle == nullptr || globalLogPtr == nullptr)
    return;
  if (result == 0) {
    vehicle->assigned = 0;
    globalLogPtr->reorderVehicles();
    LogInvScreen::setUpVhclInv(0, 1);
    return;
  }
  const int64_t price = salePrice();
  if (globalLogPtr->readyVehicles->removeVehicle(vehicle) != 0)
    globalLogPtr->ownedVehicles->removeVehicle(vehicle);
  globalLogPtr->reorderVehicles();
  creditPoints(-price);
  LogInvScreen::setUpVhclInv(0, 0);
}
