// The map view's geometry: the transform between world positions and panel pixels, zooming and
// scrolling. The overview picture is drawn axis-aligned and the world is turned 45 degrees to
// match it: the picture covers the square inscribed in the map's diamond, whose corners are the
// midpoints of the map's edges. At zoom z the view shows the picture window from
// W/2 + scrollX - W/(2z) to W/2 + scrollX + W/(2z) across (and likewise down).

#include <algorithm>
#include <cmath>

#include "gui/aButton.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMap.h"
#include "render/Camera.h"
#include "render/Terrain.h"
#include "world/GameObject.h"

namespace {

constexpr float sin45 = 0.70710677f;
constexpr int32_t maxZoom = 8;
constexpr int32_t zoomInSound = 68;
constexpr int32_t zoomOutSound = 69;
// The zoom-independent square is this many pixels a side, centred on (65, 65).
constexpr float halfSide = tacticalMapSide / 2.0f;

// The scroll values whose view stays on the picture: lo..hi (lo > hi: none, as at zoom 1).
void scrollRange(int32_t side, int32_t zoom, int32_t& lo, int32_t& hi) {
  const int32_t half = side / 2;
  const int32_t reach = half / std::max(zoom, 1);
  lo = reach - half;
  hi = side - 1 - half - reach;
}

bool scrollInside(int32_t side, int32_t zoom, int32_t scroll) {
  int32_t lo = 0, hi = 0;
  scrollRange(side, zoom, lo, hi);
  return scroll >= lo && scroll <= hi;
}

// Where a scroll value that leaves the picture comes to rest: moved back onto it in whole
// steps, or onto the nearest edge when a step would jump past the picture or is not positive
// (stepping by 0 would never end; a step of 1 ends on that edge too).
int32_t settleScroll(int32_t side, int32_t zoom, int32_t scroll, int32_t step) {
  int32_t lo = 0, hi = 0;
  scrollRange(side, zoom, lo, hi);
  if (lo > hi)
    return 0;
  if (scroll >= lo && scroll <= hi)
    return scroll;
  int64_t value = scroll;
  if (step > 0) {
    if (value > hi)
      value -= (value - hi + step - 1) / step * int64_t(step);
    else
      value += (lo - value + step - 1) / step * int64_t(step);
    if (value >= lo && value <= hi)
      return int32_t(value);
  }
  return std::clamp(scroll, lo, hi);
}

void setGrayed(aButton* button, int32_t grayed) {
  if (button == nullptr)
    return;
  button->grayed = grayed;
  button->draw();
}

} // namespace

float tacFrameLength = 0.0f;
int32_t onNow = 0;

void TacticalMap::computeMapScale() {
  mapScale = mapDiagonal / 260.0f / float(std::max(zoom, 1));
  // Without a terrain the map has no size; keep the transform finite.
  if (!(mapScale > 0.0f) || !std::isfinite(mapScale))
    mapScale = 1.0f;
}

void TacticalMap::worldToTacMap(vector_3d& v, int32_t panel) {
  const float u = (v.x + v.y) * sin45;
  const float w = (v.y - v.x) * sin45;
  if (panel != 0) {
    const float scaleX = pictureWidth > 0 ? float(zoom) * tacticalMapSide / pictureWidth : 0.0f;
    const float scaleY = pictureHeight > 0 ? float(zoom) * tacticalMapSide / pictureHeight : 0.0f;
    v.x = u / mapScale + tacticalMapCentreX - float(scrollX) * scaleX;
    v.y = tacticalMapCentreY - w / mapScale - float(scrollY) * scaleY;
    v.z = v.z / mapScale;
  } else {
    const float scale = float(zoom) * mapScale;
    v.x = u / scale + halfSide;
    v.y = halfSide - w / scale;
    v.z = v.z / scale;
  }
}

void TacticalMap::tacMapToWorld(vector_3d& v, int32_t panel) {
  float u = 0.0f, w = 0.0f;
  if (panel != 0) {
    const float scaleX = pictureWidth > 0 ? float(zoom) * tacticalMapSide / pictureWidth : 0.0f;
    const float scaleY = pictureHeight > 0 ? float(zoom) * tacticalMapSide / pictureHeight : 0.0f;
    u = (float(scrollX) * scaleX + v.x - tacticalMapLeft - halfSide) * mapScale;
    w = (halfSide - (float(scrollY) * scaleY + v.y - tacticalMapTop)) * mapScale;
  } else {
    const float scale = float(zoom) * mapScale;
    u = (v.x - halfSide) * scale;
    w = (halfSide - v.y) * scale;
  }
  v.x = (u - w) * sin45;
  v.y = (u + w) * sin45;
  v.z = land != nullptr ? land->getTerrainElevation(v) : 0.0f;
}

