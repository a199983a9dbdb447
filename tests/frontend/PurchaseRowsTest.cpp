// The purchase rows on the sample campaign: painting, the variant buttons, buying by drag and
// by right click through the quantity dialog, and the refusals.

#include <gtest/gtest.h>

#include <string>

#include "PurchaseFixture.h"
#include "campaign/CampaignStateDump.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseRowArt.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "support/GoldenText.h"

namespace {

using namespace purchasetest;
using PurchaseRows = PurchaseFixture;

// Sound numbers as the fixture's hook records them. SetUp empties the list after any earlier test,
// so a test can compare the whole sequence from its first event.
constexpr int32_t variantSound = 15;
constexpr int32_t refuseSound = 51;
constexpr int32_t acceptSound = 52;
constexpr int32_t pickUpSound = 53;

// For checks where other sounds may come before or after the one looked for.
bool played(int32_t bite) {
  for (int32_t each : sounds)
    if (each == bite)
      return true;
  return false;
}

// Row 0 stands for its kind. showOffers empties the pane and makes a new port each time, so the
// cases do not paint over one another.
TEST_F(PurchaseRows, EachKindOfRowPaintsItsOffer) {
  const struct {
    PurchaseRowKind kind;
    const char* golden;
  } cases[] = {{purchaseRowVorn, "purchase_row_vorn"},
               {purchaseRowVehicle, "purchase_row_vehicle"},
               {purchaseRowComponent, "purchase_row_component"},
               {purchaseRowPilot, "purchase_row_pilot"}};
  for (const auto& c : cases) {
    showOffers(c.kind);
    EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", c.golden, rowImage(c.kind, 0)))
        << c.golden;
  }
}

TEST_F(PurchaseRows, VariantButtonsChooseTheVariantShownAndBought) {
  showOffers(purchaseRowVorn);
  VornPurchaseBlock* row = vornRow(0);
  ASSERT_NE(row, nullptr);
  const std::string first = rowImage(purchaseRowVorn, 0);
  // The buttons start at x = 154, 172 and 190 of the row, so 180 falls on slot 1. Slot 0 is chosen
  // at the start and therefore pressed last: each press then changes the picture, and the final
  // one must bring back the first.
  const struct {
    int32_t x;
    int32_t slot;
  } presses[] = {{180, 1}, {200, 2}, {160, 0}};
  std::string previous = first;
  for (const auto& press : presses) {
    sounds.clear();
    send(row, aEventLeftDown, row->globalX() + press.x, row->globalY() + 10);
    EXPECT_EQ(row->selectedSlot, press.slot);
    // The choice is kept in the row and in its model, and the two have to agree.
    EXPECT_EQ(row->model->selectedSlot, press.slot);
    EXPECT_EQ(sounds, std::vector<int32_t>{variantSound});
    EXPECT_FALSE(purchaseDrags[purchaseRowVorn].left) << "a variant button starts no drag";
    EXPECT_EQ(guiInput.grab, nullptr);
    const std::string now = rowImage(purchaseRowVorn, 0);
    EXPECT_NE(now, previous) << "slot " << press.slot << " redraws the row";
    previous = now;
    send(row, aEventLeftUp, row->globalX() + press.x, row->globalY() + 10);
  }
  EXPECT_EQ(previous, first);

  // The help line over the buttons, the rating bar and the rest of the row.
  const struct {
    // Points are relative to the row; text is an index into the string table, compared with what
    // the ticker shows after a mouse move.
    int32_t x, y, text;
  } help[] = {{160, 10, 68}, {180, 10, 69}, {200, 10, 70}, {220, 50, 55}, {100, 80, 48}};
  ASSERT_NE(logisticsTicker, nullptr);
  for (const auto& h : help) {
    send(row, aEventMouseMove, row->globalX() + h.x, row->globalY() + h.y);
    EXPECT_EQ(std::string(logisticsTicker->text()), tableText(h.text)) << h.x << ", " << h.y;
  }
  EXPECT_EQ(std::string(logisticsTicker->text()).empty(), tableText(48).empty());
}

TEST_F(PurchaseRows, ALeftDragOntoTheInventoryBuysThroughTheDialog) {
  showOffers(purchaseRowVorn);
  VornPurchaseBlock* row = vornRow(0);
  ASSERT_NE(row, nullptr);
  PurVornData* variant = row->variant();
  ASSERT_NE(variant, nullptr);
  // A stock of three is well below the room left under the unit limit, so it is the stock that
  // sets the dialog's maximum.
  variant->available = 3;
  const int32_t points = ResourcePoints;
  const int32_t owned = log.ownedVorns->count;

  send(row, aEventLeftDown, row->globalX() + 100, row->globalY() + 80);
  EXPECT_EQ(sounds, std::vector<int32_t>{pickUpSound});
  EXPECT_TRUE(purchaseDrags[purchaseRowVorn].left);
  EXPECT_EQ(guiInput.grab, row);
  ASSERT_NE(logView.dragIcon, nullptr);
  // The icon is made 16 left of the press, so a press at row x 100 puts it at 84. Once the mouse
  // moves it sits 15 left of and above the pointer.
  EXPECT_EQ(logView.dragIcon->globalX(), row->globalX() + 100 - 16);
  const auto [x, y] = inventoryPoint();
  send(row, aEventMouseMove, x, y);
  EXPECT_EQ(logView.dragIcon->globalX(), x - 15);
  EXPECT_EQ(logView.dragIcon->globalY(), y - 15);
  // The release over the inventory pane ends the drag and opens the dialog. Nothing is bought yet;
  // globalVornPurchaseBlock remembers the row until the dialog is answered.
  send(row, aEventLeftUp, x, y);
  EXPECT_EQ(logView.dragIcon, nullptr);
  EXPECT_FALSE(purchaseDrags[purchaseRowVorn].left);
  EXPECT_EQ(sounds.back(), acceptSound);
  ASSERT_TRUE(dialogOpen());
  EXPECT_EQ(dialog()->kind(), purchaseBuyVorn);
  EXPECT_EQ(dialog()->maximum(), 3) << "the count left is below the room under the limit";
  EXPECT_EQ(globalVornPurchaseBlock, row);

  // One press on the up arrow takes the quantity from 1 to 2, so stock falls from 3 to 1 and the
  // points by twice the cost.
  confirm(1);
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(log.ownedVorns->count, owned + 2);
  EXPECT_EQ(ResourcePoints, points - 2 * variant->cost);
  EXPECT_EQ(variant->available, 1);
  EXPECT_EQ(globalVornPurchaseBlock, nullptr);
  // The total alone would not show which model was added, so the units of the chosen variant are
  // counted too.
  int32_t ofVariant = 0;
  for (LogVorn* unit = log.ownedVorns->head; unit != nullptr; unit = unit->next)
    ofVariant += unit->descIndex == variant->descIndex ? 1 : 0;
  EXPECT_EQ(ofVariant, 2) << "the sample campaign owns none of the offered model";
}

TEST_F(PurchaseRows, ARightClickOpensTheDialogAtOnce) {
  showOffers(purchaseRowVehicle);
  VehiclePurchaseBlock* row = vehicleRow(0);
  ASSERT_NE(row, nullptr);
  PurVehicleData* offer = row->vehicle->data;
  // A count of -1 means unlimited: it puts no cap on the dialog and is not reduced by buying.
  offer->available = -1;
  const int32_t points = ResourcePoints;
  const int32_t owned = log.ownedVehicles->count;
  // Press and release both fall on the row itself, which is enough for the right button; a left
  // drag has to end over the inventory.
  rightClick(row);
  EXPECT_EQ(logView.dragIcon, nullptr);
  ASSERT_TRUE(dialogOpen());
  EXPECT_EQ(dialog()->kind(), purchaseBuyVehicle);
  EXPECT_EQ(dialog()->maximum(), maxPurchaseUnits - purchaseUnitCount())
      << "an unlimited offer is held by the unit limit alone";
  confirm(2);
  EXPECT_EQ(log.ownedVehicles->count, owned + 3);
  EXPECT_EQ(ResourcePoints, points - 3 * offer->cost);
  EXPECT_EQ(offer->available, -1) << "unlimited stays unlimited";
}

TEST_F(PurchaseRows, DropsAwayFromTheInventoryBuyNothing) {
  showOffers(purchaseRowVorn);
  VornPurchaseBlock* row = vornRow(0);
  ASSERT_NE(row, nullptr);
  // The dump is compared as a whole, so a change to any part of the campaign that it covers fails
  // the test, not just one to the units owned.
  const std::string before = dumpCampaignState(log);
  const auto [ox, oy] = offerPoint();
  // The first point is back in the offer pane, where the drop is accepted but buys nothing. The
  // second, at x = 5 and y = 470, lies left of both panes and is refused.
  const struct { int32_t x, y, sound; } drops[] = {{ox, oy, acceptSound}, {5, 470, refuseSound}};
  for (const auto& drop : drops) {
    sounds.clear();
    dragTo(row, drop.x, drop.y);
    EXPECT_EQ(sounds, (std::vector<int32_t>{pickUpSound, drop.sound}));
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(guiInput.grab, nullptr);
    EXPECT_EQ(logView.dragIcon, nullptr);
  }
  EXPECT_EQ(dumpCampaignState(log), before);
}

TEST_F(PurchaseRows, CancelOrNoneChosenChangesNothing) {
  showOffers(purchaseRowVorn);
  VornPurchaseBlock* row = vornRow(0);
  ASSERT_NE(row, nullptr);
  const std::string before = dumpCampaignState(log);
  rightClick(row);
  cancel();
  EXPECT_EQ(dumpCampaignState(log), before);
  // The down arrow to 0, then OK.
  rightClick(row);
  ASSERT_TRUE(dialogOpen());
  // The down arrow sits 8 below the up arrow that confirm() presses. One press takes the quantity
  // from 1 to 0, and OK must then buy nothing.
  send(dialog(), aEventLeftDown, dialog()->globalX() + 150, dialog()->globalY() + 94);
  send(dialog(), aEventLeftUp, dialog()->globalX() + 150, dialog()->globalY() + 94);
  EXPECT_EQ(dialog()->quantity(), 0);
  confirm();
  EXPECT_EQ(dumpCampaignState(log), before);
}

TEST_F(PurchaseRows, TooFewPointsAreRefusedWithTheMessage) {
  showOffers(purchaseRowVorn);
  VornPurchaseBlock* row = vornRow(0);
  ASSERT_NE(row, nullptr);
  // One point short is the nearest failing case. The dump is taken after this line, so the changed
  // points do not count as a difference.
  ResourcePoints = row->variant()->cost - 1;
  const std::string before = dumpCampaignState(log);
  rightClick(row);
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(played(refuseSound));
  ASSERT_TRUE(messageOpen());
  EXPECT_EQ(messageText(), "You do not have enough resource points to purchase this item.");
  EXPECT_EQ(globalVornPurchaseBlock, nullptr);
  EXPECT_EQ(dumpCampaignState(log), before);
}

TEST_F(PurchaseRows, TheUnitLimitRefusesAndWarns) {
  showOffers(purchaseRowVorn);
  VornPurchaseBlock* row = vornRow(0);
  ASSERT_NE(row, nullptr);
  // Unlimited stock leaves the unit limit as the one thing that can hold the purchase back.
  row->variant()->available = -1;
  // 49 units: one more may be bought, and the warning says the maximum is reached.
  ownUnits(49);
  rightClick(row);
  ASSERT_TRUE(dialogOpen());
  // The limit is 50, and 50 - 49 leaves room for one, which confirm() buys without touching the
  // arrows.
  EXPECT_EQ(dialog()->maximum(), 1);
  confirm();
  EXPECT_EQ(purchaseUnitCount(), 50);
  ASSERT_TRUE(messageOpen());
  // rfind with position 0 tests the beginning of the text, so whatever follows the sentence is
  // left open.
  EXPECT_EQ(messageText().rfind("Inventory of 'Vorns and Vehicles is at maximum.", 0), 0u);
  closeMessage();
  // At 50 every press is refused, the variant buttons too.
  for (int32_t x : {100, 180}) {
    sounds.clear();
    // At y = 10 an x of 100 misses the buttons, while 180 is on slot 1. The selected slot staying
    // 0 shows that the refusal comes before the button is handled.
    send(row, aEventLeftDown, row->globalX() + x, row->globalY() + 10);
    EXPECT_EQ(sounds, std::vector<int32_t>{refuseSound});
    EXPECT_TRUE(messageOpen());
    EXPECT_FALSE(purchaseDrags[purchaseRowVorn].left);
    EXPECT_EQ(row->selectedSlot, 0);
    closeMessage();
  }
  rightClick(row);
  EXPECT_FALSE(dialogOpen());
}

TEST_F(PurchaseRows, TheWarningFollowsTheUnitCount) {
  // The counts must rise, because ownUnits can add units but not remove them. It adds them
  // directly and not by purchase, which is how 51 gets past the limit. The "at maximum" wording
  // belongs to exactly 50; at 51 the message gives the count again.
  const struct {
    int32_t units;
    const char* says; // empty: no warning
  } cases[] = {{39, ""},
               {40, "Current inventory of 'Vorns and Vehicles is 40. Maximum is 50."},
               {45, "Current inventory of 'Vorns and Vehicles is 45. Maximum is 50."},
               {50, "Inventory of 'Vorns and Vehicles is at maximum."},
               {51, "Current inventory of 'Vorns and Vehicles is 51. Maximum is 50."}};
  for (const auto& c : cases) {
    ownUnits(c.units);
    sounds.clear();
    // Called directly, so the warning is tested without a purchase.
    checkNumUnits();
    if (c.says[0] == '\0') {
      EXPECT_FALSE(messageOpen()) << c.units;
      EXPECT_TRUE(sounds.empty());
      continue;
    }
    ASSERT_TRUE(messageOpen()) << c.units;
    EXPECT_EQ(messageText().rfind(c.says, 0), 0u) << messageText();
    EXPECT_EQ(sounds, std::vector<int32_t>{refuseSound});
    closeMessage();
  }
}

TEST_F(PurchaseRows, ASoldOutModelCannotBePickedUp) {
  PurVorn* model = log.vornOffer->head;
  // Emptied before showOffers, since the buttons are painted from these counts. Every variant must
  // be at 0 for the model to count as sold out.
  for (PurVornData* variant : model->variants)
    variant->available = 0;
  showOffers(purchaseRowVorn);
  VornPurchaseBlock* row = vornRow(0);
  ASSERT_NE(row, nullptr);
  sounds.clear();
  rightClick(row);
  dragTo(row, inventoryPoint().first, inventoryPoint().second);
  // One refusal for each attempt and no pick-up sound, so neither press began a carry.
  EXPECT_EQ(sounds, (std::vector<int32_t>{refuseSound, refuseSound}));
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(logView.dragIcon, nullptr);
  // All three buttons show "none left", the chosen one too.
  lPort* port = portOf(purchaseRowVorn);
  for (int32_t slot = 0; slot < 3; ++slot) {
    // The art for "none left" is numbered from 7, one picture per slot: 7, 8 and 9.
    lPort* none = loadNumberedArt("logart\\lspbim%02d.tga", 7 + slot);
    ASSERT_NE(none, nullptr);
    for (int32_t y = 0; y < none->height(); ++y)
      for (int32_t x = 0; x < none->width(); ++x)
        ASSERT_EQ(port->bits()[size_t(5 + y) * 410 + size_t(154 + 18 * slot + x)],
                  none->bits()[size_t(y) * size_t(none->width()) + size_t(x)])
            << "slot " << slot;
    freeArt(none);
  }
}

TEST_F(PurchaseRows, OneButtonDragsAtATime) {
  showOffers(purchaseRowVorn);
  VornPurchaseBlock* row = vornRow(0);
  ASSERT_NE(row, nullptr);
  const auto [x, y] = inventoryPoint();
  send(row, aEventLeftDown, row->globalX() + 100, row->globalY() + 80);
  // The right button neither starts a carry nor drops the left drag.
  send(row, aEventRightDown, x, y);
  send(row, aEventRightUp, x, y);
  // The right press and release came over the inventory, where a left release would buy, and still
  // left the drag as it was.
  EXPECT_TRUE(purchaseDrags[purchaseRowVorn].left);
  EXPECT_FALSE(purchaseDrags[purchaseRowVorn].right);
  EXPECT_FALSE(dialogOpen());
  // The left button began the drag, so its release is the one that ends it and opens the dialog.
  send(row, aEventLeftUp, x, y);
  EXPECT_TRUE(dialogOpen());
  cancel();
  // A right carry: the icon stays where it was made while the mouse moves.
  send(row, aEventRightDown, row->globalX() + 100, row->globalY() + 80);
  ASSERT_NE(logView.dragIcon, nullptr);
  const int32_t iconX = logView.dragIcon->globalX();
  send(row, aEventMouseMove, x, y);
  EXPECT_EQ(logView.dragIcon->globalX(), iconX);
  // The mirror case: a left release over the inventory does not end a carry begun with the right
  // button.
  send(row, aEventLeftUp, x, y);
  EXPECT_TRUE(purchaseDrags[purchaseRowVorn].right);
  // The same point refuses a left drop, as it lies outside both panes, but for the right button
  // the place of release does not matter.
  send(row, aEventRightUp, 5, 470);
  EXPECT_TRUE(dialogOpen()) << "a right release buys wherever it is";
  cancel();
}

TEST_F(PurchaseRows, RowsIgnoreEventsWhileTheRepairScreenShows) {
  showOffers(purchaseRowVorn);
  VornPurchaseBlock* row = vornRow(0);
  ASSERT_NE(row, nullptr);
  // Switched after the rows are shown, so they are in place and the screen number alone makes them
  // deaf. Not even the refusal sound is played, and the variant button at 180 leaves slot 0
  // chosen.
  log.currentScreenId = logScreenRepair;
  rightClick(row);
  send(row, aEventLeftDown, row->globalX() + 180, row->globalY() + 10);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(row->selectedSlot, 0);
}

} // namespace
