// The support strike buttons: the count left of each kind, the arming click that locks the
// help line and the cursor, and the target the next click picks on the map view or in a view
// pane.

#include <cstdio>
#include <string>

#include "app/AppFonts.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aFont.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapControls.h"
#include "mission/TacticalMapParts.h"
#include "mission/UnitBar.h"
#include "render/Camera.h"
#include "render/aMainWindow.h"
#include "world/Commander.h"

namespace {

// Runs a support strike from button to target. A press grabs the mouse and the release arms the
// button, which keeps the grab so that the next click reaches it wherever the pointer is. That
// second release goes to pickTarget, which turns the pointer position into a world point through
// the map view or a pane's camera and hands it to CallStrike. While armed, helpLocked and
// cursorLocked hold the help line and cursor, and endTargeting frees both. The counts come from
// HomeCommander and are read afresh for drawing and for each event.
constexpr int32_t soundRefused = 70;
constexpr int32_t textCalling = 152;
constexpr int32_t cursorArrow = 0;
constexpr int32_t cursorTarget = 8;
constexpr int32_t countX = 19;
constexpr int32_t countY = 9;
constexpr uint8_t keyBackspace = 8;
constexpr uint8_t keyEscape = 27;

// The strike object types by kind.
constexpr int32_t smallStrikeType = 249;
constexpr int32_t largeStrikeType = 248;
constexpr int32_t sensorProbeType = 250;
constexpr int32_t cameraDroneType = 516;

void targetCursor(int32_t cursor) {
  if (theInterface != nullptr)
    theInterface->setCursor(cursor);
  else
    SetCurrentCursor(cursor);
}

// Help line and cursor back to normal after the target was picked or the strike cancelled.
void endTargeting(TacticalMap* panel) {
  if (panel != nullptr) {
    panel->helpLocked = 0;
    panel->setHelpText(nullptr);
  }
  // The lock comes off before the cursor is set, the reverse of arming, where the cursor is set
  // first and then locked.
  cursorLocked = 0;
  targetCursor(cursorArrow);
}

// Takes panel coordinates; the right and bottom edges lie outside, so -1, -1 stands for no
// position only as long as the area starts at 0 or more.
bool inMapArea(int32_t x, int32_t y) {
  return x >= tacticalMapLeft && x < tacticalMapRight && y >= tacticalMapTop &&
         y < tacticalMapBottom;
}

bool insideObject(aObject* object, int32_t x, int32_t y) {
  return object != nullptr && x >= object->globalX() && y >= object->globalY() &&
         x < object->globalX() + object->width() && y < object->globalY() + object->height();
}

} // namespace

int32_t ArtilleryButton::init(int32_t x, int32_t y, int32_t width, int32_t height,
                              const char* buttonName) {
  const int32_t result = aButton::init(x, y, width, height, buttonName);
  std::snprintf(name, sizeof name, "%s", buttonName != nullptr ? buttonName : "");
  armed = 0;
  grayed = 0;
  return result;
}

// An unknown object type, or no HomeCommander, counts as none left, which greys the button and
// makes it refuse clicks.
int32_t ArtilleryButton::strikesLeft() const {
  if (HomeCommander == nullptr)
    return 0;
  switch (objectType) {
  case smallStrikeType:
    return HomeCommander->smallStrikes;
  case largeStrikeType:
    return HomeCommander->largeStrikes;
  case sensorProbeType:
    return HomeCommander->sensorStrikes;
  case cameraDroneType:
    return HomeCommander->cameraDrones;
  default:
    return 0;
  }
}

void ArtilleryButton::draw() {
  const int32_t left = strikesLeft();
  // Drawing also updates grayed, which handleEvent tests, so the button's look and its response
  // change together.
  grayed = left <= 0 ? 1 : 0;
  aButton::draw();
  aFont* font = grayed != 0 ? greyFont : pressedNow() ? whiteFont : blueFont;
  char count[16];
  // At least two digits are written: 7 gives "07", and a negative count gives "00".
  std::snprintf(count, sizeof count, "%02i", static_cast<int>(left < 0 ? 0 : left));
  if (font != nullptr && port() != nullptr)
    font->writeString(port()->frame(), countX, countY, count, -1);
}

