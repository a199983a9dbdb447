// The quantity dialog: the spinner's limits by points and maximum, held arrows, the selling
// kinds, the close results and money beyond 32 bits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "campaign/Logistics.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/lPort.h"
#include "platform/KeyCodes.h"

namespace {

using dialogtest::sounds;

std::vector<std::pair<int32_t, int32_t>> results;
void closed(int32_t result, int32_t quantity) { results.emplace_back(result, quantity); }

class Purchase : public dialogtest::DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    results.clear();
    savedPoints = ResourcePoints;
    dialog = keep(new PurchaseDlg);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(
        dialog->init(purchaseDialogX, purchaseDialogY, purchaseDialogWidth, purchaseDialogHeight),
        0);
    screenWindow->addChild(dialog);
  }
  void TearDown() override {
    ResourcePoints = savedPoints;
    DialogFixture::TearDown();
  }

  void open(int32_t kind, int32_t price, int32_t maximum, int32_t points) {
    ResourcePoints = points;
    ASSERT_EQ(dialog->init(kind, price, maximum, "Hawk HK-1", "Light", nullptr), 0);
    dialog->setCallback(closed);
    dialog->activate();
    sounds.clear();
  }
  // A press and release on a place of the dialog.
  void click(int32_t x, int32_t y) {
    press(x, y);
    release(x, y);
  }
  void press(int32_t x, int32_t y) {
    aEvent event = mouse(aEventLeftDown, dialog->globalX() + x, dialog->globalY() + y);
    aDeliverEvent(dialog, &event);
  }
  void release(int32_t x, int32_t y) {
    aEvent event = mouse(aEventLeftUp, dialog->globalX() + x, dialog->globalY() + y);
    aDeliverEvent(dialog, &event);
  }
  void up() { click(150, 86); }
  void down() { click(150, 94); }

  PurchaseDlg* dialog = nullptr;
  int32_t savedPoints = 0;
};

TEST_F(Purchase, UpStopsWhereThePointsEnd) {
  open(purchaseBuyVorn, 100, 10, 300);
  EXPECT_EQ(dialog->quantity(), 1);
  up();
  up();
  EXPECT_EQ(dialog->quantity(), 3);
  EXPECT_EQ(dialog->remainingPoints(), 0);
  up();
  EXPECT_EQ(dialog->quantity(), 3);
  EXPECT_EQ(sounds, (std::vector<int32_t>{15, 15, 51}));
  sounds.clear();
  for (int32_t n = 0; n < 4; ++n)
    down();
  EXPECT_EQ(dialog->quantity(), 0);
  EXPECT_EQ(sounds, (std::vector<int32_t>{15, 15, 15, 51}));
}

TEST_F(Purchase, UpStopsAtTheMaximum) {
  open(purchaseBuyComponent, 1, 2, 1000);
  up();
  up();
  EXPECT_EQ(dialog->quantity(), 2);
  EXPECT_EQ(sounds, (std::vector<int32_t>{15, 51}));
}

// The price times the quantity is reckoned in 64 bits: 2 x 1,500,000,000 is more than the
// points, though it wraps to a negative number in 32.
TEST_F(Purchase, MoneyBeyondThirtyTwoBitsIsNotWrapped) {
  open(purchaseBuyVehicle, 1500000000, 5, 2000000000);
  up();
  EXPECT_EQ(dialog->quantity(), 1);
  EXPECT_EQ(sounds, std::vector<int32_t>{51});
  open(purchaseSellComponent, -2000000000, 5, 2000000000);
  up();
  up();
  EXPECT_EQ(dialog->remainingPoints(), 2000000000LL + 3LL * 2000000000LL);
}

TEST_F(Purchase, MaximumOfOneHidesTheSpinnerAndNegativeMeansNoLimit) {
  open(purchaseBuyPilot, 10, 1, 1000);
  EXPECT_FALSE(dialog->spinner());
  up();
  EXPECT_EQ(dialog->quantity(), 1);
  EXPECT_TRUE(sounds.empty());
  // Where the arrows were the frame is clear.
  EXPECT_EQ(dialog->lport()->bits()[86 * dialog->width() + 150], 255);

  open(purchaseBuyPilot, 10, -1, 1000);
  EXPECT_EQ(dialog->maximum(), 199);
  EXPECT_TRUE(dialog->spinner());
}

// Selling walking machines, pilots and vehicles is one at a time; components sell in number.
TEST_F(Purchase, SellingKindsIgnoreTheArrowsExceptComponents) {
  struct Case {
    int32_t kind;
    int32_t afterUp;
  };
  for (const Case& c :
       {Case{purchaseSellVorn, 1}, Case{purchaseSellPilot, 1}, Case{purchaseSellVehicle, 1},
        Case{purchaseSellComponent, 2}, Case{purchaseBuyVorn, 2}}) {
    open(c.kind, -50, 5, 1000);
    up();
    EXPECT_EQ(dialog->quantity(), c.afterUp) << c.kind;
    EXPECT_EQ(sounds.empty(), c.afterUp == 1) << c.kind;
  }
}

