// The walking machine's repair block in a Ready Area: the sliders and buttons paid with
// resource points, spares and the refit answer, components, pilots and units dragged out,
// with the drop slots checked after every drag; the vehicle block's drag; the skill bar.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "RepairBlockFixture.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogWarrior.h"
#include "campaign/LogisticsHeap.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseRows.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairMath.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/MouseCursor.h"
#include "gui/aEvent.h"
#include "support/GoldenText.h"
#include "support/SampleData.h"
#include "world/MoverRules.h"

namespace {

using namespace repairtest;

class RepairBlock : public RepairBlockFixture {
protected:
  // An event at (x, y) of the block, wherever the screen placed it.
  void send(aObject* block, int32_t type, int32_t x, int32_t y) {
    sendAt(block, type, block->globalX() + x, block->globalY() + y);
  }
  // An event at a point of the screen.
  void sendAt(aObject* block, int32_t type, int32_t x, int32_t y) {
    aEvent event = fronttest::makeEvent(type, x, y);
    block->handleEvent(&event);
  }
  // Picked up at (x, y) of the block and let go over the inventory pane.
  void dragToInventory(aObject* block, int32_t x, int32_t y) {
    send(block, aEventLeftDown, x, y);
    sendAt(block, aEventMouseMove, inventoryX, inventoryY);
    sendAt(block, aEventLeftUp, inventoryX, inventoryY);
  }
  // A left-button drag inside the block from one point to another, released at the end.
  void drag(aObject* block, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    send(block, aEventLeftDown, x0, y0);
    send(block, aEventMouseMove, x1, y1);
    send(block, aEventLeftUp, x1, y1);
  }
  void select(LogVorn* unit) { logView.repairScreen->selectedVorn = unit; }
  // Every filled slot names a Ready Area unit that is marked deployed, at its index.
  void expectSlotsNameDeployedUnits() {
    for (const DropSlot& slot : log.dropSlots) {
      if (slot.vorn != nullptr) {
        EXPECT_EQ(log.readyVorns->getVornIndex(slot.vorn), slot.vornIndex);
        EXPECT_NE(slot.vorn->deployed, 0);
      }
      if (slot.vehicle != nullptr) {
        EXPECT_EQ(log.readyVehicles->getVehicleIndex(slot.vehicle), slot.vehicleIndex);
        EXPECT_NE(slot.vehicle->deployed, 0);
      }
    }
  }
  void deploy(int32_t slot, LogVorn* unit) {
    log.dropSlots[slot].vorn = unit;
    log.dropSlots[slot].vornIndex = log.readyVorns->getVornIndex(unit);
    unit->deployed = 1;
  }
  void deploy(int32_t slot, LogVehicle* vehicle) {
    log.dropSlots[slot].vehicle = vehicle;
    log.dropSlots[slot].vehicleIndex = log.readyVehicles->getVehicleIndex(vehicle);
    vehicle->deployed = 1;
  }
  static constexpr int32_t inventoryX = 50, inventoryY = 200; // inside the inventory pane
  static constexpr int32_t elsewhereX = 300, elsewhereY = 470;
};

TEST_F(RepairBlock, KnobsStartFromTheUnitAndAZeroMaximumKeepsTheKnobFixed) {
  LogVorn* damaged = readyVorn({}, 2);
  for (auto& armor : damaged->armor)
    armor[1] = 10;
  delete damaged->repairBlock;
  damaged->repairBlock = makeVornRepairBlock(damaged);
  LogVorn* shell = readyVorn();
  for (auto& internal : shell->internal)
    internal[0] = internal[1] = 0;
  delete shell->repairBlock;
  shell->repairBlock = makeVornRepairBlock(shell);

  VornRepairBlock* block = blockOf(damaged);
  EXPECT_EQ(block->armorKnob, 264);
  EXPECT_EQ(block->armorKnobAtStart, 264);
  EXPECT_EQ(block->internalKnob, 295);
  EXPECT_EQ(block->engineKnob, 255);

  VornRepairBlock* empty = blockOf(shell);
  select(shell);
  EXPECT_EQ(empty->internalKnob, 295);
  const int32_t before = ResourcePoints;
  empty->moveInternalKnob(240);
  EXPECT_EQ(empty->internalKnob, empty->internalKnobAtStart);
  EXPECT_EQ(ResourcePoints, before);
}

TEST_F(RepairBlock, TheArmourSliderRepairsWhatItPaysForAndGivesItBackWhenSlidBack) {
  LogVorn* unit = readyVorn();
  for (auto& armor : unit->armor)
    armor[1] = 10; // 110 points missing of 220
  delete unit->repairBlock;
  unit->repairBlock = makeVornRepairBlock(unit);
  VornRepairBlock* block = blockOf(unit);
  select(unit);
  const int32_t start = ResourcePoints;
  // 16 pixels at 61/220 pixels a point are 57 points, at 2 a point.
  drag(block, block->armorKnob + 1, 57, 280, 57);
  EXPECT_EQ(ResourcePoints, start - 57 * 2);
  EXPECT_EQ(missingPoints(unit->armor, vornArmorLocations), 110 - 57);
  EXPECT_EQ(block->armorKnob, 280);

  // Back past the lower limit: the armour of block creation and every point refunded.
  drag(block, block->armorKnob + 1, 57, 100, 57);
  EXPECT_EQ(ResourcePoints, start);
  EXPECT_EQ(missingPoints(unit->armor, vornArmorLocations), 110);
  EXPECT_EQ(block->armorKnob, 264);

  // The balance cuts the repair; the knob stands where the paid points put it.
  ResourcePoints = 20;
  drag(block, block->armorKnob + 1, 57, 295, 57);
  EXPECT_EQ(ResourcePoints, 0);
  EXPECT_EQ(missingPoints(unit->armor, vornArmorLocations), 100);
  EXPECT_EQ(block->armorKnob, 264 + static_cast<int32_t>(10 * (61.0f / 220.0f)));

  // A negative balance pays for nothing and charges nothing.
  drag(block, block->armorKnob + 1, 57, 100, 57);
  ResourcePoints = -500;
  drag(block, block->armorKnob + 1, 57, 295, 57);
  EXPECT_EQ(ResourcePoints, -500);
  EXPECT_EQ(missingPoints(unit->armor, vornArmorLocations), 110);
}

TEST_F(RepairBlock, TheEngineKnobStepsThroughItsDetentsAsFarAsThePointsPay) {
  LogVorn* unit = readyVorn({}, 3);
  VornRepairBlock* block = blockOf(unit);
  select(unit);
  ResourcePoints = 250; // two levels at 100
  EXPECT_EQ(block->engineKnob, 235);
  send(block, aEventLeftDown, 236, 98);
  for (int32_t x : {255, 275, 295})
    send(block, aEventMouseMove, x, 98);
  send(block, aEventLeftUp, 295, 98);
  EXPECT_EQ(block->engineKnob, 275);
  EXPECT_EQ(block->currentEngineLevel(), 1);
  EXPECT_EQ(ResourcePoints, 50);

  LogVorn* other = readyVorn({}, 3);
  VornRepairBlock* jumped = blockOf(other);
  select(other);
  ResourcePoints = 250;
  drag(jumped, 236, 98, 290, 98);
  EXPECT_EQ(jumped->engineKnob, 235);
  EXPECT_EQ(jumped->currentEngineLevel(), 3);
  EXPECT_EQ(ResourcePoints, 250);
}

TEST_F(RepairBlock, RepairAllStopsAtTheFirstStepThePointsCannotPay) {
  struct Case {
    const char* what;
    int32_t balance, engineCost, internalCost, armorCost;
    int32_t balanceAfter, engineLeft, internalMissing, armorMissing;
    bool message;
  };
  // Engine 2 levels, 5 structure and 20 armour points missing.
  const Case cases[] = {
      {"enough", 1000, 100, 5, 2, 1000 - 265, 0, 0, 0, false},
      {"short in armour", 230, 100, 5, 2, 1, 0, 0, 18, true},
      {"short in the engine", 150, 100, 5, 2, 50, 1, 5, 20, true},
      {"negative balance", -50, 100, 5, 2, -50, 2, 5, 20, true},
      {"free", -50, 0, 0, 0, -50, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    LogVorn* unit = readyVorn({}, 2);
    unit->internal[3][1] = 5;
    unit->armor[4][1] = 0;
    delete unit->repairBlock;
    unit->repairBlock = makeVornRepairBlock(unit);
    select(unit);
    log.engineRepairCost = c.engineCost;
    log.internalRepairCost = c.internalCost;
    log.armorRepairCost = c.armorCost;
    ResourcePoints = c.balance;
    messages.clear();
    blockOf(unit)->drawBackground(0, nullptr);
    ASSERT_TRUE(blockOf(unit)->repairAllEnabled) << c.what;
    send(blockOf(unit), aEventLeftDown, 250, 30); // "Repair all"
    EXPECT_EQ(ResourcePoints, c.balanceAfter) << c.what;
    EXPECT_EQ(blockOf(unit)->currentEngineLevel(), c.engineLeft) << c.what;
    EXPECT_EQ(missingPoints(unit->internal, vornBodyLocations), c.internalMissing) << c.what;
    EXPECT_EQ(missingPoints(unit->armor, vornArmorLocations), c.armorMissing) << c.what;
    ASSERT_EQ(messages.size(), c.message ? 1u : 0u) << c.what;
    if (c.message) {
      EXPECT_EQ(messages[0],
                "You do not have enough Resource Points to fully repair this BattleVorn. ");
    }
  }
}

TEST_F(RepairBlock, ReplaceAllTakesSparesAndTheRefitAnswerRemovesWhatWasLeftDamaged) {
  LogVorn* unit = readyVorn(
      {{smallLaserId, 1}, {smallLaserId, 2}, {sensorId, 1}, {actuatorId, 1}, {missileId, 1}});
  stock(smallLaserId, 1);
  VornRepairBlock* block = blockOf(unit);
  select(unit);
  block->drawBackground(0, nullptr);
  ASSERT_TRUE(block->replaceAllEnabled);
  send(block, aEventLeftDown, 250, 10); // "Replace all"
  EXPECT_EQ(stockCount(smallLaserId), 0);
  // The actuator is mended at no cost; one laser took the spare; the rest wait for the answer.
  const _LogInventoryItem* actuator =
      unit->components->getItemInfo(unit->components->getIndexFromMasterID(actuatorId));
  EXPECT_EQ(actuator->firstStat->hitValue, 0);
  ASSERT_EQ(refitBlock, block);

  const float before = unit->usedTonnage;
  RefitItemCallback();
  EXPECT_EQ(refitBlock, nullptr);
  EXPECT_EQ(pieces(unit, smallLaserId), 1);
  EXPECT_EQ(pieces(unit, sensorId), 0);
  EXPECT_EQ(pieces(unit, missileId), 0);
  EXPECT_EQ(pieces(unit, ammoId), 0); // the missile's load left with it
  EXPECT_EQ(pieces(unit, actuatorId), 1);
  EXPECT_FLOAT_EQ(unit->usedTonnage, before - 0.5f - 1.0f - 2.0f - 1.0f);
  block->drawBackground(0, nullptr);
  EXPECT_FALSE(block->replaceAllEnabled);
}

TEST_F(RepairBlock, ComponentsDraggedOutGoToStockOrScrapOrBackIntoTheUnit) {
  LogVorn* unit = readyVorn({{pulseLaserId, 0}, {missileId, 3}});
  VornRepairBlock* block = blockOf(unit);
  select(unit);
  // Lines of 12 pixels from y 17: Short header, the pulse laser, Medium header, the missile.
  auto lineY = [](int32_t line) { return 17 + 12 * line + 2; };
  const float tons = unit->usedTonnage;

  send(block, aEventLeftDown, 320, lineY(1));
  EXPECT_EQ(pieces(unit, pulseLaserId), 0);
  sendAt(block, aEventLeftUp, inventoryX, inventoryY);
  EXPECT_EQ(stockCount(pulseLaserId), 1);
  EXPECT_FLOAT_EQ(unit->usedTonnage, tons - 1.0f);

  // The list closed up: the missile is now on line 2. Damaged, it is scrapped.
  send(block, aEventLeftDown, 320, lineY(2));
  sendAt(block, aEventLeftUp, inventoryX, inventoryY);
  EXPECT_EQ(pieces(unit, missileId), 0);
  EXPECT_EQ(pieces(unit, ammoId), 0);
  EXPECT_EQ(stockCount(missileId), -1);
  EXPECT_FLOAT_EQ(unit->usedTonnage, tons - 1.0f - 2.0f - 1.0f);

  // Dropped anywhere else, a piece goes back with a full load of ammunition.
  LogVorn* second = readyVorn({{missileId, 0}});
  select(second);
  const float secondTons = second->usedTonnage;
  send(blockOf(second), aEventLeftDown, 320, lineY(2));
  EXPECT_EQ(pieces(second, missileId), 0);
  send(blockOf(second), aEventLeftUp, elsewhereX, elsewhereY);
  EXPECT_EQ(pieces(second, missileId), 1);
  EXPECT_EQ(pieces(second, ammoId), 1);
  EXPECT_FLOAT_EQ(second->usedTonnage, secondTons);
}

TEST_F(RepairBlock, APilotTakenOutLeavesEveryOtherUnitWithItsOwnPilot) {
  LogVorn* first = readyVorn();
  LogVorn* second = readyVorn();
  LogVorn* third = readyVorn();
  LogWarrior* alpha = assignedPilot("Alpha");
  LogWarrior* bravo = assignedPilot("Bravo");
  LogWarrior* charlie = assignedPilot("Charlie");
  auto seat = [&](LogVorn* unit, LogWarrior* pilot) {
    unit->pilotFromRoster = 1;
    unit->pilotIndex = log.assignedWarriors->getWarriorIndex(pilot);
  };
  seat(first, charlie);
  seat(second, alpha);
  seat(third, bravo);
  deploy(0, second);

  select(second);
  dragToInventory(blockOf(second), 50, 60);
  EXPECT_EQ(second->pilotIndex, -1);
  EXPECT_EQ(alpha->assigned, 0);
  EXPECT_EQ(log.roster->getWarriorIndex(alpha), 0);
  EXPECT_EQ(second->deployed, 0);
  auto pilotOf = [&](LogVorn* unit) {
    LogWarrior* pilot = nullptr;
    log.assignedWarriors->getWarriorInfo(unit->pilotIndex, &pilot);
    return pilot;
  };
  EXPECT_EQ(pilotOf(first), charlie);
  EXPECT_EQ(pilotOf(third), bravo);
  expectSlotsNameDeployedUnits();

  // Released outside the inventory, the pilot stays.
  select(third);
  drag(blockOf(third), 50, 60, elsewhereX, elsewhereY);
  EXPECT_EQ(pilotOf(third), bravo);
}

TEST_F(RepairBlock, UnitsDraggedOutLeaveTheirSlotsAndTheOthersSlotsFollowThem) {
  LogVorn* a = readyVorn();
  LogVorn* b = readyVorn();
  LogVorn* c = readyVorn();
  deploy(0, b);
  deploy(5, c);
  select(a);
  dragToInventory(blockOf(a), 150, 50);
  EXPECT_EQ(log.readyVorns->getVornIndex(a), -1);
  EXPECT_EQ(log.ownedVorns->getVornIndex(a), 0);
  EXPECT_EQ(log.dropSlots[0].vornIndex, 0);
  EXPECT_EQ(log.dropSlots[5].vornIndex, 1);
  expectSlotsNameDeployedUnits();

  // Let go outside the inventory, nothing changes.
  select(b);
  drag(blockOf(b), 150, 50, elsewhereX, elsewhereY);
  EXPECT_EQ(log.readyVorns->getVornIndex(b), 0);

  // A right-button drag counts as a drop into the inventory.
  select(b);
  send(blockOf(b), aEventRightDown, 150, 50);
  send(blockOf(b), aEventLeftUp, elsewhereX, elsewhereY); // the other button: ignored
  EXPECT_EQ(log.readyVorns->getVornIndex(b), 0);
  send(blockOf(b), aEventRightUp, elsewhereX, elsewhereY);
  EXPECT_EQ(log.readyVorns->getVornIndex(b), -1);
  EXPECT_EQ(log.dropSlots[0].vorn, nullptr);
  EXPECT_EQ(b->deployed, 0);
  EXPECT_EQ(log.dropSlots[5].vornIndex, 0);
  expectSlotsNameDeployedUnits();

  blockOf(c)->undeployVorn();
  EXPECT_EQ(log.dropSlots[5].vorn, nullptr);
  EXPECT_EQ(log.dropSlots[5].vornIndex, -1);
  EXPECT_EQ(c->deployed, 0);
}

TEST_F(RepairBlock, TheSecondOfThreeVehiclesLeavesAndTheThirdsSlotFollowsIt) {
  LogVehicle* first = readyVehicle();
  LogVehicle* second = readyVehicle();
  LogVehicle* third = readyVehicle();
  deploy(3, first);
  deploy(4, second);
  deploy(7, third);
  // The first press selects; the press on the selected vehicle starts the drag.
  send(blockOf(second), aEventLeftDown, 100, 50);
  EXPECT_EQ(log.readyVehicles->getVehicleIndex(second), 1);
  logView.repairScreen->selectedVehicle = second;
  send(blockOf(second), aEventLeftDown, 100, 50);
  sendAt(blockOf(second), aEventLeftUp, inventoryX, inventoryY);
  EXPECT_EQ(log.readyVehicles->getVehicleIndex(second), -1);
  EXPECT_EQ(second->deployed, 0);
  EXPECT_EQ(second->assigned, 0);
  EXPECT_EQ(log.dropSlots[3].vehicleIndex, 0);
  EXPECT_EQ(log.dropSlots[4].vehicle, nullptr);
  EXPECT_EQ(log.dropSlots[7].vehicleIndex, 1);
  EXPECT_EQ(logView.repairScreen->selectedVehicle, nullptr);
  expectSlotsNameDeployedUnits();
}

TEST_F(RepairBlock, EventsAreIgnoredOnThePurchaseScreenAndAnUnselectedBlockOnlySelects) {
  LogVorn* unit = readyVorn({}, 3);
  VornRepairBlock* block = blockOf(unit);
  log.currentScreenId = logScreenPurchase;
  select(unit);
  drag(block, 236, 98, 295, 98);
  EXPECT_EQ(block->currentEngineLevel(), 3);
  log.currentScreenId = logScreenRepair;
  select(nullptr);
  drag(block, 236, 98, 295, 98);
  EXPECT_EQ(block->currentEngineLevel(), 3);
  EXPECT_EQ(repairDrag.kind, RepairDragState::none);
}

// The pixels of a port row by row, two hex digits a pixel.
std::string hexImage(const lPort* port, int32_t x0, int32_t y0, int32_t width, int32_t height) {
  std::string text;
  char digits[3];
  for (int32_t y = y0; y < y0 + height; ++y) {
    for (int32_t x = x0; x < x0 + width; ++x) {
      std::snprintf(digits, sizeof digits, "%02x", port->bits()[y * port->width() + x]);
      text += digits;
    }
    text += '\n';
  }
  return text;
}

TEST_F(RepairBlock, PaintsTheSelectedBlockFramedAndAnyOtherDarkened) {
  LogVorn* selected = readyVorn({}, 1);
  LogVorn* other = readyVorn({}, 1);
  for (LogVorn* unit : {selected, other}) {
    unit->armor[2][1] = 5;
    unit->internal[6][1] = 4;
    delete unit->repairBlock;
    unit->repairBlock = makeVornRepairBlock(unit);
  }
  lPort* port = readyAreaPort();
  ASSERT_NE(port, nullptr);
  select(selected);
  blockOf(selected)->drawBackground(0, nullptr);
  blockOf(other)->drawBackground(1, nullptr);
  // The buttons and sliders of the selected row, framed in colour 242 on its right edge.
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "repair_block_controls",
                                             hexImage(port, 228, 0, 73, 112)));
  EXPECT_EQ(port->bits()[0], 242);
  EXPECT_EQ(port->bits()[111 * port->width() + 409], 242);
  // The other row is the same drawing, darkened through the fade table.
  const uint8_t* fade = logisticsFadeTable();
  for (int32_t y = 1; y < 111; ++y)
    for (int32_t x = 228; x < 300; ++x)
      ASSERT_EQ(port->bits()[(112 + y) * port->width() + x],
                fade[port->bits()[y * port->width() + x]])
          << x << "," << y;
}

