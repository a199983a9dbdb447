/*
 * Turns lists of State into type texts, writes them with matching shape files as packet files, and
 * lets a test load and draw unit appearances from them. A test calls start() first and then make()
 * for each actor; rendering fills drawList, which shapeElements(), bars() and lines() filter by
 * element class. loadStatus() runs its own start() and clears up after itself, so it can be called
 * repeatedly in one test. SetUp() and start() point global hooks and pointers at the fixture's
 * objects, and TearDown() restores or clears them.
 */
#pragma once
// A world for the vehicle, pop-up and infantry appearances: type packets and shape files built
// in a temporary sprite folder, the sprite manager, the type list with the unit kinds
// registered, a draw list, and a stand-in owner whose every answer the test sets. Shape k of a
// type is a one-pixel block table of `frames` frames whose first colour is k + 1, so a drawn
// element tells which picture it shows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "render/Appearance.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/ElementPrimitives.h"
#include "render/ElementShapes.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/SpriteTestSupport.h"
#include "render/UnitAppearances.h"

namespace unittest {

// Each getter but getPosition() hands back a public field, so a test changes an answer by plain
// assignment. setStatus() writes the field getStatus() reads, so a status set through the
// interface shows up in the test.
class StandIn : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return {}; }
  frame_of_ref getFrame() const override { return frame; }
  vector_2d getScreenPosition() const override { return screen; }
  int32_t getObjectClass() const override { return objectClass; }
  int32_t getStatus() const override { return status; }
  void setStatus(int32_t value) override { status = value; }
  int32_t getSelected() const override { return selected; }
  int32_t getAlignment() const override { return alignment; }
  bool isCaptured() const override { return captured; }
  bool isDisabled() const override { return disabled; }
  int32_t getNumAttackers() const override { return attackers; }
  float getCurrentHealth() const override { return health; }
  float getMaxHealth() const override { return maxHealth; }
  float getTotalEffectiveness() const override { return effectiveness; }
  float getTurretAngle() const override { return turretTurn; }
  float getRefitPoints() const override { return refit; }
  float getFullRefitPoints() const override { return fullRefit; }
  float getAimAngle() const override { return aim; }
  int32_t isPoppedUp() const override { return poppedUp; }
  float getDamage() const override { return damage; }
  int32_t getDamagePoints() const override { return damagePoints; }
  int32_t getTimeLeft() const override { return timeLeft; }
  int32_t getScreenOffsetX() const override { return offsetX; }
  int32_t getScreenOffsetY() const override { return offsetY; }

  // Faces `degrees` (the angle of the frame's x axis).
  void face(float degrees) {
    // Degrees to radians. j is i turned a quarter turn, which keeps the two axes at right angles:
    // face(90) gives i = (0, 1, 0) and j = (-1, 0, 0).
    const float r = degrees / 57.2957795132f;
    frame.i = {std::cos(r), std::sin(r), 0.0f};
    frame.j = {-std::sin(r), std::cos(r), 0.0f};
  }

  frame_of_ref frame;
  vector_2d screen{100, 100};
  int32_t objectClass = unitClassGroundVehicle;
  int32_t status = 3;
  int32_t selected = 0;
  int32_t alignment = 1;
  bool captured = false;
  bool disabled = false;
  int32_t attackers = 0;
  float health = 1.0f, maxHealth = 1.0f, effectiveness = 1.0f;
  float turretTurn = 0.0f, refit = 0.0f, fullRefit = 0.0f, aim = 0.0f;
  int32_t poppedUp = 0;
  float damage = 0.0f;
  int32_t damagePoints = 0;
  int32_t timeLeft = 0;
  int32_t offsetX = 0, offsetY = 0;
};

// One state of a vehicle or pop-up type text, or one gesture of an infantry type.
struct State {
  int32_t frames = 1;
  float rate = 8.0f;
  int32_t rotations = 8;
  // Number of the state's first picture in the shape file.
  int32_t base = 0;
  // Written by infantryText() alone; the vehicle and pop-up texts leave it out.
  float velocity = 0.0f;
};

// Writes the keys without a section header, which the caller puts in front because its name
// differs by kind. Floats go through std::to_string, so a rate of 8 reads 8.000000.
inline std::string stateKeys(int32_t value, const State& s) {
  return "uc State=" + std::to_string(value) + "\r\nul NumFrames=" + std::to_string(s.frames) +
         "\r\nf FrameRate=" + std::to_string(s.rate) +
         "\r\nul BasePacketNumber=" + std::to_string(s.base) +
         "\r\nuc NumRotations=" + std::to_string(s.rotations) + "\r\n";
}

