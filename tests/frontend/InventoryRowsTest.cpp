// The inventory rows on the sample campaign: damage colours, drags and drops of each kind on
// both screens with either button, the sales, the Ready Area's limit, pilots staying with
// their units and the drop slots following theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryRows.h"
#include "frontend/InventoryRowsFixture.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairScreen.h"
#include "frontend/ReusableDialog.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/GuiTestSupport.h"
#include "gui/aEvent.h"
#include "support/GoldenText.h"
#include "world/MasterComponent.h"

namespace rowtest {
namespace {

TEST(BodyLocDamage, StatesByArmourAndStructure) {
  struct Case {
    int32_t current, maximum, structure, state;
  };
  // The rows sit on both sides of each limit: 76 percent is intact and 75 is state 0, 50 starts
  // state 1, 25 starts state 2. Structure matters once armour is gone: 0 percent with structure 5
  // is still state 2, but with structure 0 it is state 3.
  const Case cases[] = {
      {100, 100, 5, bodyLocIntact},
      {76, 100, 5, bodyLocIntact},
      {75, 100, 5, 0},
      {60, 100, 5, 0},
      {50, 100, 5, 1},
      {26, 100, 5, 1},
      {25, 100, 5, 2},
      {20, 100, 5, 2},
      {0, 100, 5, 2},
      {0, 100, 0, 3},
      // A location with nothing to lose counts as whole.
      {0, 0, 0, bodyLocIntact},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bodyLocDamage(armourPercent(c.current, c.maximum), c.structure), c.state)
        << c.current << "/" << c.maximum << " structure " << c.structure;
}

// Gives the first match in list order, or null if there is none, so callers check the result
// before using it.
LogVorn* ownedUnit(Logistics& log, bool required) {
  for (LogVorn* unit = log.ownedVorns->head; unit != nullptr; unit = unit->next)
    if ((unit->required != 0) == required)
      return unit;
  return nullptr;
}

// Treats the port as width times height bytes without gaps, one colour number per pixel.
std::set<uint8_t> coloursOf(const lPort* port) {
  std::set<uint8_t> colours;
  const uint8_t* bits = port->bits();
  for (int32_t i = 0; i < port->width() * port->height(); ++i)
    colours.insert(bits[i]);
  return colours;
}

// One entry per ready unit, in list order, with null for a unit without a pilot. It collects
// pointers rather than pilotIndex values, since an index may rightly change when the assigned list
// does, while the pilot must stay the same.
std::vector<LogWarrior*> pilotsOfReadyUnits(Logistics& log) {
  std::vector<LogWarrior*> pilots;
  for (LogVorn* unit = log.readyVorns->head; unit != nullptr; unit = unit->next) {
    LogWarrior* pilot = nullptr;
    if (unit->pilotIndex >= 0)
      log.assignedWarriors->getWarriorInfo(unit->pilotIndex, &pilot);
    pilots.push_back(pilot);
  }
  return pilots;
}

int32_t stockCount(Logistics& log, uint8_t masterId) {
  const int32_t index = log.inventory->getIndexFromMasterID(masterId);
  // An item that is not in stock has no entry at all, which counts as zero pieces.
  return index >= 0 ? log.inventory->getItemInfo(index)->count : 0;
}

using InventoryRows = InventoryRowsTest;

TEST(RestrictedComponents, OnlyTheirMachinesMayMountThem) {
  LogVorn unit;
  for (int32_t nameIndex = 0; nameIndex < vornNameIndexCount; ++nameIndex) {
    unit.nameIndex = nameIndex;
    // Name indexes 5, 14 and 16 may mount the restricted components and the rest may not.
    // Component 20, checked below, is open to every index.
    const bool mount = nameIndex == 5 || nameIndex == 14 || nameIndex == 16;
    for (uint8_t id : restrictedComps)
      EXPECT_EQ(mayMountRestricted(&unit, id), mount) << nameIndex << " " << int(id);
    EXPECT_TRUE(mayMountRestricted(&unit, 20));
  }
}

TEST_F(InventoryRows, DamageColoursFollowTheArmourLeft) {
  LogVorn* unit = log.readyVorns->head;
  ASSERT_NE(unit, nullptr);
  // The rows' own diagrams (the mission keeps its own under numbers 1 and 2).
  unit->nameIndex = 3;
  // Element 0 stays fixed as the full amount while each case sets element 1, the present amount.
  // With 10 as full, armour 6 is 60 percent (state 0), 2 is 20 percent (state 2), 0 without
  // structure is state 3, and 10 is intact and keeps the diagram's own colours.
  unit->armor[0][0] = 10;
  unit->internal[0][0] = 3;
  struct Case {
    uint8_t armour, structure;
    std::set<uint8_t> shown;
  };
  // The sample diagrams draw in 234 (edges) and 232 (inside).
  const Case cases[] = {
      {6, 3, {242, 241}},
      {2, 3, {239, 238}},
      {0, 0, {19}},
      {10, 3, {234, 232}},
  };
  for (const Case& c : cases) {
    unit->armor[0][1] = c.armour;
    unit->internal[0][1] = c.structure;
    lPort* port = new lPort;
    ASSERT_EQ(port->init(28, 30, true), 0);
    // Fills the port with 16, a colour no case expects, so that the background can be taken out of
    // the set before comparing.
    std::fill(port->bits(), port->bits() + 28 * 30, uint8_t(16));
    drawVornBodyLoc(unit, 0, port, 2, 0);
    std::set<uint8_t> colours = coloursOf(port);
    colours.erase(16);
    // The two loops together demand an exact match: the first finds expected colours that are
    // missing, the second finds colours that should not be there.
    for (uint8_t colour : c.shown)
      EXPECT_TRUE(colours.count(colour)) << int(c.armour) << ": colour " << int(colour);
    for (uint8_t colour : colours)
      EXPECT_TRUE(c.shown.count(colour)) << int(c.armour) << ": stray colour " << int(colour);
    delete port;
  }
}

TEST_F(InventoryRows, SalesPayHalfInACampaignAndAllInMultiplayer) {
  LogVorn* unit = ownedUnit(log, false);
  ASSERT_NE(unit, nullptr);
  const int32_t value = unit->calcVornCost(0);
  const MasterComponent* sensor = masterComponent(13);
  ASSERT_NE(sensor, nullptr);
  _LogInventoryItem item;
  item.masterId = 13;
  LogWarrior pilot;
  pilot.rank = 2;
  // Either list will do, as only the price is asked for and the vehicle is not moved.
  LogVehicle* vehicle =
      log.ownedVehicles->head != nullptr ? log.ownedVehicles->head : log.readyVehicles->head;
  ASSERT_NE(vehicle, nullptr);
  for (bool multi : {false, true}) {
    // The price functions learn of this through the hook set in SetUp, which reads the flag on
    // each call, so it can change in mid-test.
    multiplayer = multi;
    // The division is on whole numbers, so an odd value loses its half: a unit worth 15 sells for
    // 7 in a campaign.
    const int32_t divisor = multi ? 1 : 2;
    EXPECT_EQ(vornSalePrice(unit), value / divisor);
    EXPECT_EQ(componentSalePrice(&item), sensor->cost / divisor);
    EXPECT_EQ(pilotSalePrice(&pilot), log.pilotCost[2] / divisor);
    EXPECT_EQ(vehicleSalePrice(vehicle), vehicle->value / divisor);
  }
}

// The parameter is the mouse button, false for left and true for right. Each test of this suite
// runs once with either, and both must end the same way.
class SaleByEitherCarry : public InventoryRows, public ::testing::WithParamInterface<bool> {};

TEST_P(SaleByEitherCarry, TheSoldUnitLeavesItsListAndItsIntactPiecesGoToStock) {
  showPurchase();
  LogVorn* unit = ownedUnit(log, false);
  ASSERT_NE(unit, nullptr);
  auto* row = dynamic_cast<VornInventoryBlock*>(unit->inventoryRow);
  ASSERT_NE(row, nullptr);
  // What the sale should move into the stock: one piece per intact weapon or sensor.
  std::vector<std::pair<uint8_t, int32_t>> expected;
  for (_LogInventoryItem* item = unit->components->firstItem; item != nullptr; item = item->next) {
    const MasterComponent* master = masterComponent(item->masterId);
    if (master == nullptr || !(isWeaponForm(master->form) || master->form == SensorsForm))
      continue;
    // A hitValue of 0 marks an intact piece. With 3 in stock and a unit carrying 2 intact pieces
    // and 1 damaged one, 5 are expected afterwards.
    int32_t intact = 0;
    for (_LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      intact += stat->hitValue == 0 ? 1 : 0;
    expected.push_back({item->masterId, stockCount(log, item->masterId) + intact});
  }
  ASSERT_FALSE(expected.empty());
  const int32_t before = ResourcePoints;
  // Price and points are read while the unit is still owned; after the sale the test no longer
  // reads through the pointer.
  const int32_t price = vornSalePrice(unit);
  int32_t x = 0, y = 0;
  middleOf(logView.purchaseScreen->offerPane, x, y);
  dragTo(row, GetParam(), x, y);
  EXPECT_EQ(takeSounds().back(), 52);
  PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
  ASSERT_TRUE(dialog->IsShowing());
  EXPECT_EQ(dialog->kind(), purchaseSellVorn);
  // Closing the dialog with -1 confirms the sale; 0, as in the cancelling test, calls it off.
  dialog->deactivate(-1);

  // An index of -1 means not found. Both lists are searched, so a unit that merely moved to the
  // Ready Area would not pass as sold.
  EXPECT_EQ(log.ownedVorns->getVornIndex(unit), -1);
  EXPECT_EQ(log.readyVorns->getVornIndex(unit), -1);
  EXPECT_EQ(ResourcePoints, before + price);
  for (auto [id, count] : expected)
    EXPECT_EQ(stockCount(log, id), count) << int(id);
  expectSlotsSound();
}

TEST_P(SaleByEitherCarry, ACancelledSaleLeavesTheUnitOwned) {
  showPurchase();
  LogVorn* unit = ownedUnit(log, false);
  ASSERT_NE(unit, nullptr);
  const int32_t before = ResourcePoints;
  int32_t x = 0, y = 0;
  middleOf(logView.purchaseScreen->offerPane, x, y);
  dragTo(unit->inventoryRow != nullptr ? dynamic_cast<aObject*>(unit->inventoryRow) : nullptr,
         GetParam(), x, y);
  ASSERT_TRUE(controllerWidgets.purchaseDialog->IsShowing());
  controllerWidgets.purchaseDialog->deactivate(0);
  EXPECT_GE(log.ownedVorns->getVornIndex(unit), 0);
  // A cancelled drag must also leave the unit unassigned, or the next reordering could take it for
  // one meant for the Ready Area.
  EXPECT_FALSE(unit->assigned);
  EXPECT_EQ(ResourcePoints, before);
}

TEST_P(SaleByEitherCarry, ARequiredUnitIsKeptWithoutADialog) {
  showPurchase();
  LogVorn* unit = ownedUnit(log, false);
  ASSERT_NE(unit, nullptr);
  // Marks a unit that could otherwise be sold, so the flag alone accounts for the different
  // outcome.
  unit->required = 1;
  int32_t x = 0, y = 0;
  middleOf(logView.purchaseScreen->offerPane, x, y);
  dragTo(dynamic_cast<aObject*>(unit->inventoryRow), GetParam(), x, y);
  // Bite 52 is heard here too, as in a drop that leads to a sale. The missing dialog, not the
  // sound, shows that the unit is kept.
  EXPECT_EQ(takeSounds().back(), 52);
  EXPECT_FALSE(controllerWidgets.purchaseDialog->IsShowing());
  EXPECT_GE(log.ownedVorns->getVornIndex(unit), 0);
  EXPECT_FALSE(unit->assigned);
}

TEST_P(SaleByEitherCarry, ASoldVehicleLeavesItsList) {
  showPurchase();
  LogVehicle* vehicle = log.ownedVehicles->head;
  ASSERT_NE(vehicle, nullptr);
  // Cleared so that the vehicle can be sold whatever the sample campaign says about it.
  vehicle->required = 0;
  const int32_t before = ResourcePoints;
  const int32_t price = vehicleSalePrice(vehicle);
  int32_t x = 0, y = 0;
  middleOf(logView.purchaseScreen->offerPane, x, y);
  dragTo(dynamic_cast<aObject*>(vehicle->inventoryRow), GetParam(), x, y);
  ASSERT_TRUE(controllerWidgets.purchaseDialog->IsShowing());
  controllerWidgets.purchaseDialog->deactivate(-1);
  EXPECT_EQ(log.ownedVehicles->getVehicleIndex(vehicle), -1);
  EXPECT_EQ(log.readyVehicles->getVehicleIndex(vehicle), -1);
  EXPECT_EQ(ResourcePoints, before + price);
  expectSlotsSound();
}

TEST_P(SaleByEitherCarry, ADismissedPilotLeavesAndTheOthersKeepTheirUnits) {
  showPurchase();
  LogWarrior* pilot = log.roster->head;
  ASSERT_NE(pilot, nullptr);
  // Picking up a pilot moves him to the assigned list, which can shift the indexes the ready units
  // hold. The list is therefore compared twice: with the dialog open and again after the sale.
  const std::vector<LogWarrior*> flying = pilotsOfReadyUnits(log);
  const int32_t before = ResourcePoints;
  const int32_t price = pilotSalePrice(pilot);
  // Counts both lists together, so moving a pilot between them changes nothing and only a real
  // dismissal lowers the sum by one.
  const int32_t total = log.roster->count + log.assignedWarriors->count;
  int32_t x = 0, y = 0;
  middleOf(logView.purchaseScreen->offerPane, x, y);
  dragTo(dynamic_cast<aObject*>(pilot->inventoryRow), GetParam(), x, y);
  EXPECT_EQ(pilotsOfReadyUnits(log), flying);
  ASSERT_TRUE(controllerWidgets.purchaseDialog->IsShowing());
  EXPECT_EQ(controllerWidgets.purchaseDialog->kind(), purchaseSellPilot);
  controllerWidgets.purchaseDialog->deactivate(-1);
  EXPECT_EQ(log.roster->count + log.assignedWarriors->count, total - 1);
  EXPECT_EQ(ResourcePoints, before + price);
  EXPECT_EQ(pilotsOfReadyUnits(log), flying);
}

// Names the two runs Left and Right in the test output instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Carries, SaleByEitherCarry, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Right" : "Left"; });

TEST_F(InventoryRows, AComponentSaleTakesTheChosenCount) {
  showPurchase();
  _LogInventoryItem* item = log.inventory->firstItem;
  // Looks for an entry with at least two pieces, since the sale below takes two.
  while (item != nullptr && item->count < 2)
    item = item->next;
  ASSERT_NE(item, nullptr);
  const int32_t count = item->count;
  const int32_t before = ResourcePoints;
  const int32_t price = componentSalePrice(item);
  int32_t x = 0, y = 0;
  middleOf(logView.purchaseScreen->offerPane, x, y);
  dragTo(dynamic_cast<aObject*>(item->inventoryRow), false, x, y);
  // Nothing leaves the stock until the sale is confirmed.
  EXPECT_EQ(item->count, count);
  ASSERT_TRUE(controllerWidgets.purchaseDialog->IsShowing());
  EXPECT_EQ(controllerWidgets.purchaseDialog->maximum(), count);
  // Calls the sale's callback directly, with -1 for confirmed and 2 as the chosen count. This goes
  // round the dialog's own closing, so the dialog is hidden by hand on the next line.
  CompSellCallback(-1, 2);
  controllerWidgets.purchaseDialog->ShowGUIWindow(0);
  EXPECT_EQ(item->count, count - 2);
  EXPECT_EQ(ResourcePoints, before + 2 * price);
}

// Readies owned units until the Ready Area holds `wanted`.
void fillReadyArea(Logistics& log, int32_t wanted) {
  // Vehicles take up places as well, so both lists count. With 12 units ready and 15 wanted, three
  // are added; if the area already holds enough, the loop does not run.
  const int32_t start = log.readyVorns->count + log.readyVehicles->count;
  for (int32_t i = start; i < wanted; ++i) {
    LogVorn* unit = nullptr;
    ASSERT_EQ(log.ownedVorns->addVorn("lv2w", 0, 1, 1, &unit), 0);
    // Two steps ready a unit without a drag: the flag marks it, and reorderVorns then moves it to
    // the ready list.
    unit->assigned = 1;
    log.reorderVorns();
  }
}

TEST_F(InventoryRows, TheSixteenthUnitIsRefused) {
  showRepair();
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "right" : "left");
    // The first pass brings the area to 15. As the refused unit stays out, the second pass finds
    // 15 again and adds nothing.
    fillReadyArea(log, 15);
    LogVorn* unit = ownedUnit(log, false);
    ASSERT_NE(unit, nullptr);
    int32_t x = 0, y = 0;
    middleOf(logView.repairScreen->readyPane, x, y);
    dragTo(dynamic_cast<aObject*>(unit->inventoryRow), right, x, y);
    // Bite 51 goes with a refused drop, 52 with an accepted one.
    EXPECT_EQ(takeSounds().back(), 51);
    EXPECT_EQ(lastMessage(), text(645));
    EXPECT_GE(log.ownedVorns->getVornIndex(unit), 0);
    EXPECT_FALSE(unit->assigned);
    EXPECT_EQ(log.readyVorns->count + log.readyVehicles->count, 15);
    expectSlotsSound();
    // Closes the message so that the right button's pass starts without an open box.
    controllerWidgets.messageBox->deactivate(0);
  }
}

TEST_F(InventoryRows, AUnitDroppedInTheReadyAreaIsReadiedAndSelected) {
  showRepair();
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "right" : "left");
    LogVorn* unit = nullptr;
    // Each pass needs a unit of its own, because the one before has already left the owned list.
    ASSERT_EQ(log.ownedVorns->addVorn("lv2w", 0, 1, 1, &unit), 0);
    int32_t x = 0, y = 0;
    middleOf(logView.repairScreen->readyPane, x, y);
    dragTo(dynamic_cast<aObject*>(unit->inventoryRow), right, x, y);
    EXPECT_EQ(takeSounds().back(), 52);
    // The newly readied unit goes to the front of the list, so those already there move back by
    // one place.
    EXPECT_EQ(log.readyVorns->head, unit);
    EXPECT_EQ(logView.repairScreen->selectedVorn, unit);
    expectSlotsSound();
  }
}

