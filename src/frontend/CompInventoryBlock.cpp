// A component entry's inventory row: its picture (range colour, icon, name), the count, and
// the darkening when the selected unit cannot take it. A piece is dragged onto the selected
// walking machine to install it, or onto the purchase screen's offer pane to sell.

#include <cstdio>

#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryInfo.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairScreen.h"
#include "frontend/RowPaint.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "world/MasterComponent.h"

using namespace InventoryDragSteps;

namespace {

// Paints a component's stock row and carries one piece of it through a drag. init composes the
// fixed picture once, and drawBackground copies that picture and adds what changes, the count and
// the darkening. press starts the drag and, away from the purchase screen, takes the piece out of
// the count; drop then installs it in the selected unit, opens the sale dialog, or gives it back
// through returnPiece. While a piece is in the air on the repair screen the count is already one
// lower, so each failed drop there has to return it.
constexpr int32_t shortRangeText = 85;
constexpr int32_t mediumRangeText = 80;
constexpr int32_t longRangeText = 109;
constexpr int32_t noValueText = 108;
constexpr int32_t tonsText = 110;
constexpr int32_t stockLabel = 893;
constexpr int32_t noRoomText = 99;
constexpr int32_t sellHelp = 45;
constexpr int32_t installHelp = 50;
constexpr float shortRange = 76.0f;
constexpr float mediumRange = 151.0f;
constexpr int32_t iconSize = 30;
// The long range of the master row.
constexpr int32_t longRangeColumn = 3;
constexpr int32_t keshTechbase = 1;
constexpr uint8_t rangeMarkColours[3] = {14, 229, 238};

// A missing master row counts as range 0 and so falls into the shortest band.
float longRangeOf(const MasterComponent* row) {
  return row != nullptr ? row->range[longRangeColumn] : 0.0f;
}

// The limits belong to the band above: 75 gives 0, 76 and 150 give 1, 151 gives 2. The result
// indexes the band texts, the back pictures and the mark colours, so all three must keep this
// order.
int32_t rangeBand(float range) { return range < shortRange ? 0 : range < mediumRange ? 1 : 2; }

bool isWeapon(int32_t form) {
  return form == EnergyWeaponForm || form == BallisticWeaponForm || form == MissileWeaponForm;
}

// The Ready Area walking machine whose row of the Ready Area pane holds y.
LogVorn* readyUnitAt(int32_t y) {
  RepairScreen* screen = logView.repairScreen;
  if (screen == nullptr || screen->readyPane == nullptr || globalLogPtr->readyVorns == nullptr)
    return nullptr;
  // The pane's top is taken off and the scroll offset added, which turns the screen position into
  // one in the scrolled content; the division then gives the row.
  const int32_t row =
      (y - screen->readyPane->globalY() + screen->readyPane->getScrollOffset()) / repairBlockHeight;
  // Stays null when the lookup files no unit, and drop treats that as a miss.
  LogVorn* unit = nullptr;
  globalLogPtr->readyVorns->getVornInfo(row, &unit);
  return unit;
}

// Files one piece of the component in the unit, with a full load of its ammunition.
bool installPiece(LogVorn* unit, uint8_t masterId) {
  InventoryList* list = unit->components;
  const MasterComponent* row = masterComponent(masterId);
  if (list == nullptr || row == nullptr)
    return false;
  // A negative result from addItem means the piece was not filed. Only this one decides success;
  // the ammunition's result below is not looked at.
  if (list->addItem(masterId, list->createStat(0, 0, 0, 1, 0, 1, statNotPlaced), -1) < 0)
    return false;
  if (row->form == BallisticWeaponForm || row->form == MissileWeaponForm) {
    const MasterComponent* ammo = masterComponent(row->ammoMasterID);
    if (ammo != nullptr) {
      // The load is stored in 16 bits, so a larger one is capped: 40000 becomes 32767.
      const int16_t load = int16_t(ammo->specialWhole > INT16_MAX ? INT16_MAX : ammo->specialWhole);
      list->addItem(uint8_t(row->ammoMasterID),
                    list->createStat(0, 0, 0, 1, -1, load, statNotPlaced), -1);
    }
  }
  return true;
}

} // namespace

CompInventoryBlock::~CompInventoryBlock() { CompInventoryBlock::destroy(); }

int32_t CompInventoryBlock::init(_LogInventoryItem* entry) {
  item = entry;
  const int32_t status = InventoryBlock::init(0, 0, rowParentPort());
  // The sort key doubles as the row's place in the tab; drawBackground multiplies it by the row
  // height.
  rowIndex = entry != nullptr ? entry->sortKey : 0;
  if (status == 0 && entry != nullptr)
    compose();
  return status;
}

