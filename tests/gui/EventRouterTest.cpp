// Input routing: who receives an event (focus, capture, results screen, modal, the object under
// the pointer), hover bookkeeping, the hot keys, the typed words, the mouse poll, message
// translation, direct messages and the view scrolling.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gui/EventRouter.h"
#include "gui/EventRouterKeys.h"
#include "gui/GuiClock.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "platform/Input.h"
#include "support/FailureCapture.h"
#include "support/GuiFixture.h"

namespace {

using guitest::screenH;
using guitest::screenW;

// Everything the objects and the hooks were asked, in order.
std::vector<std::string> journal;

// Test double for the objects of the screen. Each event or hover call becomes one text line in
// journal, so a test can compare who was asked, and in which order, with a list of strings.
class Recorder : public aObject {
public:
  std::string name;
  void handleEvent(aEvent* event) override {
    // An entry is the name, a colon and the event type, as in "A:1". The colon matters: effects()
    // and the typed word test use it to tell deliveries from hook calls, so hook entries other
    // than the interface's must not contain one.
    std::string entry = name + ":" + std::to_string(event->eventType);
    // A focus change also records data1, so "F:30.8" shows that F was told with the value 8 and
    // not just that it was told something.
    if (event->eventType == aEventTextFocus)
      entry += "." + std::to_string(event->data1);
    // The entry is written before the base class runs, so anything the base handler sets off comes
    // later in the journal than the event that caused it.
    journal.push_back(entry);
    // A copy is kept because the router's event is gone once the call returns. It is taken before
    // the base class can change the event, so tests see the fields as they were delivered.
    lastEvent = *event;
    aObject::handleEvent(event);
  }
  // Hover calls are written in the same journal as events, which lets a test check that leaving
  // one object comes before entering the next.
  void enter() override { journal.push_back(name + ":enter"); }
  void leave() override { journal.push_back(name + ":leave"); }
  aEvent lastEvent;
};

// The mission and application as the hooks show them.
struct World {
  // The tests use -1 for no scenario and 0 for a scenario whose first frame has not come. The
  // interface is expected to receive events from 1 upward.
  int32_t turn = -1;
  bool multiplayer = false;
  bool pastStartUp = false;
  aObject* results = nullptr;
  bool interfaceExists = true;
  bool movie = false;
  // Read through fakeClock(), so it counts only in a test that has called setGuiClock(). Others
  // may leave it alone.
  int64_t clock = 1000;
  // Handed out as a whole by the scrollState hook, so a test sets up camera, speeds and directions
  // here before it calls ScrollScreen().
  aScrollState scroll;
  bool interfacePresent = false;
};
// Shared by the hooks, which capture nothing and so can reach only variables of this scope. SetUp
// replaces it for every test.
World world;

// Connects the router to world and journal: hooks that ask something answer from world, and hooks
// that do something leave a word in journal. A test may replace single hooks afterwards, as SetUp
// runs this again for the next one.
void installHooks() {
  // Starting from an empty table removes hooks an earlier test put in, such as loadString or
  // makeMessageBox, which are not assigned below.
  guiHooks = aGuiHooks{};
  guiHooks.scenarioTurn = [] { return world.turn; };
  guiHooks.scenarioPastStartUp = [] { return world.pastStartUp; };
  guiHooks.multiplayerGame = [] { return world.multiplayer; };
  guiHooks.resultsScreen = [] { return world.results; };
  guiHooks.interfaceEvent = [](aEvent* e) {
    journal.push_back("iface:" + std::to_string(e->eventType));
  };
  guiHooks.endMission = [] { journal.push_back("end"); };
  guiHooks.setScenarioResult = [](uint32_t r) { journal.push_back("result=" + std::to_string(r)); };
  guiHooks.clearScenarioStartUp = [] { journal.push_back("startup"); };
  guiHooks.disableHomeTeamTargets = [] { journal.push_back("disable"); };
  guiHooks.killHomeTeamTargets = [] { journal.push_back("kill"); };
  guiHooks.healAll = [] { journal.push_back("heal"); };
  guiHooks.deadEye = [] { journal.push_back("deadeye"); };
  guiHooks.revealAll = [] { journal.push_back("reveal"); };
  guiHooks.playAnnouncer = [](int32_t s) { journal.push_back("announce=" + std::to_string(s)); };
  guiHooks.moviePlaying = [] { return world.movie; };
  guiHooks.gammaCorrectCurrentPalette = [] { journal.push_back("gamma"); };
  guiHooks.userBreak = [] { journal.push_back("break"); };
  guiHooks.beep = [] { journal.push_back("beep"); };
  // Fills in the state in any case and reports separately whether the interface is there. With
  // false the state must be ignored, which NoScrollingWhilePausedEarlyOrWithoutTheInterface relies
  // on.
  guiHooks.scrollState = [](aScrollState* s) {
    *s = world.scroll;
    return world.interfacePresent;
  };
  guiHooks.scrollView = [](int32_t dx, int32_t dy) {
    journal.push_back("view " + std::to_string(dx) + "," + std::to_string(dy));
  };
  guiHooks.scrollTacticalMap = [](int32_t dx, int32_t dy) {
    journal.push_back("map " + std::to_string(dx) + "," + std::to_string(dy));
  };
}

// The router keeps its state in globals that outlive a test, so they are put back before each test
// and also before each hot key case. A new global that tests can change belongs here too, or one
// case will show up in the next.
void resetSwitches() {
  leftMouseButtonDown = 0;
  rightMouseButtonDown = 0;
  // No pointer position equals -1, so the first CheckMouse() after a reset reports a move. A test
  // that wants button events alone must set the old position itself.
  oldMouseX = -1;
  oldMouseY = -1;
  keySetting = 0;
  std::memset(CheatKey, 0, sizeof CheatKey);
  CheatPointer = 0;
  // Nonzero means active. With 0 the router is expected to drop input, so leaving this at 0 would
  // silence every test that goes through translateMessage().
  applicationActive = -1;
  cheatsOn = 0;
  gamePaused = 0;
  gameAsked = 0;
  EventsToMissionResultsScreen = 0;
  featureScreen = nullptr;
  featureScreenDone = 0;
  forceGatesClosed = 0;
  CantTouchThis = 0;
  BunnyStrikesOn = 0;
  drawTerrainGrid = 0;
  displayProfileData = 0;
  lockFrameRate = 0;
  TolvanFramerate = 0;
  versionDialog = nullptr;
  // The pointer scrolls the view when it lies outside this rectangle: x = 0 is left of 1 and so
  // scrolls left, while x = 300 is inside and does not.
  scrollRect = RECT{1, 1, screenW - 4, screenH - 4};
  scrollWait = 0;
}

// Takes the injected events through the input service, as the main loop does, and hands
// every message to the router.
void pump() {
  InputMessage m;
  // Runs until the queue is empty, so when pump() returns, everything injected before has been
  // routed and the journal can be compared at once.
  while (inputNextMessage(&m))
    translateMessage(nullptr, m.message, m.wParam, m.lParam);
}

// Holds or lets go of Ctrl and Alt without routing anything.
void holdModifiers(bool ctrl, bool alt) {
  // Without the reset, a modifier held for the case before would still count as held in this one.
  inputReset();
  if (ctrl)
    inputInjectKey("Left Ctrl", true);
  if (alt)
    inputInjectKey("Left Alt", true);
  InputMessage m;
  // The key presses are taken out and thrown away. Left in the queue, they would be routed by a
  // later pump() and add entries to the journal.
  while (inputNextMessage(&m)) {
  }
}

// Screen with: button A, field F, dialog D with its OK button, button B beside A; the
// results screen R with its child RC lives outside the tree.
class Router : public guitest::GuiFixture {
protected:
  void SetUp() override {
    // A fatal failure inside openScreen() would otherwise end only that function, and the set-up
    // would go on without a screen.
    ASSERT_NO_FATAL_FAILURE(openScreen());
    world = World{};
    journal.clear();
    installHooks();
    resetSwitches();
    inputReset();
    AG_mouseX = 0;
    AG_mouseY = 0;
    screenWindow = make("screen", 0, 0, screenW, screenH, nullptr);
    screenWindow->setDepth(-100);
    // A ends at x = 59 and B begins at x = 60, so a pointer moving from one to the other crosses
    // no gap in which the screen window would be the object under it.
    make("A", 10, 10, 50, 20, screenWindow);
    make("B", 60, 10, 50, 20, screenWindow);
    make("F", 100, 50, 80, 20, screenWindow);
    make("D", 200, 100, 200, 150, screenWindow);
    // Positions are relative to the parent: 10, 10 inside D at 200, 100 puts the button at 210,
    // 110 on the screen. D must be made first, as it is looked up by name here.
    make("OK", 10, 10, 40, 20, objects["D"]);
    // Without a parent the results screen cannot be found by a search from screenWindow. An event
    // reaches it only when the router turns to it on purpose.
    make("R", 300, 300, 100, 100, nullptr);
    make("RC", 10, 10, 20, 20, objects["R"]);
  }

