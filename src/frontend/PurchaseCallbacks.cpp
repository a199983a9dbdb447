// What a confirmed purchase does: the bought units, pilot or components join the player's
// lists, the inventory pane shows them, the offer's count falls and the points are charged
// for what was actually added.

#include <algorithm>

#include "campaign/Logistics.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseRequest.h"
#include "frontend/PurchaseRows.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/ScrollPane.h"
#include "sound/SoundSystem.h"

// Each callback takes its pointer from here and clears it before any check, so a cancelled dialog
// leaves no old row for a later one. The pointer must therefore be set again for every dialog
// opened.
VornPurchaseBlock* globalVornPurchaseBlock = nullptr;
VehiclePurchaseBlock* globalVehicleBlockPtr = nullptr;
PilotPurchaseBlock* globalPilotPurchaseBlock = nullptr;
_LogInventoryItem* globalItemPtr = nullptr;
// When set, it replaces the sound system entirely and also receives null or empty names.
void (*purchaseSpeechHook)(const char* audioName, int32_t packet) = nullptr;

namespace {

constexpr int32_t hiredSpeech = 2;

// An offer's count after `sold` went; an unlimited (negative) count stays unlimited.
int32_t lessAvailable(int32_t available, int32_t sold) {
  // With 5 on offer and 2 sold, 3 remain. The floor at 0 matters because a negative result would
  // turn a sold-out offer into an unlimited one.
  return available < 0 ? available : std::max(available - sold, 0);
}

} // namespace

void playPurchasePilotSpeech(const char* audioName, int32_t packet) {
  if (purchaseSpeechHook != nullptr) {
    purchaseSpeechHook(audioName, packet);
    return;
  }
  if (soundSystem != nullptr && audioName != nullptr && audioName[0] != '\0')
    soundSystem->playPilotSpeech(audioName, packet);
}

// The dialog reports -1 for accept and 0 for cancel, and its spinner can go down to 0, so both a
// zero result and a zero quantity end here with nothing bought.
void VornPurchaseCallback(int32_t result, int32_t quantity) {
  VornPurchaseBlock* row = globalVornPurchaseBlock;
  globalVornPurchaseBlock = nullptr;
  Logistics* log = globalLogPtr;
  if (result == 0 || row == nullptr || quantity <= 0 || log == nullptr ||
      log->ownedVorns == nullptr)
    return;
  PurVornData* variant = row->variant();
  if (variant == nullptr)
    return;
  int32_t bought = 0;
  // Units are added one at a time until addVorn returns non-zero. If 5 are asked for and the third
  // fails, bought is 2, and only 2 are taken from the offer and charged.
  while (bought < quantity && log->ownedVorns->addVorn(variant->profileName, 0, 1, 1) == 0)
    ++bought;
  if (bought == 0)
    return;
  log->reorderVorns();
  LogInvScreen::createVornInvBlock();
  LogInvScreen::setUpVornInv(1, 1);
  variant->available = lessAvailable(variant->available, bought);
  row->redraw();
  // The price is the one kept when the dialog was opened, so this has to run before another
  // purchase dialog replaces it.
  chargePurchase(purchaseDialogPrice(), bought);
  // Comes after the adding, so the count it checks includes the new units.
  checkNumUnits();
}

void VehiclePurchaseCallback(int32_t result, int32_t quantity) {
  VehiclePurchaseBlock* row = globalVehicleBlockPtr;
  globalVehicleBlockPtr = nullptr;
  Logistics* log = globalLogPtr;
  if (result == 0 || row == nullptr || row->vehicle == nullptr || row->vehicle->data == nullptr ||
      quantity <= 0 || log == nullptr || log->ownedVehicles == nullptr)
    return;
  PurVehicleData* offer = row->vehicle->data;
  int32_t bought = 0;
  // Same rule as for the walking machines: the first refusal ends the loop, and bought holds what
  // really joined the list.
  while (bought < quantity && log->ownedVehicles->addVehicle(offer->profileName, 0, 1) == 0)
    ++bought;
  if (bought == 0)
    return;
  log->reorderVehicles();
  LogInvScreen::createVhclInvBlock();
  LogInvScreen::setUpVhclInv(1, 1);
  offer->available = lessAvailable(offer->available, bought);
  row->redraw();
  chargePurchase(purchaseDialogPrice(), bought);
  checkNumUnits();
}

