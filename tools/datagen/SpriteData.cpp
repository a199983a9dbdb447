// The sprites of the walking machines (data/sprites): the part files "legs", "torsos",
// "rArms", "lArms" (half size) and their "90" twins (full size), and "shadow.pak".
//
// Packet p of a part file (the type's part file number) is a packet file of its own whose
// packet s x n + r holds one shape table, a shape per frame: s the gesture's picture slot,
// r the rotation, n = 9 for legs (16 rotations a circle, mirrored) and 17 for the torso and
// arms (32 a circle, mirrored). Rotation r is drawn at the middle of the facings that map to
// it. Falls only ask rotations that are multiples of 4; the others stay empty.

#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "RenderCache.h"
#include "SpriteFiles.h"
#include "core/PacketFile.h"
#include "model/ShapeCut.h"
#include "model/SpriteRender.h"
#include "model/WalkerArt.h"

namespace {

struct PartKind {
  const char* file;
  uint32_t group;
  int32_t perSlot;   // n: stored rotations per slot
  int32_t perCircle; // rotations over the full circle
};

constexpr PartKind partKinds[] = {{"legs", walkerLegs, 9, 16},
                                  {"torsos", walkerTorso, 17, 32},
                                  {"rArms", walkerRightArm, 17, 32},
                                  {"lArms", walkerLeftArm, 17, 32}};

// The nested packet file of one type's part.
std::vector<uint8_t> partPackets(const WalkerType& type, const PartKind& part,
                                 const SpriteFrame& frame, const std::string& scratch) {
  const Model model = walkerModel(type);
  Packets packets;
  for (int32_t slot = 0; slot < walkerSlots; ++slot) {
    const int32_t gesture = slotGesture(slot);
    const int32_t frames = walkerGesture(type, gesture).frames;
    for (int32_t r = 0; r < part.perSlot; ++r) {
      if (fallGesture(gesture) && r % 4 != 0)
        continue;
      std::vector<std::vector<uint8_t>> shapes;
      for (int32_t f = 0; f < frames; ++f)
        shapes.push_back(cutShape(renderSprite(model, walkerPose(type, model, gesture, f),
                                               part.group, facingOf(r, part.perCircle), frame),
                                  false));
      packets.emplace_back(slot * part.perSlot + r, shapeTable(shapes));
    }
  }
  return packetFileBytes(scratch, walkerSlots * part.perSlot, packets);
}

constexpr const WalkerType* walkerTypes[] = {&lightWalker, &heavyWalker};

} // namespace

namespace {

void renderWalkerSprites(const std::string& sprites) {
  for (const PartKind& part : partKinds)
    for (const bool full : {false, true}) {
      const std::string name = sprites + "/" + part.file + (full ? "90" : "") + ".pak";
      Packets packets;
      for (int32_t p = 0; p < 2; ++p)
        packets.emplace_back(
            p, partPackets(*walkerTypes[p], part, full ? fullFrame : halfFrame, name + ".part"));
      writePacketFile(name, 2, packets);
    }
  // One shadow table: 32 rotations of the standing light machine, rotation r at the middle of
  // the facings floor(angle x 33 / 360) maps to it.
  const Model model = walkerModel(lightWalker);
  const Pose pose = walkerPose(lightWalker, model, 2, 0);
  std::vector<std::vector<uint8_t>> shapes;
  for (int32_t r = 0; r < 32; ++r) {
    const double first = r * 360.0 / 33, last = r == 31 ? 360.0 : (r + 1) * 360.0 / 33;
    double facing = (first + last) / 2;
    if (facing > 180)
      facing -= 360;
    shapes.push_back(cutShape(renderShadow(model, pose, facing, halfFrame), true));
  }
  writePacketFile(sprites + "/shadow.pak", 1, {{0, shapeTable(shapes)}});
}

} // namespace

void writeWalkerSprites(const std::string& folder) {
  const std::string sprites = folder + "/data/sprites";
  makeFolder(sprites);
  cachedFiles("walkers", sprites, renderWalkerSprites);
}
