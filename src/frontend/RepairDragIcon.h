#pragma once
// The icon that follows the mouse while something is dragged out of a Ready Area block: a
// component, the pilot, the walking machine or the vehicle. It lives on the repair screen,
// above everything else; while a component or unit is carried the system cursor is hidden,
// the icon standing in for it.

#include <cstdint>

class lPort;
struct LogVorn;
struct LogVehicle;

namespace repairdrag {

// The component's picture ("lscicc%02d.tga" by its comp index) framed in colour 234,
// darkened when the piece is damaged.
lPort* componentPicture(int32_t compIndex, bool damaged);
// The 32 x 32 portrait area of the block on row `row` of the Ready Area port.
lPort* pilotPicture(lPort* readyPort, int32_t row);
// The unit's 8 body locations on colour 16.
lPort* vornPicture(LogVorn* unit);
// The vehicle's 5 body locations in a 30 x 30 frame of colour 234.
lPort* vehiclePicture(LogVehicle* vehicle);

// Shows `picture` (taken over) as the drag icon centred on the mouse; with `hideCursor` the
// cursor is hidden until `endIcon`.
void startIcon(lPort* picture, int32_t mouseX, int32_t mouseY, bool hideCursor);
void moveIcon(int32_t mouseX, int32_t mouseY);
// The icon is gone and the cursor shown again (when the drag hid it).
void endIcon();

} // namespace repairdrag
