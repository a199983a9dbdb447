/*
 * Builds a small purchase screen over a loaded sample campaign and feeds mouse events into it, so
 * that tests can buy through the real rows and dialog. SetUp saves program globals, points them at
 * sample data and recording hooks, and then loads the campaign; TearDown puts them back, taking
 * the screen apart before the campaign. showOffers gives one kind of row a fresh port and has the
 * rows paint into it, and rowImage reads the pixels back from that port as text. The rows belong
 * to the campaign's records, so the panes here merely borrow them and must let go before being
 * destroyed.
 */
#include "PurchaseFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/LogisticsScreenHooks.h"
#include "draw/KitPane.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseRowArt.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/ReusableDialog.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiClock.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aTimerManager.h"
#include "mission/ScenarioFolders.h"
#include "support/SampleData.h"
#include "world/MasterComponent.h"

namespace purchasetest {

namespace {

// Lives at namespace scope because the lambda handed to setGuiClock captures nothing. Each SetUp
// puts it back to 1000 and nothing moves it during a test.
int64_t clockNow = 1000;
// Owned here: made in SetUp, and deleted in TearDown after guiTimerManager has let go of it.
aTimerManager* timers = nullptr;

// Indexed by tab number, like the screen's rowBackgrounds, not by PurchaseRowKind.
const char* const rowBackgroundNames[4] = {"logart\\lspbim00.tga", "logart\\lspbip00.tga",
                                           "logart\\lspbic00.tga", "logart\\lspbiv00.tga"};
// Offer ports are stored by tab while tests speak of row kinds, so every port lookup goes through
// this table. Its order must follow the values of PurchaseRowKind.
constexpr int32_t tabOfKind[purchaseRowKinds] = {tabVorns, tabVehicles, tabComponents, tabPilots};

// Gives nullptr for an index outside the list and, through dynamic_cast, for a row of another type
// or a record without a row. With three rows, n = 3 gives nullptr, so tests check the result
// before using it.
template <typename Row> Row* rowAt(const std::vector<LogWidget*>& rows, int32_t n) {
  return n >= 0 && n < int32_t(rows.size()) ? dynamic_cast<Row*>(rows[size_t(n)]) : nullptr;
}

// Collects the rows by walking the campaign's own lists, so index n means the same row here, in
// showOffers and in rowImage. A missing offer list gives an empty result.
std::vector<LogWidget*> rowsOf(const Logistics& log, PurchaseRowKind kind) {
  std::vector<LogWidget*> rows;
  switch (kind) {
  case purchaseRowVorn:
    for (PurVorn* m = log.vornOffer != nullptr ? log.vornOffer->head : nullptr; m != nullptr;
         m = m->next)
      rows.push_back(m->row);
    break;
  case purchaseRowVehicle:
    for (PurVehicle* v = log.vehicleOffer != nullptr ? log.vehicleOffer->head : nullptr;
         v != nullptr; v = v->next)
      rows.push_back(v->row);
    break;
  case purchaseRowComponent:
    for (_LogInventoryItem* i = log.purchaseInventory != nullptr ? log.purchaseInventory->firstItem
                                                                 : nullptr;
         i != nullptr; i = i->next)
      rows.push_back(i->purchaseRow);
    break;
  default:
    // Pilots with a nonzero status are left out and take no index: if the first has status 1, row
    // 0 is the second pilot.
    for (PurPilotData* p = log.pilotOffer != nullptr ? log.pilotOffer->head : nullptr; p != nullptr;
         p = p->next)
      if (p->status == 0)
        rows.push_back(p->row);
  }
  return rows;
}

} // namespace

void PurchaseFixture::SetUpTestSuite() { loadSampleFonts(fontColumnCount, true); }
void PurchaseFixture::TearDownTestSuite() { freeSampleFonts(); }

// A failed assertion returns early, but googletest still calls TearDown, so what is made here has
// to be recognisable there as made or not made.
void PurchaseFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(openScreen());
  useFonts(fonts->table);
  const std::string data = testsupport::sampleDataFolder().string();
  savedFolders = useDataFolder(data);
  savedArt = artPath;
  std::snprintf(artPath, sizeof artPath, "%s/data/art/", data.c_str());
  savedSave = savePath;
  savedTemp = saveTempPath;
  savePath = data + "/data/save/";
  saveTempPath = temp.path.string() + "/";
  savedHeapSize = LogisticsHeapSize;
  // Set before log.init() and put back in TearDown.
  LogisticsHeapSize = 16777215;
  LoadStringTable((data + "/data/strings.txt").c_str());
  play.scenarioNames = {"sample1", "sample2", "sample3"};
  play.scenarioId = 0;
  savedMission = mission;
  mission = &play;
  play.loadComponentMasterList();
  savedPoints = ResourcePoints;

