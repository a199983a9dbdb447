// Drawing a fire: its flames (animated once a frame however many views draw them) where the
// home side sees the ground it burns on, or a sensor blip where it only senses the fire.

#include "render/AnimatedSprite.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/RenderHooks.h"
#include "world/Fire.h"
#include "world/StructureVertex.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// The flame's animation states: its start, its burning loop, its end.
constexpr int32_t flameStarting = 0;
constexpr int32_t flameBurning = 1;
constexpr int32_t flameEnding = 2;
// Flames draw a little in front of the ground they burn on.
constexpr int32_t flameDepth = -150;
// The home side's contact type of an object it only senses.
constexpr int32_t sensorContact = 2;

// The camera the pass draws through, else the main view.
Camera* viewCamera() {
  if (eye != nullptr)
    return eye;
  return cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
}

// Advances a flame's animation: true when its cycle ended in this frame. A picture without
// frames to play ends its cycle at every advance, so such a flame still reaches its end.
bool cycleEnded(VFXAppearance* flame) {
  const int32_t playing = flame->update();
  return playing == 0 || flame->playedFrames() <= 1;
}

} // namespace

int32_t Fire::isVisible(int32_t flame) {
  if (flame < 0 || flame >= flameCount)
    return 0;
  int32_t visible = 0;
  if (multiplayerGame()) {
    visible = 1;
  } else if (Camera* camera = viewCamera(); camera != nullptr && camera->active != 0) {
    // The flame's sprite is placed at the owner's screen position: the flame's own point.
    screenPosition = camera->worldToScreen(position + flameOffsets[flame]);
    visible = flames[flame] != nullptr ? flames[flame]->recalcBounds(camera) : 0;
  }
  if (visible != 0) {
    flamesVisibleFrame = turn;
    lastVisibleFrame = turn;
  }
  return visible;
}

void Fire::render() {
  int32_t tagged = 0;
  const int32_t contactType = homeTeam != nullptr ? getContactType(homeTeam->teamIndex, tagged) : 0;
  // The animation clocks, flame ends and the sound's fire flag move once a frame; a second
  // view over the same ground only draws.
  const bool work = takeRenderWork(turn);
  GameObject* ground = owner != nullptr ? owner : this;
  const bool shown = ground->isRevealed() != 0 || multiplayerGame();
  if (shown) {
    for (int32_t i = 0; i < flameCount; ++i) {
      VFXAppearance* flame = flames[i];
      if (loopCounters[i] == 0 || flame == nullptr)
        continue;
      const int32_t visible = isVisible(i);
      flame->visible = visible;
      bool justEnded = false;
      if (work && flameDelays[i] <= 0.0f && cycleEnded(flame)) {
        if (flame->currentState == flameEnding) {
          loopCounters[i] = 0;
          justEnded = true;
        } else {
          if (flame->currentState == flameStarting) {
            flame->setTypeId(flameBurning, noSubState);
            flame->update();
          }
          const int32_t was = loopCounters[i]--;
          if (was == 2) {
            flame->setTypeId(flameEnding, noSubState);
            flame->update();
          }
        }
      }
      if (firstUpdate == 0 && !justEnded && visible != 0) {
        if (work)
          somethingOnFire = 1;
        flame->render(flameDepth);
      }
    }
    if (light != nullptr)
      light->render();
    return;
  }
  if (contactType != sensorContact || flameCount < 1 || isVisible(0) == 0)
    return;
  drawStructureBlip(this, tonnage, screenPosition, blipFrame, blipTimer,
                    work ? BlipStep::byTimer : BlipStep::hold);
}

Appearance* Fire::getAppearance() {
  return flames != nullptr && flameCount > 0 ? flames[0] : nullptr;
}
