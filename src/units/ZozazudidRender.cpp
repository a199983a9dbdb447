// Drawing the infantry squad: to its own side whenever it is on screen, to the other side
// when seen; a marine nobody has in contact leaves the battlefield once it is off screen.
// With the terrain grid shown the squad's path is drawn too.

#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "render/Terrain.h"
#include "render/TerrainWindow.h"
#include "units/ZozazudidMoveParts.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WorldState.h"

using namespace squadMove;

namespace {

// The colour of the path lines.
constexpr int32_t pathColour = 254;
// Contact types of the home team: seen, and a sensor contact only.
constexpr int32_t seenContact = 1;
constexpr int32_t sensorContact = 2;

bool onHomeSide(Zozazudid& unit) {
  if (homeTeam == nullptr)
    return false;
  if (worldHooks.teamAlignment != nullptr)
    return worldHooks.teamAlignment(homeTeam) == unit.alignment;
  return unit.getTeam() == homeTeam;
}

vector_2d groundPoint(const Camera& camera, vector_3d point) {
  point.z = GameMap != nullptr ? GameMap->getTerrainElevation(point) : 0.0f;
  return camera.worldToScreen(point);
}

void drawPath(Zozazudid& unit) {
  MovePath* path = movePath(unit);
  if (path == nullptr || eye == nullptr || ElementList == nullptr)
    return;
  const int32_t count = path->numStepsWhenNotPaused < maxMovePathSteps ? path->numStepsWhenNotPaused
                                                                       : maxMovePathSteps;
  if (count < 2)
    return;
  ElementList->openGroup(movementGridDepth, 1);
  vector_2d from = groundPoint(*eye, path->stepList[0].destination);
  for (int32_t i = 1; i < count; ++i) {
    const vector_2d to = groundPoint(*eye, path->stepList[i].destination);
    ElementList->add(new LineElement(from, to, pathColour, nullptr, movementGridDepth));
    from = to;
  }
}

} // namespace

void Zozazudid::render() {
  // A squad in a carrier is not on the battlefield to be seen.
  if (inTransport() != 0)
    return;
  Appearance* body = appearance;
  if (isDestroyed() == 0 && body != nullptr) {
    const bool shownThisFrame = lastVisibleFrame == turn;
    const int32_t contact = onHomeSide(*this)     ? seenContact
                            : homeTeam != nullptr ? homeTeam->getContactType(this)
                                                  : 0;
    if (contact == seenContact) {
      if (shownThisFrame)
        body->render(0);
    } else if (contact == sensorContact) {
      // A sensor contact shows as a blip from the scenario's blip shapes by weight class; the
      // scenarios carry none, so nothing is drawn.
    } else if (jumpCapable == 0) {
      if (lastVisibleFrame == 0)
        onScreen();
      if (lastVisibleFrame != turn)
        leaveBattlefield();
      else if (isRevealed() != 0)
        body->render(0);
    }
  }
  if (drawTerrainGrid != 0)
    drawPath(*this);
}