TEST_F(RepairBlock, SkillBarsStayInsideTheirTrack) {
  auto* port = new lPort;
  ASSERT_EQ(port->init(70, 8, true), 0);
  auto track = [&](float skill) {
    std::memset(port->bits(), 0, 70 * 8);
    drawPilotSkillBar(skill, 4, 2, 0, 54, 0, port);
    return hexImage(port, 0, 2, 70, 4);
  };
  const std::string empty = track(0.0f);
  EXPECT_EQ(port->bits()[3 * 70 + 10], 51); // the empty track's body
  EXPECT_EQ(track(-30.0f), empty);          // below the range: nothing filled
  const std::string full = track(100.0f);
  EXPECT_EQ(track(250.0f), full); // above the range: clamped to the track's end
  EXPECT_EQ(port->bits()[3 * 70 + 57], 228);
  MinPilotSkill = MaxPilotSkill = 40.0f; // an empty range draws an empty bar
  EXPECT_EQ(track(40.0f), empty);
  delete port;
}

} // namespace

namespace {

using namespace repairtest;

class RepairInstall : public RepairBlockFixture {
protected:
  void select(LogVorn* unit) { logView.repairScreen->selectedVorn = unit; }
};

TEST_F(RepairInstall, APieceIsFittedOnlyWhenItAndItsAmmunitionFitTheFreeTonnage) {
  LogVorn* unit = readyVorn();
  unit->usedTonnage = 47.0f; // 3 tons free of 50
  log.dropSlots[2].vorn = unit;
  log.dropSlots[2].vornIndex = 0;
  unit->deployed = 1;
  VornRepairBlock* block = blockOf(unit);
  const struct {
    uint8_t masterId;
    int32_t result;
    float usedAfter;
  } cases[] = {
      {largeLaserId, 1, 47.0f}, // 5 tons: no room
      {missileId, 0, 50.0f},    // 2 tons and 1 of ammunition: exactly the room left
      {smallLaserId, 1, 50.0f}, // nothing left
  };
  for (auto c : cases) {
    messages.clear();
    EXPECT_EQ(block->installComponent(c.masterId), c.result) << int(c.masterId);
    EXPECT_FLOAT_EQ(unit->usedTonnage, c.usedAfter) << int(c.masterId);
    ASSERT_EQ(messages.size(), c.result == 1 ? 1u : 0u);
    if (c.result == 1) {
      EXPECT_EQ(messages[0], "There is insufficient room for the component.");
    }
  }
  EXPECT_EQ(pieces(unit, missileId), 1);
  EXPECT_EQ(pieces(unit, ammoId), 1);
  EXPECT_EQ(pieces(unit, largeLaserId), 0);
  EXPECT_EQ(unit->deployed, 0); // the unit left its slot before the fitting
  EXPECT_EQ(log.dropSlots[2].vorn, nullptr);
  // The fitted piece is in the list and can be taken out again.
  select(unit);
  EXPECT_EQ(block->listLength[VornRepairBlock::listMedium], 1);
}

} // namespace

