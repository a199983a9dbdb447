#pragma once
// Shared by the scroll bar, list box and combo box tests: a 640 x 480 screen over a buffer the
// test owns, the screen window, the generated art package and grey font, and a timer manager on
// a fake clock. Widgets made with make() are deleted at the end; a Recorder keeps the messages
// its children post to it.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "core/PacketFile.h"
#include "gui/EventRouter.h"
#include "gui/GuiClock.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aFont.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "gui/aTimerManager.h"

namespace scrolltest {

namespace fs = std::filesystem;

inline int64_t clockNow = 0;
inline int64_t fakeClock() { return clockNow; }

class Recorder : public aObject {
public:
  void handleEvent(aEvent* event) override {
    if (event->eventType > aEventTextFocus)
      messages.push_back(event->eventType);
    aObject::handleEvent(event);
  }
  int count(int32_t message) const {
    int n = 0;
    for (int32_t m : messages)
      n += m == message ? 1 : 0;
    return n;
  }
  std::vector<int32_t> messages;
};

inline aEvent event(int32_t type, int32_t x = 0, int32_t y = 0) {
  aEvent e;
  e.eventType = type;
  e.x = x;
  e.y = y;
  return e;
}

inline void send(aObject* target, int32_t type, int32_t x = 0, int32_t y = 0) {
  aEvent e = event(type, x, y);
  aDeliverEvent(target, &e);
}

inline void key(aObject* target, uint8_t code) {
  aEvent e = event(aEventKeyDown);
  e.keyCode = code;
  aDeliverEvent(target, &e);
}

// Through the application's router, as the mouse poll hands events on.
inline void route(int32_t type, int32_t x, int32_t y) {
  aEvent e = event(type, x, y);
  ::handleEvent(&e);
}

class ScrollWidgets : public ::testing::Test {
protected:
  void SetUp() override {
    clockNow = 0;
    pixels.assign(size_t(640) * 480, 0);
    screen = new aPort;
    screenPort = screen;
    ASSERT_EQ(screen->init(640, 480), 0);
    screen->bitmap()->buffer = pixels.data();
    guiDisplayWidth = 640;
    guiDisplayHeight = 480;
    guiInput = aInputOwners{};
    guiHooks = aGuiHooks{};
    guiHooks.mouseCapture = nullptr;
    guiHooks.addFrameCallback = [](void (*)()) { return int32_t(0); };
    guiHooks.removeFrameCallback = [](void (*)()) { return int32_t(0); };
    setGuiClock(fakeClock);
    manager = new aTimerManager;
    ASSERT_EQ(manager->Init(), 0);
    guiTimerManager = manager;
    screenWindow = new aObject;
    ASSERT_EQ(screenWindow->init(0, 0, 640, 480), 0);
    screenWindow->setDepth(-100);

    const fs::path data = guitest::sampleDataFolder() / "data";
    ASSERT_EQ(art.open((data / "art/art.pak").string().c_str(), fileModeRead, 50), 0);
    artFile = &art;
    savedFontPath = fontPath;
    const std::string prefix = (data / "fonts").string() + "/";
    ASSERT_LT(prefix.size(), guiPathSize);
    std::strcpy(fontPath, prefix.c_str());
    ASSERT_EQ(grey.init("gryfnt.fnt"), 0);
    table[fontRowGrey][fontSizePlain] = &grey;
    aUseFontTable(table);
  }

  void TearDown() override {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if (aObject::isLive(*it))
        delete *it;
    delete screenWindow;
    screenWindow = nullptr;
    guiTimerManager = nullptr;
    delete manager;
    setGuiClock(nullptr);
    aUseFontTable(nullptr);
    grey.destroy();
    std::strcpy(fontPath, savedFontPath.c_str());
    artFile = nullptr;
    art.close();
    screen->bitmap()->buffer = nullptr;
    screenPort = nullptr;
    delete screen;
    guiInput = aInputOwners{};
    guiHooks = aGuiHooks{};
  }

  // Initialised and added to the parent (none: left out of the tree).
  template <typename T>
  T* make(int32_t x, int32_t y, int32_t w, int32_t h, aObject* parent = nullptr) {
    T* object = new T;
    EXPECT_NE(object, nullptr);
    made.push_back(object);
    EXPECT_EQ(object->init(x, y, w, h), 0);
    if (parent != nullptr)
      parent->addChild(object);
    return object;
  }

  Recorder* panel() { return make<Recorder>(100, 100, 300, 300, screenWindow); }

  // Fires the timers once a millisecond up to `end`.
  void runUntil(int64_t end) {
    while (clockNow < end) {
      ++clockNow;
      TimerCallback();
    }
  }

  std::vector<uint8_t> pixels;
  aPort* screen = nullptr;
  aTimerManager* manager = nullptr;
  PacketFile art;
  aFont grey;
  aFont* table[fontRowCount][fontColumnCount] = {};
  std::string savedFontPath;
  std::vector<aObject*> made;
};

// Pixel (x, y) of an object's own port.
inline uint8_t pixel(aObject* object, int32_t x, int32_t y) {
  return object->port()->bits()[size_t(y) * size_t(object->port()->width()) + size_t(x)];
}

} // namespace scrolltest