TEST_F(InventoryRows, DropSlotsFollowTheirVehiclesWhenAVehicleIsReadied) {
  showRepair();
  ASSERT_EQ(log.ownedVehicles->count, 2);
  LogVehicle* deployed = log.ownedVehicles->head;
  deployed->assigned = 1;
  log.reorderVehicles();
  // Fills the slot by hand with a pointer only; refreshDropSlots then has to work out the index
  // that belongs to it.
  log.dropSlots[0].enabled = 1;
  log.dropSlots[0].vehicle = deployed;
  deployed->deployed = 1;
  log.refreshDropSlots();
  LogVehicle* owned = log.ownedVehicles->head;
  ASSERT_NE(owned, nullptr);
  int32_t x = 0, y = 0;
  middleOf(logView.repairScreen->readyPane, x, y);
  dragTo(dynamic_cast<aObject*>(owned->inventoryRow), false, x, y);
  EXPECT_EQ(log.readyVehicles->head, owned);
  EXPECT_EQ(log.dropSlots[0].vehicle, deployed);
  // The newcomer takes place 0 and pushes the deployed vehicle from 0 to 1. A slot that kept its
  // old index would now name the wrong vehicle.
  EXPECT_EQ(log.dropSlots[0].vehicleIndex, 1);
  expectSlotsSound();
  // Back out of the Ready Area to the inventory: the slot still names its own vehicle.
  int32_t ix = 0, iy = 0;
  middleOf(logView.repairScreen->inventoryPane, ix, iy);
  dragTo(dynamic_cast<aObject*>(owned->inventoryRow), true, 639, 479);
  // The expected index is looked up rather than written as a number, so the check holds wherever
  // the other vehicle ended up.
  EXPECT_EQ(log.dropSlots[0].vehicleIndex, log.readyVehicles->getVehicleIndex(deployed));
  expectSlotsSound();
}

