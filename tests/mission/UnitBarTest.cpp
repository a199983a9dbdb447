// The unit bar's bookkeeping: slots, refusals, the icons' order and places, and the interface's
// unit entries over it (bar, reserve list, activation, point marks).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/GuiFixture.h"
#include "app/SystemConfig.h"
#include "gui/aEvent.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"

namespace {

class UnitBarTest : public guitest::GuiFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    savedPath = interfacePath;
    interfacePath = "/nonexistent/";
    theInterface = new InterfaceObject;
    ASSERT_NE(theInterface, nullptr);
    theInterface->init();
    ASSERT_EQ(theInterface->StartScenario(), 0);
  }

  void TearDown() override {
    theInterface->EndScenario();
    theInterface->destroy();
    delete theInterface;
    theInterface = nullptr;
    interfacePath = savedPath;
    GuiFixture::TearDown();
  }

  aVornBar& bar() { return *theInterface->unitBar; }

  // The unit ids in slot order.
  std::vector<int32_t> order() {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < bar().count; ++i)
      ids.push_back(bar().buttons[i]->unitId);
    return ids;
  }

  std::string savedPath;
};

TEST_F(UnitBarTest, TheBarIsMadeHiddenAlongTheBottomAndShownWithAScenario) {
  InterfaceObject fresh;
  fresh.init();
  ASSERT_NE(fresh.unitBar, nullptr);
  EXPECT_EQ(fresh.unitBar->width(), unitBarWidth);
  EXPECT_EQ(fresh.unitBar->height(), unitBarHeight);
  EXPECT_EQ(fresh.unitBar->y(), guitest::screenH - unitBarHeight - 1);
  EXPECT_EQ(fresh.unitBar->IsShowing(), 0);
  EXPECT_EQ(fresh.unitBar->buttonWidth, unitIconWidth);
  EXPECT_EQ(fresh.unitBar->buttonHeight, unitIconHeight);
  for (aFloatHelp* tag : fresh.tags)
    EXPECT_NE(tag, nullptr);
  EXPECT_EQ(fresh.keys[slotTacticalMap], 0x38u | keyAlt);
  EXPECT_EQ(fresh.keys[12], 0xFFFFFFFFu);
  fresh.destroy();
  EXPECT_NE(bar().IsShowing(), 0);
}

TEST_F(UnitBarTest, SlotsFillInOrderRefuseTheThirteenthAndCloseUpOnRemoval) {
  for (int32_t i = 0; i < unitBarCapacity; ++i) {
    ASSERT_EQ(theInterface->AddVorn(600 + i, 0, 1, 1), 0);
    EXPECT_EQ(bar().buttons[i]->x(), i * (unitIconWidth + 1) + 2) << i;
  }
  // The thirteenth is refused, and its icon does not stay behind.
  EXPECT_EQ(theInterface->AddVorn(700, 0, 1, 1), unitBarFull);
  EXPECT_EQ(bar().count, unitBarCapacity);
  EXPECT_EQ(theInterface->GetVornIconFromID(700), nullptr);

  EXPECT_EQ(bar().RemoveButton(unitBarCapacity), unitBarBadIndex);
  EXPECT_EQ(bar().RemoveButton(-1), unitBarBadIndex);
  EXPECT_EQ(bar().RemoveButtonFromID(999), unitBarBadIndex);
  EXPECT_EQ(bar().RemoveButton(0), 0);
  EXPECT_EQ(bar().RemoveButtonFromID(605), 0);
  EXPECT_EQ(bar().count, unitBarCapacity - 2);
  EXPECT_EQ(order().front(), 601);
  EXPECT_EQ(bar().GetButtonFromID(605), nullptr);
  EXPECT_EQ(bar().GetButtonFromIndex(bar().count), nullptr);
  EXPECT_EQ(bar().GetButtonFromIndex(-1), nullptr);
  EXPECT_EQ(bar().buttons[bar().count], nullptr);
  // A freed slot takes a unit again.
  EXPECT_EQ(theInterface->AddVorn(700, 0, 1, 1), 0);
  EXPECT_TRUE(theInterface->vornInBar(700));
  // The id is compared as a 16-bit value.
  EXPECT_TRUE(theInterface->vornInBar(700 + 0x10000));
  EXPECT_FALSE(theInterface->vornInBar(701));
}

