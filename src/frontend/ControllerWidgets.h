#pragma once
// The logistics controller's own widgets: the help ticker and the three dialogs (purchase,
// message box, refit question). They are made on the logistics heap when the controller
// starts and deleted when it ends, before its heap goes; the dialogs are children of the root
// window. Until the main menu screen exists the ticker sits on a plain holder screen of its
// own, a hidden full-screen widget under the root window.

#include <cstdint>

class lObject;
class Ticker;
class PurchaseDlg;
class ReusableDialog;
class RefitDialog;

struct ControllerWidgets {
  lObject* holder = nullptr;
  Ticker* ticker = nullptr;
  PurchaseDlg* purchaseDialog = nullptr;
  ReusableDialog* messageBox = nullptr;
  RefitDialog* refitDialog = nullptr;
};
extern ControllerWidgets controllerWidgets;

// Makes them; 0, or the coded failure (recorded through logisticsFail) with nothing left made.
int32_t makeControllerWidgets();
// Deletes whatever of them exists.
void deleteControllerWidgets();
// The one-button message box with the text: the OK art on its button, then opened. Nothing
// while the box does not exist.
void showLogisticsMessage(const char* text);

// Puts the three entries into logisticsScreenHooks.
void installControllerWidgetHooks();
