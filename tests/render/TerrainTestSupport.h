#pragma once
// The sample data folder (written once per test program by the data generator) and a scene
// over it: the sample terrain, a camera of the sample camera file drawing into a 640 x 480
// window of its own, the game palette and the draw list. Each test gets a fresh scene.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

namespace terrain_test {

namespace fs = std::filesystem;

// The generated sample folder, made on first use and removed when the program ends.
inline const fs::path& sampleFolder() {
  static const fs::path folder = [] {
    const std::string unique =
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    fs::path path = fs::path(::testing::TempDir()) / ("ironvale-terrain-" + unique);
    fs::remove_all(path);
    const std::string command = std::string(IRONVALE_DATAGEN) + " " + path.string();
    if (std::system(command.c_str()) != 0)
      return fs::path();
    static struct Remover {
      fs::path path;
      ~Remover() { fs::remove_all(path); }
    } remover{path};
    return path;
  }();
  return folder;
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
    if (status == 0)
      status = land->init(terrainName);
    if (status == 0)
      status = loadCamera();
    if (status == 0)
      status = camera.activate();
  }
  ~Scene() {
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
