// The map view once a frame over the large sample battle (24 machines a side) after its
// approach: the overview picture and the fog texture-mapped at zoom 2, the camera frames, the
// contacts with their sensor rings (the battle's own, repeated up to 200), the home side's
// sensors, its units (the bar's twelve selected) and a strike of each of its kinds in flight.
// Goal, together with the unit bar's twelve icons: under 0.5 ms a frame on one core. The
// counters say what each frame drew.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "app/SystemConfig.h"
#include "gui/aObject.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMap.h"
#include "support/BenchBattle.h"
#include "world/Artillery.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/SensorSystem.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t approachFrames = 100;
constexpr size_t goalContacts = 200;

const std::string& sampleFolder() {
  static const std::string folder = writeBenchSampleData("tacmap");
  return folder;
}

void BM_MapViewOverTheBattle(benchmark::State& state) {
  Battle battle;
  if (!startBenchBattle(state, battle, sampleFolder()))
    return;
  for (int32_t frame = 0; frame < approachFrames; ++frame)
    battle.step();
  // Strikes of the home commander on their way, spread over the map.
  int32_t strikes = 0;
  for (int32_t kind = 0; kind < 3; ++kind)
    for (int32_t i = 0; i < 2; ++i)
      if (CallArtillery(0, kind,
                        vector_3d(-2000.0f + 800.0f * float(kind), 1500.0f * float(i), 0.0f), 30,
                        0) != nullptr)
        ++strikes;

  // The battle's own contacts, repeated until the home side tracks the goal's 200: each entry
  // is drawn as its own dot and ring, as many contacts would be.
  std::vector<int16_t>& contacts = homeTeam->sensorContacts;
  const size_t sensed = contacts.size();
  for (size_t i = 0; sensed > 0 && contacts.size() + homeTeam->losContacts.size() < goalContacts;
       ++i)
    contacts.push_back(contacts[i % sensed]);

  screenWindow = new aObject;
  screenWindow->init(0, 0, 640, 480);
  auto* iface = new InterfaceObject;
  theInterface = iface;
  int32_t own = 0;
  ObjectQueueNode* list = homeTeam == aurelPactTeam ? aurelPactVornList : keshVornList;
  for (BaseObject* at = list != nullptr ? list->head : nullptr; at != nullptr; at = at->next)
    if (isUnitClass(at->objectClass) && own < 12 && iface->SelectVorn(at->partId) != 0)
      ++own;
  // The battle reads its terrain from the sample folder; the panel reads the overview there.
  terrainPath = sampleFolder() + "/data/terrain/";
  auto* panel = new TacticalMap;
  panel->aObject::init(0, 0, tacticalPanelWidth, tacticalPanelHeight);
  screenWindow->addChild(panel);
  if (panel->initMapView() != 0) {
    state.SkipWithError("the map view could not start");
    return;
  }
  panel->zoom = 2;
  panel->computeMapScale();

  for (auto _ : state)
    panel->drawMapView();
  state.counters["contacts"] =
      double(homeTeam->sensorContacts.size() + homeTeam->losContacts.size());
  std::vector<GameObject*> drawn(homeTeam->sensorContacts.size() + homeTeam->losContacts.size());
  int32_t rings = 0;
  const int32_t found = homeTeam->getSensorContacts(drawn.data());
  const int32_t seen = homeTeam->getLOSContacts(drawn.data() + found);
  for (int32_t i = 0; i < found + seen; ++i)
    if (isUnitClass(drawn[size_t(i)]->objectClass))
      if (SensorSystem* sensor = static_cast<Mover*>(drawn[size_t(i)])->getSensor();
          sensor != nullptr && sensor->enabled() != 0)
        ++rings;
  state.counters["contact_rings"] = double(rings);
  state.counters["home_sensors"] = double(homeTeam->sensorCount);
  state.counters["selected"] = double(own);
  state.counters["strikes"] = double(strikes);

  panel->destroyMapView();
  panel->aObject::destroy();
  delete panel;
  iface->ClearVornSelection();
  theInterface = nullptr;
  delete iface;
  delete screenWindow;
  screenWindow = nullptr;
}
BENCHMARK(BM_MapViewOverTheBattle)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