  clockNow = 1000;
  setGuiClock([] { return clockNow; });
  timers = new aTimerManager;
  ASSERT_EQ(timers->Init(), 0);
  guiTimerManager = timers;
  sounds.clear();
  speeches.clear();
  // The hooks record instead of playing, which lets tests compare exact sequences of sounds. Both
  // lists are emptied first because they outlive a single test.
  lSoundHook = [](int32_t bite) { sounds.push_back(bite); };
  purchaseSpeechHook = [](const char* name, int32_t packet) {
    speeches.emplace_back(name != nullptr ? name : "", packet);
  };
  // The drag states are globals, so a drag left unfinished by one test would otherwise still be on
  // in the next.
  for (PurchaseDrag& drag : purchaseDrags)
    drag = PurchaseDrag{};
  ASSERT_NO_FATAL_FAILURE(openScreenWindow());

  installControllerWidgetHooks();
  installPurchaseRowHooks();
  // The row hooks go in before the campaign loads. An item that already has a row keeps it, so a
  // repeated call neither leaks a row nor invalidates a pointer to it.
  logisticsScreenHooks.makeComponentRows = [](_LogInventoryItem* item, int32_t) {
    if (item->purchaseRow == nullptr)
      item->purchaseRow = makeCompPurchaseRow(item);
  };
  ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  // Set once init has succeeded, so that TearDown destroys the controller just in that case.
  started = true;
  makeScreen();
  log.currentScreenId = logScreenPurchase;
  log.currentMissionIndex = 0;
  ASSERT_EQ(log.loadCampaign("start0", ".pkk", 0, 0), 0) << logisticsErrorText();
  // Enough for a few of anything on offer; the refusals set their own.
  ResourcePoints = 5000000;
}

// Undoes SetUp. The screen goes before log.destroy(), because the panes hold rows that belong to
// the campaign's records.
void PurchaseFixture::TearDown() {
  if (controllerWidgets.purchaseDialog != nullptr && guiInput.grab != nullptr)
    guiRelease();
  deleteScreen();
  if (started)
    log.destroy();
  started = false;
  logisticsScreenHooks = LogisticsScreenHooks{};
  // These globals can still name a row or item of the campaign just destroyed, so they are cleared
  // before another test reads them.
  globalVornPurchaseBlock = nullptr;
  globalVehicleBlockPtr = nullptr;
  globalPilotPurchaseBlock = nullptr;
  globalItemPtr = nullptr;
  closeScreenWindow();
  lSoundHook = nullptr;
  purchaseSpeechHook = nullptr;
  guiTimerManager = nullptr;
  delete timers;
  timers = nullptr;
  setGuiClock(nullptr);
  ResourcePoints = savedPoints;
  freeMasterComponentList();
  UnloadStringTable();
  mission = savedMission;
  LogisticsHeapSize = savedHeapSize;
  savePath = savedSave;
  saveTempPath = savedTemp;
  // artPath is a fixed character array, unlike the save paths, so it is restored by a bounded
  // copy.
  std::snprintf(artPath, sizeof artPath, "%s", savedArt.c_str());
  restoreFolders(savedFolders);
  closeScreen();
}

// Fills in by hand the parts of a PurchaseScreen that the rows use: two panes, four backgrounds
// and the link from logView.
void PurchaseFixture::makeScreen() {
  screen = new PurchaseScreen;
  ASSERT_NE(screen, nullptr);
  // The qualified name runs the base class's init and passes over any that PurchaseScreen has
  // itself.
  ASSERT_EQ(screen->lObject::init(0, 0, 640, 480, nullptr, nullptr), 0);
  screenWindow->addChild(screen);
  screen->inventoryPane = new ScrollPane;
  ASSERT_EQ(screen->inventoryPane->init(8, 107, 184, 269), 0);
  screen->offerPane = new ScrollPane;
  ASSERT_EQ(screen->offerPane->init(211, 17, 426, 460), 0);
  screen->addChild(screen->inventoryPane);
  screen->addChild(screen->offerPane);
  for (int32_t tab = 0; tab < 4; ++tab)
    screen->rowBackgrounds[tab] = loadRowArt(rowBackgroundNames[tab]);
  logView.purchaseScreen = screen;
  // Ports another suite's view left behind went with its heap.
  for (lPort*& port : logView.inventoryPorts)
    port = nullptr;
}