void CompPurchaseCallback(int32_t result, int32_t quantity) {
  _LogInventoryItem* offered = globalItemPtr;
  globalItemPtr = nullptr;
  Logistics* log = globalLogPtr;
  if (result == 0 || offered == nullptr || quantity <= 0 || log == nullptr ||
      log->inventory == nullptr)
    return;
  InventoryList* stock = log->inventory;
  // A negative index means the component is not in stock yet. Three cases follow: no entry, an
  // entry with a count, and an entry whose count is 0.
  const int32_t index = stock->getIndexFromMasterID(offered->masterId);
  _LogInventoryItem* owned = index >= 0 ? stock->getItemInfo(index) : nullptr;
  if (owned == nullptr) {
    _LogInventoryStat* stat = stock->createStat(stock->nextStatId, 0, 0, 0, 1, 1, statNotPlaced);
    // Returning here leaves the offer and the points untouched, since both change only after the
    // stock has.
    if (stat == nullptr || stock->addItem(offered->masterId, stat, -1) < 0)
      return;
    owned = stock->getItemInfo(stock->getIndexFromMasterID(offered->masterId));
    if (owned == nullptr)
      return;
    owned->count = quantity;
    // The new row gets the index of the last item in the list, numItems - 1.
    if (owned->inventoryRow == nullptr)
      owned->inventoryRow = makeCompInventoryRow(owned, stock->numItems - 1);
    LogInvScreen::createCompInvBlock();
    LogInvScreen::setUpCompInv(0, 1);
  } else if (owned->count != 0) {
    // The sum is made in 64 bits and then clamped, because a count near INT32_MAX plus the
    // quantity would overflow 32 bits.
    owned->count = std::clamp<int64_t>(int64_t(owned->count) + quantity, 0, INT32_MAX);
    if (auto* stockRow = dynamic_cast<CompInventoryBlock*>(owned->inventoryRow))
      stockRow->drawBackground();
  } else {
    // An entry with a count of 0 is reused, but the pane is rebuilt as for a new one instead of
    // one row being repainted.
    owned->count = quantity;
    LogInvScreen::createCompInvBlock();
    LogInvScreen::setUpCompInv(0, 1);
  }
  offered->count = lessAvailable(offered->count, quantity);
  if (auto* offerRow = dynamic_cast<CompPurchaseBlock*>(offered->purchaseRow))
    offerRow->redraw();
  // Components are added as one count, never partly, so the whole quantity is charged.
  chargePurchase(purchaseDialogPrice(), quantity);
}

void PilotPurchaseCallback(int32_t result, int32_t quantity) {
  PilotPurchaseBlock* row = globalPilotPurchaseBlock;
  globalPilotPurchaseBlock = nullptr;
  Logistics* log = globalLogPtr;
  if (result == 0 || row == nullptr || row->pilot == nullptr || quantity <= 0 || log == nullptr ||
      log->roster == nullptr)
    return;
  PurPilotData* pilot = row->pilot;
  ScrollPane* offers =
      logView.purchaseScreen != nullptr ? logView.purchaseScreen->offerPane : nullptr;
  // Read before the offer list is set up again below, and put back at the end so the player keeps
  // his place.
  const double scroll = offers != nullptr ? offers->getScrollPercent() : 0.0;
  // One pilot is hired whatever the quantity, hence the fixed 1 in the charge below.
  if (log->roster->addWarrior(pilot->profileName, 1) != 0)
    return;
  log->reorderWarriors();
  LogInvScreen::createPilotInvBlock();
  LogInvScreen::setUpPilotInv(1, 1);
  // This pilot leaves the offer; his description index need not be his alone.
  pilot->health = 0;
  pilot->status = 1;
  // From here on only the pilot pointer taken earlier is used, not the row that is being removed.
  LogInvScreen::removePilot(row->rowIndex);
  LogInvScreen::setUpPilotPurchase();
  chargePurchase(purchaseDialogPrice(), 1);
  playPurchasePilotSpeech(pilot->audioName, hiredSpeech);
  if (offers != nullptr)
    offers->setScrollPos(scroll);
}
