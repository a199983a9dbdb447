// The sample smoke types (thin smoke 450 over wrecks, exhaust smoke 451 under jump jets, the
// rocket trail 452, thick smoke 453 over badly hit machines), their puff shapes (data/sprites),
// the game-system "Smoke" block, the battle file's "Smoke Manager" block and the fuzz seeds of
// the smoke type reader and of the manager's blocks.

#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "SamplePalette.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"

namespace {

constexpr uint8_t transparent = 255;
constexpr double degreesToRadians = 3.14159265358979 / 180.0;
// The view's reference direction of a travelling puff (world x, y): the negative y axis
// turned 45 degrees counter-clockwise; runs count counter-clockwise from it.
constexpr double referenceX = 0.70710678;
constexpr double referenceY = -0.70710678;

// How the puffs of a type look: the canvas side, the radius over its frames, the grey they
// start at (on the grey ramp, 0 black .. 31 white) and how far they pale, and for a rotating
// type its runs and how much longer a puff is along its travel than across.
struct PuffLook {
  const char* shape;
  int32_t side;
  int32_t frames;
  double firstRadius;
  double lastRadius;
  int32_t grey;
  int32_t paling;
  int32_t rotations; // 0: one run, no rotation
  double stretch;
};

struct SmokePlan {
  int32_t id;
  PuffLook look;
  double zVelocity; // metres per second
  int32_t duration; // seconds
  double perSecond; // puffs
  uint32_t spheres; // the emitter's ring
  double slowDown;  // share of the owner's velocity
  double randomVel; // world units per second, x and y
  double randomPos; // world units, x and y
  double frameRate; // frames per second
};

// Thin smoke drifts up from wrecks for the half minute a dead vehicle smokes; exhaust sinks
// from the jump jets, lands and spreads; the rocket trail hangs in the air along the flight,
// one run of frames per direction; thick smoke billows over a badly hit machine.
const std::vector<SmokePlan>& smokePlans() {
  static const std::vector<SmokePlan> plans = {
      {450, {"thinsmk", 16, 8, 2.5, 7.0, 22, 6, 0, 1.0}, 3.0, 30, 3.0, 10, 0.2, 4.0, 3.0, 4.0},
      {451, {"exhaust", 16, 8, 2.0, 7.0, 12, 8, 0, 1.0}, -2.0, 10, 12.0, 12, 0.5, 6.0, 2.0, 10.0},
      {452, {"rockettr", 16, 6, 2.0, 5.0, 26, 4, 8, 1.7}, 0.5, 10, 20.0, 16, 0.05, 0.0, 1.0, 16.0},
      {453, {"thicksmk", 24, 10, 4.0, 11.0, 14, 10, 0, 1.0}, 4.0, 20, 4.0, 16, 0.3, 5.0, 4.0, 3.0},
  };
  return plans;
}

const SmokePlan* planOf(int32_t id) {
  for (const SmokePlan& plan : smokePlans())
    if (plan.id == id)
      return &plan;
  return nullptr;
}

// The screen direction (x right, y down) of a puff travelling in run `run` of `runs`: the
// middle of the run's sector, turned from the reference direction and projected as the
// cameras project the world.
void screenDirection(int32_t run, int32_t runs, double& sx, double& sy) {
  const double a = (run + 0.5) * 360.0 / runs * degreesToRadians;
  const double dx = std::cos(a) * referenceX - std::sin(a) * referenceY;
  const double dy = std::sin(a) * referenceX + std::cos(a) * referenceY;
  sx = (dx + dy) * std::cos(30.0 * degreesToRadians);
  sy = (dx - dy) * std::sin(30.0 * degreesToRadians);
  const double length = std::hypot(sx, sy);
  sx /= length;
  sy /= length;
}

// One frame: a disc (stretched along the screen direction of a rotating puff's run) that
// grows and pales over the frames, lighter at its heart, its rim stippled so the ground shows
// through, more of it as the puff thins out.
std::vector<uint8_t> puffFrame(const PuffLook& look, int32_t frame, int32_t run) {
  const int32_t side = look.side;
  std::vector<uint8_t> pixels(static_cast<size_t>(side * side), transparent);
  const double t = look.frames > 1 ? static_cast<double>(frame) / (look.frames - 1) : 0.0;
  const double radius = look.firstRadius + (look.lastRadius - look.firstRadius) * t;
  double ax = 1.0, ay = 0.0;
  if (look.rotations > 0)
    screenDirection(run, look.rotations, ax, ay);
  const double along = look.rotations > 0 ? radius * look.stretch : radius;
  const double across = look.rotations > 0 ? radius / look.stretch * 1.4 : radius;
  const double centre = (side - 1) / 2.0;
  // The solid heart shrinks as the puff thins.
  const double heart = 0.85 - 0.35 * t;
  DataRandom noise(static_cast<uint32_t>(frame * 131 + run * 17 + look.side));
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      const double px = x - centre, py = y - centre;
      const double u = (px * ax + py * ay) / along;
      const double v = (-px * ay + py * ax) / across;
      const double d = std::sqrt(u * u + v * v);
      const bool ragged = noise.below(8) == 0;
      if (d > 1.0 || (ragged && d > 0.8))
        continue;
      if (d > heart && ((x + y + frame) & 1) != 0)
        continue;
      // Bands of grey, lighter towards the heart and darker underneath: long runs of one
      // colour, which draw fast.
      const int32_t band = d < 0.45 ? 4 : (d < 0.75 ? 2 : 0);
      const int32_t shade =
          look.grey + static_cast<int32_t>(look.paling * t) + band - (py > radius * 0.4 ? 2 : 0);
      const int32_t clamped =
          shade < 1 ? 1 : (shade > longRampLength - 1 ? longRampLength - 1 : shade);
      pixels[static_cast<size_t>(y * side + x)] = static_cast<uint8_t>(greyRamp + clamped);
    }
  }
  _window window;
  window.buffer = pixels.data();
  window.wnd_x1 = side - 1;
  window.wnd_y1 = side - 1;
  _pane pane{&window, 0, 0, side - 1, side - 1};
  const int32_t length = VFX_shape_scan(&pane, transparent, side / 2, side / 2, nullptr, 0);
  if (length <= 0)
    generatorFailed("smoke puff shape", length);
  std::vector<uint8_t> shape(static_cast<size_t>(length));
  VFX_shape_scan(&pane, transparent, side / 2, side / 2, shape.data(), shape.size());
  return shape;
}

