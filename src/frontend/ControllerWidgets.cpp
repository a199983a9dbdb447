#include "frontend/ControllerWidgets.h"

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/RefitDialog.h"
#include "frontend/ReusableDialog.h"
#include "frontend/lDialogButton.h"
#include "frontend/lObject.h"

ControllerWidgets controllerWidgets;

namespace {

template <typename T> void deleteWidget(T*& widget) {
  if (widget == nullptr)
    return;
  if (widget->parent() != nullptr)
    widget->parent()->removeChild(widget);
  widget->destroy();
  delete widget;
  widget = nullptr;
}

void addToRoot(aObject* widget) {
  if (screenWindow != nullptr)
    screenWindow->addChild(widget);
}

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

} // namespace

int32_t makeControllerWidgets() {
  deleteControllerWidgets();
  return makeDialogs(controllerWidgets);
}

void deleteControllerWidgets() {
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
