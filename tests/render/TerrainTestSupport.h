#pragma once
// The sample data folder (written once per test program by the data generator) and a scene
// over it: the sample terrain, a camera of the sample camera file drawing into a 640 x 480
// window of its own, the game palette and the draw list. Each test gets a fresh scene.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "draw/Pane.h"
#include "draw/Tga.h"
#include "gui/EventRouter.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/Palette.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/TerrainWindow.h"
#include "support/SampleData.h"

namespace terrain_test {

namespace fs = std::filesystem;

// The generated sample folder, made on first use and removed when the program ends.
inline const fs::path& sampleFolder() {
  static const fs::path folder = [] {
    const std::string unique =
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    fs::path path = fs::path(::testing::TempDir()) / ("ironvale-terrain-" + unique);
    fs::remove_all(path);
    if (testsupport::writeSampleData(path) != 0)
      return fs::path();
    static struct Remover {
      fs::path path;
      ~Remover() { fs::remove_all(path); }
    } remover{path};
    return path;
  }();
  return folder;
}

// A terrain settings file as the sample's, with the given map.
inline std::string terrainSettings(int32_t verticesBlockSide = 20, int32_t blocksMapSide = 6,
                                   const char* metersPerVertex = "128.0", int32_t visible = 31,
                                   int32_t windows = 4, const char* metersPerElevLevel = "8.0") {
  return "VAReza\n[TerrainData]\nl VerticesBlockSide=" + std::to_string(verticesBlockSide) +
         "\nl BlocksMapSide=" + std::to_string(blocksMapSide) +
         "\nf MetersPerElevLevel=" + metersPerElevLevel + "\nf MetersPerVertex=" + metersPerVertex +
         "\nl VisibleVerticesPerSide=" + std::to_string(visible) +
         "\nl NumberOfWindows=" + std::to_string(windows) +
         "\nul TerrainHeapSize=6553600\n[TileData]\nul TerrainTileHeapSize=6291456\n"
         "st TerrainTileFile=\"sample\"\nOVTend\n";
}

inline void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Elevation file of `packets` packets of 400 vertices; level(block, vertex) gives each
// vertex's level, its terrain tile is 0 and its overlay tile -1. A packet of `shortPacket`
// holds one vertex less.
template <typename Level>
void writeElevation(const fs::path& path, int32_t packets, Level level, int32_t shortPacket = -1) {
  PacketFile file;
  ASSERT_EQ(file.create(path.string().c_str()), 0);
  ASSERT_EQ(file.reserve(packets), 0);
  for (int32_t b = 0; b < packets; ++b) {
    std::vector<uint8_t> bytes;
    const int32_t count = b == shortPacket ? 399 : 400;
    for (int32_t v = 0; v < count; ++v) {
      const uint8_t vertex[8] = {static_cast<uint8_t>(level(b, v)), 0, 0, 0, 0, 0, 0xFF, 0xFF};
      bytes.insert(bytes.end(), vertex, vertex + 8);
    }
    ASSERT_GT(file.writePacket(b, bytes.data(), static_cast<int32_t>(bytes.size()), 0), 0);
  }
  file.close();
}

// Writes terrain `name` (settings and elevation) into the sample folder.
template <typename Level>
void writeTerrain(const std::string& name, const std::string& settings, int32_t packets,
                  Level level, int32_t shortPacket = -1) {
  const fs::path folder = sampleFolder() / "data" / "terrain";
  writeText(folder / (name + ".ovt"), settings);
  writeElevation(folder / (name + ".elv"), packets, level, shortPacket);
}

inline int32_t sceneTurn = 0;

class Scene {
public:
  static constexpr int32_t width = 640;
  static constexpr int32_t height = 480;

  // Loads everything; `status` tells whether it worked.
  explicit Scene(const char* terrainName = "sample") {
    previous = fs::current_path();
    fs::current_path(sampleFolder());
    renderHooks = RenderHooks{};
    sceneTurn = 0;
    renderHooks.turn = [] { return sceneTurn; };
    // The sample's cameras have windows; the scene's camera draws into the scene's pane.
    cameraWindowHooks = CameraWindowHooks{};
    cameraWindowHooks.create = [](Camera*, const CameraWindowRect&, int32_t, int32_t) { return 0; };
    gamePaused = 0;
    gameAsked = 0;
    drawTerrainGrid = 0;
    pixels.assign(static_cast<size_t>(width * height), 0xEE);
    window = _window{pixels.data(), width - 1, height - 1};
    pane = _pane{&window, 0, 0, width - 1, height - 1};
    globalPane = &pane;
    globalWindow = &window;
    palette = new Palette;
    gamePalette = palette;
    status = palette->init("palette");
    if (status == 0)
      status = ElementPool::init(1u << 20);
    ElementList = new ElementBuffer;
    if (status == 0)
      status = ElementList->init(8192, 0, 256);
    land = new Terrain;
    land->init();
    // A failure raised while loading leaves no destructor to run: release here.
    try {
      if (status == 0)
        status = land->init(terrainName);
    } catch (...) {
      release();
      throw;
    }
    if (status == 0)
      status = loadCamera();
    if (status == 0)
      status = camera.activate();
  }
  ~Scene() { release(); }

  void release() {
    if (land != nullptr)
      land->killWindow(&camera);
    delete land;
    land = nullptr;
    freeCameraSigns();
    delete ElementList;
    ElementList = nullptr;
    ElementPool::free();
    gamePalette = nullptr;
    delete palette;
    globalPane = nullptr;
    globalWindow = nullptr;
    eye = nullptr;
    renderHooks = RenderHooks{};
    cameraWindowHooks = CameraWindowHooks{};
    gamePaused = 0;
    drawTerrainGrid = 0;
    fs::current_path(previous);
  }

  int32_t loadCamera() {
    VarEzaFile file;
    int32_t result = file.open((cameraFolder + "sample.ovt").c_str());
    if (result == 0)
      result = file.seekBlock("Camera0");
    if (result == 0)
      result = camera.init(&file, 0, 1);
    return result;
  }

  // One frame as a mission runs it: camera, terrain, sensors (`sensors` marks them), render.
  template <typename Sensors> void frame(Sensors sensors) {
    ++sceneTurn;
    eye = &camera;
    camera.update();
    land->update();
    clearList();
    sensors();
    camera.render();
    eye = nullptr;
  }
  void frame() {
    frame([] {});
  }

  uint8_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)]; }

  // The frame as an 8-bit TGA through the game palette.
  std::vector<uint8_t> tga(const fs::path& path) const {
    VFX_RGB colours[256];
    for (int i = 0; i < 256; ++i)
      colours[i] =
          VFX_RGB{palette->colors[i * 3], palette->colors[i * 3 + 1], palette->colors[i * 3 + 2]};
    writeTGA8Bit(path.string().c_str(), pixels.data(), width, height, colours);
    return {};
  }

  fs::path previous;
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
  Palette* palette = nullptr;
  Camera camera;
  int32_t status = 0;
};

} // namespace terrain_test
