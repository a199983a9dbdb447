#pragma once
// A deploy block: the 52 x 46 picture of one Ready Area walking machine or vehicle on the
// briefing screen. Blocks of undeployed units sit in the deploy pane, those of deployed units
// in the drop slots; the player drags them between the two (or right-clicks to place in the
// first free slot, of the force group whose key 1-3 is held). Every move keeps the deployed
// tonnage, the controller's slot assignments and the units' deployed marks in step.

#include <cstdint>

#include "frontend/LogRow.h"

class ScrollPane;
struct LogVorn;
struct LogVehicle;

class VornBriefBlock : public LogRow {
public:
  VornBriefBlock() = default;
  ~VornBriefBlock() override;

  using lObject::init;
  // A block drawing into the pane's port at (x, y), linked with its unit (unit->furtherWidget)
  // and drawn. 0 or the coded failure.
  int32_t init(LogVorn* unit, ScrollPane* pane, int32_t x, int32_t y);
  int32_t init(LogVehicle* vehicle, ScrollPane* pane, int32_t x, int32_t y);
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void drawBackground();

  LogVorn* vorn = nullptr;
  LogVehicle* vehicle = nullptr;
};

// The drag shared by every block: one at a time.
struct BriefDragState {
  bool leftDrag = false;
  bool pickUp = false;   // right-button carry
  bool fromSlot = false; // the dragged block came from a drop slot
  int32_t iconX = 0, iconY = 0;
};
extern BriefDragState briefDrag;

// Takes the unit in `slot` out (tonnage, deployed marks, its block deleted, the slot emptied);
// nothing for an empty slot.
void takeUnitOutOfSlot(int32_t slot);
// The block for a unit, made in the deploy pane or the slot (null on failure).
VornBriefBlock* briefBlockOf(LogVorn* unit);
VornBriefBlock* briefBlockOf(LogVehicle* vehicle);
