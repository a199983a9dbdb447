// Whole frames of the sample cameras through the main holder against golden pictures (8-bit
// TGA under tests/render/golden; IRONVALE_UPDATE_GOLDEN=1 writes the current frames instead):
// two panes tiled side by side with the clock, a selection rectangle and craters at full size;
// stacked, zoomed out and paused, each view darkened once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "CameraListTestSupport.h"
#include "GoldenFrame.h"
#include "core/ByteFlag.h"
#include "gui/GuiGlobals.h"
#include "render/CraterManager.h"
#include "render/VectorFont.h"

namespace {

using namespace camera_list_test;

class ViewFrames : public CameraListScene {
protected:
  void SetUp() override {
    CameraListScene::SetUp();
    const std::string folder = (sampleFolder() / "data" / "fonts").string() + "/";
    savedFontPath = fontPath;
    std::strcpy(fontPath, folder.c_str());
    font = new Font;
    ASSERT_EQ(font->init("font"), 0);
    lineFont = font;
    renderHooks.timeLimit = [] { return 600.0f; };
    renderHooks.actualTime = [] { return 125.0f; };
    ASSERT_EQ(load("sample"), 0);
    main = cameraList->findCameraFromIDNumber(1);
    second = cameraList->findCameraFromIDNumber(2);
    // The second view looks at the same ground as the first, a little to the north-west.
    second->setPosition(main->position + vector_3d(-200, 200, 0));
    ASSERT_EQ(cameraList->activateAllReady(), main);
    // The floating window stays out of these frames.
    cameraList->findCameraFromIDNumber(3)->deactivate();
    screenWindow->addChild(mainHolder);
    craters = new CraterManager;
    ASSERT_EQ(craters->init(32, 0, "craters"), 0);
    craterManager = craters;
    gamePaused = 0;
  }
  void TearDown() override {
    craterManager = nullptr;
    delete craters;
    lineFont = nullptr;
    delete font;
    std::strcpy(fontPath, savedFontPath.c_str());
    gamePaused = 0;
    CameraListScene::TearDown();
  }

  void frame() {
    ++sceneTurn;
    cameraList->update();
    land->update();
    clearList();
    land->markRadiusSeen(main->position, 0, 360.0f, 1500.0f, 1);
    mainHolder->display();
  }

  void addCraters() {
    for (int32_t kind = 0; kind < 8; ++kind)
      ASSERT_EQ(
          craters->addCrater(kind,
                             main->position + vector_3d(static_cast<float>(kind % 4) * 60 - 90,
                                                        static_cast<float>(kind / 4) * 80 - 40, 0),
                             kind * 2),
          0);
  }

  std::string savedFontPath;
  Font* font = nullptr;
  CraterManager* craters = nullptr;
  Camera* main = nullptr;
  Camera* second = nullptr;
};

TEST_F(ViewFrames, TwoPanesSideBySideWithClockSelectionAndCraters) {
  mainHolder->SetVertical(1);
  mainHolder->SetTiled(1);
  frame(); // the terrain is seen from the first frame on
  addCraters();
  main->window->selectX0 = 40;
  main->window->selectY0 = 60;
  main->window->selectX1 = 200;
  main->window->selectY1 = 180;
  frame();
  EXPECT_TRUE(matchesGoldenFrame(scene, "views_side_by_side"));
}

TEST_F(ViewFrames, StackedZoomedOutAndPaused) {
  mainHolder->SetVertical(0);
  mainHolder->SetTiled(1);
  main->zoom = second->zoom = cameraZoomedOut;
  main->terrainUpdate = second->terrainUpdate = 1;
  frame();
  addCraters();
  gamePaused = 1;
  frame();
  EXPECT_TRUE(matchesGoldenFrame(scene, "views_stacked_paused"));
}

} // namespace
