// A battlefield frame of the sample data on a 640 x 480 pane at full zoom: 150 trees, 20
// buildings, 40 vehicles, 60 infantry, 20 pop-ups, 80 projectiles and 30 effects, every one
// animating. Goal: with a warm cache, updating, rendering and sorting them takes under a
// quarter of the time drawing the list takes, measured in the same run (counter
// "prepareOverDraw" below 0.25).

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
#include "render/AnimatedSprite.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/BuildingAppearance.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "render/RenderHooks.h"
#include "render/RotatingSprite.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"
#include "render/ZozazudidActor.h"
#include "support/BenchSampleData.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The frame number that the sprite code sees through renderHooks.turn. A static Battlefield loads
// the settings and installs the hooks once; each benchmark call then goes through start(), a
// number of prepare() and draw() pairs, and stop(). prepare() advances this number and fills the
// shared ElementList, which draw() then puts on the pane.
int32_t benchTurn = 0;

// A stand-still owner that gives an appearance just what it asks for: a fixed screen position, a
// class, and a frame whose i axis is set by face(). For example, face(90) makes i about (0, 1, 0).
class Thing : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return {}; }
  frame_of_ref getFrame() const override { return frame; }
  vector_2d getScreenPosition() const override { return screen; }
  int32_t getObjectClass() const override { return objectClass; }
  int32_t getDamagePoints() const override { return 100; }
  void face(float degrees) {
    const float r = degrees / 57.2957795f;
    frame.i = {std::cos(r), std::sin(r), 0};
  }
  frame_of_ref frame;
  vector_2d screen;
  int32_t objectClass = 0;
};

// What the field holds: a type (kind << 24 | sample packet), the owner's class, how many.
struct Group {
  // The top byte picks the class in make() and the whole value picks the type: 5u << 24 | 40 gives
  // a GVAppearance with packet 40.
  uint32_t typeId;
  int32_t objectClass;
  int32_t count;
};
// The counts add up to 400 objects. Trees and effects share kind 2 and differ in packet and owner
// class.
constexpr Group groups[] = {
    {2u << 24 | 10, 21, 75}, {2u << 24 | 11, 21, 75}, // trees
    {7u << 24 | 20, 16, 10}, {7u << 24 | 21, 16, 10}, // buildings
    {5u << 24 | 40, 3, 16},  {5u << 24 | 41, 3, 8},   {5u << 24 | 42, 3, 8},
    {5u << 24 | 43, 28, 4},  {5u << 24 | 44, 29, 4},                          // vehicles
    {8u << 24 | 70, 4, 60},                                                   // infantry
    {9u << 24 | 50, 3, 6},   {9u << 24 | 51, 30, 8},  {9u << 24 | 52, 31, 6}, // pop-ups
    {6u << 24 | 60, 0, 30},  {6u << 24 | 61, 0, 30},  {6u << 24 | 62, 0, 20}, // projectiles
    {2u << 24 | 13, 0, 10},  {2u << 24 | 15, 0, 10},  {2u << 24 | 16, 0, 10}, // effects
};

