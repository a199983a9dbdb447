// The map view's drawing into the panel's port, once a display while the map view shows: the
// timer line under the map, the terrain's overview picture, the fog of the home side's
// visibility map, the view frame of every active camera and the objects over them.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AppFonts.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "draw/KitPolygon.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "mission/GameSystemFile.h"
#include "mission/Scenario.h"
#include "mission/TacticalMap.h"
#include "render/Camera.h"
#include "render/Terrain.h"
#include "render/TerrainWindow.h"

namespace {

constexpr int32_t timerLeft = 55, timerTop = 170, timerRight = 136, timerBottom = 178;
constexpr int32_t timerTextX = 60, timerTextY = 171;
constexpr int32_t timerBackground = 18;
constexpr int32_t mapControlsText = 188;
constexpr int32_t terrainWindowCount = 4;

// Turns a texture coordinate into 16.16 fixed point: 1.5 becomes 98304. Values too large are
// clamped to the int32_t range, and NaN or infinity gives 0, since casting either would be
// undefined.
int32_t fixed16(double value) {
  const double scaled = std::round(value * 65536.0);
  return std::isfinite(scaled) ? int32_t(std::clamp(scaled, -2147483647.0, 2147483647.0)) : 0;
}

// A camera's frame colour by the camera's number.
int32_t frameColour(int32_t camera) {
  switch (camera) {
  case 1:
    return 239;
  case 2:
    return 11;
  case 3:
    return 242;
  case 4:
    return 12;
  default:
    return 31;
  }
}

// Floors instead of truncating, so -0.5 becomes -1 and not 0. The limit of a million leaves room
// for the later subtraction, and a value that is not finite lands far off the map.
int32_t wholePixel(float value) {
  const float floored = std::floor(value);
  return std::isfinite(floored) ? int32_t(std::clamp(floored, -1.0e6f, 1.0e6f)) : -1000000;
}

} // namespace

// The map square as a pane of its own, so drawing in it starts at (0, 0) and is kept out of the
// rest of the panel. Pane edges are inclusive, hence the - 1. Without a usable port the pane comes
// back with no window, which drawMapView tests.
_pane TacticalMap::mapAreaPane() {
  _pane pane;
  if (port() != nullptr && port()->bitmap() != nullptr && port()->bits() != nullptr) {
    pane.window = port()->bitmap();
    pane.x0 = tacticalMapLeft;
    pane.y0 = tacticalMapTop;
    pane.x1 = std::min(tacticalMapRight - 1, port()->bitmap()->wnd_x1);
    pane.y1 = std::min(tacticalMapBottom - 1, port()->bitmap()->wnd_y1);
  }
  return pane;
}

