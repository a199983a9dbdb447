/*
 * Answers what the repair blocks ask before they draw: which screen is current, whether a record
 * is selected, which row it stands on and who pilots it. The answers are read from globalLogPtr
 * and logView on every call, and where those are null the lookups give false, -1 or null. The
 * title, frame, darkening and portrait helpers then work through repairpaint on the port the
 * caller passes in.
 */
#include "frontend/RepairBlockShared.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/Logistics.h"
#include "core/File.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairPaint.h"
#include "frontend/RepairScreen.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "mission/MissionHooks.h"
#include "world/MasterComponent.h"

namespace repairblock {

Layout readyRowLayout(int32_t row) {
  Layout layout;
  layout.top = row * 112;
  return layout;
}

Layout briefingLayout() {
  Layout layout;
  layout.diagramShift = 6;
  layout.controlShift = 14;
  layout.tonnageLeft = 364;
  layout.tonnageLength = 55;
  layout.briefing = true;
  return layout;
}

bool multiplayerGame() { return missionHooks.multiplayer != nullptr && missionHooks.multiplayer(); }

bool repairScreenCurrent() {
  return globalLogPtr != nullptr && globalLogPtr->currentScreenId == logScreenRepair;
}

bool purchaseScreenCurrent() {
  return globalLogPtr != nullptr && globalLogPtr->currentScreenId == logScreenPurchase;
}

bool isSelectedVorn(const LogVorn* unit) {
  return logView.repairScreen != nullptr && unit != nullptr &&
         logView.repairScreen->selectedVorn == unit;
}

bool isSelectedVehicle(const LogVehicle* vehicle) {
  return logView.repairScreen != nullptr && vehicle != nullptr &&
         logView.repairScreen->selectedVehicle == vehicle;
}

int32_t readyRowOf(const LogVorn* unit) {
  if (globalLogPtr == nullptr || globalLogPtr->readyVorns == nullptr)
    return -1;
  return globalLogPtr->readyVorns->getVornIndex(unit);
}

int32_t readyRowOf(const LogVehicle* vehicle) {
  if (globalLogPtr == nullptr || globalLogPtr->readyVehicles == nullptr)
    return -1;
  const int32_t index = globalLogPtr->readyVehicles->getVehicleIndex(vehicle);
  if (index < 0)
    return -1;
  // Vehicles are stacked below the walking machines: with three of those ready, the vehicle at
  // index 1 is on row 4. A machine joining or leaving therefore shifts the vehicle rows, so a row
  // number kept from earlier goes stale.
  const int32_t vorns =
      globalLogPtr->readyVorns != nullptr ? globalLogPtr->readyVorns->getVornCount() : 0;
  return vorns + index;
}

// The pilotFromRoster flag decides which field counts: off, the pilot pointer; on, pilotIndex
// looked up in assignedWarriors, where a negative index means no pilot.
LogWarrior* pilotOf(const LogVorn* unit) {
  if (unit == nullptr)
    return nullptr;
  if (!unit->pilotFromRoster)
    return unit->pilot;
  if (unit->pilotIndex < 0 || globalLogPtr == nullptr || globalLogPtr->assignedWarriors == nullptr)
    return nullptr;
  LogWarrior* pilot = nullptr;
  if (globalLogPtr->assignedWarriors->getWarriorInfo(unit->pilotIndex, &pilot) != 0)
    return nullptr;
  return pilot;
}

const MasterComponent* masterOf(const _LogInventoryItem* item) {
  return item != nullptr ? masterComponent(item->masterId) : nullptr;
}

namespace {

// True when `format` holds exactly the conversions "%.0f" then "%s" ("%%" allowed).
bool tonsFormatFits(const char* format) {
  // The text goes to snprintf with a double and a string, so a conversion of another type or order
  // would misread the arguments. "%.0f t %s" passes, while "%s %.0f" fails at its first
  // conversion.
  const char* wanted[] = {"%.0f", "%s"};
  size_t next = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%')
      continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    if (next >= 2 || std::strncmp(p, wanted[next], std::strlen(wanted[next])) != 0)
      return false;
    // Stops on the conversion's last character, since the loop's own step moves past it.
    p += std::strlen(wanted[next]) - 1;
    ++next;
  }
  return next == 2;
}

} // namespace

// The fallback is not checked, so it must itself take a double and then a string; size must be
// above zero.
void formatTonsTitle(int32_t number, const char* fallback, float tons, const char* name, char* out,
                     int32_t size) {
  char format[128];
  repairpaint::tableText(number, format, sizeof format);
  const char* used = format[0] != '\0' && tonsFormatFits(format) ? format : fallback;
  // A NaN or infinite tonnage is shown as 0.
  const double shown = std::isfinite(tons) ? static_cast<double>(tons) : 0.0;
  std::snprintf(out, static_cast<size_t>(size), used, shown, name != nullptr ? name : "");
}

// The unit must not be null. The result is the record's own pointer, not a copy, and is null when
// all three names are unset.
const char* unitName(const LogVorn* unit) {
  if (unit->displayName != nullptr)
    return unit->displayName;
  return unit->profileName != nullptr ? unit->profileName : unit->profileFileName;
}

const char* unitName(const LogVehicle* vehicle) {
  return vehicle->displayName != nullptr ? vehicle->displayName : vehicle->profileFileName;
}

void frameRow(lPort* port, int32_t top, int32_t width, int32_t height) {
  constexpr uint8_t selectedFrame = 242;
  repairpaint::hline(port, 0, width - 1, top, selectedFrame);
  repairpaint::hline(port, 0, width - 1, top + height - 1, selectedFrame);
  repairpaint::vline(port, 0, top, top + height - 1, selectedFrame);
  repairpaint::vline(port, width - 1, top, top + height - 1, selectedFrame);
}

// Pixels are recoloured in place, so the row has to be painted afresh before each call, or the
// fade table is applied twice.
void darkenRow(lPort* port, int32_t top, int32_t width, int32_t height) {
  repairpaint::recolour(port, 0, top, width - 1, top + height - 1, logisticsFadeTable());
}

namespace {

lPort* portraitFromArtPath(const char* name) {
  File file;
  if (file.open((std::string(artPath) + name).c_str(), fileModeRead) != 0)
    return nullptr;
  const int32_t size = file.getLength();
  if (size <= 0)
    return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (file.read(bytes.data(), size) != size)
    return nullptr;
  lPort* port = new lPort;
  if (port != nullptr && port->initFromArt(bytes.data(), bytes.size()) != 0) {
    delete port;
    port = nullptr;
  }
  return port;
}

} // namespace

// The index is brought into 0 to 99 to keep two digits: -1 gives pilot00.tga and 107 gives
// pilot07.tga. The caller owns the returned port.
lPort* loadPortrait(const LogWarrior* pilot, int32_t index) {
  char name[64];
  if (pilot != nullptr && pilot->pictureFile != nullptr && pilot->pictureFile[0] != '\0')
    std::snprintf(name, sizeof name, "%s", pilot->pictureFile);
  else
    std::snprintf(name, sizeof name, "pilot%02d.tga", index < 0 ? 0 : index % 100);
  if (lPort* port = repairpaint::loadArt(name); port != nullptr)
    return port;
  return portraitFromArtPath(name);
}

// From 0.5 up the colour is 11, above 0.2 it is 242, and from 0.2 down, or for NaN, it is 239.
uint8_t readinessColour(float value) {
  if (value >= 0.5f)
    return 11;
  return value > 0.2f ? 242 : 239;
}

} // namespace repairblock