void PurchaseFixture::deleteScreen() {
  if (screen == nullptr)
    return;
  // The rows belong to their records: out of the pane before the pane goes.
  for (ScrollPane* pane : {screen->offerPane, screen->inventoryPane})
    while (pane->numberOfChildren() > 0)
      pane->removeChild(pane->child(0));
  // The inventory tabs' ports are the view's: they leave the pane and go with the screen.
  screen->inventoryPane->setDisplayPort(nullptr, false, true);
  for (lPort*& port : logView.inventoryPorts)
    freeArt(port);
  for (int32_t tab = 0; tab < 4; ++tab) {
    freeArt(screen->rowBackgrounds[tab]);
    freeArt(screen->offerPorts[tab]);
  }
  // Walks the addresses of the members, so each pane pointer in the screen is null, not dangling,
  // when screen->destroy() runs below.
  for (ScrollPane** pane : {&screen->inventoryPane, &screen->offerPane}) {
    screen->removeChild(*pane);
    // The rows belong to their records, which delete them.
    detachChildren(*pane);
    (*pane)->destroy();
    delete *pane;
    *pane = nullptr;
  }
  logView.purchaseScreen = nullptr;
  // The panes' rebuilds leave the inventory ports in the view; they go with this test's heap.
  for (lPort*& port : logView.inventoryPorts)
    port = nullptr;
  // A drag icon left over goes with the screen it sits on.
  logView.dragIcon = nullptr;
  screen->destroy();
  delete screen;
  screen = nullptr;
}

// Looks through logView instead of the fixture's member, which lets it be static. The result is
// null without a screen, or for a kind whose port has not been made.
lPort* PurchaseFixture::portOf(PurchaseRowKind kind) {
  PurchaseScreen* shown = logView.purchaseScreen;
  return shown != nullptr ? shown->offerPorts[tabOfKind[kind]] : nullptr;
}

// Can be called again for the same or another kind: the pane is emptied and the old port freed
// first.
void PurchaseFixture::showOffers(PurchaseRowKind kind) {
  ScrollPane* pane = screen->offerPane;
  while (pane->numberOfChildren() > 0)
    pane->removeChild(pane->child(0));
  const std::vector<LogWidget*> rows = rowsOf(log, kind);
  lPort*& port = screen->offerPorts[tabOfKind[kind]];
  freeArt(port);
  port = new lPort;
  // Each row takes 112 lines, and the port is never shorter than the pane's 460. Three rows need
  // 336 and get 460; five get 560.
  ASSERT_EQ(port->init(410, std::max<int32_t>(112 * int32_t(rows.size()), 460), true), 0);
  VFX_pane_wipe(port->frame(), kind == purchaseRowPilot ? 255 : 16);
  for (int32_t n = 0; n < int32_t(rows.size()); ++n) {
    auto* row = dynamic_cast<PurchaseRow*>(rows[size_t(n)]);
    ASSERT_NE(row, nullptr) << "offer row " << n;
    // The port has to be in place by now, since the row paints its nth strip of it.
    row->drawBackground(n);
    pane->addChild(row);
    row->moveTo(pane->globalX(), pane->globalY() + 112 * n, 1);
    row->ShowGUIWindow(1);
  }
}

// A button flag is set for its press alone, so moves and releases carry both flags as 0.
void PurchaseFixture::send(aObject* target, int32_t type, int32_t x, int32_t y) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  event.leftButton = type == aEventLeftDown ? 1 : 0;
  event.rightButton = type == aEventRightDown ? 1 : 0;
  aDeliverEvent(target, &event);
}

void PurchaseFixture::rightClick(PurchaseRow* row, int32_t x, int32_t y) {
  send(row, aEventRightDown, row->globalX() + x, row->globalY() + y);
  // A press that was taken leaves a grab, and the release goes to its holder. A refused press
  // leaves none, and the row gets the release itself.
  send(guiInput.grab != nullptr ? guiInput.grab : row, aEventRightUp, row->globalX() + x,
       row->globalY() + y);
}

void PurchaseFixture::dragTo(PurchaseRow* row, int32_t screenX, int32_t screenY, int32_t x,
                             int32_t y) {
  send(row, aEventLeftDown, row->globalX() + x, row->globalY() + y);
  // Read once after the press, so the move and the release reach the same object.
  aObject* holder = guiInput.grab != nullptr ? guiInput.grab : row;
  send(holder, aEventMouseMove, screenX, screenY);
  send(holder, aEventLeftUp, screenX, screenY);
}

PurchaseDlg* PurchaseFixture::dialog() const { return controllerWidgets.purchaseDialog; }