  void TearDown() override {
    GuiFixture::TearDown();
    inputReset();
    // Takes fakeClock() out again, so that a later test does not run on a clock that stands still.
    setGuiClock(nullptr);
  }

  // Creates a Recorder, hangs it under the parent if there is one, and files it under its name for
  // named() and the expected lists. Names must be unique within a test, since a second object of
  // the same name would take over the map entry.
  Recorder* make(const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h,
                 aObject* parent) {
    auto* object = new Recorder;
    EXPECT_EQ(object->init(x, y, w, h), 0);
    object->name = name;
    if (parent != nullptr)
      parent->addChild(object);
    objects[name] = object;
    return keep(object);
  }

  // The empty name stands for nobody. A misspelt name also gives null, because the map adds an
  // empty entry for it, so a typing error in a case table looks like an owner that was not set.
  aObject* named(const std::string& name) { return name.empty() ? nullptr : objects[name]; }

  std::map<std::string, Recorder*> objects;
};

// Builds an event for handleEvent() directly, without the input service. Modifier and button
// fields keep their defaults, so a test that needs them sets them afterwards.
aEvent eventAt(int32_t type, int32_t x, int32_t y, uint8_t key = 0) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  event.keyCode = key;
  return event;
}

// One row of the decision table. The owners are given by name, with "" for none, because the
// objects do not exist until SetUp has run for the test. An empty expected list means that nobody
// may receive the event.
struct RouteCase {
  const char* name;
  const char* focus;
  const char* grab;
  bool results;
  const char* modal;
  int32_t turn;
  int32_t type;
  uint8_t key;
  int32_t x;
  int32_t y;
  std::vector<std::string> expected;
};

