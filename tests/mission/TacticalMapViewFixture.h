#pragma once
// The map view over a small fixture world: a terrain of 3 x 3 blocks of 20 vertices 128 units
// apart (60 vertices a side, the visibility map's rows padded to 64 as the terrain keeps them),
// an overview picture of 200 x 160 pixels in a folder of the test's own, and a panel with
// only what the map view needs (its zoom and scroll buttons). No scenario, no terrain object:
// heights read as 0.

#include <cstdint>
#include <string>
#include <vector>

#include "../support/GuiFixture.h"
#include "../support/TestFiles.h"
#include "core/ByteFlag.h"
#include "core/Vector3d.h"
#include "mission/TacticalMap.h"

class InterfaceObject;

class TacticalMapViewFixture : public guitest::GuiFixture {
protected:
  static constexpr int32_t blocks = 3;
  static constexpr int32_t blockVertices = 20;
  static constexpr int32_t side = blocks * blockVertices;
  static constexpr int32_t paddedSide = 64;
  static constexpr float spacing = 128.0f;
  static constexpr int32_t overviewWidth = 200;
  static constexpr int32_t overviewHeight = 160;

  void SetUp() override;
  void TearDown() override;

  // Writes an overview picture "<name>.tga" of the given size; pixel (x, y) is (x + y) % 200.
  void writeOverview(const std::string& name, int32_t width, int32_t height);
  // A panel at (x, y) of the screen window with its map view started; the buttons made.
  TacticalMap* makePanel(int32_t x = 0, int32_t y = 0);
  // Takes the panel and its buttons down (TearDown does it too).
  void dropPanel();
  // The map's half side in world units.
  static float halfMap() { return side * spacing / 2.0f; }

  testsupport::TempFolder folder;
  ByteFlag visibility;
  TacticalMap* panel = nullptr;
  InterfaceObject* iface = nullptr;
  std::vector<int32_t> sounds;
  std::vector<class aToolButton*> buttons;

private:
  std::string savedTerrainPath;
  char* savedTerrainName = nullptr;
  std::vector<char> terrainName;
};
