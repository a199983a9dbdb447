/*
 * Turns ground positions into what a channel needs: heard or not, pan and volume. Heights are
 * ignored throughout, and differences are taken in double precision.
 */
#include "sound/SoundPlacement.h"

#include <algorithm>
#include <cmath>

#include "mission/Scenario.h"
#include "render/Camera.h"

namespace {

constexpr double radiansToDegrees = 180.0 / 3.14159265358979323846;
// Bearings that should land on a whole step of the pan table must not fall just short of it.
constexpr double bearingSlack = 1e-6;

} // namespace

vector_3d listenerPosition() {
  if (scenario == nullptr || eye == nullptr)
    return vector_3d{};
  return vector_3d{eye->position.x, eye->position.y, 0.0f};
}

bool withinHearing(const vector_3d& listener, const vector_3d& source, float range) {
  const double dx = static_cast<double>(source.x) - listener.x;
  const double dy = static_cast<double>(source.y) - listener.y;
  const double reach = range;
  return dx * dx + dy * dy <= reach * reach;
}

int32_t panValue(const vector_3d& listener, const vector_3d& source) {
  const double dx = static_cast<double>(source.x) - listener.x;
  const double dy = static_cast<double>(source.y) - listener.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Written as a negated test so NaN is centred too, along with a source right on the listener.
  if (!(length > 0.0) || !std::isfinite(length))
    return 64;
  const double rx = std::sqrt(0.5);
  const double ry = -std::sqrt(0.5);
  // Rounding can carry the ratio just past +-1, where acos has no answer.
  const double ratio = std::clamp((rx * dx + ry * dy) / length, -1.0, 1.0);
  double angle = std::acos(ratio) * radiansToDegrees;
  // The cross product gives the side, which acos alone cannot tell.
  if (rx * dy - ry * dx <= 0.0)
    angle = -angle;
  if (angle >= 0.0) {
    // Bearings past a right angle fold back, so front and rear pan alike. An offset of (0, 1)
    // gives 135, folds to 45 and yields 64 + 32 = 96.
    if (angle > 90.0)
      angle = 180.0 - angle;
    return 64 + static_cast<int32_t>(std::floor(angle * 64.0 / 90.0 + bearingSlack));
  }
  angle = angle < -90.0 ? angle + 180.0 : -angle;
  return 64 - static_cast<int32_t>(std::floor(angle * 64.0 / 90.0 + bearingSlack));
}

float channelVolume(float volume) {
  // The negated comparison sends NaN to 0 as well.
  if (!(volume > 0.0f))
    return 0.0f;
  return std::min(volume, 1.0f);
}
