// What the unit bar shows beyond its icons' own pictures: the lance lines and the icon frames
// (drawn straight onto the screen so none stays in a picture), the lance icons assembled from
// their pieces, and the salvage markers over the battlefield.

#include <algorithm>
#include <cstdio>

#include "draw/KitLine.h"
#include "gui/GuiInput.h"
#include "gui/aHelpTag.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/UnitBar.h"
#include "render/Appearance.h"
#include "render/aMainWindow.h"
#include "world/ChunkTargets.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/Pilot.h"

namespace {

constexpr uint8_t lanceLineColour = 16;
constexpr uint8_t buttonFrameColour = 53;
constexpr uint8_t starredFrameColour = 239;
constexpr uint8_t selectedFrameColour = 31;
constexpr uint8_t hoveredFrameColour = 11;
constexpr int32_t pieceRow = 4;
constexpr int32_t bandTop = 8;
constexpr int32_t bandBottom = 10;
constexpr int32_t salvageOffsetX = 20;
constexpr int32_t salvageOffsetY = -10;
constexpr uint8_t tagTextColour = 11;

// These index LanceIcon::pieces, so their order must match the file list in LanceIcon::init.
enum LancePiece { pieceStar, pieceFirstCurve, pieceShort, pieceLong, pieceSecondCurve };

void screenLine(_pane* pane, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
  if (pane != nullptr)
    VFX_line_draw(pane, x0, y0, x1, y1, lineModeDraw, colour);
}

// A missing or empty piece counts as 0 wide, so the pieces after it close up.
int32_t pieceWidth(aPort* piece) {
  return piece != nullptr && piece->width() > 0 ? piece->width() : 0;
}

} // namespace

void aVornBar::display() {
  if (IsShowing() == 0)
    return;
  // Runs before the lines and frames below, which have to lie on top of what it draws.
  aObject::display();
  const int32_t used = std::clamp<int32_t>(count, 0, unitBarCapacity);
  // Lance lines belong to settled places, so they are left out while the icons are on the move.
  if (shuffling == 0) {
    // Only a shown lance icon gets its line, down the left edge of its lance; in a 61-high bar it
    // runs from row 15 to row 60.
    for (LanceIcon* icon : lanceIcons)
      if (icon != nullptr && icon->IsShowing() != 0)
        screenLine(objectPane, icon->x(), unitIconTop, icon->x(), height() - 1, lanceLineColour);
    for (int32_t i = 0; i < used; ++i) {
      FriendlyVornIcon* icon = buttons[i];
      if (icon == nullptr)
        continue;
      icon->drawBox(buttonFrameColour, -1, -1, -1, -1);
      // A unit of no lance has no lance icon to supply its line, so it gets its own, plus one
      // along the top from the bar's left edge.
      if (icon->IsShowing() != 0 && icon->lanceNumber == noLance) {
        screenLine(objectPane, icon->x(), unitIconTop, icon->x(), height() - 1, lanceLineColour);
        screenLine(objectPane, 0, unitIconTop, icon->x(), unitIconTop, lanceLineColour);
      }
    }
  }
  for (int32_t i = 0; i < used; ++i) {
    FriendlyVornIcon* icon = buttons[i];
    if (icon == nullptr)
      continue;
    // The first match wins: starred, then selected, then hovered. A selected unit under the
    // pointer therefore keeps the selected colour. Colour 0 stands for no frame.
    uint8_t colour = 0;
    if (icon->unitId == starredId)
      colour = starredFrameColour;
    else if (theInterface != nullptr && theInterface->vornSelected(icon->unitId))
      colour = selectedFrameColour;
    else if (icon->unitId == hoveredId)
      colour = hoveredFrameColour;
    // One pixel inside the icon's edge: a 52 x 46 icon is framed from (1, 1) to (50, 44).
    if (colour != 0)
      icon->drawBox(colour, 1, 1, icon->width() - 2, icon->height() - 2);
  }
}

LanceIcon::~LanceIcon() {
  for (aPort* piece : pieces)
    delete piece;
}

void LanceIcon::destroy() {
  // Nulling each pointer lets the destructor run afterwards without deleting a piece twice.
  for (aPort*& piece : pieces) {
    delete piece;
    piece = nullptr;
  }
  aObject::destroy();
}