bool PurchaseFixture::dialogOpen() const {
  return dialog() != nullptr && dialog()->IsShowing() != 0;
}

bool PurchaseFixture::messageOpen() const {
  return controllerWidgets.messageBox != nullptr && controllerWidgets.messageBox->IsShowing() != 0;
}

std::string PurchaseFixture::messageText() const {
  const char* text =
      controllerWidgets.messageBox != nullptr ? controllerWidgets.messageBox->text() : nullptr;
  return text != nullptr ? text : "";
}

void PurchaseFixture::closeMessage() {
  if (messageOpen())
    controllerWidgets.messageBox->deactivate(0);
}

// The quantity starts at 1, so confirm(2) buys three. The arrow gets a press and a release each
// time, while OK is sent a press alone.
void PurchaseFixture::confirm(int32_t ups) {
  PurchaseDlg* box = dialog();
  ASSERT_TRUE(dialogOpen());
  for (int32_t i = 0; i < ups; ++i) {
    send(box, aEventLeftDown, box->globalX() + 150, box->globalY() + 86);
    send(box, aEventLeftUp, box->globalX() + 150, box->globalY() + 86);
  }
  send(box, aEventLeftDown, box->globalX() + 70, box->globalY() + 136);
}

void PurchaseFixture::cancel() {
  PurchaseDlg* box = dialog();
  ASSERT_TRUE(dialogOpen());
  send(box, aEventLeftDown, box->globalX() + 125, box->globalY() + 136);
}

std::pair<int32_t, int32_t> PurchaseFixture::inventoryPoint() const {
  return {screen->inventoryPane->globalX() + 50, screen->inventoryPane->globalY() + 50};
}

std::pair<int32_t, int32_t> PurchaseFixture::offerPoint() const {
  return {screen->offerPane->globalX() + 50, screen->offerPane->globalY() + 300};
}

// Adds machines until the total is reached and never removes any, so a smaller number than is
// already owned changes nothing. A failed add returns at once instead of looping for ever.
void PurchaseFixture::ownUnits(int32_t units) {
  while (purchaseUnitCount() < units)
    ASSERT_EQ(log.ownedVorns->addVorn("lv0a", 0, 0, 0), 0) << logisticsErrorText();
}

std::string PurchaseFixture::rowImage(PurchaseRowKind kind, int32_t n) const {
  lPort* port = portOf(kind);
  if (port == nullptr || port->height() < 112 * (n + 1))
    return {};
  // Palette indexes in hex, a run of one colour as "cc*count": the rows' flat panels keep
  // the text small while every index stays exact.
  std::string text;
  // Rows lie one below another in a port 410 wide: row 2 starts at byte 224 * 410 = 91840.
  const uint8_t* bits = port->bits() + size_t(112 * n) * 410;
  for (int32_t y = 0; y < 112; ++y) {
    const uint8_t* line = bits + size_t(y) * 410;
    for (int32_t x = 0; x < 410;) {
      // Runs end with the line, so a line of one colour reads "10*410" and a difference stays on
      // its own line of text.
      int32_t run = 1;
      while (x + run < 410 && line[x + run] == line[x])
        ++run;
      char cell[16];
      if (run > 2)
        std::snprintf(cell, sizeof cell, "%02x*%d ", line[x], run);
      else
        std::snprintf(cell, sizeof cell, "%02x ", line[x]);
      text += run > 2 ? cell : std::string(cell);
      // A run of two is written out twice, "10 10", and the star form begins at three.
      if (run <= 2 && run == 2)
        text += cell;
      x += run;
    }
    // Turns the space after the last cell into the line break.
    text.back() = '\n';
  }
  return text;
}

// This and the three lookups below walk the campaign's list afresh on each call, so they follow
// its current state and give nullptr when there is no such row.
VornPurchaseBlock* PurchaseFixture::vornRow(int32_t n) const {
  return rowAt<VornPurchaseBlock>(rowsOf(log, purchaseRowVorn), n);
}
VehiclePurchaseBlock* PurchaseFixture::vehicleRow(int32_t n) const {
  return rowAt<VehiclePurchaseBlock>(rowsOf(log, purchaseRowVehicle), n);
}
CompPurchaseBlock* PurchaseFixture::compRow(int32_t n) const {
  return rowAt<CompPurchaseBlock>(rowsOf(log, purchaseRowComponent), n);
}
PilotPurchaseBlock* PurchaseFixture::pilotRow(int32_t n) const {
  return rowAt<PilotPurchaseBlock>(rowsOf(log, purchaseRowPilot), n);
}

} // namespace purchasetest