struct Battlefield {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480, 40);
  // The window takes the last column and row, not the size, hence 639 and 479. It points into
  // pixels and the pane points to it, so these three members must stay in this order.
  _window window{pixels.data(), 639, 479};
  _pane pane{&window, 0, 0, 639, 479};
  Camera camera;
  SpriteSettings settings;
  std::vector<Thing> owners;
  std::vector<Appearance*> looks;
  fs::path folder;
  bool ready = false;

  // Each early return leaves ready false, which the benchmark reports as an error instead of
  // running.
  Battlefield() {
    const std::string written = writeBenchSampleData("battlefield");
    if (written.empty())
      return;
    folder = written;
    // The sprite file is opened by a relative path, so the working directory has to change first.
    fs::current_path(folder);
    VarEzaFile file;
    if (file.open("data\\sprites.ovt") != 0 || readSpriteSettings(file, settings) != 0)
      return;
    file.close();
    // ElementList is global and may already exist; it and the pool are set up only when it
    // doesn't.
    if (ElementList == nullptr) {
      ElementList = new ElementBuffer;
      if (ElementPool::init(1u << 21) != 0 || ElementList->init(8192, 0, 1024) != 0)
        return;
    }
    renderHooks.turn = [] { return benchTurn; };
    renderHooks.frameLength = [] { return 1.0f / 30.0f; };
    camera.setProjection(640, 480);
    camera.zoom = cameraFullZoom;
    ready = true;
  }

  static Appearance* make(uint32_t kind) {
    switch (kind) {
    case 2:
      return new VFXAppearance;
    case 5:
      return new GVAppearance;
    case 6:
      return new ArmAppearance;
    case 7:
      return new VFXBuildingAppearance;
    case 8:
      return new ZozazudidActor;
    default:
      return new PUAppearance;
    }
  }

  bool start() {
    use90PixelSprite = 1;
    if (startSpriteSystem(settings, 64u << 20) != 0)
      return false;
    int32_t total = 0;
    for (const Group& g : groups)
      total += g.count;
    // Sized in full before the loop because each appearance is given the address of its owner;
    // growing the vector later would move the owners.
    owners.assign(static_cast<size_t>(total), Thing{});
    // Scattered over the pane by a fixed sequence, each facing its own way.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) % range;
    };
    size_t i = 0;
    for (const Group& g : groups) {
      for (int32_t n = 0; n < g.count; ++n, ++i) {
        Thing& owner = owners[i];
        owner.objectClass = g.objectClass;
        // Keeps x within 20 to 619 and y within 40 to 459, so every position is on the pane.
        owner.screen = {static_cast<float>(20 + next(600)), static_cast<float>(40 + next(420))};
        owner.face(static_cast<float>(next(360)) - 180.0f);
        Appearance* look = make(g.typeId >> 24);
        AppearanceType* type = appearanceTypeList.getAppearance(g.typeId, 0);
        if (look == nullptr || type == nullptr)
          return false;
        look->init(type, &owner);
        look->visible = 1;
        if (auto* popUp = dynamic_cast<PUAppearance*>(look))
          popUp->setCombatMode(1);
        if (auto* vehicle = dynamic_cast<GVAppearance*>(look))
          vehicle->setTypeId(1);
        // Alternate soldiers get gesture 0 and 1, so both are in the mix.
        if (auto* soldier = dynamic_cast<ZozazudidActor*>(look))
          soldier->setGesture(static_cast<int32_t>(n % 2));
        looks.push_back(look);
      }
    }
    return true;
  }
  // The appearances are deleted before the sprite system stops, and looks is emptied so that
  // start() can fill it afresh.
  void stop() {
    for (Appearance* look : looks)
      delete look;
    looks.clear();
    stopSpriteSystem();
  }

  // The pool and the list are reset together, since the list refers to last frame's elements. All
  // objects update before the first one renders, and sorting comes last, once the list is
  // complete.
  void prepare() {
    ++benchTurn;
    ElementPool::reset();
    ElementList->reset();
    eye = &camera;
    for (Appearance* look : looks)
      look->update();
    for (Appearance* look : looks)
      look->render(0);
    ElementList->sort();
  }
  void draw() {
    blitContext.pane = &pane;
    blitContext.zoomLevel = camera.zoom;
    ElementList->draw();
  }
};

void BM_BattlefieldFrame(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count; being
  // static, the field is loaded once, while start() and stop() run for each call.
  static Battlefield field;
  if (!field.ready || !field.start()) {
    state.SkipWithError("no sample battlefield");
    return;
  }
  // One untimed frame fills the sprite cache, so the loop measures warm frames.
  field.prepare();
  field.draw();
  double prepareSeconds = 0, drawSeconds = 0;
  for (auto _ : state) {
    const auto a = Clock::now();
    field.prepare();
    // This one reading ends the prepare span and starts the draw span, leaving no gap between
    // them.
    const auto b = Clock::now();
    field.draw();
    const auto c = Clock::now();
    prepareSeconds += std::chrono::duration<double>(b - a).count();
    drawSeconds += std::chrono::duration<double>(c - b).count();
  }
  // A ratio of totals over all frames, not a mean of ratios: 2 ms of preparing against 10 ms of
  // drawing gives 0.2.
  state.counters["prepareOverDraw"] = drawSeconds > 0 ? prepareSeconds / drawSeconds : 0;
  state.counters["elements"] = static_cast<double>(ElementList->elementCount);
  // Has to be read before stop(), which empties looks.
  state.counters["objects"] = static_cast<double>(field.looks.size());
  field.stop();
}
BENCHMARK(BM_BattlefieldFrame)->Unit(benchmark::kMicrosecond);

} // namespace
