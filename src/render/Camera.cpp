/*
 * Sets up cameras, projects world points to the screen and moves the view between targets. A
 * camera gets its defaults from the plain init or its settings from a mission file, and both end
 * in setProjection, whose sine, cosine and half sizes worldToScreen depends on. activate then
 * shows the window, builds the terrain window once and finds the target. Changing the target
 * redraws the terrain. Objects, scenario and windows are reached through hooks, which are tested
 * for null before use.
 */
#include "render/Camera.h"

#include <cmath>

#include "core/VarEzaFile.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/TerrainWindow.h"

Camera* eye = nullptr;
int32_t leaveSwoopyOff = 0;
int32_t lastZoom = 0;
float currentScaleFactor = 1.0f;
_pane* globalPane = nullptr;
_window* globalWindow = nullptr;
CameraWindowHooks cameraWindowHooks;

namespace {

constexpr double degreesToRadians = 0.0174532925199;

// Also turns away NaN and infinity, which a plain comparison with zero would not do for infinity.
bool positiveFinite(float value) { return std::isfinite(value) && value > 0.0f; }

} // namespace

int32_t Camera::init() {
  PixelScalar = 1.0f;
  projectionAngle = cameraProjectionAngle;
  projectionSin = 0.0f;
  projectionCos = 0.0f;
  windowWidth = 400.0f;
  windowHeight = 400.0f;
  halfWidth = 200.0f;
  halfHeight = 200.0f;
  terrainAnchor100 = terrainAnchor50 = lastTerrainAnchor100 = lastTerrainAnchor50 = vector_2d();
  cameraClass = -1;
  backgroundColor = 0;
  hazeLevel = 4;
  hazeStep = -2;
  mainWindow = 0;
  target = nullptr;
  partNumber = 0;
  objectTypeId = -1;
  lookDirection = vector_3d();
  scrollStart = vector_3d();
  jumped = 0;
  JumpThreshold = 250.0f;
  CamSpeed = 50.0f;
  CamDistance = 50.0f;
  targetChanged = 1;
  terrainUpdate = 0;
  DistanceFactor = 25.0f;
  terrainWindow = nullptr;
  position = vector_3d();
  idNumber = 0;
  ready = 0;
  active = 0;
  window = nullptr;
  zoom = cameraFullZoom;
  swoop = 0;
  swoopSettled = 0;
  ScrollyCam = 0;
  scrolling = 0;
  SpeedFactor = 10.0f;
  DistanceThreshold = 10.0f;
  MinScrollSpeed = 90.0f;
  // Replaces the zero sine and cosine set above; projecting with those would put all points on one
  // vertical line.
  setProjection(windowWidth, windowHeight);
  return 0;
}

int32_t Camera::init(CamData*, int32_t) { return init(); }

// Must run again whenever the view's size or projectionAngle changes, as the derived values are
// stored and not worked out on use.
void Camera::setProjection(float width, float height) {
  projectionSin = static_cast<float>(std::sin(projectionAngle * degreesToRadians));
  projectionCos = static_cast<float>(std::cos(projectionAngle * degreesToRadians));
  windowWidth = width;
  windowHeight = height;
  halfWidth = width * 0.5f;
  halfHeight = height * 0.5f;
}

