// The offer row of a walking-machine model: its three variants behind the A, W and J buttons,
// the chosen variant's pictures, ratings, weapons, price and count.

#include <cstdio>
#include <string>

#include "campaign/Logistics.h"
#include "draw/BlitShape.h"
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

constexpr int32_t variantSound = 15;
constexpr int32_t acceptSound = 52;
constexpr int32_t soldOutFrame = 19;
constexpr int32_t tonsText = 110;

// The variant buttons' pictures: selected, available, none left.
constexpr int32_t selectedButton[3] = {4, 5, 6};
constexpr int32_t availableButton[3] = {1, 2, 3};
constexpr int32_t emptyButton[3] = {7, 8, 9};
constexpr int32_t buttonX[3] = {154, 172, 190};
// The icon shapes' frames, back to front.
constexpr int32_t iconFrames[8] = {7, 6, 4, 5, 0, 1, 2, 3};

// Guards the table against a nameIndex outside it. Callers take null to mean that there is nothing
// to draw.
const LogShapeBuffer* vornShapes(const LogShapeBuffer (&table)[vornDiagramCount],
                                 int32_t nameIndex) {
  return nameIndex >= 0 && nameIndex < vornDiagramCount ? &table[nameIndex] : nullptr;
}

// Adds up the counts of the entries, not the entries: two jump jet entries with counts 2 and 3
// give 5. A null list gives 0, and entries without a master row are passed over.
int32_t jumpJets(InventoryList* components) {
  int32_t jets = 0;
  for (const _LogInventoryItem* item = components != nullptr ? components->firstItem : nullptr;
       item != nullptr; item = item->next)
    if (const MasterComponent* row = masterComponent(item->masterId);
        row != nullptr && row->form == JumpJetForm)
      jets += item->count;
  return jets;
}

// A negative count stands for an unlimited supply and is written as "U", but only where the caller
// asks for it. The price is written without the mark, so it always shows as a number.
void writeNumber(_pane* pane, int32_t x, int32_t y, int32_t value, bool unlimitedMark) {
  char text[24];
  if (unlimitedMark && value < 0)
    std::snprintf(text, sizeof text, "U");
  else
    std::snprintf(text, sizeof text, "%d", value);
  writeYellow(pane, x, y, text);
}

} // namespace

VornPurchaseBlock::~VornPurchaseBlock() { VornPurchaseBlock::destroy(); }

int32_t VornPurchaseBlock::init(PurVorn* newModel) {
  lPort* port = logView.purchaseScreen != nullptr ? logView.purchaseScreen->lport() : nullptr;
  const int32_t status = lObject::init(0, 0, purchaseRowWidth, purchaseRowHeight, nullptr, port);
  model = newModel;
  // The choice is kept in the model, so a row set up again for the same model opens on the variant
  // last chosen.
  selectedSlot = model != nullptr ? model->selectedSlot : 0;
  return status;
}

void VornPurchaseBlock::destroy() {
  freeArt(picture);
  freeArt(icon);
  // Matches no real nameIndex, so the pictures just freed cannot be taken for current ones.
  cachedNameIndex = -1;
  // Only this row's own claim is withdrawn; a purchase begun from another row keeps its pointer.
  if (globalVornPurchaseBlock == this)
    globalVornPurchaseBlock = nullptr;
  model = nullptr;
  LogRow::destroy();
}

// Null means no model, a slot outside 0 to 2, or a model without that variant. Drawing, picking up
// and buying all go through here and stop on null.
PurVornData* VornPurchaseBlock::variant() const {
  if (model == nullptr || selectedSlot < 0 || selectedSlot > 2)
    return nullptr;
  return model->variants[selectedSlot];
}

// Writes the slot to both the row and the model, which init reads back. A slot out of range
// changes nothing, not even the picture.
void VornPurchaseBlock::selectSlot(int32_t slot) {
  if (slot < 0 || slot > 2)
    return;
  selectedSlot = slot;
  if (model != nullptr)
    model->selectedSlot = slot;
  redraw();
}

