#pragma once
// The unit bar along the bottom of the mission screen: one icon per unit of the player's
// force, grouped by lance, each lance with a lance icon at its left. An icon shows its unit's
// damage diagram, lance colour, firepower and pilot; when lances change the icons dance into
// their new places. Main thread only.

#include <cstdint>
#include <vector>

#include "gui/aObject.h"
#include "mission/InterfaceModes.h"

class GameObject;
class Mover;
class MoverGroup;
class aCallback;
class aPort;

// Window kind of a unit icon (the mouse state reads it).
inline constexpr int16_t unitIconKind = 8;
inline constexpr int32_t unitBarCapacity = 12;
inline constexpr int32_t unitBarHeight = 61;
inline constexpr int32_t unitBarWidth = 640;
inline constexpr int32_t unitIconWidth = 52;
inline constexpr int32_t unitIconHeight = 46;
inline constexpr int32_t unitIconTop = 15;
// An inactive icon is placed this far right, off the bar.
inline constexpr int32_t inactiveIconOffset = 1000;
// Lance colours by lance number 0-4; an icon of no lance uses colour 0.
inline constexpr uint8_t lanceColorArray[5] = {238, 229, 14, 181, 18};
// The colour of a lance number (0 for no lance or anything out of range).
uint8_t lanceColour(int32_t lance);

// Body locations an icon draws.
inline constexpr int32_t iconLocationSlots = 8;
// Damage colour codes of a diagram's locations: above 75 % armour, 51-75, 26-50, 25 and
// below, destroyed; 255 is a location not coloured yet.
inline constexpr uint8_t damageIntact = 11;
inline constexpr uint8_t damageLight = 242;
inline constexpr uint8_t damageHeavy = 235;
inline constexpr uint8_t damageCritical = 239;
inline constexpr uint8_t damageDestroyed = 25;
inline constexpr uint8_t damageUnset = 255;

// Armour percentage, floored; a maximum of 0 counts as intact (100).
int32_t armourPercent(float armour, int32_t maximum);
// The colour code of an armour percentage.
uint8_t damageColour(int32_t percent);
// The palette's colour-translation table for a colour code (null: drawn plain).
const uint8_t* damageShadeTable(uint8_t code);

// The firepower bar of an effectiveness (clamped to 0..1, NaN as 0): its length in pixels
// (0: no bar) and colour.
struct FirepowerBar {
  int32_t length = 0;
  uint8_t colour = 0;
};
FirepowerBar firepowerBar(float effectiveness);
// Wounds as the icon shows them: 0..6.
int32_t shownWounds(float wounds);

// The cursor over a unit icon: by mode, with a selection; -1 leaves the cursor as it is (an
// attack or aimed mode whose selection cannot fire). refitMode: the refit cursor is shown and
// the refit mode is to be set.
struct IconCursor {
  int32_t cursor = 0;
  bool refitMode = false;
};
IconCursor iconCursor(int32_t mode, bool anySelected, bool armed, bool refitPossible);

// A TGA picture of the art folder into the port; false (the port untouched) when the file is
// not there, where the port's own loader would stop the program.
bool loadArtPicture(aPort* port, const char* name);

// Frames of the shuffle's sideways move (the settings' value, at least 1).
int32_t shuffleFrameCount();

// The unit bar's redraw pacing of an icon, in mouse ticks (500 ms).
uint32_t iconRedrawTicks();

class aBaseBar {
public:
  void SetButtonSize(int32_t width, int32_t height) {
    buttonWidth = width;
    buttonHeight = height;
  }
  int16_t capacity = unitBarCapacity;
  int16_t count = 0;
  int32_t hoveredId = -1;
  int32_t starredId = -1;
  int32_t furtherId = -1;
  int32_t buttonWidth = 4;
  int32_t buttonHeight = 4;
};

// A unit's icon: its unit by part id (looked up when needed, never kept as a pointer that can
// dangle), window kind 8.
class aVornIcon : public aObject {
public:
  ~aVornIcon() override;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  // The damage diagram: each location in its damage colour; the overlay over a disabled or
  // destroyed unit, or alone without a unit.
  void draw() override;
  void enter() override;
  void leave() override;
  // A shown icon redraws at most every 500 ms, then shows itself.
  void display() override;
  // The unit of the icon's part id while it is in the world, else null.
  Mover* unit() const;
  virtual void SetID(int32_t id);
  // Reads the art folder's damage-diagram shape file whole; fatal when it cannot be opened.
  void loadShapes(const char* name);
  // Takes shape bytes as they stand (the loaders and the tests).
  void setShapes(std::vector<uint8_t> bytes);
  void GetColors(Mover* mover);
  // Into the icon's port, or into the given pane.
  void DrawParts();
  void DrawParts(const _pane* pane);
  // The redraw when due (display's pacing), without showing.
  void redrawWhenDue();