void ArtilleryButton::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  TacticalMap* panel = tacticalPanelOf(this);
  const int32_t type = event->eventType;
  // The count is tested besides grayed because it may have run out since the last draw. Any grab
  // is given up so that the mouse is not left tied to a button that ignores it.
  if (grayed != 0 || strikesLeft() <= 0) {
    if (guiInput.grab == this)
      guiRelease();
    if (type == aEventLeftDown)
      tacticalSound(soundRefused);
    return;
  }
  switch (type) {
  case aEventLeftDown:
    // When armed, a press does nothing; the target is taken at the release.
    if (armed == 0) {
      guiGrab(this);
      draw();
    }
    return;
  case aEventLeftUp:
    if (armed == 0) {
      // A release counts as a click only if the press was on this button and took the grab.
      if (guiInput.grab != this)
        return;
      std::snprintf(callingText, sizeof callingText, tacticalText(textCalling).c_str(), name);
      if (panel != nullptr) {
        // The text is set before the lock, and a help line that is already locked keeps its text.
        // From then on enter and leave do not touch it.
        if (panel->helpLocked == 0)
          panel->setHelpText(callingText);
        panel->helpLocked = 1;
      }
      armed = 1;
      targetCursor(cursorTarget);
      cursorLocked = 1;
      draw();
      return;
    }
    pickTarget(panel, event);
    return;
  case aEventKeyUp:
    // Backspace or Escape disarms the button without calling a strike.
    if (event->keyCode == keyBackspace || event->keyCode == keyEscape) {
      if (guiInput.grab == this)
        guiRelease();
      armed = 0;
      endTargeting(panel);
      draw();
    }
    return;
  default:
    break;
  }
  // While the button holds the mouse the views under the pointer keep tracking it.
  if (guiInput.grab == this && screenWindow != nullptr) {
    // The grab sends pointer events here, so they are passed on to the object beneath. The button
    // itself is excluded, as delivering to it would call this method again without end.
    aObject* under = screenWindow->findObject(event->x, event->y);
    if (under != nullptr && under != this)
      aDeliverEvent(under, event);
  }
}

// Disarms and releases the grab first, so each way out leaves the button ready for a new click.
// Every path also ends in endTargeting, whether a target was found or not.
void ArtilleryButton::pickTarget(TacticalMap* panel, aEvent* event) {
  armed = 0;
  if (guiInput.grab == this)
    guiRelease();
  draw();
  vector_3d target;
  bool found = false;
  // Screen coordinates become panel coordinates: with the panel at x 400, a click at x 450 gives
  // px 50.
  const int32_t px = panel != nullptr ? event->x - panel->globalX() : -1;
  const int32_t py = panel != nullptr ? event->y - panel->globalY() : -1;
  if (panel != nullptr && panel->displayType == tacmapMap && inMapArea(px, py)) {
    target = vector_3d(static_cast<float>(px), static_cast<float>(py), 0.0f);
    // The conversion works in place: target goes in as a map position and comes out as a world
    // position.
    panel->tacMapToWorld(target, -1);
    found = true;
  } else {
    aObject* under =
        screenWindow != nullptr ? screenWindow->findObject(event->x, event->y) : nullptr;
    aObject* active = mainHolder != nullptr ? mainHolder->GetActivePane() : nullptr;
    aObject* bar = theInterface != nullptr ? theInterface->unitBar : nullptr;
    // A click on anything but the active pane or the unit bar cancels the strike. The null test
    // comes first, or an empty spot would match a missing pane or bar.
    if (under == nullptr || (under != active && under != bar)) {
      endTargeting(panel);
      draw();
      return;
    }
    // The unit bar may have been hit instead of a pane, so the pointer position decides: inside
    // the active pane's rectangle that pane is used, otherwise the inactive one.
    aObject* pane = insideObject(active, event->x, event->y) || mainHolder == nullptr
                        ? active
                        : mainHolder->GetInactivePane();
    Camera* camera = pane != nullptr ? pane->GetCamera() : nullptr;
    if (camera != nullptr) {
      // inverseProject is given the position relative to the pane's top left corner, not the
      // screen's.
      const vector_2d at(static_cast<float>(event->x - pane->globalX()),
                         static_cast<float>(event->y - pane->globalY()));
      camera->inverseProject(at, target);
      found = true;
    }
  }
  if (found && theInterface != nullptr)
    theInterface->CallStrike(objectType, &target, nullptr, -1, 0, -1.0f);
  endTargeting(panel);
}

void ArtilleryButton::enter() {
  TacticalMap* panel = tacticalPanelOf(this);
  if (panel != nullptr && panel->helpLocked == 0)
    panel->setHelpText(name);
}

void ArtilleryButton::leave() {
  TacticalMap* panel = tacticalPanelOf(this);
  if (panel != nullptr && panel->helpLocked == 0)
    panel->setHelpText(nullptr);
}

void TacticalMap::drawStrikeButtons() {
  for (ArtilleryButton* button : strikeButtons)
    if (button != nullptr)
      button->draw();
}