TEST_F(InventoryRows, PilotsStayWithTheirUnitsThroughEveryMove) {
  showRepair();
  const std::vector<LogWarrior*> flying = pilotsOfReadyUnits(log);
  LogWarrior* pilot = log.roster->head;
  ASSERT_NE(pilot, nullptr);
  aObject* row = dynamic_cast<aObject*>(pilot->inventoryRow);
  ASSERT_NE(row, nullptr);

  // Picked up: he joins the assigned list; every unit keeps its pilot.
  send(row, aEventLeftDown, 20, 130);
  EXPECT_TRUE(pilot->assigned);
  EXPECT_EQ(pilotsOfReadyUnits(log), flying);
  // Dropped nowhere: back to the roster.
  send(row, aEventLeftUp, 639, 479);
  EXPECT_FALSE(pilot->assigned);
  EXPECT_EQ(pilotsOfReadyUnits(log), flying);

  // Into a new unit without a pilot, by the right button.
  LogVorn* unit = nullptr;
  ASSERT_EQ(log.ownedVorns->addVorn("lv2w", 0, 1, 1, &unit), 0);
  unit->assigned = 1;
  log.reorderVorns();
  logView.repairScreen->selectVorn(unit);
  std::vector<LogWarrior*> expected = flying;
  // The new unit stands first in the Ready Area, so its pilot belongs at the front and the others
  // move back by one.
  expected.insert(expected.begin(), pilot);
  // The release is at the very point of the press and over no chosen target: with the right button
  // the pilot goes to the selected unit.
  dragTo(row, true, 20, 130);
  EXPECT_EQ(pilotsOfReadyUnits(log), expected);
  EXPECT_EQ(pilotsUnit(pilot), unit);

  // A pilot in a unit cannot be picked up.
  send(row, aEventLeftDown, 20, 130);
  EXPECT_FALSE(pilotDrag.busy());
  EXPECT_EQ(pilotsOfReadyUnits(log), expected);

  // A second pilot dropped on the same unit (it has its pilot) goes back.
  LogWarrior* other = log.roster->head;
  ASSERT_NE(other, nullptr);
  dragTo(dynamic_cast<aObject*>(other->inventoryRow), true, 20, 130);
  EXPECT_FALSE(other->assigned);
  EXPECT_EQ(pilotsOfReadyUnits(log), expected);
}

