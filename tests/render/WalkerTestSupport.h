#pragma once
// A walking machine's world for tests: a type package and part files built in a temporary
// sprite folder, the sprite manager and the appearance type list over them, and a stand-in
// owner whose every answer the test sets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/SpriteTestSupport.h"
#include "render/SpriteTree.h"
#include "render/VornActor.h"

namespace walkertest {

// An owner whose state the test sets and whose calls it records.
class StandIn : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return position; }
  frame_of_ref getFrame() const override { return frame; }
  vector_2d getScreenPosition() const override { return screen; }
  int32_t getObjectClass() const override { return 2; }
  int32_t getStatus() const override { return status; }
  void setStatus(int32_t value) override { status = value; }
  int32_t getSelected() const override { return selected; }
  int32_t getAlignment() const override { return alignment; }
  bool isCaptured() const override { return captured; }
  bool isDisabled() const override { return disabled; }
  int32_t getNumAttackers() const override { return attackers; }
  float getTotalEffectiveness() const override { return effectiveness; }
  float getTorsoTwist() const override { return twist; }
  float getLeftArmOffset() const override { return leftOffset; }
  float getRightArmOffset() const override { return rightOffset; }
  void setTorsoTwist(float degrees) override { twist = degrees; }
  void setArmOffsets(float left, float right) override {
    leftOffset = left;
    rightOffset = right;
  }
  void turnAround() override {
    frame.i = frame.i * -1.0f;
    frame.j = frame.j * -1.0f;
    ++turns;
  }
  const float* getHotSpotTrack(int32_t index, int32_t* length) const override {
    trackAsked = index;
    *length = static_cast<int32_t>(track.size());
    return track.empty() ? nullptr : track.data();
  }
  void handleFall(int32_t forward) override { falls.push_back(forward); }
  void createJumpFX() override { ++jumpEffects; }

  // Faces `degrees` (0 along x, 90 along y).
  void face(float degrees) {
    const float r = degrees / 57.2957795132f;
    frame.i = {std::cos(r), std::sin(r), 0.0f};
    frame.j = {-std::sin(r), std::cos(r), 0.0f};
  }

  vector_3d position;
  frame_of_ref frame;
  vector_2d screen{100, 100};
  int32_t status = 0;
  int32_t selected = 0;
  int32_t alignment = 1;
  bool captured = false;
  bool disabled = false;
  int32_t attackers = 0;
  float effectiveness = 1.0f;
  float twist = 0, leftOffset = 0, rightOffset = 0;
  int32_t turns = 0;
  std::vector<float> track;
  mutable int32_t trackAsked = -1;
  std::vector<int32_t> falls;
  int32_t jumpEffects = 0;
};

// The type package (packet 1: the knobs' walker) with a sprite manager and a type list.
class WalkerWorld : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    savedHooks = renderHooks;
    renderHooks.turn = [] { return worldTurn; };
    renderHooks.frameLength = [] { return worldFrame; };
    renderHooks.playBite = [](int32_t bite, AppearanceOwner*) { bites.push_back(bite); };
    worldTurn = 1;
    worldFrame = 0.1f;
    bites.clear();
  }
  void TearDown() override {
    for (VornActor* actor : actors)
      delete actor;
    actors.clear();
    list.destroy();
    manager.destroy();
    spriteManager = nullptr;
    VornActor::destroyShadows();
    renderHooks = savedHooks;
  }

  // Writes the package of the given packets (1 upward) and starts manager and list; part
  // files are written by the test when it needs pictures.
  void start(const std::vector<std::vector<uint8_t>>& typePackets) {
    spritetest::PacketMap packets;
    for (size_t i = 0; i < typePackets.size(); ++i)
      packets[static_cast<int32_t>(i + 1)] = typePackets[i];
    spritetest::writePacketFile(folder, "types.pak", static_cast<int32_t>(typePackets.size() + 1),
                                packets);
    ASSERT_EQ(manager.initHeaps(1 << 20, 1 << 16), 0);
    spriteManager = &manager;
    ASSERT_EQ(list.init("types", 1 << 18), 0);
  }
  void start(const spritetest::WalkerTypeKnobs& knobs = {}) {
    start(std::vector<std::vector<uint8_t>>{spritetest::walkerTypeText(knobs)});
  }

  // Part files (packet 0 of each) of the full part tables: shape k of part file p (legs,
  // torsos, right arms, left arms) is shape(p, k); empty shape files beside them.
  template <typename ShapeOf> void writeParts(ShapeOf shape, const std::string& suffix = "") {
    const char* names[] = {"legs", "torsos", "rArms", "lArms"};
    for (int32_t part = 0; part < 4; ++part) {
      const int32_t count = part == 0 ? 207 : 736;
      spritetest::PacketMap shapes;
      for (int32_t k = 0; k < count; ++k)
        shapes[k] = shape(part, k);
      spritetest::writePacketFile(folder, std::string(names[part]) + suffix + ".pak", 1,
                                  {{0, spritetest::packetFileBytes(folder, count, shapes)}});
    }
    spritetest::writePacketFile(folder, "shapes90.pak", 1, {});
    spritetest::writePacketFile(folder, "shapes.pak", 1, {});
  }
  // The manager over the part files, after start().
  void openParts() {
    manager.destroy();
    ASSERT_EQ(manager.init(1 << 20, 1 << 16, "shapes"), 0);
    spriteManager = &manager;
  }

  SpriteTree* tree(uint32_t packet = 1) {
    return static_cast<SpriteTree*>(list.getAppearance(1u << 24 | packet, 0));
  }
  // An actor of packet 1 owned by the stand-in.
  VornActor* actor(StandIn& owner, uint32_t packet = 1) {
    auto* made = new VornActor;
    EXPECT_NE(made, nullptr);
    if (made == nullptr)
      return nullptr;
    made->init(tree(packet), &owner);
    actors.push_back(made);
    return made;
  }

  static inline int32_t worldTurn = 1;
  static inline float worldFrame = 0.1f;
  static inline std::vector<int32_t> bites;

  testsupport::TempFolder folder;
  spritetest::SpriteFolderScope scope{folder};
  RenderHooks savedHooks;
  SpriteManager manager;
  AppearanceTypeList list;
  std::vector<VornActor*> actors;
};

} // namespace walkertest
