// The player's unit icons: firepower bar, damage diagram, lance strip, and the pilot's
// portrait, wounds and name; the tag and cursor while the pointer is over one.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ai/VornRider.h"
#include "app/AppFonts.h"
#include "core/File.h"
#include "draw/KitLine.h"
#include "gui/GuiGlobals.h"
#include "gui/aHelpTag.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionResultsDrawing.h"
#include "mission/UnitBar.h"
#include "world/BaseObject.h"
#include "world/Mover.h"
#include "world/Pilot.h"

namespace {

constexpr uint8_t iconBackColour = 16;
constexpr int32_t firepowerScale = 25;
constexpr float firepowerVisible = 0.001f;
// Small but real firepower still gets a bar of this length, so it can be told from none.
constexpr int32_t firepowerMinimum = 3;
constexpr int32_t walkerBarRight = 27;
constexpr int32_t otherBarRight = 46;
constexpr int32_t walkerBarLeft = 2;
constexpr int32_t otherBarLeft = 13;
constexpr int32_t barTop = 11;
constexpr int32_t barBottom = 12;
constexpr int32_t maxWounds = 6;
constexpr int32_t deadPilotPacket = 3;
constexpr int32_t ejectedPilotPacket = 4;
constexpr int32_t portraitX = 28;
constexpr int32_t portraitY = 14;
constexpr int32_t nameX = 5;
constexpr int32_t nameY = 3;
constexpr uint8_t tagTextColour = 11;
// Pilot states that show the ejected picture.
bool pilotGone(int32_t state) { return state == 3 || state == 5 || state == 6; }

void drawLine(aObject* icon, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour) {
  if (icon->port() != nullptr && icon->port()->frame() != nullptr)
    VFX_line_draw(icon->port()->frame(), x0, y0, x1, y1, lineModeDraw, colour);
}

} // namespace

// NaN counts as 0 and the rest is held to 0 to 1. An effectiveness of 0.5 gives floor(12.5) = 12
// in colour 14; 0.03 gives floor(0.75) = 0, is raised to 3, and has colour 239.
FirepowerBar firepowerBar(float effectiveness) {
  float e = effectiveness == effectiveness ? effectiveness : 0.0f;
  e = std::clamp(e, 0.0f, 1.0f);
  FirepowerBar bar;
  bar.length = static_cast<int32_t>(std::floor(e * firepowerScale));
  if (bar.length == 0 && e > firepowerVisible)
    bar.length = firepowerMinimum;
  bar.colour = e >= 0.5f ? 14 : e > 0.2f ? 242 : 239;
  return bar;
}

// Part wounds are dropped, so 2.9 shows 2 and 0.5 shows none. The upper limit is tested before the
// cast, which keeps huge or infinite values out of the conversion.
int32_t shownWounds(float wounds) {
  if (!(wounds == wounds) || wounds <= 0.0f)
    return 0;
  return wounds >= maxWounds ? maxWounds : static_cast<int32_t>(wounds);
}

// A cursor of -1 tells enter to leave the pointer as it is. The tests run in order of priority, so
// an attack or information mode wins over a possible refit.
IconCursor iconCursor(int32_t mode, bool anySelected, bool armed, bool refitPossible) {
  IconCursor result;
  if (!anySelected)
    return result;
  if (mode >= modeAttackOptimal && mode <= modeAttackShort) {
    // The attack cursors must follow the order of the attack modes: the mode one after
    // modeAttackOptimal gets cursorAttack + 1.
    result.cursor = armed ? mode - modeAttackOptimal + cursorAttack : -1;
    return result;
  }
  if (mode == modeAttackFromPosition || isAimMode(mode)) {
    result.cursor = armed ? cursorAttackFromPosition : -1;
    return result;
  }
  if (mode == modeInformation) {
    result.cursor = cursorInformation;
    return result;
  }
  if (refitPossible) {
    result.cursor = cursorRepair;
    result.refitMode = true;
  }
  return result;
}

int32_t FriendlyVornIcon::init(int32_t x, int32_t y, int32_t width, int32_t height,
                               const char* name) {
  // Cleared so that the dead and ejected pictures can be loaded again for the icon's next use.
  deadLoaded = ejectedLoaded = 0;
  const int32_t status = aVornIcon::init(x, y, width, height, name);
  if (portrait == nullptr)
    portrait = new aPort;
  // These have to come after the base init, which sets both offsets to 0.
  offsetX = 6;
  offsetY = 16;
  std::fill(std::begin(locationColour), std::end(locationColour), damageUnset);
  lanceNumber = noLance;
  point = 0;
  return status;
}

FriendlyVornIcon::~FriendlyVornIcon() { delete portrait; }

void FriendlyVornIcon::destroy() {
  delete portrait;
  portrait = nullptr;
  aVornIcon::destroy();
}

// Any failure before the decoding returns quietly and leaves the portrait as it was, unlike
// loadShapes, where a file that does not open is fatal.
void FriendlyVornIcon::loadPortrait(const char* file) {
  if (portrait == nullptr || file == nullptr || file[0] == 0)
    return;
  File source;
  if (source.open((std::string(artPath) + file).c_str(), fileModeRead) != 0)
    return;
  const int32_t length = source.getLength();
  if (length <= 0)
    return;
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  bytes.resize(static_cast<size_t>(std::max(source.read(bytes.data(), length), 0)));
  portrait->initFromGif(bytes.data(), bytes.size());
}

