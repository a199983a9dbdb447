// How a strike shows: its shape's current frame where it will land and the countdown to its
// impact beside it. An enemy's strike shows only in its last seconds.

#include <cmath>
#include <cstdio>

#include "app/AppFonts.h"
#include "draw/ShapeTable.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/ElementText.h"
#include "render/SceneryDraw.h"
#include "world/Artillery.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Strikes draw in front of everything on the ground.
constexpr int32_t strikeDepth = -40000;
// An enemy's strike is shown only this many seconds before its impact.
constexpr float enemyWarningSeconds = 4.0f;

} // namespace

bool Artillery::drawnNow() const {
  const ArtilleryType* own = artilleryType();
  if (firstUpdate != 0 || own == nullptr || own->shape == nullptr)
    return false;
  const int32_t home = homeTeam != nullptr ? homeTeam->alignment : 1;
  if (alignment != home && timeToImpact >= enemyWarningSeconds)
    return false;
  return !(timeToImpact <= 0.0f && own->NominalSensorTime == 0.0f);
}

const char* Artillery::countdownText() {
  // Whole seconds to the impact (since it, after): minutes and seconds.
  const double whole = std::fabs(std::floor(static_cast<double>(timeToImpact)));
  const auto left = std::isfinite(whole) && whole < 6000.0 ? static_cast<int32_t>(whole) : 5999;
  std::snprintf(countdown, sizeof countdown, "%01d:%02d", left / 60, left % 60);
  return countdown;
}

int32_t Artillery::recalcBounds(Camera* camera) {
  const ArtilleryType* own = artilleryType();
  boundsLeft = boundsRight = screenPosition.x;
  boundsTop = boundsBottom = screenPosition.y;
  if (own != nullptr && own->shape != nullptr) {
    const int32_t minxy = VFX_shape_minxy(own->shape, own->shapeLength, currentFrame);
    const int32_t size = VFX_shape_resolution(own->shape, own->shapeLength, currentFrame);
    boundsLeft += static_cast<float>(shapeMinX(minxy));
    boundsTop += static_cast<float>(shapeMinY(minxy));
    boundsRight = boundsLeft + static_cast<float>(static_cast<uint32_t>(size) >> 16);
    boundsBottom = boundsTop + static_cast<float>(size & 0xFFFF);
  }
  return boxOnWindow(boundsLeft, boundsTop, boundsRight, boundsBottom, camera) ? 1 : 0;
}

int32_t Artillery::onScreen() {
  if (eye == nullptr)
    return 0;
  screenPosition = eye->worldToScreen(position);
  const int32_t visible = recalcBounds(eye);
  if (visible != 0)
    lastVisibleFrame = turn;
  return visible;
}

void Artillery::render() {
  if (onScreen() == 0 || !drawnNow() || ElementList == nullptr)
    return;
  const ArtilleryType* own = artilleryType();
  if (selected != 0)
    recalcBounds(eye);
  // The half-size frames follow the full-size ones.
  const int32_t shown =
      currentFrame + (eye->zoom == cameraZoomedOut ? static_cast<int32_t>(own->FrameCount) : 0);
  auto* element = new VFXElement(own->shape, own->shapeLength, screenPosition.x, screenPosition.y,
                                 shown, 0, nullptr, 1, 0);
  element->depth = static_cast<float>(strikeDepth);
  ElementList->add(element);
  const aFont* font = timeToImpact > 0.0f ? yellowDropFont : blueDropFont;
  if (font == nullptr)
    return;
  const vector_2d at(screenPosition.x + own->fontXOffset + 6.0f,
                     screenPosition.y + own->fontYOffset);
  ElementList->add(new FontElement(font, at, countdownText(), strikeDepth));
}
