#pragma once
// The repair blocks of the Ready Area: a walking machine's (repair armour, internal structure
// and engine with resource points, replace and remove components, assign and remove the
// pilot, drag the unit back out) and a vehicle's (drag it back out); and the briefing box,
// the same drawing in the briefing screen's layout.

#include <cstdint>

#include "frontend/LogRow.h"

class lPort;
class ScrollPane;
struct LogVorn;
struct LogVehicle;
struct LogWarrior;
struct _LogInventoryItem;
struct _LogInventoryStat;

inline constexpr int32_t repairBlockWidth = 410;
inline constexpr int32_t repairBlockHeight = 112;

class VornRepairBlock : public LogRow {
public:
  ~VornRepairBlock() override;
  using lObject::init;
  int32_t init(LogVorn* unit);
  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;
  // The whole block as row `row` of the Ready Area port; a negative row draws into `port` in
  // the briefing box's layout.
  void drawBackground(int32_t row, lPort* port);
  void drawButtons(lPort* port);
  void setPilotStats(lPort* port);
  void setPilotHealth(lPort* port);
  void clearPilot();
  // Rebuilds the component lists after the unit's components changed.
  void setWeaponLists();
  void repairArmor(int32_t points);
  void repairInternal(int32_t points);
  // Takes the unit out of its drop slot.
  void undeployVorn();
  int32_t rowIndex = 0;
  LogVorn* unit = nullptr;

  // ---- Added by the blocks' owner.
  // The component lists by range and kind, each entry the item's position in the unit's
  // component list, one per piece; the hit values of all listed pieces in the same order.
  enum WeaponList : int32_t { listShort = 0, listMedium = 1, listLong = 2, listEquipment = 3 };
  static constexpr int32_t weaponListCount = 4;
  // Sorts one list by the weapon's damage, highest first (hit values move with entries).
  void sortWeaponList(int32_t list);
  // The item under line `line` of the component list and, through `order`, the order number
  // of the piece under it; null for a header line or past the end.
  _LogInventoryItem* getItemFromScrollPane(int32_t line, int32_t* order);
  // The index-th entry of a list: its item, and the order number of its piece (the k-th
  // piece of the item, k the entries of the same item directly above it).
  _LogInventoryItem* getInvItem(int32_t list, int32_t index, int32_t* order);
  // Draws the component list into the pane (the block's own when null).
  void setInventory(ScrollPane* pane);
  void drawInventory(lPort* port = nullptr);
  void drawDamageDiagram(lPort* port = nullptr);
  void drawBR(lPort* port = nullptr);
  void setBar(lPort* port = nullptr);
  void drawSlider(lPort* port, int32_t slider);
  // With a negative position each knob is set from the unit; otherwise nothing changes.
  void setArmorSlider(int32_t position);
  void setInternalSlider(int32_t position);
  void setEngineSlider(int32_t position);
  // The knob of a dragged slider moved to x: repairs (or gives back) what the new position
  // stands for, as far as the resource points pay.
  void moveArmorKnob(int32_t x);
  void moveInternalKnob(int32_t x);
  void moveEngineKnob(int32_t x);
  // The two buttons' actions.
  void replaceAll();
  void repairAll();
  // A component piece leaves the unit (by its order number) for the drag; false when none.
  bool takeComponent(_LogInventoryItem* item, int32_t order);
  // The dragged piece is dropped: into the stock (intact) or discarded (damaged) when
  // `toStock`, else back into the unit.
  void dropComponent(bool toStock);
  // A stock piece dropped on the unit (the inventory rows call this): fitted when its weight
  // with its ammunition does not exceed the unit's free tonnage (0), else refused with the
  // "no room" message (1). A deployed unit leaves its slot first.
  int32_t installComponent(uint8_t masterId);
  // The pilot leaves the unit for the roster.
  void removePilot();
  // The unit leaves the Ready Area (its pilot, slot and block with it).
  void removeFromReadyArea();
  // The pilot in the unit, or null.
  LogWarrior* currentPilot() const;
  // The line of the component list at y of the block.
  int32_t listLineAt(int32_t y) const;
  // The information area shows what the mouse is over at (x, y) of the block: the component
  // under it over the list, the unit left of the list.
  void showInfoAt(int32_t x, int32_t y);
  // The engine stat's current damage level (0 without an engine).
  int32_t currentEngineLevel() const;

