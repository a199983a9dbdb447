// The ground vehicle's drawing: the vehicle and its smoke for the side that sees it, a sensor
// blip for a side that only senses it, and the developer's path lines; and whether it is on the
// main view.

#include "app/MainLoop.h"
#include "app/SystemConfig.h"
#include "render/Appearance.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "render/SensorBlips.h"
#include "render/Terrain.h"
#include "units/GroundVehicle.h"
#include "world/MovePath.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Shapes shown per second by a sensor blip (1 / 0.067 s).
constexpr double blipShapesPerSecond = 14.925373134328357;
// The blip's ping when it starts its shapes again.
constexpr int32_t blipSound = 20;
// Palette colour of the developer's path lines.
constexpr int32_t pathLineColour = 253;

} // namespace

int32_t GroundVehicle::onScreen() {
  if (appearance == nullptr)
    return BigGameObject::onScreen();
  Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
  if (camera == nullptr || camera->active == 0)
    return 0;
  screenPosition = camera->worldToScreen(position);
  // The sprite's picture decides: a vehicle whose centre is just off the view still shows.
  if (appearance->recalcBounds(camera) == 0)
    return 0;
  lastVisibleFrame = turn;
  return 1;
}

void GroundVehicle::render() {
  if (isWithdrawing() != 0 && pilot != nullptr && pilot->getStatus() == pilotEjected)
    return;
  if (homeTeam == nullptr)
    return;
  const bool seenNow = lastVisibleFrame == turn;
  const bool own = alignment == homeTeam->alignment;
  const int32_t contactType = own ? 1 : homeTeam->getContactType(this);
  if (contactType == 1 && seenNow) {
    if (appearance != nullptr) {
      if (!own)
        appearance->render(isDisabled() != 0 ? 150 : 0);
      else if (getAwake() != 0 || isRevealed() != 0)
        appearance->render(0);
    }
    if (auto* trail = dynamic_cast<GameObject*>(smoke.get()))
      trail->render();
  } else if (contactType == 2) {
    drawBlip();
  }
  drawDebug();
}

void GroundVehicle::drawBlip() {
  const SensorBlipShapes* shapes = sensorBlipShapesFor(tonnage);
  const int32_t count = shapes != nullptr ? sensorBlipShapeCount(*shapes) : 0;
  if (count <= 0)
    return;
  // The blip's clock runs once a frame however many views draw it.
  if (takeRenderWork(turn)) {
    blipTime += frameLength;
    if (blipTime > sensorBlipFrameTime) {
      blipFrame += static_cast<int32_t>(blipTime * blipShapesPerSecond + 0.5);
      blipTime = 0.0f;
    }
    if (blipFrame >= count) {
      blipFrame = 0;
      if (useSound != 0)
        playDigitalSample(blipSound, 1, this, 0, 1);
    }
  }
  drawSensorBlip(*shapes, screenPosition, blipFrame);
}

void GroundVehicle::drawDebug() {
  if (drawTerrainGrid == 0 || pilot == nullptr || eye == nullptr || ElementList == nullptr)
    return;
  MovePath* path = pilot->getMovePath();
  if (path == nullptr)
    return;
  const auto onGround = [](vector_3d point) {
    if (GameMap != nullptr)
      point.z = GameMap->getTerrainElevation(point);
    return eye->worldToScreen(point);
  };
  const int32_t steps = path->numSteps < maxMovePathSteps ? path->numSteps : maxMovePathSteps;
  ElementList->openGroup(selectionMarkDepth, 0);
  for (int32_t i = 1; i < steps; ++i)
    ElementList->add(new LineElement(onGround(path->stepList[i - 1].destination),
                                     onGround(path->stepList[i].destination), pathLineColour,
                                     nullptr, selectionMarkDepth));
}