TEST_F(Router, DecisionTableChoosesTheReceiver) {
  // A at (10..59, 10..29), F at (100.., 50..), OK at (210..249, 110..129), RC at (310.., 310..).
  const RouteCase cases[] = {
      {"none: object under the pointer", "", "", false, "", -1, aEventLeftDown, 0, 20, 20, {"A:1"}},
      {"none: keys go under the pointer too",
       "",
       "",
       false,
       "",
       -1,
       aEventKeyUp,
       'X',
       20,
       20,
       {"A:8"}},
      {"the screen window when nothing else is there",
       "",
       "",
       false,
       "",
       -1,
       aEventLeftDown,
       0,
       5,
       470,
       {"screen:1"}},
      {"focus takes keys", "F", "", false, "", -1, aEventKeyDown, 'X', 20, 20, {"F:9"}},
      {"focus takes characters", "F", "", false, "", -1, aEventChar, 'x', 20, 20, {"F:10"}},
      {"focus does not take the mouse", "F", "", false, "", -1, aEventRightUp, 0, 20, 20, {"A:6"}},
      {"a click elsewhere releases the focus first",
       "F",
       "",
       false,
       "",
       -1,
       aEventLeftDown,
       0,
       20,
       20,
       {"F:30.8", "A:1"}},
      {"a click on the holder keeps the focus",
       "F",
       "",
       false,
       "",
       -1,
       aEventLeftDown,
       0,
       110,
       55,
       {"F:1"}},
      {"capture takes the mouse", "", "D", false, "", -1, aEventLeftDown, 0, 20, 20, {"D:1"}},
      {"capture takes keys without focus",
       "",
       "D",
       false,
       "",
       -1,
       aEventKeyUp,
       'X',
       20,
       20,
       {"D:8"}},
      {"focus beats capture for keys", "F", "D", false, "", -1, aEventKeyUp, 'X', 20, 20, {"F:8"}},
      {"results screen: Esc character to itself",
       "",
       "",
       true,
       "",
       -1,
       aEventChar,
       27,
       20,
       20,
       {"R:10"}},
      {"results screen: events under the point",
       "",
       "",
       true,
       "",
       -1,
       aEventLeftDown,
       0,
       315,
       315,
       {"RC:1"}},
      {"results screen: outside it nothing", "", "", true, "", -1, aEventLeftDown, 0, 20, 20, {}},
      {"modal: click outside dropped", "", "", false, "D", -1, aEventLeftDown, 0, 20, 20, {}},
      {"modal: click on a descendant",
       "",
       "",
       false,
       "D",
       -1,
       aEventLeftDown,
       0,
       215,
       115,
       {"OK:1"}},
      {"modal: a key still reaches the interface",
       "",
       "",
       false,
       "D",
       7,
       aEventKeyDown,
       'X',
       20,
       20,
       {"iface:9"}},
      {"modal: capture lifts it", "", "A", false, "D", -1, aEventLeftDown, 0, 300, 300, {"A:1"}},
      {"playing: keys to the interface first",
       "",
       "",
       false,
       "",
       3,
       aEventKeyUp,
       'X',
       20,
       20,
       {"iface:8", "A:8"}},
      {"playing: not with a focus holder",
       "F",
       "",
       false,
       "",
       3,
       aEventKeyUp,
       'X',
       20,
       20,
       {"F:8"}},
      {"playing: not while the results screen takes input",
       "",
       "",
       true,
       "",
       3,
       aEventKeyUp,
       'X',
       315,
       315,
       {"RC:8"}},
      {"turn 0: no interface yet", "", "", false, "", 0, aEventKeyUp, 'X', 20, 20, {"A:8"}},
      {"playing: characters are not the interface's",
       "",
       "",
       false,
       "",
       3,
       aEventChar,
       'x',
       20,
       20,
       {"A:10"}},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Routing changes the owners itself, for example when a click elsewhere releases the focus, so
    // each row starts without any and sets only its own.
    guiInput = aInputOwners{};
    guiInput.textFocus = named(c.focus);
    guiInput.grab = named(c.grab);
    guiInput.modal = named(c.modal);
    // The screen is offered in every row, even where it should not take input. This shows that
    // EventsToMissionResultsScreen makes the decision and not the mere presence of the screen.
    world.results = objects["R"];
    EventsToMissionResultsScreen = c.results ? 1 : 0;
    world.turn = c.turn;
    journal.clear();
    aEvent event = eventAt(c.type, c.x, c.y, c.key);
    handleEvent(&event);
    EXPECT_EQ(journal, c.expected);
  }
}

// The values 5120 and 9216 are handled like the timer: the interface gets them while the turn is
// above 0, and otherwise they vanish instead of falling through to the object at 20, 20.
TEST_F(Router, TimersAndApplicationMessagesGoOnlyToThePlayingInterface) {
  const std::pair<int32_t, int32_t> cases[] = {
      {aEventTimer, 3}, {5120, 3}, {9216, 3}, {aEventTimer, 0}, {5120, -1}};
  for (const auto& [type, turn] : cases) {
    world.turn = turn;
    journal.clear();
    aEvent event = eventAt(type, 20, 20);
    handleEvent(&event);
    if (turn > 0)
      EXPECT_EQ(journal, std::vector<std::string>{"iface:" + std::to_string(type)});
    else
      EXPECT_TRUE(journal.empty()) << type;
  }
  // Above the interface's range the message is routed like any other event.
  aEvent event = eventAt(9217, 20, 20);
  // The turn is still -1 from the last pair, so no interface entry can come first and A, under the
  // pointer, is the receiver.
  handleEvent(&event);
  EXPECT_EQ(journal.back(), "A:9217");
}

