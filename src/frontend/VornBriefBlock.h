#pragma once
// A deploy block: the 52 x 46 picture of one Ready Area walking machine or vehicle on the
// briefing screen. Blocks of undeployed units sit in the deploy pane, those of deployed units
// in the drop slots; the player drags them between the two (or right-clicks to place in the
// first free slot, of the force group whose key 1-3 is held). Every move keeps the deployed
// tonnage, the controller's slot assignments and the units' deployed marks in step.

#include <cstdint>

#include "frontend/LogRow.h"

class ScrollPane;
class lPort;
struct LogPart;
struct LogVorn;
struct LogVehicle;

inline constexpr int32_t briefBlockWidth = 52;
inline constexpr int32_t briefBlockHeight = 46;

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

  // ---- Added by the blocks' owner.
  // The block's picture as it shows (raised frame in a slot, darkened for another player's
  // unit): a new 52 x 46 port, or null.
  lPort* renderPicture();
  // The unit shown (walking machine or vehicle), or null.
  LogPart* unit() const;
  // Where the block draws in the deploy pane's content (the pane scrolls its children).
  int32_t paneX = 0, paneY = 0;

private:
  // Draws into the pane's port at (x, y), joins the pane and draws the block.
  int32_t place(ScrollPane* pane, int32_t x, int32_t y);
  void press(aEvent* event, bool rightButton);
  void release(aEvent* event);
  // Outcomes of a drop.
  void place(int32_t slot, int32_t mouseX, int32_t mouseY);
  void notPlaced(int32_t mouseX, int32_t mouseY);
  // The block joins the deploy pane, or the briefing screen at the slot's corner.
  void joinPane();
  void joinSlot(int32_t slot);
  // The record that links to this block: its link is cleared when the block is deleted, even
  // after destroy forgot the unit (the record deletes its widgets through destroy first).
  LogVorn* linkedVorn = nullptr;
  LogVehicle* linkedVehicle = nullptr;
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

// ---- Added by the blocks' owner.
// Takes a block off its unit and deletes it (once the event being handled is done).
void discardBriefBlock(VornBriefBlock* block);
// The messages that tell the other players of a multiplayer game what was deployed or taken
// out. The controller's; they do nothing until multiplayer logistics exists.
void SendAddVornMessage(LogVorn* unit, int32_t zone, int32_t slot);
void SendAddVehicleMessage(LogVehicle* vehicle, int32_t zone, int32_t slot);
void SendRemoveForceMessage(int32_t zone, int32_t slot);
// The announcer's sample (the sound layer plays it; nothing without one).
void playDeployAnnouncer(int32_t sample);
