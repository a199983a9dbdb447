// One frame of every scenery and unit appearance drawn from fixture blocks: a building over
// its ground tile, a vehicle whose turret sits off its body, a risen pop-up, a standing
// infantry figure, an animated sprite part way through its clip and a mirrored rotating
// sprite. The vehicle is selected, so its bar shows above it. Each block's colour tells the
// part and the frame: tile e, building I, body b, turret t, pop-up by state (risen s), figure
// M, animated sprite O up, rotating sprite U up.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "draw/AlphaTable.h"
#include "draw/BlitContext.h"
#include "render/AnimatedSprite.h"
#include "render/BuildingAppearance.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "render/Palette.h"
#include "render/RotatingSprite.h"
#include "render/SceneryAppearances.h"
#include "render/SceneryTestSupport.h"
#include "render/UnitTestSupport.h"
#include "render/ZozazudidActor.h"
#include "support/GoldenText.h"
#include "support/SampleData.h"

using scenerytest::line;
using unittest::StandIn;
using unittest::State;

namespace {

// Type packets (and the shape packets of the same number).
enum : int32_t {
  animatedPacket = 1,
  rotatingPacket,
  buildingPacket,
  vehiclePacket,
  popUpPacket,
  infantryPacket,
  packetCount
};

constexpr uint32_t typeId(uint32_t kind, int32_t packet) {
  return kind << 24 | static_cast<uint32_t>(packet);
}

std::vector<uint8_t> animatedText() {
  return spritetest::ovtText("[Main Info]\r\n" + line("l", "delta", "0") + "[States]\r\n" +
                             line("uc", "NumStates", "1") + line("uc", "Scaled", "0") +
                             "[State0]\r\n" + line("l", "State", "0") +
                             line("uc", "SubStates", "0") + line("ul", "NumFrames", "4") +
                             line("f", "FrameRate", "10.0") + line("ul", "BasePacketNumber", "0") +
                             line("uc", "NumRotations", "1") + line("uc", "Symmetrical", "0"));
}

std::vector<uint8_t> rotatingText() {
  return spritetest::ovtText("[State]\r\n" + line("ul", "NumFrames", "5") +
                             line("f", "FrameRate", "10.0") + line("ul", "BasePacketNumber", "0") +
                             line("uc", "NumRotations", "15") + line("ul", "Symmetrical", "1"));
}

std::vector<uint8_t> buildingText() {
  return spritetest::ovtText("[Main Info]\r\n" + line("st", "Name", "\"fixture\"") +
                             line("ul", "NumFrames", "4"));
}

// `count` tables of `frames` w x h blocks; table k's first colour from `colourOf(k)`.
template <typename ColourOf>
scenerytest::TypeShapes tables(int32_t count, int32_t frames, int32_t w, int32_t h, int32_t hotX,
                               int32_t hotY, ColourOf colourOf) {
  scenerytest::TypeShapes shapes;
  for (int32_t k = 0; k < count; ++k)
    shapes[k] = spritetest::blockShapes(frames, w, h, hotX, hotY, colourOf(k));
  return shapes;
}

std::map<int32_t, scenerytest::TypeShapes> fixtureShapes() {
  std::map<int32_t, scenerytest::TypeShapes> shapes;
  shapes[animatedPacket] = tables(1, 4, 4, 4, 2, 3, [](int32_t) { return uint8_t{50}; });
  // Hot spot near the left edge: the mirrored picture reaches out to the left of its point.
  shapes[rotatingPacket] = tables(20, 5, 6, 3, 1, 2, [](int32_t) { return uint8_t{56}; });
  // Ground tiles 0-9 (14 x 6 round the point), damage pictures 12-15 (8 x 14 standing on it);
  // a full-size and a half-size frame each.
  scenerytest::TypeShapes building =
      tables(10, 2, 14, 6, 7, 3, [](int32_t) { return uint8_t{14}; });
  for (int32_t k = 0; k < 4; ++k)
    building[12 + k] = spritetest::blockShapes(2, 8, 14, 4, 13, 44);
  shapes[buildingPacket] = building;
  // Each state's eight body pictures (10 x 6), then its eight turret pictures (4 x 4).
  scenerytest::TypeShapes vehicle;
  for (int32_t k = 0; k < 64; ++k)
    vehicle[k] = k % 16 < 8 ? spritetest::blockShapes(1, 10, 6, 5, 5, 11)
                            : spritetest::blockShapes(1, 4, 4, 2, 3, 29);
  shapes[vehiclePacket] = vehicle;
  // Eight pictures a state (four rotations, full and half size); the colour steps by state.
  shapes[popUpPacket] =
      tables(48, 4, 6, 8, 3, 7, [](int32_t k) { return static_cast<uint8_t>(20 + 4 * (k / 8)); });
  shapes[infantryPacket] = tables(48, 4, 2, 6, 1, 5, [](int32_t) { return uint8_t{48}; });
  return shapes;
}

class SceneryUnitFrame : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    savedHooks = renderHooks;
    // A fixed frame length: the picture never depends on the clock.
    renderHooks.turn = [] { return 1; };
    renderHooks.frameLength = [] { return 0.1f; };
    renderHooks.worldUnitsPerMeter = [] { return 10.0f; };
    registerSceneryAppearanceKinds();
    registerUnitAppearanceKinds();
    ASSERT_EQ(ElementPool::init(1 << 18), 0);
    drawList = new ElementBuffer;
    ASSERT_EQ(drawList->init(512, 0, 64), 0);
    ElementList = drawList;
    camera.setProjection(width, height);
    camera.zoom = cameraFullZoom;
    eye = &camera;
    pixels.assign(static_cast<size_t>(width * height), 0);
    window = _window{pixels.data(), width - 1, height - 1};
    pane = _pane{&window, 0, 0, width - 1, height - 1};
    savedContext = blitContext;
    blitContext.pane = &pane;
    blitContext.zoomLevel = camera.zoom;
    resetAlphaTable();
  }
  void TearDown() override {
    for (Appearance* made : appearances)
      delete made;
    appearances.clear();
    gamePalette = nullptr;
    blitContext = savedContext;
    eye = nullptr;
    ElementList = nullptr;
    delete drawList;
    ElementPool::free();
    list.destroy();
    manager.destroy();
    spriteManager = nullptr;
    renderHooks = savedHooks;
  }

  void start() {
    spritetest::PacketMap types{
        {animatedPacket, animatedText()},
        {rotatingPacket, rotatingText()},
        {buildingPacket, buildingText()},
        // Standing, moving, destroyed, refitting; turret 0.6 m from the body's point.
        {vehiclePacket, unittest::vehicleText(
                            {{1, 8, 8, 0}, {1, 8, 8, 16}, {1, 8, 8, 32}, {1, 8, 8, 48}}, 2, 0.6f)},
        // Down, rising (3 frames), up, lowering, destroyed, destroyed down.
        {popUpPacket, unittest::popUpText({{1, 8, 4, 0},
                                           {3, 8, 4, 8},
                                           {1, 8, 4, 16},
                                           {3, 8, 4, 24},
                                           {1, 8, 4, 32},
                                           {1, 8, 4, 40}})},
        {infantryPacket, unittest::infantryText({{1, 8, 8, 0, 0}, {4, 8, 8, 16, 20}})},
    };
    spritetest::writePacketFile(folder, "types.pak", packetCount, types);
    spritetest::PacketMap shapePackets;
    for (const auto& [packet, shapes] : fixtureShapes()) {
      int32_t n = 0;
      for (const auto& table : shapes)
        n = std::max(n, table.first + 1);
      shapePackets[packet] = spritetest::packetFileBytes(
          folder, n, spritetest::PacketMap(shapes.begin(), shapes.end()));
    }
    spritetest::writePacketFile(folder, "shapes90.pak", packetCount, shapePackets);
    spritetest::writePacketFile(folder, "shapes.pak", packetCount, shapePackets);
    // The walking machines' part files the manager opens beside the shape files.
    for (const char* part : {"legs", "torsos", "rArms", "lArms"}) {
      spritetest::writePacketFile(folder, std::string(part) + ".pak", 1, {});
      spritetest::writePacketFile(folder, std::string(part) + "90.pak", 1, {});
    }
    ASSERT_EQ(manager.init(1 << 20, 1 << 16, "shapes"), 0);
    spriteManager = &manager;
    ASSERT_EQ(list.init("types", 1 << 18), 0);
  }

  template <typename A> A* make(uint32_t id, StandIn& owner) {
    AppearanceType* type = list.getAppearance(id, 0);
    EXPECT_NE(type, nullptr) << std::hex << id;
    if (type == nullptr)
      return nullptr;
    auto* made = new A;
    made->init(type, &owner);
    made->visible = 1;
    appearances.push_back(made);
    return made;
  }

  std::string text() const {
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string out;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const uint8_t p = pixels[static_cast<size_t>(y * width + x)];
        out += p == 0 ? '.' : p < 62 ? digits[p] : p >= 248 ? '+' : '#';
      }
      out += '\n';
    }
    return out;
  }

  static constexpr int32_t width = 120, height = 60;
  testsupport::TempFolder folder;
  spritetest::SpriteFolderScope scope{folder};
  SpriteManager manager;
  AppearanceTypeList list;
  RenderHooks savedHooks;
  ElementBuffer* drawList = nullptr;
  Camera camera;
  std::vector<Appearance*> appearances;
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
  BlitContext savedContext;
};

