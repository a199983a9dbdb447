// The pictures of the unit kinds (vehicles, pop-ups, rotating sprites, infantry) in the shape
// files: "<name>90.pak" at full size and "<name>.pak" at half size. Packet p of either is a
// nested packet file of the type with packet number p, whose packet k holds one shape table,
// a shape per frame of the state that picture k belongs to.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "RenderCache.h"
#include "SpriteFiles.h"
#include "model/SampleTypes.h"
#include "model/ShapeCut.h"
#include "model/UnitSprites.h"

namespace {

SpriteFrame scaledFrame(const SpriteFrame& full, double scale) {
  auto part = [scale](int32_t value) { return static_cast<int32_t>(std::lround(value * scale)); };
  return {part(full.width), part(full.height), part(full.hotX), part(full.hotY),
          full.scale * scale};
}

// The nested shape file of one type, its pictures at `fileScale` of their own size.
std::vector<uint8_t> typeShapes(const UnitType& type, double fileScale,
                                const std::string& scratch) {
  Packets packets;
  const Vec3 pivot = turretPivot(type.look);
  for (const UnitPacket& p : unitPackets(type)) {
    const UnitState& state = type.states[static_cast<size_t>(p.state)];
    Pose pose;
    // A turret's pictures turn about its pivot, which lies on their hot spot.
    if (p.group == unitTurret)
      pose.rootMove = {-pivot.x, -pivot.y, 0};
    const SpriteFrame frame = scaledFrame(type.frame, p.scale * fileScale);
    std::vector<std::vector<uint8_t>> shapes;
    for (int32_t f = 0; f < state.frames; ++f) {
      const Model model = unitModel(type.look, state.value, f, state.frames);
      shapes.push_back(cutShape(renderSprite(model, pose, p.group, p.facing, frame), false));
    }
    packets.emplace_back(p.packet, shapeTable(shapes));
  }
  return packetFileBytes(scratch, unitShapeCount(type), packets);
}

void renderUnitSprites(const std::string& out) {
  for (const bool full : {true, false}) {
    const std::string name = out + "/units" + (full ? "90" : "") + ".pak";
    Packets packets;
    for (const UnitType& type : unitTypes())
      packets.emplace_back(static_cast<int32_t>(type.id & 0xFFFFFF),
                           typeShapes(type, full ? 1.0 : 0.5, name + ".type"));
    writePacketFile(name, static_cast<int32_t>(sampleTypePackets), packets);
  }
}

} // namespace

void writeUnitSprites(const std::string& folder) {
  const std::string sprites = folder + "/data/sprites";
  makeFolder(sprites);
  const std::string staging = sprites + "/units.staging";
  cachedFiles("units", staging, renderUnitSprites);
  for (const char* suffix : {"90", ""})
    mergePacketFile(staging + "/units" + suffix + ".pak",
                    sprites + "/" + sampleShapeFile + suffix + ".pak");
  std::error_code error;
  std::filesystem::remove_all(staging, error);
}
