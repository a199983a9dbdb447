// The sample "BridgeData" block of the walls, bridges and forest edges, the forest edges'
// shapes and the fuzz seeds.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "SamplePalette.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"

namespace {

constexpr int32_t breakableGroundType = 448;
constexpr const char* forestEdgeShapeName = "ForestEdges";
// The name the fuzz target writes its shape bytes under.
constexpr const char* forestEdgeFuzzShapeName = "fuzzedges";
// Edge shapes: four corner pieces, then eight side pieces; each in a full-scale and a
// half-scale frame.
constexpr int32_t edgeShapes = 12;
constexpr int32_t fullWidth = 120;
constexpr int32_t fullHeight = 64;
// The half-scale frame is drawn 79, 29 further on; its hot spot makes up for it.
constexpr int32_t halfShiftX = 79;
constexpr int32_t halfShiftY = 29;

void writeBridgeData(OvtText& ovt, const std::string& shapeName) {
  ovt.block("BridgeData");
  ovt.unsignedWhole("WallDmgLevel", 120);
  ovt.unsignedWhole("MediumWallDmgLevel", 60);
  ovt.unsignedWhole("LightWallDmgLevel", 30);
  ovt.unsignedWhole("BridgeDmgLevel", 200);
  ovt.unsignedWhole("ForestDmgLevel", 80);
  ovt.unsignedWhole("WallFireFX", -1);
  ovt.unsignedWhole("BridgeFireFX", -1);
  ovt.unsignedWhole("ForestFireFX", 700);
  ovt.unsignedWhole("BlownEffectId", 701);
  ovt.unsignedWhole("NormalEffectId", -1);
  ovt.unsignedWhole("DamageEffectId", -1);
  ovt.string("ForestEdges", shapeName);
}

// One edge shape at a scale: a row of tree crowns along the edge the shape number faces,
// darker towards their lower rims, transparent (255) elsewhere.
std::vector<uint8_t> edgeFrame(int32_t shape, bool half) {
  const int32_t width = half ? fullWidth / 2 : fullWidth;
  const int32_t height = half ? fullHeight / 2 : fullHeight;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 255);
  // Corner pieces hold three crowns in a quarter; side pieces a diagonal line of them.
  const int32_t crowns = shape < 4 ? 3 : 5;
  const int32_t radius = half ? 6 : 12;
  for (int32_t n = 0; n < crowns; ++n) {
    const float t = crowns == 1 ? 0.5f : static_cast<float>(n) / static_cast<float>(crowns - 1);
    float cx = 0.0f, cy = 0.0f;
    if (shape < 4) {
      const bool right = (shape & 1) != 0, low = (shape & 2) != 0;
      cx = (right ? 0.6f + 0.3f * t : 0.1f + 0.3f * t) * static_cast<float>(width);
      cy = (low ? 0.55f + 0.3f * (1.0f - t) : 0.15f + 0.3f * t) * static_cast<float>(height);
    } else {
      const int32_t side = shape - 4;
      const bool rising = (side & 1) != 0;
      const float offset = static_cast<float>(side / 2) * 0.15f;
      cx = (0.1f + 0.8f * t) * static_cast<float>(width);
      cy = ((rising ? 0.8f - 0.6f * t : 0.2f + 0.6f * t) + offset - 0.2f) *
           static_cast<float>(height);
    }
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
        if (dx * dx + dy * dy > static_cast<float>(radius * radius))
          continue;
        const int32_t shade =
            static_cast<int32_t>(dy + static_cast<float>(radius)) * 16 / (2 * radius + 1);
        pixels[static_cast<size_t>(y * width + x)] =
            static_cast<uint8_t>(greenRamp + 24 - shade + ((x + y + n) % 3));
      }
  }
  _window window;
  window.buffer = pixels.data();
  window.wnd_x1 = width - 1;
  window.wnd_y1 = height - 1;
  _pane pane{&window, 0, 0, width - 1, height - 1};
  const int32_t hotX = half ? halfShiftX : 0;
  const int32_t hotY = half ? height / 2 + halfShiftY : height / 2;
  const int32_t length = VFX_shape_scan(&pane, 255, hotX, hotY, nullptr, 0);
  if (length <= 0)
    generatorFailed("forest edge shape", length);
  std::vector<uint8_t> out(static_cast<size_t>(length));
  VFX_shape_scan(&pane, 255, hotX, hotY, out.data(), out.size());
  return out;
}

std::vector<uint8_t> forestEdgeShapeFile() {
  std::vector<std::vector<uint8_t>> frames;
  for (int32_t shape = 0; shape < edgeShapes; ++shape) {
    frames.push_back(edgeFrame(shape, false));
    frames.push_back(edgeFrame(shape, true));
  }
  return makeShapeTable(frames);
}

// One fuzz input: the type packet's text behind its 16-bit little-endian length, then the
// shape file's bytes.
std::vector<uint8_t> fuzzInput(const PlannedObjectType& planned, const std::string& shapeName,
                               const std::vector<uint8_t>& shapeFile, bool withBridgeData) {
  OvtText ovt;
  ovt.block("ObjectClass");
  ovt.whole("ObjectTypeNum", planned.typeNum);
  ovt.block("ObjectType");
  ovt.whole("Type", planned.typeNum);
  ovt.whole("Appearance", 0);
  ovt.whole("ExplosionObject", planned.explosion);
  ovt.whole("DestroyedObject", planned.wreck);
  ovt.real("ExtentRadius", planned.extentRadius);
  if (withBridgeData)
    writeBridgeData(ovt, shapeName);
  const std::vector<uint8_t> text = ovt.finish();
  std::vector<uint8_t> out{static_cast<uint8_t>(text.size() & 0xFF),
                           static_cast<uint8_t>((text.size() >> 8) & 0xFF)};
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), shapeFile.begin(), shapeFile.end());
  return out;
}

} // namespace

void writeMiscTerrainTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  if (planned.id == breakableGroundType)
    writeBridgeData(ovt, forestEdgeShapeName);
}

void writeMiscTerrainData(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  writeWholeFile(folder + "/data/sprites/" + forestEdgeShapeName + ".shp", forestEdgeShapeFile());
}

void writeMiscTerrainFuzzSeeds(const std::string& seeds) {
  const std::string folder = seeds + "/BridgeTypes";
  makeFolder(folder);
  const std::vector<uint8_t> shapes = forestEdgeShapeFile();
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (planned.id != breakableGroundType)
      continue;
    writeWholeFile(folder + "/sample", fuzzInput(planned, forestEdgeFuzzShapeName, shapes, true));
    writeWholeFile(folder + "/no-shapes", fuzzInput(planned, forestEdgeFuzzShapeName, {}, true));
    writeWholeFile(folder + "/no-block",
                   fuzzInput(planned, forestEdgeFuzzShapeName, shapes, false));
  }
}
