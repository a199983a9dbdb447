// A unit icon's damage diagram: one shape per body location, each drawn in the colour of its
// armour left, and the overlay over a unit that is out of the fight.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Failure.h"
#include "core/File.h"
#include "draw/BlitShape.h"
#include "draw/KitPane.h"
#include "draw/ShapeTable.h"
#include "gui/CursorThread.h"
#include "gui/GuiGlobals.h"
#include "gui/aHelpTag.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"
#include "render/Palette.h"
#include "world/BaseObject.h"
#include "world/Mover.h"

namespace {

constexpr int32_t iconBackColour = 16;
constexpr int32_t overlayPacket = 10;
// The torsos of a walking machine show the worse of front and rear; the rear armour of
// location i is armour location i + 7.
constexpr int32_t firstTorso = 1;
// Both ends are inclusive: front locations 1, 2 and 3 pair with rear armour 8, 9 and 10.
constexpr int32_t lastTorso = 3;
constexpr int32_t rearArmourOffset = 7;
// The unit icons' shading tables are the palette's table block tables 2 x bank + 33 to 36
// (byte (bank x 512) + 8448 on); the game keeps bank 0.
constexpr int32_t firstShadeTable = 33;
constexpr int32_t shadeBank = 0;

} // namespace

// A lance outside 0 to 4 gets colour 0 instead of an index past the table.
uint8_t lanceColour(int32_t lance) { return lance >= 0 && lance < 5 ? lanceColorArray[lance] : 0; }

// Rounds down, so 15.5 of 20 is 77.5 and gives 77, still intact, while 15 of 20 gives exactly 75,
// which damageColour already calls light. A location with no maximum counts as 100, so it draws as
// undamaged.
int32_t armourPercent(float armour, int32_t maximum) {
  if (maximum <= 0)
    return 100;
  const double percent = std::floor(static_cast<double>(armour) * 100.0 / maximum);
  // NaN is the one value unequal to itself. It becomes 0 here because std::clamp would pass it on
  // and converting NaN to an integer is undefined.
  if (!(percent == percent))
    return 0;
  // The clamp comes before the cast, since a double outside the int32_t range has no defined
  // conversion. Negative armour keeps a negative percentage and ends up critical.
  return static_cast<int32_t>(std::clamp(percent, -1000.0, 1000.0));
}

// The bounds are strict: 76 is intact, 75 light, 50 heavy and 25 critical. Zero and below are
// critical too; the destroyed code never comes from here but from the damage state in GetColors.
uint8_t damageColour(int32_t percent) {
  if (percent > 75)
    return damageIntact;
  if (percent > 50)
    return damageLight;
  if (percent > 25)
    return damageHeavy;
  return damageCritical;
}

// A code outside the four cases gives null, which DrawParts takes as the order to draw the shape
// in its own colours. The pointer stays owned by the palette or by the static tables below, so the
// caller must not free it.
const uint8_t* damageShadeTable(uint8_t code) {
  int32_t index = 0;
  switch (code) {
  case damageLight:
    index = 0;
    break;
  case damageHeavy:
    index = 1;
    break;
  case damageCritical:
    index = 2;
    break;
  case damageDestroyed:
    index = 3;
    break;
  default:
    return nullptr;
  }
  const Palette* palette = gamePalette;
  // With bank 0, damageHeavy has index 1 and so uses table 0 + 33 + 1 = 34; the palette must hold
  // at least 35 tables for it to be used.
  const int32_t table = 2 * shadeBank + firstShadeTable + index;
  if (palette != nullptr && palette->fadeTables != nullptr && table < palette->numFadeTables)
    return palette->fadeTables + static_cast<int64_t>(table) * paletteTableSize;
  // A palette without the icon tables still shows the damage: the location in the code's
  // own colour.
  static uint8_t flat[4][paletteTableSize];
  // The tables are static so that the pointer outlives the call. Each code has its own row, so
  // filling one does not disturb a pointer to another.
  std::fill(std::begin(flat[index]), std::end(flat[index]), code);
  return flat[index];
}

uint32_t iconRedrawTicks() { return MOUSE_REFRESH_RATE / 2; }

int32_t aVornIcon::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  const int32_t status = aObject::init(x, y, width, height, name);
  setKind(unitIconKind);
  // A repeated init keeps the port it already has, so nothing leaks.
  if (overlay == nullptr)
    overlay = new aPort;
  // A missing packet is fatal inside the port; only its sizing status comes back.
  const int32_t overlayStatus = artFile != nullptr ? overlay->init(overlayPacket) : 0;
  std::fill(std::begin(locationColour), std::end(locationColour), damageUnset);
  setBackColor(iconBackColour);
  if (objectPort != nullptr && objectPort->frame() != nullptr)
    VFX_pane_wipe(objectPort->frame(), iconBackColour);
  offsetX = offsetY = 0;
  unitId = -1;
  shapes.clear();
  lastRedraw = MouseTicks.load();
  // The base's failure is reported ahead of the overlay's, but the fields above are set in either
  // case.
  return status != 0 ? status : overlayStatus;
}

// The base destructor's destroy is the base's own, so the pictures go here as well.
aVornIcon::~aVornIcon() { delete overlay; }

