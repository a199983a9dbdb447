// The slider: values clamped to the range, the knob where the value puts it, drags past both
// ends, and the empty range or track that must not divide by zero.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/lPort.h"
#include "frontend/lSlider.h"
#include "gui/GuiInput.h"

namespace {

using fronttest::deliver;

int routineCalls = 0;
void countRoutine(aObject*, aEvent*) { ++routineCalls; }

class Slider : public fronttest::FrontendFixture {
protected:
  void SetUp() override {
    routineCalls = 0;
    ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
    // A knob 10 pixels wide in colour 7.
    writeArt(lSliderKnobArt, fronttest::tgaFilled(10, 6, 7));
    panel = make<lObject>(100, 100, 300, 50, screenWindow);
  }

  // A slider 110 wide at screen column 120: the knob's track is 100 pixels.
  lSlider* slider(int32_t low, int32_t high, int32_t width = 110) {
    auto* s = make<lSlider>(20, 10, width, 6, panel);
    s->setRange(low, high);
    s->setCurrentValue(low);
    return s;
  }

  // The knob's column in the slider's port (colour 7), or -1.
  static int32_t knobColumn(lSlider* s) {
    for (int32_t x = 0; x < s->width(); ++x)
      if (s->lport()->bits()[x] == 7)
        return x;
    return -1;
  }

  lObject* panel = nullptr;
};

TEST_F(Slider, ValuesAreClampedAndTheKnobFollows) {
  lSlider* s = slider(-50, 50);
  EXPECT_NE(s->isTransparent(), 0);
  struct Case {
    int32_t set, value, knob;
  };
  for (const Case& c : {Case{0, 0, 50}, Case{-80, -50, 0}, Case{51, 50, 100}, Case{-49, -49, 1},
                        Case{INT32_MIN, -50, 0}, Case{INT32_MAX, 50, 100}}) {
    SCOPED_TRACE(c.set);
    s->setCurrentValue(c.set);
    EXPECT_EQ(s->currentValue(), c.value);
    EXPECT_EQ(knobColumn(s), c.knob);
    const uint8_t* row = s->lport()->bits();
    EXPECT_EQ(std::count(row, row + 110, 7), 10);
    EXPECT_EQ(std::count(row, row + 110, 255), 100) << "the rest of the track is transparent";
  }
}

TEST_F(Slider, DragsPastEitherEndGiveTheEndValues) {
  lSlider* s = slider(0, 200);
  s->setEventRoutine(countRoutine);
  deliver(s, aEventLeftDown, 145, 113);
  EXPECT_EQ(guiInput.grab, s);
  EXPECT_EQ(s->currentValue(), 50);
  deliver(s, aEventMouseMove, 1000, 113);
  EXPECT_EQ(s->currentValue(), 200);
  deliver(s, aEventMouseMove, -1000, 113);
  EXPECT_EQ(s->currentValue(), 0);
  deliver(s, aEventMouseMove, 170, 400);
  EXPECT_EQ(s->currentValue(), 100);
  deliver(s, aEventLeftUp, 5000, 113);
  EXPECT_EQ(s->currentValue(), 200);
  EXPECT_EQ(guiInput.grab, nullptr);
  // A move without the grab changes nothing.
  deliver(s, aEventMouseMove, 120, 113);
  EXPECT_EQ(s->currentValue(), 200);
  EXPECT_EQ(routineCalls, 6);
}

TEST_F(Slider, AnEmptyRangeOrTrackKeepsTheMinimumAndTheKnobAtTheLeft) {
  struct Case {
    const char* name;
    int32_t low, high, width;
  };
  for (const Case& c : {Case{"EqualEnds", 30, 30, 110}, Case{"KnobAsWide", 0, 100, 10},
                        Case{"KnobWider", 0, 100, 6}}) {
    SCOPED_TRACE(c.name);
    lSlider* s = slider(c.low, c.high, c.width);
    deliver(s, aEventLeftDown, 200, 113);
    deliver(s, aEventLeftUp, 200, 113);
    EXPECT_EQ(s->currentValue(), c.low);
    EXPECT_EQ(s->knobX(), 0);
    EXPECT_EQ(s->lport()->bits()[0], 7);
  }
}

} // namespace