// The whole shape file: the frames of run 0, then of run 1, and so on.
std::vector<uint8_t> puffShapeFile(const PuffLook& look) {
  std::vector<std::vector<uint8_t>> shapes;
  const int32_t runs = look.rotations > 0 ? look.rotations : 1;
  for (int32_t run = 0; run < runs; ++run)
    for (int32_t frame = 0; frame < look.frames; ++frame)
      shapes.push_back(puffFrame(look, frame, run));
  return makeShapeTable(shapes);
}

void writeSmokeDataBlock(OvtText& ovt, const SmokePlan& plan, const std::string& shapeName) {
  ovt.block("SmokeData");
  ovt.real("zVelocity", plan.zVelocity);
  ovt.whole("Duration", plan.duration);
  ovt.real("SmokePerSecond", plan.perSecond);
  ovt.unsignedWhole("MaxSmokeSpheres", plan.spheres);
  ovt.real("SlowDownPercent", plan.slowDown);
  ovt.real("randomVelX", plan.randomVel);
  ovt.real("randomVelY", plan.randomVel);
  ovt.real("randomVelZ", 0.0);
  ovt.real("randomPosX", plan.randomPos);
  ovt.real("randomPosY", plan.randomPos);
  ovt.real("randomPosZ", 0.0);
  ovt.real("FrameRate", plan.frameRate);
  if (plan.look.rotations > 0) {
    ovt.flag("HasRotation", true);
    ovt.whole("NumRotations", plan.look.rotations);
  }
  ovt.string("SmokeShape", shapeName);
}

// The puffs of the whole scenario, and how many emitters of each type may live at once: the
// large battle's wrecks, smoking machines, jump jets and rockets in flight fit well inside.
constexpr int32_t sampleSmokeSpheres = 8000;
constexpr int32_t sampleSmokesPerType = 150;

int32_t sampleShapeBytes() {
  size_t bytes = 0;
  for (const SmokePlan& plan : smokePlans())
    bytes += puffShapeFile(plan.look).size();
  return static_cast<int32_t>(bytes);
}

// The name the fuzz seeds give the shape file they carry.
constexpr const char* fuzzShapeName = "fuzzsmoke";

