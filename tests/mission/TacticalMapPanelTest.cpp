// The tactical map panel on the first sample mission: the children each view shows and their
// rectangles, the tab strip's regions, the slide and its sound, the help line's lock, the
// chat tab's blink, map clicks while paused, the palette and its order buttons, the strike
// buttons' arming and targets, and the scroll buttons' repeat.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TacticalMapFixture.h"
#include "app/AppFonts.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aChatWindow.h"
#include "gui/aTextScroll.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/TacticalMapLink.h"
#include "mission/TacticalMapParts.h"
#include "mission/VideoWindow.h"
#include "render/Camera.h"
#include "render/aMainWindow.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/WorldState.h"

namespace {

// A rectangle as the object itself reports it, relative to its parent: the tab strip is at x 140
// in the panel even when the panel has slid and the strip's global x is 2. Whole rectangles can
// then be checked with one expectation.
struct Place {
  int32_t x, y, w, h;
};

Place placeOf(aObject* object) {
  return {object->x(), object->y(), object->width(), object->height()};
}

// It stands in the same namespace as Place so that the test library's comparison finds it by
// argument lookup.
bool operator==(const Place& a, const Place& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Lets a failed comparison print the two rectangles in readable form instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << "(" << p.x << ", " << p.y << ") " << p.w << " x " << p.h;
}

// A null object counts as not showing, and the integer from IsShowing becomes a bool, so it
// compares directly with the expected flags.
bool showing(aObject* object) { return object != nullptr && object->IsShowing() != 0; }

using TacticalMapPanelTest = TacticalMapFixture;

TEST_F(TacticalMapPanelTest, MakesItsChildrenInTheirPlacesAndIsInstalledForTheInterface) {
  EXPECT_EQ(placeOf(panel), (Place{0, 0, 140, 239}));
  const Place strikes[4] = {{6, 6, 31, 22}, {38, 6, 31, 22}, {71, 6, 31, 22}, {104, 6, 31, 22}};
  const int32_t types[4] = {249, 248, 250, 516};
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(placeOf(panel->strikeButtons[k]), strikes[k]) << k;
    EXPECT_EQ(panel->strikeButtons[k]->objectType, types[k]);
  }
  EXPECT_STREQ(panel->strikeButtons[0]->name, "Small Strike");
  const Place scrolls[4] = {
      {75, 181, 13, 11}, {89, 192, 13, 11}, {75, 205, 13, 11}, {63, 192, 13, 11}};
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(placeOf(panel->scrollButtons[k]), scrolls[k]) << k;
    EXPECT_NE(panel->scrollButtons[k]->grayed, 0) << "scrolling is off at zoom 1";
  }
  EXPECT_EQ(placeOf(panel->zoomInButton), (Place{116, 182, 13, 13}));
  EXPECT_EQ(placeOf(panel->zoomOutButton), (Place{116, 202, 13, 13}));
  EXPECT_EQ(panel->zoomInButton->grayed, 0);
  EXPECT_NE(panel->zoomOutButton->grayed, 0);
  EXPECT_EQ(placeOf(panel->videoWindow), (Place{6, 170, 48, 48}));
  EXPECT_EQ(placeOf(panel->frontButton), (Place{15, 204, 32, 12}));
  EXPECT_EQ(placeOf(panel->rearButton), (Place{53, 204, 32, 12}));
  EXPECT_EQ(placeOf(panel->payloadButton), (Place{86, 204, 32, 12}));
  EXPECT_EQ(placeOf(panel->paletteToggle), (Place{6, 224, 9, 9}));
  EXPECT_EQ(placeOf(panel->palette), (Place{0, 233, 140, 53}));
  EXPECT_FALSE(showing(panel->palette));
  EXPECT_EQ(panel->palette->depth(), 10);
  EXPECT_EQ(placeOf(panel->topTab), (Place{140, 0, 12, 4}));
  EXPECT_EQ(placeOf(panel->tabStrip), (Place{140, 4, 12, 231}));
  EXPECT_EQ(placeOf(panel->bottomTab), (Place{140, 235, 12, 4}));
  // The fixture's panel is for a single player. The chat window and the blinkers exist in a
  // network game's panel, which the last test makes.
  EXPECT_EQ(panel->chatWindow, nullptr);
  EXPECT_EQ(panel->chatBlinkers[0], nullptr);

  // The order buttons: left to right from x 6, one pixel apart, two rows.
  const int32_t orderX[4] = {6, 38, 70, 102};
  const char* const names[8] = {"Attack-From Position [C]", "Attack-Short Range [S]",
                                "Attack-Medium Range [M]",  "Attack-Long Range [L]",
                                "Guard/Escort [G]",         "Use Jumpjets [J]",
                                "Move Full Speed [SPACE]",  "Zoom"};
  for (int32_t k = 0; k < 8; ++k) {
    ToolPalButton* button = panel->paletteButtons[k];
    // Palette coordinates, not panel ones. Button 5, for example, is in column 5 % 4 = 1, so at x
    // 38, and in the second row at y 25, which is the first row's 2 plus a height of 22 and a gap
    // of 1.
    EXPECT_EQ(placeOf(button), (Place{orderX[k % 4], k < 4 ? 2 : 25, 31, 22})) << k;
    EXPECT_EQ(button->action, buttonActions[k]);
    EXPECT_STREQ(button->name, names[k]);
    EXPECT_EQ(button->parent(), panel->palette);
  }

  // The two tables start at different values: the mission view shows "Invisible" for type -1, but
  // "Incomplete" for status 0.
  EXPECT_STREQ(typeString[0], "Invisible");
  EXPECT_STREQ(typeString[4], "Invalid");
  EXPECT_STREQ(statusString[0], "Incomplete");
  EXPECT_STREQ(statusString[3], "Invalid Status");
  for (int32_t i = 0; i < 256; ++i)
    EXPECT_EQ(panel->destroyedTable[i], i == 230 || i == 232 ? 19 : 255) << i;

  // The interface reaches this panel; the layout file's services too.
  panel->HideMe(1);
  EXPECT_TRUE(tacticalMapLink().IsHidden());
  // Displaying completes the slide. Without it the next HideMe would be ignored, because a slide
  // still under way takes no new request.
  panel->display();
  tacticalMapLink().HideMe(0);
  EXPECT_FALSE(tacticalMapLink().IsHidden());
}