TEST_F(InventoryRows, APilotDroppedOnTheSelectedUnitsRowIsAssignedToIt) {
  showRepair();
  LogVorn* unit = nullptr;
  ASSERT_EQ(log.ownedVorns->addVorn("lv2w", 0, 1, 1, &unit), 0);
  unit->assigned = 1;
  log.reorderVorns();
  logView.repairScreen->selectVorn(unit);
  // Taken after the new unit was readied, so it already has an empty first entry; below, that
  // entry is replaced rather than a new one inserted.
  const std::vector<LogWarrior*> flying = pilotsOfReadyUnits(log);
  LogWarrior* pilot = log.roster->head;
  ScrollPane* pane = logView.repairScreen->readyPane;
  const int32_t x = pane->globalX() + 40;
  // Row 0 is the new unit; row 1 is another unit, not selected: nothing happens there.
  const int32_t otherRow = pane->globalY() + repairBlockHeight + 10 - pane->getScrollOffset();
  // The refused drop comes first, while the pilot is still free; once he is assigned he could not
  // be picked up again.
  dragTo(dynamic_cast<aObject*>(pilot->inventoryRow), false, x, otherRow);
  EXPECT_FALSE(pilot->assigned);
  EXPECT_EQ(pilotsOfReadyUnits(log), flying);
  const int32_t ownRow = pane->globalY() + 10 - pane->getScrollOffset();
  dragTo(dynamic_cast<aObject*>(pilot->inventoryRow), false, x, ownRow);
  std::vector<LogWarrior*> expected = flying;
  expected[0] = pilot;
  EXPECT_EQ(pilotsOfReadyUnits(log), expected);
}