// Nulling the overlay matters: the destructor deletes it again, and a later init makes a new one
// only when it finds null.
void aVornIcon::destroy() {
  delete overlay;
  overlay = nullptr;
  shapes.clear();
  aObject::destroy();
}

void aVornIcon::loadShapes(const char* name) {
  const std::string path = std::string(artPath) + name + ".shp";
  File file;
  if (file.open(path.c_str(), fileModeRead) != 0) {
    Fatal(0, "Unable to open damage display shape file", path.c_str());
    return;
  }
  const int32_t length = file.getLength();
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(std::max(length, 0)));
  } catch (const std::bad_alloc&) {
    Fatal(0, "Not enough memory for damage display shape file", path.c_str());
    return;
  }
  // The buffer shrinks to what was really read, and a negative result leaves it empty. The drawing
  // code gets this size along with the data, so it must not count bytes that were never filled.
  bytes.resize(static_cast<size_t>(std::max(file.read(bytes.data(), length), 0)));
  setShapes(std::move(bytes));
}

void aVornIcon::setShapes(std::vector<uint8_t> bytes) { shapes = std::move(bytes); }

// The mover must not be null; draw tests it first. A destroyed body location skips the armour
// test, so armour left there cannot hide the loss.
void aVornIcon::GetColors(Mover* mover) {
  const int32_t count = std::clamp(numLocations, 0, iconLocationSlots);
  const bool walker = mover->objectClass == BattleVornClass;
  for (int32_t i = 0; i < count; ++i) {
    if (i < mover->numBodyLocations && mover->bodyLocations != nullptr &&
        mover->bodyLocations[i].damageState == 2) {
      locationColour[i] = damageDestroyed;
      continue;
    }
    // A location without an armour entry counts as 100, so a missing rear entry leaves the front's
    // percentage to decide.
    auto percentOf = [mover](int32_t location) {
      if (location >= mover->numArmorLocations || mover->armorLocations == nullptr)
        return 100;
      const ArmorLocation& armour = mover->armorLocations[location];
      return armourPercent(armour.armor, armour.maxArmor);
    };
    int32_t percent = percentOf(i);
    // With 80 percent in front and 40 behind, the torso takes 40 and shows as heavy instead of
    // intact.
    if (walker && i >= firstTorso && i <= lastTorso)
      percent = std::min(percent, percentOf(i + rearArmourOffset));
    locationColour[i] = damageColour(percent);
  }
}

void aVornIcon::DrawParts() {
  if (objectPort != nullptr && objectPort->frame() != nullptr)
    DrawParts(objectPort->frame());
}

// Shape i of the table belongs to location i, and the smallest of the three counts keeps i inside
// the colours as well as the shapes. An empty table draws nothing.
void aVornIcon::DrawParts(const _pane* pane) {
  const int32_t count =
      std::min({numLocations, iconLocationSlots, shapeTableCount(shapes.data(), shapes.size())});
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t code = locationColour[i];
    const uint8_t* table = code == damageIntact ? nullptr : damageShadeTable(code);
    if (table == nullptr) {
      AG_shape_draw(pane, shapes.data(), shapes.size(), i, offsetX, offsetY);
      continue;
    }
    // The translated draw takes no table argument, so the table has to be set just before it. It
    // is cleared afterwards so that the setting does not outlast this shape.
    AG_shape_lookaside(table);
    AG_shape_translate_draw(pane, shapes.data(), shapes.size(), i, offsetX, offsetY);
    AG_shape_lookaside(nullptr);
  }
}

void aVornIcon::draw() {
  aObject::draw();
  if (objectPort == nullptr || objectPort->frame() == nullptr)
    return;
  Mover* mover = unit();
  // With no unit found for the icon there is no damage to read, so the overlay alone marks it.
  if (mover == nullptr) {
    if (overlay != nullptr)
      overlay->copyTo(objectPort->frame(), offsetX, offsetY, 1);
    return;
  }
  GetColors(mover);
  DrawParts();
  if ((mover->status == moverDisabled || mover->status == moverDestroyed) && overlay != nullptr)
    overlay->copyTo(objectPort->frame(), offsetX, offsetY, 1);
}

void aVornIcon::redrawWhenDue() {
  const uint32_t now = MouseTicks.load();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it is
  // 32.
  if (now - lastRedraw < iconRedrawTicks())
    return;
  lastRedraw = now;
  draw();
}

// The picture is refreshed before the base shows it. A hidden icon returns first and keeps its old
// redraw time, so it is normally due as soon as it shows again.
void aVornIcon::display() {
  if (IsShowing() == 0)
    return;
  redrawWhenDue();
  aObject::display();
}

void aVornIcon::enter() {
  if (theInterface == nullptr || theInterface->unitBar == nullptr)
    return;
  theInterface->unitBar->hoveredId = unitId;
}

// Undoes what entering set up. The tag and the cursor are reset even when there is no unit bar to
// clear the hovered id in.
void aVornIcon::leave() {
  if (theInterface == nullptr)
    return;
  if (theInterface->tags[0] != nullptr)
    theInterface->tags[0]->ShowGUIWindow(0);
  if (theInterface->unitBar != nullptr)
    theInterface->unitBar->hoveredId = -1;
  theInterface->setCursor(0);
}
