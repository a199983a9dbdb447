#pragma once
// Shared by the scroll bar, list box and combo box tests: a 640 x 480 screen over a buffer the
// test owns, the screen window, the generated art package and grey font, and a timer manager on
// a fake clock. Widgets made with make() are deleted at the end; a Recorder keeps the messages
// its children post to it.

#include <gtest/gtest.h>

#include <vector>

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
#include "support/GuiFixture.h"

namespace scrolltest {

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

class ScrollWidgets : public guitest::GuiFixture {
protected:
  void SetUp() override {
    clockNow = 0;
    ASSERT_NO_FATAL_FAILURE(openScreen());
    guiHooks.addFrameCallback = [](void (*)()) { return int32_t(0); };
    guiHooks.removeFrameCallback = [](void (*)()) { return int32_t(0); };
    setGuiClock(fakeClock);
    manager = new aTimerManager;
    ASSERT_EQ(manager->Init(), 0);
    guiTimerManager = manager;
    ASSERT_NO_FATAL_FAILURE(openScreenWindow());
    ASSERT_NO_FATAL_FAILURE(openArt());
    ASSERT_NO_FATAL_FAILURE(openFontFolder());
    ASSERT_EQ(grey.init("gryfnt.fnt"), 0);
    table[fontRowGrey][fontSizePlain] = &grey;
    useFonts(table);
  }

  void TearDown() override {
    closeScreenWindow();
    guiTimerManager = nullptr;
    delete manager;
    setGuiClock(nullptr);
    closeScreen();
    grey.destroy();
  }

  Recorder* panel() { return make<Recorder>(100, 100, 300, 300, screenWindow); }

  // Fires the timers once a millisecond up to `end`.
  void runUntil(int64_t end) {
    while (clockNow < end) {
      ++clockNow;
      TimerCallback();
    }
  }

  aTimerManager* manager = nullptr;
  aFont grey;
  aFont* table[fontRowCount][fontColumnCount] = {};
};

// Pixel (x, y) of an object's own port.
inline uint8_t pixel(aObject* object, int32_t x, int32_t y) {
  return object->port()->bits()[size_t(y) * size_t(object->port()->width()) + size_t(x)];
}

} // namespace scrolltest
