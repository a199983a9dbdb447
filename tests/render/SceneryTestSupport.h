#pragma once
// A world for the scenery appearances (animated sprites, buildings, rotating sprites): a type
// package and a shape file pair built in a temporary sprite folder, the sprite manager, the
// type list, a draw list and a camera, and a stand-in owner whose answers the test sets.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/RenderHooks.h"
#include "render/SceneryAppearances.h"
#include "render/SpriteManager.h"
#include "render/SpriteTestSupport.h"

namespace scenerytest {

class StandIn : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return {}; }
  frame_of_ref getFrame() const override { return frame; }
  vector_2d getScreenPosition() const override { return screen; }
  int32_t getObjectClass() const override { return objectClass; }
  int32_t getStatus() const override { return status; }
  int32_t getSelected() const override { return selected; }
  int32_t getAlignment() const override { return alignment; }
  bool isCaptured() const override { return captured; }
  int32_t getNumAttackers() const override { return attackers; }
  int32_t getScreenOffsetX() const override { return offsetX; }
  int32_t getScreenOffsetY() const override { return offsetY; }
  float getDamage() const override { return damage; }
  int32_t getDamagePoints() const override { return damagePoints; }

  // Faces `degrees` (0 along x, 90 along y).
  void face(float degrees) {
    const float r = degrees / 57.2957795132f;
    frame.i = {std::cos(r), std::sin(r), 0.0f};
    frame.j = {-std::sin(r), std::cos(r), 0.0f};
  }

  frame_of_ref frame;
  vector_2d screen{100, 80};
  int32_t objectClass = 0;
  int32_t status = 0;
  int32_t selected = 0;
  int32_t alignment = 1;
  bool captured = false;
  int32_t attackers = 0;
  int32_t offsetX = 0, offsetY = 0;
  float damage = 0.0f;
  int32_t damagePoints = 0;
};

// Shape tables of one type packet, by shape number.
using TypeShapes = std::map<int32_t, std::vector<uint8_t>>;

class SceneryWorld : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    savedHooks = renderHooks;
    renderHooks.turn = [] { return 1; };
    renderHooks.frameLength = [] { return frameLength; };
    frameLength = 0.05f;
    registerSceneryAppearanceKinds();
    ASSERT_EQ(ElementPool::init(1 << 18), 0);
    drawList = new ElementBuffer;
    ASSERT_EQ(drawList->init(512, 0, 64), 0);
    ElementList = drawList;
    camera.setProjection(640, 480);
    camera.zoom = cameraFullZoom;
    eye = &camera;
  }
  void TearDown() override {
    for (Appearance* made : appearances)
      delete made;
    appearances.clear();
    list.destroy();
    manager.destroy();
    spriteManager = nullptr;
    eye = nullptr;
    ElementList = nullptr;
    delete drawList;
    ElementPool::free();
    renderHooks = savedHooks;
  }

  // Writes the type package (packets by number) and the shape file pair, and starts the
  // sprite manager and the type list.
  void start(const spritetest::PacketMap& types, const std::map<int32_t, TypeShapes>& shapes) {
    int32_t count = 1;
    for (const auto& entry : types)
      count = std::max(count, entry.first + 1);
    spritetest::writePacketFile(folder, "types.pak", count, types);
    spritetest::PacketMap shapePackets;
    for (const auto& [packet, tables] : shapes) {
      int32_t n = 0;
      for (const auto& table : tables)
        n = std::max(n, table.first + 1);
      spritetest::PacketMap inner(tables.begin(), tables.end());
      shapePackets[packet] = spritetest::packetFileBytes(folder, n, inner);
    }
    spritetest::writePacketFile(folder, "shapes90.pak", count, shapePackets);
    spritetest::writePacketFile(folder, "shapes.pak", count, shapePackets);
    // The walking machines' part files the manager opens with the shape files.
    for (const char* part : {"legs", "torsos", "rArms", "lArms"}) {
      spritetest::writePacketFile(folder, std::string(part) + ".pak", 1, {});
      spritetest::writePacketFile(folder, std::string(part) + "90.pak", 1, {});
    }
    ASSERT_EQ(manager.init(1 << 20, 1 << 16, "shapes"), 0);
    spriteManager = &manager;
    ASSERT_EQ(list.init("types", 1 << 18), 0);
  }

  // The code the kind's type gives for packet 1 of a package holding `text` (no shapes).
  template <typename Type> int32_t loadCode(const std::vector<uint8_t>& text) {
    start({{1, text}}, {});
    PacketFile* package = list.package;
    if (package->seekPacket(1) != 0)
      return -1;
    auto* type = new Type;
    type->typeId = 1;
    const int32_t code = type->init(package, package->getPacketSize(), 0);
    type->destroy();
    delete type;
    return code;
  }

  template <typename A> A* make(uint32_t typeId, StandIn& owner) {
    AppearanceType* type = list.getAppearance(typeId, 0);
    if (type == nullptr)
      return nullptr;
    auto* made = new A;
    made->init(type, &owner);
    made->visible = 1;
    appearances.push_back(made);
    return made;
  }

  // The elements of the draw list of a given class, in the order added.
  template <typename E> std::vector<E*> elementsOf() const {
    std::vector<E*> found;
    for (uint32_t i = 0; i < drawList->elementCount; ++i)
      if (auto* e = dynamic_cast<E*>(drawList->elements[i]); e != nullptr)
        found.push_back(e);
    return found;
  }
  // The depth of the group that holds element `index`.
  float groupDepthOf(uint32_t index) const {
    for (uint32_t g = 0; g < drawList->groupCount; ++g) {
      const ElementGroup& group = drawList->groups[g];
      if (index >= group.first && index < group.first + group.count)
        return group.depth;
    }
    return NAN;
  }
  template <typename E> float groupDepthOf(const E* element) const {
    for (uint32_t i = 0; i < drawList->elementCount; ++i)
      if (drawList->elements[i] == element)
        return groupDepthOf(i);
    return NAN;
  }
  void clearList() {
    drawList->reset();
    ElementPool::reset();
  }

  static inline float frameLength = 0.05f;
  testsupport::TempFolder folder;
  spritetest::SpriteFolderScope scope{folder};
  SpriteManager manager;
  AppearanceTypeList list;
  RenderHooks savedHooks;
  ElementBuffer* drawList = nullptr;
  Camera camera;
  std::vector<Appearance*> appearances;
};

// An Ovt line.
inline std::string line(const std::string& prefix, const std::string& key,
                        const std::string& value) {
  return prefix + " " + key + "=" + value + "\r\n";
}

} // namespace scenerytest