void LanceIcon::display() {
  if (IsShowing() == 0 || objectPane == nullptr)
    return;
  // Draws a piece and returns the x just past it, which chains the pieces from left to right.
  auto put = [this](aPort* piece, int32_t x, int32_t y) {
    if (piece != nullptr && piece->width() > 0)
      piece->copyTo(objectPane, x, y, 1);
    return x + pieceWidth(piece);
  };
  int32_t x = put(pieces[pieceStar], 0, 0);
  x = put(pieces[pieceFirstCurve], x, 0);
  // The colour band starts after the first curve, leaving the star clear, and ends with the second
  // curve.
  const int32_t bandLeft = x;
  x = put(pieces[pieceShort], x, pieceRow);
  // The first member is the short line and each further one a long line, so three active members
  // give short, long, long. The count is the stored activeMembers, so PlaceButtons or the shuffle
  // must have refreshed it.
  for (int32_t member = 1; member < activeMembers; ++member)
    x = put(pieces[pieceLong], x, pieceRow);
  x = put(pieces[pieceSecondCurve], x, pieceRow);
  const uint8_t colour = lanceColour(groupId);
  // Fills rows 8 to 10. As x is already one past the last piece, x - 1 is the right edge; the band
  // is skipped if no piece after the star and first curve had any width.
  for (int32_t row = bandTop; row <= bandBottom && x - 1 >= bandLeft; ++row)
    screenLine(objectPane, bandLeft, row, x - 1, row, colour);
}

void LanceIcon::enter() {
  if (theInterface == nullptr)
    return;
  auto* bar = dynamic_cast<aVornBar*>(parent());
  if (bar == nullptr)
    return;
  int32_t tag = 0;
  // The tag index advances only when a tag has been filled, so skipped icons leave no unused tag
  // in between, and the loop ends when the tags run out.
  for (int32_t i = 0; i < bar->count && i < unitBarCapacity && tag < floatingTagCount; ++i) {
    FriendlyVornIcon* icon = bar->buttons[i];
    if (icon == nullptr || icon->active == 0 || icon->lanceNumber != groupId)
      continue;
    Mover* unit = icon->unit();
    aFloatHelp* help = theInterface->tags[tag];
    if (unit == nullptr || help == nullptr)
      continue;
    char text[aFloatHelpTextLimit + 1];
    Pilot* pilot = unit->getPilot();
    // Longer text is cut to the buffer. Without a pilot the first line stays empty and the unit's
    // name keeps its place on the second.
    std::snprintf(text, sizeof text, "%s\n%s", pilot != nullptr ? pilot->getName() : "",
                  unit->getIfaceName());
    help->setColor(tagTextColour);
    help->setBackColor(0);
    help->SetHelpText(text);
    help->setHelpTarget(unit->partId);
    help->ShowGUIWindow(1);
    ++tag;
  }
}

void LanceIcon::leave() {
  // Hides the interface's tags as a whole, not just the ones that enter filled.
  if (theInterface != nullptr)
    theInterface->HideTags();
}

aSalvageIcon::~aSalvageIcon() { delete marker; }

void aSalvageIcon::destroy() {
  delete marker;
  marker = nullptr;
  aObject::destroy();
}

void aSalvageIcon::display() {
  // The object's own port stands in when no separate marker is set.
  aPort* picture = marker != nullptr ? marker : objectPort;
  _pane* screen = screenWindow != nullptr ? screenWindow->frame() : nullptr;
  if (picture == nullptr || screen == nullptr)
    return;
  aObject* pane = mainHolder != nullptr ? mainHolder->GetActivePane() : nullptr;
  Camera* camera = pane != nullptr ? pane->GetCamera() : nullptr;
  for (int32_t id : salvage) {
    // Looking up the id on every display avoids holding a pointer to a removed object. An id that
    // finds nothing is passed over but stays in the list.
    GameObject* object = chunkTargets::findPart(id);
    if (object == nullptr)
      continue;
    const Appearance* look = object->getAppearance();
    // An object without an appearance gives its own screen position, which does not use the
    // camera.
    const vector_2d at = look != nullptr ? look->getScreenPos(camera) : object->getScreenPos(0);
    // The test is on the object's point, not the marker's: an object at (100, 50) passes and its
    // marker is drawn at (120, 40).
    if (at.x < 0 || at.y < 0 || at.x >= guiDisplayWidth || at.y >= guiDisplayHeight)
      continue;
    picture->copyTo(screen, static_cast<int32_t>(at.x) + salvageOffsetX,
                    static_cast<int32_t>(at.y) + salvageOffsetY, 1);
  }
}
