#pragma once
// The logistics widgets' test screen: the GUI fixture with a logistics heap under the widgets,
// the art path at a fresh folder that tests fill with small art files, a timer manager on a
// fake platform clock, and every sound bite the widgets play recorded instead of heard.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/AppFonts.h"
#include "campaign/LogisticsHeap.h"
#include "frontend/FrontEndNet.h"
#include "frontend/lSound.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "gui/aTimerManager.h"
#include "platform/Clock.h"
#include "support/GuiFixture.h"
#include "support/TestFiles.h"

namespace fronttest {

// The bytes of an 8-bit colour-mapped TGA of the given size and pixels (grey palette).
inline std::vector<uint8_t> tgaBytes(int32_t width, int32_t height,
                                     const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out(786, 0);
  out[1] = 1;
  out[2] = 1;
  out[5] = 0;
  out[6] = 1; // 256 palette entries
  out[7] = 24;
  out[12] = uint8_t(width);
  out[13] = uint8_t(width >> 8);
  out[14] = uint8_t(height);
  out[15] = uint8_t(height >> 8);
  out[16] = 8;
  out[17] = 0x20;
  for (int i = 0; i < 256; ++i)
    out[18 + i * 3] = out[19 + i * 3] = out[20 + i * 3] = uint8_t(i);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// A picture filled with one colour.
inline std::vector<uint8_t> tgaFilled(int32_t width, int32_t height, uint8_t colour) {
  return tgaBytes(width, height, std::vector<uint8_t>(size_t(width) * size_t(height), colour));
}

inline std::vector<int32_t> soundsPlayed;
inline void recordSound(int32_t bite) { soundsPlayed.push_back(bite); }

inline aEvent makeEvent(int32_t type, int32_t x = 0, int32_t y = 0) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  return event;
}

inline void deliver(aObject* target, int32_t type, int32_t x = 0, int32_t y = 0) {
  aEvent event = makeEvent(type, x, y);
  aDeliverEvent(target, &event);
}

inline void typeChar(aObject* target, uint8_t character) {
  aEvent event = makeEvent(aEventChar);
  event.keyCode = character;
  aDeliverEvent(target, &event);
}

// A multiplayer game that keeps what it is asked to send.
class FakeNet : public FrontEndNet {
public:
  struct Sent {
    std::string text;
    bool teamOnly;
    int32_t colour;
  };
  void sendChat(const char* text, bool teamOnly, int32_t colour) override {
    sent.push_back(Sent{text, teamOnly, colour});
  }
  int32_t localPlayerId() override { return 42; }
  const char* playerName(int32_t playerId) override {
    return playerId == 7 ? "Seventh Pilot" : nullptr;
  }
  std::vector<Sent> sent;
};

class FrontendFixture : public guitest::GuiFixture {
protected:
  void SetUp() override {
    ASSERT_TRUE(createLogisticsHeap(8u << 20));
    ASSERT_NO_FATAL_FAILURE(openScreen());
    savedArtPath = artPath;
    ASSERT_FALSE(folder.path.empty());
    const std::string prefix = folder.path.string() + "/";
    ASSERT_LT(prefix.size(), sizeof artPath);
    std::strcpy(artPath, prefix.c_str());
    savedClock = setClockSource(&clock);
    // The pointer starts off the screen: no widget is under it until a test puts it there.
    AG_mouseX = -1;
    AG_mouseY = -1;
    guiTimerManager = new aTimerManager;
    ASSERT_NE(guiTimerManager, nullptr);
    guiTimerManager->Init();
    soundsPlayed.clear();
    savedSound = lSoundHook;
    lSoundHook = recordSound;
    ASSERT_NO_FATAL_FAILURE(openScreenWindow());
  }

  // The sample fonts as the widgets' fonts (whiteFont, lgWhiteFont) until TearDown; the suite
  // loads them with loadSampleFonts.
  void useSampleFonts() {
    ASSERT_NE(fonts, nullptr);
    useFonts(fonts->table);
    whiteFont = fonts->table[fontRowWhite][fontSizePlain];
    lgWhiteFont = fonts->table[fontRowWhite][fontSizeLarge];
  }

  void TearDown() override {
    closeScreenWindow();
    whiteFont = nullptr;
    lgWhiteFont = nullptr;
    frontEndNet = nullptr;
    frontEndCancel = nullptr;
    frontEndChatLine = nullptr;
    delete guiTimerManager;
    guiTimerManager = nullptr;
    setClockSource(savedClock);
    lSoundHook = savedSound;
    std::strcpy(artPath, savedArtPath.c_str());
    destroyLogisticsHeap();
    closeScreen();
  }

  // Writes an art file into the art folder.
  void writeArt(const std::string& name, const std::vector<uint8_t>& bytes) {
    folder.write(name, bytes);
  }

  // Moves the platform clock on and lets the timers fire.
  void advance(int64_t milliseconds) {
    clock.advanceMilliseconds(milliseconds);
    guiTimerManager->runTimers();
  }

  testsupport::TempFolder folder{"ironvale-frontend-"};
  FakeClock clock{1000};

private:
  std::string savedArtPath;
  ClockSource* savedClock = nullptr;
  void (*savedSound)(int32_t) = nullptr;
};

} // namespace fronttest
