// The crater pass of one camera render: a full ring of 512 marks of the sample crater file,
// most of them on a 640 x 480 pane, made into draw elements, sorted and drawn, at both zooms.
// Goal: under 0.3 ms per frame on one core.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ByteFlag.h"
#include "draw/BlitContext.h"
#include "draw/Pane.h"
#include "render/Camera.h"
#include "render/CraterManager.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/Terrain.h"
#include "support/BenchSampleData.h"

namespace {

namespace fs = std::filesystem;

struct CraterWorld {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480, 40);
  _window window{pixels.data(), 639, 479};
  _pane pane{&window, 0, 0, 639, 479};
  Camera camera;
  CraterManager craters;
  bool ready = false;

  CraterWorld() {
    const fs::path folder = writeBenchSampleData("crater");
    if (folder.empty())
      return;
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    // The terrain bench may have made the sample terrain already; either serves.
    if (land == nullptr) {
      land = new Terrain;
      land->init();
      if (land->init("sample") != 0)
        return;
    }
    if (ElementList == nullptr) {
      ElementList = new ElementBuffer;
      if (ElementPool::init(1u << 20) != 0 || ElementList->init(8192, 0, 256) != 0)
        return;
    }
    ready = craters.init(512, 0, "craters") == 0;
    fs::current_path(previous);
    camera.setProjection(640, 480);
    camera.position = vector_3d(1200, -600, 0);
    Terrain::terrainVisibleBits->resetAll(1);
    // Marks spread over about 1.2 by 0.9 km around the view centre: most on the pane at full
    // size, all of them zoomed out.
    for (int32_t i = 0; ready && i < 512; ++i) {
      const vector_3d at =
          camera.position + vector_3d(static_cast<float>((i * 37) % 600) - 300.0f,
                                      static_cast<float>((i * 53) % 450) - 225.0f, 0);
      ready = craters.addCrater(i % craters.halfShapeCount(), at, i % 16) == 0;
    }
  }
};

void CraterPass(benchmark::State& state) {
  static CraterWorld w;
  if (!w.ready) {
    state.SkipWithError("no sample data");
    return;
  }
  w.camera.zoom = static_cast<int32_t>(state.range(0));
  land->projectTerrain(w.camera.position, w.camera.terrainAnchor100, w.camera.terrainAnchor50);
  globalPane = &w.pane;
  globalWindow = &w.window;
  blitContext.pane = &w.pane;
  blitContext.zoomLevel = w.camera.zoom;
  eye = &w.camera;
  uint32_t drawn = 0;
  for (auto _ : state) {
    ElementPool::reset();
    ElementList->reset();
    w.craters.render();
    drawn = ElementList->elementCount;
    ElementList->sort();
    ElementList->draw();
    benchmark::DoNotOptimize(w.pixels.data());
  }
  eye = nullptr;
  globalPane = nullptr;
  globalWindow = nullptr;
  blitContext.pane = nullptr;
  state.counters["drawn"] = drawn;
}
BENCHMARK(CraterPass)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
