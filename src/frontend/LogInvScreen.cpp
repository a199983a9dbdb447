// The ports of the inventory, offer and Ready Area panes, and the rows placed over them.

#include "frontend/LogInvScreen.h"

#include <algorithm>

#include "campaign/Logistics.h"
#include "draw/KitPane.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/PortFill.h"
#include "frontend/PurchaseRows.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"

namespace {

// Builds the tall pictures behind the scrolling lists of the purchase and repair screens and lays
// the record-owned row widgets over them. Inventory and offer ports are cached per tab: the create
// functions rebuild a port, number the rows and have them draw, while the setUp functions build
// one only when its slot is empty, then swap it into the panes and place the rows. A row's index
// times the row height is its place in the port, so numbering, port height and placement must
// agree. Row widgets are only attached and detached here, since the campaign records hold them.
// Nearly every entry point returns quietly when the screens or the logistics data are absent.
constexpr int32_t inventoryPortWidth = 171;
constexpr int32_t inventoryPaneHeight = 269;
constexpr int32_t offerRowHeight = 112;
// Purchase-file positions that get a component row.
constexpr int32_t offerPositions = 38;
constexpr int32_t tabX = 2;
constexpr int32_t tabY = 394;
constexpr int32_t pressedTabX = 196;
constexpr int32_t pressedTabY = 101;

const char* const pressedTabArt[4] = {"logart\\lscdwm.tga", "logart\\lscdwp.tga",
                                      "logart\\lscdwc.tga", "logart\\lscdwv.tga"};

// The port of `rows` rows of `rowHeight`, never shorter than `minimum`; the old one freed.
void rebuildPort(lPort*& port, int32_t width, int32_t rows, int32_t rowHeight, int32_t minimum,
                 uint8_t colour) {
  // A pane still showing the old port would read it after it is freed.
  for (ScrollPane* pane :
       {logView.purchaseScreen != nullptr ? logView.purchaseScreen->inventoryPane : nullptr,
        logView.repairScreen != nullptr ? logView.repairScreen->inventoryPane : nullptr})
    if (pane != nullptr && port != nullptr && pane->getDisplayPort() == port)
      pane->setDisplayPort(nullptr, false, true);
  // The old port goes before the new one is made, so a failed allocation leaves the slot without a
  // picture rather than with a stale one. Only the two inventory panes are unhooked above; a
  // caller whose port is shown by another pane must unhook it first.
  freePort(port);
  // The product is taken in 64 bits and then capped at 32767. With rows of 112, 292 rows give
  // 32704 and fit, while 293 would give 32816 and are cut to 32767. A short list still fills the
  // pane through the minimum.
  const int64_t height = std::max<int64_t>(int64_t(rows) * rowHeight, minimum);
  port = makeFilledPort(width, static_cast<int32_t>(std::min<int64_t>(height, 0x7FFF)), colour);
}

// The ports belong to the view: without its screens (a controller run headless) nothing is
// built that would outlive the heap.
bool viewExists() { return logView.purchaseScreen != nullptr || logView.repairScreen != nullptr; }

lObject* currentScreenObject() { return static_cast<lObject*>(logView.currentScreen); }

// Falls back to the purchase screen's pane whenever the repair screen is not current, even if some
// other screen is. The null test beside the comparison matters, because two null pointers would
// compare equal.
ScrollPane* currentInventoryPane() {
  if (logView.currentScreen == logView.repairScreen && logView.repairScreen != nullptr)
    return logView.repairScreen->inventoryPane;
  if (logView.purchaseScreen != nullptr)
    return logView.purchaseScreen->inventoryPane;
  return nullptr;
}

// Gives a port only when the purchase or repair screen is current. Under any other screen the
// result is null, which makes drawArt do nothing, so tab pictures are not painted over a foreign
// screen.
lPort* currentPort() {
  lObject* screen = currentScreenObject();
  if (screen == nullptr)
    return nullptr;
  return screen == logView.purchaseScreen || screen == logView.repairScreen ? screen->lport()
                                                                            : nullptr;
}

// The null test comes first because an absent screen would otherwise equal an absent current
// screen.
bool purchaseShown() {
  return logView.purchaseScreen != nullptr && logView.currentScreen == logView.purchaseScreen;
}

// The record holds its row as a LogWidget, so the cast crosses over to the lObject side of the
// same object. A missing row or pane is skipped, and a negative depth leaves the row's depth as it
// is.
void placeRow(ScrollPane* pane, LogWidget* widget, int32_t y, int32_t depth = -1) {
  auto* row = dynamic_cast<lObject*>(widget);
  if (pane == nullptr || row == nullptr)
    return;
  pane->addChild(row);
  row->moveTo(0, y, 0);
  row->ShowGUIWindow(1);
  if (depth >= 0)
    row->setDepth(depth);
  row->bringToFront(1);
}

// Steps 1 to 3 of showing a tab: the tab recorded, its pictures drawn, both panes emptied.
ScrollPane* startTab(int32_t tab, int32_t drawTab) {
  if (globalLogPtr != nullptr)
    globalLogPtr->currentInventoryTab = tab;
  if (drawTab != 0)
    LogInvScreen::drawBlankInvInfoBlock(tab);
  // The pressed picture is loaded for this one drawing and freed at once; if loading fails the tab
  // is set up without it. The tab number indexes the art table directly and must be 0 to 3.
  if (lPort* port = currentPort(); port != nullptr) {
    lPort* pressed = new lPort;
    if (pressed != nullptr && pressed->init(pressedTabArt[tab]) == 0)
      drawArt(pressed, port, pressedTabX, pressedTabY);
    freePort(pressed);
  }
  // Both panes are emptied although only the current one is refilled: each record has a single
  // inventory row widget, which serves whichever screen is showing.
  for (ScrollPane* pane :
       {logView.purchaseScreen != nullptr ? logView.purchaseScreen->inventoryPane : nullptr,
        logView.repairScreen != nullptr ? logView.repairScreen->inventoryPane : nullptr})
    if (pane != nullptr)
      detachChildren(pane);
  return currentInventoryPane();
}

// Step 5: both panes show the tab's port, at the top or at the same share of the height.
void finishTab(int32_t tab, int32_t resetScroll) {
  lPort* port = logView.inventoryPorts[tab];
  ScrollPane* shown = currentInventoryPane();
  // Read before the loop hands the panes their port, so the share kept is the one the player was
  // looking at. The same share then goes to both panes.
  const double kept = shown != nullptr ? shown->getScrollPercent() : 0.0;
  for (ScrollPane* pane :
       {logView.purchaseScreen != nullptr ? logView.purchaseScreen->inventoryPane : nullptr,
        logView.repairScreen != nullptr ? logView.repairScreen->inventoryPane : nullptr}) {
    if (pane == nullptr)
      continue;
    pane->setDisplayPort(port, false, true);
    if (resetScroll == 0 && port != nullptr)
      pane->setScrollPos(kept);
  }
}

template <typename Row> Row* rowOf(LogWidget* widget) { return dynamic_cast<Row*>(widget); }

// Takes the height from the first pilot's row and falls back to the common row height when there
// is none or it reports zero. Port size and row placement both use this result, so they stay in
// step. The caller must have checked globalLogPtr.
int32_t pilotRowHeight() {
  LogWarrior* first = globalLogPtr->roster != nullptr ? globalLogPtr->roster->head : nullptr;
  auto* row = first != nullptr ? dynamic_cast<lObject*>(first->inventoryRow) : nullptr;
  return row != nullptr && row->height() > 0 ? row->height() : inventoryRowHeight;
}

// The previous tab's rows must leave before the port changes, or they would stay lying over the
// new tab's picture. Callers check purchaseShown first, as the screen is used here without a test.
void showOffer(int32_t tab) {
  PurchaseScreen* screen = logView.purchaseScreen;
  detachChildren(screen->offerPane);
  screen->offerPane->setDisplayPort(screen->offerPorts[tab], false, true);
}

} // namespace

