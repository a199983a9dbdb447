/*
 * Puts the whole logistics controller on generated sample data in a temporary folder, so that
 * inventory row tests can drag rows and then inspect lists, points, sounds and messages. SetUp
 * saves the program's globals, points them at the folder and at the fixture's own mission,
 * installs the hooks and loads the campaign; TearDown undoes this even after a failed start. A
 * test then opens a screen, and mouse events go straight to a row's handler or to whoever has
 * grabbed the mouse. Bites collect in one shared list that takeSounds empties, so each check sees
 * only what happened since the last take.
 */
#include "frontend/InventoryRowsFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/AppFonts.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndNet.h"
#include "frontend/FrontendFixture.h"
#include "frontend/InventoryDrag.h"
#include "frontend/LogisticsView.h"
#include "frontend/ReusableDialog.h"
#include "frontend/ScrollPane.h"
#include "frontend/lSound.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "mission/MissionHooks.h"
#include "mission/ScenarioFolders.h"
#include "support/SampleData.h"
#include "world/MasterComponent.h"

// Declared at global scope, ahead of the namespace: inside rowtest the same declaration would name
// a different function and fail to link.
void installLogisticsViewHooks();

namespace rowtest {

namespace {
// Art of the screens other parts of the program draw (purchase rows, repair blocks); a plain
// stand-in keeps the screens buildable where the data lacks a picture.
const char* const otherArt[] = {
    "lsrupm00", "lsrupm01", "lsrupm02", "lsrupm03", "lsrupm04", "lsrupm05", "lsrupm06", "lsrupm07",
    "lspcb05",  "lspcb06",  "lspcb07",  "lspcb09",  "lspbim00", "lspbip00", "lspbic00", "lspbiv00"};

// Must run after the sample data is written, because it fills only the gaps: a picture that
// already exists in the folder is kept.
void standInArt(const std::filesystem::path& folder) {
  for (const char* name : otherArt) {
    const std::filesystem::path file = folder / "data/art/logart" / (std::string(name) + ".tga");
    if (std::filesystem::exists(file))
      continue;
    const std::vector<uint8_t> bytes = fronttest::tgaFilled(16, 16, 16);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
}

// Outside the class so that the plain function recordSound can reach it. SetUp clears it, which
// keeps one test's bites out of the next.
std::vector<int32_t> sounds;
void recordSound(int32_t bite) { sounds.push_back(bite); }
// Lets the plain hook function read the running test's multiplayer flag. It is null between tests,
// and the answer is then false.
InventoryRowsTest* current = nullptr;
bool multiplayerAnswer() { return current != nullptr && current->multiplayerShown(); }
} // namespace

bool InventoryRowsTest::multiplayerShown() const { return multiplayer; }

// Saves each global just before replacing it, for TearDown to put back. An ASSERT that fails here
// leaves SetUp at once; the test body is then skipped, but TearDown still runs.
void InventoryRowsTest::SetUp() {
  ASSERT_NO_FATAL_FAILURE(openScreen());
  ASSERT_NO_FATAL_FAILURE(openScreenWindow());
  useFonts(fonts->table);
  yellowDropFont = fonts->table[fontRowYellowDrop][0];
  blueDropFont = fonts->table[fontRowBlueDrop][0];
  ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
  standInArt(folder.path);
  savedFolders = useDataFolder(folder.path.string());
  savedArt = artPath;
  std::snprintf(artPath, sizeof artPath, "%s/data/art/", folder.path.c_str());
  savedSave = savePath;
  savedTemp = saveTempPath;
  savePath = folder.path.string() + "/data/save/";
  // Built from the new savePath, so it has to follow the line above.
  saveTempPath = savePath + "temp/";
  savedHeapSize = LogisticsHeapSize;
  LogisticsHeapSize = 16777215;
  LoadStringTable((folder.path.string() + "/data/strings.txt").c_str());
  savedPoints = ResourcePoints;
  play.scenarioNames = {"sample1", "sample2", "sample3"};
  play.scenarioId = 0;
  savedMission = mission;
  mission = &play;
  play.loadComponentMasterList();
  current = this;
  missionHooks.multiplayer = multiplayerAnswer;
  sounds.clear();
  lSoundHook = recordSound;
  installLogisticsViewHooks();
  ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  // Set only once init has succeeded, so TearDown does not destroy a controller that never
  // started.
  started = true;
  log.currentMissionIndex = 0;
  ASSERT_EQ(log.loadCampaign("start0", ".pkk", 0, 0), 0) << logisticsErrorText();
}

void InventoryRowsTest::TearDown() {
  // A test that stops between press and release leaves the mouse grabbed. The grab is let go
  // before the controller is destroyed.
  if (guiInput.grab != nullptr)
    guiRelease();
  if (started)
    log.destroy();
  logisticsScreenHooks = LogisticsScreenHooks{};
  frontEndChatLine = nullptr;
  missionHooks.multiplayer = nullptr;
  current = nullptr;
  lSoundHook = nullptr;
  // Resets all four drags to their default state, so an unfinished one cannot carry over into the
  // next test.
  vornDrag = pilotDrag = compDrag = vehicleDrag = RowDrag{};
  freeMasterComponentList();
  UnloadStringTable();
  ResourcePoints = savedPoints;
  mission = savedMission;
  LogisticsHeapSize = savedHeapSize;
  savePath = savedSave;
  saveTempPath = savedTemp;
  std::snprintf(artPath, sizeof artPath, "%s", savedArt.c_str());
  restoreFolders(savedFolders);
  yellowDropFont = blueDropFont = nullptr;
  closeScreenWindow();
  closeScreen();
}

void InventoryRowsTest::showPurchase() {
  ASSERT_EQ(setUpPurchaseScreen(0), 0) << logisticsErrorText();
  ASSERT_EQ(log.currentScreenId, logScreenPurchase);
  // Drops the bites of opening the screen; a later takeSounds().back() then speaks of the test's
  // own action.
  takeSounds();
}

void InventoryRowsTest::showRepair() {
  ASSERT_EQ(setUpRepairScreen(0), 0) << logisticsErrorText();
  ASSERT_EQ(log.currentScreenId, logScreenRepair);
  takeSounds();
}

// Calls the handler directly, with no search for the object under the point, so the coordinates
// need not lie on the row. The row must not be null.
void InventoryRowsTest::send(aObject* row, int32_t type, int32_t x, int32_t y) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  row->handleEvent(&event);
}

void InventoryRowsTest::dragTo(aObject* row, bool right, int32_t x, int32_t y) {
  send(row, right ? aEventRightDown : aEventLeftDown, 20, 130);
  send(row, aEventMouseMove, x, y);
  // The release goes to whoever holds the mouse, as the router sends it.
  aObject* holder = guiInput.grab != nullptr ? guiInput.grab : row;
  send(holder, right ? aEventRightUp : aEventLeftUp, x, y);
}

// Results come back by reference because ASSERT macros need a function returning void. The scroll
// bar's width is taken off before halving: a pane 320 wide with a bar of 20 gives x 150 from its
// left edge.
void InventoryRowsTest::middleOf(ScrollPane* pane, int32_t& x, int32_t& y) {
  ASSERT_NE(pane, nullptr);
  x = pane->globalX() + (pane->width() - scrollBarWidth) / 2;
  y = pane->globalY() + 20;
}

// A slot holds both an index and a pointer, and list changes can shift the index. Looking the
// index up must give back the same pointer. A negative index means the slot has no such unit and
// is passed over.
void InventoryRowsTest::expectSlotsSound() const {
  for (const DropSlot& slot : log.dropSlots) {
    if (slot.vornIndex >= 0) {
      LogVorn* unit = nullptr;
      ASSERT_EQ(log.readyVorns->getVornInfo(slot.vornIndex, &unit), 0);
      ASSERT_NE(unit, nullptr);
      EXPECT_EQ(unit, slot.vorn);
      EXPECT_TRUE(unit->deployed);
    }
    if (slot.vehicleIndex >= 0) {
      LogVehicle* vehicle = nullptr;
      ASSERT_EQ(log.readyVehicles->getVehicleInfo(slot.vehicleIndex, &vehicle), 0);
      ASSERT_NE(vehicle, nullptr);
      EXPECT_EQ(vehicle, slot.vehicle);
      EXPECT_TRUE(vehicle->deployed);
    }
  }
}

// Swapping with an empty vector hands over the bites in the order played and leaves the shared
// list empty.
std::vector<int32_t> InventoryRowsTest::takeSounds() {
  std::vector<int32_t> taken;
  taken.swap(sounds);
  return taken;
}

std::string InventoryRowsTest::lastMessage() const {
  const ReusableDialog* box = controllerWidgets.messageBox;
  return box != nullptr && box->text() != nullptr ? box->text() : "";
}

// Four static buffers are used in turn, so a returned pointer holds its text through the next
// three calls and is overwritten by the fourth.
const char* InventoryRowsTest::text(int32_t number) const {
  static char buffer[4][256];
  static int32_t next = 0;
  char* out = buffer[next];
  next = (next + 1) % 4;
  cLoadString(number + languageOffset, out, 256);
  return out;
}

} // namespace rowtest
