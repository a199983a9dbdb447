#pragma once
// What the repair block files share: where a block draws, whether it is the selected one, the
// pilot in a unit and the unit's title, and the layout that differs between the Ready Area
// row and the briefing box.

#include <cstdint>

class lPort;
struct LogVorn;
struct LogVehicle;
struct LogWarrior;
struct _LogInventoryItem;
struct MasterComponent;

namespace repairblock {

// The Ready Area row and the briefing box place some columns differently.
struct Layout {
  int32_t top = 0;          // the row's first line in the port
  int32_t diagramShift = 0; // outline, readiness bar and damage diagram
  int32_t controlShift = 0; // buttons, sliders and component list
  int32_t tonnageLeft = 350;
  int32_t tonnageLength = 53;
  bool briefing = false;
};
Layout readyRowLayout(int32_t row);
Layout briefingLayout();

bool multiplayerGame();
bool repairScreenCurrent();
bool purchaseScreenCurrent();
bool isSelectedVorn(const LogVorn* unit);
bool isSelectedVehicle(const LogVehicle* vehicle);
// The unit's row in the Ready Area pane (walking machines first, then vehicles); -1 when out.
int32_t readyRowOf(const LogVorn* unit);
int32_t readyRowOf(const LogVehicle* vehicle);
LogWarrior* pilotOf(const LogVorn* unit);
// The master row of an item, or null.
const MasterComponent* masterOf(const _LogInventoryItem* item);
// A format from the string table with exactly one float conversion "%.0f" and one "%s"
// (checked, else `fallback`), filled with the tonnage and the name.
void formatTonsTitle(int32_t number, const char* fallback, float tons, const char* name, char* out,
                     int32_t size);
// The name a unit shows: its display name, else its profile's name.
const char* unitName(const LogVorn* unit);
const char* unitName(const LogVehicle* vehicle);
// The frame every selected row gets, and the darkening of every other.
void frameRow(lPort* port, int32_t top, int32_t width, int32_t height);
void darkenRow(lPort* port, int32_t top, int32_t width, int32_t height);
// A pilot's portrait: "pilot%02d.tga" by index or the record's own picture, looked up in the
// logistics folder, then in the art path. Null when neither has it.
lPort* loadPortrait(const LogWarrior* pilot, int32_t index);
// The readiness bar's colour for a value.
uint8_t readinessColour(float value);

} // namespace repairblock