// A negative numStates writes the true number of blocks. Any other value is written as given, so
// the header can disagree with the text: 4 with three blocks announces a [State3] that is not
// there.
inline std::vector<uint8_t> vehicleText(const std::vector<State>& states, int32_t parts = 2,
                                        float turretOffset = 1.0f, int32_t numStates = -1) {
  std::string text =
      "[Main Info]\r\nul NumParts=" + std::to_string(parts) +
      "\r\nf TurretOffset=" + std::to_string(turretOffset) + "\r\n[States]\r\n" + "uc NumStates=" +
      std::to_string(numStates >= 0 ? numStates : static_cast<int32_t>(states.size())) + "\r\n";
  for (size_t s = 0; s < states.size(); ++s)
    text += "[State" + std::to_string(s) + "]\r\n" + stateKeys(static_cast<int32_t>(s), states[s]);
  return spritetest::ovtText(text);
}

// A negative scaled leaves the Scaled key out altogether, which is a different input from writing
// it as 0.
inline std::vector<uint8_t> popUpText(const std::vector<State>& states, int32_t scaled = 1,
                                      int32_t numStates = -1) {
  std::string text =
      "[Main Info]\r\n[States]\r\nuc NumStates=" +
      std::to_string(numStates >= 0 ? numStates : static_cast<int32_t>(states.size())) + "\r\n" +
      (scaled >= 0 ? "uc Scaled=" + std::to_string(scaled) + "\r\n" : std::string());
  for (size_t s = 0; s < states.size(); ++s)
    text += "[State" + std::to_string(s) + "]\r\n" + stateKeys(static_cast<int32_t>(s), states[s]);
  return spritetest::ovtText(text);
}

// special is pasted in as it stands, so it must end with its own line break; otherwise [Gestures]
// would run on from its last line.
inline std::vector<uint8_t> infantryText(const std::vector<State>& gestures,
                                         const std::string& special = "f jumpMaxDistance=60\r\n",
                                         int32_t numGestures = -1) {
  std::string text =
      "[SpecialInfo]\r\n" + special + "[Gestures]\r\nul NumGestures=" +
      std::to_string(numGestures >= 0 ? numGestures : static_cast<int32_t>(gestures.size())) +
      "\r\n";
  for (size_t g = 0; g < gestures.size(); ++g)
    text += "[Gestures" + std::to_string(g) + "]\r\n" +
            stateKeys(static_cast<int32_t>(g), gestures[g]) +
            "f Velocity=" + std::to_string(gestures[g].velocity) + "\r\n";
  return spritetest::ovtText(text);
}

