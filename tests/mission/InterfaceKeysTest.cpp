// The interface's keys, driven as the player drives them: SDL keys through the input service
// and the router to the bindings, the modes and the tactical map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/GuiFixture.h"
#include "app/SystemConfig.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aEvent.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/TacticalMapLink.h"
#include "mission/UnitBar.h"
#include "platform/Input.h"
#include "render/Camera.h"
#include "render/RenderHooks.h"
#include "render/aMainWindow.h"
#include "world/Commander.h"
#include "world/MoverGroup.h"

namespace {

// Drives the interface with injected keys and checks the modes, camera zoom, map panel, lances and
// sounds that result. Most tests queue keys with down and up, and nothing reacts until pump passes
// the queue to translateMessage; a few hand over an event directly. No scenario is loaded: a hook
// reports turn 5 instead, and a recording panel takes the place of the tactical map. The mission
// hooks write sounds to, and read the game kind from, the two variables here, which setup resets
// for each test.
std::vector<int32_t> sounds;
bool multiplayerGame = false;

// The tactical map as the interface sees it.
class RecordingMap : public TacticalMapPanel {
public:
  void HideMe(int32_t hide) override { hidden = hide != 0; }
  bool IsHidden() override { return hidden; }
  void SetDisplayType(int32_t type) override { display = type; }
  void toggleZoom() override { ++zoomToggles; }
  void TogglePalette() override { ++paletteToggles; }
  // Messages are kept in order of arrival, so a test can check the sequence as well as the
  // content.
  void postMessage(int32_t message) override { messages.push_back(message); }
  // The panel starts hidden, so a test can tell that a key has shown it.
  bool hidden = true;
  // -1 means that no view has been chosen. Tests put it back to -1 to prove that a later key did
  // or did not choose one.
  int32_t display = -1;
  int32_t zoomToggles = 0;
  int32_t paletteToggles = 0;
  std::vector<int32_t> messages;
};

// A view pane with a camera, as the main holder's active pane.
class CameraPane : public aObject {
public:
  Camera* GetCamera() override { return &camera; }
  Camera camera;
};

class InterfaceKeysTest : public guitest::GuiFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    inputReset();
    applicationActive = -1;
    gamePaused = 0;
    gameAsked = 0;
    BunnyStrikesOn = 0;
    cursorLocked = 0;
    sounds.clear();
    multiplayerGame = false;
    // The copy is taken before the hooks below are replaced, so that teardown can restore the
    // whole set at once.
    savedMissionHooks = missionHooks;
    // These lambdas capture nothing and use the file's variables instead. A test can therefore
    // change multiplayerGame later, and the next call sees the new value.
    missionHooks.playEffect = [](int32_t effect) { sounds.push_back(effect); };
    missionHooks.multiplayer = [] { return multiplayerGame; };
    missionHooks.isServer = [] { return false; };
    guiHooks.scenarioTurn = [] { return 5; };
    savedPath = interfacePath;
    // Nothing can be found under this path, so the tests run without any interface data.
    interfacePath = "/nonexistent/";
    setTacticalMapLink(&map);
    startInterface();
  }

  void TearDown() override {
    // The interface is stopped first, while the map link and the pane still exist.
    stopInterface();
    setTacticalMapLink(nullptr);
    if (mainHolder != nullptr) {
      // The fixture owns the pane and deletes it below, so the pane has to leave the holder before
      // the holder is destroyed.
      mainHolder->RemovePane(pane);
      destroyMainHolder();
    }
    delete pane;
    pane = nullptr;
    interfacePath = savedPath;
    missionHooks = savedMissionHooks;
    // A test may have pointed this at a commander on its own stack, which is gone by the time
    // teardown runs.
    HomeCommander = nullptr;
    cursorLocked = 0;
    inputReset();
    GuiFixture::TearDown();
  }

  void startInterface() {
    theInterface = new InterfaceObject;
    ASSERT_NE(theInterface, nullptr);
    theInterface->init();
    installInterfaceHooks();
    ASSERT_EQ(theInterface->StartScenario(), 0);
  }

  void stopInterface() {
    // Setup can fail before the interface is created, and then there is nothing to stop. The
    // pointer is cleared at the end, so a second call is harmless too.
    if (theInterface == nullptr)
      return;
    theInterface->EndScenario();
    removeInterfaceHooks();
    theInterface->destroy();
    delete theInterface;
    theInterface = nullptr;
  }

  // The main holder with one pane whose camera is at the zoom level.
  Camera& cameraPane(int32_t zoom) {
    // A fatal ASSERT needs a function that returns void, so this one, which returns the camera,
    // uses EXPECT.
    EXPECT_EQ(makeMainHolder(), 0);
    pane = new CameraPane;
    pane->init(0, 0, 100, 100);
    mainHolder->AddPane(pane);
    mainHolder->SetActivePane(pane);
    pane->camera.zoom = zoom;
    return pane->camera;
  }

  static void pump() {
    InputMessage m;
    while (inputNextMessage(&m))
      translateMessage(nullptr, m.message, m.wParam, m.lParam);
  }
  static void down(const char* key, bool numLock = true) {
    inputInjectKey(key, true, false, numLock);
  }
  static void up(const char* key, bool numLock = true) {
    inputInjectKey(key, false, false, numLock);
  }
  // Presses and releases the key with the modifiers held, all before the router sees any.
  static void tap(const std::vector<const char*>& held, const char* key) {
    for (const char* modifier : held)
      down(modifier);
    down(key);
    up(key);
    // Modifiers are let go after the key and in reverse order, so both the press and the release
    // of the key happen while they are held.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
      up(*it);
    pump();
  }

  InterfaceObject& iface() { return *theInterface; }

  RecordingMap map;
  CameraPane* pane = nullptr;
  MissionHooks savedMissionHooks;
  std::string savedPath;
};

