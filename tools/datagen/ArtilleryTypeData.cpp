// The sample support strikes: the first side's large (248), small (249) and sensor (250)
// strikes and camera launch (516), the second side's large (507), small (508) and sensor (509)
// strikes; their target markers (shape files in data/sprites) and the fuzz seeds of the strike
// types and of the strike word.

#include <cmath>
#include <string>
#include <vector>

#include "ArtilleryData.h"
#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "SamplePalette.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"

namespace {

// A target marker: a ring with a cross whose ring pulses over the frames; the full-size frames,
// then the same at half size for a zoomed-out camera.
constexpr int32_t markerFrames = 4;
// Halving must give a whole number of pixels: 32 gives the 16-pixel second set.
constexpr int32_t markerSide = 32;

// One entry of a strike's explosion list. Its place in the list becomes the number at the end of
// its three keys.
struct Blast {
  double delay;
  double x;
  double y;
};

// A damage of 0 marks a strike without explosions: the writer then stops before the explosion
// keys, so explosions, perExplosion and randomOffset are not read.
struct StrikePlan {
  int32_t id;
  const char* shape;
  double timeToImpact;
  double damage;
  // The minor range is not stored; the writer derives it as twice this value.
  double majorRange;
  double majorHits;
  double minorHits;
  double sensorTime;
  double sensorRange;
  std::vector<Blast> explosions;
  int32_t perExplosion;
  // Written for both the X and the Y key.
  int32_t randomOffset;
};

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid.
const std::vector<StrikePlan>& strikePlans() {
  static const std::vector<StrikePlan> plans = {
      {249,
       sampleFirstSideStrikeShape,
       8.0,
       20.0,
       15.0,
       2.0,
       1.0,
       0.0,
       0.0,
       {{0.0, 0.0, 0.0}, {0.4, 10.0, -6.0}, {0.8, -8.0, 8.0}},
       1,
       4},
      {248,
       sampleFirstSideStrikeShape,
       10.0,
       40.0,
       25.0,
       3.0,
       1.0,
       0.0,
       0.0,
       {{0.0, 0.0, 0.0}, {0.3, 15.0, 0.0}, {0.6, -15.0, 5.0}, {0.9, 0.0, -15.0}, {1.5, 5.0, 12.0}},
       2,
       8},
      {250, sampleFirstSideStrikeShape, 6.0, 0.0, 0.0, 0.0, 0.0, 12.0, 400.0, {}, 0, 0},
      {507,
       sampleSecondSideStrikeShape,
       10.0,
       40.0,
       25.0,
       3.0,
       1.0,
       0.0,
       0.0,
       {{0.0, 0.0, 0.0}, {0.5, -12.0, 10.0}, {1.0, 12.0, -10.0}, {1.5, 0.0, 14.0}},
       2,
       8},
      {508,
       sampleSecondSideStrikeShape,
       8.0,
       20.0,
       15.0,
       2.0,
       1.0,
       0.0,
       0.0,
       {{0.0, 0.0, 0.0}, {0.5, 8.0, 8.0}},
       1,
       4},
      {509, sampleSecondSideStrikeShape, 6.0, 0.0, 0.0, 0.0, 0.0, 10.0, 350.0, {}, 0, 0},
      {516, sampleFirstSideStrikeShape, 5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, {}, 0, 0},
  };
  return plans;
}

// Returns a pointer into the static table, which the caller does not own, or null for an id
// without a plan.
const StrikePlan* planOf(int32_t id) {
  for (const StrikePlan& plan : strikePlans())
    if (plan.id == id)
      return &plan;
  return nullptr;
}

// Draws one frame as palette indices into a square buffer, then has it scanned into shape data.
// 255 is the background value, so no drawn colour may reach it.
std::vector<uint8_t> markerShape(int32_t frame, int32_t side, int32_t ramp) {
  std::vector<uint8_t> pixels(static_cast<size_t>(side * side), 255);
  _window window;
  window.buffer = pixels.data();
  // The window's far edges are inclusive: a side of 32 gives 31. The window only points at the
  // pixels, so the vector must outlive both scans.
  window.wnd_x1 = side - 1;
  window.wnd_y1 = side - 1;
  _pane pane{&window, 0, 0, side - 1, side - 1};
  // For a side of 32 this is 15.5, between two pixels, which keeps the ring symmetric; the cross
  // lies on row and column 16.
  const double centre = (side - 1) / 2.0;
  // At side 32 the radius grows from 9.6 in frame 0 to 13.44 in frame 3, still inside the 15.5
  // pixels to the edge.
  const double radius = side * (0.30 + 0.04 * frame);
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      const double d = std::hypot(x - centre, y - centre);
      uint8_t colour = 255;
      // The ring covers less than one pixel to either side of the radius. The cross ends at 0.7 of
      // the radius, which leaves a gap between them. The ring's colour falls from ramp + 30 to
      // ramp + 24, the cross's own colour, in the last frame.
      if (std::fabs(d - radius) < 1.0)
        colour = static_cast<uint8_t>(ramp + 30 - frame * 2);
      else if ((x == side / 2 || y == side / 2) && d < radius * 0.7)
        colour = static_cast<uint8_t>(ramp + 24);
      pixels[static_cast<size_t>(y * side + x)] = colour;
    }
  }
  // The first scan has no buffer and only yields the length; the second, with the same arguments,
  // fills a buffer of that size.
  const int32_t length = VFX_shape_scan(&pane, 255, side / 2, side / 2, nullptr, 0);
  // Checked before the cast below, where a negative length would become a huge size.
  if (length <= 0)
    generatorFailed("strike marker shape", length);
  std::vector<uint8_t> shape(static_cast<size_t>(length));
  VFX_shape_scan(&pane, 255, side / 2, side / 2, shape.data(), shape.size());
  return shape;
}

} // namespace

