/*
 * Composes one row's picture in a private port, then copies it in one piece into its slot of the
 * offer port. The constructor's success flag guards the later calls, so a picture that could not
 * be made draws nothing.
 */
#include "frontend/PurchaseRowPort.h"

#include "draw/KitPane.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseRowArt.h"
#include "frontend/PurchaseRows.h"
#include "frontend/PurchaseScreen.h"

PurchaseRowPicture::PurchaseRowPicture(int32_t tab) {
  made = port.init(purchaseRowWidth, purchaseRowHeight, true) == 0 && port.frame() != nullptr;
  if (!made)
    return;
  VFX_pane_wipe(port.frame(), rowBackColour);
  const PurchaseScreen* screen = logView.purchaseScreen;
  if (screen != nullptr && tab >= 0 && tab < 4 && screen->rowBackgrounds[tab] != nullptr)
    screen->rowBackgrounds[tab]->copyTo(port.frame(), 0, 0, 0);
}

void PurchaseRowPicture::copyToRow(lPort* target, int32_t n) {
  if (!made || target == nullptr || target->frame() == nullptr || n < 0)
    return;
  // Computed in 64 bits so a large index cannot wrap. Row 4 starts at y 448; a port no taller than
  // that is left untouched.
  const int64_t y = int64_t(purchaseRowHeight) * n;
  if (y >= target->height())
    return;
  port.copyTo(target->frame(), 0, int32_t(y), 0);
}

void PurchaseRowPicture::square(int32_t x, int32_t y, int32_t width, int32_t height,
                                uint8_t colour) {
  if (!made)
    return;
  _pane* frame = port.frame();
  // Pane corners are inclusive, hence the minus one: x 10 with width 30 covers 10 to 39.
  _pane area{frame->window, x, y, x + width - 1, y + height - 1};
  VFX_pane_wipe(&area, colour);
}