// Every key-down's word as the interface builds it.
std::vector<uint32_t> words;

TEST_F(InterfaceKeysTest, KeysReachTheirBindingsByPlaceAndModifiers) {
  // This replaces the handler on the hook, so a key-down arriving here is only turned into its
  // word and recorded.
  guiHooks.interfaceEvent = [](aEvent* event) {
    if (event->eventType == aEventKeyDown)
      words.push_back(InterfaceObject::keyWordOf(*event));
  };
  struct Case {
    std::vector<const char*> held;
    const char* key;
    bool numLock;
    uint32_t word;
    int32_t slot; // -1: no binding
  };
  // A word is the scan code plus flags for the modifiers. Up and Keypad 8 share the low byte 0x48
  // and differ by 0x100: 0x148 scrolls the view, while 0x48 aims. In the same way Return is 0x1C
  // and has a binding, but Keypad Enter is 0x11C and has none.
  const Case cases[] = {
      {{}, "Up", true, 0x148, slotScrollFirst},
      {{}, "Keypad 8", true, 0x48, slotAimFirst},
      {{}, "Keypad 8", false, 0x48, slotAimFirst},
      {{}, "Return", true, 0x1C, slotChat},
      {{}, "Keypad Enter", true, 0x11C, -1},
      {{}, "Home", true, 0x147, slotEject},
      {{}, "PageDown", true, 0x151, slotPowerDown},
      {{"Left Shift"}, "F2", true, 0x3C | keyShift, slotAddLanceFirst + 1},
      {{"Left Ctrl"}, "F3", true, 0x3D | keyCtrl, slotFormLanceFirst + 2},
      {{"Right Ctrl"}, "Up", true, 0x148 | keyCtrl, slotTacScrollFirst},
      {{"Left Ctrl"}, "Keypad +", true, 0x4E | keyCtrl, 44},
      {{"Left Alt"}, "M", true, 0x32 | keyAlt, slotMapView},
      {{"Left Alt"}, "D", true, 0x20 | keyAlt, slotDataView},
      {{"Left Shift", "Left Ctrl"}, "F1", true, 0x3B | keyShift | keyCtrl, -1},
  };
  for (const Case& c : cases) {
    words.clear();
    tap(c.held, c.key);
    ASSERT_FALSE(words.empty()) << c.key;
    // Held modifiers go down before the key, so any words of their own come earlier and the last
    // one belongs to the key.
    const uint32_t word = words.back();
    EXPECT_EQ(word, c.word) << c.key;
    int32_t slot = -1;
    // The search stops at the first binding with this word. The slot stays -1 if none has it, as
    // expected for Shift+Ctrl+F1.
    for (int32_t i = 0; i < keyBindingCount && slot < 0; ++i)
      if (iface().keys[i] == word)
        slot = i;
    EXPECT_EQ(slot, c.slot) << c.key;
  }
  // Alt's own press carries Alt, from either key: the map's binding.
  for (const char* alt : {"Left Alt", "Right Alt"}) {
    words.clear();
    tap({}, alt);
    ASSERT_EQ(words.size(), 1u) << alt;
    EXPECT_EQ(words[0], iface().keys[slotTacticalMap]) << alt;
  }
}

