// Placeholder for the map view and the video window until they are written.

#include "mission/TacticalMap.h"
#include "mission/VideoWindow.h"

// Gives the map view and the video window their simplest behaviour: conversions leave their vector
// as it was, scrolling and zooming do nothing, and the window passes its calls to aObject.
float tacFrameLength = 0.0f;
int32_t onNow = 0;

int32_t TacticalMap::initMapView() { return 0; }
void TacticalMap::destroyMapView() {}
void TacticalMap::worldToTacMap(vector_3d&, int32_t) {}
void TacticalMap::tacMapToWorld(vector_3d&, int32_t) {}
void TacticalMap::scrollMap(int32_t, int32_t) {}
void TacticalMap::setScrollMapPosition(int32_t x, int32_t y) {
  // The position is stored as given, with no clamping to the map.
  scrollX = x;
  scrollY = y;
}
void TacticalMap::TMCZoomIn() {}
void TacticalMap::TMCZoomOut() {}
vector_3d TacticalMap::positionOnMap(vector_3d) { return {}; }
void TacticalMap::centerOnObject(GameObject*) {}
void TacticalMap::setRevealedBitmap(const char*) {}
void TacticalMap::drawMapView() {}
void TacticalMap::drawObjects() {}
void TacticalMap::computeMapScale() {}
// All four values are written, so the caller gets an empty rectangle rather than uninitialised
// numbers.
void TacticalMap::GetVideoRect(int32_t rect[4]) { rect[0] = rect[1] = rect[2] = rect[3] = 0; }

int32_t VideoWindow::init(int32_t x, int32_t y, int32_t w, int32_t h, const char* name) {
  return aObject::init(x, y, w, h, name);
}
void VideoWindow::draw() { aObject::draw(); }
void VideoWindow::display() { aObject::display(); }
void VideoWindow::SetStar(VornRider*) {}
// With a null star, showView skips its SetStar call.
VornRider* VideoWindow::star() const { return nullptr; }