TEST_F(Router, TheTargetIsSetAndNothingRoutesWithoutAScreen) {
  aEvent event = eventAt(aEventLeftDown, 20, 20);
  handleEvent(&event);
  // The router writes the chosen receiver into the caller's event, so the event is changed by the
  // call.
  EXPECT_EQ(event.eventTarget, objects["A"]);
  screenWindow = nullptr;
  journal.clear();
  handleEvent(&event);
  EXPECT_TRUE(journal.empty());
  // Put back by hand, since the fixture's teardown runs after this test body.
  screenWindow = objects["screen"];
}

TEST_F(Router, MovingBetweenButtonsLeavesTheFirstThenEntersTheSecondOnce) {
  // Two points lie in A and two in B. The second point of each pair must give a plain move without
  // another enter, which is what "once" stands for.
  for (const auto& [x, y] : {std::pair{20, 20}, {25, 22}, {70, 20}, {80, 25}}) {
    aEvent event = eventAt(aEventMouseMove, x, y);
    handleEvent(&event);
  }
  const std::vector<std::string> want = {"A:enter", "A:7", "A:7", "A:leave",
                                         "B:enter", "B:7", "B:7"};
  EXPECT_EQ(journal, want);
  EXPECT_EQ(guiInput.hover, objects["B"]);
  // Under the capture the hover stands still.
  guiInput.grab = objects["D"];
  journal.clear();
  // The point lies over A while D holds the capture: D gets the move, A is not entered and B is
  // not left.
  aEvent event = eventAt(aEventMouseMove, 20, 20);
  handleEvent(&event);
  EXPECT_EQ(journal, std::vector<std::string>{"D:7"});
  EXPECT_EQ(guiInput.hover, objects["B"]);
}

TEST_F(Router, AnObjectDeletedOnTheWayIsNotDelivered) {
  // A hook cannot capture the test's objects, so the object to delete is passed through
  // guiInput.hover. The new hook also writes nothing, which is why the journal must stay empty
  // altogether.
  guiHooks.interfaceEvent = [](aEvent*) {
    // The interface closes the window the key was meant for.
    delete guiInput.hover;
  };
  guiInput.hover = objects["A"];
  world.turn = 4;
  aEvent event = eventAt(aEventKeyUp, 20, 20, 'X');
  // While playing, a key goes to the interface first and then to A under the pointer. A is deleted
  // in between, so the router has to check that its receiver still lives after the interface
  // returns.
  handleEvent(&event);
  EXPECT_FALSE(aObject::isLive(objects["A"]));
  EXPECT_TRUE(journal.empty());
}

// One key press with the state around it. The expected text is in the form that effects() builds:
// hook words in the order of the calls, then changed switches in the fixed order of that function.
struct HotKeyCase {
  const char* name;
  uint8_t key;
  bool ctrl;
  bool alt;
  bool cheats;
  int32_t turn;
  bool multiplayer;
  bool paused;
  bool asked;
  std::string expected;
};

