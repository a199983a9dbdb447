// Buttons: what each kind does for a sequence of mouse events, the pictures of each state and
// their loading (a missing picture is no failure), the toggle, the spinner's auto-repeat on a
// fake clock, and callbacks that delete the button or its dialog while it handles the click.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/GuiClock.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aButton.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTimerManager.h"
#include "support/FailureCapture.h"
#include "support/GuiFixture.h"

namespace {

// Has to be at or above aEventBroadcast and differ from aEventTimer, or Recorder would not keep it
// and the message counts would stay at 0.
constexpr int32_t clickMessage = 5200;

// The callbacks take no arguments, so what they saw goes into these globals; Buttons::SetUp sets
// them back to 0 for each test.
int clicks = 0;
int rightClicks = 0;
int routineCalls = 0;
// Fake time in milliseconds. Only SetUp and Spinners::runUntil change it, so a test that never
// runs the clock sees 0 throughout.
int64_t clockNow = 0;

void countClick() { ++clicks; }
void countRightClick() { ++rightClicks; }
void countRoutine(aObject*, aEvent*) { ++routineCalls; }
int64_t fakeClock() { return clockNow; }

// Keeps the messages it is sent, with the clock reading of each.
class Recorder : public aObject {
public:
  void handleEvent(aEvent* event) override {
    // Keeps posted messages only: input events below aEventBroadcast and the timer's ticks are
    // left out, so the list can be compared with the expected posts.
    if (event->eventType >= aEventBroadcast && event->eventType != aEventTimer) {
      messages.push_back(event->eventType);
      // Pushed together with the message, so times[i] is the moment at which messages[i] arrived.
      times.push_back(clockNow);
    }
    aObject::handleEvent(event);
  }
  std::vector<int32_t> messages;
  std::vector<int64_t> times;
};

// Counts the draws of a widget.
template <typename T> class Counted : public T {
public:
  // Overrides the virtual draw, so redraws that the widget asks for in its own event handling are
  // counted as well as direct calls from a test.
  void draw() override {
    ++draws;
    T::draw();
  }
  int draws = 0;
};

// The position is in screen coordinates, not relative to the widget: (115, 115) lies inside a
// button whose rectangle starts at (110, 110). The fields not set here keep the defaults of
// aEvent.
aEvent mouse(int32_t type, int32_t x, int32_t y) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  return event;
}

// Takes the road through aDeliverEvent instead of calling handleEvent itself. The event lives on
// the stack and is gone when this returns.
void deliver(aObject* target, int32_t type, int32_t x, int32_t y) {
  aEvent event = mouse(type, x, y);
  aDeliverEvent(target, &event);
}

// The shared GUI screen with the generated art package opened as start-up opens it.
class Buttons : public guitest::GuiFixture {
protected:
  void SetUp() override {
    clicks = rightClicks = routineCalls = 0;
    clockNow = 0;
    // A fatal failure inside the called SetUp returns only from that function; the macro makes
    // this one stop too, so openArt never runs on a half-built screen.
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(openArt());
  }

  // A panel at (100, 100) holding a 40 x 20 button at (10, 10): its screen rectangle is
  // 110..149 by 110..129.
  Recorder* panel() { return make<Recorder>(100, 100, 200, 100, screenWindow); }
};

// Copies the pixels, one byte each and row after row, so a picture taken before a redraw can still
// be compared after it. The port must not be null.
std::vector<uint8_t> portBytes(aPort* port) {
  return std::vector<uint8_t>(port->bits(), port->bits() + port->width() * port->height());
}

// One row of the table: the steps to play on one kind of button and, in the last five fields, the
// totals expected once all steps are done.
struct SequenceCase {
  const char* widget; // "button", "close" or "tool"
  const char* name;
  std::vector<const char*> steps;
  bool grayed;
  int clicks, rightClicks, draws, messages, routines;
};

