/*
 * Fills the information area by painting straight into the port of the screen now shown, purchase
 * or repair. A row first asks hoverShows whether the mouse is over the pane's rows, and a yes
 * leaves the old details standing. The show functions then all begin with freshArea, which blanks
 * the area, places the picture and returns the port, or null when no screen is up. Short lines go
 * to fixed screen coordinates, and the description is laid out in a temporary port and copied in
 * below them.
 */
#include "frontend/InventoryInfo.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "campaign/InventoryList.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogWarrior.h"
#include "frontend/InventoryDrag.h"
#include "frontend/LogInvScreen.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RowPaint.h"
#include "frontend/Smuti.h"
#include "frontend/lObject.h"
#include "frontend/lPort.h"
#include "gui/aEvent.h"

using namespace InventoryDragSteps;

namespace {

constexpr int32_t tonsText = 110;
constexpr int32_t descriptionWidth = 195;
constexpr int32_t descriptionHeight = 38;
constexpr int32_t pictureSize = 30;
constexpr uint8_t pipColour = 207;
constexpr uint8_t pipShade = 238;
constexpr int32_t rankTexts[4] = {112, 113, 114, 115};

lPort* screenPort() {
  lObject* screen = currentScreen();
  return screen != nullptr ? screen->lport() : nullptr;
}

// The area starts from the tab's blank picture each time.
lPort* freshArea(lPort* picture, int32_t pictureX = 9) {
  // Blanking comes before the port is looked up, so the last row's details go even when nothing
  // new can be drawn.
  LogInvScreen::drawBlankInvInfoBlock(-1);
  lPort* port = screenPort();
  if (port != nullptr && picture != nullptr) {
    // Only this 30 x 30 port is copied to the screen, so the picture takes the same space whatever
    // its own size.
    lPort* clip = RowPaint::makePort(pictureSize, pictureSize, 16);
    if (clip != nullptr) {
      picture->copyTo(clip->frame(), 0, 0, 0);
      clip->copyTo(port->frame(), pictureX, 401, 0);
      delete clip;
    }
  }
  return port;
}

void text(lPort* port, int32_t x, int32_t y, const char* line) {
  RowPaint::secondLine(port, x, y, line);
}

// Descriptions open with the colour code "%fc4"; the area shows them in colour 9.
void description(lPort* port, const char* source, int32_t x, int32_t y, int32_t width,
                 int32_t height) {
  if (port == nullptr || source == nullptr)
    return;
  // The colour digit is changed in a copy, so the record's own text stays as it is: "%fc4Fast" is
  // shown as "%fc9Fast". Text beyond 1023 characters is cut.
  char copy[1024];
  std::snprintf(copy, sizeof copy, "%s", source);
  if (std::strncmp(copy, "%fc4", 4) == 0)
    copy[3] = '9';
  lPort* area = RowPaint::makePort(width, height, 255);
  if (area == nullptr)
    return;
  smuti.process(copy, area, width, 0);
  area->copyTo(port->frame(), x, y, 1);
  delete area;
}

} // namespace

namespace InventoryInfo {

bool hoverShows(aEvent* event) {
  if (event != nullptr && overInventory(event->x, event->y))
    return true;
  LogInvScreen::drawBlankInvInfoBlock(-1);
  // The screen answers for the rest of itself (its help line); the screen may hand the event
  // to its panes again, which must not come back here.
  static bool forwarding = false;
  // A nested call, made while the screen is still handling this event, finds the flag set: it
  // blanks the area and returns false without forwarding again.
  if (event != nullptr && !forwarding)
    if (lObject* screen = currentScreen(); screen != nullptr) {
      forwarding = true;
      screen->handleEvent(event);
      forwarding = false;
    }
  return false;
}

void showVorn(LogVorn* unit, lPort* picture, int32_t pictureX) {
  lPort* port = freshArea(picture, pictureX);
  if (port == nullptr || unit == nullptr)
    return;
  char line[96];
  // Tonnage is rounded but speed is cut to whole metres: 54.6 tons prints as 55, while 22.9 prints
  // as "22 m/s".
  std::snprintf(line, sizeof line, "%.0f %s", double(unit->curTonnage), tableText(tonsText));
  text(port, 83, 403, line);
  text(port, 83, 412, unit->weightClass);
  text(port, 168, 403, unit->armorClass);
  text(port, 168, 412, unit->internalClass);
  text(port, 168, 421, unit->jumpJetClass);
  std::snprintf(line, sizeof line, "%d m/s", int(unit->maxRunSpeed));
  text(port, 83, 421, line);
  description(port, unit->description, 8, 435, descriptionWidth, descriptionHeight);
}

void showVehicle(LogVehicle* vehicle, lPort* picture) {
  lPort* port = freshArea(picture);
  if (port == nullptr || vehicle == nullptr)
    return;
  char line[96];
  std::snprintf(line, sizeof line, "%.0f %s", double(vehicle->curTonnage), tableText(tonsText));
  text(port, 83, 403, line);
  text(port, 83, 412, vehicle->weightClass);
  text(port, 169, 403, vehicle->armorClass);
  std::snprintf(line, sizeof line, "%d m/s", int(vehicle->maxMoveSpeed));
  text(port, 83, 421, line);
  description(port, vehicle->description, 8, 435, descriptionWidth, descriptionHeight);
}

void showPilot(LogWarrior* pilot, lPort* portrait) {
  // No picture is passed on, because the portrait is copied below at its own size and five pixels
  // lower, leaving rows 402 and 403 for the health pips.
  lPort* port = freshArea(nullptr);
  if (port == nullptr || pilot == nullptr)
    return;
  drawPilotSkillBar(pilot, skillGunnery, 86, 402, 0, 54, 0, port);
  drawPilotSkillBar(pilot, skillPiloting, 86, 411, 0, 54, 0, port);
  drawPilotSkillBar(pilot, skillJumping, 86, 420, 0, 54, 0, port);
  drawPilotSkillBar(pilot, skillSensors, 86, 429, 0, 54, 0, port);
  if (portrait != nullptr)
    portrait->copyTo(port->frame(), 9, 406, 0);
  // The rank indexes a table of four strings, so a rank outside 0 to 3 leaves the line empty.
  if (pilot->rank >= 0 && pilot->rank < 4)
    text(port, 156, 410, tableText(rankTexts[pilot->rank]));
  drawHealthPips(port, pilot->health, 15, 402);
  description(port, pilot->description, 7, 440, descriptionWidth, 34);
}

void showComponent(_LogInventoryItem* item, lPort* icon, const char* recycle, const char* damage,
                   const char* range) {
  lPort* port = freshArea(icon);
  if (port == nullptr || item == nullptr)
    return;
  text(port, 83, 403, recycle);
  text(port, 83, 412, damage);
  text(port, 83, 421, range);
  description(port, item->description, 8, 435, 197, descriptionHeight);
}

void drawHealthPips(lPort* port, float health, int32_t x, int32_t y) {
  // Written as a negation so that a health that is not a number also draws nothing.
  if (!(health > 0.0f))
    return;
  // Capped first, then rounded up: a health of 2.3 gives three pips, which from x = 15 start at
  // columns 15, 18 and 21.
  const int32_t points =
      int32_t(std::ceil(health > warriorFullHealth ? warriorFullHealth : health));
  for (int32_t i = 0; i < points; ++i) {
    const int32_t left = x + 3 * i;
    RowPaint::fill(port, left, y, left, y + 1, pipColour);
    RowPaint::fill(port, left + 1, y + 1, left + 1, y + 1, pipShade);
  }
}

} // namespace InventoryInfo
