#include "world/StructureSound.h"

#include "world/BigGameObject.h"
#include "world/WorldState.h"

namespace {

// A structure seen again after this many frames away has lost its sound channel.
constexpr int32_t soundForgetFrames = 2;

} // namespace

void stopStructureSound(int32_t& handle) {
  if (handle != -1 && worldHooks.stopDigitalSample != nullptr)
    worldHooks.stopDigitalSample(handle);
  handle = -1;
}

void keepStructureSound(BigGameObject* structure, int32_t& handle, int32_t effectId) {
  if (handle == -1 && effectId != -1 && worldHooks.playLoopingSample != nullptr)
    handle = worldHooks.playLoopingSample(effectId, structure);
}

void noteStructureOnScreen(BigGameObject& structure, int32_t& handle) {
  if (turn - structure.lastVisibleFrame > soundForgetFrames)
    handle = -1;
  structure.lastVisibleFrame = turn;
}