class ButtonSequences : public Buttons, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ButtonSequences, CallbacksRedrawsMessagesAndRoutineCalls) {
  const SequenceCase& c = GetParam();
  Recorder* parent = panel();
  // The counter sits in the Counted type, which differs by kind, so its address is taken before
  // the widget is handled as a plain aButton.
  aButton* button = nullptr;
  int* draws = nullptr;
  const std::string widget = c.widget;
  if (widget == "button") {
    auto* b = make<Counted<aButton>>(10, 10, 40, 20, parent);
    button = b;
    draws = &b->draws;
  } else if (widget == "close") {
    auto* b = make<Counted<aCloseButton>>(10, 10, 40, 20, parent);
    button = b;
    draws = &b->draws;
  } else {
    auto* b = make<Counted<aToolButton>>(10, 10, 40, 20, parent);
    button = b;
    draws = &b->draws;
  }
  // Covers 160..199 on the screen, so a press at 165 hits it and misses the button under test. It
  // has no counting callback or routine, so its own events add nothing to the counters.
  aButton* other = make<aButton>(60, 10, 40, 20, parent);
  button->callback()->setExec(countClick);
  button->callback()->setMessage(parent, clickMessage);
  button->rightCallback()->setExec(countRightClick);
  button->setEventRoutine(countRoutine);
  button->grayed = c.grayed ? -1 : 0;
  *draws = 0;

  // The points test the edges of the rectangle: 149, 129 is its last pixel (110 + 40 - 1, 110 + 20
  // - 1), x = 150 is the first column outside, and 110, 110 is its first pixel. A new step name
  // needs its own branch, since an unmatched one does nothing.
  for (const std::string step : c.steps) {
    if (step == "LD")
      deliver(button, aEventLeftDown, 115, 115);
    else if (step == "LU")
      deliver(button, aEventLeftUp, 149, 129);
    else if (step == "LUout")
      deliver(button, aEventLeftUp, 150, 115);
    else if (step == "RD")
      deliver(button, aEventRightDown, 115, 115);
    else if (step == "RU")
      deliver(button, aEventRightUp, 110, 110);
    else if (step == "otherLD")
      deliver(other, aEventLeftDown, 165, 115);
  }

  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(rightClicks, c.rightClicks);
  EXPECT_EQ(*draws, c.draws);
  EXPECT_EQ(int(parent->messages.size()), c.messages);
  EXPECT_EQ(routineCalls, c.routines);
  // Every sequence must end without the capture on this button, also when the release came outside
  // it.
  EXPECT_NE(guiInput.grab, button);
}

// The five numbers are clicks, right clicks, draws, messages and routine calls. In the row 0, 0,
// 0, 0, 1 the release does reach the button and runs its routine, but without a press of its own
// there is no click, message or redraw.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonSequences,
    ::testing::Values(
        SequenceCase{"button", "ReleaseInside", {"LD", "LU"}, false, 1, 0, 2, 1, 2},
        SequenceCase{"button", "ReleaseOutside", {"LD", "LUout"}, false, 0, 0, 2, 0, 2},
        SequenceCase{
            "button", "ReleaseAfterPressOnAnother", {"otherLD", "LU"}, false, 0, 0, 0, 0, 1},
        SequenceCase{"button", "RightClick", {"RD", "RU"}, false, 0, 1, 0, 0, 2},
        SequenceCase{"button", "Grayed", {"LD", "LU", "RD", "RU"}, true, 0, 0, 0, 0, 0},
        // The close box returns at once after its click: no event routine for the release.
        SequenceCase{"close", "ReleaseInside", {"LD", "LU"}, false, 1, 0, 2, 1, 1},
        SequenceCase{"close", "ReleaseOutside", {"LD", "LUout"}, false, 0, 0, 2, 0, 2},
        SequenceCase{
            "close", "ReleaseAfterPressOnAnother", {"otherLD", "LU"}, false, 0, 0, 0, 0, 1},
        SequenceCase{"close", "RightClick", {"RD", "RU"}, false, 0, 1, 0, 0, 2},
        SequenceCase{"close", "Grayed", {"LD", "LU", "RD", "RU"}, true, 0, 0, 0, 0, 0},
        // The toggle acts on the press; the base handling then redraws the whole screen.
        SequenceCase{"tool", "ReleaseInside", {"LD", "LU"}, false, 1, 0, 2, 1, 2},
        SequenceCase{"tool", "ReleaseOutside", {"LD", "LUout"}, false, 1, 0, 2, 1, 2},
        SequenceCase{"tool", "ReleaseAfterPressOnAnother", {"otherLD", "LU"}, false, 0, 0, 0, 0, 1},
        SequenceCase{"tool", "RightClick", {"RD", "RU"}, false, 0, 1, 0, 0, 2},
        SequenceCase{"tool", "Grayed", {"LD", "LU", "RD", "RU"}, true, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) {
      // Gives names such as close_RightClick. They must be unique and hold only letters, digits
      // and underscores, so a new row's name cannot contain spaces.
      return std::string(info.param.widget) + "_" + info.param.name;
    });