namespace {

using namespace repairtest;

class RepairSampleArt : public RepairBlockFixture {};

// The pixels of an art file of the sample data, as a port.
lPort* sampleArt(const char* name) {
  auto* port = new lPort;
  EXPECT_EQ(port->init(name), 0) << name;
  return port;
}

bool drawnAt(const lPort* port, const lPort* art, int32_t x0, int32_t y0) {
  for (int32_t y = 0; y < art->height(); ++y)
    for (int32_t x = 0; x < art->width(); ++x) {
      const uint8_t pixel = art->bits()[y * art->width() + x];
      if (pixel != 255 && port->bits()[(y0 + y) * port->width() + x0 + x] != pixel)
        return false;
    }
  return true;
}

TEST_F(RepairSampleArt, ABlockOfTheSampleDataShowsItsButtonsTracksAndEmptyPilotBox) {
  const std::string art = (testsupport::sampleDataFolder() / "data/art").string() + "/";
  ASSERT_LT(art.size(), sizeof artPath);
  std::strcpy(artPath, art.c_str());
  delete logView.repairBackground;
  logView.repairBackground = sampleArt("logart\\lsrupm00.tga");
  const char* buttons[6] = {"lsrupm03", "lsrupm01", "lsrupm04", "lsrupm02", "lsrupm06", "lsrupm07"};
  for (int32_t i = 0; i < 6; ++i) {
    delete logView.repairArt[i];
    logView.repairArt[i] = sampleArt((std::string("logart\\") + buttons[i] + ".tga").c_str());
  }
  LogVorn* unit = readyVorn({{smallLaserId, 1}});
  unit->armor[3][1] = 2;
  logView.repairScreen->selectedVorn = unit;
  blockOf(unit)->drawBackground(0, nullptr);

  lPort* port = readyAreaPort();
  lPort* replace = sampleArt("logart\\lsrupm03.tga"); // a damaged laser: enabled
  lPort* repair = sampleArt("logart\\lsrupm02.tga");  // armour missing: enabled
  lPort* noPilot = sampleArt("logart\\lsrupm10.tga");
  lPort* engineTrack = sampleArt("logart\\lsrupm13.tga");
  EXPECT_TRUE(drawnAt(port, replace, 234, 3));
  EXPECT_TRUE(drawnAt(port, repair, 234, 23));
  EXPECT_TRUE(drawnAt(port, noPilot, 6, 33));
  // The engine track's left end shows before the filled part starts at 236.
  lPort* clipped = new lPort;
  ASSERT_EQ(clipped->init(2, engineTrack->height(), true), 0);
  for (int32_t y = 0; y < engineTrack->height(); ++y)
    for (int32_t x = 0; x < 2; ++x)
      clipped->bits()[y * 2 + x] = engineTrack->bits()[y * engineTrack->width() + x];
  EXPECT_TRUE(drawnAt(port, clipped, 234, 97));
  for (lPort* p : {replace, repair, noPilot, engineTrack, clipped})
    delete p;
}

} // namespace

