/*
 * Builds, deletes and opens the widgets held in the one controllerWidgets object.
 * makeControllerWidgets first clears any earlier set, then makes the holder and ticker and after
 * them the dialogs; a failing step deletes the whole set before its code is returned. The
 * logistics hooks lead here, so installControllerWidgetHooks has to run before the controller
 * starts for the widgets to be made through them. Null pointers mark what does not exist, which
 * lets deletion run at any stage.
 */
#include "frontend/ControllerWidgets.h"

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/RefitDialog.h"
#include "frontend/ReusableDialog.h"
#include "frontend/Ticker.h"
#include "frontend/lDialogButton.h"
#include "frontend/lObject.h"

ControllerWidgets controllerWidgets;

namespace {

// Takes the pointer by reference and nulls it, so a second call does nothing. The widget leaves
// its parent first, so that the parent is not left with a pointer to freed memory.
template <typename T> void deleteWidget(T*& widget) {
  if (widget == nullptr)
    return;
  if (widget->parent() != nullptr)
    widget->parent()->removeChild(widget);
  widget->destroy();
  delete widget;
  widget = nullptr;
}

// Without a root window the widget stays parentless, which deleteWidget allows for.
void addToRoot(aObject* widget) {
  if (screenWindow != nullptr)
    screenWindow->addChild(widget);
}

// Clears the global set, including the widget whose init just failed; this works because each
// pointer is stored there before init runs.
int32_t fail(int32_t code, const char* text) {
  deleteControllerWidgets();
  return logisticsFail(code, text);
}

int32_t makeDialogs(ControllerWidgets& widgets) {
  widgets.purchaseDialog = new PurchaseDlg;
  if (widgets.purchaseDialog == nullptr)
    return fail(logisticsNoMemory, " Not enough memory for the purchase dialog ");
  if (const int32_t status = widgets.purchaseDialog->init(
          purchaseDialogX, purchaseDialogY, purchaseDialogWidth, purchaseDialogHeight);
      status != 0)
    return fail(status, " Could not initialize the purchase dialog ");
  addToRoot(widgets.purchaseDialog);

  widgets.messageBox = new ReusableDialog;
  if (widgets.messageBox == nullptr || widgets.messageBox->init() != 0)
    return fail(reusableDialogFailed, reusableDialogFailedText);
  addToRoot(widgets.messageBox);

  widgets.refitDialog = new RefitDialog;
  if (widgets.refitDialog == nullptr || widgets.refitDialog->init() != 0)
    return fail(reusableDialogFailed, reusableDialogFailedText);
  addToRoot(widgets.refitDialog);
  return 0;
}

// The ticker's screen until the main menu screen exists: hidden, as every screen is until the
// mission controller shows logistics.
int32_t makeTicker(ControllerWidgets& widgets) {
  widgets.holder = new lObject;
  if (widgets.holder == nullptr)
    return fail(logisticsNoMemory, " Not enough memory for the logistics screen ");
  if (const int32_t status = widgets.holder->init(0, 0, 640, 480); status != 0)
    return fail(status, " Could not initialize the logistics screen ");
  // Hidden before it joins the root window, so it does not show there in between.
  widgets.holder->ShowGUIWindow(0);
  addToRoot(widgets.holder);
  widgets.ticker = makeLogisticsTicker(widgets.holder);
  if (widgets.ticker == nullptr)
    return fail(logisticsNoMemory, " Could not initialize the help ticker ");
  return 0;
}

} // namespace

int32_t makeControllerWidgets() {
  deleteControllerWidgets();
  if (const int32_t status = makeTicker(controllerWidgets); status != 0)
    return status;
  return makeDialogs(controllerWidgets);
}

void deleteControllerWidgets() {
  // The ticker is shared between screens: it leaves its screen before any screen goes.
  deleteWidget(controllerWidgets.ticker);
  deleteWidget(controllerWidgets.holder);
  deleteWidget(controllerWidgets.purchaseDialog);
  deleteWidget(controllerWidgets.messageBox);
  deleteWidget(controllerWidgets.refitDialog);
}

void showLogisticsMessage(const char* text) {
  ReusableDialog* box = controllerWidgets.messageBox;
  if (box == nullptr)
    return;
  box->setText(text);
  box->setTwoButton(false);
  // The art is set again at each call, and a box without an OK button still opens with its text.
  if (lDialogButton* ok = box->okButton(); ok != nullptr) {
    ok->setUpPicture("bh_okay.tga");
    ok->setDownPicture("bg_okay.tga");
    ok->setGray(false);
    ok->draw();
  }
  box->activate();
}

void installControllerWidgetHooks() {
  logisticsScreenHooks.controllerStarted = makeControllerWidgets;
  logisticsScreenHooks.controllerEnding = deleteControllerWidgets;
  logisticsScreenHooks.messageBox = showLogisticsMessage;
}
