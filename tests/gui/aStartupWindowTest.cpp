// The start-up sequence window: its sounds, texts and drawing over the first 176 passes with
// a seeded generator against a stored log, the window without a sound system or while not
// shown, the noise stopped on destroy, and setup's refusals.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "core/Random.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aStartupWindow.h"
#include "support/GuiFixture.h"

namespace {

using guitest::screenH;
using guitest::screenW;

// The hooks are plain functions and cannot carry a fixture pointer, so what they record lives in
// these globals; SetUp clears them for each test.
std::string actions;
uint32_t nextHandle = 0;
std::vector<uint32_t> stopped;

void note(const std::string& line) { actions += line + "\n"; }

uint32_t playSample(uint32_t id, uint32_t flag) {
  note("  sound " + std::to_string(id) + " flag " + std::to_string(flag));
  // Counts up before returning, so the first handle is 1 and no two samples in a test share one.
  return ++nextHandle;
}
void updateSound() { note("  update"); }
// Kept apart from the log: stopping a sample adds no line to the golden text.
void stopSample(uint32_t handle) { stopped.push_back(handle); }
// Six pixels a character at scale 1.
int32_t textWidth(const char* text, float scale, int32_t scaled) {
  const int32_t width = int32_t(std::string(text).size()) * 6;
  // Scaling truncates to whole pixels: three characters are 18 wide, and 27 at scale 1.5.
  return scaled != 0 ? int32_t(float(width) * scale) : width;
}
void printText(const _pane*, int32_t x, int32_t y, const char* text, int32_t colour, float scale,
               int32_t scaled) {
  char line[160];
  std::snprintf(line, sizeof line, "  text \"%s\" at %d,%d colour %d scale %.1f%s", text, x, y,
                colour, double(scale), scaled != 0 ? " scaled" : "");
  note(line);
}

// A 32-bit FNV-1a hash. It depends on the order of the bytes, so pixels that only change places
// alter it as well.
uint32_t hashOf(const std::vector<uint8_t>& pixels) {
  uint32_t hash = 2166136261u;
  for (uint8_t p : pixels)
    hash = (hash ^ p) * 16777619u;
  return hash;
}

// The shared GUI screen, its display filled with 7, the art package and fake sound and text
// hooks, with the start-up window set up on a seeded generator.
class Startup : public guitest::GuiFixture {
protected:
  Startup() : GuiFixture(screenW, screenH, 7) {}

  // The order matters: screen and hooks first, then the screen window and art that the start-up
  // window needs, and the seed directly before setup, whose random choice of satellite would
  // otherwise vary from run to run.
  void SetUp() override {
    actions.clear();
    stopped.clear();
    nextHandle = 0;
    ASSERT_NO_FATAL_FAILURE(openScreen());
    startupHooks = aStartupHooks{};
    startupHooks.playSample = playSample;
    startupHooks.updateSound = updateSound;
    startupHooks.stopSample = stopSample;
    startupHooks.textWidth = textWidth;
    startupHooks.printText = printText;
    ASSERT_NO_FATAL_FAILURE(openScreenWindow());
    ASSERT_NO_FATAL_FAILURE(openArt());
    window = keep(new aStartupWindow);
    ASSERT_EQ(window->init(0, 0, screenW, screenH), 0);
    screenWindow->addChild(window);
    window->ShowGUIWindow(1);
    seedRandom(20240611u);
    ASSERT_EQ(window->setup(), 0);
  }

  void TearDown() override {
    // The hooks stay installed until the base has torn down, so a window destroyed there can still
    // stop its noise through them.
    GuiFixture::TearDown();
    startupHooks = aStartupHooks{};
  }