// What a key-down did, in a few words.
std::string effects(int32_t pausedBefore, int32_t askedBefore) {
  std::string out;
  const auto add = [&](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
  for (const std::string& entry : journal)
    if (entry.find(':') == std::string::npos)
      add(entry);
  if (gamePaused != pausedBefore)
    add("paused=" + std::to_string(gamePaused));
  if (gameAsked != askedBefore)
    add("asked=" + std::to_string(gameAsked));
  if (forceGatesClosed != 0)
    add("gates");
  if (drawTerrainGrid != 0)
    add("grid");
  if (displayProfileData != 0)
    add("profile=" + std::to_string(displayProfileData));
  if (lockFrameRate != 0)
    add("lock");
  if (keySetting != 0)
    add(std::string("key=") + char(keySetting));
  return out;
}

TEST_F(Router, HotKeysActOnlyUnderTheirConditions) {
  const HotKeyCase cases[] = {
      {"Enter ends a paused mission", 13, false, false, false, 9, false, true, false,
       "end paused=0"},
      {"Enter when asked loses it", 13, false, false, false, 9, true, false, true,
       "end result=3 asked=0"},
      {"Enter while playing does nothing", 13, false, false, false, 9, false, false, false, ""},
      {"Enter with Ctrl does nothing", 13, true, false, false, 9, false, true, false, ""},
      {"Enter with Alt does nothing", 13, false, true, false, 9, false, true, false, ""},
      {"Enter without a scenario does nothing", 13, false, false, false, -1, false, true, false,
       ""},
      {"Pause pauses", 19, false, false, false, 9, false, false, false, "paused=1"},
      {"Pause resumes", 19, false, false, false, 9, false, true, false, "paused=0"},
      {"Pause in a multiplayer game", 19, false, false, false, 9, true, false, false, ""},
      {"Pause before the first frame", 19, false, false, false, 0, false, false, false, ""},
      {"Alt+Pause also breaks", 19, false, true, false, 9, false, false, false, "break paused=1"},
      {"Alt+Pause breaks without a scenario", 19, false, true, false, -1, false, false, false,
       "break"},
      {"Esc pauses a single-player game", 27, false, false, false, 30, false, false, false,
       "paused=1"},
      {"Esc asks in a multiplayer game", 27, false, false, false, 30, true, false, false,
       "asked=1"},
      {"Ctrl+Alt+D", 'D', true, true, true, 9, false, false, false, "disable"},
      {"Ctrl+Alt+D without cheats", 'D', true, true, false, 9, false, false, false, ""},
      {"Ctrl+Alt+D in a multiplayer game", 'D', true, true, true, 9, true, false, false, ""},
      {"Ctrl+Alt+G closes the gates and nothing else", 'G', true, true, true, 9, false, false,
       false, "gates"},
      {"Ctrl+Alt+K", 'K', true, true, true, 9, false, false, false, "kill"},
      {"Ctrl+L", 'L', true, false, true, 9, true, false, false, "grid"},
      {"Ctrl+L without a scenario", 'L', true, false, true, -1, false, false, false, ""},
      {"Ctrl+Alt+P always", 'P', true, true, false, -1, false, false, false, "profile=1"},
      {"Ctrl+Alt+Q", 'Q', true, true, true, 9, false, false, false, "end"},
      {"Ctrl+Alt+Q in a multiplayer game", 'Q', true, true, true, 9, true, false, false, ""},
      {"Ctrl+Alt+S always", 'S', true, true, false, -1, false, false, false, "lock"},
      {"Ctrl+Alt+W wins", 'W', true, true, true, 9, false, false, false, "startup end result=5"},
      {"Ctrl+Z", 'Z', true, false, false, -1, false, false, false, "gamma"},
      {"other keys are remembered", 'X', false, false, false, 9, false, false, false, "key=X"},
      {"letters of hot keys without their modifiers", 'D', false, false, true, 9, false, false,
       false, "key=D"},
      {"Ctrl+Alt with another letter", 'M', true, true, true, 9, false, false, false, "key=M"},
  };
  for (const HotKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetSwitches();
    // Ctrl and Alt are set both here in the input service and in the event below, so the two
    // sources agree whichever one a hot key looks at.
    holdModifiers(c.ctrl, c.alt);
    cheatsOn = c.cheats ? 1 : 0;
    world.turn = c.turn;
    world.multiplayer = c.multiplayer;
    // Esc is held back until the start-up is over. That rule has its own test, so it is switched
    // out of the way here.
    world.pastStartUp = true;
    gamePaused = c.paused ? 1 : 0;
    gameAsked = c.asked ? 1 : 0;
    // The point 5, 470 lies on the bare screen window, away from the buttons and the dialog.
    aEvent event = eventAt(aEventKeyDown, 5, 470, c.key);
    event.ctrlKey = c.ctrl ? 0xFF : 0;
    event.altKey = c.alt ? 0xFF : 0;
    journal.clear();
    handleEvent(&event);
    EXPECT_EQ(effects(c.paused ? 1 : 0, c.asked ? 1 : 0), c.expected);
  }
}

TEST_F(Router, AltPauseWithoutTheErrorReportOnlyPauses) {
  // A hook may be left empty. The router must then skip the break and still carry out the pause
  // that belongs to the same key.
  guiHooks.userBreak = nullptr;
  world.turn = 9;
  holdModifiers(false, true);
  aEvent event = eventAt(aEventKeyDown, 5, 470, vkPause);
  event.altKey = 0xFF;
  handleEvent(&event);
  EXPECT_EQ(gamePaused, 1);
}

TEST_F(Router, CaptureReachesTheInputService) {
  // With all hooks empty, the capture can only have come to the input service from guiGrab()
  // itself.
  guiHooks = aGuiHooks{};
  guiGrab(objects["D"]);
  EXPECT_TRUE(inputMouseCaptured());
  guiRelease();
  EXPECT_FALSE(inputMouseCaptured());
}

TEST_F(Router, EscWaitsForTheStartUpAndAHotKeyStillReachesTheObject) {
  world.turn = 12;
  world.pastStartUp = false;
  aEvent event = eventAt(aEventKeyDown, 20, 20, 27);
  handleEvent(&event);
  EXPECT_EQ(gamePaused, 0);
  world.pastStartUp = true;
  journal.clear();
  handleEvent(&event);
  EXPECT_EQ(gamePaused, 1);
  // Acting on a hot key does not use it up: after the pause the same press still goes to the
  // interface and then to the object under the pointer.
  EXPECT_EQ(journal, (std::vector<std::string>{"iface:9", "A:9"}));
}

TEST_F(Router, ProfileDisplayStepsRoundAndAnyKeyEndsAFeatureScreen) {
  holdModifiers(true, true);
  std::vector<int32_t> steps;
  for (int i = 0; i < 4; ++i) {
    aEvent event = eventAt(aEventKeyDown, 5, 470, 'P');
    handleEvent(&event);
    steps.push_back(displayProfileData);
  }
  // The display counts 0, 1, 2 and back to 0, so the fourth press gives 1 again.
  EXPECT_EQ(steps, (std::vector<int32_t>{1, 2, 0, 1}));
  featureScreen = objects["D"];
  aEvent up = eventAt(aEventKeyUp, 5, 470, 'P');
  // Letting go of a key must not end the feature screen. Otherwise the release of the very key
  // that opened it could close it at once.
  handleEvent(&up);
  EXPECT_EQ(featureScreenDone, 0);
  aEvent down = eventAt(aEventKeyDown, 5, 470, 'Q');
  handleEvent(&down);
  EXPECT_EQ(featureScreenDone, -1);
}

TEST_F(Router, VersionBoxShowsTheVersionTakesTheCaptureAndGoes) {
  // Static, so that the hook below can write to it without a capture.
  static std::string shown;
  // Texts 640 and 641 become the two parts of "1.0" and any other number gives the build text. The
  // expected line therefore also checks which text goes where.
  guiHooks.loadString = [](int32_t number, char* buffer, int32_t size) {
    const char* text = number == 640 ? "1" : number == 641 ? "0" : "RC2 P18";
    std::strncpy(buffer, text, size_t(size));
    return int32_t(std::strlen(buffer));
  };
  // The box is returned without a parent. Adding it to screenWindow and giving it the capture is
  // left to the router, and both are checked below.
  guiHooks.makeMessageBox = [](const char* text) -> aObject* {
    shown = text;
    auto* box = new Recorder;
    box->init(100, 100, 200, 80);
    box->name = "version";
    return box;
  };
  cheatsOn = 1;
  holdModifiers(true, true);
  aEvent event = eventAt(aEventKeyDown, 5, 470, 'V');
  handleEvent(&event);
  EXPECT_EQ(shown, "Release Version: 1.0  Build: RC2 P18");
  ASSERT_NE(versionDialog, nullptr);
  EXPECT_EQ(versionDialog->parent(), screenWindow);
  EXPECT_EQ(guiInput.grab, versionDialog);
  aObject* box = versionDialog;
  // A second box replaces the first.
  guiInput.grab = nullptr;
  // The same key comes again while a box is open. The old box must be deleted, not just forgotten,
  // or it would stay on the screen with nothing pointing to it.
  handleEvent(&event);
  EXPECT_NE(box, versionDialog);
  EXPECT_FALSE(aObject::isLive(box));
  box = versionDialog;
  DestroyVersion();
  EXPECT_FALSE(aObject::isLive(box));
  EXPECT_EQ(versionDialog, nullptr);
  EXPECT_EQ(guiInput.grab, nullptr);
  // Closing when no box is open must do nothing, so callers need not check versionDialog first.
  DestroyVersion();
}

// Types the text as character messages.
void type(const std::string& text) {
  for (char c : text)
    translateMessage(nullptr, msgChar, uint8_t(c), 1);
}

// Reads a word from the router's own table, so the tests need not repeat it. The first byte is the
// length and the characters follow, each stored with typedWordOffset added: a length of 3 means
// that bytes 1 to 3 are read and the offset is taken off each.
std::string storedWord(int32_t index) {
  const uint8_t* word = typedWords[index];
  std::string text;
  for (int32_t i = 0; i < word[0]; ++i)
    text += char(word[i + 1] - typedWordOffset);
  return text;
}

TEST_F(Router, TypedWordsWorkOnlyWithCheatsOnAndIgnoreCase) {
  type(storedWord(0));
  EXPECT_EQ(TolvanFramerate, 0);
  // The position has not moved, so with cheats off the characters are not even collected.
  // Switching cheats on later cannot complete a word typed before.
  EXPECT_EQ(CheatPointer, 0);

  cheatsOn = 1;
  // The letters in front show that a word counts as soon as the last characters match, whatever
  // was typed before it.
  type("xx" + storedWord(0));
  EXPECT_NE(TolvanFramerate, 0);
  std::string upper = storedWord(0);
  for (char& c : upper)
    c = char(std::toupper(uint8_t(c)));
  type(upper);
  // The word is a toggle: the second time, in capitals, it switches the setting off again. Both
  // times beep, hence the count of 2.
  EXPECT_EQ(TolvanFramerate, 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "beep"), 2);
}