// Held, the arrow repeats every 200 ms and stops at 200; clicks may pass it.
TEST_F(Purchase, AHeldArrowRepeatsUpToTwoHundred) {
  open(purchaseBuyComponent, 1, 500, 100000);
  press(150, 86);
  EXPECT_EQ(dialog->quantity(), 2);
  advance(200);
  EXPECT_EQ(dialog->quantity(), 2);
  advance(1);
  EXPECT_EQ(dialog->quantity(), 3);
  for (int32_t n = 0; n < 300; ++n)
    advance(201);
  EXPECT_EQ(dialog->quantity(), 200);
  release(150, 86);
  EXPECT_EQ(timers->count(), 0);
  up();
  EXPECT_EQ(dialog->quantity(), 201);

  // Down repeats to 0.
  press(150, 94);
  for (int32_t n = 0; n < 250; ++n)
    advance(201);
  EXPECT_EQ(dialog->quantity(), 0);
  release(150, 94);
}

TEST_F(Purchase, ButtonsAndKeysCloseWithResultAndQuantity) {
  struct Case {
    const char* what;
    bool twoButtons;
    int32_t x, y;   // a click, or
    uint8_t key;    // a key
    int32_t result; // -2: stays open
  };
  const Case cases[] = {
      {"OK", true, 80, 135, 0, -1},
      {"Cancel", true, 140, 135, 0, 0},
      {"Cancel's place, one button", false, 140, 135, 0, -2},
      {"Enter", true, 0, 0, vkReturn, -1},
      {"Enter, one button", false, 0, 0, vkReturn, 0},
      {"Escape", true, 0, 0, vkEscape, 0},
  };
  for (const Case& c : cases) {
    results.clear();
    open(purchaseBuyVorn, 10, 5, 100);
    dialog->setTwoButton(c.twoButtons);
    up();
    if (c.key != 0) {
      aEvent event = key(c.key);
      aDeliverEvent(dialog, &event);
    } else {
      click(c.x, c.y);
    }
    if (c.result == -2) {
      EXPECT_TRUE(results.empty()) << c.what;
      EXPECT_NE(dialog->IsShowing(), 0) << c.what;
      continue;
    }
    EXPECT_EQ(results, (std::vector<std::pair<int32_t, int32_t>>{{c.result, 2}})) << c.what;
    EXPECT_EQ(dialog->IsShowing(), 0) << c.what;
    EXPECT_EQ(guiInput.grab, nullptr) << c.what;
  }
}

// The ink of a row band of the face: its leftmost and rightmost columns within [x0, x1], where
// the face differs from the bare frame art.
std::pair<int32_t, int32_t> inkColumns(PurchaseDlg* dialog, const lPort& frame, int32_t x0,
                                       int32_t x1, int32_t y0, int32_t y1) {
  int32_t left = 1000, right = -1;
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x)
      if (dialog->lport()->bits()[y * dialog->width() + x] != frame.bits()[y * frame.width() + x]) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

// The price and the remaining points end at column 142 whatever their length; the quantity is
// centred over its well.
TEST_F(Purchase, NumbersAreRightAlignedAndTheQuantityCentred) {
  lPort frame;
  ASSERT_EQ(frame.init("logart\\lspcb00.tga"), 0);
  open(purchaseBuyComponent, 250, 500, 1000);
  const auto shortRemaining = inkColumns(dialog, frame, 60, 143, 108, 121);
  const auto oneDigit = inkColumns(dialog, frame, 124, 144, 84, 98);
  open(purchaseBuyComponent, 250, 500, 1999000);
  const auto longRemaining = inkColumns(dialog, frame, 60, 143, 108, 121);
  for (int32_t n = 0; n < 9; ++n)
    up();
  EXPECT_EQ(dialog->quantity(), 10);
  const auto twoDigits = inkColumns(dialog, frame, 124, 144, 84, 98);

  EXPECT_LE(shortRemaining.second, 141);
  EXPECT_EQ(longRemaining.second, shortRemaining.second);
  EXPECT_LT(longRemaining.first, shortRemaining.first - 18); // four more digits
  // Centred: the wider number reaches out on both sides by about the same.
  const int32_t grewLeft = oneDigit.first - twoDigits.first;
  const int32_t grewRight = twoDigits.second - oneDigit.second;
  EXPECT_GT(grewLeft, 0);
  EXPECT_GT(grewRight, 0);
  EXPECT_LE(std::abs(grewLeft - grewRight), 1);
  frame.destroy();
}

// The face goes into the screen's port at the dialog's place.
TEST_F(Purchase, TheFaceIsCopiedIntoTheTargetPort) {
  lPort target;
  ASSERT_EQ(target.init(640, 480, true), 0);
  std::fill(target.bits(), target.bits() + 640 * 480, uint8_t(7));
  dialog->setPort(&target);
  open(purchaseBuyVorn, 10, 5, 100);
  int32_t changed = 0;
  for (int32_t y = purchaseDialogY; y < purchaseDialogY + purchaseDialogHeight; ++y)
    for (int32_t x = purchaseDialogX; x < purchaseDialogX + purchaseDialogWidth; ++x)
      changed += target.bits()[y * 640 + x] != 7;
  EXPECT_GT(changed, purchaseDialogWidth * purchaseDialogHeight / 2);
  EXPECT_EQ(target.bits()[(purchaseDialogY - 1) * 640 + purchaseDialogX], 7);
  dialog->setPort(nullptr);
  target.destroy();
}

} // namespace