// Shapes 0 to 3 are full size and 4 to 7 half size, so a frame's small twin is four places on.
std::vector<uint8_t> strikeMarkerShapeFile(int32_t ramp) {
  std::vector<std::vector<uint8_t>> shapes;
  for (const int32_t side : {markerSide, markerSide / 2})
    for (int32_t frame = 0; frame < markerFrames; ++frame)
      shapes.push_back(markerShape(frame, side, ramp));
  return makeShapeTable(shapes);
}

// Adds the strike's block to the caller's text, and adds nothing for an id without a plan.
void writeArtilleryTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  const StrikePlan* plan = planOf(planned.id);
  if (plan == nullptr)
    return;
  // Only what lies within the extent reaches the strike's damage: it must cover the minor hits.
  const double minorRange = plan->majorRange * 2.0;
  // The extent must match exactly after rounding, so a changed majorRange needs a new extentRadius
  // in the object plan. A majorRange of 25 calls for an extent of 50 metres in world units.
  if (plan->damage != 0.0 && std::round(minorRange * sampleWorldUnitsPerMetre) !=
                                 static_cast<double>(planned.extentRadius))
    generatorFailed(std::string("strike extent of ") + planned.name, planned.id);
  ovt.block("Artillery");
  ovt.string("ArtillerySpriteName", plan->shape);
  // Counts the frames of one size, not all eight shapes in the file.
  ovt.unsignedWhole("FrameCount", markerFrames);
  ovt.unsignedWhole("StartFrame", 0);
  ovt.real("FrameRate", 6.0);
  ovt.real("NominalTimeToImpact", plan->timeToImpact);
  ovt.real("NominalDamage", plan->damage);
  ovt.real("NominalMajorRange", plan->majorRange);
  ovt.real("NominalMajorHits", plan->majorHits);
  ovt.real("NominalMinorRange", minorRange);
  ovt.real("NominalMinorHits", plan->minorHits);
  ovt.real("NominalSensorTime", plan->sensorTime);
  ovt.real("NominalSensorRange", plan->sensorRange);
  ovt.real("fontScale", 1.0);
  ovt.real("fontXOffset", 10.0);
  ovt.real("fontYOffset", -6.0);
  ovt.unsignedWhole("fontColor", 0xFFFF00);
  // The sensor strikes 250 and 509 and the camera launch 516 end here.
  if (plan->damage == 0.0)
    return;
  ovt.whole("NumExplosions", static_cast<int32_t>(plan->explosions.size()));
  for (size_t i = 0; i < plan->explosions.size(); ++i) {
    // Keys count from 0: the three explosions of strike 249 give ExplosionDelay0 to
    // ExplosionDelay2.
    ovt.real("ExplosionDelay" + std::to_string(i), plan->explosions[i].delay);
    ovt.real("ExplosionOffsetX" + std::to_string(i), plan->explosions[i].x);
    ovt.real("ExplosionOffsetY" + std::to_string(i), plan->explosions[i].y);
  }
  ovt.whole("ExplosionsPerExplosion", plan->perExplosion);
  ovt.whole("ExplosionRandomOffsetX", plan->randomOffset);
  ovt.whole("ExplosionRandomOffsetY", plan->randomOffset);
  ovt.whole("MinArtilleryHeadRange", 5);
}

