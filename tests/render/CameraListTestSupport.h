#pragma once
// The terrain scene with a screen over its pixels: screenPort and screenWindow, the view
// window hooks installed, a camera list and a stand-in scenario whose part 512 is a target
// standing still at a fixed place. Each test gets a fresh one.

#include <gtest/gtest.h>

#include <string>

#include "TerrainTestSupport.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "render/CameraList.h"
#include "render/aMainWindow.h"
#include "render/viewWindow.h"

namespace camera_list_test {

using namespace terrain_test;

struct StandingTarget {
  vector_3d position{1000, -500, 0};
};
inline StandingTarget standing;
inline StandingTarget otherTarget{{-800, 300, 0}};

inline BaseObject* asObject(StandingTarget& target) {
  return reinterpret_cast<BaseObject*>(&target);
}

// A camera file of that text's blocks under data\cameras\<name>.ovt.
inline void writeCameras(const std::string& name, const std::string& blocks) {
  writeText(sampleFolder() / "data" / "cameras" / (name + ".ovt"),
            "VAReza\n" + blocks + "OVTend\n");
}

// A camera block's keys, with a window rectangle when left is not negative.
inline std::string cameraBlock(const std::string& block, int64_t left = -1, int64_t top = 0,
                               int64_t right = 0, int64_t bottom = 0, int32_t mainWindow = 0,
                               int32_t ready = 1, const std::string& extra = "") {
  std::string text = "[" + block +
                     "]\nf PixelScalar=1.0\nf ProjectionAngle=30.0\nf PositionX=0.0\n"
                     "f PositionY=0.0\nf PositionZ=0.0\nuc BackgroundColor=0\nuc Ready=" +
                     std::to_string(ready) + "\nl HazeLevel=4\nl HazeInc=-2\nl CameraScale=100\n";
  if (left >= 0)
    text += "ul WindowLeft=" + std::to_string(left) + "\nul WindowTop=" + std::to_string(top) +
            "\nul WindowRight=" + std::to_string(right) +
            "\nul WindowBottom=" + std::to_string(bottom) +
            "\nl MainWindow=" + std::to_string(mainWindow) + "\n";
  return text + extra;
}

class CameraListScene : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(scene.status, 0);
    screen = new aPort;
    screenPort = screen;
    ASSERT_EQ(screen->init(Scene::width, Scene::height), 0);
    screen->bitmap()->buffer = scene.pixels.data();
    guiDisplayWidth = Scene::width;
    guiDisplayHeight = Scene::height;
    guiInput = aInputOwners{};
    guiHooks = aGuiHooks{};
    guiHooks.mouseCapture = nullptr;
    screenWindow = new aObject;
    ASSERT_EQ(screenWindow->init(0, 0, Scene::width, Scene::height), 0);
    screenWindow->setDepth(-100);
    // The floating windows' title bars take their buttons from the art package.
    ASSERT_EQ(art.open((sampleFolder() / "data" / "art" / "art.pak").string().c_str()), 0);
    artFile = &art;
    installViewWindowHooks();
    renderHooks.scenarioExists = [] { return 1; };
    renderHooks.findObjectFromPart = [](int32_t part) {
      return part == 512 ? asObject(standing) : nullptr;
    };
    renderHooks.targetState = [](BaseObject* object, CameraTargetState* state) {
      state->position = reinterpret_cast<StandingTarget*>(object)->position;
      state->frame = frame_of_ref(UnitX, UnitY, UnitZ);
      state->velocity = vector_3d();
      state->revealed = 1;
      return true;
    };
    renderHooks.scenarioRender = [](viewWindow* window) { cameraList->renderView(window); };
    leaveSwoopyOff = 0;
    cameraList = new CameraList;
  }

  void TearDown() override {
    delete cameraList;
    cameraList = nullptr;
    destroyMainHolder();
    removeViewWindowHooks();
    delete screenWindow;
    screenWindow = nullptr;
    screenPort = nullptr;
    screen->bitmap()->buffer = nullptr; // the scene's pixels
    delete screen;
    guiHooks = aGuiHooks{};
    leaveSwoopyOff = 0;
    artFile = nullptr;
    art.close();
  }

  int32_t load(const std::string& name) { return cameraList->init(name.c_str(), 1u << 16); }

  Scene scene;
  aPort* screen = nullptr;
  PacketFile art;
};

} // namespace camera_list_test