TEST_F(InterfaceKeysTest, AltAloneTogglesTheMapAndAltWithAViewKeyLeavesItShown) {
  // The panel begins hidden, so the first press shows it and the second hides it, whichever Alt
  // key is used.
  tap({}, "Left Alt");
  EXPECT_FALSE(map.hidden);
  tap({}, "Right Alt");
  EXPECT_TRUE(map.hidden);

  // Alt+M shows the map view; letting go of Alt then does not hide it again.
  tap({"Left Alt"}, "M");
  EXPECT_FALSE(map.hidden);
  EXPECT_EQ(map.display, tacticalMapView);
  EXPECT_EQ(iface().altHeld, 0);

  // The map is already visible here, so these presses must change the view without toggling the
  // map away.
  tap({"Left Alt"}, "B");
  EXPECT_EQ(map.display, tacticalMissionView);
  tap({"Left Alt"}, "D");
  EXPECT_EQ(map.display, tacticalDataView);
  EXPECT_FALSE(map.hidden);
}

TEST_F(InterfaceKeysTest, TheSalvageOrChatViewKeyFollowsTheGameKind) {
  tap({"Left Alt"}, "S");
  EXPECT_EQ(map.display, tacticalSalvageView);
  // In a single-player game this key has to leave the view chosen by Alt+S as it is.
  tap({"Left Alt"}, "C");
  EXPECT_EQ(map.display, tacticalSalvageView);

  iface().EndScenario();
  // The game kind is switched between EndScenario and StartScenario, so the new start is what
  // takes it up.
  multiplayerGame = true;
  ASSERT_EQ(iface().StartScenario(), 0);
  // Both game kinds lead to the same view, so the old value has to be wiped. Otherwise the view
  // left from before would hide whether Alt+S still works.
  map.display = -1;
  tap({"Left Alt"}, "S");
  EXPECT_EQ(map.display, -1);
  tap({"Left Alt"}, "C");
  EXPECT_EQ(map.display, tacticalSalvageView);

  // And back: a single-player mission has Alt+S again.
  iface().EndScenario();
  multiplayerGame = false;
  ASSERT_EQ(iface().StartScenario(), 0);
  map.display = -1;
  tap({"Left Alt"}, "S");
  EXPECT_EQ(map.display, tacticalSalvageView);
}

TEST_F(InterfaceKeysTest, AHeldKeysModeLastsUntilAnyKeyIsReleased) {
  struct Case {
    const char* key;
    int32_t mode; // while held
  };
  // Nothing is selected: the attack and aimed-shot keys ask for an armed selection.
  const Case cases[] = {
      {"J", modeJump},          {"G", modeGuard},        {"Home", modeEject},
      {"Space", modeFullSpeed}, {"I", modeInformation},  {"T", modeCameraTrack},
      {"Backspace", modeStop},  {"PageUp", modePowerUp}, {"L", modeNone},
      {"Keypad 5", modeNone},   {"B", modeNone},
  };
  for (const Case& c : cases) {
    // Set in advance so that clearing it can be observed. A key that chooses a mode must clear it
    // on the press; for the others it is checked only after the release.
    iface().oneShot = 1;
    down(c.key);
    pump();
    EXPECT_EQ(iface().mode, c.mode) << c.key;
    if (c.mode != modeNone) {
      EXPECT_EQ(iface().oneShot, 0) << c.key;
    }
    up(c.key);
    pump();
    EXPECT_EQ(iface().mode, modeNone) << c.key;
    EXPECT_EQ(iface().oneShot, 0) << c.key;
  }
  // The developer strike key only with the switch on.
  BunnyStrikesOn = 1;
  // The same key gave modeNone in the table above, where the switch was off.
  down("B");
  pump();
  EXPECT_EQ(iface().mode, modeDeveloperStrike);
  up("B");
  pump();
}