std::vector<uint8_t> lengthPrefixed(const std::vector<uint8_t>& first,
                                    const std::vector<uint8_t>& second) {
  std::vector<uint8_t> out{static_cast<uint8_t>(first.size() & 0xFF),
                           static_cast<uint8_t>((first.size() >> 8) & 0xFF)};
  out.insert(out.end(), first.begin(), first.end());
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

std::vector<uint8_t> fuzzTypeText(const PlannedObjectType& planned, const SmokePlan& plan) {
  OvtText ovt;
  ovt.block("ObjectClass");
  ovt.whole("ObjectTypeNum", planned.typeNum);
  writeSmokeDataBlock(ovt, plan, fuzzShapeName);
  ovt.block("ObjectType");
  ovt.whole("Type", planned.typeNum);
  ovt.whole("Appearance", 0);
  ovt.whole("ExplosionObject", planned.explosion);
  ovt.whole("DestroyedObject", planned.wreck);
  ovt.real("ExtentRadius", planned.extentRadius);
  return ovt.finish();
}

} // namespace

void writeSmokeTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  if (const SmokePlan* plan = planOf(planned.id))
    writeSmokeDataBlock(ovt, *plan, plan->look.shape);
}

void writeSmokeData(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  for (const SmokePlan& plan : smokePlans())
    writeWholeFile(folder + "/data/sprites/" + plan.look.shape + ".shp", puffShapeFile(plan.look));
}

void writeSmokeGameSystemBlock(OvtText& ovt) {
  ovt.block("Smoke");
  ovt.whole("MaxSmokeSpheres", sampleSmokeSpheres);
  // The shapes as they are, with room for a type or two more.
  ovt.whole("TotalSmokeShapeSize", sampleShapeBytes() * 2);
}

void writeSmokeManagerBlock(OvtText& ovt) {
  ovt.block("Smoke Manager");
  ovt.whole("NumSmokeTypes", static_cast<int32_t>(smokePlans().size()));
  ovt.whole("MaxSmokesPerType", sampleSmokesPerType);
  ovt.unsignedWhole("SmokeSphereHeapSize", static_cast<int64_t>(sampleSmokeSpheres) * 64);
}

void writeSmokeFuzzSeeds(const std::string& seeds) {
  // Smoke types: the type text behind its 16-bit little-endian length, then the shape file.
  const std::string types = seeds + "/SmokeTypes";
  makeFolder(types);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    const SmokePlan* plan = planOf(planned.id);
    if (planned.typeNum != 7 || plan == nullptr)
      continue;
    const std::vector<uint8_t> shape = puffShapeFile(plan->look);
    writeWholeFile(types + "/sample-" + std::to_string(planned.id),
                   lengthPrefixed(fuzzTypeText(planned, *plan), shape));
    // The same type with a shape that is no table of the drawing kit.
    std::vector<uint8_t> broken = shape;
    broken[0] = 'X';
    writeWholeFile(types + "/bad-shape-" + std::to_string(planned.id),
                   lengthPrefixed(fuzzTypeText(planned, *plan), broken));
  }
  // The manager: the game-system text behind its length, then the scenario text.
  const std::string manager = seeds + "/SmokeManager";
  makeFolder(manager);
  struct Sizes {
    const char* name;
    int32_t spheres, shapeBytes, types, perType;
  };
  const Sizes samples[] = {{"sample", sampleSmokeSpheres, sampleShapeBytes() * 2,
                            static_cast<int32_t>(smokePlans().size()), sampleSmokesPerType},
                           {"tiny", 100, 4096, 1, 2},
                           {"none", 0, 0, 0, 0},
                           {"negative", 100, 4096, -1, 5},
                           {"huge", 2000000000, 2000000000, 1000000, 1000000}};
  for (const Sizes& s : samples) {
    OvtText system;
    system.block("Smoke");
    system.whole("MaxSmokeSpheres", s.spheres);
    system.whole("TotalSmokeShapeSize", s.shapeBytes);
    OvtText scenario;
    scenario.block("Smoke Manager");
    scenario.whole("NumSmokeTypes", s.types);
    scenario.whole("MaxSmokesPerType", s.perType);
    scenario.unsignedWhole("SmokeSphereHeapSize", 4096);
    writeWholeFile(manager + "/" + s.name, lengthPrefixed(system.finish(), scenario.finish()));
  }
}