// Hides each child and takes it out without deleting it, so the rows can be attached again later.
// Child 0 is fetched every time because the list shrinks with each removal; a null child ends the
// loop, which could otherwise spin forever.
void detachChildren(aObject* widget) {
  if (widget == nullptr)
    return;
  while (widget->numberOfChildren() > 0) {
    aObject* child = widget->child(0);
    if (child == nullptr)
      break;
    child->ShowGUIWindow(0);
    widget->removeChild(child);
  }
}

// Copies the art from its top left corner to x, y in the port. Either port may be null, so callers
// can pass art that failed to load.
void drawArt(lPort* art, lPort* port, int32_t x, int32_t y, int32_t transparent) {
  if (art != nullptr && port != nullptr)
    VFX_pane_copy(art->frame(), 0, 0, port->frame(), x, y, transparent);
}

namespace LogInvScreen {

void createVornInvBlock() {
  if (!viewExists() || globalLogPtr == nullptr || globalLogPtr->ownedVorns == nullptr)
    return;
  rebuildPort(logView.inventoryPorts[tabVorns], inventoryPortWidth, globalLogPtr->ownedVorns->count,
              inventoryRowHeight, inventoryPaneHeight, 16);
  int32_t index = 0;
  for (LogVorn* unit = globalLogPtr->ownedVorns->head; unit != nullptr; unit = unit->next)
    if (auto* row = rowOf<VornInventoryBlock>(unit->inventoryRow); row != nullptr) {
      row->rowIndex = index++;
      row->drawBackground();
    } else {
      // A record without a row widget still uses up its number. setUpVornInv places rows by list
      // position, so skipping the number would put every later row one place off its picture.
      ++index;
    }
}

void createVhclInvBlock() {
  if (!viewExists() || globalLogPtr == nullptr || globalLogPtr->ownedVehicles == nullptr)
    return;
  rebuildPort(logView.inventoryPorts[tabVehicles], inventoryPortWidth,
              globalLogPtr->ownedVehicles->count, inventoryRowHeight, inventoryPaneHeight, 16);
  int32_t index = 0;
  for (LogVehicle* vehicle = globalLogPtr->ownedVehicles->head; vehicle != nullptr;
       vehicle = vehicle->next, ++index)
    if (auto* row = rowOf<VehicleInventoryBlock>(vehicle->inventoryRow); row != nullptr) {
      row->rowIndex = index;
      row->drawBackground();
    }
}

void createPilotInvBlock() {
  if (!viewExists() || globalLogPtr == nullptr || globalLogPtr->roster == nullptr)
    return;
  // The port has room for the whole roster, assigned pilots included, although setUpPilotInv may
  // place fewer rows.
  rebuildPort(logView.inventoryPorts[tabPilots], inventoryPortWidth, globalLogPtr->roster->count,
              pilotRowHeight(), inventoryPaneHeight, 16);
  int32_t index = 0;
  for (LogWarrior* pilot = globalLogPtr->roster->head; pilot != nullptr;
       pilot = pilot->next, ++index)
    if (auto* row = rowOf<PilotInventoryBlock>(pilot->inventoryRow); row != nullptr) {
      row->rowIndex = index;
      row->drawBackground();
    }
}

void createCompInvBlock() {
  if (!viewExists() || globalLogPtr == nullptr || globalLogPtr->inventory == nullptr)
    return;
  // Only entries holding pieces get a row; the others are numbered -1.
  int32_t shown = 0;
  // Counted ahead of the numbering because the port's height needs the total. The test must match
  // the one used for numbering below, or rows would fall outside the port.
  for (_LogInventoryItem* item = globalLogPtr->inventory->firstItem; item != nullptr;
       item = item->next)
    if (item->count > 0)
      ++shown;
  rebuildPort(logView.inventoryPorts[tabComponents], inventoryPortWidth, shown, inventoryRowHeight,
              inventoryPaneHeight, 16);
  int32_t index = 0;
  for (_LogInventoryItem* item = globalLogPtr->inventory->firstItem; item != nullptr;
       item = item->next)
    if (auto* row = rowOf<CompInventoryBlock>(item->inventoryRow); row != nullptr) {
      // Empty entries do not use up a number: counts of 4, 0 and 2 give rows 0, -1 and 1. The -1
      // is what makes setUpCompInv leave the entry out.
      row->rowIndex = item->count > 0 ? index++ : -1;
      if (row->rowIndex >= 0)
        row->drawBackground();
    } else if (item->count > 0) {
      // An entry that holds pieces but has no row widget was counted in the height, so it keeps
      // its gap.
      ++index;
    }
}

void setUpVornInv(int32_t resetScroll, int32_t drawTab) {
  if (!viewExists() || globalLogPtr == nullptr)
    return;
  ScrollPane* pane = startTab(tabVorns, drawTab);
  // The port is built only when the slot is empty. After the list of owned units changes,
  // createVornInvBlock has to run again, or the rows are placed over the old picture.
  if (logView.inventoryPorts[tabVorns] == nullptr)
    createVornInvBlock();
  int32_t index = 0;
  for (LogVorn* unit = globalLogPtr->ownedVorns != nullptr ? globalLogPtr->ownedVorns->head
                                                           : nullptr;
       unit != nullptr; unit = unit->next, ++index)
    placeRow(pane, unit->inventoryRow, inventoryRowHeight * index);
  finishTab(tabVorns, resetScroll);
}

void setUpPilotInv(int32_t resetScroll, int32_t drawTab) {
  if (!viewExists() || globalLogPtr == nullptr)
    return;
  ScrollPane* pane = startTab(tabPilots, drawTab);
  if (logView.inventoryPorts[tabPilots] == nullptr)
    createPilotInvBlock();
  const int32_t rowHeight = pilotRowHeight();
  int32_t index = 0;
  // The walk stops at the first assigned pilot instead of skipping him, so it depends on the
  // roster keeping unassigned pilots in front. One standing behind an assigned pilot gets no row.
  for (LogWarrior* pilot = globalLogPtr->roster != nullptr ? globalLogPtr->roster->head : nullptr;
       pilot != nullptr && pilot->assigned == 0; pilot = pilot->next, ++index) {
    placeRow(pane, pilot->inventoryRow, rowHeight * index);
    // Drawn again on each showing, since the port may be one kept from earlier.
    if (auto* row = rowOf<PilotInventoryBlock>(pilot->inventoryRow); row != nullptr)
      row->drawBackground();
  }
  finishTab(tabPilots, resetScroll);
}

void setUpCompInv(int32_t resetScroll, int32_t drawTab) {
  if (!viewExists() || globalLogPtr == nullptr)
    return;
  ScrollPane* pane = startTab(tabComponents, drawTab);
  if (logView.inventoryPorts[tabComponents] == nullptr)
    createCompInvBlock();
  for (_LogInventoryItem* item =
           globalLogPtr->inventory != nullptr ? globalLogPtr->inventory->firstItem : nullptr;
       item != nullptr; item = item->next)
    if (auto* row = rowOf<CompInventoryBlock>(item->inventoryRow);
        row != nullptr && row->rowIndex >= 0) {
      // The place comes from the number createCompInvBlock gave, not from the position in the
      // list. Nothing is renumbered here, so an entry whose count reaches or leaves zero needs
      // that function to run again.
      placeRow(pane, item->inventoryRow, inventoryRowHeight * row->rowIndex);
      row->drawBackground();
    }
  finishTab(tabComponents, resetScroll);
}

void setUpVhclInv(int32_t resetScroll, int32_t drawTab) {
  if (!viewExists() || globalLogPtr == nullptr)
    return;
  ScrollPane* pane = startTab(tabVehicles, drawTab);
  if (logView.inventoryPorts[tabVehicles] == nullptr)
    createVhclInvBlock();
  int32_t index = 0;
  for (LogVehicle* vehicle =
           globalLogPtr->ownedVehicles != nullptr ? globalLogPtr->ownedVehicles->head : nullptr;
       vehicle != nullptr; vehicle = vehicle->next, ++index)
    placeRow(pane, vehicle->inventoryRow, inventoryRowHeight * index);
  finishTab(tabVehicles, resetScroll);
}

void drawBlankInvInfoBlock(int32_t tab) {
  if (tab < 0)
    tab = globalLogPtr != nullptr ? globalLogPtr->currentInventoryTab : tabVorns;
  // Checked after the substitution as well, so that a recorded tab outside the table cannot index
  // past the four pictures.
  if (tab < 0 || tab > 3)
    return;
  drawArt(logView.tabPictures[tab], currentPort(), tabX, tabY);
}

void setUpVornPurchase() {
  if (!purchaseShown() || globalLogPtr == nullptr || globalLogPtr->vornOffer == nullptr)
    return;
  PurchaseScreen* screen = logView.purchaseScreen;
  // An empty slot means the offer was not drawn yet. The argument 0 builds the ports of the other
  // tabs too, not just this one.
  if (screen->offerPorts[tabVorns] == nullptr)
    createPurVehiclePane(0);
  showOffer(tabVorns);
  int32_t index = 0;
  for (PurVorn* model = globalLogPtr->vornOffer->head; model != nullptr;
       model = model->next, ++index) {
    // The variant shown first is the first of A, W, J still to be had.
    int32_t slot = 0;
    // If no variant can be had, slot 0 stays selected. With the first sold out, the second missing
    // and the third available, the result is slot 2.
    for (int32_t candidate : {0, 1, 2})
      if (model->variants[candidate] != nullptr && model->variants[candidate]->available != 0) {
        slot = candidate;
        break;
      }
    auto* row = rowOf<VornPurchaseBlock>(model->row);
    // Compared before the new slot is stored, so a row is redrawn only when its variant changed.
    // Model and row each hold the slot and are set together to stay alike.
    const bool changed = model->selectedSlot != slot;
    model->selectedSlot = slot;
    if (row != nullptr) {
      row->selectedSlot = slot;
      row->rowIndex = index;
      if (changed)
        row->drawBackground(index);
    }
    placeRow(screen->offerPane, model->row, offerRowHeight * index);
  }
}

void setUpVehiclePurchase() {
  if (!purchaseShown() || globalLogPtr == nullptr || globalLogPtr->vehicleOffer == nullptr)
    return;
  PurchaseScreen* screen = logView.purchaseScreen;
  if (screen->offerPorts[tabVehicles] == nullptr)
    createPurVehiclePane(0);
  showOffer(tabVehicles);
  int32_t index = 0;
  for (PurVehicle* vehicle = globalLogPtr->vehicleOffer->head; vehicle != nullptr;
       vehicle = vehicle->next, ++index)
    placeRow(screen->offerPane, vehicle->row, offerRowHeight * index);
}

void setUpPilotPurchase() {
  if (!purchaseShown() || globalLogPtr == nullptr || globalLogPtr->pilotOffer == nullptr)
    return;
  PurchaseScreen* screen = logView.purchaseScreen;
  // The argument 1 rebuilds the pilot port alone and leaves the other three tabs' ports untouched.
  if (screen->offerPorts[tabPilots] == nullptr)
    createPurVehiclePane(1);
  showOffer(tabPilots);
  int32_t index = 0;
  // Only pilots with status 0 take a place. The index advances for those alone, so the rows close
  // up without gaps.
  for (PurPilotData* pilot = globalLogPtr->pilotOffer->head; pilot != nullptr; pilot = pilot->next)
    if (pilot->status == 0) {
      if (auto* row = rowOf<PilotPurchaseBlock>(pilot->row); row != nullptr)
        row->rowIndex = index;
      placeRow(screen->offerPane, pilot->row, offerRowHeight * index++);
    }
}

void setUpCompPurchase() {
  if (!purchaseShown() || globalLogPtr == nullptr || globalLogPtr->purchaseInventory == nullptr)
    return;
  PurchaseScreen* screen = logView.purchaseScreen;
  if (screen->offerPorts[tabComponents] == nullptr)
    createPurVehiclePane(0);
  // Run even when the port already existed, because the placing loop below relies on the row
  // numbers. Entries left at -1 are not placed.
  reIndexComponents();
  showOffer(tabComponents);
  for (_LogInventoryItem* item = globalLogPtr->purchaseInventory->firstItem; item != nullptr;
       item = item->next)
    if (auto* row = rowOf<CompPurchaseBlock>(item->purchaseRow);
        row != nullptr && row->rowIndex >= 0)
      placeRow(screen->offerPane, item->purchaseRow, offerRowHeight * row->rowIndex);
}

// Rebuilds the offer ports and redraws their rows into them. The pilot port is rebuilt whatever
// the argument; a nonzero argument skips the other three. An absent offer list leaves its port
// alone.
void createPurVehiclePane(int32_t rebuildOnlyPilots) {
  PurchaseScreen* screen = logView.purchaseScreen;
  if (screen == nullptr || globalLogPtr == nullptr)
    return;
  const int32_t width = screen->offerPane->width() - scrollBarWidth;
  const int32_t paneHeight = screen->offerPane->height();
  // Ports shown by the pane leave it before they go.
  const lPort* shown = screen->offerPane->getDisplayPort();
  // rebuildPort unhooks only the inventory panes, so a port the offer pane is showing must be
  // taken off here before it is freed. The pane is left without a port until a setUp function
  // gives it one.
  auto release = [&](lPort*& port) {
    if (port != nullptr && port == shown)
      screen->offerPane->setDisplayPort(nullptr, false, true);
    freePort(port);
  };
  if (rebuildOnlyPilots == 0) {
    if (PurVornList* offer = globalLogPtr->vornOffer; offer != nullptr) {
      release(screen->offerPorts[tabVorns]);
      rebuildPort(screen->offerPorts[tabVorns], width, offer->count, offerRowHeight, paneHeight,
                  16);
      int32_t index = 0;
      for (PurVorn* model = offer->head; model != nullptr; model = model->next, ++index)
        if (auto* row = rowOf<VornPurchaseBlock>(model->row); row != nullptr) {
          row->rowIndex = index;
          row->drawBackground(index);
        }
    }
    if (PurVehicleList* offer = globalLogPtr->vehicleOffer; offer != nullptr) {
      release(screen->offerPorts[tabVehicles]);
      rebuildPort(screen->offerPorts[tabVehicles], width, offer->count, offerRowHeight, paneHeight,
                  16);
      int32_t index = 0;
      for (PurVehicle* vehicle = offer->head; vehicle != nullptr; vehicle = vehicle->next, ++index)
        if (auto* row = rowOf<VehiclePurchaseBlock>(vehicle->row); row != nullptr) {
          row->rowIndex = index;
          row->drawBackground(index);
        }
    }
    if (InventoryList* offer = globalLogPtr->purchaseInventory; offer != nullptr) {
      reIndexComponents();
      // The height follows the highest number given, not the number of entries: rows numbered 0,
      // 1, -1 and 2 need three rows, or 336 pixels. Numbering must therefore come first.
      int32_t rows = 0;
      for (_LogInventoryItem* item = offer->firstItem; item != nullptr; item = item->next)
        if (auto* row = rowOf<CompPurchaseBlock>(item->purchaseRow);
            row != nullptr && row->rowIndex >= 0)
          rows = std::max(rows, row->rowIndex + 1);
      release(screen->offerPorts[tabComponents]);
      rebuildPort(screen->offerPorts[tabComponents], width, rows, offerRowHeight, paneHeight, 16);
      for (_LogInventoryItem* item = offer->firstItem; item != nullptr; item = item->next)
        if (auto* row = rowOf<CompPurchaseBlock>(item->purchaseRow);
            row != nullptr && row->rowIndex >= 0)
          row->drawBackground(row->rowIndex);
    }
  }
  if (PurPilotList* offer = globalLogPtr->pilotOffer; offer != nullptr) {
    release(screen->offerPorts[tabPilots]);
    rebuildPort(screen->offerPorts[tabPilots], width, offer->getVisiblePilotCount(), offerRowHeight,
                paneHeight, 255);
    int32_t index = 0;
    for (PurPilotData* pilot = offer->head; pilot != nullptr; pilot = pilot->next)
      if (pilot->status == 0)
        if (auto* row = rowOf<PilotPurchaseBlock>(pilot->row); row != nullptr) {
          row->rowIndex = index;
          row->drawBackground(index++);
        }
  }
}

// Numbers the component rows by order number instead of list order, without gaps: entries at
// positions 0, 3 and 7 become rows 0, 1 and 2. All rows start at -1, so one that finds no position
// keeps no number from an earlier run. Entries without a first piece, or with an order number of
// 38 or more, stay at -1.
void reIndexComponents() {
  if (globalLogPtr == nullptr || globalLogPtr->purchaseInventory == nullptr)
    return;
  InventoryList* offer = globalLogPtr->purchaseInventory;
  for (_LogInventoryItem* item = offer->firstItem; item != nullptr; item = item->next)
    if (auto* row = rowOf<CompPurchaseBlock>(item->purchaseRow); row != nullptr)
      row->rowIndex = -1;
  // The purchase file's position of an entry is the order number of its first piece.
  int32_t next = 0;
  for (int32_t position = 0; position < offerPositions; ++position)
    for (_LogInventoryItem* item = offer->firstItem; item != nullptr; item = item->next)
      if (item->firstStat != nullptr && item->firstStat->orderNumber == position)
        if (auto* row = rowOf<CompPurchaseBlock>(item->purchaseRow); row != nullptr) {
          row->rowIndex = next++;
          // Only one entry is taken per position; a second one with the same order number stays at
          // -1. A match without a row widget does not end the search.
          break;
        }
}

void removePilot(int32_t row) {
  PurchaseScreen* screen = logView.purchaseScreen;
  if (screen == nullptr || globalLogPtr == nullptr || globalLogPtr->pilotOffer == nullptr)
    return;
  lPort*& port = screen->offerPorts[tabPilots];
  // The count and the renumbering below go by the pilots still on offer, so the hired pilot's
  // status must already have changed when this is called.
  const int32_t visible = globalLogPtr->pilotOffer->getVisiblePilotCount();
  lPort* fresh = nullptr;
  // Built in a separate variable, so rebuildPort has no old port to free and the present picture
  // survives as the source of the copies. If no memory is left, the old port stays in use.
  rebuildPort(fresh, screen->offerPane->width() - 16, visible, offerRowHeight,
              screen->offerPane->height(), 255);
  if (fresh == nullptr)
    return;
  if (port != nullptr) {
    // The rows above stay, the rows below move up one row over the hired pilot's.
    VFX_pane_copy(port->frame(), 0, 0, fresh->frame(), 0, 0, kitOpaque);
    // Hiring the pilot in row 2 copies from y 336 to y 224, so the old row 3 covers his.
    VFX_pane_copy(port->frame(), 0, (row + 1) * offerRowHeight, fresh->frame(), 0,
                  row * offerRowHeight, kitOpaque);
  }
  // The first copy also brought over the old last row, which now lies below the end of the list.
  // With 3 pilots left, everything from y 336 down is filled again.
  if (visible < 5) {
    lPort* clear = makeFilledPort(fresh->width(), fresh->height(), 255);
    if (clear != nullptr)
      VFX_pane_copy(clear->frame(), 0, 0, fresh->frame(), 0, visible * offerRowHeight, kitOpaque);
    freePort(clear);
  }
  // Noted before the slot is overwritten, since both the swap and the moving of the widgets depend
  // on it. A port the pane is not showing can be freed directly.
  const bool shown = screen->offerPane->getDisplayPort() == port && port != nullptr;
  if (shown)
    screen->offerPane->setDisplayPort(fresh, true, false);
  else
    freePort(port);
  port = fresh;
  int32_t index = 0;
  for (PurPilotData* pilot = globalLogPtr->pilotOffer->head; pilot != nullptr; pilot = pilot->next)
    if (pilot->status == 0) {
      if (auto* block = rowOf<PilotPurchaseBlock>(pilot->row); block != nullptr) {
        block->rowIndex = index;
        // Moves the widgets by the current scroll offset, so the list does not jump: row 3 with an
        // offset of 100 goes to 336 - 100 = 236.
        if (shown)
          block->moveTo(0, offerRowHeight * index - screen->offerPane->getScrollOffset(), 1);
      }
      ++index;
    }
}

void createVehiclePane() {
  RepairScreen* screen = logView.repairScreen;
  if (screen == nullptr || globalLogPtr == nullptr || screen->readyPane == nullptr)
    return;
  ScrollPane* pane = screen->readyPane;
  const int32_t units =
      (globalLogPtr->readyVorns != nullptr ? globalLogPtr->readyVorns->count : 0) +
      (globalLogPtr->readyVehicles != nullptr ? globalLogPtr->readyVehicles->count : 0);
  lPort* port = nullptr;
  rebuildPort(port, pane->width() - scrollBarWidth, units, offerRowHeight, pane->height(), 255);
  // The pane is emptied only after the new port exists, so a failed allocation leaves the old list
  // in place.
  if (port == nullptr)
    return;
  detachChildren(pane);
  // Unlike the tab ports this one is kept in no table; the pane receives it with the second
  // argument set.
  pane->setDisplayPort(port, true, true);
  // One counter runs through both lists, so vehicles follow directly below the other units. After
  // two of those the first vehicle lies at y 224. A unit without a block still takes its place, in
  // line with the height computed above.
  int32_t n = 0;
  for (LogVorn* unit = globalLogPtr->readyVorns != nullptr ? globalLogPtr->readyVorns->head
                                                           : nullptr;
       unit != nullptr; unit = unit->next, ++n)
    if (auto* block = rowOf<VornRepairBlock>(unit->repairBlock); block != nullptr) {
      block->rowIndex = n;
      placeRow(pane, unit->repairBlock, offerRowHeight * n, 100);
      block->drawBackground(n, port);
    }
  for (LogVehicle* vehicle =
           globalLogPtr->readyVehicles != nullptr ? globalLogPtr->readyVehicles->head : nullptr;
       vehicle != nullptr; vehicle = vehicle->next, ++n)
    if (auto* block = rowOf<VehicleRepairBlock>(vehicle->repairBlock); block != nullptr) {
      block->rowIndex = n;
      placeRow(pane, vehicle->repairBlock, offerRowHeight * n, 100);
      block->drawBackground(n, port);
    }
}

} // namespace LogInvScreen
