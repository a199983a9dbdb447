// The unit bar over the first sample mission: the force's icons pick their diagrams and
// portraits from the sample art, draw their units' state, pace their redraws and tag their
// pilots; the lance icons have their pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "SampleInterfaceFixture.h"
#include "ai/VornRider.h"
#include "draw/ShapeTable.h"
#include "gui/CursorThread.h"
#include "gui/aHelpTag.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/Scenario.h"
#include "mission/UnitBar.h"
#include "render/Appearance.h"
#include "render/aMainWindow.h"
#include "world/BaseObject.h"
#include "world/Mover.h"

namespace {

class UnitBarSampleTest : public SampleInterfaceFixture {
protected:
  // The art is opened before the interface starts, since the icons take their diagrams and
  // portraits from it. The count check keeps the loops over the bar from passing on an empty one.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    openArt();
    ASSERT_NO_FATAL_FAILURE(startSampleInterface());
    ASSERT_GT(bar().count, 0);
  }

  void TearDown() override {
    endSampleInterface();
    GuiFixture::TearDown();
  }

  aVornBar& bar() { return *theInterface->unitBar; }

  // The first active icon of a unit of that class, or null.
  FriendlyVornIcon* iconOf(int32_t objectClass) {
    for (int32_t i = 0; i < bar().count; ++i) {
      FriendlyVornIcon* icon = bar().buttons[i];
      // unit() can be null, as for the made-up id in the wreck test, so it is tested before the
      // class is read.
      if (icon->active != 0 && icon->unit() != nullptr && icon->unit()->objectClass == objectClass)
        return icon;
    }
    return nullptr;
  }

  // Reads the icon's own port in the icon's coordinates, unlike pixelAt, which reads the screen.
  // There is no bounds check, so x and y must lie inside the port.
  static uint8_t pixel(aObject* icon, int32_t x, int32_t y) {
    const _window& window = *icon->port()->frame()->window;
    return window.buffer[y * (window.wnd_x1 + 1) + x];
  }
};

TEST_F(UnitBarSampleTest, EachIconHasItsKindsDiagramPortraitAndLanceStrip) {
  for (int32_t i = 0; i < bar().count; ++i) {
    FriendlyVornIcon* icon = bar().buttons[i];
    Mover* unit = icon->unit();
    ASSERT_NE(unit, nullptr) << i;
    const bool walker = unit->objectClass == BattleVornClass;
    EXPECT_EQ(icon->offsetX, walker ? 2 : 14) << i;
    EXPECT_EQ(icon->offsetY, 14) << i;
    EXPECT_EQ(icon->numLocations, unit->numBodyLocations) << i;
    // One shape per body location at least.
    EXPECT_GE(shapeTableCount(icon->shapes.data(), icon->shapes.size()),
              std::max<int32_t>(icon->numLocations, 1))
        << i;
    // A unit without a pilot is let through, with no demand on its portrait.
    if (unit->getPilot() != nullptr) {
      EXPECT_EQ(icon->portrait->width(), 20) << i;
    }
    // Icons off the bar or without a lance are left out. The others are drawn first, because the
    // strip is read back from the port, at its top-left corner (2, 2).
    if (icon->active != 0 && icon->lanceNumber != noLance) {
      icon->draw();
      EXPECT_EQ(pixel(icon, 2, 2), lanceColour(icon->lanceNumber)) << i;
    }
  }
  for (LanceIcon* lance : bar().lanceIcons)
    for (aPort* piece : lance->pieces)
      EXPECT_NE(piece, nullptr);
}

TEST_F(UnitBarSampleTest, AnIconRedrawsEveryHalfSecondAndCoversAWreck) {
  FriendlyVornIcon* icon = iconOf(BattleVornClass);
  ASSERT_NE(icon, nullptr);
  Mover* unit = icon->unit();
  icon->ShowGUIWindow(1);
  icon->draw();
  const uint32_t drawn = MouseTicks.load();
  // Pins the last redraw to the current tick, so that the first display() below comes zero ticks
  // later and must leave the old picture, although the unit already counts as destroyed.
  icon->lastRedraw = drawn;
  // The overlay's cross starts at the diagram's top-left corner.
  const uint8_t before = pixel(icon, icon->offsetX, icon->offsetY);
  const int32_t savedStatus = unit->status;
  unit->status = moverDestroyed;
  icon->display();
  EXPECT_EQ(pixel(icon, icon->offsetX, icon->offsetY), before);
  // Exactly one redraw interval after the last redraw is already enough for display() to draw
  // again, now with the overlay.
  MouseTicks.store(drawn + iconRedrawTicks());
  icon->display();
  const uint8_t covered = pixel(icon, icon->offsetX, icon->offsetY);
  EXPECT_NE(covered, before);
  EXPECT_NE(covered, 255);
  unit->status = savedStatus;
  MouseTicks.store(drawn);

  // An icon whose unit is gone shows the overlay alone.
  const int32_t id = icon->unitId;
  // An id meant to match no unit. The colour expected is the one seen over the wreck, so both
  // cases must end with the same overlay pixel.
  icon->unitId = 0x7FFF0000;
  icon->draw();
  EXPECT_EQ(pixel(icon, icon->offsetX, icon->offsetY), covered);
  icon->unitId = id;
}