namespace {

using namespace repairtest;

class RepairPilotBox : public RepairBlockFixture {};

TEST_F(RepairPilotBox, HealthPipsCountWholePointsOfHealthFromNoneToSix) {
  LogVorn* unit = readyVorn();
  LogWarrior* pilot = assignedPilot("Delta");
  unit->pilotFromRoster = 1;
  unit->pilotIndex = 0;
  logView.repairScreen->selectedVorn = unit;
  const struct {
    float health;
    int32_t pips;
  } cases[] = {{6.0f, 6}, {3.5f, 3}, {0.0f, 0}, {9.0f, 6}, {-2.0f, 0}, {NAN, 0}};
  lPort* port = readyAreaPort();
  for (auto c : cases) {
    pilot->health = c.health;
    blockOf(unit)->drawBackground(0, nullptr);
    int32_t pips = 0;
    for (int32_t i = 0; i < 8; ++i)
      if (port->bits()[34 * port->width() + 12 + 3 * i] == 207 &&
          port->bits()[35 * port->width() + 13 + 3 * i] == 238)
        ++pips;
    EXPECT_EQ(pips, c.pips) << c.health;
  }
}

} // namespace

namespace {

using namespace repairtest;

std::vector<std::pair<std::string, int32_t>> speeches;

class RepairDrags : public RepairBlock {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RepairBlock::SetUp());
    speeches.clear();
    purchaseSpeechHook = [](const char* name, int32_t packet) {
      speeches.emplace_back(name != nullptr ? name : "", packet);
    };
    showCursor(1);
  }
  void TearDown() override {
    purchaseSpeechHook = nullptr;
    RepairBlock::TearDown();
  }
  // The icon is where the mouse is, less 15, with the given size.
  void expectIconAt(int32_t x, int32_t y, int32_t size) {
    DragIcon* icon = logView.dragIcon;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->globalX(), x - 15);
    EXPECT_EQ(icon->globalY(), y - 15);
    ASSERT_NE(icon->lport(), nullptr);
    EXPECT_EQ(icon->lport()->width(), size);
    EXPECT_EQ(icon->lport()->height(), size);
  }
  uint8_t iconPixel(int32_t x, int32_t y) const {
    const lPort* port = logView.dragIcon->lport();
    return port->bits()[size_t(y) * size_t(port->width()) + size_t(x)];
  }
};

