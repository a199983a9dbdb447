// Class blocks of the sample package's energy-weapon shots: a beam (51) and a particle cannon
// (54) of the laser class, a bolt (52) and the ejection seat (484) of the projectile-laser
// class; and the particle cannon's effect strip, a shape file in the sprites folder.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "LaserShapes.h"
#include "ObjectTypeBlocks.h"
#include "SamplePalette.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"

namespace {

// The effect strip: frames of pcFrameWidth x pcFrameHeight pixels, as the type's edges say.
constexpr int32_t pcFrames = 6;
// The frame size serves both the drawing in particleCannonShapeFile and the edges written into the
// type's text, so the two change together.
constexpr int32_t pcFrameWidth = 96;
constexpr int32_t pcFrameHeight = 12;
constexpr int32_t pcHitFrame = 3;

// One step of a beam's life. cool and hot are palette indices, given below as a ramp's start plus
// an offset.
struct Stage {
  double duration;
  int32_t cool;
  int32_t hot;
};

// Writes one block per stage, numbered from 0 behind the prefix: three stages under "FLaser"
// become FLaser0, FLaser1 and FLaser2.
void writeStages(OvtText& ovt, const char* prefix, const std::vector<Stage>& stages) {
  for (size_t i = 0; i < stages.size(); ++i) {
    ovt.block(prefix + std::to_string(i));
    ovt.real("StageDuration", stages[i].duration);
    ovt.byte("StageCool", stages[i].cool);
    ovt.byte("StageHot", stages[i].hot);
  }
}

void writeLaser(OvtText& ovt, int32_t pixelWidth, const std::vector<Stage>& f,
                const std::vector<Stage>& e, bool particleCannon) {
  ovt.block("LaserData");
  ovt.byte("PixelWidth", pixelWidth);
  // The one count written comes from f alone, so both lists must have the same number of stages.
  ovt.byte("NumStages", static_cast<int32_t>(f.size()));
  ovt.unsignedWhole("DmgLevel", particleCannon ? 10 : 5);
  ovt.unsignedWhole("SoundEffectId", -1);
  ovt.unsignedWhole("LaserHitEffect", 63);
  ovt.unsignedWhole("LaserMissEffect", 11);
  if (particleCannon) {
    ovt.string("LaserEffectShape", sampleParticleCannonShape);
    ovt.block("PBCData");
    ovt.unsignedWhole("numPBCFrames", pcFrames);
    ovt.unsignedWhole("tPBC", 0);
    ovt.unsignedWhole("lPBC", 0);
    // The edges are inclusive, hence the minus one: a strip 12 pixels high and 96 wide has its
    // bottom edge at 11 and its right edge at 95.
    ovt.unsignedWhole("bPBC", pcFrameHeight - 1);
    ovt.unsignedWhole("rPBC", pcFrameWidth - 1);
    ovt.unsignedWhole("hitPBC", pcHitFrame);
    ovt.real("lengthPBC", 0.08);
    ovt.real("animPBC", 0.0);
  }
  writeStages(ovt, "FLaser", f);
  writeStages(ovt, "ELaser", e);
}

void writeBolt(OvtText& ovt, bool seat) {
  ovt.block("ProjectileLaserData");
  ovt.unsignedWhole("SoundEffectId", -1);
  ovt.unsignedWhole("ProjectileHitEffect", seat ? -1 : 11);
  ovt.unsignedWhole("ProjectileMissEffect", seat ? -1 : 63);
  ovt.real("Velocity", seat ? 60.0 : 400.0);
  ovt.real("CloseDistance", 4.0);
  ovt.real("ProjectileLength", seat ? 6.0 : 12.0);
  ovt.real("BulgeLength", seat ? 2.0 : 4.0);
  ovt.real("BulgeWidth", seat ? 2.0 : 1.5);
  // E side reds, F side greens (grey for the seat), head brightest.
  const int32_t e = seat ? greyRamp : redRamp;
  const int32_t f = seat ? greyRamp : greenRamp;
  // Each step is six entries darker than the last: offsets 28, 22, 16 and 10 from the start of the
  // ramp for n from 0 to 3.
  for (int32_t n = 0; n < 4; ++n)
    ovt.byte("e" + std::to_string(n) + "Color", e + 28 - n * 6);
  for (int32_t n = 0; n < 4; ++n)
    ovt.byte("f" + std::to_string(n) + "Color", f + 28 - n * 6);
  ovt.unsignedWhole("SmokeObjectId", -1);
  ovt.unsignedWhole("LightObjectId", -1);
}

} // namespace

void writeLaserTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  switch (planned.id) {
  case 51:
    // Three stages: a pale flash, the full beam, a fading tail.
    writeLaser(ovt, 2,
               {{0.05, greenRamp + 20, greenRamp + 30},
                {0.15, greenRamp + 16, greenRamp + 28},
                {0.05, greenRamp + 8, greenRamp + 8}},
               {{0.05, redRamp + 20, redRamp + 30},
                {0.15, redRamp + 16, redRamp + 28},
                {0.05, redRamp + 8, redRamp + 8}},
               false);
    break;
  case 54:
    // A single stage on each side, both blue. The beam's pixel width is the height of the effect
    // strip.
    writeLaser(ovt, pcFrameHeight, {{0.1, blueRamp + 20, blueRamp + 30}},
               {{0.1, blueRamp + 20, blueRamp + 30}}, true);
    break;
  case 52:
  case 484:
    writeBolt(ovt, planned.id == 484);
    break;
  // An id without a case leaves the text as the caller built it.
  default:
    break;
  }
}

