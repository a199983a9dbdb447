// What the camera shows of a smoke emitter: whether a puff is on screen, the run of frames a
// rotating puff takes from its direction of travel, and the drawing pass that plays each
// puff's frames once a frame and draws the puffs.

#include <cmath>

#include "draw/ShapeTable.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/RenderHooks.h"
#include "render/SceneryDraw.h"
#include "world/GameObject.h"
#include "world/Smoke.h"
#include "world/SmokeManager.h"
#include "world/SmokeType.h"
#include "world/WorldState.h"

namespace {

constexpr double degreesPerRadian = 57.29577951308232;

// The camera that decides which puffs live: the one drawing now, else the main view.
Camera* activeCamera() {
  if (eye != nullptr)
    return eye;
  return cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
}

// Whole frames a puff of that age has played.
int32_t framesPlayed(float age, float frameRate) {
  const float frames = std::floor(age * frameRate);
  if (!(frames > 0.0f))
    return 0;
  return frames >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(frames);
}

// The box of a frame drawn at a screen point reaches into the camera's window; its size is
// halved when the camera shows the world at half scale.
bool frameOnWindow(const SmokeType& own, int32_t frame, const vector_2d& at, const Camera* camera) {
  const int32_t minxy = VFX_shape_minxy(own.shape, own.shapeLength, frame);
  const auto size = static_cast<uint32_t>(VFX_shape_resolution(own.shape, own.shapeLength, frame));
  const float scale = camera->scale();
  const float left = at.x + static_cast<float>(shapeMinX(minxy)) * scale;
  const float top = at.y + static_cast<float>(shapeMinY(minxy)) * scale;
  const float right = left + static_cast<float>(size >> 16) * scale;
  const float bottom = top + static_cast<float>(size & 0xFFFFu) * scale;
  return boxOnWindow(left, top, right, bottom, camera);
}

// The frame a puff is drawn with: its frame in its run, held inside the run, and with rotation
// the run its direction of travel picks.
int32_t drawnFrame(const SmokeType& own, const SmokeSphere& sphere) {
  const int32_t run = own.framesPerRun();
  if (run <= 0)
    return 0;
  const int32_t frame = sphere.frame < 0 ? 0 : (sphere.frame >= run ? run - 1 : sphere.frame);
  if (own.HasRotation == 0)
    return frame;
  return run * smokeRotationRun(sphere.velocity, own.NumRotations) + frame;
}

} // namespace

int32_t smokeRotationRun(const vector_3d& velocity, int32_t runs) {
  if (runs <= 1 || !std::isfinite(velocity.x) || !std::isfinite(velocity.y) ||
      (velocity.x == 0.0f && velocity.y == 0.0f))
    return 0;
  const vector_3d reference = defaultFacing();
  const double dx = velocity.x, dy = velocity.y;
  const double across = reference.x * dy - reference.y * dx;
  const double along = reference.x * dx + reference.y * dy;
  double angle = std::atan2(across, along) * degreesPerRadian;
  if (angle < 0.0)
    angle += 360.0;
  const auto run = static_cast<int32_t>(std::floor(angle * runs / 360.0));
  // A full turn (or a hair short of one that rounding took to it) is the first run again.
  return run >= 0 && run < runs ? run : 0;
}

int32_t Smoke::isVisible(int32_t index) {
  if (index < 0 || index >= sphereCount || spheres == nullptr)
    return 0;
  const SmokeType* own = smokeType();
  Camera* camera = activeCamera();
  if (own == nullptr || own->puffShape() == nullptr || camera == nullptr || camera->active == 0)
    return 0;
  SmokeSphere& sphere = spheres[index];
  sphere.screen = camera->worldToScreen(sphere.position);
  screenPosition = sphere.screen;
  if (!frameOnWindow(*own, drawnFrame(*own, sphere), sphere.screen, camera))
    return 0;
  lastVisibleFrame = turn;
  return 1;
}

void Smoke::render() {
  const SmokeType* own = smokeType();
  if (notStarted != 0 || spheres == nullptr || own == nullptr)
    return;
  // The puffs' clocks run once a frame; a second view over the same ground only draws.
  const bool work = takeRenderWork(turn);
  const float seconds = frameSeconds();
  const int32_t run = own->framesPerRun();
  Camera* camera = eye;
  const bool drawing = own->puffShape() != nullptr && camera != nullptr && ElementList != nullptr;
  bool grouped = false;
  // Oldest first round the ring, so the newest puffs draw over the older ones.
  for (int32_t n = 0; n < sphereCount; ++n) {
    const int32_t i = nextSphere + n < sphereCount ? nextSphere + n : nextSphere + n - sphereCount;
    SmokeSphere& sphere = spheres[i];
    if (sphere.active == 0)
      continue;
    if (work) {
      sphere.age += seconds;
      sphere.frame = framesPlayed(sphere.age, own->FrameRate);
      if (sphere.frame >= run) {
        sphere.active = 0;
        continue;
      }
    }
    if (!drawing)
      continue;
    const vector_2d at = camera->worldToScreen(sphere.position);
    const int32_t frame = drawnFrame(*own, sphere);
    if (!frameOnWindow(*own, frame, at, camera))
      continue;
    if (!grouped) {
      // The puffs draw in front of what stands where the smoke comes from, in the order given.
      const float source =
          hasOwnerPosition ? camera->worldToScreen(ownerPosition).y : static_cast<float>(at.y);
      ElementList->openGroup(screenInt(std::floor(static_cast<float>(depthBase) - source)), 0);
      grouped = true;
    }
    ElementList->add(
        new VFXElement(own->shape, own->shapeLength, at.x, at.y, frame, 0, nullptr, 0, 0));
  }
}
