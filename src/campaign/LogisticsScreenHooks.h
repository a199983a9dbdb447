#pragma once
// What the logistics state asks of the screens above it: the widgets of each record, the
// panes to rebuild, redraws, screen switches and the message box. The screens layer fills
// the table when it starts; every entry may stay null, and the state then runs headless (the
// tests, tools/campaign). Main thread only.

#include <cstdint>

class LogWidget;
struct LogVorn;
struct LogVehicle;
struct LogWarrior;
struct _LogInventoryItem;
struct PurVorn;
struct PurVehicle;
struct PurPilotData;

struct LogisticsScreenHooks {
  // A walking machine's repair block, inventory row and briefing box (each null when not
  // made).
  void (*makeVornBlocks)(LogVorn* unit) = nullptr;
  void (*makeVehicleBlocks)(LogVehicle* vehicle) = nullptr;
  // A pilot's inventory row.
  void (*makePilotRow)(LogWarrior* pilot) = nullptr;
  // A component entry's purchase and inventory rows, with their row index.
  void (*makeComponentRows)(_LogInventoryItem* item, int32_t rowIndex) = nullptr;
  // The purchase rows of the offers.
  void (*makeVornOfferRow)(PurVorn* model) = nullptr;
  void (*makeVehicleOfferRow)(PurVehicle* vehicle) = nullptr;
  void (*makePilotOfferRow)(PurPilotData* pilot) = nullptr;
  // A unit's repair block leaves the repair screen's pane before the unit goes.
  void (*removeRepairBlock)(LogWidget* block) = nullptr;
  // The inventory rows of a list were renumbered (0 walking machines, 1 pilots, 2
  // components, 3 vehicles).
  void (*rowsRenumbered)(int32_t tab) = nullptr;
  // The mission's briefing text file was read (its name in the missions folder).
  void (*showBriefingText)(const char* fileName) = nullptr;
  // The briefing screen redraws its map with the drop zones.
  void (*drawBriefingBackground)() = nullptr;
  // A pilot's statistics changed on its unit's repair block.
  void (*pilotChanged)(LogVorn* unit) = nullptr;
  // The one-button message box with a text.
  void (*messageBox)(const char* text) = nullptr;

  // ---- The controller's own widgets.
  // The controller has built its state: the screens layer makes the controller's widgets
  // (the help ticker and the three dialogs). 0, or the coded failure it recorded with
  // logisticsFail; the start then fails.
  int32_t (*controllerStarted)() = nullptr;
  // The controller ends: the screens layer deletes those widgets, before the heap goes.
  void (*controllerEnding)() = nullptr;
};

extern LogisticsScreenHooks logisticsScreenHooks;