  int32_t unitId = -1;
  uint8_t locationColour[iconLocationSlots] = {};
  int32_t numLocations = 0;
  std::vector<uint8_t> shapes;
  aPort* overlay = nullptr;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  uint32_t lastRedraw = 0;
};

class FriendlyVornIcon : public aVornIcon {
public:
  ~FriendlyVornIcon() override;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  // Firepower, diagram, lance strip, then the vehicle's name or the pilot.
  void draw() override;
  // Tag 0 for the pilot and unit, and the cursor for what a click would do.
  void enter() override;
  // Only while active.
  void display() override;
  // Frames go onto the screen over the shown icon (so none stays in its picture); nothing
  // while the bar shuffles.
  void drawBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void SetID(int32_t id) override;
  void DrawWeapon(Mover* mover);
  void DrawPilot(Mover* mover);
  // The pilot's picture file (GIF in the art folder) into the portrait port.
  void loadPortrait(const char* file);

  int32_t active = 0;
  int32_t lanceNumber = noLance;
  int32_t point = 0;
  // The bar's placement: where the icon goes and its step per frame of the shuffle.
  int32_t targetX = 0;
  int32_t stepX = 0;
  aPort* portrait = nullptr;
  int32_t deadLoaded = 0;
  int32_t ejectedLoaded = 0;
};

class LanceIcon : public aObject {
public:
  ~LanceIcon() override;
  using aObject::init;
  // Window at (0, 2), 37 x 13; takes the home commander's group of that lance number.
  int32_t init(int32_t lance);
  // Shown when it has a group with at least one active member, else hidden.
  void ShowTest();
  int32_t getNumActiveMovers();
  // Clicks on the lance icon: select the lance, or order it in the power and eject modes.
  void handleEvent(aEvent* event) override;
  void destroy() override;
  // The pieces are drawn straight at display.
  void draw() override {}
  // One tag per active member while the pointer is over it.
  void enter() override;
  void leave() override;
  // Star, curve, a line per member, curve, and the lance-colour band.
  void display() override;
  // Width of the icon for its active members.
  int32_t widthFor(int32_t members, int32_t buttonWidth) const {
    return members * (buttonWidth - 1) + 3;
  }

  MoverGroup* group = nullptr;
  int32_t groupId = -1;
  int32_t lance = 0;
  int32_t activeMembers = 0;
  // Set for the lance the player formed (setUnit), cleared when its point unit leaves.
  int32_t activeLance = 0;
  // Star, first curve, short line, long line, second curve.
  aPort* pieces[5] = {};
};

class aVornBar : public aObject, public virtual aBaseBar {
public:
  explicit aVornBar(int32_t flag = 1);
  ~aVornBar() override;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  int32_t resize(int32_t width, int32_t height) override;
  // The icons, then (unless shuffling) lance lines and frames, then the starred, selected and
  // hovered frames.
  void display() override;
  // A broadcast re-places the bar; every event then goes, addressed to the main holder's
  // active pane, to the interface.
  void handleEvent(aEvent* event) override;

  // unitBarFull when full; else placed after the last, stored and made a child. 0.
  int32_t AddButton(FriendlyVornIcon* icon);
  // unitBarBadIndex for an index past the count; else the icon is destroyed and deleted and
  // the later ones move down. By id: the icon of that unit.
  int32_t RemoveButton(int32_t index);
  int32_t RemoveButtonFromID(int32_t id);
  FriendlyVornIcon* GetButtonFromIndex(int32_t index);
  FriendlyVornIcon* GetButtonFromID(int32_t id);
  LanceIcon* GetLanceIconFromID(int32_t groupId);
  // Every button from the last to the first, then the four lance icons.
  void cleanUp();
  void InitLances();
  void DestroyLances();
  // Orders the buttons by lance (point first, inactive ones last) and gives each its place;
  // with shuffle set the move is animated, else done at once.
  void PlaceButtons(int32_t shuffle);
  // One frame of the shuffle (the application's per-frame callback while it runs).
  void DancingButtons();
  // Starts the dance: phase and frame 0, the per-frame callback, sound 66.
  void startShuffle();
  // Stops a running shuffle's callback without finishing it (the bar goes away).
  void stopShuffle();

  FriendlyVornIcon* buttons[unitBarCapacity] = {};
  LanceIcon* lanceIcons[4] = {};
  int32_t shuffling = 0;
  int32_t dancePhase = 0;
  int32_t danceFrame = 0;
  aCallback* danceCallback = nullptr;
};

// The mission's salvageable objects, held by part id (looked up when the markers are drawn).
class aSalvageIcon : public aObject {
public:
  ~aSalvageIcon() override;
  // Once per object; null is ignored.
  void add(GameObject* object);
  const std::vector<int32_t>& partIds() const { return salvage; }
  void destroy() override;
  // The marker at every listed object on screen, at its screen point + (20, -10).
  void display() override;
  aPort* marker = nullptr;

private:
  std::vector<int32_t> salvage;
};