// Strikes draw only their marker shape.
uint32_t artilleryTypeAppearance(const PlannedObjectType&) { return 0; }

// The file names come from the same constants as ArtillerySpriteName, with .shp added, so blocks
// and files stay in step.
void writeArtilleryData(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  writeWholeFile(folder + "/data/sprites/" + std::string(sampleFirstSideStrikeShape) + ".shp",
                 strikeMarkerShapeFile(greenRamp));
  writeWholeFile(folder + "/data/sprites/" + std::string(sampleSecondSideStrikeShape) + ".shp",
                 strikeMarkerShapeFile(redRamp));
}

void writeArtilleryFuzzSeeds(const std::string& seeds) {
  const std::string types = seeds + "/ArtilleryTypes";
  makeFolder(types);
  // One marker serves every type's seed, since the shape names are replaced below.
  const std::vector<uint8_t> shapeFile = strikeMarkerShapeFile(greenRamp);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (planned.typeNum != 12)
      continue;
    OvtText ovt;
    ovt.block("ObjectClass");
    ovt.whole("ObjectTypeNum", planned.typeNum);
    ovt.block("ObjectType");
    ovt.whole("Type", planned.typeNum);
    ovt.whole("Appearance", 0);
    ovt.whole("ExplosionObject", -1);
    ovt.whole("DestroyedObject", -1);
    ovt.real("ExtentRadius", planned.extentRadius);
    writeArtilleryTypeBlocks(planned, ovt);
    std::vector<uint8_t> text = ovt.finish();
    std::string body(text.begin(), text.end());
    for (const char* name : {sampleFirstSideStrikeShape, sampleSecondSideStrikeShape}) {
      // The quotes make the search match a whole value, not part of a longer one. A strike names
      // one shape, so the other pass finds nothing.
      const std::string quoted = std::string("\"") + name + "\"";
      if (const size_t at = body.find(quoted); at != std::string::npos)
        body.replace(at, quoted.size(), std::string("\"") + artilleryFuzzShapeName + "\"");
    }
    // The text behind its 16-bit little-endian length, then the shape file's bytes.
    std::vector<uint8_t> out{static_cast<uint8_t>(body.size() & 0xFF),
                             static_cast<uint8_t>((body.size() >> 8) & 0xFF)};
    // The length is taken from the body after the name was replaced: fuzzstrike is two letters
    // longer than apstrike.
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), shapeFile.begin(), shapeFile.end());
    writeWholeFile(types + "/sample-" + std::to_string(planned.id), out);
  }
  // Strike words: commander, strike type, cell column and row, seconds + 1; then the commanders'
  // four counters (one byte each) and the multiplayer role byte.
  const std::string words = seeds + "/ArtilleryChunk";
  makeFolder(words);
  struct Word {
    const char* name;
    // The fields take 3, 3, 10, 10 and 6 bits from the lowest up. Nothing masks them, so a larger
    // value would spill into the next field.
    uint32_t commander, type, column, row, secondsPlusOne;
    uint8_t role;
  };
  // The off-map sample fills column, row and seconds with the largest values their bits hold.
  const Word samples[] = {{"small-now", 0, 0, 10, 12, 0, 0},
                          {"large-in-5", 0, 1, 20, 4, 6, 0},
                          {"sensor-server", 1, 6, 3, 3, 11, 2},
                          {"camera-client", 1, 7, 0, 0, 0, 1},
                          {"off-map", 0, 0, 1023, 1023, 63, 0}};
  for (const Word& w : samples) {
    // For large-in-5 this is 1 << 3 | 20 << 6 | 4 << 16 | 6 << 26 = 0x18040508, written below as
    // the bytes 08 05 04 18.
    const uint32_t word =
        w.commander | w.type << 3 | w.column << 6 | w.row << 16 | w.secondsPlusOne << 26;
    const std::vector<uint8_t> out{static_cast<uint8_t>(word & 0xFF),
                                   static_cast<uint8_t>(word >> 8 & 0xFF),
                                   static_cast<uint8_t>(word >> 16 & 0xFF),
                                   static_cast<uint8_t>(word >> 24 & 0xFF),
                                   2,
                                   2,
                                   1,
                                   1,
                                   w.role};
    writeWholeFile(words + "/" + w.name, out);
  }
}
