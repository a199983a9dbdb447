#pragma once
// Pictures that lie on the ground (terrain overlays, mine markers, crater marks) drawn by the
// model renderer: a canvas whose hot spot is a point of the ground, meshes placed in world
// space (x east, y north, z up, metres), and flat shapes laid on a sloped quad in screen space.

#include <cstdint>

#include "Canvas.h"

// The world point at `height` metres that a picture of the given scale shows at (sx, sy)
// pixels from its hot spot, the hot spot being world (0, 0, 0).
Vec3 groundPoint(double sx, double sy, double height, double scale);

// The picture cut down to the box its drawn pixels cover, the hot spot kept on the same pixel
// (it may then lie outside the picture). A picture with nothing drawn keeps one clear pixel.
Picture cropped(const Picture& picture);
