#pragma once
// The extent radius of a scenery sprite (trees, terrain objects): measured on the picture it
// shows at full scale, so the radius never depends on the camera's zoom or on there being a
// camera at all, and stored in the object's type for every object of the type.

#include <cstdint>

class GameObject;
class ObjectType;
class VFXAppearance;

// The diagonal, in full-scale screen pixels, of the box of the picture the sprite shows for
// its state and frame at the owner's facing; 0 without a picture.
float fullScaleSpriteDiagonal(const VFXAppearance* sprite, GameObject& owner);

// Stores a measured radius in the type. A radius beyond the collision grid's cell radius is
// kept (the grid lists large objects apart) and reported once, through `warned`.
void storeMeasuredExtent(ObjectType* type, float radius, bool& warned);