TEST_F(InterfaceKeysTest, ScrollKeysSetTheDirectionsTheScrollerReadsUntilReleased) {
  struct Case {
    std::vector<const char*> held;
    const char* key;
    int32_t view;
    int32_t tactical;
  };
  // Directions run clockwise from the top: 0 up, 2 right, 4 down, 6 left, and -1 for none. Ctrl
  // moves the direction from the view to the tactical map, so each case leaves one of the two at
  // -1.
  const Case cases[] = {
      {{}, "Up", 0, -1},   {{}, "Right", 2, -1},         {{}, "Down", 4, -1},
      {{}, "Left", 6, -1}, {{"Left Ctrl"}, "Up", -1, 0}, {{"Left Ctrl"}, "Left", -1, 6},
  };
  for (const Case& c : cases) {
    // Hidden again for each case, so that an earlier case cannot be the reason the map is shown.
    map.hidden = true;
    for (const char* modifier : c.held)
      down(modifier);
    down(c.key);
    pump();
    aScrollState state;
    // The state is read while the key is still down, because the release sets both directions back
    // to -1.
    ASSERT_TRUE(renderHooks.scrollSettings(&state));
    EXPECT_EQ(state.keyboardDirection, c.view) << c.key;
    EXPECT_EQ(state.tacticalDirection, c.tactical) << c.key;
    // Scrolling the map shows it.
    EXPECT_EQ(state.tacticalMap, c.tactical >= 0) << c.key;
    up(c.key);
    for (const char* modifier : c.held)
      up(modifier);
    pump();
    ASSERT_TRUE(renderHooks.scrollSettings(&state));
    EXPECT_EQ(state.keyboardDirection, -1);
    EXPECT_EQ(state.tacticalDirection, -1);
  }
}

TEST_F(InterfaceKeysTest, FormingALanceWaitsForASelectionAndHoldsTheCursorThroughOtherReleases) {
  // With nothing selected there is no one to form a lance from, so neither the mode nor the cursor
  // lock may change.
  tap({"Left Ctrl"}, "F3");
  EXPECT_EQ(iface().mode, modeNone);
  EXPECT_EQ(cursorLocked, 0);

  // The selection is written directly. No unit with id 600 has been added, and the wait begins all
  // the same.
  iface().numSelected = 1;
  iface().selectedIds[0] = 600;
  tap({"Left Ctrl"}, "F3");
  // Lance modes count from F1, so F3 gives the first one plus 2.
  EXPECT_EQ(iface().mode, modeFormLanceFirst + 2);
  EXPECT_NE(cursorLocked, 0);
  // Releasing another key keeps the wait.
  tap({}, "Left Shift");
  EXPECT_EQ(iface().mode, modeFormLanceFirst + 2);
  EXPECT_NE(cursorLocked, 0);
  // A key that chooses another mode ends it and lets go of the cursor.
  down("J");
  pump();
  EXPECT_EQ(iface().mode, modeJump);
  EXPECT_EQ(cursorLocked, 0);
  up("J");
  pump();

  // A lock the interface did not take for lance forming (the drag box's) stays.
  cursorLocked = 1;
  // This flag tells whose lock it is. At 0 the J key still changes the mode but must leave
  // cursorLocked alone.
  iface().lanceCursorHeld = 0;
  tap({}, "J");
  EXPECT_EQ(cursorLocked, 1);
}

TEST_F(InterfaceKeysTest, LanceKeysActOnlyOnLancesWithMembers) {
  Commander commander;
  MoverGroup empty;
  MoverGroup manned;
  // Only the count is set and no members are added, which is enough for the lance keys to treat
  // this group as manned.
  manned.count = 2;
  // F1 stands for group 0, so F2 reaches the empty group at index 1 and F3 the manned one at index
  // 2.
  commander.groups[1] = &empty;
  commander.groups[2] = &manned;
  HomeCommander = &commander;

  tap({"Left Shift"}, "F2");
  tap({}, "F2");
  EXPECT_TRUE(sounds.empty());
  // Adding the lance and selecting it each play effect 48 once, which gives the two entries
  // expected below.
  tap({"Left Shift"}, "F3");
  tap({}, "F3");
  EXPECT_EQ(sounds, (std::vector<int32_t>{48, 48}));
  // The commander and the groups are locals. They are unlinked and the made-up count is cleared
  // before their destructors run.
  commander.groups[1] = nullptr;
  commander.groups[2] = nullptr;
  manned.count = 0;
}

