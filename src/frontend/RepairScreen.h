#pragma once
// The repair screen: the inventory pane on the left and the Ready Area on the right, where
// every unit readied for the mission shows as its repair block. Its display also draws the
// resource points and the clock on every logistics screen that shows them.

#include <cstdint>

#include "frontend/lObject.h"

class ScrollPane;
class lPort;
struct LogVorn;
struct LogVehicle;

class RepairScreen : public lObject {
public:
  RepairScreen() = default;
  ~RepairScreen() override;

  using lObject::init;
  // 0, or the coded failure recorded through logisticsFail.
  int32_t init();
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void display() override;
  void ShowGUIWindow(int show) override;
  void drawBackground();

  void selectVorn(LogVorn* unit);
  void selectVehicle(LogVehicle* vehicle);
  // The unit was just linked in at the head of the Ready Area list (a vehicle: the first
  // vehicle row); the port grows a row and the blocks move to their rows.
  void addVornToList(LogVorn* unit);
  void addVehicleToList(LogVehicle* vehicle);
  // The unit already left the Ready Area list; its row closes up.
  void removeVornFromList(LogVorn* unit);
  void removeVehicleFromList(LogVehicle* vehicle);

  ScrollPane* inventoryPane = nullptr; // 184 x 269 at (8, 107)
  ScrollPane* readyPane = nullptr;     // 426 x 460 at (211, 17); its port is the screen's
  LogVorn* selectedVorn = nullptr;
  LogVehicle* selectedVehicle = nullptr;
  bool blinkTimerRunning = false;
};

// The wall time the screens' clock shows ("hh:mm:ss"); tests fix it.
using LogClockSource = void (*)(char* text, int32_t size);
extern LogClockSource logClockSource;