TEST_F(SceneryUnitFrame, EveryKindInOnePane) {
  // The sample palette, for the bar's colours.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(testsupport::sampleDataFolder());
  Palette palette;
  ASSERT_EQ(palette.init("palette"), 0);
  std::filesystem::current_path(previous);
  gamePalette = &palette;
  start();

  StandIn building, vehicle, popUp, trooper, animated, rotating;
  building.objectClass = objectClassBuilding;
  building.screen = {14, 44};
  building.offsetY = -1; // stands just behind its tile's point
  vehicle.objectClass = unitClassGroundVehicle;
  vehicle.screen = {38, 44};
  vehicle.face(100);       // body drawn at 90: the turret sits to its left
  vehicle.turretTurn = 90; // turret at 195
  vehicle.selected = 1;
  vehicle.effectiveness = 0.5f;
  popUp.objectClass = unitClassGate;
  popUp.screen = {60, 44};
  trooper.objectClass = unitClassInfantry;
  trooper.screen = {76, 44};
  animated.objectClass = 0;
  animated.screen = {92, 44};
  rotating.objectClass = 0;
  rotating.screen = {108, 44};
  rotating.face(-100); // a mirrored picture

  auto* b = make<VFXBuildingAppearance>(typeId(appearanceKindBuilding, buildingPacket), building);
  auto* v = make<GVAppearance>(typeId(appearanceKindVehicle, vehiclePacket), vehicle);
  auto* p = make<PUAppearance>(typeId(appearanceKindPopUp, popUpPacket), popUp);
  auto* t = make<ZozazudidActor>(typeId(appearanceKindInfantry, infantryPacket), trooper);
  auto* a = make<VFXAppearance>(typeId(appearanceKindAnimated, animatedPacket), animated);
  auto* r = make<ArmAppearance>(typeId(appearanceKindRotating, rotatingPacket), rotating);
  ASSERT_TRUE(b && v && p && t && a && r);

  b->tile = 2;
  b->setDamageLvl(1);
  // The pop-up rises through its three frames and stands up.
  ASSERT_EQ(p->setCombatMode(1), popUpRising);
  p->render(0);
  for (int32_t i = 0; i < 3; ++i)
    p->update();
  ASSERT_EQ(p->setCombatMode(1), popUpUp);
  ASSERT_EQ(t->setGesture(0), 0);

  const std::vector<Appearance*> all{b, v, p, t, a, r};
  for (Appearance* look : all)
    look->render(0); // the first draw picks each picture
  drawList->reset();
  ElementPool::reset();
  for (int32_t i = 0; i < 2; ++i)
    for (Appearance* look : all)
      look->update();
  for (Appearance* look : all)
    look->render(0);
  drawList->sort();
  drawList->draw();
  EXPECT_TRUE(testsupport::matchesGoldenText("render/golden", "scenery_units", text()));
}

} // namespace
