// One frame of the sides' passes: three teams with 65 sensors between them scan and refresh
// over 300 potential contacts, then the contact status pass runs. Goal: under 0.5 ms per
// frame on one core.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/ByteFlag.h"
#include "core/Random.h"
#include "core/VarEzaFile.h"
#include "render/Terrain.h"
#include "world/BigGameObject.h"
#include "world/MoverRules.h"
#include "world/PotentialContactManager.h"
#include "world/ScenarioMap.h"
#include "world/SensorSystem.h"
#include "world/Sides.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Times updateSides on a synthetic battlefield built from global state. The benchmark sets the
// terrain dimensions and visibility maps first, then starts the sides from a small scenario file,
// and then places objects and attaches sensors to some of them. Each iteration runs the passes and
// advances the turn and the clock, and the globals are reset at the end so that nothing keeps
// pointing at this function's locals.
inline constexpr int32_t mapTiles = 120;
inline constexpr float tileMeters = 32.0f;
inline constexpr int32_t sensorCount = 65;
inline constexpr int32_t contactCount = 300;

void BM_SidesFrame(benchmark::State& state) {
  resetWorldState();
  // A fixed seed gives the same layout on each run, so timings can be compared.
  seedRandom(1);
  Terrain::blocksMapSide = 6;
  Terrain::verticesBlockSide = mapTiles / 6;
  Terrain::metersPerVertex = tileMeters;
  Terrain::metersPerVertexDivMAPCELL_DIM = tileMeters * 0.33333334f;
  Terrain::metersMapSide = tileMeters * mapTiles;
  ScenarioMap::initTables(mapTiles, mapTiles);
  ByteFlag firstSeen, secondSeen;
  // One more than the tile count, because the marking loops below reach index 120.
  firstSeen.init(mapTiles + 1, mapTiles + 1, 0);
  secondSeen.init(mapTiles + 1, mapTiles + 1, 0);
  Terrain::terrainVisibleBits = &firstSeen;
  Terrain::KeshVisibleBits = &secondSeen;
  ContactUpdateFrequency = 4.0f;

  const std::string path = "/tmp/ironvale-sides-bench-" + std::to_string(getpid()) + ".ovt";
  {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // The limit of 400 potential contacts leaves room for the 300 registered below; raise it along
    // with contactCount.
    std::fputs("VAReza\r\n[Teams]\r\nl AlliedTeam=1\r\n[PotentialContactManager]\r\n"
               "l MaxPotentialContacts=400\r\nOVTend\r\n",
               out);
    std::fclose(out);
  }
  VarEzaFile scenario;
  if (scenario.open(path.c_str()) != 0 || startSides(&scenario, SidesSetup{}) != 0) {
    state.SkipWithError("the sides did not start");
    return;
  }
  std::filesystem::remove(path);

  // The map is centred on the origin: 32 * 120 = 3840 metres a side, so coordinates are shifted by
  // 1920.
  const float half = tileMeters * mapTiles * 0.5f;
  const auto somewhere = [&] {
    return vector_3d(static_cast<float>(RandomNumber(static_cast<int32_t>(2 * half))) - half,
                     static_cast<float>(RandomNumber(static_cast<int32_t>(2 * half))) - half, 0.0f);
  };
  // One array holds both kinds: indices 0 to 299 are the contacts, 300 to 364 the sensor owners.
  std::unique_ptr<BigGameObject[]> objects(new BigGameObject[contactCount + sensorCount]);
  for (int32_t i = 0; i < contactCount + sensorCount; ++i) {
    BigGameObject& object = objects[i];
    // Teams alternate by index, which gives each 100 contacts and splits the 65 sensors 22, 22 and
    // 21.
    Team* side = TeamTable[i % 3];
    object.setExists(1);
    object.team = side;
    object.alignment = side->alignment;
    object.position = somewhere();
    if (i < contactCount)
      object.setPotentialContact(1);
  }
  for (int32_t i = 0; i < sensorCount; ++i) {
    BigGameObject& owner = objects[contactCount + i];
    SensorSystem* sensor = sensorSystemManager->newSensor();
    sensor->setOwner(&owner);
    sensor->setRange(400.0f);
    sensor->setTeam(owner.team);
  }
  // Each side sees a quarter of the map.
  for (int32_t r = 0; r <= mapTiles / 2; ++r)
    for (int32_t c = 0; c <= mapTiles / 2; ++c) {
      // The two maps cover opposite corners of 61 by 61 entries, which meet at entry (60, 60).
      firstSeen.setFlag(r, c, 1);
      secondSeen.setFlag(mapTiles - r, mapTiles - c, 1);
    }

  for (auto _ : state) {
    updateSides();
    // The turn and time move on with each pass, so work that depends on either comes due as it
    // would in play.
    ++turn;
    scenarioTime += 1.0f / 15.0f;
  }
  state.counters["visual"] = static_cast<double>(aurelPactTeam->losContacts.size());
  state.counters["sensor"] = static_cast<double>(aurelPactTeam->sensorContacts.size());

  // The contacts are withdrawn while the sides are still running and the objects still exist; the
  // array is freed when the function returns.
  for (int32_t i = 0; i < contactCount; ++i)
    objects[i].setPotentialContact(0);
  endSides();
  // The maps are locals, so the terrain must let go of them before they go out of scope.
  Terrain::terrainVisibleBits = nullptr;
  Terrain::KeshVisibleBits = nullptr;
  resetWorldState();
}
BENCHMARK(BM_SidesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