void FriendlyVornIcon::DrawWeapon(Mover* mover) {
  const bool walker = mover->objectClass == BattleVornClass;
  // The old bar is wiped first, as a shorter new one would not cover it. A full bar of 25 runs
  // from 2 to 27 on a walker and from 13 to 38 on other units, inside the wiped box both times.
  FillBox(2, barTop, static_cast<int16_t>(walker ? walkerBarRight : otherBarRight), barBottom,
          iconBackColour);
  const FirepowerBar bar = firepowerBar(mover->getTotalEffectiveness());
  if (bar.length <= 0)
    return;
  const int32_t x0 = walker ? walkerBarLeft : otherBarLeft;
  const int32_t end = x0 + bar.length;
  drawLine(this, x0, barTop, x0, barBottom, bar.colour);
  drawLine(this, x0, barTop, end, barTop, bar.colour);
  // The lower row starts one pixel in, so the left edge keeps the main colour. The right edge is
  // drawn last and takes the top corner into the second colour.
  drawLine(this, x0 + 1, barBottom, end, barBottom, bar.colour - 1);
  drawLine(this, end, barTop, end, barBottom, bar.colour - 1);
}

void FriendlyVornIcon::DrawPilot(Mover* mover) {
  Pilot* pilot = mover->getPilot();
  if (active == 0 || pilot == nullptr || portrait == nullptr)
    return;
  const int32_t wounds = shownWounds(pilot->getWounds());
  // The flags make each picture load once instead of at every redraw. When both conditions hold at
  // the first draw, the ejected picture is loaded second and is the one that stays.
  if (wounds >= maxWounds && deadLoaded == 0) {
    portrait->init(deadPilotPacket);
    deadLoaded = 1;
  }
  if (pilotGone(pilot->getStatus()) && ejectedLoaded == 0) {
    portrait->init(ejectedPilotPacket);
    ejectedLoaded = 1;
  }
  // Each wound widens the box by three pixels to the left: two wounds start it at 41, six at 29.
  // That is still to the right of a walker's firepower bar, which ends at 27.
  if (wounds > 0)
    FillBox(static_cast<int16_t>(47 - wounds * 3), 11, 48, 13, iconBackColour);
  if (objectPort != nullptr && objectPort->frame() != nullptr)
    portrait->copyTo(objectPort->frame(), portraitX, portraitY, 0);
  if (mover->objectClass == BattleVornClass)
    writeText(this, whiteFont, nameX, nameY, pilot->getName());
}

void FriendlyVornIcon::draw() {
  Mover* mover = unit();
  if (mover != nullptr)
    DrawWeapon(mover);
  aVornIcon::draw();
  if (mover == nullptr)
    return;
  // The strip is filled before the name goes on it, or it would cover the text.
  FillBox(2, 2, 49, 9, lanceColour(lanceNumber));
  const char* name = mover->getIfaceName();
  // A unit that is no walker and has a name shows that name and no pilot. Without a name it falls
  // to DrawPilot, which then draws the portrait but writes no text.
  if (mover->objectClass != BattleVornClass && name != nullptr && name[0] != 0)
    writeText(this, whiteFont, nameX, nameY, name);
  else
    DrawPilot(mover);
}

// The timed redraw is reached through the base display, so an inactive icon is neither shown nor
// redrawn.
void FriendlyVornIcon::display() {
  if (active != 0)
    aVornIcon::display();
}

void FriendlyVornIcon::drawBox(uint8_t colour, int32_t left, int32_t top, int32_t right,
                               int32_t bottom) {
  if (theInterface != nullptr && theInterface->unitBar != nullptr &&
      theInterface->unitBar->shuffling != 0)
    return;
  if (objectPane != nullptr)
    drawBoxOn(objectPane, colour, left, top, right, bottom);
}

// The base enter is not called, so the hovered id is set here as well; it is set even when the
// icon has no unit.
void FriendlyVornIcon::enter() {
  if (theInterface == nullptr)
    return;
  InterfaceObject& face = *theInterface;
  if (face.unitBar != nullptr)
    face.unitBar->hoveredId = unitId;
  Mover* mover = unit();
  if (active != 0 && mover != nullptr && mover->getPilot() != nullptr && face.tags[0] != nullptr) {
    char text[aFloatHelpTextLimit + 1];
    // The copy is cut at the tag's text limit, so long names lose their end instead of overrunning
    // the buffer.
    std::snprintf(text, sizeof text, "%s\n%s", mover->getPilot()->getName(), mover->getIfaceName());
    aFloatHelp* tag = face.tags[0];
    tag->setColor(tagTextColour);
    tag->setBackColor(0);
    tag->SetHelpText(text);
    tag->setHelpTarget(mover->partId);
    // The tag shows itself only while the unit was drawn this frame.
    tag->ShowGUIWindow(1);
  }
  const IconCursor choice =
      iconCursor(face.mode, face.AnySelected(0), face.AnySelected(1), face.refitCheck(mover));
  if (choice.cursor < 0)
    return;
  // A click on the icon is judged by the interface's mode, so the mode changes along with the
  // cursor to make that click a refit.
  if (choice.refitMode) {
    face.mode = modeRefit;
    face.oneShot = 0;
  }
  face.setCursor(choice.cursor);
}
