#pragma once
// The purchase and repair screens on the sample campaign: the controller with its screens,
// started on a copy of the generator's data with start0 loaded, the sample fonts, and every
// sound bite and message recorded. Rows get their events straight from the tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/Logistics.h"
#include "mission/Mission.h"
#include "support/GuiFixture.h"
#include "support/TestFiles.h"

class InventoryBlock;
class lPort;
class ScrollPane;

namespace rowtest {

class InventoryRowsTest : public guitest::GuiFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(fontColumnCount, true); }
  static void TearDownTestSuite() { freeSampleFonts(); }
  void SetUp() override;
  void TearDown() override;

  void showPurchase();
  void showRepair();
  // One mouse event of `type` at (x, y), given to `row` as the router would while it holds or
  // lies under the mouse.
  void send(aObject* row, int32_t type, int32_t x, int32_t y);
  // A press of `row` and its release at (x, y): left or right button.
  void dragTo(aObject* row, bool right, int32_t x, int32_t y);
  // A point inside a pane's rows.
  static void middleOf(ScrollPane* pane, int32_t& x, int32_t& y);
  // Each filled slot names a Ready Area unit marked Deployed.
  void expectSlotsSound() const;
  // Sounds since the last call.
  std::vector<int32_t> takeSounds();
  std::string lastMessage() const;
  const char* text(int32_t number) const;

  testsupport::TempFolder folder{"ironvale-rows-"};
  Logistics log;
  Mission play;
  bool multiplayer = false;

public:
  bool multiplayerShown() const;

private:
  std::vector<std::string> savedFolders;
  std::string savedArt, savedSave, savedTemp;
  uint32_t savedHeapSize = 0;
  int32_t savedPoints = 0;
  Mission* savedMission = nullptr;
  bool started = false;
};

} // namespace rowtest
