#pragma once
// The command interface over the first sample mission, headless: the scenario started on a
// private copy of the sample data, a screen window, theInterface with a unit bar whose icons
// are the home commander's units, and one view pane without a camera (picking and the drag
// box then use the units' stored screen positions, which a test places). Everything goes at
// the end, the interface before the scenario.

#include <cstdint>
#include <vector>

#include "../support/GuiFixture.h"
#include "../support/TestFiles.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"
#include "render/viewWindow.h"

class Mover;
// Kept out of this header: the scenario file's header and the commander's both define the
// group count, so a test that needs the commander must not see the scenario.
class Scenario;

class InterfaceFixture : public guitest::GuiFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  // The home commander's units (with a bar icon each), in bar order.
  std::vector<Mover*> ownUnits() const;
  // Units of another side and of the allied team.
  std::vector<Mover*> enemyUnits() const;
  std::vector<Mover*> alliedUnits() const;
  // Places a unit on the pane's screen (its appearance's stored position).
  static void placeOnScreen(Mover* unit, float x, float y);
  // The parser's unit subjects, in order.
  std::vector<int32_t> subjects() const;
  // A pointer event on the pane at pane coordinates.
  aEvent paneEvent(int32_t type, int32_t x, int32_t y, bool shift = false, bool left = false);

  testsupport::TempFolder folder;
  Scenario* running = nullptr;
  InterfaceObject* iface = nullptr;
  viewWindow* pane = nullptr;
};