// The block owns its three ports but not the entry, which is only let go. Each pointer is cleared,
// so the destructor can run this again after an explicit call.
void CompInventoryBlock::destroy() {
  delete picture;
  picture = nullptr;
  delete workCopy;
  workCopy = nullptr;
  delete icon;
  icon = nullptr;
  item = nullptr;
  InventoryBlock::destroy();
}

// The port returned belongs to the caller; the row keeps it as icon and deletes it in destroy.
lPort* componentIcon(const _LogInventoryItem* item) {
  if (item == nullptr)
    return nullptr;
  char name[32];
  std::snprintf(name, sizeof name, "logart\\lscicc%02d.tga", static_cast<int>(item->compIndex));
  return loadRowArt(name);
}

ComponentTexts componentTexts(uint8_t masterId) {
  ComponentTexts texts;
  const MasterComponent* row = masterComponent(masterId);
  const int32_t form = row != nullptr ? row->form : -1;
  // A weapon shows its range as a word, such as the medium text for 100, but damage and recycle
  // time as figures with two decimals.
  if (isWeapon(form)) {
    constexpr int32_t bandTexts[3] = {shortRangeText, mediumRangeText, longRangeText};
    std::snprintf(texts.range, sizeof texts.range, "%s",
                  tableText(bandTexts[rangeBand(longRangeOf(row))]));
    std::snprintf(texts.damage, sizeof texts.damage, "%.2f", double(row->special2));
    std::snprintf(texts.recycle, sizeof texts.recycle, "%.2f s", double(row->special3));
  } else {
    std::snprintf(texts.damage, sizeof texts.damage, "%s", tableText(noValueText));
    std::snprintf(texts.recycle, sizeof texts.recycle, "%s", tableText(noValueText));
    // Sensors and countermeasures show their reach; nothing else has one.
    if (form == SensorsForm || form == ECMForm)
      std::snprintf(texts.range, sizeof texts.range, "%.1f m", double(row->special1));
    else
      std::snprintf(texts.range, sizeof texts.range, "%s", tableText(noValueText));
  }
  return texts;
}

// The texts are filled before the picture is made, so showInfo has them even if the port can't be
// created.
void CompInventoryBlock::compose() {
  const MasterComponent* row = masterComponent(item->masterId);
  weight = componentWeight(item->masterId);
  std::snprintf(weightText, sizeof weightText, "%.1f %s", double(weight), tableText(tonsText));
  const float range = longRangeOf(row);
  const ComponentTexts texts = componentTexts(item->masterId);
  std::snprintf(rangeText, sizeof rangeText, "%s", texts.range);
  std::snprintf(damageText, sizeof damageText, "%s", texts.damage);
  std::snprintf(recycleText, sizeof recycleText, "%s", texts.recycle);

  // Dropping the old picture first lets compose run again without leaking it.
  delete picture;
  static const char* const backs[3] = {"logart\\greeninv.tga", "logart\\blueinv.tga",
                                       "logart\\redinv.tga"};
  const int32_t band = rangeBand(range);
  picture = RowPaint::makePort(inventoryRowWidth, inventoryRowHeight, 16);
  if (picture == nullptr)
    return;
  if (lPort* back = loadRowArt(backs[band]); back != nullptr) {
    back->copyTo(picture->frame(), 0, 0, 0);
    delete back;
  }
  RowPaint::firstLine(picture, 38, 7, item->name);
  RowPaint::secondLine(picture, 38, 21, tableText(stockLabel, true));
  // The icon is read once: the information area, the drag and the sale show it too.
  if (icon == nullptr)
    icon = componentIcon(item);
  if (icon != nullptr)
    icon->copyTo(picture->frame(), 3, 2, 0);
  if (row != nullptr && row->faction == keshTechbase) {
    // Five neighbouring columns with tops at 7, 5, 4, 5, 7 over a common bottom of 8 form a small
    // peak in the band's colour.
    constexpr int32_t markTops[5] = {7, 5, 4, 5, 7};
    for (int32_t i = 0; i < 5; ++i)
      RowPaint::fill(picture, 5 + i, markTops[i], 5 + i, 8, rangeMarkColours[band]);
  }
}

