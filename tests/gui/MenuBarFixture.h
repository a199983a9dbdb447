#pragma once
// Shared by the help tag, menu and button bar tests: a 640 x 480 display whose buffer the test
// owns, screenWindow over it, the sample art package (title bar pictures) and the sample white
// font in the font table, every input owner cleared, and helpers to send events.

#include <gtest/gtest.h>

#include <vector>

#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aFont.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "support/GuiFixture.h"

namespace menubar {

using guitest::screenH;
using guitest::screenW;
// Screen pixels nothing drew on keep this colour.
inline constexpr uint8_t untouched = 77;

inline void send(aObject* target, int32_t type, int32_t x = 0, int32_t y = 0) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  aDeliverEvent(target, &event);
}

class Screen : public guitest::GuiFixture {
protected:
  Screen() : GuiFixture(screenW, screenH, untouched) {}

  static void SetUpTestSuite() {
    guitest::SampleFontFolder folder;
    white = new aFont;
    EXPECT_EQ(white->init("white.fnt"), 0);
  }
  static void TearDownTestSuite() {
    white->destroy();
    delete white;
    white = nullptr;
  }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    gamePaused = 0;
    setScrollRect(RECT{1, 1, screenW - 4, screenH - 4});
    ASSERT_NO_FATAL_FAILURE(openScreenWindow());
    ASSERT_NO_FATAL_FAILURE(openArt());
    table[fontRowWhite][fontSizePlain] = white;
    useFonts(table);
  }

  void TearDown() override {
    GuiFixture::TearDown();
    gamePaused = 0;
  }

  // A new object initialised and put into screenWindow; deleted by TearDown when still live.
  template <typename T> T* make(int32_t x, int32_t y, int32_t w, int32_t h) {
    return GuiFixture::make<T>(x, y, w, h, screenWindow);
  }

  size_t touchedPixels() const {
    size_t count = 0;
    for (uint8_t p : pixels)
      count += p != untouched ? 1 : 0;
    return count;
  }

  static inline aFont* white = nullptr;
  aFont* table[fontRowCount][fontColumnCount] = {};
};

} // namespace menubar
