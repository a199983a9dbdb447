/*
 * Computes a target running round the origin and turns held arrow keys into a direction number.
 * The target's whole state is its elapsed seconds, so it moves only when advanceCircler is called.
 */
#include "ViewerMotion.h"

#include <cmath>

#include "core/Vector3d.h"
#include "platform/KeyCodes.h"
#include "render/RenderHooks.h"

namespace {

constexpr float circleRadiusMetres = 2400.0f;
constexpr float circleMetresPerSecond = 120.0f;

// The circler has no object of its own: its address only tells the hooks which target is meant.
struct Circler {
  float seconds = 0.0f;
} circler;

int32_t keyDirection = -1;
bool keyHeld[4] = {}; // left, up, right, down

} // namespace

// Use the result only as a tag; the memory behind it is a single float, not a BaseObject.
BaseObject* circlerObject() { return reinterpret_cast<BaseObject*>(&circler); }

bool circlerState(BaseObject*, CameraTargetState* state) {
  // 120 / 2400 gives 0.05 radians a second, a lap in about 126 seconds.
  const float angle = circler.seconds * circleMetresPerSecond / circleRadiusMetres;
  state->position =
      vector_3d(circleRadiusMetres * std::cos(angle), circleRadiusMetres * std::sin(angle), 0);
  const vector_3d heading(-std::sin(angle), std::cos(angle), 0);
  state->frame = frame_of_ref(heading, vector_3d(-heading.y, heading.x, 0), UnitZ);
  state->velocity = heading * circleMetresPerSecond;
  state->revealed = 1;
  return true;
}

void advanceCircler(float seconds) { circler.seconds += seconds; }

void arrowKey(uint32_t key, bool down) {
  const uint8_t arrows[4] = {vkLeft, vkUp, vkRight, vkDown};
  for (int32_t i = 0; i < 4; ++i)
    if (key == arrows[i])
      keyHeld[i] = down;
  const int32_t dx = (keyHeld[2] ? 1 : 0) - (keyHeld[0] ? 1 : 0);
  const int32_t dy = (keyHeld[3] ? 1 : 0) - (keyHeld[1] ? 1 : 0);
  // Rows are dy and columns dx, both from -1 to 1. Up with right gives dy -1, dx 1, hence entry
  // [0][2], direction 1.
  static constexpr int32_t directions[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};
  keyDirection = directions[dy + 1][dx + 1];
}

int32_t arrowDirection() { return keyDirection; }
