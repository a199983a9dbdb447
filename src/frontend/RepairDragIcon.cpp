/*
 * Makes small pictures of a dragged thing and shows one of them as a DragIcon that follows the
 * mouse. A picture function returns a new port, startIcon takes it over and copies it into the
 * icon, moveIcon shifts the icon, and endIcon removes it. The icon in logView.dragIcon and the
 * cursor flag are the shared state, and startIcon ends the previous drag first so that one icon at
 * most exists.
 */
#include "frontend/RepairDragIcon.h"

#include <cstdio>

#include "campaign/LogVorn.h"
#include "draw/KitPane.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairScreen.h"
#include "frontend/RowPaint.h"
#include "frontend/lPort.h"
#include "gui/MouseCursor.h"

namespace repairdrag {

namespace {

constexpr int32_t iconSize = 32;
constexpr int32_t vehicleIconSize = 30;
constexpr int32_t iconHalf = 15;
constexpr uint8_t iconBack = 16;
constexpr uint8_t frameColour = 234;
constexpr int32_t iconPriority = 100;
constexpr int32_t vehicleLocations = 5;
constexpr int32_t portraitX = 5, portraitTop = 37;

// Set when startIcon hides the cursor, so that endIcon shows it once and leaves it alone after a
// drag that did not hide it.
bool cursorHiddenByDrag = false;

void frame(lPort* port, int32_t size) {
  RowPaint::fill(port, 0, 0, size - 1, 0, frameColour);
  RowPaint::fill(port, 0, size - 1, size - 1, size - 1, frameColour);
  RowPaint::fill(port, 0, 0, 0, size - 1, frameColour);
  RowPaint::fill(port, size - 1, 0, size - 1, size - 1, frameColour);
}

} // namespace

// Index 7 loads lscicc07.tga. If the art is missing, the framed blank square is still returned, so
// the drag has something to show.
lPort* componentPicture(int32_t compIndex, bool damaged) {
  lPort* picture = RowPaint::makePort(iconSize, iconSize, iconBack);
  if (picture == nullptr)
    return nullptr;
  char name[32];
  std::snprintf(name, sizeof name, "logart\\lscicc%02d.tga", static_cast<int>(compIndex));
  if (lPort* icon = loadRowArt(name); icon != nullptr) {
    icon->copyTo(picture->frame(), 1, 1, 0);
    delete icon;
  }
  frame(picture, iconSize);
  if (damaged)
    RowPaint::recolour(picture, 0, 0, iconSize, iconSize, logisticsFadeTable());
  return picture;
}

lPort* pilotPicture(lPort* readyPort, int32_t row) {
  lPort* picture = RowPaint::makePort(iconSize, iconSize, iconBack);
  if (picture != nullptr && readyPort != nullptr && readyPort->frame() != nullptr && row >= 0)
    VFX_pane_copy(readyPort->frame(), portraitX, 112 * row + portraitTop, picture->frame(), 0, 0,
                  kitOpaque);
  return picture;
}

lPort* vornPicture(LogVorn* unit) {
  lPort* picture = RowPaint::makePort(iconSize, iconSize, iconBack);
  if (picture != nullptr && unit != nullptr)
    for (int32_t location = 0; location < vornBodyLocations; ++location)
      drawVornBodyLoc(unit, location, picture, 3, 1);
  return picture;
}

lPort* vehiclePicture(LogVehicle* vehicle) {
  lPort* picture = RowPaint::makePort(vehicleIconSize, vehicleIconSize, iconBack);
  if (picture == nullptr)
    return nullptr;
  if (vehicle != nullptr)
    for (int32_t location = 0; location < vehicleLocations; ++location)
      drawVehicleBodyLoc(vehicle, location, picture, 2, 0);
  frame(picture, vehicleIconSize);
  return picture;
}

void startIcon(lPort* picture, int32_t mouseX, int32_t mouseY, bool hideCursor) {
  // Must come before the cursor is hidden: ending an earlier drag shows the cursor again and
  // clears the flag.
  endIcon();
  if (hideCursor) {
    showCursor(0);
    cursorHiddenByDrag = true;
  }
  // The cursor may already be hidden here and on the failure path below, so endIcon has to follow
  // even when no icon appeared.
  if (picture == nullptr)
    return;
  auto* icon = new DragIcon;
  const int32_t x = mouseX - iconHalf, y = mouseY - iconHalf;
  if (icon->init(x, y, picture->width(), picture->height()) != 0 || icon->lport() == nullptr) {
    icon->destroy();
    delete icon;
    delete picture;
    return;
  }
  picture->copyTo(icon->lport()->frame(), 0, 0, 0);
  delete picture;
  logView.dragIcon = icon;
  if (RepairScreen* screen = logView.repairScreen; screen != nullptr) {
    screen->addChild(icon);
    icon->moveTo(x, y, 0);
  }
  icon->ShowGUIWindow(1);
  icon->setDepth(iconPriority);
  icon->bringToFront(1);
}

void moveIcon(int32_t mouseX, int32_t mouseY) {
  if (logView.dragIcon != nullptr)
    logView.dragIcon->moveTo(mouseX - iconHalf, mouseY - iconHalf, 0);
}

// Can be called with no drag running. The icon leaves its parent before it is deleted, so the
// screen keeps no pointer to it, and the reference makes the final assignment clear
// logView.dragIcon itself.
void endIcon() {
  if (DragIcon*& icon = logView.dragIcon; icon != nullptr) {
    if (icon->parent() != nullptr)
      icon->parent()->removeChild(icon);
    icon->destroy();
    delete icon;
    icon = nullptr;
  }
  if (cursorHiddenByDrag) {
    cursorHiddenByDrag = false;
    showCursor(1);
  }
}

} // namespace repairdrag
