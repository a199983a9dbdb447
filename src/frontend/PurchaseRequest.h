#pragma once
// Opening the purchase dialog for a row, and the price it was opened with: the callbacks
// charge that unit price times the quantity chosen.

#include <cstdint>

#include "frontend/PurchaseDlg.h"

class lPort;

// The controller's purchase dialog over the current screen's port, with the callback; the
// price is kept for the callback.
void openPurchaseDialog(int32_t kind, int32_t price, int32_t maximum, const char* line1,
                        const char* line2, lPort* picture, PurchaseCallback callback);
// The unit price of the dialog last opened for a purchase.
int32_t purchaseDialogPrice();
// ResourcePoints less price x quantity, reckoned in 64 bits and kept to 32-bit range.
void chargePurchase(int32_t price, int32_t quantity);
