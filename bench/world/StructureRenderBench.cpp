// One frame of the object lists' render pass (state work and draw-list elements; nothing is
// rasterised) over four dense terrain blocks of the sample map in use: about 1,500 buildings
// and walls, 20 turrets and 40 burning buildings, loaded by the object block manager from
// ".obj" and ".bdg" files written here with the sample package's types. A type whose class
// cannot make objects in this build is left out (the counter "structures" says how many
// loaded). Goal: under 1 ms per frame on one core.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/SystemConfig.h"
#include "core/ByteFlag.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/SceneryAppearances.h"
#include "render/SpriteManager.h"
#include "render/Terrain.h"
#include "render/UnitAppearances.h"
#include "support/BenchSampleData.h"
#include "world/GameObject.h"
#include "world/ObjectBlockManager.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/WorldObjectTypes.h"
#include "world/WorldRenderHooks.h"
#include "world/WorldState.h"

namespace {

namespace fs = std::filesystem;
using Packets = std::vector<std::pair<int32_t, std::vector<uint8_t>>>;

// The blocks in use: the four around the map's centre (block rows and columns 2 and 3).
constexpr int32_t usedBlocks[] = {14, 15, 20, 21};
constexpr int32_t buildingTypes[] = {30, 31, 32, 33};
constexpr int32_t turretTypes[] = {81, 82};
constexpr int32_t structuresPerBlock = 360; // buildings, four to a vertex
constexpr int32_t wallsPerBlock = 15;
constexpr int32_t turretsPerBlock = 5;
constexpr int32_t fires = 40;

// The k-th vertex of a block counted out from the corner where the four blocks meet (under
// the view's centre), ten to a row: the structures crowd where the camera looks.
int32_t nearCentre(int32_t block, int32_t k) {
  constexpr int32_t side = 20;
  const int32_t row = k / 10, column = k % 10;
  const bool north = block == usedBlocks[0] || block == usedBlocks[1];
  const bool west = block == usedBlocks[0] || block == usedBlocks[2];
  return (north ? side - 1 - row : row) * side + (west ? side - 1 - column : column);
}

void put(std::vector<uint8_t>& out, uint32_t value, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool typeMakesObjects(int32_t typeId) {
  BaseObject* probe = createObject(typeId);
  delete probe;
  return probe != nullptr;
}

struct DenseBlocks {
  fs::path folder;
  SpriteManager sprites;
  Camera camera;
  int32_t structures = 0;
  bool ready = false;

  DenseBlocks() {
    const std::string written = writeBenchSampleData("structure");
    if (written.empty())
      return;
    folder = written;
    const std::string data = folder.string() + "/data/";
    registerWorldObjectTypes();
    registerSceneryAppearanceKinds();
    registerUnitAppearanceKinds();
    objectPath = data + "objects/";
    spriteFolder = cdSpriteFolder = data + "sprites/";
    terrainFolder = data + "terrain/";
    tileFolder = data + "tiles/";
    if (startObjects("sample", 0x180000, 0x1000000, 4000) != 0 ||
        sprites.init(1u << 24, 1u << 22, "shapes") != 0)
      return;
    spriteManager = &sprites;
    if (appearanceTypeList.init("types", 1u << 22) != 0)
      return;
    writeDenseFiles(data + "terrain/sample");
    installObjectBlockHooks();
    installWorldRenderHooks();
    // The whole map revealed: the terrain keeps the sides' sight maps as they are set below.
    renderHooks.alwaysRevealed = [] { return int32_t{1}; };
    land = new Terrain;
    land->init();
    if (land->init("sample") != 0 || startScenarioMaps((data + "terrain/sample.dat").c_str()) != 0)
      return;
    land->updateAllObjects();
    // Both sides see the whole map, so every structure in view draws.
    for (ByteFlag* seen : {Terrain::terrainVisibleBits, Terrain::KeshVisibleBits})
      if (seen != nullptr)
        seen->resetAll(1);
    lightFires();
    ElementList = new ElementBuffer;
    if (ElementPool::init(8u << 20) != 0 || ElementList->init(8192, 0, 1024) != 0)
      return;
    camera.setProjection(640, 480);
    // The view looks at the map's centre, where the four dense blocks meet.
    camera.ready = 1;
    camera.setPosition(vector_3d(0.0f, 0.0f, 0.0f));
    if (camera.activate() != 0)
      return;
    eye = &camera;
    clearList();
    for (int32_t block : usedBlocks)
      addBlockToList(block);
    ready = true;
  }

  // The dense blocks replace the sample's own map object files in this copy of the data.
  void writeDenseFiles(const std::string& base) {
    std::vector<int32_t> buildings, turrets;
    for (int32_t id : buildingTypes)
      if (typeMakesObjects(id))
        buildings.push_back(id);
    for (int32_t id : turretTypes)
      if (typeMakesObjects(id))
        turrets.push_back(id);
    Packets packets;
    std::vector<uint8_t> bdg;
    int32_t walls = 0;
    std::vector<uint8_t> bdgRecords;
    for (int32_t block : usedBlocks) {
      std::vector<uint8_t> out;
      auto record = [&out, block](int32_t typeId, int32_t vertex) {
        put(out, static_cast<uint32_t>(typeId), 2);
        put(out, 0, 2);
        put(out, 0, 2);
        put(out, static_cast<uint32_t>(vertex), 2);
        put(out, static_cast<uint32_t>(block), 2);
        put(out, 0x10, 1);
      };
      if (!buildings.empty())
        for (int32_t n = 0; n < structuresPerBlock; ++n)
          record(buildings[static_cast<size_t>(n) % buildings.size()], nearCentre(block, n / 4));
      if (!turrets.empty())
        for (int32_t n = 0; n < turretsPerBlock; ++n)
          record(turrets[static_cast<size_t>(n) % turrets.size()], nearCentre(block, 90 + n));
      for (int32_t n = 0; n < wallsPerBlock && typeMakesObjects(miscTerrainTypeId); ++n, ++walls)
        for (int32_t word : {block, nearCentre(block, 95 + n), 7 + n % 3, 0})
          put(bdgRecords, static_cast<uint32_t>(word), 4);
      packets.emplace_back(block, out);
    }
    PacketFile obj;
    if (obj.create((base + ".obj").c_str()) != 0 || obj.reserve(36) != 0)
      std::abort();
    for (const auto& [block, bytes] : packets)
      if (!bytes.empty())
        obj.writePacket(block, bytes.data(), static_cast<int32_t>(bytes.size()), packetRaw);
    obj.close();
    put(bdg, static_cast<uint32_t>(walls), 4);
    bdg.insert(bdg.end(), bdgRecords.begin(), bdgRecords.end());
    File file;
    if (file.create((base + ".bdg").c_str()) != 0)
      std::abort();
    file.write(bdg.data(), static_cast<int32_t>(bdg.size()));
    file.close();
  }

  void lightFires() {
    int32_t lit = 0;
    for (int32_t block : usedBlocks)
      for (int32_t kind = 0; kind < 2; ++kind)
        if (ObjectQueueNode* list = objectBlockManager->blockList(block, kind))
          for (BaseObject* at = list->head; at != nullptr; at = at->next, ++structures)
            if (at->objectClass == BuildingClass && lit < fires && structures % 9 == 0) {
              static_cast<GameObject*>(at)->lightOnFire(60.0f);
              ++lit;
            }
  }

  ~DenseBlocks() {
    eye = nullptr;
    delete ElementList;
    ElementList = nullptr;
    ElementPool::free();
    endObjectBlocks();
    endObjects();
    endScenarioMaps();
    delete land;
    land = nullptr;
    removeObjectBlockHooks();
    removeWorldRenderHooks();
    endObjectTypes();
    appearanceTypeList.destroy();
    sprites.destroy();
    spriteManager = nullptr;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

void BM_StructureRenderFrame(benchmark::State& state) {
  DenseBlocks world;
  if (!world.ready) {
    state.SkipWithError("the sample data or its terrain could not be loaded");
    return;
  }
  // A frame of the camera's pass without drawing: the view placed over the terrain, then the
  // object lists' state work and draw elements.
  for (auto _ : state) {
    ++turn;
    world.camera.renderState();
  }
  // What one frame adds to the draw list.
  ElementPool::reset();
  ElementList->reset();
  objectList->render();
  state.counters["structures"] = world.structures;
  state.counters["elements"] = static_cast<double>(ElementList->elementCount);
}
BENCHMARK(BM_StructureRenderFrame)->Unit(benchmark::kMicrosecond);

} // namespace
