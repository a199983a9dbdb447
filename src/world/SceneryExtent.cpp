/*
 * Measures the diagonal of an object's full-size picture and records a collision radius on an
 * object type. Neither function calls the other, and the radius is stored just as the caller
 * passes it.
 */
#include "world/SceneryExtent.h"

#include <cmath>
#include <cstdio>

#include "render/AnimatedSprite.h"
#include "render/SceneryDraw.h"
#include "world/CollisionSystem.h"
#include "world/GameObject.h"
#include "world/ObjectType.h"

float fullScaleSpriteDiagonal(const VFXAppearance* sprite, GameObject& owner) {
  if (sprite == nullptr || sprite->type == nullptr)
    return 0.0f;
  VFXAppearanceType* type = sprite->type;
  float rate = 0.0f;
  int32_t mirror = 0;
  // Always the full-size picture, whatever the camera shows.
  const int32_t number = type->shapeNumber(sprite->currentState, sprite->currentSubState,
                                           ownerFacing(owner), false, rate, mirror);
  if (number < 0)
    return 0.0f;
  const Shape* shape = fetchTypeShape(type->shapes, number, type->shapeCount, type->typeId, type);
  float minX = 0.0f, minY = 0.0f, width = 0.0f, height = 0.0f;
  // A negative current frame is measured as frame 0.
  const int32_t frame = sprite->currentFrame < 0 ? 0 : sprite->currentFrame;
  if (!shapeExtent(shape, frame, minX, minY, width, height))
    return 0.0f;
  // The whole diagonal, not half of it: a 30 x 40 picture gives 50.
  return std::sqrt(width * width + height * height);
}

void storeMeasuredExtent(ObjectType* type, float radius, bool& warned) {
  if (type == nullptr)
    return;
  // The caller's flag limits the message to one until it is cleared; a radius over the grid's is
  // still stored below.
  if (radius > static_cast<float>(CollisionSystem::gridRadius) && !warned) {
    warned = true;
    std::fprintf(stderr, " Object extent radius TOO large (type %d: %d, grid %u)\n",
                 static_cast<int>(type->typeId), static_cast<int>(radius),
                 static_cast<unsigned>(CollisionSystem::gridRadius));
  }
  type->ExtentRadius = radius;
}
