// The picture buttons: which art each state shows, the sounds and callbacks of a press (a gray
// press sounds its refusal and calls nothing), the toggles' routines, and the spinner's repeat
// on the fake clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/lButton.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"

namespace {

using fronttest::deliver;
using fronttest::soundsPlayed;

// The callback and the routine below are free functions with no access to the fixture, so their
// results go into these globals, which SetUp resets for each test.
int calls = 0;
std::vector<int64_t> callTimes;
int routineCalls = 0;
// When set, the callback asks for this object's deletion while the press is still being handled.
aObject* deleteOnCall = nullptr;
// Only tested for null, as a switch for recording times; the time itself comes from
// clockMilliseconds().
FakeClock* callClock = nullptr;

void countCall() {
  ++calls;
  if (callClock != nullptr)
    callTimes.push_back(clockMilliseconds());
  if (deleteOnCall != nullptr)
    deleteOnCall->deleteLater();
}
void countRoutine(aObject*, aEvent*) { ++routineCalls; }

// Keeps the events handed to it by a child.
class Panel : public lObject {
public:
  // The type is copied before the base class sees the event, so the record does not depend on what
  // handling does to it.
  void handleEvent(aEvent* event) override {
    events.push_back(event->eventType);
    lObject::handleEvent(event);
  }
  std::vector<int32_t> events;
};

class Buttons : public fronttest::FrontendFixture {
protected:
  void SetUp() override {
    calls = routineCalls = 0;
    callTimes.clear();
    deleteOnCall = nullptr;
    callClock = &clock;
    FrontendFixture::SetUp();
    // Up, down, gray and over art each in a colour of its own.
    writeArt("up.tga", fronttest::tgaFilled(6, 4, 1));
    writeArt("down.tga", fronttest::tgaFilled(6, 4, 2));
    writeArt("gray.tga", fronttest::tgaFilled(6, 4, 3));
    writeArt("over.tga", fronttest::tgaFilled(6, 4, 4));
    panel = make<Panel>(100, 100, 200, 100, screenWindow);
  }
  void TearDown() override {
    // Turned off before the base fixture goes down, so a callback during teardown records no time.
    callClock = nullptr;
    FrontendFixture::TearDown();
  }

  // The up picture shrinks the button from 40 by 20 to 6 by 4. With the panel at 100, 100 it then
  // covers 110 to 115 across and 110 to 113 down, so the presses at 112, 112 land on it.
  template <typename T> T* button() {
    T* b = make<T>(10, 10, 40, 20, panel);
    EXPECT_EQ(b->setUpPicture("up.tga"), 0);
    EXPECT_EQ(b->setDownPicture("down.tga"), 0);
    EXPECT_EQ(b->setGrayPicture("gray.tga"), 0);
    EXPECT_EQ(b->setOverPicture("over.tga"), 0);
    b->callback()->setExec(countCall);
    return b;
  }

  // Each picture is filled with a single colour, so the first pixel is enough to tell which one
  // was drawn.
  static uint8_t shown(lButton* b) {
    b->draw();
    return b->lport()->bits()[0];
  }