// Does not call the plain init, so fields that are neither read nor set here keep their earlier
// values.
int32_t Camera::init(VarEzaFile* file, int32_t objectCamera, int32_t id) {
  int32_t result = 0;
  // Once a read has failed, the later ones are skipped, so the first error is the one returned.
  auto readFloat = [&](const char* key, float& value) {
    if (result == 0)
      result = file->readIdFloat(key, value);
  };
  auto readLong = [&](const char* key, int32_t& value) {
    if (result == 0)
      result = file->readIdLong(key, value);
  };
  // Position, haze and zoom are read into locals and stored only after the required keys and the
  // angle have passed.
  vector_3d start;
  int32_t haze = 0, hazeInc = 0, scaleValue = 0;
  readFloat("PixelScalar", PixelScalar);
  readFloat("ProjectionAngle", projectionAngle);
  readFloat("PositionX", start.x);
  readFloat("PositionY", start.y);
  readFloat("PositionZ", start.z);
  if (result == 0)
    result = file->readIdUChar("BackgroundColor", backgroundColor);
  if (result == 0)
    result = file->readIdUChar("Ready", ready);
  readLong("HazeLevel", haze);
  readLong("HazeInc", hazeInc);
  readLong("CameraScale", scaleValue);
  if (result != 0)
    return result;
  // The terrain is drawn and inverted at 30 degrees only.
  if (projectionAngle != cameraProjectionAngle)
    return cameraBadSettings;
  hazeLevel = haze;
  hazeStep = hazeInc;
  zoom = scaleValue;
  position = start;

  CameraWindowRect rect;
  // This key decides whether the camera has a window of its own. Its absence is no error, but once
  // it is there the other three sides are required.
  const bool hasWindow = file->readIdULong("WindowLeft", rect.left) == 0;
  if (hasWindow) {
    if (result == 0)
      result = file->readIdULong("WindowTop", rect.top);
    if (result == 0)
      result = file->readIdULong("WindowRight", rect.right);
    if (result == 0)
      result = file->readIdULong("WindowBottom", rect.bottom);
    if (result != 0)
      return result;
  }
  if (file->readIdLong("MainWindow", mainWindow) != 0)
    mainWindow = 0;

  if (objectCamera != 0) {
    readLong("ObjectClassId", objectTypeId);
    readLong("partNumber", partNumber);
    if (result != 0)
      return result;
    auto optionalLong = [&](const char* key, int32_t& value, int32_t fallback) {
      if (file->readIdLong(key, value) != 0)
        value = fallback;
    };
    auto optionalFloat = [&](const char* key, float& value, float fallback) {
      if (file->readIdFloat(key, value) != 0)
        value = fallback;
    };
    // This one is a global, not a field, so the object camera loaded last sets it for all cameras.
    optionalLong("SwoopyCamOff", leaveSwoopyOff, 0);
    optionalLong("ScrollyCam", ScrollyCam, 0);
    optionalFloat("DistanceThreshold", DistanceThreshold, 10.0f);
    optionalFloat("MinScrollSpeed", MinScrollSpeed, 90.0f);
    optionalFloat("SpeedFactor", SpeedFactor, 50.0f);
    optionalFloat("CamDistance", CamDistance, 50.0f);
    optionalFloat("DistanceFactor", DistanceFactor, 25.0f);
    optionalFloat("CamSpeed", CamSpeed, 50.0f);
    optionalFloat("JumpThreshold", JumpThreshold, 250.0f);
    // Both divide the camera's motion.
    if (!positiveFinite(JumpThreshold) || !positiveFinite(DistanceFactor))
      return cameraBadSettings;
  }
  cameraClass = objectCamera != 0 ? 1 : 0;
  swoopSettled = 0;

  // Without its own window the camera takes the size of the global pane, or 400 by 400 when there
  // is none.
  if (!hasWindow) {
    const float width =
        globalPane != nullptr ? static_cast<float>(globalPane->x1 - globalPane->x0) : 400.0f;
    const float height =
        globalPane != nullptr ? static_cast<float>(globalPane->y1 - globalPane->y0) : 400.0f;
    setProjection(width, height);
    idNumber = id;
    return 0;
  }
  if (cameraWindowHooks.create == nullptr)
    return cameraNoWindow;
  // The window's colours follow the id number.
  idNumber = id;
  result = cameraWindowHooks.create(this, rect, mainWindow, ready);
  if (result != 0)
    return result;
  // The sides are unsigned and are converted before subtracting: left 300 and right 100 give -200,
  // where an unsigned difference would wrap to 4294967096.
  setProjection(static_cast<float>(rect.right) - static_cast<float>(rect.left),
                static_cast<float>(rect.bottom) - static_cast<float>(rect.top));
  return 0;
}

