#pragma once
// The rows of the inventory pane: one per walking machine, pilot, component entry and vehicle
// the player owns. A row paints itself into its tab's port, shows its possession's details in
// the information area under the pane, and starts every drag of the phase: into the Ready
// Area, onto the selected unit, or onto the offer pane to sell.

#include <cstdint>

#include "frontend/LogRow.h"

class lPort;
struct LogVorn;
struct LogVehicle;
struct LogWarrior;
struct _LogInventoryItem;

inline constexpr int32_t inventoryRowWidth = 173;
inline constexpr int32_t inventoryRowHeight = 43;

class InventoryBlock : public LogRow {
public:
  using lObject::init;
  int32_t init(int32_t x, int32_t y, lPort* port);
  // Copies the row background into the port at the row's place.
  void drawBackground(lPort* port);
  int32_t rowIndex = 0;
};

class VornInventoryBlock : public InventoryBlock {
public:
  ~VornInventoryBlock() override;
  using InventoryBlock::init;
  int32_t init(LogVorn* unit);
  void destroy() override;
  void draw() override {}
  void handleEvent(aEvent* event) override;
  // Paints the row into its tab's port.
  void drawBackground();
  // The next paint rebuilds the diagram from the unit's current armour.
  void deleteDiagram();
  lPort* diagram = nullptr;
  LogVorn* unit = nullptr;
};

class PilotInventoryBlock : public InventoryBlock {
public:
  ~PilotInventoryBlock() override;
  using InventoryBlock::init;
  int32_t init(LogWarrior* pilot);
  void destroy() override;
  void draw() override {}
  void handleEvent(aEvent* event) override;
  void drawBackground();
  LogWarrior* pilot = nullptr;
  LogVorn* unit = nullptr; // the Ready Area unit he is put into
  lPort* portrait = nullptr;
};

class VehicleInventoryBlock : public InventoryBlock {
public:
  ~VehicleInventoryBlock() override;
  using InventoryBlock::init;
  int32_t init(LogVehicle* vehicle);
  void destroy() override;
  void draw() override {}
  void handleEvent(aEvent* event) override;
  void drawBackground();
  lPort* diagram = nullptr;
  LogVehicle* vehicle = nullptr;
};

class CompInventoryBlock : public InventoryBlock {
public:
  ~CompInventoryBlock() override;
  using InventoryBlock::init;
  int32_t init(_LogInventoryItem* item);
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void drawBackground();
  _LogInventoryItem* item = nullptr;
  int32_t disabled = 0;
  float weight = 0.0f;
};

// The 32 x 32 picture that follows the mouse during a drag.
class DragIcon : public lObject {
public:
  ~DragIcon() override;
  using lObject::init;
  void display() override;
};

// The records' inventory rows (made through logisticsScreenHooks).
LogWidget* makeVornInventoryRow(LogVorn* unit);
LogWidget* makePilotInventoryRow(LogWarrior* pilot);
LogWidget* makeVehicleInventoryRow(LogVehicle* vehicle);
LogWidget* makeCompInventoryRow(_LogInventoryItem* item, int32_t rowIndex);

// One body location of a damage diagram, in the colours of its damage.
void drawVornBodyLoc(LogVorn* unit, int32_t location, lPort* port, int32_t x, int32_t y);
void drawVehicleBodyLoc(LogVehicle* vehicle, int32_t location, lPort* port, int32_t x, int32_t y);

// The sale the purchase dialog confirms or cancels.
void VornSellCallback(int32_t result, int32_t count);
void PilotSellCallback(int32_t result, int32_t count);
void CompSellCallback(int32_t result, int32_t count);
void VehicleSellCallback(int32_t result, int32_t count);
