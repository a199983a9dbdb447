// Drawing a bolt: two Gouraud quads sharing head and tail (head, bulge point, tail, bulge
// centre), coloured from the shooter's side set.

#include <initializer_list>

#include "render/Appearance.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "world/LaserScreen.h"
#include "world/ProjectileLaser.h"
#include "world/ProjectileLaserType.h"

namespace {

// The colour goes into the high 16 bits of the vertex value, so 5 becomes 327680.
KitVertex corner(const vector_2d& screen, uint8_t colour) {
  KitVertex out;
  out.x = laserScreenInt(screen.x);
  out.y = laserScreenInt(screen.y);
  out.c = static_cast<int32_t>(colour) * 65536;
  return out;
}

} // namespace

// Draws nothing until the first update has run, because the outline points are computed there.
void ProjectileLaser::render() {
  ProjectileLaserType* bolt = boltType();
  if (bolt == nullptr || started != 0 || hidden())
    return;
  if (appearance != nullptr)
    appearance->render(appearanceFrame);
  GameObject* owner = getOwner();
  // An owner of alignment -1 and a missing owner both give the eColor set.
  const uint8_t* colours =
      owner != nullptr && owner->getAlignment() != -1 ? bolt->fColor : bolt->eColor;
  if (eye != nullptr && ElementList != nullptr) {
    const vector_2d h = eye->worldToScreen(head);
    const vector_2d a = eye->worldToScreen(bulgeA);
    const vector_2d t = eye->worldToScreen(tail);
    const vector_2d c = eye->worldToScreen(bulgeCentre);
    const vector_2d b = eye->worldToScreen(bulgeB);
    // Both quads take their depth from the head's screen y, negated, so a larger y gives a smaller
    // depth.
    const int32_t depth = -laserScreenInt(h.y);
    ElementList->openGroup(depth, 1);
    // Each pass draws one half of the shape. Head, tail and centre get the same colours in both,
    // so the halves match along their shared edges.
    for (const vector_2d* bulge : {&a, &b}) {
      PolyElementData data;
      data.count = 4;
      data.vertices[0] = corner(h, colours[0]);
      data.vertices[1] = corner(*bulge, colours[1]);
      data.vertices[2] = corner(t, colours[2]);
      data.vertices[3] = corner(c, colours[3]);
      ElementList->add(new PolygonElement(data, depth));
    }
  }
  if (smoke != nullptr)
    smoke->render();
  if (light != nullptr)
    light->render();
}
