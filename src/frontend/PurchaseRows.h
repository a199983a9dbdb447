#pragma once
// The rows of the offer pane: a walking-machine model with its three variants, a vehicle, a
// component and a pilot. A row is bought by dragging it onto the inventory pane or by a right
// click; the purchase dialog then asks how many and its callback buys them.

#include <cstdint>

#include "frontend/LogRow.h"

class lPort;
struct PurVorn;
struct PurVehicle;
struct PurPilotData;
struct _LogInventoryItem;

inline constexpr int32_t purchaseRowWidth = 410;
inline constexpr int32_t purchaseRowHeight = 112;

class VornPurchaseBlock : public LogRow {
public:
  ~VornPurchaseBlock() override;
  using lObject::init;
  int32_t init(PurVorn* model);
  void destroy() override;
  void draw() override {}
  void handleEvent(aEvent* event) override;
  // Paints the row as row n of the offer pane's port.
  void drawBackground(int32_t n);
  int32_t rowIndex = 0;
  PurVorn* model = nullptr;
  int32_t selectedSlot = 0;
};

class VehiclePurchaseBlock : public LogRow {
public:
  ~VehiclePurchaseBlock() override;
  using lObject::init;
  int32_t init(PurVehicle* vehicle);
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void drawBackground(int32_t n);
  int32_t rowIndex = 0;
  PurVehicle* vehicle = nullptr;
};

class CompPurchaseBlock : public LogRow {
public:
  ~CompPurchaseBlock() override;
  using lObject::init;
  int32_t init(_LogInventoryItem* item);
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void drawBackground(int32_t n);
  int32_t rowIndex = -1;
  _LogInventoryItem* item = nullptr;
};

class PilotPurchaseBlock : public LogRow {
public:
  ~PilotPurchaseBlock() override;
  using lObject::init;
  int32_t init(PurPilotData* pilot);
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void drawBackground(int32_t n);
  int32_t rowIndex = 0;
  PurPilotData* pilot = nullptr;
};

// The row whose purchase dialog is open, for its callback.
extern VornPurchaseBlock* globalVornPurchaseBlock;
extern VehiclePurchaseBlock* globalVehicleBlockPtr;
extern PilotPurchaseBlock* globalPilotPurchaseBlock;
extern _LogInventoryItem* globalItemPtr;

// The offers' rows (made through logisticsScreenHooks).
LogWidget* makeVornPurchaseRow(PurVorn* model);
LogWidget* makeVehiclePurchaseRow(PurVehicle* vehicle);
LogWidget* makePilotPurchaseRow(PurPilotData* pilot);
LogWidget* makeCompPurchaseRow(_LogInventoryItem* item);

// The unit limit: 1 (refused, with the message) at 50 units or more.
int32_t checkMaxUnits();
// The warning after a purchase that leaves 40 units or more.
void checkNumUnits();
// The purchase dialog's callbacks.
void VornPurchaseCallback(int32_t result, int32_t quantity);
void VehiclePurchaseCallback(int32_t result, int32_t quantity);
void CompPurchaseCallback(int32_t result, int32_t quantity);
void PilotPurchaseCallback(int32_t result, int32_t quantity);