TEST_F(InterfaceKeysTest, ZoomKeysZoomTheCameraUnlessPausedThenOnlyTheButton) {
  Camera& camera = cameraPane(cameraZoomedOut);
  tap({}, "Keypad +");
  EXPECT_EQ(camera.zoom, cameraFullZoom);
  EXPECT_EQ(map.zoomToggles, 1);
  // Already at full size: nothing, not even the button.
  tap({}, "=");
  EXPECT_EQ(map.zoomToggles, 1);
  tap({}, "-");
  EXPECT_EQ(camera.zoom, cameraZoomedOut);
  EXPECT_EQ(map.zoomToggles, 2);
  // Three keys were pressed but only two sounds are expected: 68 for zooming in and 69 for zooming
  // out. The press at full size was silent.
  EXPECT_EQ(sounds, (std::vector<int32_t>{68, 69}));

  // While paused, the panel's toggle count still goes from 2 to 3, but the camera keeps its zoom.
  gamePaused = 1;
  tap({}, "Keypad +");
  EXPECT_EQ(camera.zoom, cameraZoomedOut);
  EXPECT_EQ(map.zoomToggles, 3);
  gamePaused = 0;

  // With Ctrl the keys zoom the tactical map, shown first.
  map.hidden = true;
  tap({"Left Ctrl"}, "Keypad +");
  tap({"Left Ctrl"}, "-");
  EXPECT_FALSE(map.hidden);
  // The panel gets one message for each press, in order, and the camera of the view is not
  // touched.
  EXPECT_EQ(map.messages, (std::vector<int32_t>{tacticalMapZoomIn, tacticalMapZoomOut}));
  EXPECT_EQ(camera.zoom, cameraZoomedOut);
}

TEST_F(InterfaceKeysTest, TheUnitBarsCopyOfAKeyCountsOnce) {
  cameraPane(cameraZoomedOut);
  // The router hands the interface the key first, then the bar under the pointer its own copy.
  iface().unitBar->ShowGUIWindow(1);
  // A point five pixels inside the bar's corner, so that the router finds the bar under the
  // pointer.
  const int32_t x = iface().unitBar->globalX() + 5;
  const int32_t y = iface().unitBar->globalY() + 5;
  for (int32_t type : {aEventKeyDown, aEventKeyUp}) {
    aEvent event;
    event.eventType = type;
    event.scanCode = 0x0F; // Tab
    event.x = x;
    event.y = y;
    // This is the router's function, not the interface's own, so both deliveries take place.
    handleEvent(&event);
  }
  // If both copies of the key were acted on, this would be 2.
  EXPECT_EQ(map.paletteToggles, 1);
}

TEST_F(InterfaceKeysTest, NoBindingActsWithoutAScenario) {
  iface().EndScenario();
  iface().numSelected = 0;
  aEvent event;
  event.eventType = aEventKeyDown;
  event.scanCode = 0x24; // J
  // The event goes straight to the interface, so it is the interface itself that has to refuse the
  // key.
  iface().handleEvent(&event);
  EXPECT_EQ(iface().mode, modeNone);
  // Teardown ends the scenario again, so the test leaves one started.
  ASSERT_EQ(iface().StartScenario(), 0);
}

TEST_F(InterfaceKeysTest, BreakingUpLeavesNoPointMarkOutsideALance) {
  aVornBar& bar = *iface().unitBar;
  for (int32_t id : {700, 701, 702}) {
    ASSERT_EQ(iface().AddVorn(id, 1, 1, 1), 0);
  }
  iface().setPoint(700, 1);
  // Unit 702 is put in another lance as a check that the breakup does not reach beyond the lance
  // of 700.
  bar.GetButtonFromID(702)->lanceNumber = 2;
  // Only the point is selected. Unit 701 is not, and yet it has to leave the lance as well.
  iface().numSelected = 1;
  iface().selectedIds[0] = 700;
  tap({}, "F5");
  // The point left, so its lance mate left too; the other lance stays.
  EXPECT_EQ(bar.GetButtonFromID(700)->lanceNumber, noLance);
  EXPECT_EQ(bar.GetButtonFromID(700)->point, 0);
  EXPECT_EQ(bar.GetButtonFromID(701)->lanceNumber, noLance);
  EXPECT_EQ(bar.GetButtonFromID(702)->lanceNumber, 2);
}

} // namespace