  ScrollPane* componentPane = nullptr;
  int32_t* lists[weaponListCount + 1] = {}; // the fifth: hit values
  int32_t listLength[weaponListCount + 1] = {};
  lPort* unitPicture = nullptr;
  lPort* knobPicture = nullptr;
  uint8_t armorAtStart[11] = {};
  int32_t armorKnob = 0;
  float armorPixelsPerPoint = 0.0f;
  int32_t armorKnobAtStart = 0;
  uint8_t internalAtStart[8] = {};
  int32_t internalKnob = 0;
  float internalPixelsPerPoint = 0.0f;
  int32_t internalKnobAtStart = 0;
  int32_t engineKnob = 0;
  int32_t engineKnobAtStart = 0;
  _LogInventoryStat* engineStat = nullptr;
  bool replaceAllEnabled = false;
  bool repairAllEnabled = false;
  int32_t lastBattleRating = -1; // the rating the last bar showed, for its change
};

// The drag of the walking-machine blocks (one at a time over all blocks).
struct RepairDragState {
  enum Kind : int32_t { none = 0, component, pilot, unit, knob };
  int32_t kind = none;
  uint8_t masterId = 0;
  int32_t order = 0;
  uint8_t hitValue = 0;
  int32_t slider = 0; // 0 armour, 1 internal structure, 2 engine
  int32_t lastKnob = 0;
  bool rightButton = false;
  int32_t iconX = 0, iconY = 0;
  VornRepairBlock* block = nullptr;
};
extern RepairDragState repairDrag;

class VehicleRepairBlock : public LogRow {
public:
  ~VehicleRepairBlock() override;
  using lObject::init;
  int32_t init(LogVehicle* vehicle);
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void drawBackground(int32_t row, lPort* port);
  int32_t rowIndex = 0;
  LogVehicle* vehicle = nullptr;

  // ---- Added by the blocks' owner.
  // The vehicle leaves the Ready Area: its drop slots empty, its block leaves the pane.
  void removeFromReadyArea();
  bool dragging = false;
  bool rightButton = false;
};

class BriefingBox : public LogRow {
public:
  ~BriefingBox() override;
  using lObject::init;
  int32_t init(LogVorn* unit, LogVehicle* vehicle);
  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;
  void display() override {}
  void drawBackground();
  LogVorn* unit = nullptr;
  LogVehicle* vehicle = nullptr;

  // ---- Added by the blocks' owner.
  ScrollPane* componentPane = nullptr;
  // The briefing screen's port the box draws into (none until that screen exists).
  lPort* screenPort = nullptr;
};

// The records' blocks (made through logisticsScreenHooks).
LogWidget* makeVornRepairBlock(LogVorn* unit);
LogWidget* makeVehicleRepairBlock(LogVehicle* vehicle);
LogWidget* makeBriefingBox(LogVorn* unit, LogVehicle* vehicle);

// A pilot skill bar: skill between the game system's minimum and maximum on a track of
// `length` pixels.
void drawPilotSkillBar(float skill, int32_t x, int32_t y, int32_t row, int32_t length,
                       int32_t rowHeight, lPort* port);
// Skills: 0 Piloting, 1 Jumping, 2 Sensors, 3 Gunnery.
void drawPilotSkillBar(LogWarrior* pilot, int32_t skillNumber, int32_t x, int32_t y, int32_t row,
                       int32_t length, int32_t rowHeight, lPort* port);
// The refit dialog's answer for the block it was opened on.
void RefitItemCallback();

// ---- Added by the blocks' owner.
// The block the refit dialog was opened on (cleared by the callback).
extern VornRepairBlock* refitBlock;
// The Ready Area pane's port the blocks draw into (null while the repair screen is missing).
lPort* readyAreaPort();
// The wall-clock-free redraw of a block into its row.
void redrawRepairBlock(VornRepairBlock* block);
// The unit's tonnage bar over the component list (the briefing box's a little longer).
void drawRepairTonnageBar(lPort* target, int32_t top, bool briefing, const LogVorn* unit);
// A vehicle's block at `top` of the port (in the briefing box's layout when `briefing`).
void drawVehicleBlock(LogVehicle* vehicle, lPort* target, int32_t top, bool briefing);
