// The unit bar once a frame over the large sample battle: twelve of the player's units in the
// bar with their sample damage diagrams, pilots and portraits, every icon redrawn (diagram,
// firepower, pilot) and the whole bar shown with its frames. Goal, together with the tactical
// map view: under 0.5 ms a frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "ai/Battle.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"
#include "support/BenchBattle.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

const std::string& sampleFolder() {
  static const std::string folder = writeBenchSampleData("unitbar");
  return folder;
}

void BM_UnitBarFrame(benchmark::State& state) {
  Battle battle;
  if (!startBenchBattle(state, battle, sampleFolder()))
    return;
  battle.step();
  char savedArt[sizeof artPath];
  std::memcpy(savedArt, artPath, sizeof artPath);
  std::snprintf(artPath, sizeof artPath, "%s/data/art/", sampleFolder().c_str());

  aPort* screen = new aPort;
  screen->init(640, 480);
  aPort* savedScreen = screenPort;
  screenPort = screen;
  guiDisplayWidth = 640;
  guiDisplayHeight = 480;
  screenWindow = new aObject;
  screenWindow->init(0, 0, 640, 480);
  auto* iface = new InterfaceObject;
  theInterface = iface;
  iface->unitBar = new aVornBar;
  aVornBar* bar = iface->unitBar;
  bar->init(0, 480 - unitBarHeight, unitBarWidth, unitBarHeight);
  screenWindow->addChild(bar);
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* at = list->head; at != nullptr; at = at->next) {
      if (!isUnitClass(at->objectClass) || bar->count >= unitBarCapacity)
        continue;
      auto* unit = static_cast<Mover*>(at);
      if (unit->getCommanderId() < 0 || unit->getTeam() != homeTeam)
        continue;
      auto* icon = new FriendlyVornIcon;
      icon->init(0, unitIconTop, unitIconWidth, unitIconHeight);
      icon->active = 1;
      icon->lanceNumber = bar->count / 4;
      icon->ShowGUIWindow(1);
      icon->SetID(unit->partId);
      bar->AddButton(icon);
    }
  bar->InitLances();
  bar->ShowGUIWindow(1);
  if (bar->count > 1) {
    bar->starredId = bar->buttons[0]->unitId;
    bar->hoveredId = bar->buttons[1]->unitId;
  }

  for (auto _ : state) {
    for (int32_t i = 0; i < bar->count; ++i)
      bar->buttons[i]->draw();
    bar->display();
  }
  state.counters["icons"] = static_cast<double>(bar->count);

  bar->destroy();
  delete bar;
  iface->unitBar = nullptr;
  theInterface = nullptr;
  delete iface;
  delete screenWindow;
  screenWindow = nullptr;
  screenPort = savedScreen;
  delete screen;
  std::memcpy(artPath, savedArt, sizeof artPath);
}
BENCHMARK(BM_UnitBarFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
