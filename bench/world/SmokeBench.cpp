// One frame of 40 smoke emitters with 50 puffs each in view: every emitter updated (emission,
// flight, the on-screen test of each puff) and drawn (each puff's frame played and added to the
// draw list), the list sorted and drawn into a 640 x 480 frame. Goal: under 0.5 ms per frame on
// one core.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchPackage.h"
#include "app/SystemConfig.h"
#include "core/VarEzaFile.h"
#include "draw/BlitContext.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/Smoke.h"
#include "world/SmokeManager.h"
#include "world/WorldObjectTypes.h"
#include "world/WorldState.h"

namespace {

// Times smoke from emission to pixels, without a real window or game data. SmokeWorld draws a puff
// animation, writes it with a smoke type and manager settings to a scratch folder, and starts the
// object, smoke and element systems on them. It then places the emitters and runs step() untimed
// until they are full. The timed loop calls that same step(), which updates the emitters, fills
// the element list, sorts it and draws it into a memory buffer. The destructor clears the globals
// that point into the world.
constexpr int32_t emitterCount = 40;
// Has to agree with MaxSmokeSpheres=50 in the package text, as the warm-up length is derived from
// it.
constexpr int32_t puffsPerEmitter = 50;
constexpr int32_t frameWidth = 640;
constexpr int32_t frameHeight = 480;
// At SmokePerSecond=15.0 this frame length yields one puff a frame; changing either alone changes
// the load.
constexpr float benchFrameLength = 1.0f / 15.0f;

// A puff of eight frames growing from a radius of 3 to 8 pixels, in three bands of grey,
// stippled at its rim.
std::vector<uint8_t> puffShapes() {
  std::vector<std::vector<uint8_t>> shapes;
  constexpr int32_t side = 18;
  for (int32_t frame = 0; frame < 8; ++frame) {
    // 255 is the background value, and the same number is passed to the shape scan as the
    // transparent colour.
    std::vector<uint8_t> pixels(side * side, 255);
    // The last frame's radius of 8 around the centre at 9 spans pixels 1 to 17, which just fits
    // the 18-pixel side.
    const double radius = 3.0 + frame * 5.0 / 7.0;
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x) {
        // Distance from the centre as a fraction of the radius, so the bands and the rim scale
        // with the frame.
        const double d = std::hypot(x - side / 2.0, y - side / 2.0) / radius;
        // From 0.8 outwards a checkerboard keeps every other pixel. The shade falls by 3 per third
        // of the radius: 30 at d = 0.1, 27 at 0.5, 24 at 0.7. A pixel at exactly 1.0 gets 21, as
        // at x = 17, y = 9 in the last frame.
        if (d <= 1.0 && (d < 0.8 || ((x + y) & 1) == 0))
          pixels[static_cast<size_t>(y * side + x)] =
              static_cast<uint8_t>(30 - 3 * static_cast<int32_t>(d * 3.0));
      }
    _window window;
    window.buffer = pixels.data();
    window.wnd_x1 = side - 1;
    window.wnd_y1 = side - 1;
    _pane pane{&window, 0, 0, side - 1, side - 1};
    // The shape is scanned twice: the first call has no output buffer and gives the size to
    // allocate, the second writes the shape.
    std::vector<uint8_t> shape(
        static_cast<size_t>(VFX_shape_scan(&pane, 255, side / 2, side / 2, nullptr, 0)));
    VFX_shape_scan(&pane, 255, side / 2, side / 2, shape.data(), shape.size());
    shapes.push_back(shape);
  }
  return makeShapeTable(shapes);
}

// Binary mode keeps the shape bytes and the \r\n line ends as given. A short write aborts, since
// there would be nothing valid to time.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size())
    std::abort();
  std::fclose(out);
}

struct SmokeWorld {
  std::filesystem::path folder;
  std::vector<Smoke*> emitters;
  std::vector<uint8_t> pixels;
  // The window points at the pixels, the pane at the window, and the global blit context at the
  // pane, so a SmokeWorld must stay where it was built and not be copied.
  _window window;
  _pane pane;
  Camera camera;