int32_t VornPurchaseBlock::helpTextAt(int32_t x, int32_t y) const {
  if (y >= 5 && y <= 20) {
    if (x >= 154 && x <= 170)
      return 68;
    if (x >= 172 && x <= 188)
      return 69;
    if (x >= 190 && x <= 207)
      return 70;
  }
  if (x >= 217 && x <= 224 && y >= 5 && y <= 105)
    return 55;
  return PurchaseRow::helpTextAt(x, y);
}

bool VornPurchaseBlock::pressTaken(int32_t x, int32_t y) {
  if (x < 155 || x > 207 || y < 6 || y > 21)
    return false;
  // The narrow gaps between the buttons count for the button on their left: x = 171 still picks
  // slot 0, 172 picks slot 1 and 190 picks slot 2.
  selectSlot(x < 172 ? 0 : x < 190 ? 1 : 2);
  lPlaySound(variantSound);
  return true;
}

bool VornPurchaseBlock::canPickUp(int32_t, int32_t) const {
  const PurVornData* shown = variant();
  // Tests for nonzero rather than positive, because a negative count means unlimited and can be
  // picked up too.
  return shown != nullptr && shown->available != 0;
}

// Keeps one pair of pictures for the last nameIndex drawn. Switching between variants that share
// it costs nothing, while another index, or either picture missing, rebuilds both.
void VornPurchaseBlock::makePictures(const PurVornData* shown) {
  if (picture != nullptr && icon != nullptr && cachedNameIndex == shown->nameIndex)
    return;
  freeArt(picture);
  freeArt(icon);
  cachedNameIndex = shown->nameIndex;
  picture = new lPort;
  icon = new lPort;
  if (picture == nullptr || icon == nullptr || picture->init(75, 100, true) != 0 ||
      icon->init(30, 30, true) != 0) {
    // Both go together, so a half-made pair is never kept and the next call tries again. Users of
    // the pictures have to allow for null.
    freeArt(picture);
    freeArt(icon);
    return;
  }
  VFX_pane_wipe(picture->frame(), rowBackColour);
  VFX_pane_wipe(icon->frame(), rowBackColour);
  if (const LogShapeBuffer* diagram = vornShapes(logView.vornDiagrams, shown->nameIndex)) {
    // The internal structure is drawn first and the armour over it; the other order would let the
    // inner frames cover the armour.
    drawDiagramFrames(*diagram, 11, 18, intactInternalColour, picture->frame(), 0, 0);
    drawDiagramFrames(*diagram, 0, 7, intactArmourColour, picture->frame(), 0, 0);
  }
  if (const LogShapeBuffer* shapes = vornShapes(logView.vornIcons, shown->nameIndex);
      shapes != nullptr && shapes->data != nullptr)
    for (int32_t frame : iconFrames)
      AG_shape_draw(icon->frame(), shapes->data, shapes->size, frame, 3, 0);
}

