// The offer row of a pilot for hire: portrait, rank, skills, health and the hiring cost. A
// hired pilot (health 0) is no longer drawn.

#include <cstdio>
#include <string>

#include "campaign/Logistics.h"
#include "draw/KitPane.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseRequest.h"
#include "frontend/PurchaseRowArt.h"
#include "frontend/PurchaseRowPort.h"
#include "frontend/PurchaseRows.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairBlocks.h"

namespace {

constexpr int32_t pickUpSpeech = 10;
constexpr int32_t firstRankText = 112;
constexpr int32_t maxHealth = 6;

// The file name is built from the pilot's index padded to two digits, so index 7 loads
// pilot07.tga. The caller owns the port it gets and hands it to freeArt.
lPort* portraitOf(const PurPilotData* pilot) {
  char name[32];
  std::snprintf(name, sizeof name, "pilot%02d.tga", pilot->nameIndex);
  return loadPortrait(name);
}

// Both corners of the small pane are the same point, so the wipe colours one pixel. x and y count
// from the given pane's own corner.
void pip(_pane* pane, int32_t x, int32_t y, uint8_t colour) {
  _pane one{pane->window, pane->x0 + x, pane->y0 + y, pane->x0 + x, pane->y0 + y};
  VFX_pane_wipe(&one, colour);
}

} // namespace

PilotPurchaseBlock::~PilotPurchaseBlock() { PilotPurchaseBlock::destroy(); }

int32_t PilotPurchaseBlock::init(PurPilotData* newPilot) {
  lPort* port = logView.purchaseScreen != nullptr ? logView.purchaseScreen->lport() : nullptr;
  const int32_t status = lObject::init(0, 0, purchaseRowWidth, purchaseRowHeight, nullptr, port);
  pilot = newPilot;
  return status;
}

void PilotPurchaseBlock::destroy() {
  // Cleared so that the global never keeps pointing at a destroyed row.
  if (globalPilotPurchaseBlock == this)
    globalPilotPurchaseBlock = nullptr;
  pilot = nullptr;
  LogRow::destroy();
}

bool PilotPurchaseBlock::canPickUp(int32_t, int32_t) const { return pilot != nullptr; }

void PilotPurchaseBlock::playPickUpSound() const {
  if (pilot != nullptr)
    playPurchasePilotSpeech(pilot->audioName, pickUpSpeech);
}

void PilotPurchaseBlock::drawBackground(int32_t n) {
  rowIndex = n;
  if (pilot == nullptr || pilot->health == 0)
    return;
  PurchaseRowPicture row(tabPilots);
  if (!row.ready())
    return;
  _pane* pane = row.pane();
  drawNumberedArt("logart\\lspflp%02d.tga", pilot->nameIndex, pane, 5, 4, true);
  if (lPort* portrait = portraitOf(pilot)) {
    portrait->copyTo(pane, 7, 38, 0);
    freeArt(portrait);
  }
  char text[24];
  std::snprintf(text, sizeof text, "%d", pilot->cost);
  writeYellow(pane, 31, 18, text);
  // Ranks 0 to 3 pick texts 112 to 115; with any other rank the field stays blank.
  if (pilot->rank >= 0 && pilot->rank <= 3)
    writeYellow(pane, 154, 42, tableText(firstRankText + pilot->rank));
  const struct {
    int8_t skill;
    int32_t y;
  } bars[] = {
      {pilot->gunnery, 34}, {pilot->piloting, 43}, {pilot->jumping, 52}, {pilot->sensors, 61}};
  // The bars go into the row's own picture, so the row number passed is 0 and the first bar's top
  // is 34 + 0 * purchaseRowHeight = 34. The place in the list counts only in copyToRow.
  for (const auto& bar : bars)
    drawPilotSkillBar(float(bar.skill), 84, bar.y, 0, 54, purchaseRowHeight, row.lport());
  // Health above the 0-6 scale would run the pips across the portrait.
  const int32_t health = pilot->health < maxHealth ? pilot->health : maxHealth;
  // Each pip is two pixels wide and two high with a one-pixel gap, hence the step of 3: the sixth
  // (i = 5) covers columns 29 and 30. Negative health draws none.
  for (int32_t i = 0; i < health; ++i) {
    pip(pane, 14 + 3 * i, 34, 207);
    pip(pane, 15 + 3 * i, 34, 207);
    pip(pane, 15 + 3 * i, 35, 238);
    pip(pane, 14 + 3 * i, 35, 207);
  }
  drawDescription(pilot->description, row.lport(), 8, 72, 198, 37);
  row.copyToRow(offerPort(), n);
}

void PilotPurchaseBlock::requestPurchase() {
  if (pilot == nullptr || !affordable(pilot->cost))
    return;
  // The dialog is given no pointer to this row, so the row is recorded in the global before the
  // dialog opens.
  globalPilotPurchaseBlock = this;
  lPort* portrait = portraitOf(pilot);
  openPurchaseDialog(purchaseBuyPilot, pilot->cost, 1, pilot->callsign, nullptr, portrait,
                     PilotPurchaseCallback);
  freeArt(portrait);
}