  SmokeWorld() {
    folder = world_bench::benchFolder("smoke");
    const std::vector<uint8_t> shape = puffShapes();
    // The file's base name must match SmokeShape in the type text; spriteFolder is pointed at this
    // folder below.
    writeFile(folder / "benchpuff.shp", std::string(shape.begin(), shape.end()));
    // One puff every frame, each living its 50 frames: the ring stays full.
    const std::string text =
        "VAReza \r\n[ObjectClass]\r\nl ObjectTypeNum=7\r\n[SmokeData]\r\nf zVelocity=1.0\r\n"
        "l Duration=100000\r\nf SmokePerSecond=15.0\r\nul MaxSmokeSpheres=50\r\n"
        "f SlowDownPercent=0.2\r\nf randomVelX=4\r\nf randomVelY=4\r\nf randomVelZ=0\r\n"
        "f randomPosX=6\r\nf randomPosY=6\r\nf randomPosZ=0\r\nf FrameRate=2.4\r\n"
        "st SmokeShape=\"benchpuff\"\r\n[ObjectType]\r\nl Type=7\r\nl Appearance=0\r\n"
        "l ExplosionObject=-1\r\nl DestroyedObject=-1\r\nf ExtentRadius=5.0\r\nOVTend \r\n";
    world_bench::writeBenchPackage(folder, text);
    // MaxSmokesPerType=60 leaves room above the 40 emitters, which all share one type.
    writeFile(folder / "manager.ovt", "VAReza \r\n[Smoke Manager]\r\nl NumSmokeTypes=1\r\n"
                                      "l MaxSmokesPerType=60\r\nul SmokeSphereHeapSize=0\r\n"
                                      "OVTend \r\n");
    registerWorldObjectTypes();
    renderHooks.frameLength = [] { return benchFrameLength; };
    objectPath = folder.string() + "/";
    spriteFolder = folder.string() + "/";
    worldUnitsPerMeter = 3.34f;
    // Set before the smoke manager starts. The full load is 40 * 50 = 2,000 puffs, half of this
    // total.
    totalSmokeSpheres = 4000;
    totalSmokeShapeSize = 1 << 16;
    if (startObjects("bench", 0x180000, 0x200000, 1000) != 0)
      std::abort();
    VarEzaFile manager;
    if (manager.open((folder / "manager.ovt").c_str()) != 0 || startSmokeManager(&manager) != 0)
      std::abort();
    camera.setProjection(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    camera.active = 1;
    eye = &camera;
    if (ElementPool::init(1 << 20) != 0)
      std::abort();
    ElementList = new ElementBuffer;
    if (ElementList->init(4096, 0, 256) != 0)
      std::abort();
    pixels.assign(frameWidth * frameHeight, 0);
    window.buffer = pixels.data();
    // Window and pane bounds are inclusive, hence the minus one.
    window.wnd_x1 = frameWidth - 1;
    window.wnd_y1 = frameHeight - 1;
    pane = _pane{&window, 0, 0, frameWidth - 1, frameHeight - 1};
    blitContext.pane = &pane;
    blitContext.zoomLevel = cameraFullZoom;
    // Eight columns of five emitters over the view.
    for (int32_t n = 0; n < emitterCount; ++n) {
      auto* smoke = static_cast<Smoke*>(createObject(2));
      if (smoke == nullptr)
        std::abort();
      // Columns are 70 apart and rows 60: emitter 13 is in column 5, row 1, at (70, -60).
      smoke->setOwnerPosition(vector_3d(static_cast<float>(-280 + 70 * (n % 8)),
                                        static_cast<float>(-120 + 60 * (n / 8)), 0.0f));
      smoke->setOwnerVelocity(vector_3d(5.0f, 0.0f, 0.0f));
      emitters.push_back(smoke);
    }
    // Five frames more than a ring holds, so timing starts with full emitters. This comes last
    // because step() uses everything set up above.
    for (int32_t frame = 0; frame < puffsPerEmitter + 5; ++frame)
      step();
  }
  ~SmokeWorld() {
    // The emitters are deleted while the object and smoke systems they came from are still up.
    for (Smoke* smoke : emitters)
      delete smoke;
    delete ElementList;
    ElementList = nullptr;
    ElementPool::free();
    // The camera is a member of this world, so the global must not outlive it.
    eye = nullptr;
    blitContext = BlitContext{};
    endObjects();
    endObjectTypes();
    endSmokeManager();
    unregisterWorldObjectTypes();
    renderHooks.frameLength = nullptr;
    std::filesystem::remove_all(folder);
  }
  // One frame: update, draw list, draw. Answers the puffs drawn.
  uint32_t step() {
    ++turn;
    scenarioTime += benchFrameLength;
    // Last frame's elements are dropped before the emitters add new ones; otherwise the list would
    // grow with each step.
    ElementPool::reset();
    ElementList->reset();
    for (Smoke* smoke : emitters)
      smoke->update();
    for (Smoke* smoke : emitters)
      smoke->render();
    // Taken once the emitters have rendered, when the list holds this frame's puffs.
    const uint32_t drawn = ElementList->elementCount;
    ElementList->sort();
    ElementList->draw();
    return drawn;
  }
};

// Building the world, with its 55 warm-up frames, happens before the loop and is not timed.
void smokeFrame(benchmark::State& state) {
  SmokeWorld world;
  int64_t puffs = 0;
  for (auto _ : state)
    puffs += world.step();
  benchmark::DoNotOptimize(world.pixels.data());
  state.counters["puffs/frame"] =
      benchmark::Counter(static_cast<double>(puffs), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(smokeFrame)->Unit(benchmark::kMicrosecond);