  aStartupWindow* window = nullptr;
};

TEST_F(Startup, FirstPassesMatchTheStoredLog) {
  note("satellite " + std::to_string(window->satelliteIndex()));
  uint32_t last = hashOf(pixels);
  for (int32_t pass = 0; pass < 176; ++pass) {
    note("pass " + std::to_string(pass));
    window->display();
    const uint32_t now = hashOf(pixels);
    // The hash is logged only when the picture changed since the last logged one, so a pass that
    // draws nothing new shows no pixels line.
    if (now != last) {
      char line[32];
      std::snprintf(line, sizeof line, "  pixels %08x", now);
      note(line);
      last = now;
    }
  }
  EXPECT_EQ(window->step(), 176);
  EXPECT_TRUE(guitest::matchesGolden("startup_sequence", actions));
}

// Without a playSample hook the sequence must neither draw, print nor call the other hooks, yet
// each display still counts as a pass.
TEST_F(Startup, WithoutSoundOnlyTheCounterMoves) {
  startupHooks.playSample = nullptr;
  const std::vector<uint8_t> before = pixels;
  for (int i = 0; i < 70; ++i)
    window->display();
  EXPECT_EQ(window->step(), 70);
  EXPECT_EQ(pixels, before);
  EXPECT_TRUE(actions.empty());
}

// A window that has finished sliding out of sight.
class SlidOut : public aStartupWindow {
public:
  // Sets the end state of a slide directly, without running one.
  void hideNow() {
    hiddenFlag = 1;
    slideStep = 0;
  }
};

TEST_F(Startup, NothingWhileNotShowingOrHidden) {
  const std::vector<uint8_t> before = pixels;
  window->ShowGUIWindow(0);
  window->display();
  // A pass that is skipped because the window is not showing must not count, so the sequence
  // resumes where it stood.
  EXPECT_EQ(window->step(), 0);
  auto* hidden = new SlidOut;
  ASSERT_EQ(hidden->init(0, 0, screenW, screenH), 0);
  hidden->ShowGUIWindow(1);
  hidden->hideNow();
  hidden->display();
  EXPECT_EQ(hidden->step(), 0);
  EXPECT_EQ(pixels, before);
  EXPECT_TRUE(actions.empty());
  delete hidden;
}

TEST_F(Startup, SetStateJumpsAndDestroyStopsTheNoise) {
  // The next display runs pass 169, which starts the noise, and leaves the counter at 170.
  window->setState(169);
  window->display();
  EXPECT_NE(actions.find("sound 33 flag 0"), std::string::npos);
  ASSERT_TRUE(window->noisePlaying());
  // Read before destroy, so the handle given to stopSample can be compared afterwards.
  const uint32_t noise = window->noiseSample;
  EXPECT_EQ(window->step(), 170);
  window->destroy();
  EXPECT_EQ(stopped, std::vector<uint32_t>{noise});
  EXPECT_EQ(window->backShapes, nullptr);
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
  window->destroy();
  // A second destroy must not stop the same handle again.
  EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(Startup, DestroyWithoutNoiseStopsNothing) {
  window->setState(100);
  window->display();
  window->destroy();
  EXPECT_TRUE(stopped.empty());
}

TEST_F(Startup, StaticAndItsEnd) {
  window->doStatic();
  size_t outside = 0;
  for (uint8_t p : pixels)
    outside += p != 7 && p > 31;
  EXPECT_EQ(outside, 0u) << "static draws colours 0 to 31 or copies rows";
  EXPECT_NE(pixels, std::vector<uint8_t>(pixels.size(), 7));
  window->endStatic();
  EXPECT_EQ(pixels, std::vector<uint8_t>(pixels.size(), 0));
}

TEST_F(Startup, SetupRefusals) {
  auto* other = new aStartupWindow;
  ASSERT_EQ(other->init(0, 0, 64, 48), 0);
  artFile = nullptr;
  EXPECT_EQ(other->setup(), startupNoArt);
  artFile = &art;
  // A package without the sequence's packets.
  guitest::TempFolder folder;
  const std::string name = (folder.path / "small.pak").string();
  {
    PacketFile small;
    ASSERT_EQ(small.create(name.c_str()), 0);
    ASSERT_EQ(small.reserve(2), 0);
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_GT(small.writePacket(0, bytes, 3, packetRaw), 0);
    ASSERT_GT(small.writePacket(1, bytes, 3, packetRaw), 0);
    small.close();
  }
  PacketFile small;
  ASSERT_EQ(small.open(name.c_str(), fileModeRead, 50), 0);
  artFile = &small;
  EXPECT_EQ(other->setup(), packetFileBadHeader);
  // Pointed back at the real package before the small one closes.
  artFile = &art;
  small.close();
  // Setup may be repeated on one window; fifty random choices check that the index stays from 0 to
  // startupSatelliteCount - 1.
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(other->setup(), 0);
    ASSERT_GE(other->satelliteIndex(), 0);
    ASSERT_LT(other->satelliteIndex(), startupSatelliteCount);
  }
  other->destroy();
  delete other;
}

} // namespace