TEST_F(Router, TypedWordsOfTheMissionNeedASinglePlayerScenario) {
  cheatsOn = 1;
  // Row i - 1 belongs to word i, because word 0 has its own test above. The table must grow with
  // typedWordCount, or the loop reads past its end.
  const std::vector<std::string> want[] = {
      {"beep", "announce=28", "heal"}, {"beep", "announce=28", "deadeye"}, {"beep", "announce=28"},
      {"beep", "announce=28"},         {"beep", "announce=28", "reveal"},  {"beep", "announce=22"},
  };
  world.turn = 3;
  for (int32_t i = 1; i < typedWordCount; ++i) {
    journal.clear();
    type(storedWord(i));
    std::vector<std::string> got;
    for (const std::string& entry : journal)
      if (entry.find(':') == std::string::npos)
        got.push_back(entry);
    EXPECT_EQ(got, want[i - 1]) << storedWord(i);
  }
  // Words whose rows show no action of their own can only be seen by their switches, so these are
  // checked after all words have been typed.
  EXPECT_NE(CantTouchThis, 0);
  EXPECT_NE(BunnyStrikesOn, 0);

  world.multiplayer = true;
  journal.clear();
  type(storedWord(1));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "heal"), 0);
  // In a multiplayer game the word is still recognised and beeps, but its effect is left out.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "beep"), 1);
}

TEST_F(Router, CheatComparesTheLastTypedCharactersAcrossTheRingsEnd) {
  cheatsOn = 1;
  // Starts three places before the end of the ring, so a word of more than three characters is
  // stored partly at the end and partly at the beginning. The comparison has to follow it round.
  CheatPointer = cheatKeySize - 3;
  type(storedWord(0));
  EXPECT_NE(TolvanFramerate, 0);
  // A match gives -1 and does not clear the ring, so asking again straight after typing still
  // succeeds. An empty word and a null pointer count as no match, although nothing in them
  // differs.
  EXPECT_EQ(Cheat(typedWords[0]), -1);
  const uint8_t empty[1] = {0};
  EXPECT_EQ(Cheat(empty), 0);
  EXPECT_EQ(Cheat(nullptr), 0);
}

