#pragma once
// The information area under the inventory pane: the details of the row under the mouse.

#include <cstdint>

class lPort;
struct aEvent;
struct LogVorn;
struct LogVehicle;
struct LogWarrior;
struct _LogInventoryItem;

namespace InventoryInfo {
// True when the mouse is inside the visible rows of the inventory pane; otherwise the area is
// blanked and the event goes to the screen.
bool hoverShows(aEvent* event);
// The unit's picture goes to (pictureX, 401): its inventory row's at 9, its repair block's at 11.
void showVorn(LogVorn* unit, lPort* picture, int32_t pictureX = 9);
void showVehicle(LogVehicle* vehicle, lPort* picture);
void showPilot(LogWarrior* pilot, lPort* portrait);
void showComponent(_LogInventoryItem* item, lPort* icon, const char* recycle, const char* damage,
                   const char* range);
// The pilot's health: two pixels of colour 207 and one of 238 for each point (a partial last
// point counted whole), every 3 pixels from x.
void drawHealthPips(lPort* port, float health, int32_t x, int32_t y);
} // namespace InventoryInfo
