#pragma once
// Shared by the help tag, menu and button bar tests: a 640 x 480 display whose buffer the test
// owns, screenWindow over it, the sample art package (title bar pictures) and the sample white
// font in the font table, every input owner cleared, and helpers to send events.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "core/PacketFile.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aFont.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"

namespace menubar {

inline constexpr int32_t screenW = 640;
inline constexpr int32_t screenH = 480;
// Screen pixels nothing drew on keep this colour.
inline constexpr uint8_t untouched = 77;

inline void send(aObject* target, int32_t type, int32_t x = 0, int32_t y = 0) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  aDeliverEvent(target, &event);
}

class Screen : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const std::string saved = fontPath;
    const std::string prefix = (guitest::sampleDataFolder() / "data/fonts").string() + "/";
    std::strcpy(fontPath, prefix.c_str());
    white = new aFont;
    EXPECT_EQ(white->init("white.fnt"), 0);
    std::strcpy(fontPath, saved.c_str());
  }
  static void TearDownTestSuite() {
    white->destroy();
    delete white;
    white = nullptr;
  }

  void SetUp() override {
    pixels.assign(size_t(screenW) * screenH, untouched);
    screen = new aPort;
    screenPort = screen;
    ASSERT_EQ(screen->init(screenW, screenH), 0);
    screen->bitmap()->buffer = pixels.data();
    guiDisplayWidth = screenW;
    guiDisplayHeight = screenH;
    guiInput = aInputOwners{};
    guiHooks = aGuiHooks{};
    guiHooks.mouseCapture = nullptr;
    gamePaused = 0;
    setScrollRect(RECT{1, 1, screenW - 4, screenH - 4});
    screenWindow = new aObject;
    ASSERT_EQ(screenWindow->init(0, 0, screenW, screenH), 0);
    screenWindow->setDepth(-100);
    const std::filesystem::path pak = guitest::sampleDataFolder() / "data/art/art.pak";
    ASSERT_EQ(artPackage.open(pak.string().c_str(), fileModeRead, 50), 0);
    artFile = &artPackage;
    table[fontRowWhite][fontSizePlain] = white;
    aUseFontTable(table);
  }

  void TearDown() override {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if (aObject::isLive(*it))
        delete *it;
    delete screenWindow;
    screenWindow = nullptr;
    screen->bitmap()->buffer = nullptr;
    screenPort = nullptr;
    delete screen;
    artFile = nullptr;
    artPackage.close();
    aUseFontTable(nullptr);
    guiInput = aInputOwners{};
    guiHooks = aGuiHooks{};
    gamePaused = 0;
  }

  // A new object initialised and put into screenWindow; deleted by TearDown when still live.
  template <typename T> T* make(int32_t x, int32_t y, int32_t w, int32_t h) {
    T* object = new T;
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(object->init(x, y, w, h), 0);
    screenWindow->addChild(object);
    made.push_back(object);
    return object;
  }

  uint8_t pixelAt(int32_t x, int32_t y) const { return pixels[size_t(y) * screenW + size_t(x)]; }

  size_t touchedPixels() const {
    size_t count = 0;
    for (uint8_t p : pixels)
      count += p != untouched ? 1 : 0;
    return count;
  }

  static inline aFont* white = nullptr;
  aFont* table[fontRowCount][fontColumnCount] = {};
  std::vector<uint8_t> pixels;
  aPort* screen = nullptr;
  PacketFile artPackage;
  std::vector<aObject*> made;
};

} // namespace menubar
