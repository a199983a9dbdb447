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
};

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