  Panel* panel = nullptr;
};

TEST_F(Buttons, InitFillsWithColourZeroAndTheUpPictureSizesTheButton) {
  auto* b = make<lButton>(10, 10, 40, 20, panel);
  EXPECT_EQ(b->lport()->bits()[0], 0);
  EXPECT_EQ(b->getPressSound(), lDefaultPressSound);
  ASSERT_EQ(b->setUpPicture("up.tga"), 0);
  EXPECT_EQ(b->width(), 6);
  EXPECT_EQ(b->height(), 4);
  // The port is resized together with the object, not just the object's own rectangle.
  EXPECT_EQ(b->lport()->width(), 6);
  EXPECT_EQ(b->backColor(), 255);
}

TEST_F(Buttons, EachStateShowsItsPictureAndAMissingOneTheBackColour) {
  auto* b = button<lButton>();
  EXPECT_EQ(shown(b), 1);
  b->enter();
  EXPECT_EQ(shown(b), 4);
  b->leave();
  EXPECT_EQ(shown(b), 1);

  // The pressed art shows once, at the press.
  deliver(b, aEventLeftDown, 112, 112);
  // Read straight from the port, because the draw inside shown() would already replace the pressed
  // art.
  EXPECT_EQ(b->lport()->bits()[0], 2);
  EXPECT_EQ(shown(b), 1);

  // Held under the mouse it stays pressed.
  guiInput.grab = b;
  guiInput.hover = b;
  EXPECT_EQ(shown(b), 2);
  // The grab alone is not enough: with the cursor over something else the up picture returns.
  guiInput.hover = panel;
  EXPECT_EQ(shown(b), 1);
  // Gives up the grab and the hover, so the gray checks below do not start from a held button.
  guiInput = aInputOwners{};

  b->setGray(true);
  EXPECT_EQ(shown(b), 3);
  b->enter();
  EXPECT_FALSE(b->isOver()) << "a gray button takes no rollover";

  // Art that cannot be read leaves the picture empty: the back colour shows.
  writeArt("short.tga", std::vector<uint8_t>(100, 9));
  // A failed load also drops the gray picture set earlier; the old art does not stay in use.
  EXPECT_EQ(b->setGrayPicture("short.tga"), lPortBadArt);
  EXPECT_EQ(b->getGrayPicture(), nullptr);
  EXPECT_EQ(shown(b), 255);
}

// A pressSound of -1 leaves the button's default in place. The counts cover one press and one
// release together.
struct PressCase {
  const char* name;
  bool gray;
  int32_t pressSound;
  std::vector<int32_t> sounds;
  int calls, routineCalls;
};

class ButtonPress : public Buttons, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, PlaysItsSoundRunsTheCallbackAndPassesTheEvent) {
  const PressCase& c = GetParam();
  auto* b = button<lButton>();
  b->setEventRoutine(countRoutine);
  b->setGray(c.gray);
  if (c.pressSound >= 0)
    b->setPressSound(c.pressSound);
  // The callback runs on the press alone, but the routine sees both events, hence 1 and 2 for an
  // enabled button. A gray one plays the refusal even though it has sound 33 of its own, and
  // neither function is reached.
  deliver(b, aEventLeftDown, 112, 112);
  deliver(b, aEventLeftUp, 112, 112);
  EXPECT_EQ(soundsPlayed, c.sounds);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(routineCalls, c.routineCalls);
}

// GoogleTest appends the returned name to the test's name, so the case names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPress,
    ::testing::Values(PressCase{"Plain", false, -1, {lDefaultPressSound}, 1, 2},
                      PressCase{"OwnSound", false, 33, {33}, 1, 2},
                      PressCase{"Gray", true, 33, {lGrayPressSound}, 0, 0}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(Buttons, RolloverPlaysTheOverSoundOnlyWhenOneIsSet) {
  auto* b = button<lButton>();
  b->enter();
  b->leave();
  // Unlike the press sound, the rollover sound has no default.
  EXPECT_TRUE(soundsPlayed.empty());
  b->setOverSound(7);
  b->enter();
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{7}));
}

TEST_F(Buttons, ACallbackThatClosesItsButtonLeavesNothingBehind) {
  auto* b = button<lButton>();
  b->setEventRoutine(countRoutine);
  deleteOnCall = b;
  deliver(b, aEventLeftDown, 112, 112);
  EXPECT_EQ(calls, 1);
  // The object is gone once deliver returns, so from here the pointer may be checked but not
  // dereferenced.
  EXPECT_FALSE(aObject::isLive(b));
  EXPECT_EQ(panel->numberOfChildren(), 0);
}

TEST_F(Buttons, ToggleFlipsOnEachPressAndAGrayOneRefuses) {
  auto* t = button<lToolButton>();
  deliver(t, aEventLeftDown, 112, 112);
  EXPECT_TRUE(t->on);
  EXPECT_EQ(t->lport()->bits()[0], 2);
  // The release changes nothing; the second press is what turns the toggle off, and each of the
  // two presses runs the callback.
  deliver(t, aEventLeftUp, 112, 112);
  deliver(t, aEventLeftDown, 112, 112);
  EXPECT_FALSE(t->on);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{lDefaultPressSound, lDefaultPressSound}));

  soundsPlayed.clear();
  t->setGray(true);
  deliver(t, aEventLeftDown, 112, 112);
  EXPECT_FALSE(t->on);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{lGrayPressSound}));

  // Without a routine a press only sounds the refusal.
  soundsPlayed.clear();
  t->setGray(false);
  // The flip is done by the event routine, so removing it leaves a button that is not gray but
  // cannot toggle.
  t->setEventRoutine(nullptr);
  deliver(t, aEventLeftDown, 112, 112);
  EXPECT_FALSE(t->on);
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{lGrayPressSound}));
}

