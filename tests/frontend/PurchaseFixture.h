#pragma once
// The purchase rows on the sample campaign: the sample data's folders, fonts (with the drop
// shadows) and art, a logistics controller with its widgets and "start0" loaded, and a
// stand-in purchase screen with the two panes and the four offer ports the rows draw into.
// Sounds, pilot speech and the fake clock's timers are the test's.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "campaign/Logistics.h"
#include "frontend/PurchaseRows.h"
#include "mission/Mission.h"
#include "support/GuiFixture.h"
#include "support/TestFiles.h"

class PurchaseScreen;
class PurchaseDlg;
class lPort;
struct aEvent;

namespace purchasetest {

inline std::vector<int32_t> sounds;
inline std::vector<std::pair<std::string, int32_t>> speeches;

class PurchaseFixture : public guitest::GuiFixture {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The offer rows of each kind, placed in the offer pane in list order and painted.
  void showOffers(PurchaseRowKind kind);
  // Events at screen positions, delivered to `target` (the router's choice: the grabbing row
  // or the dialog).
  static void send(aObject* target, int32_t type, int32_t x, int32_t y);
  // A press and release of a button on a row at (x, y) of the row.
  static void rightClick(PurchaseRow* row, int32_t x = 100, int32_t y = 80);
  // Left press on the row at (x, y) of it, then release at a screen point.
  static void dragTo(PurchaseRow* row, int32_t screenX, int32_t screenY, int32_t x = 100,
                     int32_t y = 80);
  // The purchase dialog's OK (after `ups` presses on its up arrow), or its Cancel.
  void confirm(int32_t ups = 0);
  void cancel();
  PurchaseDlg* dialog() const;
  bool dialogOpen() const;
  bool messageOpen() const;
  std::string messageText() const;
  // Closes an open message box.
  void closeMessage();
  // A screen point inside the inventory pane and inside the offer pane.
  std::pair<int32_t, int32_t> inventoryPoint() const;
  std::pair<int32_t, int32_t> offerPoint() const;
  // Fills the owned walking machines up to `units` units in all.
  void ownUnits(int32_t units);
  // Text of row n's pixels in the offer port of a kind.
  std::string rowImage(PurchaseRowKind kind, int32_t n) const;
  static lPort* portOf(PurchaseRowKind kind);

  VornPurchaseBlock* vornRow(int32_t n) const;
  VehiclePurchaseBlock* vehicleRow(int32_t n) const;
  CompPurchaseBlock* compRow(int32_t n) const;
  PilotPurchaseBlock* pilotRow(int32_t n) const;

  testsupport::TempFolder temp{"ironvale-purchase-"};
  Logistics log;
  Mission play;
  PurchaseScreen* screen = nullptr;

private:
  void makeScreen();
  void deleteScreen();
  std::vector<std::string> savedFolders;
  std::string savedArt, savedSave, savedTemp;
  uint32_t savedHeapSize = 0;
  Mission* savedMission = nullptr;
  int32_t savedPoints = 0;
  bool started = false;
};

} // namespace purchasetest