TEST_F(Buttons, PicturesFollowTheStateAndSizeTheButton) {
  // Starts at 30 x 30, unlike the 60 x 20 up picture, so that the resizing below can be seen.
  aButton* button = make<aButton>(10, 10, 30, 30, panel());
  EXPECT_EQ(button->backColor(), 0);
  ASSERT_EQ(button->setDownPicture(17), 0);
  // The down picture changes nothing else.
  EXPECT_EQ(button->width(), 30);
  EXPECT_EQ(button->backColor(), 0);
  // The up picture alone sets the size, and it moves the back colour from 0 to 255, which the
  // grayed check at the end relies on.
  ASSERT_EQ(button->setUpPicture(16), 0);
  EXPECT_EQ(button->width(), 60);
  EXPECT_EQ(button->height(), 20);
  EXPECT_EQ(button->backColor(), 255);
  // portBytes reads through the pointer, so a missing picture has to end the test here.
  ASSERT_NE(button->getUpPicture(), nullptr);
  ASSERT_NE(button->getDownPicture(), nullptr);
  const std::vector<uint8_t> up = portBytes(button->getUpPicture());
  const std::vector<uint8_t> down = portBytes(button->getDownPicture());
  // If both pictures held the same pixels, the comparisons below could not tell one state from the
  // other.
  ASSERT_NE(up, down);

  button->draw();
  EXPECT_EQ(portBytes(button->port()), up);

  // Pressed only while the button holds the capture and the pointer is over it.
  guiInput.grab = button;
  button->draw();
  EXPECT_EQ(portBytes(button->port()), up);
  guiInput.hover = button;
  button->draw();
  EXPECT_EQ(portBytes(button->port()), down);
  guiInput.hover = nullptr;
  button->draw();
  EXPECT_EQ(portBytes(button->port()), up);
  guiInput.grab = nullptr;

  // Grayed without a gray picture: the back colour (none) covers frame and all.
  button->grayed = -1;
  button->draw();
  // 60 x 20 gives 1200 bytes, all in the back colour 255 that came with the up picture.
  EXPECT_EQ(portBytes(button->port()), std::vector<uint8_t>(60 * 20, 255));
}

