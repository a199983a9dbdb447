/*
 * Opens the shared purchase dialog and remembers its unit price, which the purchase callbacks read
 * back to charge for what was added.
 */
#include "frontend/PurchaseRequest.h"

#include "campaign/Logistics.h"
#include "campaign/PurchaseOfferFiles.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/lPort.h"

namespace {
int32_t unitPrice = 0;
}

void openPurchaseDialog(int32_t kind, int32_t price, int32_t maximum, const char* line1,
                        const char* line2, lPort* picture, PurchaseCallback callback) {
  unitPrice = price;
  PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
  if (dialog == nullptr)
    return;
  dialog->init(kind, price, maximum, line1, line2, picture);
  if (logView.purchaseScreen != nullptr)
    dialog->setPort(logView.purchaseScreen->lport());
  // The callback and port are set before activate, which draws the dialog and lets the player
  // answer.
  dialog->setCallback(callback);
  dialog->activate();
}

int32_t purchaseDialogPrice() { return unitPrice; }

void chargePurchase(int32_t price, int32_t quantity) {
  // A negative price adds points, and the 64-bit result is clamped before it is stored.
  ResourcePoints = clampMoney(int64_t(ResourcePoints) - int64_t(price) * int64_t(quantity));
}
