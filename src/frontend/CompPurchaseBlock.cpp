// The offer row of a component: its pictures, price, count and the range, damage and recycle
// lines worked out once from the master component.

#include <cstdio>
#include <string>

#include "campaign/InventoryList.h"
#include "campaign/Logistics.h"
#include "draw/KitPane.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseRequest.h"
#include "frontend/PurchaseRowArt.h"
#include "frontend/PurchaseRowPort.h"
#include "frontend/PurchaseRows.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/lSound.h"
#include "world/MasterComponent.h"

namespace {

// Shows a component on offer and opens the dialog to buy it. init turns the master row's range,
// damage and recycle time into finished lines once, and drawBackground paints them beside the
// current count and price. requestPurchase files the entry in globalItemPtr for the purchase under
// way, and destroy clears that pointer if it still names this entry.
constexpr int32_t acceptSound = 52;
constexpr int32_t notApplicableText = 108;

// A value equal to `below` is already outside the band and goes on to the next.
struct Band {
  float below;
  int32_t text;
};

// The word of the first band the value is below; `last` beyond them all.
template <size_t N> int32_t bandText(const Band (&bands)[N], float value, int32_t last) {
  // The first match wins, so the bands must stand in ascending order. With damageBands 2.99 gives
  // text 79, 3.0 gives 101, and 9.0 or more gives `last`.
  for (const Band& band : bands)
    if (value < band.below)
      return band.text;
  return last;
}

constexpr Band rangeBands[] = {{76.0f, 85}, {151.0f, 80}};
constexpr Band damageBands[] = {{1.0f, 100}, {3.0f, 79}, {5.0f, 101}, {7.0f, 81}, {9.0f, 102}};
constexpr Band recycleBands[] = {{2.0f, 104}, {3.0f, 105}, {5.0f, 101}, {8.0f, 106}};

// The target holds 50 characters and the terminator; a longer text is cut.
void copyText(char (&target)[51], const std::string& text) {
  std::snprintf(target, sizeof target, "%s", text.c_str());
}

const MasterComponent* masterOf(const _LogInventoryItem* item) {
  return item != nullptr ? masterComponent(item->masterId) : nullptr;
}

} // namespace

CompPurchaseBlock::~CompPurchaseBlock() { CompPurchaseBlock::destroy(); }

int32_t CompPurchaseBlock::init(_LogInventoryItem* newItem) {
  lPort* port = logView.purchaseScreen != nullptr ? logView.purchaseScreen->lport() : nullptr;
  const int32_t status = lObject::init(0, 0, purchaseRowWidth, purchaseRowHeight, nullptr, port);
  item = newItem;
  // All three lines start as not applicable, so a missing master row, or a form without such
  // values, needs no handling of its own.
  const std::string notApplicable = tableText(notApplicableText);
  copyText(rangeText, notApplicable);
  copyText(recycleText, notApplicable);
  copyText(damageText, notApplicable);
  const MasterComponent* row = masterOf(item);
  if (row == nullptr)
    return status;
  char text[96];
  if (row->form == EnergyWeaponForm || row->form == BallisticWeaponForm ||
      row->form == MissileWeaponForm) {
    copyText(rangeText, tableText(bandText(rangeBands, row->range[3], 109)));
    // The figure is followed by its word in brackets: a damage of 4.5 reads 4.50 and then text
    // 101.
    std::snprintf(text, sizeof text, "%.2f (%s)", double(row->special2),
                  tableText(bandText(damageBands, row->special2, 103)).c_str());
    copyText(damageText, text);
    std::snprintf(text, sizeof text, "%.2f s (%s)", double(row->special3),
                  tableText(bandText(recycleBands, row->special3, 107)).c_str());
    copyText(recycleText, text);
  } else if (row->form == SensorsForm || row->form == ECMForm) {
    // Only the range line is replaced here; damage and recycle keep the not-applicable text.
    std::snprintf(text, sizeof text, "%.1f m", double(row->special1));
    copyText(rangeText, text);
  }
  return status;
}

void CompPurchaseBlock::destroy() {
  // Keeps the global from outliving the row that set it. The entry itself is not deleted, as the
  // row only refers to it.
  if (globalItemPtr == item && item != nullptr)
    globalItemPtr = nullptr;
  item = nullptr;
  LogRow::destroy();
}

// A negative count can be picked up too; only exactly zero is sold out.
bool CompPurchaseBlock::canPickUp(int32_t, int32_t) const {
  return item != nullptr && item->count != 0;
}

void CompPurchaseBlock::drawBackground(int32_t n) {
  // The row number is kept even when nothing can be drawn.
  rowIndex = n;
  PurchaseRowPicture row(tabComponents);
  if (item == nullptr || n < 0 || !row.ready())
    return;
  _pane* pane = row.pane();
  const bool soldOut = item->count == 0;
  const int32_t picture = item->compIndex;
  drawNumberedArt(soldOut ? "logart\\lspfdc%02d.tga" : "logart\\lspflc%02d.tga", picture, pane, 5,
                  4, true);
  drawNumberedArt(soldOut ? "logart\\lspidc%02d.tga" : "logart\\lspilc%02d.tga", picture, pane, 237,
                  6, false);
  if (soldOut)
    row.square(7, 34, 30, 30, rowBackColour);
  else
    drawNumberedArt("logart\\lscicc%02d.tga", picture, pane, 7, 34, false);

  char text[32];
  // A negative count shows as U instead of a number; the unused argument does no harm to snprintf.
  std::snprintf(text, sizeof text, item->count < 0 ? "U" : "%d", item->count);
  writeYellow(pane, 38, 18, text);
  const MasterComponent* master = masterOf(item);
  std::snprintf(text, sizeof text, "%d", master != nullptr ? master->cost : 0);
  writeYellow(pane, 82, 18, text);
  writeYellow(pane, 82, 35, recycleText);
  writeYellow(pane, 82, 44, damageText);
  writeYellow(pane, 82, 53, rangeText);
  drawDescription(item->description, row.lport(), 6, 68, 198, 37);
  row.copyToRow(offerPort(), n);
}

void CompPurchaseBlock::requestPurchase() {
  const MasterComponent* master = masterOf(item);
  // Without a master row there is no price, and an offer that can't be afforded ends here with
  // neither sound nor dialog.
  if (master == nullptr || !affordable(master->cost))
    return;
  lPlaySound(acceptSound);
  globalItemPtr = item;
  lPort* picture = loadNumberedArt("logart\\lscicc%02d.tga", item->compIndex);
  openPurchaseDialog(purchaseBuyComponent, master->cost, item->count, master->name, nullptr,
                     picture, CompPurchaseCallback);
  // The picture is freed as soon as the dialog call returns, so openPurchaseDialog must not keep
  // the pointer.
  freeArt(picture);
}
