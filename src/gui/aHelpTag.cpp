/*
 * Draws a small text tag and keeps it placed at a target object on the screen. SetHelpText stores
 * the text, fits the tag to it and draws it into the port; display looks the target up afresh,
 * moves the tag there and then shows it. The pixels may be thrown away in between with
 * tossBitmaps, and draw gets them back through ensurePixels. Font and target lookup come from
 * floatHelpHooks: without a line font the tag keeps its size and shows no text, and without
 * findTarget it is not displayed.
 */
#include "gui/aHelpTag.h"

#include <cstring>

#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiHeap.h"
#include "gui/aPort.h"

aFloatHelpHooks floatHelpHooks;

namespace {

// Covers what sizing needs. The print hook is not part of it, so draw tests that one itself.
bool lineFontReady() {
  return floatHelpHooks.lineFontReady != nullptr && floatHelpHooks.lineFontReady() &&
         floatHelpHooks.lineFontWidth != nullptr && floatHelpHooks.lineFontHeight != nullptr;
}

// How far below its screen point the tag of an object of that class sits.
int32_t dropBelow(int32_t objectClass) {
  switch (objectClass) {
  case helpClassWalkingMachine:
    return 7;
  case helpClassGroundVehicle:
  case helpClassBuilding:
  case helpClassTreeBuilding:
    return 10;
  default:
    return 0;
  }
}

} // namespace

int32_t aFloatHelp::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  helpColor = aFloatHelpDefaultColor;
  helpText[0] = '\0';
  // Text and target are reset before the base init, so a repeated init forgets them even when it
  // fails.
  clearHelpTarget();
  const int32_t status = aObject::init(x, y, width, height, name);
  setKind(aFloatHelpKind);
  return status;
}

void aFloatHelp::SetHelpText(const char* text) {
  // Longer text is cut at aFloatHelpTextLimit, so helpText must have room for one character more,
  // the closing 0. Null is stored as an empty text.
  const size_t length = text != nullptr ? strnlen(text, aFloatHelpTextLimit) : 0;
  std::memcpy(helpText, text != nullptr ? text : "", length);
  helpText[length] = '\0';

  if (lineFontReady()) {
    int32_t lines = 1;
    for (const char* c = helpText; *c != '\0'; ++c)
      lines += *c == '\n' ? 1 : 0;
    // The margins are 4 across and 2 per line. For two lines, a font height of 10 and a reported
    // width of 50, the tag becomes 54 by 24. A line feed at the end counts as one more, empty
    // line.
    const int32_t wide = floatHelpHooks.lineFontWidth(helpText) + 4;
    const int32_t high = lines * (floatHelpHooks.lineFontHeight() + 2);
    if (wide != width() || high != height())
      resize(wide, high);
  }
  draw();
}

bool aFloatHelp::ensurePixels() {
  if (objectPort == nullptr || objectPort->bitmap() == nullptr)
    return false;
  if (objectPort->bits() != nullptr)
    return true;
  // The port kept its size when its pixels were tossed: sizing it again brings them back.
  return objectPort->resize(objectPort->width(), objectPort->height()) == 0 &&
         objectPort->bits() != nullptr;
}

void aFloatHelp::draw() {
  if (!ensurePixels())
    return;
  const _pane* pane = objectPort->frame();
  VFX_pane_wipe(pane, backColor());
  // Back colour 0 gets no border, just the wipe.
  if (backColor() != 0)
    drawBox(0, -1, -1, -1, -1);
  if (helpText[0] == '\0' || !lineFontReady() || floatHelpHooks.lineFontPrintLine == nullptr)
    return;
  // Must stay equal to the line height used in SetHelpText, or the lines would no longer fit the
  // tag: with a font height of 10 they start at rows 2 and 14.
  const int32_t step = floatHelpHooks.lineFontHeight() + 2;
  int32_t y = 2;
  for (const char* line = helpText; line != nullptr; y += step) {
    // The hook is handed the rest of the text, not a cut-out line, so stopping at the line feed is
    // left to it.
    floatHelpHooks.lineFontPrintLine(2, y, line, helpColor, pane);
    line = std::strchr(line, '\n');
    if (line != nullptr)
      ++line;
  }
}

void aFloatHelp::display() {
  if (gamePaused != 0 || IsShowing() == 0 || !targetSet || floatHelpHooks.findTarget == nullptr)
    return;
  aFloatHelpTargetView view;
  // Just the id is kept between calls, so a target that has moved is followed and one that is no
  // longer found shows no tag.
  if (!floatHelpHooks.findTarget(helpTarget, &view))
    return;

  // This class is placed by its screen point alone, without the drawn-this-frame test. Half the
  // width is taken off to centre the tag: screenX 100 and width 54 give x 73.
  if (view.objectClass == helpClassMiscTerrain) {
    moveTo(int32_t(view.screenX - float(width()) / 2.0f),
           int32_t(view.screenY + float(helpMiscTerrainDrop)), 0);
  } else {
    if (!view.drawnThisFrame)
      return;
    // The bottom of the appearance is preferred to the screen point, so a walking machine whose
    // appearance ends at 200 has its tag at 207.
    const float y = view.hasAppearance ? float(view.appearanceBottom) : view.screenY;
    moveTo(int32_t(view.screenX - float(width()) / 2.0f),
           int32_t(y + float(dropBelow(view.objectClass))), 0);
  }
  // A port whose pixels were tossed would show nothing: redraw it first.
  if (objectPort != nullptr && objectPort->bits() == nullptr)
    draw();
  aObject::display();
}

// Only the pixel buffer goes; the port and its bitmap record stay, because ensurePixels needs
// their size to make the pixels again. The null buffer marks them as gone.
void aFloatHelp::tossBitmaps() {
  if (objectPort == nullptr || objectPort->bitmap() == nullptr)
    return;
  guiFree(objectPort->bitmap()->buffer);
  objectPort->bitmap()->buffer = nullptr;
}

// A flag of its own records that a target is set, so no id, 0 included, has to stand for none.
void aFloatHelp::setHelpTarget(int32_t partId) {
  helpTarget = partId;
  targetSet = true;
}

void aFloatHelp::clearHelpTarget() {
  helpTarget = 0;
  targetSet = false;
}