// A stock entry for `masterId` with `count` pieces and its rows.
_LogInventoryItem* stockEntry(Logistics& log, uint8_t masterId, int32_t count) {
  // Adds an entry only if the stock has none, so repeated calls for one component reuse the same
  // entry. The count is then set outright, not added to.
  if (log.inventory->getIndexFromMasterID(masterId) < 0)
    log.inventory->addItem(masterId, log.inventory->createStat(0, 0, 0, 1, 0, 0, statNotPlaced),
                           log.inventory->numItems);
  _LogInventoryItem* item =
      log.inventory->getItemInfo(log.inventory->getIndexFromMasterID(masterId));
  item->count = count;
  return item;
}

int32_t carried(LogVorn* unit, uint8_t masterId) {
  // Asks for the index first, so that a component the unit lacks counts as 0.
  return unit->components->getIndexFromMasterID(masterId) >= 0
             ? unit->components->getItemCount(masterId)
             : 0;
}

TEST_F(InventoryRows, ComponentDropsOnTheSelectedUnit) {
  showRepair();
  LogVorn* unit = log.readyVorns->head;
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->nameIndex, 5);
  logView.repairScreen->selectVorn(unit);
  struct Case {
    const char* what;
    uint8_t masterId;
    float freeTons;
    bool installed;
    const char* message; // the message box's text, or null
  };
  // 2: a second sensor, refused by the darkening's rules without a message; 20 and 22: weapons
  // (22 with its ammunition), installed with room and refused with the room text without.
  ASSERT_GT(carried(unit, 2), 0);
  const Case cases[] = {
      {"second sensor", 2, 50.0f, false, nullptr},
      {"no room", 20, 0.1f, false, "room"},
      {"fits", 20, 50.0f, true, nullptr},
      {"with ammunition", 22, 50.0f, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(masterComponent(c.masterId), nullptr);
    _LogInventoryItem* item = stockEntry(log, c.masterId, 3);
    // Sets the load from the room wanted: on a unit of 60 tons, 0.1 free means 59.9 used. The
    // unit's real load is ignored, so each case has the room its row states.
    unit->usedTonnage = unit->curTonnage - c.freeTons;
    const float used = unit->usedTonnage;
    // Read anew for each case, because the same unit is used throughout and keeps what earlier
    // cases installed.
    const int32_t had = carried(unit, c.masterId);
    // Hides the message left by an earlier case; otherwise "fits", which follows the refusal for
    // lack of room, would find the box still showing.
    controllerWidgets.messageBox->ShowGUIWindow(0);
    dragTo(dynamic_cast<aObject*>(item->inventoryRow), true, 20, 130);
    EXPECT_EQ(takeSounds().back(), c.installed ? 52 : 51);
    // An installed piece leaves the stock, 3 to 2, and a refused one is returned, so the count is
    // 3 again.
    EXPECT_EQ(item->count, c.installed ? 2 : 3);
    EXPECT_EQ(carried(unit, c.masterId), had + (c.installed ? 1 : 0));
    if (c.installed) {
      EXPECT_FLOAT_EQ(unit->usedTonnage, used + componentWeight(c.masterId));
    }
    // The field's wording is not compared. Being set at all means that string 99 is expected,
    // while null means the box must stay hidden.
    if (c.message != nullptr) {
      EXPECT_EQ(lastMessage(), text(99));
    } else {
      EXPECT_FALSE(controllerWidgets.messageBox->IsShowing());
    }
    expectSlotsSound();
  }
}

} // namespace
} // namespace rowtest