// Composes the whole row in a picture of its own and copies it to the offer port as the last step.
// Later drawing covers earlier, so backgrounds come before pictures and text.
void VornPurchaseBlock::drawBackground(int32_t n) {
  rowIndex = n;
  PurVornData* shown = variant();
  PurchaseRowPicture row(tabVorns);
  if (shown == nullptr || !row.ready())
    return;
  _pane* pane = row.pane();
  const bool soldOut = shown->available == 0;
  const int32_t ni = shown->nameIndex;
  // Each slot's pictures lie 18 numbers after those of the slot before, and the first 18 belong to
  // the model itself: nameIndex 5 gives 23 for slot 0 and 59 for slot 2.
  const int32_t variantFrame = ni + 18 * (selectedSlot + 1);

  // A sold-out variant has a single picture of its own. Otherwise the model's common picture goes
  // down first and the variant's is laid over it.
  if (soldOut) {
    drawNumberedArt("logart\\lspfdm%02d.tga", variantFrame, pane, 5, 4, true);
  } else {
    drawNumberedArt("logart\\lspflm%02d.tga", ni, pane, 5, 4, true);
    drawNumberedArt("logart\\lspflm%02d.tga", variantFrame, pane, 5, 4, true);
  }
  makePictures(shown);
  if (soldOut) {
    // The cached pictures show an intact machine, so they are not used here: both places are
    // blanked and one marker frame takes the diagram's place.
    row.square(237, 5, 75, 100, rowBackColour);
    if (const LogShapeBuffer* diagram = vornShapes(logView.vornDiagrams, ni))
      drawDiagramFrame(*diagram, soldOutFrame, diagramMarker, pane, 237, 6);
    row.square(7, 34, 30, 30, rowBackColour);
  } else {
    if (picture != nullptr)
      picture->copyTo(pane, 237, 6, 0);
    if (icon != nullptr)
      icon->copyTo(pane, 7, 34, 0);
  }
  writeNumber(pane, 41, 18, shown->available, true);
  writeNumber(pane, 82, 18, shown->cost, false);

  char text[96];
  std::snprintf(text, sizeof text, "%.0f %s", double(shown->curTonnage),
                tableText(tonsText).c_str());
  writeYellow(pane, 81, 35, text);
  writeYellow(pane, 81, 44, tonnageClassText(shown->curTonnage));
  writeYellow(pane, 167, 35, armourRatingText(shown->armorTonnage));
  int32_t internal = 0;
  for (uint8_t value : shown->curInternal)
    internal += value;
  writeYellow(pane, 167, 44, internalRatingText(internal));
  // The cast cuts the fraction: a speed of 22.9 shows as "22 m/s".
  std::snprintf(text, sizeof text, "%d m/s", int32_t(shown->maxRunSpeed));
  writeYellow(pane, 81, 53, text);
  writeYellow(pane, 167, 53, jumpRangeText(jumpJets(shown->components)));
  drawComponentList(shown->components, pane, 330, 4);
  drawBattleRatingBar(shown->battleRating, pane);

  // Loaded the first time the variant is drawn and then kept in its record, so later redraws skip
  // the loading.
  if (shown->description == nullptr)
    shown->loadDescription(shown->descIndex);
  drawDescription(shown->description, row.lport(), 6, 68, 198, 37);

  for (int32_t slot = 0; slot < 3; ++slot) {
    // The model needs no test here, since variant() returned a record from it, but the other two
    // slots may be empty. An empty slot looks the same as one with none left.
    const PurVornData* each = model->variants[slot];
    // A variant with none left shows so even when chosen.
    const bool none = each == nullptr || each->available == 0;
    const int32_t number = none                   ? emptyButton[slot]
                           : slot == selectedSlot ? selectedButton[slot]
                                                  : availableButton[slot];
    drawNumberedArt("logart\\lspbim%02d.tga", number, pane, buttonX[slot], 5, false);
  }
  drawNumberedArt("logart\\lscdsm%02d.tga", ni, pane, 314, 6, true);
  row.copyToRow(offerPort(), n);
}

// Does nothing, without sound or message, when there is no variant or its price is not affordable.
// Otherwise it only opens the dialog; no points are taken here.
void VornPurchaseBlock::requestPurchase() {
  PurVornData* shown = variant();
  if (shown == nullptr || !affordable(shown->cost))
    return;
  lPlaySound(acceptSound);
  // Marks this row as the one being bought from before the dialog opens; destroy clears the mark
  // if the row goes away first.
  globalVornPurchaseBlock = this;
  // The dialog shows the icon, which may not exist yet or may belong to another nameIndex. The row
  // goes on owning it.
  makePictures(shown);
  char title[96];
  std::snprintf(title, sizeof title, "%.0f Ton %s 'Vorn", double(shown->curTonnage),
                tonnageClassText(shown->curTonnage).c_str());
  openPurchaseDialog(purchaseBuyVorn, shown->cost, purchaseMaximum(shown->available),
                     shown->displayName, title, icon, VornPurchaseCallback);
}
