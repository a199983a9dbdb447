// Walking machines of the sample data: 64 of them walking across a 640 x 480 pane.
// Goals: with a warm cache, updating, rendering and sorting them takes under a quarter of the
// time drawing the list takes (counter "prepareOverDraw" below 0.25). Panning over a field of
// 16 columns of machines, each column facing its own way, with the shape heap a third of what
// the whole field shows: reads, evictions and restarts per frame (counters), an average frame
// within 3 times a pan with room for all (counter "smallOverRoomy"), and never two flushes in
// one frame ("doubleFlushes" 0).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/VarEzaFile.h"
#include "draw/BlitContext.h"
#include "draw/Pane.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"
#include "render/VornActor.h"
#include "support/BenchSampleData.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int32_t benchTurn = 0;

class Walker : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return {}; }
  frame_of_ref getFrame() const override { return frame; }
  vector_2d getScreenPosition() const override { return screen; }
  void face(float degrees) {
    const float r = degrees / 57.2957795f;
    frame.i = {std::cos(r), std::sin(r), 0};
  }
  frame_of_ref frame;
  vector_2d screen;
  float fieldX = 0; // where it stands in the field, before the pan
};

constexpr float columnWidth = 160.0f;
constexpr float fieldWidth = 16 * columnWidth;

struct MachineWorld {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480, 40);
  _window window{pixels.data(), 639, 479};
  _pane pane{&window, 0, 0, 639, 479};
  Camera camera;
  SpriteSettings settings;
  std::vector<Walker> owners = std::vector<Walker>(64);
  std::vector<VornActor*> machines;
  fs::path folder;
  bool ready = false;

  MachineWorld() {
    const std::string written = writeBenchSampleData("machine");
    if (written.empty())
      return;
    folder = written;
    fs::current_path(folder);
    VarEzaFile file;
    if (file.open("data\\sprites.ovt") != 0 || readSpriteSettings(file, settings) != 0)
      return;
    file.close();
    if (ElementList == nullptr) {
      ElementList = new ElementBuffer;
      if (ElementPool::init(1u << 20) != 0 || ElementList->init(8192, 0, 256) != 0)
        return;
    }
    renderHooks.turn = [] { return benchTurn; };
    renderHooks.frameLength = [] { return 1.0f / 30.0f; };
    camera.setProjection(640, 480);
    camera.zoom = cameraZoomedOut;
    ready = true;
  }

  // Starts the sprites with the given shape heap and makes the 64 machines.
  bool start(uint32_t shapeHeap) {
    stop();
    use90PixelSprite = 0;
    if (startSpriteSystem(settings, shapeHeap) != 0)
      return false;
    const MovePathSteps path{4, 0};
    layField();
    for (int32_t i = 0; i < 64; ++i) {
      Walker& owner = owners[static_cast<size_t>(i)];
      auto* machine = new VornActor;
      machine->init(appearanceTypeList.getAppearance(1u << 24 | (1 + i % 2), 0), &owner);
      machine->setGesture(4);
      machine->setMovePath(&path);
      machine->visible = 1;
      machines.push_back(machine);
    }
    return true;
  }
  void stop() {
    for (VornActor* machine : machines)
      delete machine;
    machines.clear();
    stopSpriteSystem();
  }

  // One frame's objects: update, render, sort; true when the pass had to start again.
  void prepare() {
    ++benchTurn;
    ElementPool::reset();
    ElementList->reset();
    eye = &camera;
    for (VornActor* machine : machines)
      machine->update();
    for (size_t i = 0; i < machines.size(); ++i)
      if (owners[i].screen.x > -60.0f && owners[i].screen.x < 700.0f)
        machines[i]->render(0);
    ElementList->sort();
  }
  void draw() {
    blitContext.pane = &pane;
    blitContext.zoomLevel = camera.zoom;
    ElementList->draw();
  }
  // A whole frame as the camera runs it: a flush restarts the objects once; a second flush
  // leaves the list undrawn. Returns the flushes of the frame.
  int32_t frame() {
    const int32_t before = spriteManager->flushCount();
    gRestartRender = 0;
    prepare();
    if (gRestartRender != 0) {
      gRestartRender = 0;
      prepare();
    }
    const int32_t flushes = spriteManager->flushCount() - before;
    if (flushes < 2)
      draw();
    return flushes;
  }
  // The field: column c (of 16) faces c x 22.5 degrees, so a screen shows a quarter of the
  // facings; the pan moves it left by `step` pixels a frame, round and round.
  void layField() {
    for (int32_t i = 0; i < 64; ++i) {
      Walker& owner = owners[static_cast<size_t>(i)];
      const int32_t column = i % 16, row = i / 16;
      owner.fieldX = 40.0f + static_cast<float>(column) * columnWidth;
      owner.screen = {owner.fieldX, 90.0f + static_cast<float>(row) * 110.0f};
      owner.face(static_cast<float>(column) * 22.5f + static_cast<float>(row) * 3.0f - 180.0f);
    }
  }
  // All 64 on one screen, 8 by 8, each facing its own way.
  void layGrid() {
    for (int32_t i = 0; i < 64; ++i) {
      Walker& owner = owners[static_cast<size_t>(i)];
      owner.screen = {40.0f + static_cast<float>(i % 8) * 75.0f,
                      70.0f + static_cast<float>(i / 8) * 55.0f};
      owner.face(static_cast<float>(i) * 37.0f);
    }
  }
  void pan(float offset) {
    for (Walker& owner : owners)
      owner.screen.x = std::fmod(owner.fieldX - offset + fieldWidth, fieldWidth) - 40.0f;
  }
};

