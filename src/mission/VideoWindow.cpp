// The speaking pilot's window of the map view. The speaker's unit is held by part id and found
// again whenever it is drawn: a unit that has left the world gives no callout and takes no
// selection mark back.

#include "mission/VideoWindow.h"

#include <cmath>

#include "ai/VornRider.h"
#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/aPort.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMap.h"
#include "mission/UnitBar.h"
#include "render/VectorFont.h"
#include "world/Mover.h"
#include "world/WorldState.h"

namespace {

constexpr float blinkDelay = 0.5f;
constexpr int32_t stripColour = 16;
constexpr int32_t callsignColour = 227;
constexpr int32_t calloutColour = 31;
// The line font's normal scale, and the one the strip is written at.
constexpr float lineFontScale = 2.0f;
constexpr int32_t stripBottom = 11;

void setStarred(int32_t id) {
  if (theInterface != nullptr && theInterface->unitBar != nullptr)
    theInterface->unitBar->starredId = id;
}

Mover* unitOf(int32_t partId) {
  return partId >= 0 ? dynamic_cast<Mover*>(getMoverFromPartId(partId)) : nullptr;
}

TacticalMap* panelOf(aObject* window) {
  if (auto* panel = dynamic_cast<TacticalMap*>(window->parent()))
    return panel;
  return terrainTacticalMap;
}

int32_t cut(float value) {
  return std::isfinite(value) && std::fabs(value) < 1.0e6f ? int32_t(value) : 0;
}

} // namespace

int32_t VideoWindow::init(int32_t x, int32_t y, int32_t w, int32_t h, const char* name) {
  starPilot = nullptr;
  starUnitId = -1;
  return aObject::init(x, y, w, h, name);
}

VornRider* VideoWindow::star() const { return starPilot; }

void VideoWindow::SetStar(VornRider* pilot) {
  if (pilot != nullptr) {
    starTime = scenarioTime - blinkDelay;
    blinkOn = 0;
    starPilot = pilot;
    starUnitId = pilot->getVehicle() != nullptr ? pilot->getVehicle()->partId : -1;
    setStarred(starUnitId);
  } else {
    if (starPilot != nullptr) {
      setStarred(-1);
      // The unit gets back the mark of the interface's selection, when it is still there.
      if (Mover* unit = unitOf(starUnitId))
        unit->setSelected(theInterface != nullptr && theInterface->vornSelected(unit->partId) ? 1
                                                                                              : 0);
    }
    starPilot = nullptr;
    starUnitId = -1;
  }
  draw();
}

void VideoWindow::draw() {
  aPort* own = port();
  if (starPilot == nullptr) {
    if (background() != nullptr && own != nullptr)
      background()->copyTo(own->frame(), 0, 0, 0);
    return;
  }
  // The unit bar's mark blinks from half a second after the speaker was set.
  if (scenarioTime > starTime + blinkDelay) {
    blinkOn = blinkOn == 0 ? 1 : 0;
    setStarred(blinkOn != 0 ? starUnitId : -1);
  }

  if (own != nullptr && own->frame() != nullptr && lineFont != nullptr) {
    _pane strip{own->bitmap(), 1, 1, width() - 2, stripBottom};
    VFX_pane_wipe(&strip, stripColour);
    lineFont->scale = 1.0f;
    if (starPilot->callsign != nullptr)
      lineFont->print(3, 3, starPilot->callsign, callsignColour, own->frame());
    lineFont->scale = lineFontScale;
  }

  // The callout's end: the speaker's place on the map, or a point (the window's top centre)
  // while it lies outside the map area. The top centre is taken first, so that even the first
  // draw never aims the callout anywhere else.
  originX = float(globalX() + width() / 2);
  originY = float(globalY());
  TacticalMap* panel = panelOf(this);
  Mover* unit = unitOf(starUnitId);
  bool onMap = false;
  if (panel != nullptr && unit != nullptr) {
    vector_3d at = unit->getPosition();
    panel->worldToTacMap(at, 1);
    onMap = at.x >= tacticalMapLeft && at.x < tacticalMapRight && at.y >= tacticalMapTop &&
            at.y < tacticalMapBottom;
    if (onMap) {
      anchorX = at.x + float(panel->globalX());
      anchorY = at.y + float(panel->globalY());
    }
  }
  if (!onMap) {
    anchorX = originX;
    anchorY = originY;
  }
}

void VideoWindow::display() {
  TacticalMap* panel = panelOf(this);
  if (starPilot != nullptr && panel != nullptr && panel->frame() != nullptr) {
    const _pane* pane = panel->frame();
    VFX_line_draw(pane, cut(originX) - pane->x0, cut(originY) - pane->y0, cut(anchorX) - pane->x0,
                  cut(anchorY) - pane->y0, lineModeDraw, calloutColour);
  }
  aObject::display();
}

void TacticalMap::GetVideoRect(int32_t rect[4]) {
  rect[0] = rect[1] = rect[2] = rect[3] = 0;
  if (videoWindow == nullptr)
    return;
  int32_t strip = 4;
  if (lineFont != nullptr) {
    lineFont->scale = 1.0f;
    strip += lineFont->getHeight();
    lineFont->scale = lineFontScale;
  }
  rect[0] = videoWindow->globalX();
  rect[1] = videoWindow->globalY() + strip;
  rect[2] = videoWindow->width();
  rect[3] = videoWindow->height() - strip;
}