TEST_F(UnitBarSampleTest, ADeadPilotsPortraitComesFromTheArtPackageOnce) {
  FriendlyVornIcon* icon = iconOf(BattleVornClass);
  ASSERT_NE(icon, nullptr);
  auto* rider = dynamic_cast<VornRider*>(icon->unit()->getPilot());
  ASSERT_NE(rider, nullptr);
  const float saved = rider->wounds;
  // Nine is past the six wounds the box can show, so the box appears full. The draw must load the
  // dead portrait and leave the ejected one alone.
  rider->wounds = 9.0f;
  icon->draw();
  EXPECT_EQ(icon->deadLoaded, 1);
  EXPECT_EQ(icon->ejectedLoaded, 0);
  // The wounds box: six wounds clear from x 29 on, rows 11-13 (the portrait starts at 14).
  EXPECT_EQ(pixel(icon, 29, 11), 16);
  // With (29, 11) this is the opposite corner of the cleared area, 20 pixels wide (29 to 48) and
  // three rows high.
  EXPECT_EQ(pixel(icon, 48, 13), 16);
  rider->wounds = saved;
}

TEST_F(UnitBarSampleTest, HoveringAnIconTagsItsPilotAndUnit) {
  FriendlyVornIcon* icon = iconOf(BattleVornClass);
  ASSERT_NE(icon, nullptr);
  Mover* unit = icon->unit();
  icon->enter();
  EXPECT_EQ(bar().hoveredId, icon->unitId);
  aFloatHelp* tag = theInterface->tags[0];
  // The tag holds the pilot's name, a newline and the unit's name. The expected text is cut to the
  // tag's limit, so long names still compare equal.
  const std::string want = std::string(unit->getPilot()->getName()) + "\n" + unit->getIfaceName();
  EXPECT_EQ(std::string(tag->text()), want.substr(0, aFloatHelpTextLimit));
  // The same colour index that the bar uses for the frame of a hovered icon.
  EXPECT_EQ(tag->color(), 11);
  EXPECT_EQ(tag->helpTargetId(), unit->partId);
  EXPECT_NE(tag->IsShowing(), 0);
  icon->leave();
  EXPECT_EQ(bar().hoveredId, -1);
  EXPECT_EQ(tag->IsShowing(), 0);
}

TEST_F(UnitBarSampleTest, ALanceIconTagsEachOfItsActiveMembers) {
  LanceIcon* lance = bar().lanceIcons[0];
  ASSERT_NE(lance, nullptr);
  // Collected in slot order, which matters because tag t is compared with member t below.
  std::vector<int32_t> members;
  for (int32_t i = 0; i < bar().count; ++i)
    if (FriendlyVornIcon* icon = bar().buttons[i];
        icon->active != 0 && icon->lanceNumber == lance->groupId && icon->unit() != nullptr)
      members.push_back(icon->unitId);
  // With fewer than two members the test could not tell one tag per member from a single tag.
  ASSERT_GE(members.size(), 2u);
  lance->enter();
  // With two members, tags 0 and 1 show and the rest stay hidden. Members beyond the number of
  // tags are not checked.
  for (size_t t = 0; t < floatingTagCount; ++t) {
    aFloatHelp* tag = theInterface->tags[t];
    if (t < members.size()) {
      EXPECT_NE(tag->IsShowing(), 0) << t;
      EXPECT_EQ(tag->helpTargetId(), members[t]) << t;
    } else {
      EXPECT_EQ(tag->IsShowing(), 0) << t;
    }
  }
  lance->leave();
  for (aFloatHelp* tag : theInterface->tags)
    EXPECT_EQ(tag->IsShowing(), 0);
}

TEST_F(UnitBarSampleTest, SalvageMarkersSitBesideTheirObjectsOnScreenOnly) {
  FriendlyVornIcon* first = iconOf(BattleVornClass);
  ASSERT_NE(first, nullptr);
  Mover* unit = first->unit();
  ASSERT_NE(unit->getAppearance(), nullptr);
  aSalvageIcon markers;
  ASSERT_EQ(markers.init(0, 0, 1, 1), 0);
  markers.marker = new aPort;
  ASSERT_EQ(markers.marker->init(2, 2), 0);
  std::fill(markers.marker->bits(), markers.marker->bits() + 4, uint8_t(7));
  markers.add(unit);
  // Adding the same unit again must not give it a second marker.
  markers.add(unit);
  EXPECT_EQ(markers.partIds().size(), 1u);

  // Without view panes the appearance's own screen point counts.
  aMainWindow* holder = mainHolder;
  mainHolder = nullptr;
  // The marker goes 20 right of and 10 above the object's point: (100, 200) puts the 2 x 2 block
  // at x 120-121, y 190-191, so (122, 192) is just outside.
  unit->getAppearance()->screenPos = vector_2d(100.0f, 200.0f);
  markers.display();
  EXPECT_EQ(pixelAt(120, 190), 7);
  EXPECT_EQ(pixelAt(121, 191), 7);
  EXPECT_NE(pixelAt(122, 192), 7);
  // Off screen: nothing drawn (and nothing written outside the screen).
  std::fill(pixels.begin(), pixels.end(), uint8_t(0));
  // With the same offset the marker would land at (15, 190), which is on the screen. Expecting no
  // pixel shows that the object's own point decides, not the marker's place. The screen was
  // cleared first so that the earlier marker is not counted.
  unit->getAppearance()->screenPos = vector_2d(-5.0f, 200.0f);
  markers.display();
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), uint8_t(7)), 0);
  // The holder is global and goes back before the fixture takes the interface down.
  mainHolder = holder;
  markers.destroy();
}

} // namespace