MachineWorld& world() {
  static MachineWorld instance;
  return instance;
}

void BM_MachinesWarm(benchmark::State& state) {
  MachineWorld& w = world();
  if (!w.ready || !w.start(64u << 20)) {
    state.SkipWithError("no sample machines");
    return;
  }
  w.layGrid();
  w.prepare();
  w.draw();
  double prepareSeconds = 0, drawSeconds = 0;
  for (auto _ : state) {
    const auto a = Clock::now();
    w.prepare();
    const auto b = Clock::now();
    w.draw();
    const auto c = Clock::now();
    prepareSeconds += std::chrono::duration<double>(b - a).count();
    drawSeconds += std::chrono::duration<double>(c - b).count();
  }
  state.counters["prepareOverDraw"] = drawSeconds > 0 ? prepareSeconds / drawSeconds : 0;
  state.counters["elements"] = static_cast<double>(ElementList->elementCount);
}
BENCHMARK(BM_MachinesWarm)->Unit(benchmark::kMicrosecond);

void BM_MachinesPanSmallHeap(benchmark::State& state) {
  MachineWorld& w = world();
  if (!w.ready || !w.start(64u << 20)) {
    state.SkipWithError("no sample machines");
    return;
  }
  // The working set: what one pan over the whole field keeps cached.
  constexpr float step = 40.0f;
  constexpr int32_t panFrames = static_cast<int32_t>(fieldWidth / step);
  float offset = 0;
  for (int32_t i = 0; i < panFrames; ++i) {
    w.pan(offset += step);
    w.frame();
  }
  const uint32_t workingSet =
      spriteManager->shapeHeapSize() - spriteManager->shapeHeapRef().totalCoreLeft();
  auto timeFrames = [&](int32_t frames, int32_t& doubles) {
    const auto start = Clock::now();
    for (int32_t i = 0; i < frames; ++i) {
      w.pan(offset += step);
      doubles += w.frame() >= 2 ? 1 : 0;
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / frames;
  };
  int32_t doubles = 0;
  const double roomy = timeFrames(panFrames, doubles);
  if (!w.start(workingSet / 3)) {
    state.SkipWithError("no small heap");
    return;
  }
  int64_t frames = 0;
  double small = 0;
  doubles = 0;
  for (auto _ : state) {
    small += timeFrames(1, doubles);
    ++frames;
  }
  small /= static_cast<double>(frames);
  state.counters["workingSetKB"] = workingSet / 1024.0;
  const double n = static_cast<double>(frames);
  state.counters["readsPerFrame"] = spriteManager->readCount() / n;
  state.counters["evictionsPerFrame"] = spriteManager->evictionCount() / n;
  state.counters["restartsPerFrame"] = spriteManager->flushCount() / n;
  state.counters["doubleFlushes"] = doubles;
  state.counters["smallOverRoomy"] = roomy > 0 ? small / roomy : 0;
  w.stop();
}
BENCHMARK(BM_MachinesPanSmallHeap)->Unit(benchmark::kMillisecond)->Iterations(128);

} // namespace