TEST_F(TacticalMapPanelTest, TheInterfacesScenarioStartShowsThePanelInFrontOfThePanes) {
  // Hidden first, so that the check below can pass only if the scenario start shows the panel.
  panel->ShowGUIWindow(0);
  ASSERT_EQ(iface->StartScenario(), 0);
  EXPECT_NE(panel->IsShowing(), 0);
  EXPECT_EQ(panel->depth(), 80);
  iface->EndScenario();
}

TEST_F(TacticalMapPanelTest, EachViewShowsItsOwnChildrenAndScrollRectangles) {
  // Empty rectangles stand for values that are not compared: the map view skips the text and
  // scroll rectangles, and the salvage view skips the text rectangle.
  struct Case {
    int32_t view;
    bool mapControls, dataButtons, textView, salvageView;
    Place text;
    TacRect up, down, bar;
  };
  const Case cases[] = {
      {tacmapMap, true, false, false, false, {}, {}, {}, {}},
      // The data view places the text view for its payload list; in the armour modes its
      // drawing hides it again.
      {tacmapData,
       false,
       true,
       false,
       false,
       {7, 94, 116, 105},
       {125, 93, 136, 104},
       {125, 190, 136, 201},
       {125, 104, 136, 190}},
      {tacmapMission,
       false,
       false,
       true,
       false,
       {5, 34, 118, 184},
       {125, 34, 136, 45},
       {125, 207, 136, 218},
       {125, 45, 136, 206}},
      {tacmapSalvage,
       false,
       false,
       false,
       true,
       {},
       {125, 34, 136, 45},
       {125, 207, 136, 218},
       {125, 45, 136, 206}},
  };
  // The views follow each other on the same panel, so a case also checks that the children of the
  // view before it were hidden again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    panel->SetDisplayType(c.view);
    EXPECT_EQ(panel->displayType, c.view);
    for (aObject* button : panel->scrollButtons)
      EXPECT_EQ(showing(button), c.mapControls);
    EXPECT_EQ(showing(panel->zoomInButton), c.mapControls);
    EXPECT_EQ(showing(panel->zoomOutButton), c.mapControls);
    EXPECT_EQ(showing(panel->videoWindow), c.mapControls);
    EXPECT_EQ(showing(panel->frontButton), c.dataButtons);
    EXPECT_EQ(showing(panel->rearButton), c.dataButtons);
    EXPECT_EQ(showing(panel->payloadButton), c.dataButtons);
    EXPECT_EQ(showing(panel->textView), c.textView);
    EXPECT_EQ(showing(panel->salvageView), c.salvageView);
    if (c.view == tacmapData || c.view == tacmapMission) {
      EXPECT_EQ(placeOf(panel->textView), c.text);
    }
    if (c.view != tacmapMap) {
      for (const auto& [got, want] :
           {std::pair{panel->scrollArrowUp, c.up}, std::pair{panel->scrollArrowDown, c.down},
            std::pair{panel->scrollBar, c.bar}}) {
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.bottom, want.bottom);
      }
      // The marks sit at the top left corners of the arrow rectangles, so they have to move with
      // them. In the data view that is y 93 and 190, in the other two y 34 and 207.
      EXPECT_EQ(panel->scrollUpMark->x(), 125);
      EXPECT_EQ(panel->scrollUpMark->y(), c.up.top);
      EXPECT_EQ(panel->scrollDownMark->y(), c.down.top);
    }
    EXPECT_NE(panel->helpDirty, 0);
  }
}