TEST_F(Router, KeyMessagesBecomeEventsFirstPressOnly) {
  AG_mouseX = 0;
  // The motion goes in first, because without a focus holder keys go to the object under the
  // pointer. It also has to supply the 20, 20 found in the last event.
  inputInjectMouseMotion(20, 20);
  inputInjectKey("Left Shift", true);
  inputInjectKey("A", true);
  inputInjectKey("A", true, true);
  inputInjectKey("A", false);
  inputInjectKey("Up", true);
  pump();
  // Shift, A (its repeat makes nothing), A's release, Up.
  const std::vector<std::string> want = {"A:9", "A:9", "A:8", "A:9"};
  EXPECT_EQ(journal, want);
  const aEvent& last = objects["A"]->lastEvent;
  EXPECT_EQ(last.keyCode, vkUp);
  // The scan code keeps the extended-key bit: 0x48 for the key plus 0x100 gives 0x148.
  EXPECT_EQ(last.scanCode, 0x148);
  EXPECT_EQ(last.shiftKey, 0xFF);
  EXPECT_EQ(last.ctrlKey, 0);
  EXPECT_EQ(last.x, 20);
  EXPECT_EQ(last.y, 20);
  // The key code's bits are no button flags.
  EXPECT_EQ(last.leftButton, 0);
  EXPECT_EQ(last.rightButton, 0);
}

// Feeds raw messages through the queue. In the last parameter the low word is the repeat count and
// the scan code starts at bit 16, with the extended bit at 24: 0x1C << 16 with 1 << 24 set gives
// scan code 0x11C. A repeat count of 2 gives no event.
TEST_F(Router, TranslationTable) {
  struct Case {
    uint32_t message;
    uint32_t wParam;
    int32_t lParam;
    int32_t type;
    uint8_t key;
    uint16_t scan;
  };
  const Case cases[] = {
      {msgKeyDown, 'Q', 1 | 0x10 << 16, aEventKeyDown, 'Q', 0x10},
      {msgSysKeyDown, 13, 1 | 0x1C << 16 | 1 << 24, aEventKeyDown, 13, 0x11C},
      {msgKeyDown, 'Q', 2 | 0x10 << 16, 0, 0, 0},
      {msgKeyUp, 'Q', 1 | 0x10 << 16 | keyTransition, aEventKeyUp, 'Q', 0x10},
      {msgChar, 0xE9, 1 | 0x12 << 16, aEventChar, 0xE9, 0x12},
      {msgPaint, 0, 0, aEventPaint, 0, 0},
      {0x0200, 0, 0, 0, 0, 0},
      {msgLeftDoubleClick, mkLeftButton | mkControl, 0, aEventLeftDoubleClick, 0, 0},
      {msgRightDoubleClick, mkRightButton | mkShift, 0, aEventRightDoubleClick, 0, 0},
  };
  for (const Case& c : cases) {
    journal.clear();
    objects["A"]->lastEvent = aEvent{};
    inputReset();
    inputInjectMouseMotion(20, 20);
    // Puts the pointer on A before the message under test is posted. The motion itself makes no
    // event, otherwise the journal would hold more than one entry below.
    pump();
    inputPostMessage(c.message, c.wParam, c.lParam);
    pump();
    // Type 0 marks rows whose message must not become an event.
    if (c.type == 0) {
      EXPECT_TRUE(journal.empty()) << c.message;
      continue;
    }
    ASSERT_EQ(journal.size(), 1u) << c.message;
    const aEvent& e = objects["A"]->lastEvent;
    EXPECT_EQ(e.eventType, c.type);
    EXPECT_EQ(e.keyCode, c.key);
    EXPECT_EQ(e.scanCode, c.scan);
    EXPECT_EQ(e.data1, int32_t(c.wParam));
    EXPECT_EQ(e.data2, c.lParam);
  }
  // Still holds the event of the last row, the right double click with Shift. A row added at the
  // end of the table would change what is checked here.
  const aEvent& right = objects["A"]->lastEvent;
  EXPECT_EQ(right.rightButton, 0xFF);
  EXPECT_EQ(right.shiftKey, 0xFF);
  EXPECT_EQ(right.ctrlKey, 0);
}

TEST_F(Router, NoEventsWhileTheApplicationIsInactive) {
  applicationActive = 0;
  inputInjectMouseMotion(20, 20);
  inputInjectKey("A", true);
  pump();
  EXPECT_TRUE(journal.empty());
}

// Press and release both arrive before the first poll. CheckMouse() must not lose the click, so it
// reports the press, keeps the release for the next call and then has nothing more to say.
TEST_F(Router, AClickShorterThanAFrameGivesDownThenUp) {
  AG_mouseX = 20;
  AG_mouseY = 20;
  // With the old position equal to the new one no move is reported, and the journal holds the
  // button events alone.
  oldMouseX = 20;
  oldMouseY = 20;
  inputInjectMouseButton(inputLeftButton, true, 20, 20);
  inputInjectMouseButton(inputLeftButton, false, 20, 20);
  pump();
  CheckMouse();
  EXPECT_EQ(journal, std::vector<std::string>{"A:1"});
  EXPECT_EQ(objects["A"]->lastEvent.leftButton, aButtonChanged);
  EXPECT_EQ(leftMouseButtonDown, -1);
  CheckMouse();
  EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "A:4"}));
  CheckMouse();
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(Router, MousePollReportsBothButtonsAndMoves) {
  inputInjectMouseButton(inputRightButton, true, 20, 20);
  inputInjectKey("Left Ctrl", true);
  pump();
  // Drops the entry made by the Ctrl key, so only what the poll reports is compared.
  journal.clear();
  AG_mouseX = 20;
  AG_mouseY = 20;
  CheckMouse();
  // The button comes before the move, and the move brings the hover with it. There is a move at
  // all because the old position is still -1 from the reset.
  EXPECT_EQ(journal, (std::vector<std::string>{"A:3", "A:enter", "A:7"}));
  const aEvent& move = objects["A"]->lastEvent;
  EXPECT_EQ(move.rightButton, 0xFF);
  EXPECT_EQ(move.leftButton, 0);
  EXPECT_EQ(move.ctrlKey, 0xFF);
  EXPECT_EQ(oldMouseX, 20);
  inputInjectMouseButton(inputLeftButton, true, 20, 20);
  inputInjectMouseButton(inputRightButton, false, 20, 20);
  pump();
  journal.clear();
  CheckMouse();
  // With both buttons changed in one poll, the left one is reported first. The position is the
  // same as before, so no move follows.
  EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "A:6"}));
  EXPECT_EQ(objects["A"]->lastEvent.leftButton, 0xFF);
}