// Every drag out of a block shows its own picture under the mouse and follows it; the
// component, unit and vehicle drags hide the cursor until the drop, the pilot's speaks.
TEST_F(RepairDrags, EachDragCarriesItsPictureAndEndsWithTheCursorBack) {
  LogVorn* unit = readyVorn({{pulseLaserId, 0}});
  VornRepairBlock* block = blockOf(unit);
  select(unit);
  LogWarrior* pilot = assignedPilot("Alpha");
  pilot->audioFile = static_cast<char*>(logMalloc(8));
  std::strcpy(pilot->audioFile, "alpha");
  unit->pilotFromRoster = 1;
  unit->pilotIndex = log.assignedWarriors->getWarriorIndex(pilot);
  block->drawBackground(0, nullptr);

  struct Case {
    const char* what;
    int32_t x, y; // of the block
    bool hidesCursor;
  };
  const Case cases[] = {
      {"component", 320, 17 + 12 + 2, true},
      {"unit", 150, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    send(block, aEventLeftDown, c.x, c.y);
    ASSERT_NO_FATAL_FAILURE(expectIconAt(block->globalX() + c.x, block->globalY() + c.y, 32));
    EXPECT_EQ(cursorHidden, c.hidesCursor ? -1 : 0);
    sendAt(block, aEventMouseMove, 400, 300);
    ASSERT_NO_FATAL_FAILURE(expectIconAt(400, 300, 32));
    sendAt(block, aEventLeftUp, elsewhereX, elsewhereY);
    EXPECT_EQ(logView.dragIcon, nullptr);
    EXPECT_EQ(cursorHidden, 0);
  }
  EXPECT_TRUE(speeches.empty());

  // The component's picture is framed in colour 234.
  send(block, aEventLeftDown, 320, 17 + 12 + 2);
  ASSERT_NE(logView.dragIcon, nullptr);
  EXPECT_EQ(iconPixel(0, 0), 234);
  EXPECT_EQ(iconPixel(31, 31), 234);
  sendAt(block, aEventLeftUp, elsewhereX, elsewhereY);

  // The pilot's icon is his portrait area of the row as it was when he was picked up; he
  // speaks when picked up and again when back in the roster.
  lPort* ready = readyPane->getDisplayPort();
  const uint8_t portraitCorner = ready->bits()[size_t(37) * size_t(ready->width()) + 5];
  send(block, aEventLeftDown, 50, 60);
  ASSERT_NO_FATAL_FAILURE(expectIconAt(block->globalX() + 50, block->globalY() + 60, 32));
  EXPECT_EQ(iconPixel(0, 0), portraitCorner);
  EXPECT_EQ(cursorHidden, 0);
  EXPECT_EQ(speeches, (std::vector<std::pair<std::string, int32_t>>{{"alpha", 10}}));
  sendAt(block, aEventLeftUp, inventoryX, inventoryY);
  EXPECT_EQ(logView.dragIcon, nullptr);
  EXPECT_EQ(speeches, (std::vector<std::pair<std::string, int32_t>>{{"alpha", 10}, {"alpha", 2}}));
  EXPECT_EQ(pilot->assigned, 0);

  // The vehicle's icon is 30 pixels square in its frame.
  LogVehicle* vehicle = readyVehicle();
  logView.repairScreen->selectedVorn = nullptr;
  logView.repairScreen->selectedVehicle = vehicle;
  VehicleRepairBlock* vehicleBlock = blockOf(vehicle);
  send(vehicleBlock, aEventLeftDown, 100, 50);
  ASSERT_NO_FATAL_FAILURE(
      expectIconAt(vehicleBlock->globalX() + 100, vehicleBlock->globalY() + 50, 30));
  EXPECT_EQ(iconPixel(0, 0), 234);
  EXPECT_EQ(iconPixel(29, 29), 234);
  EXPECT_EQ(cursorHidden, -1);
  sendAt(vehicleBlock, aEventMouseMove, 420, 310);
  ASSERT_NO_FATAL_FAILURE(expectIconAt(420, 310, 30));
  sendAt(vehicleBlock, aEventLeftUp, elsewhereX, elsewhereY);
  EXPECT_EQ(logView.dragIcon, nullptr);
  EXPECT_EQ(cursorHidden, 0);
}

} // namespace
