/*
 * Builds a small logistics state in which the repair blocks can be driven by events and their
 * results read back. SetUp fills the component table first, then the lists, prices, art, screen
 * and panes. The helpers put units, pilots and stock into that state, and the blocks they make
 * read it through globals such as globalLogPtr, logView and ResourcePoints. Those globals outlive
 * a test while the log member does not, so TearDown clears the pointers and frees what SetUp
 * allocated.
 */
#include "RepairBlockFixture.h"

#include <cstring>
#include <filesystem>

#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogWarrior.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"

namespace repairtest {

namespace {

// Needs MasterComponentList allocated and an id below masterComponentRows. The row is cleared
// first, so fields not set here keep their cleared values, and the reference lets weapon() add its
// own fields.
MasterComponent& row(uint8_t id, int32_t form, float tons) {
  MasterComponent& r = MasterComponentList[id];
  r.clear();
  r.masterID = id;
  r.form = form;
  r.tonnage = tons;
  r.cost = 10;
  r.combatValue = 100.0f;
  std::snprintf(r.name, sizeof r.name, "Part %d", id);
  return r;
}

// An ammo of 0 means the weapon uses none; readyVorn tests the same field to decide whether to add
// a load.
void weapon(uint8_t id, int32_t form, float tons, float damage, float range, int32_t ammo = 0) {
  MasterComponent& r = row(id, form, tons);
  r.special2 = damage;
  r.special3 = 1.0f;
  r.range[2] = range;
  r.ammoMasterID = ammo;
}

// The caller owns the port. One byte is one pixel, so the fill covers width times height bytes.
lPort* filledPort(int32_t width, int32_t height, uint8_t colour) {
  auto* port = new lPort;
  port->init(width, height, true);
  std::memset(port->bits(), colour, size_t(width) * size_t(height));
  return port;
}

} // namespace

void RepairBlockFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
  messages.clear();
  freeMasterComponentList();
  MasterComponentList = new MasterComponent[masterComponentRows];
  NumMasterComponents = masterComponentRows;
  row(sensorId, SensorsForm, 1.0f);
  row(actuatorId, ActuatorForm, 1.0f);
  row(engineId, EngineForm, 10.0f);
  row(ammoId, AmmoForm, 1.0f);
  weapon(largeLaserId, EnergyWeaponForm, 5.0f, 8.0f, 300.0f);
  weapon(missileId, MissileWeaponForm, 2.0f, 6.0f, 120.0f, ammoId);
  weapon(smallLaserId, EnergyWeaponForm, 0.5f, 3.0f, 50.0f);
  weapon(pulseLaserId, EnergyWeaponForm, 1.0f, 5.0f, 60.0f);

  // The blocks find the logistics state through this pointer, so it must be set before a test
  // makes any.
  globalLogPtr = &log;
  log.roster = new LogWarriorList;
  log.assignedWarriors = new LogWarriorList;
  log.ownedVorns = new LogVornList;
  log.readyVorns = new LogVornList;
  log.ownedVehicles = new LogVehicleList;
  log.readyVehicles = new LogVehicleList;
  log.inventory = new InventoryList;
  log.currentScreenId = logScreenRepair;
  // Prices are per armour point, per structure point and per engine level: 57 armour points cost
  // 114.
  log.armorRepairCost = 2;
  log.internalRepairCost = 5;
  log.engineRepairCost = 100;
  ResourcePoints = 100000;
  logisticsScreenHooks.messageBox = [](const char* text) { messages.push_back(text); };

  std::filesystem::create_directories(folder.path / "logart");
  // The scroll bars' art.
  writeArt("logart/scroll.tga", fronttest::tgaFilled(13, 4, 60));
  for (const char* arrow : {"supbup", "sdnbup", "lscsb03", "lscsb04"})
    writeArt(std::string("logart/") + arrow + ".tga", fronttest::tgaFilled(13, 16, 61));
  logView.repairScreen = new RepairScreen;
  readyPane = new ScrollPane;
  ASSERT_EQ(readyPane->init(211, 17, 426, 460), 0);
  // Room for four block rows of 112 pixels, one under the other.
  readyPane->setDisplayPort(filledPort(413, 112 * 4, 16), true, true);
  inventoryPane = new ScrollPane;
  ASSERT_EQ(inventoryPane->init(8, 107, 184, 269), 0);
  logView.repairScreen->readyPane = readyPane;
  logView.repairScreen->inventoryPane = inventoryPane;
  // The art shared by the blocks: the row background and the buttons' pictures.
  logView.repairBackground = filledPort(410, 112, 17);
  // Colours 30 to 35, a different one for each picture, so a painted pixel tells which was drawn.
  for (int32_t i = 0; i < 6; ++i)
    logView.repairArt[i] = filledPort(65, 15, uint8_t(30 + i));
  writeArt("logart/lsrupm05.tga", fronttest::tgaFilled(8, 9, 44));
  // Colours 51 to 53; the skill bar test looks for 51 as the body of an empty track.
  for (int32_t track = 11; track <= 13; ++track)
    writeArt("logart/lsrupm" + std::to_string(track) + ".tga",
             fronttest::tgaFilled(65, 6, uint8_t(track + 40)));
  // Reset for each test, since a test may narrow the range to nothing.
  MinPilotSkill = 0.0f;
  MaxPilotSkill = 100.0f;
}