TEST_F(TacticalMapPanelTest, TabStripRegionsSwitchViewsAndTheGripSlides) {
  struct Case {
    int32_t row; // from the strip's top
    int32_t view;
  };
  // Region edges: grip to 27, map 28-75, data 76-115, mission 116-173, salvage 174-226.
  const Case cases[] = {{28, tacmapMap},      {75, tacmapMap},      {76, tacmapData},
                        {115, tacmapData},    {116, tacmapMission}, {173, tacmapMission},
                        {174, tacmapSalvage}, {226, tacmapSalvage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // From another view, so that every click changes it.
    panel->SetDisplayType(c.view == tacmapMap ? tacmapData : tacmapMap);
    // Drops whatever the preparing switch played, so that only the click's sound is compared.
    takeSounds();
    // The strip starts at y 4 in the panel, so row 76, the first of the data tab, is sent as y 80.
    // Testing the first and last row of each tab catches an edge that is off by one.
    send(panel->tabStrip, aEventLeftDown, 145, 4 + c.row);
    send(panel->tabStrip, aEventLeftUp, 145, 4 + c.row);
    EXPECT_EQ(panel->displayType, c.view);
    EXPECT_EQ(takeSounds(), std::vector<int32_t>{54});
  }
  // Below the last tab: nothing.
  send(panel->tabStrip, aEventLeftDown, 145, 4 + 227);
  // The last case left the salvage view open, and row 227 is just past its tab.
  EXPECT_EQ(panel->displayType, tacmapSalvage);
  // The tab of the view shown: nothing, and no sound.
  send(panel->tabStrip, aEventLeftDown, 145, 4 + 200);
  EXPECT_TRUE(takeSounds().empty());

  // The grip slides the panel away; the same tab then brings it back with a sound.
  send(panel->tabStrip, aEventLeftDown, 145, 4 + 10);
  send(panel->tabStrip, aEventLeftUp, 145, 4 + 10);
  EXPECT_NE(panel->IsHidden(), 0);
  panel->display();
  // The salvage view is still the current one. With the panel out this click did nothing above;
  // with the panel slid away it brings the panel back.
  send(panel->tabStrip, aEventLeftDown, panel->tabStrip->globalX() + 2, 4 + 200);
  EXPECT_EQ(panel->IsHidden(), 0);
  // Just the tab's own sound: the fixture sets the turn to 0, and the slide's sound 59 is not
  // played that early.
  EXPECT_EQ(takeSounds(), std::vector<int32_t>{54});
  // The top tab slides, the bottom tab opens the salvage view.
  panel->display();
  send(panel->topTab, aEventLeftDown, 145, 1);
  EXPECT_NE(panel->IsHidden(), 0);
  panel->display();
  panel->HideMe(0);
  panel->display();
  panel->SetDisplayType(tacmapMap);
  takeSounds();
  send(panel->bottomTab, aEventLeftDown, 145, 236);
  EXPECT_EQ(panel->displayType, tacmapSalvage);
  EXPECT_EQ(takeSounds(), std::vector<int32_t>{54});
  send(panel->bottomTab, aEventLeftDown, 145, 236);
  EXPECT_TRUE(takeSounds().empty());
}

TEST_F(TacticalMapPanelTest, SlidesLeftUntilOnlyTheTabStripShowsWithItsSoundAfterTheFirstTurn) {
  for (int32_t frame : {0, 1, 2}) {
    SCOPED_TRACE(frame);
    turn = frame;
    takeSounds();
    panel->HideMe(1);
    panel->HideMe(0); // ignored while the slide is under way
    panel->display();
    // The panel is 140 wide, so it stops at x -138. The strip, at x 140 inside it, then lands at
    // global x 2 and remains on the screen.
    EXPECT_EQ(panel->x() + panel->width(), 2);
    EXPECT_EQ(panel->tabStrip->globalX(), 2);
    EXPECT_NE(panel->IsHidden(), 0);
    panel->HideMe(1); // no change, no sound
    panel->HideMe(0);
    panel->display();
    EXPECT_EQ(panel->x(), 0);
    EXPECT_EQ(panel->IsHidden(), 0);
    // One sound for the slide out and one for the slide back. The calls that are ignored or change
    // nothing add none, and turns 0 and 1 are silent altogether.
    const std::vector<int32_t> expected =
        frame > 1 ? std::vector<int32_t>{59, 59} : std::vector<int32_t>{};
    EXPECT_EQ(takeSounds(), expected);
  }
}

TEST_F(TacticalMapPanelTest, AnArmedStrikeLocksTheHelpLineAgainstOtherButtons) {
  ToolPalButton* order = panel->paletteButtons[1];
  order->enter();
  EXPECT_STREQ(panel->helpText, "Attack-Short Range [S]");
  order->leave();
  EXPECT_EQ(panel->helpText, nullptr);
  panel->strikeButtons[1]->enter();
  EXPECT_STREQ(panel->helpText, "Large Strike");

  // The button needs a strike to give: with none left it turns grey and refuses the click instead
  // of arming.
  HomeCommander->largeStrikes = 2;
  ArtilleryButton* strike = panel->strikeButtons[1];
  send(strike, aEventLeftDown, 45, 10);
  send(strike, aEventLeftUp, 45, 10);
  ASSERT_NE(strike->armed, 0);
  EXPECT_STREQ(panel->helpText, "Calling Large Strike");
  EXPECT_NE(panel->helpLocked, 0);
  // The two buttons have different classes, so both are cast to the base to give the braced list a
  // single type. Entering and leaving would otherwise replace and then clear the help text, as
  // seen above with the order button.
  for (aObject* other :
       {static_cast<aObject*>(order), static_cast<aObject*>(panel->strikeButtons[0])}) {
    other->enter();
    other->leave();
    EXPECT_STREQ(panel->helpText, "Calling Large Strike");
  }
  // The line itself: the text written in the help area once the panel displays.
  panel->display();
  EXPECT_EQ(panel->helpDirty, 0);
}

TEST_F(TacticalMapPanelTest, AMapClickMovesTheMainCameraThereUnlessTheGameIsPaused) {
  ASSERT_EQ(mainHolder, nullptr);
  // The fixture has no main window, so the test makes one and puts the fixture's pane in it for
  // the click to find a camera to move.
  mainHolder = new aMainWindow;
  ASSERT_EQ(mainHolder->init(), 0);
  mainHolder->AddPane(pane);
  Camera camera;
  pane->camera = &camera;
  const vector_3d start = camera.position;
  // A corner of the map area: far from the centre at every zoom.
  gamePaused = 1;
  // The press and release are the same in both halves of the test, so the pause flag is the only
  // difference between a camera that stays and one that moves.
  send(panel, aEventLeftDown, 10, 40);
  send(panel, aEventLeftUp, 10, 40);
  EXPECT_EQ(camera.position.x, start.x);
  EXPECT_EQ(camera.position.y, start.y);
  gamePaused = 0;
  send(panel, aEventLeftDown, 10, 40);
  send(panel, aEventLeftUp, 10, 40);
  EXPECT_TRUE(camera.position.x != start.x || camera.position.y != start.y);
  EXPECT_EQ(camera.target, nullptr);
  // The camera lives on this test's stack, so the pane must let go of it before the test returns.
  // The pane belongs to the fixture and is taken out of the window before the window is destroyed.
  pane->camera = nullptr;
  mainHolder->RemovePane(pane);
  mainHolder->destroy();
  delete mainHolder;
  mainHolder = nullptr;
}

TEST_F(TacticalMapPanelTest, NoCameraMoveIsPendingFromAClickWhilePaused) {
  gamePaused = 1;
  send(panel, aEventLeftDown, 70, 100);
  EXPECT_EQ(panel->mapClickPending, 0);
  send(panel, aEventLeftUp, 70, 100);
  gamePaused = 0;
  // This flag blocks the click by itself, with the pause already lifted. A press is pending only
  // when both are 0, and the release ends it.
  gameAsked = 1;
  send(panel, aEventLeftDown, 70, 100);
  EXPECT_EQ(panel->mapClickPending, 0);
  gameAsked = 0;
  send(panel, aEventLeftDown, 70, 100);
  EXPECT_NE(panel->mapClickPending, 0);
  send(panel, aEventLeftUp, 70, 100);
  EXPECT_EQ(panel->mapClickPending, 0);
  // Outside the map area (the right edge 136 is outside): nothing pending.
  send(panel, aEventLeftDown, 136, 100);
  EXPECT_EQ(panel->mapClickPending, 0);
}

TEST_F(TacticalMapPanelTest, OpeningThePaletteCancelsAPendingOrderModeClosingDoesNot) {
  ToolPalButton* medium = panel->paletteButtons[2];
  panel->TogglePalette();
  ASSERT_TRUE(showing(panel->palette));
  EXPECT_EQ(takeSounds(), std::vector<int32_t>{64});
  // The test clears the grey by hand, because it selects no unit that would make the order
  // available.
  medium->grayed = 0;
  // The palette starts at panel y 233 and this button at (70, 2) inside it, so the click lands 2
  // pixels right and 1 below its corner.
  send(medium, aEventLeftDown, 72, 236);
  EXPECT_EQ(medium->pushed, 1);
  EXPECT_EQ(iface->mode, 8);
  EXPECT_EQ(iface->oneShot, 1);
  EXPECT_EQ(takeSounds(), std::vector<int32_t>{53});

  panel->TogglePalette();
  EXPECT_FALSE(showing(panel->palette));
  EXPECT_EQ(takeSounds(), std::vector<int32_t>{65});
  EXPECT_EQ(iface->mode, 8) << "closing keeps the mode";
  panel->TogglePalette();
  EXPECT_EQ(takeSounds(), std::vector<int32_t>{64});
  // Reopening clears all three parts of the pending order together: the mode, its one-shot flag
  // and the pressed look of the button.
  EXPECT_EQ(iface->mode, modeNone);
  EXPECT_EQ(iface->oneShot, 0);
  EXPECT_EQ(medium->pushed, 0);

  // A click below the help line toggles it too; nothing while the panel is slid away.
  send(panel, aEventLeftDown, 60, 230);
  EXPECT_FALSE(showing(panel->palette));
  // The palette was closed by the click just before, so the toggle that follows would open it if
  // the slid-away panel did not refuse.
  panel->HideMe(1);
  panel->display();
  panel->TogglePalette();
  EXPECT_FALSE(showing(panel->palette));
}

TEST_F(TacticalMapPanelTest, TheDataButtonShowingItsModeStaysPressed) {
  panel->SetDisplayType(tacmapData);
  takeSounds();
  // Reads the buttons in the order front, rear, payload. The cast relies on the panel making them
  // as tool buttons, which hold the pressed state.
  auto pressed = [this] {
    std::vector<int32_t> state;
    for (aButton* button : {panel->frontButton, panel->rearButton, panel->payloadButton})
      state.push_back(static_cast<aToolButton*>(button)->pushed);
    return state;
  };
  EXPECT_EQ(pressed(), (std::vector<int32_t>{1, 0, 0}));
  struct Click {
    aButton* button;
    int8_t mode;
    std::vector<int32_t> pressed;
    std::vector<int32_t> sounds;
  };
  // The steps build on each other. The second payload click finds its mode already shown, so it
  // keeps the button pressed and plays nothing.
  const Click clicks[] = {
      {panel->payloadButton, dataPayload, {0, 0, 1}, {71}},
      {panel->payloadButton, dataPayload, {0, 0, 1}, {}},
      {panel->rearButton, dataRearArmour, {0, 1, 0}, {71}},
      {panel->frontButton, dataFrontArmour, {1, 0, 0}, {71}},
  };
  for (const Click& click : clicks) {
    send(click.button, aEventLeftDown, click.button->x() + 4, click.button->y() + 4);
    send(click.button, aEventLeftUp, click.button->x() + 4, click.button->y() + 4);
    EXPECT_EQ(panel->dataMode, click.mode);
    EXPECT_EQ(pressed(), click.pressed);
    EXPECT_EQ(takeSounds(), click.sounds);
  }
}

TEST_F(TacticalMapPanelTest, TheOrderButtonsFollowTheSelectionAndTheMode) {
  iface->ClearVornSelection();
  iface->mode = modeNone;
  // Pressed by hand with no mode active, to show that the update releases a button as well as
  // pressing one.
  panel->paletteButtons[3]->pushed = 1;
  iface->mode = modeNone;
  panel->updateOrderPalette();
  for (int32_t k = 0; k < 7; ++k) {
    EXPECT_NE(panel->paletteButtons[k]->grayed, 0) << k;
    EXPECT_EQ(panel->paletteButtons[k]->pushed, 0) << k;
  }
  EXPECT_EQ(panel->paletteButtons[7]->grayed, 0) << "the zoom stays";

  // Units that cannot jump: all but the jump button.
  Mover* walker = nullptr;
  for (Mover* unit : ownUnits())
    if (unit->canJump() == 0)
      walker = unit;
  ASSERT_NE(walker, nullptr);
  iface->SelectVorn(walker->partId);
  ASSERT_FALSE(iface->JumperSelected());
  panel->updateOrderPalette();
  // Button 5 is the jump order. It stays grey because no selected unit can jump, while the other
  // six become available.
  for (int32_t k = 0; k < 7; ++k)
    EXPECT_EQ(panel->paletteButtons[k]->grayed, k == 5 ? 1 : 0) << k;

  // A mode presses exactly the button of its action.
  iface->mode = 12;
  panel->updateOrderPalette();
  for (int32_t k = 0; k < 8; ++k)
    EXPECT_EQ(panel->paletteButtons[k]->pushed, k == 4 ? 1 : 0) << k;
}

TEST_F(TacticalMapPanelTest, AStrikeKindWithNoneLeftIsGreyAndOnlyRefuses) {
  HomeCommander->smallStrikes = 0;
  ArtilleryButton* strike = panel->strikeButtons[0];
  // Drawing is what brings the grey state up to date with the commander's count, so it has to come
  // before the check.
  strike->draw();
  EXPECT_NE(strike->grayed, 0);
  EXPECT_EQ(strike->strikesLeft(), 0);
  send(strike, aEventLeftDown, 10, 10);
  send(strike, aEventLeftUp, 10, 10);
  EXPECT_EQ(takeSounds(), std::vector<int32_t>{70});
  EXPECT_EQ(strike->armed, 0);
  EXPECT_EQ(guiInput.grab, nullptr);

  // The count is written, and in the grey font: without it, or with another, the picture
  // differs.
  auto picture = [&] {
    strike->draw();
    return std::vector<uint8_t>(strike->port()->bits(), strike->port()->bits() + 31 * 22);
  };
  aFont* const grey = greyFont;
  const std::vector<uint8_t> shown = picture();
  greyFont = nullptr;
  EXPECT_NE(picture(), shown);
  greyFont = blueFont;
  EXPECT_NE(picture(), shown);
  // The pointer is shared by everything that writes in grey, so it goes back to the real font.
  greyFont = grey;
}

TEST_F(TacticalMapPanelTest, AnArmedStrikeHoldsCursorEightUntilEscapeOrBackspace) {
  HomeCommander->smallStrikes = 3;
  ArtilleryButton* strike = panel->strikeButtons[0];
  // Key 27 is Escape and 8 is Backspace. The second round also shows that a cancelled strike can
  // be armed again on the same button.
  for (uint8_t key : {uint8_t(27), uint8_t(8)}) {
    SCOPED_TRACE(key);
    send(strike, aEventLeftDown, 10, 10);
    EXPECT_EQ(guiInput.grab, strike);
    send(strike, aEventLeftUp, 10, 10);
    EXPECT_NE(strike->armed, 0);
    EXPECT_EQ(guiInput.grab, strike) << "the button keeps the mouse for the target";
    EXPECT_EQ(iface->lastCursor, 8);
    EXPECT_NE(cursorLocked, 0);
    // A request for another cursor must not release the lock while the target is still to be
    // chosen.
    iface->setCursor(3);
    EXPECT_NE(cursorLocked, 0);
    // A second press while armed changes nothing.
    send(strike, aEventLeftDown, 10, 10);
    EXPECT_NE(strike->armed, 0);
    // The key goes to the strike button because it holds the grab. Cancelling has to undo
    // everything that arming set: the flag, the cursor and its lock, the help line and the grab.
    send(strike, aEventKeyUp, 0, 0, key);
    EXPECT_EQ(strike->armed, 0);
    EXPECT_EQ(cursorLocked, 0);
    EXPECT_EQ(iface->lastCursor, 0);
    EXPECT_EQ(panel->helpLocked, 0);
    EXPECT_EQ(panel->helpText, nullptr);
    EXPECT_EQ(guiInput.grab, nullptr);
    EXPECT_EQ(HomeCommander->smallStrikes, 3) << "no strike called";
  }
}

TEST_F(TacticalMapPanelTest, AnArmedStrikeTargetsTheMapAreaAndIsCancelledElsewhere) {
  HomeCommander->sensorStrikes = 3;
  ArtilleryButton* probe = panel->strikeButtons[2];
  // The first press and release arm the button; the next release it gets is taken as the target. A
  // failed assertion in here leaves the lambda only, not the test.
  auto arm = [&] {
    send(probe, aEventLeftDown, 80, 10);
    send(probe, aEventLeftUp, 80, 10);
    ASSERT_NE(probe->armed, 0);
  };
  // Released on the panel outside the map area, over no pane and not the bar: cancelled.
  arm();
  send(probe, aEventLeftUp, 60, 215);
  EXPECT_EQ(probe->armed, 0);
  EXPECT_EQ(HomeCommander->sensorStrikes, 3);
  EXPECT_EQ(cursorLocked, 0);
  EXPECT_EQ(panel->helpLocked, 0);
  // The map area while another view is shown: cancelled too.
  panel->SetDisplayType(tacmapMission);
  arm();
  send(probe, aEventLeftUp, 70, 100);
  EXPECT_EQ(HomeCommander->sensorStrikes, 3);
  // The map area of the map view: the strike is called there.
  panel->SetDisplayType(tacmapMap);
  arm();
  send(probe, aEventLeftUp, 70, 100);
  EXPECT_EQ(probe->armed, 0);
  EXPECT_EQ(HomeCommander->sensorStrikes, 2);
  EXPECT_EQ(cursorLocked, 0);
  EXPECT_EQ(iface->lastCursor, 0);
  EXPECT_EQ(panel->helpText, nullptr);
  EXPECT_EQ(guiInput.grab, nullptr);
}

TEST_F(TacticalMapPanelTest, AnArmedStrikeOverAPaneWithoutACameraCallsNothingAndFreesTheCursor) {
  ASSERT_EQ(mainHolder, nullptr);
  mainHolder = new aMainWindow;
  ASSERT_EQ(mainHolder->init(), 0);
  // The window has to be in the screen's tree, since the object under the mouse is looked up from
  // there.
  screenWindow->addChild(mainHolder);
  mainHolder->ShowGUIWindow(1);
  mainHolder->AddPane(pane);
  pane->ShowGUIWindow(1);
  ASSERT_EQ(mainHolder->GetActivePane(), pane);
  // Makes sure the point really hits the pane; otherwise the strike would be cancelled for being
  // over nothing and the test would prove little. The panel is at (0, 0), so its coordinates are
  // the screen's as well.
  ASSERT_EQ(screenWindow->findObject(300, 300), pane);

  HomeCommander->sensorStrikes = 3;
  ArtilleryButton* probe = panel->strikeButtons[2];
  auto pickAt = [&](int32_t x, int32_t y) {
    send(probe, aEventLeftDown, 80, 10);
    send(probe, aEventLeftUp, 80, 10);
    ASSERT_NE(probe->armed, 0);
    send(probe, aEventLeftUp, x, y);
    EXPECT_EQ(probe->armed, 0);
    EXPECT_EQ(cursorLocked, 0);
    EXPECT_EQ(panel->helpLocked, 0);
  };
  // A pane without a camera gives no place: no strike, and the cursor and help line freed.
  pickAt(300, 300);
  EXPECT_EQ(HomeCommander->sensorStrikes, 3);
  mainHolder->RemovePane(pane);
  screenWindow->removeChild(mainHolder);
  mainHolder->destroy();
  delete mainHolder;
  mainHolder = nullptr;
}

TEST_F(TacticalMapPanelTest, AHeldScrollButtonStepsOnceThenAfterTheDelayThenFiveTimesFaster) {
  // Static because the replacement scroll function has no capture and can reach nothing local. It
  // outlives the test, hence the clearing.
  static std::vector<std::pair<int32_t, int32_t>> steps;
  steps.clear();
  auto* saved = tacticalScrollStep;
  tacticalScrollStep = [](TacticalMap*, int32_t dx, int32_t dy) { steps.push_back({dx, dy}); };
  iface->tacScrollSpeed = 3;
  iface->scrollStart = 500;
  // In the order of the scroll buttons: up, right, down, left, each by the scroll speed of 3.
  const std::pair<int32_t, int32_t> directions[4] = {{0, -3}, {3, 0}, {0, 3}, {-3, 0}};
  for (int32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    aToolButton* button = panel->scrollButtons[k];
    // Scrolling is off at zoom 1, so the button is enabled by hand.
    button->grayed = 0;
    steps.clear();
    const int64_t start = now();
    send(button, aEventLeftDown, button->x() + 2, button->y() + 2);
    // The timers fire on the first tick past their interval.
    runUntil(start + 1010);
    send(button, aEventLeftUp, button->x() + 2, button->y() + 2);
    // Time goes on after the release to show that no further step follows it.
    runUntil(start + 1500);
    EXPECT_EQ(steps.size(), 7u) << "1 + 1 + 5";
    for (const auto& step : steps)
      EXPECT_EQ(step, directions[k]);
  }
  tacticalScrollStep = saved;
}

TEST_F(TacticalMapPanelTest, AChatMessageMakesTheChatTabBlinkUntilTheChatViewOpens) {
  // A network game's panel has the chat window and the blinkers.
  destroyTerrainTacticalMap();
  // Set before the panel is made again, because the chat parts are created with it.
  missionHooks.multiplayer = [] { return true; };
  ASSERT_EQ(createTerrainTacticalMap(), 0);
  // The fixture's pointer still refers to the destroyed panel, so it must be replaced before any
  // further use, send() included.
  panel = terrainTacticalMap;
  panel->ShowGUIWindow(1);
  ASSERT_NE(panel->chatWindow, nullptr);
  ASSERT_NE(panel->chatBlinkers[0], nullptr);
  EXPECT_EQ(placeOf(panel->chatWindow).x, 6);
  EXPECT_EQ(placeOf(panel->chatBlinkers[0]), (Place{142, 177, 10, 58}));
  EXPECT_EQ(placeOf(panel->chatBlinkers[1]), (Place{140, 177, 10, 58}));
  takeSounds();

  // The escape ends at the h, which is not a hex digit; a text starting with a digit or a to f
  // would be swallowed by it. The size passed is 7: the leading byte, five letters and the
  // terminating zero.
  const char message[] = "\x01hello";
  panel->handleChatMessage(0, message, sizeof message);
  EXPECT_EQ(takeSounds(), std::vector<int32_t>{17});
  EXPECT_TRUE(showing(panel->chatBlinkers[0]));
  EXPECT_FALSE(showing(panel->chatBlinkers[1]));
  const int64_t start = now();
  // The blinker changes every 500 ms, on the first tick past the interval: off at 501 and on again
  // at 1002.
  runUntil(start + 501);
  EXPECT_FALSE(showing(panel->chatBlinkers[0]));
  runUntil(start + 1002);
  EXPECT_TRUE(showing(panel->chatBlinkers[0]));
  // A click on a blinker reaches the strip beneath it: the chat view opens and the blink ends.
  send(panel->chatBlinkers[0], aEventLeftDown, 145, 200);
  EXPECT_EQ(panel->displayType, tacmapSalvage);
  EXPECT_TRUE(showing(panel->chatWindow));
  EXPECT_FALSE(showing(panel->chatBlinkers[0]));
  runUntil(start + 2000);
  EXPECT_FALSE(showing(panel->chatBlinkers[0]));
  EXPECT_FALSE(showing(panel->chatBlinkers[1]));
  // In the chat view, a message while the panel is slid away blinks the second blinker.
  panel->HideMe(1);
  // Finishes the slide, so that the message arrives with the panel fully away and the later HideMe
  // is accepted.
  panel->display();
  panel->handleChatMessage(0, message, sizeof message);
  EXPECT_TRUE(showing(panel->chatBlinkers[1]));
  // Showing the panel ends it.
  panel->HideMe(0);
  // The blinking ends with the request itself, before the panel has been displayed again.
  EXPECT_FALSE(showing(panel->chatBlinkers[1]));
  runUntil(start + 3000);
  EXPECT_FALSE(showing(panel->chatBlinkers[0]));
  EXPECT_FALSE(showing(panel->chatBlinkers[1]));
  missionHooks.multiplayer = nullptr;
}

} // namespace
