/*
 * Runs the first sample mission with an interface, a unit bar and a pane put together by hand, so
 * that tests can send pointer events without the whole program. SetUp loads the scenario first,
 * because the bar's icons are made from the units it creates. The unit lists and event helpers
 * then work on that running scenario, and TearDown takes the interface apart before the scenario.
 */
#include "InterfaceFixture.h"

#include "../support/SampleData.h"
#include "SampleScenarioOptions.h"
#include "app/Strings.h"
#include "gui/MouseCursor.h"
#include "mission/Parser.h"
#include "mission/Scenario.h"
#include "render/Appearance.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Collects matching units from both lists in list order, leaving out those marked as leaving. A
// list that does not exist counts as empty.
std::vector<Mover*> unitsWhere(bool (*test)(Mover*)) {
  std::vector<Mover*> found;
  for (ObjectQueueNode* list : {aurelPactVornList, keshVornList})
    for (BaseObject* at = list != nullptr ? list->head : nullptr; at != nullptr; at = at->next)
      if (isUnitClass(at->objectClass) && !at->leaving && test(static_cast<Mover*>(at)))
        found.push_back(static_cast<Mover*>(at));
  return found;
}

bool isOwn(Mover* unit) {
  // The player commands the home team's units that have a commander (commander 0).
  return unit->getCommanderId() >= 0 && unit->getTeam() == homeTeam;
}

} // namespace

void InterfaceFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
  ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
  const ScenarioOptions options = sampleScenarioOptions(folder.path.string());
  // The texts the battlefield's objects take their names from.
  LoadStringTable((folder.path / "data" / "strings.txt").string().c_str());
  running = new Scenario;
  // Set before init.
  running->timeLimit = -1;
  ASSERT_EQ(running->init("sample1", nullptr, options), 0);
  iface = new InterfaceObject;
  theInterface = iface;
  // As the scenario's start leaves it.
  iface->mode = modeNone;
  iface->dragDistance = defaultDragDistance;
  iface->parser = new Parser;
  iface->parser->init();
  iface->unitBar = new aVornBar;
  iface->unitBar->init(0, guitest::screenH - unitBarHeight, unitBarWidth, unitBarHeight);
  for (Mover* unit : ownUnits()) {
    // Units beyond the bar's capacity get no icon, though ownUnits() still returns them.
    if (iface->unitBar->count >= unitBarCapacity)
      break;
    auto* icon = new FriendlyVornIcon;
    icon->init(0, unitIconTop, unitIconWidth, unitIconHeight);
    icon->unitId = unit->partId;
    icon->active = 1;
    iface->unitBar->buttons[iface->unitBar->count++] = icon;
  }
  pane = new viewWindow;
  pane->init(0, 0, guitest::screenW, guitest::screenH - unitBarHeight);
  cursorLocked = 0;
}

// Runs even when SetUp stopped at a failed ASSERT, hence the null checks.
void InterfaceFixture::TearDown() {
  if (iface != nullptr) {
    // Comes first, while the parser, the bar and the units still exist.
    iface->ClearVornSelection();
    if (iface->unitBar != nullptr) {
      // The icons were created in SetUp or added by a test, and are deleted here, before the bar
      // that lists them.
      for (int32_t i = 0; i < iface->unitBar->count; ++i)
        delete iface->unitBar->buttons[i];
      delete iface->unitBar;
      iface->unitBar = nullptr;
    }
    delete iface->parser;
    iface->parser = nullptr;
    theInterface = nullptr;
    delete iface;
  }
  delete pane;
  if (running != nullptr) {
    running->destroy();
    delete running;
  }
  cursorLocked = 0;
  UnloadStringTable();
  GuiFixture::TearDown();
}

std::vector<Mover*> InterfaceFixture::ownUnits() const { return unitsWhere(isOwn); }

// Compares alignment and not team, so a different team with the home team's alignment is not an
// enemy.
std::vector<Mover*> InterfaceFixture::enemyUnits() const {
  return unitsWhere([](Mover* unit) {
    return homeTeam != nullptr && unit->getTeam() != nullptr &&
           unit->getTeam()->alignment != homeTeam->alignment;
  });
}

std::vector<Mover*> InterfaceFixture::alliedUnits() const {
  return unitsWhere(
      [](Mover* unit) { return alliedTeam != nullptr && unit->getTeam() == alliedTeam; });
}

// Sets the screen position directly; a unit without an appearance is left as it is.
void InterfaceFixture::placeOnScreen(Mover* unit, float x, float y) {
  if (unit->appearance != nullptr)
    unit->appearance->screenPos = vector_2d(x, y);
}

// Takes x and y relative to the pane and adds the pane's global position, since events carry
// screen coordinates.
aEvent InterfaceFixture::paneEvent(int32_t type, int32_t x, int32_t y, bool shift, bool left) {
  aEvent event;
  event.eventType = type;
  event.eventTarget = pane;
  event.x = pane->globalX() + x;
  event.y = pane->globalY() + y;
  event.shiftKey = shift ? 1 : 0;
  event.leftButton = left ? 1 : 0;
  return event;
}

// A copy, so it keeps its contents when the parser's subjects change later.
std::vector<int32_t> InterfaceFixture::subjects() const {
  return std::vector<int32_t>(iface->parser->units(),
                              iface->parser->units() + iface->parser->unitCount());
}
