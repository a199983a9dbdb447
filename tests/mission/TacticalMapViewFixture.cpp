/*
 * Points the global terrain and interface state at a small fixture map, and builds a panel over it
 * on request. SetUp fills the statics and writes the overview picture first, because the panel
 * takes up both when its map view starts. Sounds played through the mission hook land in the
 * fixture's list. Teardown removes the panel before the globals it was built on.
 */
#include "TacticalMapViewFixture.h"

#include <algorithm>
#include <vector>

#include "app/SystemConfig.h"
#include "draw/Tga.h"
#include "gui/aButton.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "render/Palette.h"
#include "render/Terrain.h"
#include "world/WorldState.h"

namespace {

// The hook gets no context argument, so this pointer leads it to the running fixture's list; while
// null, sounds are dropped.
std::vector<int32_t>* recordedSounds = nullptr;

void recordSound(int32_t effect) {
  if (recordedSounds != nullptr)
    recordedSounds->push_back(effect);
}

} // namespace

void TacticalMapViewFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
  savedTerrainPath = terrainPath;
  savedTerrainName = Terrain::terrainName;
  terrainPath = folder.path.string() + "/";
  const std::string name = "fixture";
  terrainName.assign(name.begin(), name.end());
  // The global is a bare char pointer, so the member vector supplies the terminator and must
  // outlive its use.
  terrainName.push_back('\0');
  Terrain::terrainName = terrainName.data();
  Terrain::verticesBlockSide = blockVertices;
  Terrain::blocksMapSide = blocks;
  Terrain::metersPerVertex = spacing;
  Terrain::OneOvermetersPerVertex = 1.0f / spacing;
  // Half the side is 60 * 128 / 2 = 3840, so the top left corner is (-3840, 3840) and the origin
  // is the map's centre.
  Terrain::mapTopLeft3d100 = vector_3d(-halfMap(), halfMap(), 0.0f);
  ASSERT_EQ(visibility.init(side, paddedSide, 0), 0);
  Terrain::terrainVisibleBits = &visibility;
  homeTeam = nullptr;
  worldUnitsPerMeter = 1.0f;
  writeOverview(name, overviewWidth, overviewHeight);

  iface = new InterfaceObject;
  theInterface = iface;
  recordedSounds = &sounds;
  missionHooks.playEffect = recordSound;
}

void TacticalMapViewFixture::dropPanel() {
  for (aToolButton* button : buttons) {
    button->destroy();
    delete button;
  }
  buttons.clear();
  if (panel != nullptr) {
    panel->destroyMapView();
    // The qualified call undoes the base-class init that makePanel used.
    panel->aObject::destroy();
    delete panel;
    // With the pointer null and the list empty, a second call does nothing, so tests may drop a
    // panel before TearDown.
    panel = nullptr;
  }
}

void TacticalMapViewFixture::TearDown() {
  dropPanel();
  missionHooks.playEffect = nullptr;
  recordedSounds = nullptr;
  theInterface = nullptr;
  delete iface;
  Terrain::terrainVisibleBits = nullptr;
  Terrain::terrainName = savedTerrainName;
  terrainPath = savedTerrainPath;
  GuiFixture::TearDown();
}

void TacticalMapViewFixture::writeOverview(const std::string& name, int32_t width, int32_t height) {
  // At least one pixel is kept, since an empty size still writes a 1 x 1 picture below.
  std::vector<uint8_t> pixels(
      std::max<size_t>(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 1));
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      pixels[size_t(y) * size_t(width) + size_t(x)] = uint8_t((x + y) % 200);
  std::vector<VFX_RGB> palette(256);
  const std::string path = folder.path.string() + "/" + name + ".tga";
  if (width > 0 && height > 0) {
    ASSERT_EQ(writeTGA8Bit(path.c_str(), pixels.data(), uint32_t(width), uint32_t(height),
                           palette.data()),
              0);
    return;
  }
  // The writer refuses an empty picture; the header says 0 by hand.
  ASSERT_EQ(writeTGA8Bit(path.c_str(), pixels.data(), 1, 1, palette.data()), 0);
  std::vector<uint8_t> bytes;
  {
    const std::string text = testsupport::readFile(path);
    bytes.assign(text.begin(), text.end());
  }
  // Width and height are low byte first; the high bytes stay 0, so this path suits sizes below
  // 256.
  bytes[12] = uint8_t(width), bytes[13] = 0, bytes[14] = uint8_t(height), bytes[15] = 0;
  folder.write(name + ".tga", bytes);
}

TacticalMap* TacticalMapViewFixture::makePanel(int32_t x, int32_t y) {
  panel = new TacticalMap;
  EXPECT_EQ(panel->aObject::init(x, y, tacticalPanelWidth, tacticalPanelHeight), 0);
  screenWindow->addChild(panel);
  EXPECT_EQ(panel->initMapView(), 0);
  auto button = [this](int32_t grayed) {
    auto* made = new aToolButton;
    EXPECT_EQ(made->init(0, 0, 13, 13), 0);
    panel->addChild(made);
    made->grayed = grayed;
    buttons.push_back(made);
    return made;
  };
  // These states fit zoom 1: only zooming in is possible.
  panel->zoomInButton = button(0);
  panel->zoomOutButton = button(1);
  for (aToolButton*& scroll : panel->scrollButtons)
    scroll = button(1);
  return panel;
}
