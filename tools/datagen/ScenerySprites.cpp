// The scenery's shapes in the whole-object shape files (data/sprites): packet p of
// "shapes90.pak" (full size) and "shapes.pak" (half size) is a nested packet file holding the
// shapes of the type with packet number p, one shape table per packet.
//
// Types that carry both sizes themselves (scaled animations, buildings) have the same packet in
// both files; the others are drawn at full size in the large file and at half size in the
// other. Rendered once per build of the generator (the cache), then added to the files the
// other sprite groups write.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "RenderCache.h"
#include "SpriteFiles.h"
#include "model/SampleTypes.h"
#include "model/SceneryArt.h"
#include "model/ShapeCut.h"
#include "render/AnimatedSprite.h"
#include "render/RotatingSprite.h"

namespace {

// The stored place of rotation r's picture: the rotation the game's own lookup (the animated
// or rotating type's) shows at the facing the picture is drawn for. They must agree.
int32_t shownRotation(const SceneryType& type, const SceneryClip& clip, int32_t r) {
  const int32_t angle = static_cast<int32_t>(sceneryFacing(r, clip.rotations));
  const bool symmetrical = clipSymmetrical(type, clip);
  int32_t mirror = 0;
  const int32_t shown =
      type.id >> 24 == 6 ? ArmAppearanceType::rotationOf(static_cast<uint8_t>(clip.rotations - 1),
                                                         symmetrical, angle, mirror)
                         : VFXAppearanceType::rotationOf(static_cast<uint8_t>(clip.rotations),
                                                         symmetrical, angle, mirror);
  if (shown != r || mirror != 0)
    generatorFailed(
        std::string("a scenery picture is not where the game looks for it: ") + type.name, r);
  return shown;
}

std::vector<uint8_t> clipTable(const SceneryType& type, const SceneryClip& clip, int32_t rotation,
                               bool half) {
  std::vector<std::vector<uint8_t>> shapes;
  const double facing = sceneryFacing(rotation, clip.rotations);
  for (int32_t f = type.delta ? -1 : 0; f < clip.frames; ++f) {
    const SceneryPicture p =
        sceneryPicture(type.look, clip.motion, f, clip.frames, facing, sceneryFrame(half));
    shapes.push_back(cutShape(p.picture, p.blended));
  }
  return shapeTable(shapes);
}

// The nested file of an animated or rotating type at one size (both sizes when scaled).
std::vector<uint8_t> sceneryPackets(const SceneryType& type, bool half,
                                    const std::string& scratch) {
  Packets packets;
  for (size_t c = 0; c < type.clips.size(); ++c) {
    const SceneryClip& clip = type.clips[c];
    bool first = true; // the first clip of its motion renders it
    for (size_t d = 0; d < c; ++d)
      first = first && type.clips[d].motion != clip.motion;
    if (!first)
      continue;
    for (int32_t r = 0; r < storedRotations(type, clip); ++r)
      for (const bool size : type.scaled ? std::vector<bool>{false, true} : std::vector<bool>{half})
        packets.emplace_back(
            clipShape(type, clip, shownRotation(type, clip, r), size && type.scaled),
            clipTable(type, clip, r, size));
  }
  return packetFileBytes(scratch, type.shapes, packets);
}

std::vector<uint8_t> buildingPackets(const BuildingType& type, const std::string& scratch) {
  Packets packets;
  for (int32_t tile = 0; tile < buildingTiles; ++tile)
    packets.emplace_back(
        tile, shapeTable({cutShape(buildingTile(type.look, tile, buildingFrame(false)), false),
                          cutShape(buildingTile(type.look, tile, buildingFrame(true)), false)}));
  for (int32_t k = 0; k < type.damageFrames; ++k)
    packets.emplace_back(
        firstDamageShape + k,
        shapeTable({cutShape(buildingPicture(type.look, k, buildingFrame(false)), false),
                    cutShape(buildingPicture(type.look, k, buildingFrame(true)), false)}));
  return packetFileBytes(scratch, firstDamageShape + type.damageFrames, packets);
}

void renderScenery(const std::string& folder) {
  Packets full, half;
  const std::string scratch = folder + "/nested.part";
  for (const SceneryType& type : sceneryTypes()) {
    const int32_t packet = static_cast<int32_t>(type.id & 0xFFFFFF);
    full.emplace_back(packet, sceneryPackets(type, false, scratch));
    half.emplace_back(packet,
                      type.scaled ? full.back().second : sceneryPackets(type, true, scratch));
  }
  for (const BuildingType& type : buildingTypes()) {
    const int32_t packet = static_cast<int32_t>(type.id & 0xFFFFFF);
    full.emplace_back(packet, buildingPackets(type, scratch));
    half.push_back(full.back());
  }
  // Packets are written in number order; the scenery and building lists interleave.
  const auto byPacket = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(full.begin(), full.end(), byPacket);
  std::stable_sort(half.begin(), half.end(), byPacket);
  const int32_t count = static_cast<int32_t>(sampleTypePackets);
  writePacketFile(folder + "/full.pak", count, full);
  writePacketFile(folder + "/half.pak", count, half);
}

} // namespace

void writeScenerySprites(const std::string& folder) {
  const std::string sprites = folder + "/data/sprites";
  const std::string rendered = sprites + "/scenery.tmp";
  makeFolder(sprites);
  cachedFiles("scenery", rendered, renderScenery);
  const std::string base = sprites + "/" + sampleShapeFile;
  mergePacketFile(rendered + "/full.pak", base + "90.pak");
  mergePacketFile(rendered + "/half.pak", base + ".pak");
  std::error_code error;
  std::filesystem::remove_all(rendered, error);
}
