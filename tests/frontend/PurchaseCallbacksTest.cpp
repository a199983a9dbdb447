// What the purchase callbacks do to the campaign: a hired pilot joins the roster and leaves
// the offer (the rows close up), bought components join the stock whether or not it holds
// that component yet, and the points fall by price x quantity.

#include <gtest/gtest.h>

#include <string>

#include "PurchaseFixture.h"
#include "campaign/CampaignStateDump.h"
#include "frontend/PurchaseDlg.h"
#include "world/MasterComponent.h"

namespace {

using namespace purchasetest;
using PurchaseCallbacks = PurchaseFixture;

int32_t rosterCallsigns(const LogWarriorList* list, const char* callsign) {
  int32_t found = 0;
  for (const LogWarrior* pilot = list->head; pilot != nullptr; pilot = pilot->next)
    found += pilot->callsign != nullptr && std::string(pilot->callsign) == callsign ? 1 : 0;
  return found;
}

TEST_F(PurchaseCallbacks, AHiredPilotJoinsTheRosterAndLeavesTheOffer) {
  showOffers(purchaseRowPilot);
  ASSERT_EQ(log.pilotOffer->getVisiblePilotCount(), 2);
  PilotPurchaseBlock* row = pilotRow(0);
  PilotPurchaseBlock* other = pilotRow(1);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(other, nullptr);
  PurPilotData* pilot = row->pilot;
  const int32_t points = ResourcePoints;
  const int32_t roster = log.roster->count;

  rightClick(row);
  ASSERT_EQ(speeches.size(), 1u);
  EXPECT_EQ(speeches[0], std::make_pair(std::string(pilot->audioName), 10));
  ASSERT_TRUE(dialogOpen());
  EXPECT_EQ(dialog()->kind(), purchaseBuyPilot);
  EXPECT_EQ(dialog()->maximum(), 1);
  confirm();
  EXPECT_EQ(log.roster->count + log.assignedWarriors->count,
            roster + log.assignedWarriors->count + 1);
  EXPECT_EQ(rosterCallsigns(log.roster, pilot->callsign), 1);
  EXPECT_EQ(pilot->status, 1);
  EXPECT_EQ(pilot->health, 0);
  EXPECT_EQ(log.pilotOffer->getVisiblePilotCount(), 1);
  EXPECT_EQ(ResourcePoints, points - pilot->cost);
  ASSERT_EQ(speeches.size(), 2u);
  EXPECT_EQ(speeches[1].second, 2);
  // The other pilot is now the first row; the hired one no longer paints.
  showOffers(purchaseRowPilot);
  EXPECT_EQ(pilotRow(0), other);
  EXPECT_EQ(pilotRow(1), nullptr);
}

TEST_F(PurchaseCallbacks, HiringTakesThisPilotEvenWhenAnotherSharesHisDescription) {
  // Pilots read without a description index all carry -1.
  for (PurPilotData* pilot = log.pilotOffer->head; pilot != nullptr; pilot = pilot->next)
    pilot->descIndex = -1;
  showOffers(purchaseRowPilot);
  PilotPurchaseBlock* second = pilotRow(1);
  ASSERT_NE(second, nullptr);
  rightClick(second);
  confirm();
  EXPECT_EQ(second->pilot->status, 1);
  EXPECT_EQ(pilotRow(0)->pilot->status, 0);
}

TEST_F(PurchaseCallbacks, ComponentsJoinTheStockInEveryCase) {
  showOffers(purchaseRowComponent);
  CompPurchaseBlock* row = compRow(0);
  ASSERT_NE(row, nullptr);
  _LogInventoryItem* offered = row->item;
  offered->count = 20;
  const MasterComponent* master = masterComponent(offered->masterId);
  ASSERT_NE(master, nullptr);
  InventoryList* stock = log.inventory;
  auto owned = [&]() -> _LogInventoryItem* {
    const int32_t index = stock->getIndexFromMasterID(offered->masterId);
    return index >= 0 ? stock->getItemInfo(index) : nullptr;
  };
  // Start without the component in stock.
  while (owned() != nullptr)
    stock->removeItem(offered->masterId, owned()->firstStat->statId);

  const struct {
    const char* stockHas; // before the purchase
    int32_t ups;          // quantity - 1
    int32_t countAfter;
  } cases[] = {{"none", 1, 2}, {"some", 0, 3}, {"an empty entry", 2, 3}};
  int32_t offeredLeft = 20;
  for (const auto& c : cases) {
    if (std::string(c.stockHas) == "an empty entry")
      owned()->count = 0;
    const int32_t points = ResourcePoints;
    rightClick(row);
    ASSERT_TRUE(dialogOpen()) << c.stockHas;
    EXPECT_EQ(dialog()->kind(), purchaseBuyComponent);
    EXPECT_EQ(dialog()->maximum(), offeredLeft);
    confirm(c.ups);
    ASSERT_NE(owned(), nullptr) << c.stockHas;
    EXPECT_EQ(owned()->count, c.countAfter) << c.stockHas;
    offeredLeft -= c.ups + 1;
    EXPECT_EQ(offered->count, offeredLeft);
    EXPECT_EQ(ResourcePoints, points - (c.ups + 1) * master->cost) << c.stockHas;
  }
  // Components never count towards the unit limit.
  EXPECT_EQ(purchaseUnitCount(), 6);
}

TEST_F(PurchaseCallbacks, CallbacksWithoutARowOrConfirmationDoNothing) {
  const std::string before = dumpCampaignState(log);
  for (auto callback : {VornPurchaseCallback, VehiclePurchaseCallback, CompPurchaseCallback,
                        PilotPurchaseCallback}) {
    callback(-1, 1); // no row recorded
    callback(0, 1);
    callback(-1, -3);
  }
  showOffers(purchaseRowVorn);
  globalVornPurchaseBlock = vornRow(0);
  VornPurchaseCallback(-1, -2);
  EXPECT_EQ(dumpCampaignState(log), before);
}

} // namespace