TEST_F(Buttons, APictureThatCannotBeLoadedLeavesTheButtonAsItWas) {
  guitest::TempFolder folder;
  // artPath is a global that other tests use as well, so its value is kept here and put back at
  // the end.
  const std::string savedArtPath = artPath;
  const std::string prefix = folder.path.string() + "/";
  // strcpy checks no size; strictly less leaves one byte for the terminating zero.
  ASSERT_LT(prefix.size(), guiPathSize);
  std::strcpy(artPath, prefix.c_str());
  // A 3 x 2 picture, and one cut short inside its pixels.
  std::vector<uint8_t> tga(portTgaPixelOffset + 6, 0);
  // In a TGA header bytes 12 and 14 are the low bytes of width and height. The high bytes stay 0,
  // so the picture is 3 x 2 with 6 pixels of one byte.
  tga[12] = 3;
  tga[14] = 2;
  for (int i = 0; i < 6; ++i)
    tga[portTgaPixelOffset + i] = uint8_t(40 + i);
  folder.write("pic.tga", tga);
  // Keeps 4 of the 6 pixels while the header still promises 3 x 2, so the loader runs out of data
  // inside the picture.
  tga.resize(portTgaPixelOffset + 4);
  folder.write("short.tga", tga);

  aButton* button = make<aButton>(10, 10, 30, 30, panel());
  struct Case {
    const char* file;
    int32_t packet;
  };
  // Three ways to fail: no such file, a file that ends early, and a packet number without a
  // picture. A null file name selects the overload that takes the number.
  for (const Case& c : {Case{"missing.tga", 0}, Case{"short.tga", 0}, Case{nullptr, 999}}) {
    SCOPED_TRACE(c.file != nullptr ? c.file : "packet 999");
    const int32_t status =
        c.file != nullptr ? button->setUpPicture(c.file) : button->setUpPicture(c.packet);
    EXPECT_EQ(status, aButtonNoPicture);
    EXPECT_EQ(button->getUpPicture(), nullptr);
    EXPECT_EQ(button->width(), 30);
    EXPECT_EQ(button->height(), 30);
    EXPECT_EQ(button->backColor(), 0);
    // The gray picture is asked for by name in all three rounds; the packet round, which has no
    // name, uses the missing file.
    EXPECT_EQ(button->setGrayPicture(c.file != nullptr ? c.file : "missing.tga"), aButtonNoPicture);
    EXPECT_EQ(button->width(), 30);
  }
  // Without a picture the back colour shows over the whole button.
  button->draw();
  EXPECT_EQ(portBytes(button->port()), std::vector<uint8_t>(30 * 30, 0));

  // A picture that is there replaces a failed one.
  ASSERT_EQ(button->setUpPicture("pic.tga"), 0);
  EXPECT_EQ(button->width(), 3);
  EXPECT_EQ(button->height(), 2);
  button->draw();
  // The pixels arrive in the order of the file: 40, 41, 42 in the first row and 43, 44, 45 in the
  // second.
  EXPECT_EQ(portBytes(button->port()), (std::vector<uint8_t>{40, 41, 42, 43, 44, 45}));
  std::strcpy(artPath, savedArtPath.c_str());
}

