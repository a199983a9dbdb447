// The camera list over the sample terrain: loading camera files, activation, removal and
// tear-down; and the sample camera file with its main holder and floating window.

#include <gtest/gtest.h>

#include "CameraListTestSupport.h"
#include "core/VarEzaFile.h"
#include "gui/aHolderTitleWindow.h"

namespace {

using namespace camera_list_test;

using CameraLists = CameraListScene;

// A failing load keeps the cameras made before the failure, so each case checks the code and also
// how many cameras the list holds. With Camera0 and Camera2 present and a count of 2, index 1 has
// no block of either kind and one camera remains. A count of five is refused before the first
// camera is made.
TEST_F(CameraLists, CameraFilesLoadOrStopWithTheirCode) {
  const std::string info = "[CameraInfo]\nul NumCameras=";
  struct Case {
    const char* what;
    std::string text;
    int32_t expected;
    int32_t loaded;
  };
  const Case cases[] = {
      {"five cameras", info + "5\n" + cameraBlock("Camera0"), cameraListTooMany, 0},
      {"no cameras", info + "0\n", 0, 0},
      {"no info block", cameraBlock("Camera0"), ovtNoBlock, 0},
      {"neither block", info + "2\n" + cameraBlock("Camera0") + cameraBlock("Camera2"),
       cameraListNoBlock, 1},
      {"inverted rectangle", info + "1\n" + cameraBlock("Camera0", 200, 0, 100, 100),
       cameraNoWindow, 0},
      {"empty rectangle", info + "1\n" + cameraBlock("Camera0", 100, 50, 100, 150), cameraNoWindow,
       0},
      {"bottom above top", info + "1\n" + cameraBlock("Camera0", 0, 300, 100, 200, 1),
       cameraNoWindow, 0},
      {"beyond the frame", info + "1\n" + cameraBlock("Camera0", 0, 0, 641, 480, 1), cameraNoWindow,
       0},
      {"a failing camera stops the loading",
       info + "3\n" + cameraBlock("Camera0") + "[Camera1]\nf PixelScalar=1.0\n" +
           cameraBlock("Camera2"),
       ovtNoKey, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeCameras("table", c.text);
    delete cameraList;
    // A new list for each case, so cameras from an earlier one cannot add to the count.
    cameraList = new CameraList;
    EXPECT_EQ(load("table"), c.expected);
    int32_t count = 0;
    // Traverse starts from a null link, moves it on by one at each call and gives a false result
    // after the last.
    for (Link* link = nullptr; cameraList->Traverse(link);)
      ++count;
    EXPECT_EQ(count, c.loaded);
  }
}

// Blocks are numbered from 0 and cameras from 1, so ObjectCamera1 becomes camera 2. It is tried
// because there is no Camera1 block, and it gives the camera class 1 and its part number.
TEST_F(CameraLists, AMissingPlainBlockGivesAnObjectCamera) {
  writeCameras("object", "[CameraInfo]\nul NumCameras=2\n" + cameraBlock("Camera0") +
                             cameraBlock("ObjectCamera1", -1, 0, 0, 0, 0, 1,
                                         "l ObjectClassId=-1\nl partNumber=512\n"));
  ASSERT_EQ(load("object"), 0);
  Camera* second = cameraList->findCameraFromIDNumber(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->cameraClass, 1);
  EXPECT_EQ(second->partNumber, 512);
  EXPECT_EQ(cameraList->findCameraFromIDNumber(1)->cameraClass, 0);
  EXPECT_EQ(cameraList->findCameraFromIDNumber(3), nullptr);
}

// Camera 1 is not ready and is passed over, which makes camera 2 current. Camera 3 is activated as
// well: being ready is enough to be active, but the first success decides which one is returned.
TEST_F(CameraLists, TheFirstReadyCameraThatActivatesIsCurrent) {
  writeCameras("ready", "[CameraInfo]\nul NumCameras=3\n" +
                            cameraBlock("Camera0", -1, 0, 0, 0, 0, 0) + cameraBlock("Camera1") +
                            cameraBlock("Camera2"));
  ASSERT_EQ(load("ready"), 0);
  Camera* current = cameraList->activateAllReady();
  EXPECT_EQ(current, cameraList->findCameraFromIDNumber(2));
  EXPECT_EQ(cameraList->findCameraFromIDNumber(1)->active, 0);
  EXPECT_EQ(cameraList->findCameraFromIDNumber(3)->active, 1);
}

// Removal goes by membership of the list, so a camera that was never added and one already taken
// out get the same code.
TEST_F(CameraLists, RemoveOfAnUnknownCameraIsRefused) {
  writeCameras("one", "[CameraInfo]\nul NumCameras=1\n" + cameraBlock("Camera0"));
  ASSERT_EQ(load("one"), 0);
  Camera stranger;
  EXPECT_EQ(cameraList->remove(&stranger), cameraListNotFound);
  Camera* first = cameraList->findCameraFromIDNumber(1);
  EXPECT_EQ(cameraList->remove(first), 0);
  EXPECT_EQ(cameraList->findCameraFromIDNumber(1), nullptr);
  EXPECT_EQ(cameraList->remove(first), cameraListNotFound);
}

TEST_F(CameraLists, DestroyLeavesNoTerrainWindowBoundAndNoMainHolder) {
  ASSERT_EQ(load("sample"), 0);
  // Activation comes first so that cameras are bound to terrain windows before the list is torn
  // down.
  ASSERT_NE(cameraList->activateAllReady(), nullptr);
  ASSERT_NE(mainHolder, nullptr);
  cameraList->destroy();
  EXPECT_EQ(mainHolder, nullptr);
  for (int32_t w = 0; w < land->numberOfWindows; ++w) {
    Camera* bound = land->getTerrainWindow(w)->camera;
    // The scene's own camera does not belong to the list and may stay bound; a listed camera here
    // would be a pointer left behind by destroy.
    EXPECT_TRUE(bound == nullptr || bound == &scene.camera) << w;
  }
  EXPECT_EQ(cameraList->current(), nullptr);
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
}

// Destroying the window is enough to unlist its camera. Afterwards the test looks it up by number
// and does not touch the old pointer, while camera 1 must still be found.
TEST_F(CameraLists, ClosingAFloatingWindowTakesItsCameraOutOfTheList) {
  ASSERT_EQ(load("sample"), 0);
  Camera* floating = cameraList->findCameraFromIDNumber(3);
  ASSERT_NE(floating, nullptr);
  ASSERT_NE(floating->window, nullptr);
  destroyViewWindow(floating->window);
  EXPECT_EQ(cameraList->findCameraFromIDNumber(3), nullptr);
  EXPECT_NE(cameraList->findCameraFromIDNumber(1), nullptr);
}

// Cameras 1 and 2 fill the two panes of the main holder, and camera 3 gets a frame window of its
// own.
TEST_F(CameraLists, SampleCamerasMakeTheMainHolderAndAFloatingWindow) {
  ASSERT_EQ(load("sample"), 0);
  ASSERT_NE(mainHolder, nullptr);
  Camera* main = cameraList->findCameraFromIDNumber(1);
  Camera* second = cameraList->findCameraFromIDNumber(2);
  Camera* floating = cameraList->findCameraFromIDNumber(3);
  ASSERT_TRUE(main != nullptr && second != nullptr && floating != nullptr);
  EXPECT_EQ(mainHolder->GetPane(0), main->window);
  EXPECT_EQ(mainHolder->GetPane(1), second->window);
  EXPECT_EQ(main->window->mainView, 1);
  EXPECT_EQ(main->window->backColor(), 239);
  EXPECT_EQ(second->window->backColor(), 248);
  ASSERT_NE(floating->window->frameWindow, nullptr);
  EXPECT_EQ(floating->window->width(), 200);
  EXPECT_EQ(floating->window->height(), 150);
  EXPECT_EQ(floating->ScrollyCam, 1);

  EXPECT_EQ(cameraList->activateAllReady(), main);
  // The scene's part lookup answers for part 512 and gives null otherwise, so this target shows
  // that the camera asked for that part.
  EXPECT_EQ(floating->target, asObject(standing));
  for (int32_t frame = 0; frame < 3; ++frame) {
    // Moved on before each update, so that the three updates belong to different turns.
    ++sceneTurn;
    cameraList->update();
  }
  EXPECT_NE(floating->position.x, 0.0f); // scrolling toward its target
}

} // namespace