void CompInventoryBlock::drawBackground() {
  if (rowIndex < 0 || item == nullptr || picture == nullptr)
    return;
  lPort* port = RowPaint::rowPort(tabComponents, rowIndex);
  if (port == nullptr)
    return;
  if (workCopy == nullptr)
    workCopy = RowPaint::makePort(inventoryRowWidth, inventoryRowHeight, 16);
  if (workCopy == nullptr)
    return;
  // Drawing starts from a copy, because the count and the fade would otherwise build up in picture
  // from one draw to the next.
  picture->copyTo(workCopy->frame(), 0, 0, 0);
  char count[16];
  std::snprintf(count, sizeof count, "%d", item->count);
  RowPaint::secondLine(workCopy, 103, 21, count);
  // Worked out anew on each draw, since it depends on the selected unit and its room. On the
  // purchase screen no row is darkened.
  disabled = 0;
  if (!purchaseShown()) {
    const LogVorn* selected =
        logView.repairScreen != nullptr ? logView.repairScreen->selectedVorn : nullptr;
    disabled = componentRefused(selected, item->masterId, weight);
  }
  if (disabled)
    RowPaint::recolour(workCopy, 0, 0, inventoryRowWidth, inventoryRowHeight, logisticsFadeTable());
  workCopy->copyTo(port->frame(), 0, rowIndex * inventoryRowHeight, 0);
}

// Coming up from zero, the whole list is set up again rather than this row redrawn, the
// counterpart of press taking the last piece.
void CompInventoryBlock::returnPiece() {
  const bool wasEmpty = item->count == 0;
  ++item->count;
  if (wasEmpty)
    LogInvScreen::setUpCompInv(0, 0);
  else
    drawBackground();
}

bool CompInventoryBlock::hasRecord() const { return item != nullptr && rowIndex >= 0; }

RowDrag& CompInventoryBlock::dragState() { return compDrag; }

// An empty entry can't be picked up, which also keeps the count from going below zero.
void CompInventoryBlock::press(aEvent* event, bool carry) {
  if (item->count <= 0)
    return;
  lPlaySound(pickUpSound);
  pickUp(this, compDrag, carry, icon, event->x, event->y);
  // Away from the purchase screen the piece leaves the stock at once.
  if (!purchaseShown()) {
    --item->count;
    if (item->count == 0)
      LogInvScreen::setUpCompInv(0, 0);
    else
      drawBackground();
  }
}

int32_t CompInventoryBlock::helpText() const { return purchaseShown() ? sellHelp : installHelp; }

void CompInventoryBlock::showInfo() {
  InventoryInfo::showComponent(item, icon, recycleText, damageText, rangeText);
}

void CompInventoryBlock::drop(aEvent* event, bool carried) {
  // The drag ends first, before any of the early returns below.
  endDrag(compDrag);
  if (repairShown()) {
    RepairScreen* screen = logView.repairScreen;
    redrawTab(tabComponents);
    LogVorn* selected = screen->selectedVorn;
    // A carried piece counts as given to the selected unit wherever it is let go; a dragged one
    // must land on that unit's own row.
    const bool onUnit =
        selected != nullptr && (carried || (insidePane(screen->readyPane, event->x, event->y) &&
                                            readyUnitAt(event->y) == selected));
    if (!onUnit) {
      lPlaySound(overInventory(event->x, event->y) ? acceptDropSound : refuseDropSound);
      returnPiece();
      return;
    }
    // The darkened row is refused by the rules that darkened it: one sensor, countermeasure
    // or probe a unit, and the restricted pieces only on their machines.
    if (componentRefused(selected, item->masterId, 0.0f)) {
      lPlaySound(refuseDropSound);
      returnPiece();
      return;
    }
    auto* block = dynamic_cast<VornRepairBlock*>(selected->repairBlock);
    if (selected->deployed && block != nullptr)
      block->undeployVorn();
    // Room is tested before anything is filed: a 50-ton unit with 47 used takes a piece of 3 tons
    // but not one of 3.5. The rule check above was given weight 0, so a lack of room is answered
    // here with its own message.
    if (weight <= selected->curTonnage - selected->usedTonnage &&
        installPiece(selected, item->masterId)) {
      lPlaySound(acceptDropSound);
      // Both tonnages go up before the weapon lists, the rating and the selection are refreshed.
      selected->usedTonnage += weight;
      selected->weaponTonnage += weight;
      if (block != nullptr)
        block->setWeaponLists();
      selected->calcBR();
      screen->selectVorn(selected);
      return;
    }
    showLogisticsMessage(tableText(noRoomText));
    lPlaySound(refuseDropSound);
    returnPiece();
    return;
  }
  if (purchaseShown() &&
      (carried || insidePane(logView.purchaseScreen->offerPane, event->x, event->y))) {
    lPlaySound(acceptDropSound);
    PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
    if (dialog == nullptr)
      return;
    globalCompPtr = item;
    // A sale is offered at a negative price: a piece worth 500 goes to the dialog as -500. The
    // count is untouched, as press left the stock alone on this screen.
    offeredPrice = -componentSalePrice(item);
    dialog->init(purchaseSellComponent, offeredPrice, item->count, item->name, nullptr, icon);
    dialog->setCallback(CompSellCallback);
    dialog->activate();
  }
}