void TacticalMap::scrollMap(int32_t dx, int32_t dy) {
  // An axis whose view would leave the picture stays; the other still moves.
  if (scrollInside(pictureWidth, zoom, scrollX + dx))
    scrollX += dx;
  if (scrollInside(pictureHeight, zoom, scrollY + dy))
    scrollY += dy;
}

void TacticalMap::setScrollMapPosition(int32_t x, int32_t y) {
  const int32_t step = theInterface != nullptr ? theInterface->tacScrollSpeed : 1;
  scrollX = settleScroll(pictureWidth, zoom, x, step);
  scrollY = settleScroll(pictureHeight, zoom, y, step);
}

namespace {

// The scroll that puts the main camera in the middle of the view (zoom above 1).
void centreOnCamera(TacticalMap& map) {
  if (map.zoom <= 1 || eye == nullptr) {
    if (map.zoom <= 1) {
      map.scrollX = 0;
      map.scrollY = 0;
    } else {
      map.setScrollMapPosition(map.scrollX, map.scrollY);
    }
    return;
  }
  map.scrollX = 0;
  map.scrollY = 0;
  vector_3d at = eye->position;
  map.worldToTacMap(at, 1);
  const float x =
      (at.x - tacticalMapCentreX) * float(map.pictureWidth) / tacticalMapSide / float(map.zoom);
  const float y =
      (at.y - tacticalMapCentreY) * float(map.pictureHeight) / tacticalMapSide / float(map.zoom);
  auto whole = [](float value) {
    return std::isfinite(value) ? int32_t(std::clamp(value, -1.0e6f, 1.0e6f)) : 0;
  };
  map.setScrollMapPosition(whole(x), whole(y));
}

} // namespace

void TacticalMap::TMCZoomIn() {
  zoom *= 2;
  if (zoom == maxZoom || zoom < 7)
    interfaceSound(zoomInSound);
  else
    zoom = maxZoom;
  computeMapScale();
  centreOnCamera(*this);
  if (zoom == maxZoom)
    setGrayed(zoomInButton, 1);
  setGrayed(zoomOutButton, 0);
  for (aToolButton* button : scrollButtons)
    setGrayed(button, 0);
  draw();
}

void TacticalMap::TMCZoomOut() {
  const int32_t old = zoom;
  zoom /= 2;
  if (old > 1)
    interfaceSound(zoomOutSound);
  else
    zoom = 1;
  if (zoom <= 1) {
    setGrayed(zoomOutButton, 1);
    for (aToolButton* button : scrollButtons)
      setGrayed(button, 1);
  }
  setGrayed(zoomInButton, 0);
  computeMapScale();
  centreOnCamera(*this);
  draw();
}

vector_3d TacticalMap::positionOnMap(vector_3d p) {
  vector_3d onMap = p;
  worldToTacMap(onMap, 0);
  const float x = std::clamp(onMap.x, 0.0f, float(tacticalMapSide));
  const float y = std::clamp(onMap.y, 0.0f, float(tacticalMapSide));
  if (x == onMap.x && y == onMap.y)
    return vector_3d(0.0f, 0.0f, 0.0f);
  vector_3d back(x, y, 0.0f);
  tacMapToWorld(back, 0);
  return vector_3d(p.x - back.x, p.y - back.y, 0.0f);
}

void TacticalMap::centerOnObject(GameObject* object) {
  if (object == nullptr || Terrain::metersPerVertex <= 0.0f)
    return;
  const vector_3d at = object->getPosition();
  auto vertex = [](double offset) {
    const double whole = std::floor(offset / Terrain::metersPerVertex);
    return std::isfinite(whole) ? int32_t(std::clamp(whole, -1.0e6, 1.0e6)) : 0;
  };
  const int32_t column = vertex(double(at.x) - Terrain::mapTopLeft3d100.x);
  const int32_t row = vertex(double(Terrain::mapTopLeft3d100.y) - at.y);
  setScrollMapPosition(column - mapSize, row - mapSize);
}
