// The offer row of a support vehicle: its pictures, ratings, equipment, price and count.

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

namespace {

constexpr int32_t acceptSound = 52;
constexpr int32_t soldOutFrame = 6;
constexpr int32_t tonsText = 110;
constexpr int32_t vehicleIconFrames = 5;

const LogShapeBuffer* vehicleShapes(const LogShapeBuffer (&table)[vehicleDiagramCount],
                                    int32_t nameIndex) {
  // An index outside the table gives null instead of a stray address, and both users of the result
  // test for that before drawing.
  return nameIndex >= 0 && nameIndex < vehicleDiagramCount ? &table[nameIndex] : nullptr;
}

void drawIconFrames(const LogShapeBuffer* shapes, _pane* pane, int32_t x, int32_t y) {
  if (shapes == nullptr || shapes->data == nullptr)
    return;
  // The frames are painted at the same position in rising order, so later frames lie over earlier
  // ones.
  for (int32_t frame = 0; frame < vehicleIconFrames; ++frame)
    AG_shape_draw(pane, shapes->data, shapes->size, frame, x, y);
}

} // namespace

VehiclePurchaseBlock::~VehiclePurchaseBlock() { VehiclePurchaseBlock::destroy(); }

int32_t VehiclePurchaseBlock::init(PurVehicle* newVehicle) {
  // Without a purchase screen the block is still set up, with a null port.
  lPort* port = logView.purchaseScreen != nullptr ? logView.purchaseScreen->lport() : nullptr;
  const int32_t status = lObject::init(0, 0, purchaseRowWidth, purchaseRowHeight, nullptr, port);
  vehicle = newVehicle;
  return status;
}

void VehiclePurchaseBlock::destroy() {
  freeArt(icon);
  // The global pointer is cleared only if it names this block, so destroying one row leaves a
  // purchase begun from another row alone. The offer itself is not deleted here.
  if (globalVehicleBlockPtr == this)
    globalVehicleBlockPtr = nullptr;
  vehicle = nullptr;
  LogRow::destroy();
}

bool VehiclePurchaseBlock::canPickUp(int32_t x, int32_t y) const {
  // The strip where a walking machine's variant buttons sit refuses the press.
  if (x >= 148 && x <= 201 && y >= 5 && y <= 21)
    return false;
  // Any count but zero can be picked up. A negative count marks an unlimited offer, which
  // drawBackground shows as "U", so testing for more than zero would lock those rows.
  return vehicle != nullptr && vehicle->data != nullptr && vehicle->data->available != 0;
}

void VehiclePurchaseBlock::drawBackground(int32_t n) {
  // The row number is stored before the checks, so it is kept up to date even when nothing can be
  // drawn.
  rowIndex = n;
  PurchaseRowPicture row(tabVehicles);
  if (vehicle == nullptr || vehicle->data == nullptr || !row.ready())
    return;
  PurVehicleData* offer = vehicle->data;
  _pane* pane = row.pane();
  const bool soldOut = offer->available == 0;
  const int32_t ni = offer->nameIndex;
  drawNumberedArt(soldOut ? "logart\\lspfdv%02d.tga" : "logart\\lspflv%02d.tga", ni, pane, 5, 4,
                  true);

  // The diagram's square is wiped first, so its background is right even if the vehicle has no
  // diagram.
  row.square(237, 6, 75, 100, rowBackColour);
  const LogShapeBuffer* diagram = vehicleShapes(logView.vehicleDiagrams, ni);
  if (diagram != nullptr) {
    // A sold-out vehicle gets the single frame 6, and one in stock gets frames 0 to 4 laid
    // together.
    if (soldOut)
      drawDiagramFrame(*diagram, soldOutFrame, diagramMarker, pane, 237, 6);
    else
      drawDiagramFrames(*diagram, 0, vehicleIconFrames - 1, intactArmourColour, pane, 237, 6);
  }
  const LogShapeBuffer* shapes = vehicleShapes(logView.vehicleIcons, ni);
  if (!soldOut) {
    drawIconFrames(shapes, pane, 9, 34);
    // The small icon is made once, on the first draw with stock available, and kept for the
    // purchase dialog. If the port cannot be set up it is freed again, so a later draw retries and
    // requestPurchase passes null until one succeeds.
    if (icon == nullptr && (icon = new lPort) != nullptr) {
      if (icon->init(30, 30, true) == 0) {
        VFX_pane_wipe(icon->frame(), rowBackColour);
        drawIconFrames(shapes, icon->frame(), 4, 0);
      } else {
        freeArt(icon);
      }
    }
  }

  char text[96];
  // With the "U" format the count is passed but not used, which printf formatting permits. A count
  // of 3 prints "3" and a count of -1 prints "U".
  std::snprintf(text, sizeof text, offer->available < 0 ? "U" : "%d", offer->available);
  writeYellow(pane, 37, 18, text);
  std::snprintf(text, sizeof text, "%d", offer->cost);
  writeYellow(pane, 82, 18, text);
  std::snprintf(text, sizeof text, "%.0f %s", double(offer->curTonnage),
                tableText(tonsText).c_str());
  writeYellow(pane, 82, 36, text);
  writeYellow(pane, 82, 45, tonnageClassText(offer->curTonnage));
  writeYellow(pane, 167, 36, armourRatingText(offer->armorTonnage));
  std::snprintf(text, sizeof text, "%d m/s", int32_t(offer->maxMoveSpeed));
  writeYellow(pane, 82, 54, text);
  drawComponentList(offer->components, pane, 330, 4);
  // The description is loaded on the first draw that needs it and stays with the offer, so redraws
  // do not load it again.
  if (offer->description == nullptr)
    offer->loadDescription(offer->descIndex);
  drawDescription(offer->description, row.lport(), 6, 67, 198, 38);
  // The finished row is copied to the offer list last, after every part has been painted into the
  // row's own picture.
  row.copyToRow(offerPort(), n);
}

void VehiclePurchaseBlock::requestPurchase() {
  if (vehicle == nullptr || vehicle->data == nullptr)
    return;
  PurVehicleData* offer = vehicle->data;
  // An offer that costs too much ends here without a sound or a dialog.
  if (!affordable(offer->cost))
    return;
  lPlaySound(acceptSound);
  // The global pointer is set before the dialog opens, so it already names this row whenever
  // VehiclePurchaseCallback runs. destroy clears it if the row goes away first.
  globalVehicleBlockPtr = this;
  openPurchaseDialog(purchaseBuyVehicle, offer->cost, purchaseMaximum(offer->available),
                     offer->displayName != nullptr ? offer->displayName : offer->profileName,
                     nullptr, icon, VehiclePurchaseCallback);
}