TEST_F(Buttons, ToolButtonPressedTwiceIsBackInItsFirstState) {
  auto* tool = make<aToolButton>(10, 10, 20, 20, panel());
  tool->callback()->setExec(countClick);
  tool->draw();
  // Index 21 is the pixel at (1, 1) of a button 20 wide, one step inside the outer edge.
  const uint8_t raised = tool->ptr()[1 * 20 + 1];
  std::vector<int32_t> states;
  std::vector<uint8_t> corners;
  for (int press = 0; press < 2; ++press) {
    deliver(tool, aEventLeftDown, 115, 115);
    deliver(tool, aEventLeftUp, 115, 115);
    // Read after the release, so this is the state that stays: 1 after the first press and 0 after
    // the second.
    states.push_back(tool->pushed);
    corners.push_back(tool->ptr()[1 * 20 + 1]);
  }
  EXPECT_EQ(states, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(clicks, 2);
  // The inner top-left ring is light when up and dark when pushed.
  EXPECT_EQ(raised, 12);
  EXPECT_EQ(corners, (std::vector<uint8_t>{4, 12}));
}

class Spinners : public Buttons {
protected:
  void SetUp() override {
    // The screen and the art come first; the clock and the hooks are replaced before the manager
    // exists, so its Init already meets the fakes.
    Buttons::SetUp();
    setGuiClock(fakeClock);
    // The stubs report success and register nothing, so in these tests the timers advance only
    // when runUntil calls TimerCallback.
    guiHooks.addFrameCallback = [](void (*)()) { return int32_t(0); };
    guiHooks.removeFrameCallback = [](void (*)()) { return int32_t(0); };
    manager = new aTimerManager;
    ASSERT_EQ(manager->Init(), 0);
    guiTimerManager = manager;
  }
  void TearDown() override {
    // The base clean-up runs while the manager and the fake clock are still there. The global
    // pointer is then cleared before the delete, so it never points at freed memory.
    Buttons::TearDown();
    guiTimerManager = nullptr;
    delete manager;
    setGuiClock(nullptr);
  }

  // The parent has to be set before init, which raises a failure without one. The size passed is 0
  // x 0, yet the spinner ends up 10 x 20. With the panel at (100, 100) it covers 105..114 by
  // 105..124, the up arrow in the upper ten rows and the down arrow below.
  aSpinner* spinner(Recorder* parent) {
    auto* s = new aSpinner;
    made.push_back(s);
    s->setParent(parent);
    EXPECT_EQ(s->init(5, 5, 0, 0), 0);
    parent->addChild(s);
    return s;
  }

  // Moves one millisecond at a time and runs the timers after each step, so a message carries the
  // time it was due and not the end of a large jump. Does nothing if the clock has already reached
  // the end.
  void runUntil(int64_t end) {
    while (clockNow < end) {
      ++clockNow;
      TimerCallback();
    }
  }

  aTimerManager* manager = nullptr;
};

TEST_F(Spinners, BuildsTwoArrowsThatPostToTheParent) {
  Recorder* parent = panel();
  aSpinner* s = spinner(parent);
  ASSERT_NE(s->upButton(), nullptr);
  ASSERT_NE(s->downButton(), nullptr);
  EXPECT_EQ(s->width(), 10);
  EXPECT_EQ(s->height(), 20);
  EXPECT_EQ(s->upButton()->parent(), s);
  EXPECT_EQ(s->upButton()->y(), 0);
  EXPECT_EQ(s->downButton()->y(), 10);
  // The frame is in screen coordinates: 100 for the panel, 5 for the spinner and 10 for the
  // arrow's place in it make 115.
  EXPECT_EQ(s->downButton()->frame()->y0, 115);

  deliver(s->downButton(), aEventLeftDown, 105, 115);
  deliver(s->downButton(), aEventLeftUp, 105, 115);
  deliver(s->upButton(), aEventLeftDown, 105, 105);
  deliver(s->upButton(), aEventLeftUp, 105, 105);
  // The clock stands still here, so no auto-repeat can add to the list: one message for each press
  // and release pair, in the order clicked.
  EXPECT_EQ(parent->messages, (std::vector<int32_t>{aMessageSpinnerDown, aMessageSpinnerUp}));
  EXPECT_EQ(manager->count(), 0);
}

TEST_F(Spinners, HeldArrowStepsAtThePressThenAfterOneAndAQuarterSecondsThenEveryQuarter) {
  Recorder* parent = panel();
  aSpinner* s = spinner(parent);
  deliver(s->upButton(), aEventLeftDown, 105, 105);
  EXPECT_EQ(s->upButton()->pushed, -1);
  EXPECT_EQ(guiInput.grab, s->upButton());
  // Steps are expected at 0, 1250 and 1500. The next would come at 1750, so stopping at 1600
  // leaves exactly three.
  runUntil(1600);
  ASSERT_EQ(parent->times.size(), 3u);
  EXPECT_EQ(parent->times[0], 0);
  EXPECT_NEAR(double(parent->times[1]), 1250.0, 5.0);
  EXPECT_NEAR(double(parent->times[2]), 1500.0, 5.0);

  deliver(s->upButton(), aEventLeftUp, 105, 105);
  EXPECT_EQ(s->upButton()->pushed, 0);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(manager->count(), 0);
  // Another 2400 ms would bring many more steps if the release had left the repeat timer running.
  runUntil(4000);
  EXPECT_EQ(parent->times.size(), 3u);
}

TEST_F(Spinners, InitWithoutParentIsFatal) {
  auto* s = new aSpinner;
  // Handed to the fixture before the init that fails.
  made.push_back(s);
  try {
    s->init(0, 0, 10, 10);
    // Reached only if init returns normally, since the expected failure arrives as an exception.
    FAIL() << "no failure raised";
  } catch (const FailureRaised& failure) {
    EXPECT_NE(std::string(failure.what()).find("set the parent before the init"),
              std::string::npos);
  }
}

// The callback takes no argument, so the test names its victim here before the click. deleteLater
// is used because the callback runs inside the victim's own handler or that of its child.
aObject* doomed = nullptr;
void deleteDoomed() { doomed->deleteLater(); }

// A dialog that owns its button, as the message box does.
class Dialog : public aObject {
public:
  // The call is qualified because virtual dispatch inside a destructor stops at this class anyway.
  // It may follow an earlier destroy: the button pointer is null by then and the block is skipped.
  ~Dialog() override { Dialog::destroy(); }
  void destroy() override {
    if (button != nullptr) {
      button->destroy();
      delete button;
      button = nullptr;
    }
    aObject::destroy();
  }
  aButton* button = nullptr;
};

struct DeletionCase {
  const char* widget;
  // True sends the event through aDeliverEvent, false calls handleEvent directly; the button must
  // be gone after either.
  bool throughDelivery;
};

class ButtonDeletion : public Buttons, public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(ButtonDeletion, ClickThatDeletesTheButtonLeavesNothingBehind) {
  const DeletionCase& c = GetParam();
  const std::string widget = c.widget;
  aButton* button = nullptr;
  if (widget == "button")
    button = new aButton;
  else if (widget == "close")
    button = new aCloseButton;
  else
    button = new aToolButton;
  ASSERT_EQ(button->init(10, 10, 40, 20), 0);
  // The button is not put in the fixture's made list, since the click itself deletes it.
  panel()->addChild(button);
  button->callback()->setExec(deleteDoomed);
  button->setEventRoutine(countRoutine);
  doomed = button;
  for (int32_t type : {aEventLeftDown, aEventLeftUp}) {
    // The toggle runs its callback on the press, so it can be gone before the release. isLive is
    // asked about the pointer alone, and the loop ends before a deleted object is used.
    if (!aObject::isLive(button))
      break;
    aEvent event = mouse(type, 115, 115);
    if (c.throughDelivery)
      aDeliverEvent(button, &event);
    else
      button->handleEvent(&event);
  }
  EXPECT_FALSE(aObject::isLive(button));
  // A capture still pointing at the deleted button would send later mouse events to freed memory.
  EXPECT_EQ(guiInput.grab, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ButtonDeletion,
                         ::testing::Values(DeletionCase{"button", true},
                                           DeletionCase{"button", false},
                                           DeletionCase{"close", true},
                                           DeletionCase{"close", false}, DeletionCase{"tool", true},
                                           DeletionCase{"tool", false}),
                         [](const ::testing::TestParamInfo<DeletionCase>& info) {
                           return std::string(info.param.widget) +
                                  (info.param.throughDelivery ? "_Delivered" : "_Direct");
                         });

TEST_F(Buttons, ClickThatDeletesItsDialogWaitsForTheHandlerToReturn) {
  auto* dialog = new Dialog;
  ASSERT_EQ(dialog->init(50, 50, 100, 60), 0);
  screenWindow->addChild(dialog);
  dialog->button = new aButton;
  ASSERT_EQ(dialog->button->init(10, 10, 40, 20), 0);
  dialog->addChild(dialog->button);
  dialog->button->callback()->setExec(deleteDoomed);
  dialog->button->setEventRoutine(countRoutine);
  doomed = dialog;
  // Kept apart because dialog->button cannot be read once the dialog is gone.
  aButton* button = dialog->button;
  // The button covers 60..99 by 60..79 on the screen (50 + 10 in each direction), so (65, 65) is
  // inside.
  deliver(button, aEventLeftDown, 65, 65);
  deliver(button, aEventLeftUp, 65, 65);
  EXPECT_FALSE(aObject::isLive(dialog));
  EXPECT_FALSE(aObject::isLive(button));
  // The button finished its handling, event routine included, before the dialog went.
  EXPECT_EQ(routineCalls, 2);
  // The dialog must also have left its parent's list, because screenWindow lives on and would
  // otherwise keep a dangling child.
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
}

} // namespace