TEST_F(Buttons, ToggleShowsOverArtWhileTheCursorIsOnIt) {
  auto* t = button<lToolButton>();
  // The toggle takes its rollover from the cursor position itself; enter() is not called here. Six
  // columns from 110 end at 115, so 116 is the first one outside.
  AG_mouseX = 110;
  AG_mouseY = 110;
  EXPECT_EQ(shown(t), 4);
  AG_mouseX = 116;
  EXPECT_EQ(shown(t), 1) << "the right edge is outside";
}

TEST_F(Buttons, ScreenSwitchTurnsOnAndNeverOff) {
  auto* t = button<lToolButton>();
  t->setEventRoutine(lScreenSwitchEventHandler);
  deliver(t, aEventLeftDown, 112, 112);
  deliver(t, aEventLeftUp, 112, 112);
  deliver(t, aEventLeftDown, 112, 112);
  EXPECT_TRUE(t->on);
  // The second press finds the switch already on and does not run the callback again.
  EXPECT_EQ(calls, 1);
}

TEST_F(Buttons, ChatTeamButtonHandsItsEventsToItsParent) {
  auto* t = button<lToolButton>();
  t->setEventRoutine(ChatTeamButtonEventHandler);
  deliver(t, aEventLeftDown, 112, 112);
  EXPECT_TRUE(t->on);
  // The panel gets the press as well, and the button still turns on.
  EXPECT_EQ(panel->events, (std::vector<int32_t>{aEventLeftDown}));
}

TEST_F(Buttons, HeldSpinnerStepsAtOnceThenRepeatsAfterHalfASecondEveryTenthUntilReleased) {
  auto* s = button<lSpinnerButton>();
  deliver(s, aEventLeftDown, 112, 112);
  EXPECT_TRUE(s->on);
  EXPECT_EQ(guiInput.grab, s);
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{lDefaultPressSound}));
  // Steps of 1 ms let each timer fire close to its due time. Stopping at 815 leaves room for the
  // call due at 800 and stays well short of the one due at 900.
  for (int i = 0; i < 815; ++i)
    advance(1);
  // The half-second delay ends at 500 ms; the repeat steps every 100 ms from there (a timer
  // fires on the first reading past its interval).
  const std::vector<int64_t> expected{0, 600, 700, 800};
  // Must be fatal: the loop below indexes callTimes by the expected count.
  ASSERT_EQ(callTimes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(double(callTimes[i]), double(expected[i]), 5.0) << i;

  deliver(s, aEventLeftUp, 112, 112);
  EXPECT_FALSE(s->on);
  EXPECT_EQ(guiInput.grab, nullptr);
  // The release has to remove the timer as well as the grab, or the callback would go on running.
  EXPECT_EQ(guiTimerManager->count(), 0);
  // Another 500 ms would cover five repeats, so a timer left behind would show in the count.
  for (int i = 0; i < 500; i += 5)
    advance(5);
  EXPECT_EQ(calls, 4) << "nothing repeats after the release";
}

TEST_F(Buttons, GraySpinnerRefusesAndStartsNothing) {
  auto* s = button<lSpinnerButton>();
  s->setGray(true);
  deliver(s, aEventLeftDown, 112, 112);
  // Well past the half-second delay, so a repeat started by mistake would have been counted.
  advance(1000);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(soundsPlayed, (std::vector<int32_t>{lGrayPressSound}));
  EXPECT_EQ(guiTimerManager->count(), 0);
  EXPECT_EQ(guiInput.grab, nullptr);
}

TEST_F(Buttons, ASpinnerThatGetsNoTimerStepsOnceAndStaysStill) {
  auto* s = button<lSpinnerButton>();
  // Takes timers until guiAddTimer refuses with a non-zero result, which leaves none for the
  // spinner.
  while (guiAddTimer(panel, 9, 100000, 0, 0, 0) == 0) {
  }
  deliver(s, aEventLeftDown, 112, 112);
  for (int i = 0; i < 1000; i += 10)
    advance(10);
  // The one call comes from the press itself, which needs no timer; the release must then work
  // with no timer to remove.
  EXPECT_EQ(calls, 1);
  deliver(s, aEventLeftUp, 112, 112);
  EXPECT_FALSE(s->on);
}

} // namespace