// Paints each frame into one shared pixel buffer, scans it into a shape of its own and joins the
// shapes into a table. A frame has to be scanned before the next one is painted, since that
// overwrites every pixel.
std::vector<uint8_t> particleCannonShapeFile() {
  std::vector<std::vector<uint8_t>> shapes;
  std::vector<uint8_t> pixels(static_cast<size_t>(pcFrameWidth * pcFrameHeight));
  // The window draws on the memory of pixels, so the vector must not be resized while the pane is
  // in use. The window's and the pane's far corners are inclusive.
  _window window;
  window.buffer = pixels.data();
  window.wnd_x1 = pcFrameWidth - 1;
  window.wnd_y1 = pcFrameHeight - 1;
  _pane pane{&window, 0, 0, pcFrameWidth - 1, pcFrameHeight - 1};
  for (int32_t frame = 0; frame < pcFrames; ++frame) {
    // A crackling blue bolt: a bright core whose width and waves shift from frame to frame,
    // transparent (255) around it.
    for (int32_t y = 0; y < pcFrameHeight; ++y) {
      for (int32_t x = 0; x < pcFrameWidth; ++x) {
        // The wave holds for six columns, then steps through -1, 0, 1 and 2, and each frame shifts
        // the pattern by one step. In frame 0, column 20 gives 20 / 6 = 3, so wave is 2 and the
        // centre row is 6 + 2 = 8.
        const int32_t wave = ((x / 6 + frame) % 4) - 1;
        const int32_t centre = pcFrameHeight / 2 + wave;
        const int32_t off = y > centre ? y - centre : centre - y;
        // Rows lit on each side of the centre: 2, 3, 4, 2, 3, 4 over the six frames. With the
        // centre at 8 and a reach of 4 the glow would end at row 12, so the frame's last row, 11,
        // cuts it off.
        const int32_t reach = 2 + (frame % 3);
        uint8_t colour = 255;
        // The centre row takes offset 30 of the blue ramp. Around it the offset falls by three a
        // row: 21, 18, 15 and, at the widest reach, 12.
        if (off == 0)
          colour = static_cast<uint8_t>(blueRamp + 30);
        else if (off <= reach)
          colour = static_cast<uint8_t>(blueRamp + 24 - off * 3);
        pixels[static_cast<size_t>(y * pcFrameWidth + x)] = colour;
      }
    }
    // The first scan has no output buffer and only gives the length. The second, with the same
    // pane and arguments, fills a buffer of exactly that size.
    const int32_t length = VFX_shape_scan(&pane, 255, 0, 0, nullptr, 0);
    if (length <= 0)
      generatorFailed("particle cannon shape", length);
    std::vector<uint8_t> shape(static_cast<size_t>(length));
    VFX_shape_scan(&pane, 255, 0, 0, shape.data(), shape.size());
    shapes.push_back(std::move(shape));
  }
  return makeShapeTable(shapes);
}

void writeLaserShapes(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  // The file takes its name from the same constant that writeLaser puts into the type's text, so
  // the two stay in step.
  writeWholeFile(folder + "/data/sprites/" + std::string(sampleParticleCannonShape) + ".shp",
                 particleCannonShapeFile());
}

namespace {

// One fuzz input: the type packet's text behind its 16-bit little-endian length, then the
// bytes the fuzz target writes as the shape file the text names.
std::vector<uint8_t> laserFuzzInput(const PlannedObjectType& planned, const std::string& shape,
                                    const std::vector<uint8_t>& shapeFile) {
  OvtText ovt;
  ovt.block("ObjectClass");
  ovt.whole("ObjectTypeNum", planned.typeNum);
  ovt.block("ObjectType");
  ovt.whole("Type", planned.typeNum);
  ovt.whole("Appearance", 0);
  ovt.whole("ExplosionObject", -1);
  ovt.whole("DestroyedObject", -1);
  ovt.real("ExtentRadius", planned.extentRadius);
  writeLaserTypeBlocks(planned, ovt);
  std::vector<uint8_t> text = ovt.finish();
  std::string body(text.begin(), text.end());
  // The search includes the quotes, so only the whole quoted name is replaced. The beam and the
  // bolts name no shape, and their text stays as it is.
  const std::string sampleName = std::string("\"") + sampleParticleCannonShape + "\"";
  if (const size_t at = body.find(sampleName); at != std::string::npos)
    body.replace(at, sampleName.size(), "\"" + shape + "\"");
  // The length is taken after the replacement, because the new name may be longer: "fuzzshape"
  // adds three bytes to "pcbolt". The low byte comes first, so 600 bytes become 0x58, 0x02. Two
  // bytes hold at most 65535, which the text must not exceed.
  std::vector<uint8_t> out{static_cast<uint8_t>(body.size() & 0xFF),
                           static_cast<uint8_t>((body.size() >> 8) & 0xFF)};
  out.insert(out.end(), body.begin(), body.end());
  out.insert(out.end(), shapeFile.begin(), shapeFile.end());
  return out;
}

} // namespace

void writeLaserFuzzSeeds(const std::string& seeds) {
  const std::string folder = seeds + "/LaserTypes";
  makeFolder(folder);
  // The strip is built once and put behind every seed's text, also where that text names no shape
  // file.
  const std::vector<uint8_t> shapeFile = particleCannonShapeFile();
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (planned.typeNum != 6 && planned.typeNum != 17)
      continue;
    writeWholeFile(folder + "/sample-" + std::to_string(planned.id),
                   laserFuzzInput(planned, laserFuzzShapeName, shapeFile));
  }
}
