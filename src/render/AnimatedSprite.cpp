// The animated sprite's life and timing: states, damage levels and the frame clock.

#include <cmath>

#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderHooks.h"

void VFXAppearance::resetFields() {
  currentShape = nullptr;
  currentFrame = -1;
  elapsed = 0.0f;
  frameStep = 0.0f;
  wholeFrames = 0;
  currentState = 0;
  currentSubState = noSubState;
  colourTable = nullptr;
  damageSet = 0;
  stateChanged = 1;
  onScreen = 0;
  flashTime = 0.0f;
  flashRunning = 0;
  flashDone = 0;
  extentMinX = extentMinY = -15.0f;
  extentMaxX = extentMaxY = 15.0f;
}

int32_t VFXAppearance::init(AppearanceType* newType, AppearanceOwner* newOwner) {
  Appearance::init(newType, newOwner);
  baseType = newType;
  type = dynamic_cast<VFXAppearanceType*>(newType);
  if (baseType != nullptr)
    baseType->addUsers(this);
  resetFields();
  return 0;
}

void VFXAppearance::destroy() {
  if (baseType != nullptr) {
    baseType->removeUsers(this);
    appearanceTypeList.removeAppearance(baseType);
    baseType = nullptr;
    type = nullptr;
  }
  currentShape = nullptr;
  Appearance::destroy();
}

VFXAppearance::~VFXAppearance() { VFXAppearance::destroy(); }

void VFXAppearance::setTypeId(int32_t state, uint8_t subState) {
  stateChanged = 1;
  if (type == nullptr || type->stateRecord(state) == nullptr)
    return;
  currentState = state;
  currentFrame = -1;
  elapsed = 0.0f;
  wholeFrames = 0;
  currentSubState = noSubState;
  // A sub-state beyond the table has no record: it is not taken.
  if (state == 0 && type->subStateRecord(subState) != nullptr)
    currentSubState = subState;
}

void VFXAppearance::setDamageLvl(uint32_t level) {
  damageSet = 1;
  if (type == nullptr)
    return;
  const uint64_t f1 = type->states[1].numFrames, f3 = type->states[3].numFrames;
  int32_t state = 1;
  uint64_t frame = level;
  if (level == 0) {
    state = 0;
  } else if (level >= f1 + f3) {
    state = 4;
    frame = 0;
  } else if (level >= f1) {
    state = 3;
    frame = level - f1;
  }
  setTypeId(state, noSubState);
  // The frame is kept only when the state was taken (frame -1 shows the state restarted).
  if (currentState == state && currentFrame == -1 && (state == 1 || state == 3))
    currentFrame = static_cast<int32_t>(frame);
}

uint32_t VFXAppearance::playedFrames() const {
  if (type == nullptr)
    return 0;
  if (const AnimatedStateRecord* sub = type->subStateRecord(currentSubState); sub != nullptr)
    return sub->numFrames;
  const AnimatedStateRecord* state = type->stateRecord(currentState);
  return state != nullptr ? state->numFrames : 0;
}

int32_t VFXAppearance::update() {
  bool first = false;
  if (currentFrame == -1) {
    currentFrame = 0;
    first = true;
  }
  frameStep = 0.0f;
  const uint32_t frames = playedFrames();
  if (frames <= 1)
    return 1;
  const AnimatedStateRecord* sub = type->subStateRecord(currentSubState);
  const AnimatedStateRecord* state = type->stateRecord(currentState);
  // A sub-state plays its own frames at its own rate.
  const float rate = sub != nullptr ? sub->frameRate : state->frameRate;
  elapsed += frameSeconds();
  // A hair over a whole frame counts as that frame, so sums of frame times that fall a bit
  // short of an exact step still take it.
  const double t = static_cast<double>(rate) * static_cast<double>(elapsed) + 1e-4;
  if (!(t >= 0.0) || t >= 2147483647.0)
    return 1;
  const int32_t whole = static_cast<int32_t>(std::floor(t));
  // A clock behind the frames already counted takes no step.
  if (whole <= wholeFrames)
    return 1;
  const int32_t step = whole - wholeFrames;
  frameStep = static_cast<float>(step);
  wholeFrames = whole;
  int64_t frame = int64_t{currentFrame} + step;
  // A delta picture's first update shows the first delta.
  if (type->delta != 0 && first)
    frame = 0;
  const bool loop = sub != nullptr ? sub->loop != 0 : true;
  if (frame >= frames) {
    if (loop) {
      currentFrame = static_cast<int32_t>(frame % frames);
      return 0;
    }
    currentFrame = static_cast<int32_t>(frames - 1);
    return 1;
  }
  currentFrame = static_cast<int32_t>(frame);
  return 1;
}
