#pragma once
// A small sprite world for the sprite fuzz targets, in a folder of its own that becomes the
// sprite folder: part files of tiny block shapes in every slot, a shape file pair, and
// the helpers that draw a frame's list into a guarded pane.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../draw/DrawFuzzGuard.h"
#include "core/Failure.h"
#include "core/PacketFile.h"
#include "draw/BlitContext.h"
#include "render/AppearanceOwner.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderFolders.h"

namespace sprite_fuzz {

inline const std::string& folder() {
  static const std::string path = "/tmp/ironvale-sprite-fuzz-" + std::to_string(getpid()) + "/";
  return path;
}

inline void putFile(const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen((folder() + name).c_str(), "wb");
  if (!out)
    std::abort();
  if (size != 0 && std::fwrite(data, 1, size, out) != size)
    std::abort();
  std::fclose(out);
}

inline std::vector<uint8_t>
packetBytes(int32_t count, const std::vector<std::pair<int32_t, std::vector<uint8_t>>>& packets) {
  const std::string scratch = folder() + "scratch.pak";
  {
    PacketFile file;
    if (file.create(scratch.c_str()) != 0 || file.reserve(count) != 0)
      std::abort();
    for (const auto& [index, bytes] : packets)
      if (!bytes.empty() &&
          file.writePacket(index, bytes.data(), static_cast<int32_t>(bytes.size()), 0) <= 0)
        std::abort();
    file.close();
  }
  std::vector<uint8_t> bytes;
  std::FILE* in = std::fopen(scratch.c_str(), "rb");
  if (!in)
    std::abort();
  for (int c; (c = std::fgetc(in)) != EOF;)
    bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(in);
  return bytes;
}

// A "1.10" table of two 3 x 2 block shapes, hot spot in the middle.
inline std::vector<uint8_t> tinyShapes(uint8_t colour) {
  std::vector<uint8_t> t = {'1', '.', '1', '0', 2,  0, 0, 0, 24, 0, 0, 0,
                            0,   0,   0,   0,   54, 0, 0, 0, 0,  0, 0, 0};
  for (int32_t s = 0; s < 2; ++s) {
    const uint8_t header[24] = {1,    0,    2,    0,    1, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0,    0,    0,    0};
    t.insert(t.end(), header, header + 24);
    for (int32_t row = 0; row < 2; ++row) {
      t.push_back(6);
      t.push_back(static_cast<uint8_t>(colour + s));
      t.push_back(0);
    }
  }
  return t;
}

// The world's own files by name, to put back after a run replaced one.
inline std::map<std::string, std::vector<uint8_t>>& originals() {
  static std::map<std::string, std::vector<uint8_t>> files;
  return files;
}

inline void restore(const std::string& name) {
  const auto found = originals().find(name);
  if (found == originals().end())
    std::remove((folder() + name).c_str());
  else
    putFile(name, found->second.data(), found->second.size());
}

// The part files (every slot of part packet 0 and 1 filled) and the shape file pair.
inline void writePartFiles() {
  const char* names[] = {"legs", "torsos", "rArms", "lArms"};
  for (int32_t part = 0; part < 4; ++part) {
    const int32_t count = part == 0 ? 207 : 736;
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> shapes;
    for (int32_t k = 0; k < count; ++k)
      shapes.emplace_back(k, tinyShapes(static_cast<uint8_t>(10 + part * 4)));
    const std::vector<uint8_t> nested = packetBytes(count, shapes);
    const std::vector<uint8_t> file = packetBytes(2, {{0, nested}, {1, nested}});
    originals()[std::string(names[part]) + ".pak"] = file;
    originals()[std::string(names[part]) + "90.pak"] = file;
  }
  // Type packet 1 of the shape file pair: 64 shapes, enough for every whole-object kind (a
  // building's tiles and damage pictures, a vehicle's body and turret rotations included).
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> objectShapes;
  for (int32_t k = 0; k < 64; ++k)
    objectShapes.emplace_back(k, tinyShapes(static_cast<uint8_t>(40 + k)));
  const std::vector<uint8_t> shapes = packetBytes(2, {{1, packetBytes(64, objectShapes)}});
  originals()["shapes.pak"] = shapes;
  originals()["shapes90.pak"] = shapes;
  for (const auto& [name, bytes] : originals())
    putFile(name, bytes.data(), bytes.size());
}

// Counts failures instead of ending the run: a corrupt sprite file is reported through the
// failure path, and the code behind the report must still be safe.
inline int countingSink(uint32_t, const char*) { return 0; }

inline void makeWorld() {
  static bool made = false;
  if (made)
    return;
  made = true;
  if (std::system(("mkdir -p " + folder()).c_str()) != 0)
    std::abort();
  spriteFolder = cdSpriteFolder = folder();
  setFailureSink(countingSink);
  writePartFiles();
  if (ElementPool::init(1u << 20) != 0)
    std::abort();
  ElementList = new ElementBuffer;
  if (ElementList->init(4096, 0, 256) != 0)
    std::abort();
}

// Draws the frame's list into the pane and checks the guard band.
inline void drawList(FuzzGuardedPane& guarded) {
  blitContext.pane = &guarded.pane;
  ElementList->sort();
  ElementList->draw();
  guarded.check();
  ElementPool::reset();
  ElementList->reset();
}

// An owner standing in the middle of the pane.
class Owner : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return position; }
  frame_of_ref getFrame() const override { return frame; }
  vector_2d getScreenPosition() const override { return {32 + 16, 40 + 16}; }
  int32_t getSelected() const override { return selected; }
  int32_t getNumAttackers() const override { return 1; }
  bool isCaptured() const override { return true; }
  float getTorsoTwist() const override { return twist; }
  const float* getHotSpotTrack(int32_t, int32_t* length) const override {
    *length = 6;
    return track;
  }
  vector_3d position;
  frame_of_ref frame;
  int32_t selected = 0;
  float twist = 0;
  float track[6] = {0, -1, 0, 2, 1, 0};
};

} // namespace sprite_fuzz