namespace {

void drawTimerLine(TacticalMap& map) {
  _pane* pane = map.port() != nullptr ? map.port()->frame() : nullptr;
  if (pane == nullptr)
    return;
  if (scenario == nullptr || scenario->timeLimit < 0) {
    char text[64] = {};
    cLoadString(mapControlsText + languageOffset, text, sizeof text);
    if (whiteFont != nullptr)
      whiteFont->writeString(pane, timerTextX, timerTextY, text);
    return;
  }
  // The clock changes once a second; between, the line stays as drawn.
  if (map.lastTimerDraw >= 0.0 && actualTime - map.lastTimerDraw < 1.0 &&
      actualTime >= map.lastTimerDraw)
    return;
  // Reached on the first draw (lastTimerDraw negative), after a full second, or when actualTime
  // has gone back behind the last draw, as a restarted clock would.
  map.lastTimerDraw = actualTime;
  _pane line{pane->window, timerLeft, timerTop, timerRight, timerBottom};
  VFX_pane_wipe(&line, timerBackground);
  const float left = float(scenario->timeLimit) - actualTime;
  if (left > 0.0f) {
    // Fractions are cut off: 90.7 seconds left show as 01:30. The upper limit shows as 99999:59,
    // which fits the buffer.
    const int32_t seconds = int32_t(std::min(left, 5999999.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%02i:%02i", seconds / 60, seconds % 60);
    if (whiteFont != nullptr)
      whiteFont->writeString(pane, timerTextX, timerTextY, text);
  } else if (redFont != nullptr) {
    redFont->writeString(pane, timerTextX, timerTextY, "00:00");
  }
}

// The map square's corners in the map area's pane: pixel centres (0, 0) to (129, 129).
void squareCorners(KitVertex (&corners)[4]) {
  // Clockwise from the top left; the u and v arrays in drawTerrain follow the same order.
  const int32_t last = tacticalMapSide - 1;
  corners[0].x = 0, corners[0].y = 0;
  corners[1].x = last, corners[1].y = 0;
  corners[2].x = last, corners[2].y = last;
  corners[3].x = 0, corners[3].y = last;
}

void drawTerrain(TacticalMap& map, const _pane& area) {
  if (map.terrainPicture.bitmap() == nullptr || map.pictureWidth <= 0 || map.pictureHeight <= 0)
    return;
  // At zoom z a part of 1/z of the picture is shown, centred on the middle plus the scroll. A
  // picture 256 wide at zoom 2 with scrollX 32 shows columns 96 to 224. A zoom below 1 counts as
  // 1, which also rules out dividing by zero.
  const double z = std::max(map.zoom, 1);
  const double left = map.pictureWidth / 2.0 + map.scrollX - map.pictureWidth / (2.0 * z);
  const double right = map.pictureWidth / 2.0 + map.scrollX + map.pictureWidth / (2.0 * z);
  const double top = map.pictureHeight / 2.0 + map.scrollY - map.pictureHeight / (2.0 * z);
  const double bottom = map.pictureHeight / 2.0 + map.scrollY + map.pictureHeight / (2.0 * z);
  KitVertex corners[4];
  squareCorners(corners);
  const double us[4] = {left, right, right, left};
  const double vs[4] = {top, top, bottom, bottom};
  for (int32_t i = 0; i < 4; ++i) {
    corners[i].u = fixed16(us[i]);
    corners[i].v = fixed16(vs[i]);
  }
  VFX_map_polygon(&area, 4, corners, map.terrainPicture.bitmap(), mapTransparent);
}

void drawFog(TacticalMap& map, const _pane& area) {
  if (drawRevealedTacMap != 0 || map.fogBuffer == nullptr || map.fogPort.bitmap() == nullptr ||
      Terrain::metersPerVertex <= 0.0f)
    return;
  KitVertex corners[4];
  squareCorners(corners);
  // Each corner of the square to the world, then to vertex coordinates of the visibility map;
  // the texture mapper holds every texel read inside the map.
  for (KitVertex& corner : corners) {
    vector_3d at(float(corner.x + tacticalMapLeft), float(corner.y + tacticalMapTop), 0.0f);
    map.tacMapToWorld(at, 1);
    // The v axis is turned round: world y falls towards the bottom of the map, while the
    // visibility map's rows count downwards from its top left. A point three vertex spacings right
    // of and below that corner gets u = 3 and v = 3.
    corner.u =
        fixed16((double(at.x) - Terrain::mapTopLeft3d100.x) * Terrain::OneOvermetersPerVertex);
    corner.v =
        fixed16((double(Terrain::mapTopLeft3d100.y) - at.y) * Terrain::OneOvermetersPerVertex);
  }
  VFX_map_polygon(&area, 4, corners, map.fogPort.bitmap(), mapTransparent);
}

void drawCameraFrames(TacticalMap& map, const _pane& area) {
  if (land == nullptr)
    return;
  for (int32_t w = 0; w < terrainWindowCount; ++w) {
    TerrainWindow* window = land->getTerrainWindow(w);
    Camera* camera = window != nullptr ? window->camera : nullptr;
    if (camera == nullptr || camera->active == 0)
      continue;
    vector_3d a, b;
    // Two opposite corners of the camera's window are projected to the ground and then to the map,
    // so the frame is a rectangle along the map's axes.
    camera->inverseProject(vector_2d(0.0f, 0.0f), a);
    camera->inverseProject(vector_2d(camera->windowWidth, camera->windowHeight), b);
    map.worldToTacMap(a, 1);
    map.worldToTacMap(b, 1);
    // worldToTacMap gives panel coordinates, but the area pane counts from the map's own corner.
    const int32_t x0 = wholePixel(a.x) - tacticalMapLeft, y0 = wholePixel(a.y) - tacticalMapTop;
    const int32_t x1 = wholePixel(b.x) - tacticalMapLeft, y1 = wholePixel(b.y) - tacticalMapTop;
    const int32_t colour = frameColour(camera->idNumber);
    VFX_line_draw(&area, x0, y0, x1, y0, lineModeDraw, colour);
    VFX_line_draw(&area, x1, y0, x1, y1, lineModeDraw, colour);
    VFX_line_draw(&area, x1, y1, x0, y1, lineModeDraw, colour);
    VFX_line_draw(&area, x0, y1, x0, y0, lineModeDraw, colour);
  }
}

} // namespace

// Painted from back to front: terrain, then fog over it, then the camera frames, with the objects
// on top. The timer line lies below the map square and needs only the port, so it is drawn before
// the area is tested.
void TacticalMap::drawMapView() {
  drawTimerLine(*this);
  const _pane area = mapAreaPane();
  if (area.window == nullptr)
    return;
  drawTerrain(*this, area);
  drawFog(*this, area);
  drawCameraFrames(*this, area);
  drawObjects();
}