TEST_F(UnitBarTest, TheReserveListTakesTwentyFourThenRefuses) {
  for (int32_t i = 0; i < reserveIconSlots; ++i)
    ASSERT_EQ(theInterface->AddVorn(800 + i, 2, 0, 0), 0);
  EXPECT_EQ(theInterface->AddVorn(900, 2, 0, 0), unitBarFull);
  EXPECT_EQ(theInterface->numReserve, reserveIconSlots);
  FriendlyVornIcon* reserve = theInterface->GetVornIconFromID(805);
  ASSERT_NE(reserve, nullptr);
  EXPECT_EQ(reserve->lanceNumber, noLance);
  EXPECT_EQ(bar().count, 0);
}

TEST_F(UnitBarTest, PlacementGroupsLancesPointFirstAndPutsInactiveIconsOffTheBar) {
  struct Unit {
    int32_t id;
    int32_t lance;
    int32_t active;
  };
  // Added out of order: a lance-1 pair whose point comes second, an inactive unit of lance 0,
  // a unit of no lance, lance 0.
  const Unit units[] = {{601, 1, 1}, {602, 1, 1}, {603, 0, 0}, {604, noLance, 1}, {605, 0, 1}};
  for (const Unit& u : units)
    ASSERT_EQ(theInterface->AddVorn(u.id, u.lance, u.active, 1), 0);
  theInterface->setPoint(602, 1);
  bar().PlaceButtons(0);

  EXPECT_EQ(order(), (std::vector<int32_t>{605, 602, 601, 604, 603}));
  const int32_t step = unitIconWidth - 1;
  // Lance 0 at 1; lance 1 after a gap of one; no lance again after one.
  const int32_t want[] = {1, 1 + step + 2, 1 + 2 * step + 2, 1 + 3 * step + 4,
                          1 + 4 * step + 6 + inactiveIconOffset};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(bar().buttons[i]->x(), want[i]) << i;
    EXPECT_EQ(bar().buttons[i]->y(), unitIconTop) << i;
  }
  // Placing again with the shuffle asked for ends in the same places.
  bar().PlaceButtons(1);
  for (int32_t i = 0; i < 5; ++i)
    EXPECT_EQ(bar().buttons[i]->x(), want[i]) << i;

  // Activating the held unit brings it onto the bar, after its lance mate, once the shuffle
  // has danced it there.
  theInterface->ActivateVorn(603);
  for (int32_t frame = 0; frame < 100 && bar().shuffling != 0; ++frame)
    bar().DancingButtons();
  EXPECT_EQ(bar().shuffling, 0);
  EXPECT_EQ(order(), (std::vector<int32_t>{605, 603, 602, 601, 604}));
  EXPECT_EQ(bar().GetButtonFromID(603)->x(), 1 + step);
  EXPECT_NE(bar().GetButtonFromID(603)->IsShowing(), 0);
}

TEST_F(UnitBarTest, TheScenarioEndEmptiesTheBarAndTheReserveList) {
  ASSERT_EQ(theInterface->AddVorn(601, 0, 1, 1), 0);
  ASSERT_EQ(theInterface->AddVorn(602, 0, 0, 0), 0);
  theInterface->EndScenario();
  EXPECT_EQ(bar().count, 0);
  EXPECT_EQ(theInterface->numReserve, 0);
  EXPECT_EQ(bar().IsShowing(), 0);
  for (LanceIcon* icon : bar().lanceIcons)
    EXPECT_EQ(icon, nullptr);
  ASSERT_EQ(theInterface->StartScenario(), 0);
  for (LanceIcon* icon : bar().lanceIcons)
    EXPECT_NE(icon, nullptr);
}

} // namespace
