#pragma once
// The unit bar along the bottom of the mission screen: one icon per unit of the player's
// force, grouped by lance, each lance with a lance icon at its left. These are the bar's
// windows and their bookkeeping (slots, lance numbers, point marks, placement); what the icons
// draw and how they dance into place is added on top of them. Main thread only.

#include <cstdint>
#include <vector>

#include "gui/aObject.h"
#include "mission/InterfaceModes.h"

class GameObject;
class Mover;
class MoverGroup;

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
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // The unit of the icon's part id while it is in the world, else null.
  Mover* unit() const;
  virtual void SetID(int32_t id);
  int32_t unitId = -1;
};

class FriendlyVornIcon : public aVornIcon {
public:
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void SetID(int32_t id) override;
  int32_t active = 0;
  int32_t lanceNumber = noLance;
  int32_t point = 0;
  // The bar's placement: where the icon goes and its step per frame of the shuffle.
  int32_t targetX = 0;
  int32_t stepX = 0;
};

class LanceIcon : public aObject {
public:
  using aObject::init;
  // Window at (0, 2), 37 x 13; takes the home commander's group of that lance number.
  int32_t init(int32_t lance);
  // Shown when it has a group with at least one active member, else hidden.
  void ShowTest();
  int32_t getNumActiveMovers();
  // Clicks on the lance icon: select the lance, or order it in the power and eject modes.
  void handleEvent(aEvent* event) override;
  MoverGroup* group = nullptr;
  int32_t groupId = -1;
  int32_t lance = 0;
  int32_t activeMembers = 0;
  // Set for the lance the player formed (setUnit), cleared when its point unit leaves.
  int32_t activeLance = 0;
};

class aVornBar : public aObject, public virtual aBaseBar {
public:
  explicit aVornBar(int32_t flag = 1);
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  int32_t resize(int32_t width, int32_t height) override;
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

  FriendlyVornIcon* buttons[unitBarCapacity] = {};
  LanceIcon* lanceIcons[4] = {};
  int32_t shuffling = 0;
};

// The mission's salvageable objects, held by part id (looked up when the markers are drawn).
class aSalvageIcon : public aObject {
public:
  // Once per object; null is ignored.
  void add(GameObject* object);
  const std::vector<int32_t>& partIds() const { return salvage; }

private:
  std::vector<int32_t> salvage;
};
