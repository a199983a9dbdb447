// The water colour cycling on a fake clock.

#include <gtest/gtest.h>

#include <vector>

#include "gui/GuiClock.h"
#include "platform/DisplayCapture.h"
#include "platform/PaletteLookup.h"
#include "render/Palette.h"
#include "render/PaletteCycle.h"
#include "render/PaletteDisplay.h"

namespace {

// A ColorCycle is run by hand against a fake millisecond clock, and the eight water entries from
// 216 on are compared with the colours the palette started with, both in the palette itself and on
// a capture display. The clock is a plain function reading this variable, so time moves only when
// a test adds to it. The first run only notes the time, which is why the tests call it once before
// moving the clock.
int64_t fakeNow = 0;
int64_t fakeMilliseconds() { return fakeNow; }

// The sources hold pointers to the fixture's own cycleLength and paletteCycle, so a test changes a
// setting simply by assigning the member. The GUI clock, the game palette and the attached display
// are global and are put back after each test.
class WaterCycle : public ::testing::Test {
protected:
  void SetUp() override {
    fakeNow = 1000;
    keptClock = setGuiClock(fakeMilliseconds);
    // Four leading bytes, then 256 colours with components from 0 to 63. Entry 216 is 24, 54, 39,
    // and no two entries are equal, so a wrong source entry shows.
    std::vector<uint8_t> image = {0, 0, 0, 1};
    for (int i = 0; i < 256; ++i) {
      image.push_back(uint8_t(i % 64));
      image.push_back(uint8_t(i / 4));
      image.push_back(uint8_t(63 - i % 64));
    }
    ASSERT_EQ(palette.initRgbData(image.data()), 0);
    // Copied before any cycling, as the cycle overwrites the palette's own water entries.
    original.assign(palette.colors, palette.colors + 768);
    keptPalette = gamePalette;
    gamePalette = &palette;
    displayPalette.attach(&screen);
    sources.cycleLength = &cycleLength;
    sources.paletteCycle = &paletteCycle;
  }
  void TearDown() override {
    // The display is a member of this fixture, so the global display palette must let go of it
    // before it is destroyed.
    displayPalette.attach(nullptr);
    gamePalette = keptPalette;
    setGuiClock(keptClock);
  }
  // Runs frames of `step` milliseconds for `total` milliseconds; returns the steps taken.
  int runFor(int64_t total, int64_t step) {
    int steps = 0;
    for (int64_t t = 0; t < total; t += step) {
      fakeNow += step;
      const int before = cycle.currentMagic;
      cycle.run(sources);
      // A call counts as one step when it changes the phase.
      steps += cycle.currentMagic != before;
    }
    return steps;
  }
  // The water entry's colour is that of WaterMagicColors[(phase + i) mod 8].
  void expectWaterAtPhase(int phase) {
    for (int i = 0; i < waterEntries; ++i) {
      const int source = WaterMagicColors[(phase + i) % 8];
      for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(palette.colors[(216 + i) * 3 + c], original[source * 3 + c]) << i;
        // The display keeps 8 bits a component, four times the palette's value: 39 becomes 156.
        EXPECT_EQ(screen.lookup().colour(uint8_t(216 + i))[c], original[source * 3 + c] * 4) << i;
      }
    }
  }

  GuiClockSource keptClock = nullptr;
  Palette* keptPalette = nullptr;
  Palette palette;
  std::vector<uint8_t> original;
  CaptureDisplay screen;
  ColorCycle cycle;
  ColorCycleSources sources;
  float cycleLength = 0.25f;
  int32_t paletteCycle = 1;
};

TEST_F(WaterCycle, StepsOnceTheCycleLengthHasPassed) {
  cycle.run(sources); // the first call only notes the time
  fakeNow += 250;
  cycle.run(sources);
  EXPECT_EQ(cycle.currentMagic, 0) << "not before more than 250 ms";
  EXPECT_EQ(palette.colors[216 * 3], original[216 * 3]);
  fakeNow += 1;
  cycle.run(sources);
  EXPECT_EQ(cycle.currentMagic, 1);
  // The step writes the colours of the current phase and then moves on, so phase 0 is on show
  // while currentMagic already reads 1.
  expectWaterAtPhase(0);
  EXPECT_EQ(palette.colors[224 * 3], original[224 * 3]) << "only entries 216 to 223 change";
}

TEST_F(WaterCycle, PhaseRunsThroughAllEightAndWraps) {
  cycle.run(sources);
  for (int phase = 0; phase < 10; ++phase) {
    // 300 ms is over the 250 ms cycle length, so each pass makes exactly one step; passes 8 and 9
    // show phases 0 and 1 again.
    fakeNow += 300;
    cycle.run(sources);
    expectWaterAtPhase(phase % 8);
    EXPECT_EQ(cycle.currentMagic, (phase + 1) % 8);
  }
}

TEST_F(WaterCycle, QuarterSecondCycleStepsFourTimesASecond) {
  cycle.run(sources);
  // Frames of 1 ms: a step at every 251st millisecond.
  EXPECT_EQ(runFor(10000, 1), 39);
}

TEST_F(WaterCycle, NothingChangesWhileCyclingIsOffOrNoScenarioRuns) {
  paletteCycle = 0;
  cycle.run(sources);
  EXPECT_EQ(runFor(2000, 10), 0);
  EXPECT_EQ(std::vector<uint8_t>(palette.colors, palette.colors + 768), original);

  // Turned back on, it steps within one cycle length, from the first phase.
  paletteCycle = -1;
  EXPECT_EQ(runFor(260, 10), 1);
  expectWaterAtPhase(0);

  // A null cycle length stands for no running scenario, and nothing may be read through it.
  sources.cycleLength = nullptr;
  EXPECT_EQ(runFor(2000, 10), 0);
}

TEST_F(WaterCycle, BrightenedDisplayShowsCycledColoursBrightened) {
  screen.setGammaLevel(3);
  cycle.run(sources);
  fakeNow += 300;
  cycle.run(sources);
  for (int i = 0; i < waterEntries; ++i) {
    const uint8_t* c = screen.lookup().colour(uint8_t(216 + i));
    uint32_t expected = 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
      // The kept colour is unbrightened. Level 3 sends each component through the brightening
      // table three times, and only the packed screen colour shows it, with red at bit 16, green
      // at 8 and blue at 0.
      uint8_t v = c[k];
      for (int step = 0; step < 3; ++step)
        v = gammaColorTranslation(v);
      expected |= uint32_t(v) << (16 - 8 * k);
    }
    EXPECT_EQ(screen.lookup().argb(uint8_t(216 + i)), expected) << i;
  }
}

TEST_F(WaterCycle, CallbackUsesTheGlobalSources) {
  colorCycleSources = sources;
  cycleColors();
  fakeNow += 300;
  cycleColors();
  // The global sources point into this fixture, so they are emptied before it goes away. The phase
  // of 1 also relies on the global cycle having made no step earlier in the process.
  colorCycleSources = ColorCycleSources{};
  EXPECT_EQ(colorCycle.currentMagic, 1);
}

} // namespace