// World x and y both run to the right on the screen, x downwards and y upwards, while z lifts the
// point. At 30 degrees, scale 1 and a 400 by 400 view, a point 100 along x from the camera lands
// at about (286.6, 250), and one 100 along y at (286.6, 150).
vector_2d Camera::worldToScreen(const vector_3d& w) const {
  const float s = scale();
  const float x = (w.x - position.x) * s;
  const float y = (w.y - position.y) * s;
  const float z = (w.z - position.z) * s;
  return vector_2d((x + y) * projectionCos + halfWidth, (x - y) * projectionSin + halfHeight - z);
}

// A camera that is not ready still gets its window shown and its terrain window built, but does
// not become active or look for a target. Returns -1 when the terrain gives no window.
int32_t Camera::activate() {
  if (ready != 0 && active != 0)
    return 0;
  if (ready != 0)
    active = 1;
  if (window != nullptr && cameraWindowHooks.show != nullptr)
    cameraWindowHooks.show(window);
  if (land != nullptr && terrainWindow == nullptr) {
    terrainWindow = land->newWindow(this);
    if (terrainWindow == nullptr)
      return -1;
    terrainWindow->update(0);
  }
  if (active != 0 && cameraClass == 1)
    changeTarget(partNumber, objectTypeId, 1);
  return 0;
}

// The terrain window, part number and type id stay, so a later activate can look the target up
// again without rebuilding the terrain window.
void Camera::deactivate() {
  active = 0;
  target = nullptr;
}

void Camera::rebuildTerrainWindow() {
  if (terrainWindow != nullptr)
    terrainWindow->update(1);
}

// With jump 0 the move is left to update(); otherwise the position is taken from the target at
// once. A jump to null, or to a target whose state cannot be had, leaves the position alone.
// cameraClass follows the target: 1 with one, 0 without.
int32_t Camera::changeTarget(BaseObject* newTarget, int32_t jump) {
  target = newTarget;
  cameraClass = newTarget != nullptr ? 1 : 0;
  targetChanged = 1;
  Terrain::forceRedraw = 1;
  if (jump == 0) {
    update();
  } else if (newTarget != nullptr && renderHooks.targetState != nullptr) {
    CameraTargetState state;
    if (renderHooks.targetState(newTarget, &state))
      position = state.position; // a jump lands on the target as it is, unclamped
  }
  rebuildTerrainWindow();
  return 0;
}

// A nonzero part number goes first and the type id is used only when it is 0. When no lookup can
// be made the current target is kept, but a lookup that finds nothing clears it.
int32_t Camera::changeTarget(int32_t part, int32_t typeId, int32_t jump) {
  BaseObject* found = target;
  if (part != 0) {
    if (renderHooks.scenarioExists != nullptr && renderHooks.scenarioExists() != 0 &&
        renderHooks.findObjectFromPart != nullptr)
      found = renderHooks.findObjectFromPart(part);
  } else if (typeId != -1 && renderHooks.findObjectId != nullptr) {
    found = renderHooks.findObjectId(typeId);
  }
  return changeTarget(found, jump);
}

// Scrolling by hand lets go of the target first. The steps are along the screen's axes: dx 10 adds
// 10 to both x and y, which moves the view straight right, and dy 10 adds 10 to x and takes 10
// from y, which moves it straight down.
void Camera::scrollCamera(int32_t dx, int32_t dy) {
  if (target != nullptr)
    changeTarget(static_cast<BaseObject*>(nullptr), 0);
  setPosition(vector_3d(position.x + static_cast<float>(dx) + static_cast<float>(dy),
                        position.y + static_cast<float>(dx) - static_cast<float>(dy), position.z));
}