class UnitWorld : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    // The hooks are global, so the previous set is kept here for TearDown() to put back.
    savedHooks = renderHooks;
    renderHooks.turn = [] { return 1; };
    renderHooks.frameLength = [] { return worldFrame; };
    renderHooks.worldUnitsPerMeter = [] { return 10.0f; };
    // worldFrame is static and keeps its value from one test to the next, hence the reset. At 8
    // frames a second, 0.125 s is exactly one frame per update.
    worldFrame = 0.125f;
    registerUnitAppearanceKinds();
    ASSERT_EQ(ElementPool::init(1 << 18), 0);
    drawList = new ElementBuffer;
    ASSERT_EQ(drawList->init(512, 0, 64), 0);
    ElementList = drawList;
    camera.zoom = cameraFullZoom;
    camera.setProjection(640, 480);
    eye = &camera;
  }
  void TearDown() override {
    // The appearances go first, while the type list and sprite manager they were built from still
    // exist.
    for (Appearance* appearance : appearances)
      delete appearance;
    appearances.clear();
    // The globals are cleared before the objects they point to go away.
    eye = nullptr;
    ElementList = nullptr;
    delete drawList;
    ElementPool::free();
    list.destroy();
    manager.destroy();
    spriteManager = nullptr;
    renderHooks = savedHooks;
  }

  // The type package (packet p + 1: types[p]) and shape files whose packet p + 1 holds
  // shapeCounts[p] shapes of `frames` frames each.
  void start(const std::vector<std::vector<uint8_t>>& types,
             const std::vector<int32_t>& shapeCounts, int32_t frames = 4) {
    spritetest::PacketMap packets, shapeFiles;
    for (size_t i = 0; i < types.size(); ++i)
      packets[static_cast<int32_t>(i + 1)] = types[i];
    for (size_t i = 0; i < shapeCounts.size(); ++i) {
      spritetest::PacketMap shapes;
      // The colour is a single byte, so k + 1 tells shapes apart only while k stays below 255.
      for (int32_t k = 0; k < shapeCounts[i]; ++k)
        shapes[k] = spritetest::blockShapes(frames, 1, 1, 0, 0, static_cast<uint8_t>(k + 1));
      shapeFiles[static_cast<int32_t>(i + 1)] =
          spritetest::packetFileBytes(folder, shapeCounts[i], shapes);
    }
    // Packet numbers start at 1 and packet 0 stays empty, so two types need a count of 3. The
    // count comes from types alone, so shapeCounts must not be the longer list.
    const auto count = static_cast<int32_t>(types.size() + 1);
    spritetest::writePacketFile(folder, "types.pak", count, packets);
    // Both files get the same shapes, so a picture number means the same whichever of them is
    // read.
    spritetest::writePacketFile(folder, "shapes90.pak", count, shapeFiles);
    spritetest::writePacketFile(folder, "shapes.pak", count, shapeFiles);
    // No pictures go into these four, but they are in the folder before manager.init() runs.
    spritetest::writePacketFile(folder, "legs.pak", 1, {});
    spritetest::writePacketFile(folder, "torsos.pak", 1, {});
    spritetest::writePacketFile(folder, "rArms.pak", 1, {});
    spritetest::writePacketFile(folder, "lArms.pak", 1, {});
    ASSERT_EQ(manager.init(1 << 20, 1 << 16, "shapes"), 0);
    spriteManager = &manager;
    ASSERT_EQ(list.init("types", 1 << 18), 0);
  }

  // The load status of a type text of that kind (through the type's own init).
  template <typename Type> int32_t loadStatus(uint32_t kind, const std::vector<uint8_t>& text) {
    start({text}, {64});
    PacketFile file;
    // EXPECT rather than ASSERT: the fatal form returns without a value, which a function
    // returning int32_t does not allow.
    EXPECT_EQ(file.open((folder.path / "types.pak").string().c_str(), fileModeRead, 50), 0);
    EXPECT_EQ(file.seekPacket(1), 0);
    auto* type = new Type;
    // The kind sits in the top byte and the packet number below it: kind 5 with packet 1 is
    // 0x05000001.
    type->typeId = kind << 24 | 1;
    const int32_t status = type->init(&file, file.getPacketSize(), 0);
    delete type;
    // Undoes start(), so that the next call in the same test can initialise the list and the
    // manager again.
    list.destroy();
    manager.destroy();
    spriteManager = nullptr;
    return status;
  }

  // start() must have run with a type at that packet number. The fixture deletes the actor, so the
  // test must not, and the owner is passed by address and has to live as long as the actor is
  // rendered or updated.
  template <typename Actor> Actor* make(uint32_t typeId, StandIn& owner) {
    AppearanceType* type = list.getAppearance(typeId, 0);
    EXPECT_NE(type, nullptr);
    auto* actor = new Actor;
    actor->init(type, &owner);
    actor->visible = 1;
    appearances.push_back(actor);
    return actor;
  }

  // Call it between two renders, or the helpers below return the elements of both.
  void clearList() { drawList->reset(); }
  // The shape elements of the list, in order.
  std::vector<VFXElement*> shapeElements() const {
    // The pointers are borrowed from the draw list; read them before the next clearList().
    std::vector<VFXElement*> out;
    for (uint32_t i = 0; i < drawList->elementCount; ++i)
      if (auto* e = dynamic_cast<VFXElement*>(drawList->elements[i]); e != nullptr)
        out.push_back(e);
    return out;
  }
  // Polygons without the statusBar mark are passed over, so other filled shapes do not count as
  // bars.
  std::vector<PolygonElement*> bars() const {
    std::vector<PolygonElement*> out;
    for (uint32_t i = 0; i < drawList->elementCount; ++i)
      if (auto* e = dynamic_cast<PolygonElement*>(drawList->elements[i]);
          e != nullptr && e->data.statusBar != 0)
        out.push_back(e);
    return out;
  }
  std::vector<LineElement*> lines() const {
    std::vector<LineElement*> out;
    for (uint32_t i = 0; i < drawList->elementCount; ++i)
      if (auto* e = dynamic_cast<LineElement*>(drawList->elements[i]); e != nullptr)
        out.push_back(e);
    return out;
  }
  // The picture an element shows: its table's first colour less one.
  static int32_t pictureOf(const VFXElement* e) {
    // Colour of the first run: after the 8-byte header, the directory and the 24-byte frame
    // header, a run of count then colour.
    const uint32_t frames = static_cast<uint32_t>(e->table[4]);
    // With 4 frames the index is 8 + 32 + 24 + 1 = 65, the byte after the run's count. A colour of
    // 11 there means picture 10.
    return e->table[8 + 8 * frames + 24 + 1] - 1;
  }

  // Static because the frameLength hook is a lambda without captures and could not reach a member
  // of the fixture.
  static inline float worldFrame = 0.125f;
  // Must stay above scope, which is built from it: members are constructed in the order of
  // declaration and destroyed in reverse.
  testsupport::TempFolder folder;
  spritetest::SpriteFolderScope scope{folder};
  RenderHooks savedHooks;
  SpriteManager manager;
  AppearanceTypeList list;
  ElementBuffer* drawList = nullptr;
  Camera camera;
  std::vector<Appearance*> appearances;
};

} // namespace unittest