void RepairBlockFixture::TearDown() {
  logisticsScreenHooks = LogisticsScreenHooks{};
  refitBlock = nullptr;
  repairDrag = RepairDragState{};
  delete log.readyVorns;
  delete log.ownedVorns;
  delete log.readyVehicles;
  delete log.ownedVehicles;
  delete log.assignedWarriors;
  delete log.roster;
  delete log.inventory;
  globalLogPtr = nullptr;
  // Cleared before the panes are freed, so the screen holds no dangling pointer when it is deleted
  // in turn.
  logView.repairScreen->readyPane = nullptr;
  logView.repairScreen->inventoryPane = nullptr;
  delete readyPane;
  delete inventoryPane;
  delete logView.repairScreen;
  delete logView.repairBackground;
  for (lPort*& art : logView.repairArt) {
    delete art;
    art = nullptr;
  }
  logView = LogisticsView{};
  freeMasterComponentList();
  FrontendFixture::TearDown();
}

// The engine level is stored as the hit value of the engine item. The tonnage fields are fixed and
// do not grow with the components given: 20 of 50 tons are free either way.
LogVorn* RepairBlockFixture::readyVorn(std::vector<std::pair<uint8_t, uint8_t>> components,
                                       uint8_t engineLevel) {
  auto* unit = new LogVorn;
  unit->curTonnage = 50.0f;
  unit->usedTonnage = 30.0f;
  unit->weaponTonnage = 10.0f;
  unit->assigned = 1;
  unit->nameIndex = 3;
  for (auto& armor : unit->armor)
    armor[0] = armor[1] = 20;
  for (auto& internal : unit->internal)
    internal[0] = internal[1] = 10;
  unit->components = new InventoryList;
  int32_t order = 1;
  // Numbers the stats in the order added: with one missile the engine gets 1, the missile 2 and
  // its ammunition 3.
  auto add = [&](uint8_t id, uint8_t hit) {
    _LogInventoryStat* stat = unit->components->createStat(order++, hit, 0, 0, 1, 1, statNotPlaced);
    unit->components->addItem(id, stat, -1);
  };
  add(engineId, engineLevel);
  for (auto [id, hit] : components) {
    add(id, hit);
    if (MasterComponentList[id].ammoMasterID != 0)
      add(ammoId, 0);
  }
  // Appended, as the Ready Area keeps its order.
  LogVorn** link = &log.readyVorns->head;
  // Walks the links rather than the nodes, so an empty list needs no special case: the unit is
  // then written to head itself.
  while (*link != nullptr)
    link = &(*link)->next;
  *link = unit;
  ++log.readyVorns->count;
  // Made last because the block takes its knob positions from the unit as it stands. A test that
  // changes armour or structure afterwards has to delete the block and make it again.
  unit->repairBlock = makeVornRepairBlock(unit);
  return unit;
}

LogVehicle* RepairBlockFixture::readyVehicle() {
  auto* vehicle = new LogVehicle;
  vehicle->assigned = 1;
  vehicle->curTonnage = 20.0f;
  LogVehicle** link = &log.readyVehicles->head;
  while (*link != nullptr)
    link = &(*link)->next;
  *link = vehicle;
  ++log.readyVehicles->count;
  vehicle->repairBlock = makeVehicleRepairBlock(vehicle);
  return vehicle;
}

// The pilot is assigned but sits in no unit; the caller seats him through pilotFromRoster and
// pilotIndex.
LogWarrior* RepairBlockFixture::assignedPilot(const char* callsign) {
  auto* pilot = new LogWarrior;
  pilot->callsign = static_cast<char*>(logMalloc(std::strlen(callsign) + 1));
  std::strcpy(pilot->callsign, callsign);
  std::snprintf(pilot->profileFileName, sizeof pilot->profileFileName, "%s", callsign);
  pilot->assigned = 1;
  log.assignedWarriors->addWarrior(pilot, 1);
  return pilot;
}

// Gives null when the unit has no block or one of another type.
VornRepairBlock* RepairBlockFixture::blockOf(LogVorn* unit) {
  return dynamic_cast<VornRepairBlock*>(unit->repairBlock);
}

VehicleRepairBlock* RepairBlockFixture::blockOf(LogVehicle* vehicle) {
  return dynamic_cast<VehicleRepairBlock*>(vehicle->repairBlock);
}

// Keeps an entry that has run out (0) apart from no entry at all (-1).
int32_t RepairBlockFixture::stockCount(uint8_t masterId) {
  const int32_t index = log.inventory->getIndexFromMasterID(masterId);
  _LogInventoryItem* item = index >= 0 ? log.inventory->getItemInfo(index) : nullptr;
  return item != nullptr ? item->count : -1;
}

// Sets the total rather than adding to it: the count of the entry is overwritten after addItem, so
// stock(id, 1) leaves 1 whatever was there.
void RepairBlockFixture::stock(uint8_t masterId, int32_t count) {
  _LogInventoryStat* stat = log.inventory->createStat(0, 0, 0, 0, 1, 1, statNotPlaced);
  log.inventory->addItem(masterId, stat, -1);
  log.inventory->getItemInfo(log.inventory->getIndexFromMasterID(masterId))->count = count;
}

// Unlike stockCount, a component the unit lacks counts as 0.
int32_t RepairBlockFixture::pieces(LogVorn* unit, uint8_t masterId) {
  return unit->components->getItemCount(masterId);
}

} // namespace repairtest