namespace rowtest {
namespace {

// The first row of each tab's port as the panes show it.
TEST_F(InventoryRows, EachKindPaintsItsRow) {
  // Pairs each tab with the function that builds its rows and the one that shows them, so one loop
  // covers all four kinds.
  struct Case {
    const char* golden;
    int32_t tab;
    void (*make)();
    void (*show)(int32_t, int32_t);
  };
  const Case cases[] = {
      {"inventory_row_vorn", tabVorns, LogInvScreen::createVornInvBlock,
       LogInvScreen::setUpVornInv},
      {"inventory_row_pilot", tabPilots, LogInvScreen::createPilotInvBlock,
       LogInvScreen::setUpPilotInv},
      {"inventory_row_component", tabComponents, LogInvScreen::createCompInvBlock,
       LogInvScreen::setUpCompInv},
      {"inventory_row_vehicle", tabVehicles, LogInvScreen::createVhclInvBlock,
       LogInvScreen::setUpVhclInv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // Opened afresh for each kind, so no tab depends on what the one before it left on the screen.
    showPurchase();
    c.make();
    c.show(1, 1);
    lPort* port = logView.inventoryPorts[c.tab];
    ASSERT_NE(port, nullptr);
    // Stops here if the port is too low, since the rendering below would otherwise read past its
    // pixels.
    ASSERT_GE(port->height(), inventoryRowHeight);
    EXPECT_TRUE(testsupport::matchesGoldenText(
        "frontend/golden", c.golden,
        guitest::render(port->bits(), inventoryRowWidth, inventoryRowHeight, port->width())));
  }
}

} // namespace
} // namespace rowtest

namespace rowtest {
namespace {

std::vector<uint8_t> firstRow(int32_t tab) {
  const lPort* port = logView.inventoryPorts[tab];
  std::vector<uint8_t> pixels;
  // Copies only the row's width from each line but steps by the port's full width, as a port may
  // be wider than its row.
  for (int32_t y = 0; y < inventoryRowHeight; ++y)
    pixels.insert(pixels.end(), port->bits() + size_t(y) * size_t(port->width()),
                  port->bits() + size_t(y) * size_t(port->width()) + inventoryRowWidth);
  return pixels;
}

// On the repair screen the pilot rows darken unless the selected unit waits for a pilot.
TEST_F(InventoryRows, PilotRowsDarkenUnlessTheSelectedUnitHasNoPilot) {
  showPurchase();
  LogInvScreen::createPilotInvBlock();
  // The purchase screen's rows serve as the reference for undarkened pixels.
  const std::vector<uint8_t> plain = firstRow(tabPilots);
  std::vector<uint8_t> dark = plain;
  for (uint8_t& pixel : dark)
    pixel = logisticsFadeTable()[pixel];

  showRepair();
  // This unit already has its pilot, so no row on offer can be used for it and all must be dark.
  logView.repairScreen->selectVorn(log.readyVorns->head);
  LogInvScreen::createPilotInvBlock();
  EXPECT_EQ(firstRow(tabPilots), dark);

  LogVorn* unit = nullptr;
  ASSERT_EQ(log.ownedVorns->addVorn("lv2w", 0, 1, 1, &unit), 0);
  unit->assigned = 1;
  log.reorderVorns();
  logView.repairScreen->selectVorn(unit);
  // The rows are built again after the selection changes and before their pixels are read. The new
  // unit has no pilot, so they must match the purchase screen exactly.
  LogInvScreen::createPilotInvBlock();
  EXPECT_EQ(firstRow(tabPilots), plain);
}

} // namespace
} // namespace rowtest
