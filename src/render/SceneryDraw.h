#pragma once
// Small pieces the animated, building and rotating appearances share: the owner's facing,
// safe conversions of screen values, shape extents, the window test and the damage bar.

#include <cstdint>

#include "core/Vector3d.h"

class Appearance;
class AppearanceOwner;
class AppearanceType;
class Camera;
struct Shape;

// 0.5 when the camera is zoomed out, else 1 (also without a camera).
float sceneryZoomScale(const Camera* camera);
// The owner's facing in whole degrees (-180 to 180) from the x axis of its frame; 0 when the
// axis is not a number.
int32_t ownerFacing(const AppearanceOwner& owner);
// A screen value cut to an integer; values beyond the 32-bit range or not a number are held
// at the range's ends (0 for not a number).
int32_t screenInt(float value);
// The home team's alignment through the hook (1 without one).
int32_t homeAlignmentValue();
// Whether the terrain grid overlay is on.
bool terrainGridShown();

// Frame `frame` of the shape (held inside its count): the corner relative to the hot spot and
// the size. False when the shape has no such picture.
bool shapeExtent(const Shape* shape, int32_t frame, float& minX, float& minY, float& width,
                 float& height);
// The frames of a shape's table (0 without data).
int32_t shapeFrames(const Shape* shape);

// The box (left, top, right, bottom) lies on the camera's window.
bool boxOnWindow(float left, float top, float right, float bottom, const Camera* camera);

// The damage bar above the object's box: the type's screen box round the appearance's screen
// position, or the appearance's bounds; filled by the share of the type's damage points left.
// Nothing for damage points of 0 or less.
void drawDamageBar(Appearance& appearance, const AppearanceType* type,
                   const AppearanceOwner& owner);
// The damage bar's fill in pixels for `points` damage points, `damage` taken and a bar
// `width` wide: the share left held in 0..1 (not a number as 0), at least 1 pixel above 0.001.
int32_t damageBarFill(int32_t points, float damage, float width);

// A cleared block of the sprite data heap for a type's table; null without a sprite manager,
// without room, or for a size beyond 32 bits.
void* takeSpriteData(uint64_t bytes);
// The cached or fetched shape `number` of the type's shape packet, its turn of last use set
// to the current turn; null for a number outside 0..count - 1.
Shape* fetchTypeShape(Shape** table, int64_t number, int32_t count, uint32_t typeId,
                      AppearanceType* owner);
