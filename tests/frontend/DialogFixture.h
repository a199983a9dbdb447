#pragma once
// The dialogs on the GUI fixture: the sample fonts, artPath at the sample data's art, a
// logistics heap, a timer manager on a clock the test steps, and the sound bites played.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/LogisticsHeap.h"
#include "frontend/lSound.h"
#include "gui/GuiClock.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aTimerManager.h"
#include "support/GuiFixture.h"
#include "support/SampleData.h"

namespace dialogtest {

inline int64_t clockNow = 0;
inline std::vector<int32_t> sounds;

class DialogFixture : public guitest::GuiFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    useFonts(fonts->table);
    savedArt = artPath;
    const std::string art = (testsupport::sampleDataFolder() / "data/art").string() + "/";
    ASSERT_LT(art.size(), guiPathSize);
    std::strcpy(artPath, art.c_str());
    clockNow = 1000;
    sounds.clear();
    setGuiClock([] { return clockNow; });
    timers = new aTimerManager;
    ASSERT_EQ(timers->Init(), 0);
    guiTimerManager = timers;
    lSoundHook = [](int32_t bite) { sounds.push_back(bite); };
    ASSERT_TRUE(createLogisticsHeap(1u << 22));
    ASSERT_NO_FATAL_FAILURE(openScreenWindow());
  }

  void TearDown() override {
    closeScreenWindow();
    destroyLogisticsHeap();
    lSoundHook = nullptr;
    guiTimerManager = nullptr;
    delete timers;
    setGuiClock(nullptr);
    std::strcpy(artPath, savedArt.c_str());
    closeScreen();
  }

  // Steps the clock and runs the due timers.
  void advance(int64_t milliseconds) {
    clockNow += milliseconds;
    TimerCallback();
  }

  static aEvent mouse(int32_t type, int32_t x, int32_t y) {
    aEvent event;
    event.eventType = type;
    event.x = x;
    event.y = y;
    event.leftButton = type == aEventLeftDown ? 1 : 0;
    return event;
  }
  static aEvent key(uint8_t code) {
    aEvent event;
    event.eventType = aEventKeyDown;
    event.keyCode = code;
    return event;
  }

  aTimerManager* timers = nullptr;
  std::string savedArt;
};

} // namespace dialogtest