TEST_F(Router, PostedMessagesGoStraightToLiveTargets) {
  // Delivery does not depend on the pointer, focus or capture: OK receives 13 + 5120 = 5133
  // directly, and as no receiver was chosen, eventTarget stays null.
  aPostMessage(objects["OK"], 13 + 5120);
  EXPECT_EQ(journal, std::vector<std::string>{"OK:5133"});
  EXPECT_EQ(objects["OK"]->lastEvent.eventTarget, nullptr);
  aObject* gone = objects["B"];
  delete gone;
  journal.clear();
  // The pointer now refers to a deleted object. The message must be dropped, just like one for a
  // null target.
  aPostMessage(gone, 5200);
  aPostMessage(nullptr, 5200);
  EXPECT_TRUE(journal.empty());
}

int64_t fakeClock() { return world.clock; }

TEST_F(Router, PointerOnTheEdgeScrollsOnceWaitsThenEveryFrame) {
  setGuiClock(fakeClock);
  world.interfacePresent = true;
  world.scroll.viewCamera = true;
  world.scroll.scrollSpeed = 10;
  world.scroll.scrollStart = 300;
  AG_mouseX = 0;
  AG_mouseY = 200;
  // The first call at 1000 scrolls and starts the wait of 300. Calls at 1100 and 1299 are too
  // early, 1300 is exactly due, and from then on each call scrolls: three entries for five calls.
  const std::vector<int64_t> times = {1000, 1100, 1299, 1300, 1310};
  for (int64_t t : times) {
    world.clock = t;
    ScrollScreen();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"view -10,0", "view -10,0", "view -10,0"}));
  // Back inside: the wait starts again.
  AG_mouseX = 300;
  ScrollScreen();
  EXPECT_EQ(scrollWait, 0);
  // Outside the rectangle on the right and at the bottom, so both axes scroll in one step. The
  // second call comes only 100 later and must wait, because going back inside has started the
  // delay afresh.
  AG_mouseX = 639;
  AG_mouseY = 479;
  journal.clear();
  ScrollScreen();
  world.clock += 100;
  ScrollScreen();
  EXPECT_EQ(journal, std::vector<std::string>{"view 10,10"});
}

TEST_F(Router, KeyboardScrollDirectionsAndTheTacticalMap) {
  world.interfacePresent = true;
  world.scroll.viewCamera = true;
  world.scroll.scrollSpeed = 9;
  world.scroll.zoomLevel = 100; // halves the speed, toward zero
  world.scroll.tacticalMap = true;
  world.scroll.tacScrollSpeed = 2;
  // Directions run clockwise from 0 for up, with negative y upward. Speed 9 halves to 4, and the
  // negative side gives -4, not -5.
  const char* want[8] = {"view 0,-4", "view 4,-4", "view 4,0",  "view 4,4",
                         "view 0,4",  "view -4,4", "view -4,0", "view -4,-4"};
  const char* mapWant[8] = {"map 0,-2", "map 2,-2", "map 2,0",  "map 2,2",
                            "map 0,2",  "map -2,2", "map -2,0", "map -2,-2"};
  for (int32_t d = 0; d < 8; ++d) {
    journal.clear();
    world.scroll.keyboardDirection = d;
    // Two steps ahead of the view's direction, so a mix-up of the two would show. For d = 7 the
    // map gets direction 1.
    world.scroll.tacticalDirection = (d + 2) % 8;
    ScrollScreen();
    // The pointer stands at 0, 0, outside scrollRect, yet the view moves once and only in the
    // direction of the keyboard.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], want[d]);
    EXPECT_EQ(journal[1], mapWant[(d + 2) % 8]);
  }
  // Without a camera only the tactical map scrolls.
  world.scroll.viewCamera = false;
  world.scroll.tacticalDirection = 6;
  journal.clear();
  ScrollScreen();
  EXPECT_EQ(journal, std::vector<std::string>{"map -2,0"});
}

TEST_F(Router, NoScrollingWhilePausedEarlyOrWithoutTheInterface) {
  world.scroll.viewCamera = true;
  world.scroll.scrollSpeed = 5;
  world.scroll.keyboardDirection = 2;
  // Each of the first three calls has one obstacle: no interface, then the pause, then turn 4. The
  // journal is checked once for all three, and turn 5 is the first of the early turns that
  // scrolls.
  ScrollScreen();
  world.interfacePresent = true;
  gamePaused = 1;
  ScrollScreen();
  gamePaused = 0;
  world.turn = 4;
  ScrollScreen();
  EXPECT_TRUE(journal.empty());
  world.turn = 5;
  ScrollScreen();
  EXPECT_EQ(journal, std::vector<std::string>{"view 5,0"});
}

} // namespace
