#pragma once
// A screen for the display update and cursor tests: the capture display, the screen port over
// the composed frame and an empty screen window, all put back as they were afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "draw/ShapeScan.h"
#include "gui/EventRouter.h"
#include "gui/MouseCursor.h"
#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "platform/DisplayCapture.h"

namespace screentest {

inline POINT pointer{0, 0};
inline POINT testPointer() { return pointer; }

class ScreenFixture : public ::testing::Test {
protected:
  void SetUp() override {
    screenPort = new aPort;
    ASSERT_EQ(screenPort->init(640, 480), 0);
    screenWindow = new aObject;
    ASSERT_EQ(screenWindow->init(0, 0, 640, 480), 0);
    gFullScreen = 0;
    DisplaySettings settings;
    settings.backend = DisplayBackend::Capture;
    ASSERT_EQ(startupDisplay(640, 480, 8, settings), 0);
    screenHooks = aScreenHooks{};
    screenHooks.pointerPosition = testPointer;
    pointer = POINT{320, 240};
    frPointer = 0;
    for (float& rate : FrameRateArray)
      rate = 0.0f;
  }

  void TearDown() override {
    for (aObject* child : children) {
      screenWindow->removeChild(child);
      child->destroy();
      delete child;
    }
    children.clear();
    shutdownDisplay();
    screenWindow->destroy();
    delete screenWindow;
    screenWindow = nullptr;
    delete screenPort;
    screenPort = nullptr;
    screenHooks = aScreenHooks{};
    keepScreenBlack = 0;
    TolvanFramerate = 0;
    connectShape = nullptr;
    connectShapeLength = 0;
    showCursor(0);
    cursorHidden = 0;
    applicationActive = -1;
    allowMagicWindowSwitching = -1;
    gFullScreen = 0;
  }

  CaptureDisplay& capture() { return *static_cast<CaptureDisplay*>(screenDisplay()); }

  // A shown child of screenWindow filled with one colour.
  aObject* addChild(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour,
                    int32_t depth = 0, aObject* parent = nullptr) {
    auto* child = new aObject;
    EXPECT_EQ(child->init(x, y, width, height), 0);
    child->setDepth(depth);
    child->FillBox(0, 0, int16_t(width - 1), int16_t(height - 1), colour);
    if (parent == nullptr) {
      screenWindow->addChild(child);
      children.push_back(child);
    } else {
      parent->addChild(child);
    }
    return child;
  }

  uint8_t shown(int32_t x, int32_t y) {
    return capture().lastFrame()[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)];
  }

  std::vector<aObject*> children;
};

// A one-shape table of a solid width x height block of `colour` with its hot spot at
// (hotX, hotY) of the block.
inline std::vector<uint8_t> blockShape(int32_t width, int32_t height, uint8_t colour,
                                       int32_t hotX = 0, int32_t hotY = 0) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, colour);
  _window window{pixels.data(), width - 1, height - 1};
  _pane pane{&window, 0, 0, width - 1, height - 1};
  std::vector<uint8_t> shape(static_cast<size_t>(width) * height * 2 + 64 + height * 8);
  const int32_t length = VFX_shape_scan(&pane, 255, hotX, hotY, shape.data(), shape.size());
  EXPECT_GT(length, 0);
  shape.resize(static_cast<size_t>(length > 0 ? length : 0));
  return makeShapeTable({shape});
}

} // namespace screentest
