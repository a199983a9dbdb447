// The mouse state once a frame over the large sample battle (24 machines a side): the
// player's twelve units selected, every unit's sprite crowded round the pointer in the main
// pane, so each frame picks through the crowd, classifies, tags and chooses the cursor.
// Goal: under 50 microseconds a frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ai/Battle.h"
#include "gui/aEvent.h"
#include "gui/aHelpTag.h"
#include "gui/aObject.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"
#include "render/Appearance.h"
#include "render/viewWindow.h"
#include "support/BenchBattle.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

namespace fs = std::filesystem;

// Times InterfaceObject::UpdateMouseState on a world set up once beforehand. The battle is stepped
// first, then the window, pane, interface, help tag and unit bar are built by hand and published
// through globals such as screenWindow and theInterface. Unit sprites are placed last, because
// they are stamped with the current turn and the battle is not stepped again afterwards. The timed
// loop then sends the same mouse move over and over, and the teardown empties the globals.
constexpr int32_t approachFrames = 100;
constexpr int32_t pointerX = 320;
constexpr int32_t pointerY = 200;

const std::string& sampleFolder() {
  static const std::string folder = writeBenchSampleData("mousestate");
  return folder;
}

// Every unit's sprite shown this frame within 40 pixels of the pointer.
int32_t crowdRoundThePointer() {
  int32_t shown = 0;
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* at = list->head; at != nullptr; at = at->next) {
      if (!isUnitClass(at->objectClass))
        continue;
      auto* unit = static_cast<Mover*>(at);
      if (unit->appearance == nullptr)
        continue;
      // The offsets stay within 0 to 79, so sprites land at x 280 to 359 and y 160 to 239. Unit 0
      // goes to (280, 160), unit 1 to (287, 173) and unit 12 wraps round to (284, 236). As 7 and
      // 13 share no factor with 80, positions repeat only after 80 units.
      unit->appearance->screenPos =
          vector_2d(static_cast<float>(pointerX - 40 + (shown * 7) % 80),
                    static_cast<float>(pointerY - 40 + (shown * 13) % 80));
      unit->appearance->onScreen = 1;
      unit->lastVisibleFrame = turn;
      ++shown;
    }
  return shown;
}

void BM_MouseStateOverACrowd(benchmark::State& state) {
  Battle battle;
  if (!startBenchBattle(state, battle, sampleFolder()))
    return;
  for (int32_t frame = 0; frame < approachFrames; ++frame)
    battle.step();

  screenWindow = new aObject;
  screenWindow->init(0, 0, 640, 480);
  auto* pane = new viewWindow;
  pane->init(0, 0, 640, 480 - unitBarHeight);
  auto* iface = new InterfaceObject;
  theInterface = iface;
  iface->mode = modeNone;
  auto* tag = new aFloatHelp;
  tag->init(0, 0, 40, 20);
  iface->tags[0] = tag;
  iface->unitBar = new aVornBar;
  iface->unitBar->init(0, 480 - unitBarHeight, unitBarWidth, unitBarHeight);
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* at = list->head; at != nullptr; at = at->next) {
      // A full bar skips the remaining units rather than ending the walk, so buttons is never
      // written past unitBarCapacity.
      if (!isUnitClass(at->objectClass) || iface->unitBar->count >= unitBarCapacity)
        continue;
      auto* unit = static_cast<Mover*>(at);
      if (unit->getCommanderId() < 0 || unit->getTeam() != homeTeam)
        continue;
      auto* icon = new FriendlyVornIcon;
      icon->init(0, unitIconTop, unitIconWidth, unitIconHeight);
      icon->unitId = unit->partId;
      // The icon takes the old count as its slot, which keeps slots 0 to count - 1 filled; the
      // teardown loop relies on that.
      iface->unitBar->buttons[iface->unitBar->count++] = icon;
      iface->SelectVorn(unit->partId);
    }
  const int32_t crowd = crowdRoundThePointer();

  aEvent move;
  move.eventType = aEventMouseMove;
  move.eventTarget = pane;
  move.x = pointerX;
  move.y = pointerY;
  for (auto _ : state)
    iface->UpdateMouseState(&move);
  state.counters["units_in_crowd"] = static_cast<double>(crowd);
  state.counters["selected"] = static_cast<double>(iface->numSelected);
  state.counters["target_kind"] = static_cast<double>(iface->targetKind);

  // The selection is cleared while the interface, its bar and the icons still exist. The icons go
  // before the bar that lists them, and the bar and tag pointers are emptied before the interface
  // itself is deleted.
  iface->ClearVornSelection();
  for (int32_t i = 0; i < iface->unitBar->count; ++i)
    delete iface->unitBar->buttons[i];
  delete iface->unitBar;
  iface->unitBar = nullptr;
  iface->tags[0] = nullptr;
  delete tag;
  theInterface = nullptr;
  delete iface;
  delete pane;
  delete screenWindow;
  screenWindow = nullptr;
}
BENCHMARK(BM_MouseStateOverACrowd)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
