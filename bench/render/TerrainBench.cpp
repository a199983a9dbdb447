// One terrain frame of the sample terrain into a 640 x 480 pane: the camera's update, the
// terrain window's lists, the tiles, overlays and mine markers, at both zooms, with the tile
// cache warm. The fog is set so that about a third of the quads are unseen and a third
// hazed (the counters show the mix). Goal: under 1 ms on one core. TerrainFrameCold empties
// the tile cache before every frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ByteFlag.h"
#include "core/VarEzaFile.h"
#include "draw/Pane.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/Palette.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/TerrainLists.h"
#include "render/TerrainTiles.h"
#include "render/TerrainWindow.h"
#include "support/BenchSampleData.h"

namespace {

namespace fs = std::filesystem;

int32_t benchTurn = 0;

struct World {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480);
  _window window{pixels.data(), 639, 479};
  _pane pane{&window, 0, 0, 639, 479};
  Camera camera;
  bool ready = false;

  World() {
    const fs::path folder = writeBenchSampleData("terrain");
    if (folder.empty())
      return;
    fs::current_path(folder);
    renderHooks.turn = [] { return benchTurn; };
    // The sample's cameras have windows; this one draws into the bench's pane.
    cameraWindowHooks.create = [](Camera*, const CameraWindowRect&, int32_t, int32_t) { return 0; };
    gamePalette = new Palette;
    ElementList = new ElementBuffer;
    land = new Terrain;
    land->init();
    globalPane = &pane;
    globalWindow = &window;
    VarEzaFile file;
    ready = gamePalette->init("palette") == 0 && ElementPool::init(1u << 20) == 0 &&
            ElementList->init(8192, 0, 256) == 0 && land->init("sample") == 0 &&
            file.open((cameraFolder + "sample.ovt").c_str()) == 0 &&
            file.seekBlock("Camera0") == 0 && camera.init(&file, 0, 1) == 0 &&
            camera.activate() == 0;
    // In the plain, a few hills in sight.
    camera.setPosition(vector_3d(1200, -600, 0));
  }
};

World& world() {
  static World w;
  return w;
}

// Diagonal bands of six vertices seen, six unseen: a quad's corners span three bands' worth
// of r + c, so a third of the quads lie wholly in sight, a third wholly out and a third across.
void sensors() {
  ByteFlag* seen = Terrain::terrainVisibleBits;
  for (int32_t r = 0; r < seen->rows(); ++r)
    for (int32_t c = 0; c < seen->rows(); ++c)
      if ((c + r) % 12 < 6)
        seen->setFlag(r, c, 1);
}

void frame(World& w) {
  ++benchTurn;
  eye = &w.camera;
  w.camera.update();
  land->update();
  clearList();
  sensors();
  w.camera.render();
  eye = nullptr;
}

void countMix(benchmark::State& state, World& w) {
  int32_t clear = 0, hazed = 0, unseen = 0;
  const TerrainWindow& window = *w.camera.terrainWindow;
  for (int32_t q = 0; q < window.quadCount; ++q) {
    const TerrainBlock& quad = window.quadList[q];
    if (quad.northWest->offScreen && quad.northEast->offScreen && quad.southEast->offScreen &&
        quad.southWest->offScreen)
      continue;
    (quad.visibleCorners == 4 ? clear : quad.visibleCorners == 0 ? unseen : hazed) += 1;
  }
  state.counters["clear"] = clear;
  state.counters["hazed"] = hazed;
  state.counters["unseen"] = unseen;
}

void TerrainFrame(benchmark::State& state) {
  World& w = world();
  if (!w.ready) {
    state.SkipWithError("no sample data");
    return;
  }
  w.camera.zoom = static_cast<int32_t>(state.range(0));
  w.camera.terrainUpdate = 1;
  frame(w); // warm the cache
  for (auto _ : state)
    frame(w);
  countMix(state, w);
}
BENCHMARK(TerrainFrame)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

void TerrainFrameCold(benchmark::State& state) {
  World& w = world();
  if (!w.ready) {
    state.SkipWithError("no sample data");
    return;
  }
  w.camera.zoom = static_cast<int32_t>(state.range(0));
  w.camera.terrainUpdate = 1;
  for (auto _ : state) {
    state.PauseTiming();
    benchTurn += 2;
    Terrain::terrainTiles->dumpLRU();
    state.ResumeTiming();
    frame(w);
  }
}
BENCHMARK(TerrainFrameCold)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
