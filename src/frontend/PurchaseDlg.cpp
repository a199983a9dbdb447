/*
 * Runs one buy or sell question from opening to answer. init stores the question and resets the
 * quantity to 1, activate grabs the mouse and shows the face, and handleEvent then changes the
 * quantity or closes the dialog. Closing goes through deactivate, which hides the dialog and hands
 * the result and quantity to the callback, so the callback must be set before the player can
 * answer. Each change of quantity is followed by a full redraw into the dialog's own port, which
 * is then copied to the target.
 */
#include "frontend/PurchaseDlg.h"

#include <cstdio>
#include <iterator>
#include <limits>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsHeap.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"
#include "gui/aTimerManager.h"
#include "platform/KeyCodes.h"

namespace {

constexpr int32_t acceptSound = 15;
constexpr int32_t refuseSound = 51;

constexpr int32_t unitCostText = 72;
constexpr int32_t quantityText = 73;
constexpr int32_t remainingText = 74;
constexpr int32_t pointsText = 75;

// Indexed by PurchaseKind, so the order must follow that enum: kind 6, buying a vehicle, takes
// lspcbv00.
const char* const kindPictures[] = {
    "logart\\lspcbm00.tga", "logart\\lspcbm01.tga", "logart\\lspcbp00.tga", "logart\\lspcbp01.tga",
    "logart\\lspcbc00.tga", "logart\\lspcbc01.tga", "logart\\lspcbv00.tga", "logart\\lspcbv01.tga"};

// Brings the 64-bit sums into the range that the %d formats in drawFace can print.
int32_t clampToLong(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

void writeTableText(const aFont* font, _pane* pane, int32_t x, int32_t y, int32_t number) {
  char text[128];
  cLoadString(number + languageOffset, text, sizeof text);
  font->writeString(pane, x, y, text, -1);
}

} // namespace

PurchaseDlg::~PurchaseDlg() { PurchaseDlg::destroy(); }

// Can be called again for each new question: the texts and pictures of the last one are freed
// first. A failed copy is reported in the status, but the rest of the setup still runs.
int32_t PurchaseDlg::init(int32_t kind, int32_t unitPrice, int32_t maximum, const char* first,
                          const char* second, lPort* newPicture) {
  purchaseKind = kind;
  price = unitPrice;
  most = maximum < 0 ? purchaseNoMaximum : maximum;
  amount = 1;
  arrow = 0;
  logFree(line1);
  logFree(line2);
  // A null text is copied as an empty string, so a null line afterwards can only mean that the
  // copy failed.
  line1 = logCopyText(first != nullptr ? first : "", 255);
  line2 = logCopyText(second != nullptr ? second : "", 255);
  freeDialogArt(picture);
  int32_t status = line1 != nullptr && line2 != nullptr ? 0 : logDialogBoxFailed;
  if (newPicture != nullptr && newPicture->width() > 0 && newPicture->height() > 0) {
    picture = new lPort;
    if (picture == nullptr || picture->init(newPicture->width(), newPicture->height(), true) != 0) {
      freeDialogArt(picture);
      status = logDialogBoxFailed;
    } else {
      newPicture->copyTo(picture->frame(), 0, 0, 0);
    }
  }
  freeDialogArt(kindPicture);
  if (kind >= 0 && kind < static_cast<int32_t>(std::size(kindPictures)))
    kindPicture = loadDialogArt(kindPictures[kind]);
  // With a maximum of 1 there is nothing to choose, and arrowsWork then ignores clicks on the
  // arrows too.
  spinnerShown = most != 1;
  return status;
}

void PurchaseDlg::destroy() {
  logFree(line1);
  logFree(line2);
  line1 = line2 = nullptr;
  freeDialogArt(kindPicture);
  // Cleared so that a later deactivate reports to nobody.
  purchaseCallback = nullptr;
  LogDialogBox::destroy();
}

int64_t PurchaseDlg::remainingPoints() const {
  // A sale has a negative price, so the same formula adds: 100 points with 2 sold at -50 gives
  // 200.
  return int64_t(ResourcePoints) - int64_t(amount) * int64_t(price);
}

bool PurchaseDlg::arrowsWork() const {
  // Selling walking machines, pilots or vehicles goes one at a time.
  return spinnerShown && purchaseKind != purchaseSellVorn && purchaseKind != purchaseSellPilot &&
         purchaseKind != purchaseSellVehicle;
}

bool PurchaseDlg::canAddOne() const {
  // Tests the quantity after the step. With 1000 points and a price of 300, going from 2 to 3
  // costs 900 and is allowed, while 4 would cost 1200 and is refused.
  return amount < most && (int64_t(amount) + 1) * int64_t(price) <= int64_t(ResourcePoints);
}

void PurchaseDlg::activate() {
  // The old background is dropped and a new capture requested before drawFace, whose first step is
  // drawBackground.
  captureBackground = true;
  freeDialogArt(savedBackground);
  guiGrab(this);
  bringToFront(1);
  drawFace(0);
  ShowGUIWindow(1);
}

void PurchaseDlg::deactivate(int32_t result) {
  guiRemoveTimer(this, purchaseArrowTimer);
  arrow = 0;
  // Releases the mouse only if this dialog still holds it, so another window's grab is not broken.
  if (guiInput.grab == this)
    guiRelease();
  ShowGUIWindow(0);
  // Comes last, when the dialog is already hidden and its timer stopped, because the callback may
  // put up a message of its own. The quantity is passed on a cancel as well; only the result tells
  // the two apart.
  if (purchaseCallback != nullptr)
    purchaseCallback(result, amount);
}

void PurchaseDlg::drawFace(int32_t pressedArrow) {
  drawBackground();
  if (ownPort == nullptr)
    return;
  _pane* pane = ownPort->frame();
  if (spinnerShown && pressedArrow > 0 && upDownArt != nullptr)
    upDownArt->copyTo(pane, dialogUpArrowX, dialogUpArrowY, 0);
  if (spinnerShown && pressedArrow < 0 && downDownArt != nullptr)
    downDownArt->copyTo(pane, dialogUpArrowX, dialogDownArrowY, 0);

  const aFont* white = aTableFont(fontRowWhite, fontSizeMedium);
  const aFont* red = aTableFont(fontRowRed, fontSizeMedium);
  const aFont* measure = aTableFont(fontRowBlack, fontSizeMedium);
  if (white != nullptr && measure != nullptr) {
    writeTableText(white, pane, 21, 71, unitCostText);
    writeTableText(white, pane, 145, 71, pointsText);
    writeTableText(white, pane, 21, 87, quantityText);
    writeTableText(white, pane, 22, 108, remainingText);
    writeTableText(white, pane, 145, 108, pointsText);
    if (line1 != nullptr)
      white->writeString(pane, 42, 32, line1, -1);
    // The second line is red when selling a pilot, or white if the red font is missing.
    const aFont* second = purchaseKind == purchaseSellPilot && red != nullptr ? red : white;
    if (line2 != nullptr)
      second->writeString(pane, 42, 46, line2, -1);

    char number[24];
    // Shows a sale's negative price without its sign. Widening before negating keeps the lowest
    // 32-bit value from overflowing; clampToLong then limits it.
    const int64_t unitPrice = price < 0 ? -int64_t(price) : int64_t(price);
    std::snprintf(number, sizeof number, "%d", clampToLong(unitPrice));
    // Right-aligned to x 142: a number 30 wide starts at 112. The width is measured with the black
    // font of the same size.
    white->writeString(pane, 142 - measure->width(number), 71, number, -1);
    std::snprintf(number, sizeof number, "%d", clampToLong(remainingPoints()));
    white->writeString(pane, 142 - measure->width(number), 108, number, -1);
    std::snprintf(number, sizeof number, "%d", amount);
    // Centred in a field 17 wide starting at 126: a number 7 wide is drawn at 131.
    white->writeString(pane, 126 + (17 - measure->width(number)) / 2, 85, number, -1);
  }
  if (kindPicture != nullptr)
    kindPicture->copyTo(pane, 3, 3, 0);
  copyToTarget();
}

void PurchaseDlg::repeatArrow() {
  // The held limit applies only here, so holding stops at 200 while single clicks can go on to the
  // maximum.
  if (arrow > 0 && canAddOne() && amount < purchaseHeldLimit)
    ++amount;
  else if (arrow < 0 && amount > 0)
    --amount;
  drawFace(arrow);
}

void PurchaseDlg::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  // The hit boxes below are relative to the dialog's own corner.
  const int32_t x = event->x - globalX();
  const int32_t y = event->y - globalY();
  switch (event->eventType) {
  case aEventLeftDown:
    if (lPointInside(64, 131, 47, 12, x, y)) {
      lPlaySound(acceptSound);
      if (ownPort != nullptr && okDownArt != nullptr)
        okDownArt->copyTo(ownPort->frame(), dialogOkX, dialogButtonsY, 0);
      copyToTarget();
      // Puts the pressed button on the screen before deactivate hides the dialog.
      UpdateDisplay(0, 0, 0, 0, 0);
      deactivate(-1);
      return;
    }
    if (twoButton && lPointInside(119, 131, 47, 12, x, y)) {
      lPlaySound(acceptSound);
      if (ownPort != nullptr && cancelDownArt != nullptr)
        cancelDownArt->copyTo(ownPort->frame(), dialogCancelX, dialogButtonsY, 0);
      copyToTarget();
      UpdateDisplay(0, 0, 0, 0, 0);
      deactivate(0);
      return;
    }
    if (arrowsWork()) {
      const bool up = lPointInside(146, 83, 9, 7, x, y);
      const bool down = lPointInside(146, 91, 9, 7, x, y);
      if (up || down) {
        // Set even when the step is refused, so the arrow is still drawn pressed and the repeat
        // timer still starts.
        arrow = up ? 1 : -1;
        if (up && canAddOne()) {
          lPlaySound(acceptSound);
          ++amount;
        } else if (down && amount > 0) {
          lPlaySound(acceptSound);
          --amount;
        } else {
          lPlaySound(refuseSound);
        }
        drawFace(arrow);
        // Removed before it is added again, so a new press starts a full period.
        guiRemoveTimer(this, purchaseArrowTimer);
        guiAddTimer(this, purchaseArrowTimer, purchaseArrowPeriod, 0, 0, 0);
        guiGrab(this);
      }
    }
    return;
  case aEventLeftUp:
    arrow = 0;
    guiRemoveTimer(this, purchaseArrowTimer);
    // The release of the press that closed the dialog finds it hidden: nothing to draw.
    if (IsShowing() != 0)
      drawFace(0);
    return;
  case aEventTimer:
    // Ignores other timers, and a tick that arrives after the arrow was released or the dialog
    // hidden.
    if (event->data1 == purchaseArrowTimer && arrow != 0 && IsShowing() != 0)
      repeatArrow();
    return;
  case aEventKeyDown:
    // With a single button, Return reports 0 like Escape; only a click on OK gives -1 there.
    if (event->keyCode == vkReturn)
      deactivate(twoButton ? -1 : 0);
    else if (event->keyCode == vkEscape)
      deactivate(0);
    return;
  default:
    return;
  }
}
