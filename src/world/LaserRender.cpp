// Drawing a laser: the beam as one or two flat quads across the screen line from muzzle to
// far end, the particle-cannon effect as its current shape frame mapped onto a strip.

#include <array>
#include <cmath>
#include <cstring>

#include "draw/BlitShape.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "world/Laser.h"
#include "world/LaserScreen.h"
#include "world/LaserType.h"

namespace {

// Every effect frame is decoded into this one buffer; its size is fixed by the first effect
// drawn, and later types are clipped to it.
std::array<uint8_t, laserEffectBufferSize> laserEffectBuffer;
_window laserWindow;
_pane laserPane;
bool laserEffectMade = false;

void makeLaserEffectBuffer(const LaserType& laser) {
  if (laserEffectMade)
    return;
  const int32_t right = static_cast<int32_t>(laser.rPBC - laser.lPBC);
  const int32_t bottom = static_cast<int32_t>(laser.bPBC - laser.tPBC);
  laserWindow.buffer = laserEffectBuffer.data();
  laserWindow.wnd_x1 = right;
  laserWindow.wnd_y1 = bottom;
  laserPane.window = &laserWindow;
  laserPane.x0 = laserPane.y0 = 0;
  laserPane.x1 = right;
  laserPane.y1 = bottom;
  laserEffectMade = true;
}

KitVertex vertex(float x, float y, int32_t colour, int32_t u = 0, int32_t v = 0) {
  KitVertex out;
  out.x = laserScreenInt(x);
  out.y = laserScreenInt(y);
  out.c = colour * 65536;
  out.u = u * 65536;
  out.v = v * 65536;
  return out;
}

void addQuad(const vector_2d& start, const vector_2d& end, float ox, float oy, int32_t colour,
             int32_t depth) {
  PolyElementData data;
  data.count = 4;
  data.vertices[0] = vertex(start.x + ox, start.y + oy, colour);
  data.vertices[1] = vertex(end.x + ox, end.y + oy, colour);
  data.vertices[2] = vertex(end.x - ox, end.y - oy, colour);
  data.vertices[3] = vertex(start.x - ox, start.y - oy, colour);
  ElementList->add(new PolygonElement(data, depth));
}

} // namespace

uint32_t laserEffectWidth() {
  return laserEffectMade ? static_cast<uint32_t>(laserWindow.wnd_x1 + 1) : 0;
}
uint32_t laserEffectHeight() {
  return laserEffectMade ? static_cast<uint32_t>(laserWindow.wnd_y1 + 1) : 0;
}
void resetLaserEffectBuffer() {
  laserEffectMade = false;
  laserWindow = _window();
  laserPane = _pane();
}

void Laser::render() {
  LaserType* laser = laserType();
  GameObject* owner = getOwner();
  if (laser == nullptr || firstUpdate != 0 || owner == nullptr)
    return;
  const vector_3d start = owner->getPositionFromHS(static_cast<uint32_t>(ownerHotSpot));
  GameObject* target = getTarget();
  if (target != nullptr)
    setTargetPosition(target->getPositionFromHS(static_cast<uint32_t>(targetHotSpot)));

  const bool pbc = laser->isPBC();
  // The far end moves out from the muzzle during the first frame or stage.
  if (target != nullptr && targetPosition != nullptr && (pbc ? pbcFrame == 0 : stage == 0)) {
    const vector_3d d = *targetPosition - start;
    const float distance = d.magnitude();
    float elapsed = 0.0f;
    if (pbc) {
      elapsed = laser->lengthPBC - pbcFrameTimer;
    } else {
      const uint32_t entry = stageSet == 0 ? 0u : laser->NumStages;
      const float duration = laser->NumStages != 0 ? laser->stageDuration[entry] : 0.0f;
      elapsed = duration - stageTimeLeft;
    }
    if (distance > 0.0f)
      *targetPosition = start + d * elapsed;
  }

  if (pbc ? static_cast<uint32_t>(pbcFrame) == laser->hitPBC : (stage != 255 && stage >= 1))
    makeFarEffect();

  if (targetPosition == nullptr || eye == nullptr || ElementList == nullptr)
    return;
  const vector_2d s0 = eye->worldToScreen(start);
  const vector_2d s1 = eye->worldToScreen(*targetPosition);
  ElementList->openGroup(laserScreenInt(s0.y), 1);
  const int32_t depth = laserScreenInt((s0.y + s1.y) * 0.5f);

  if (!pbc) {
    const float dx = s1.x - s0.x;
    const float dy = s1.y - s0.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float width = laser->PixelWidth;
    // Across the beam on the screen; a beam seen end-on is drawn as a small upright square.
    const float ox = length > 0.0f ? -dy / length * width : 0.0f;
    const float oy = length > 0.0f ? dx / length * width : width;
    addQuad(s0, s1, ox, oy, coolColour, depth);
    if (hotColour != coolColour)
      addQuad(s0, s1, ox * 0.5f, oy * 0.5f, hotColour, depth);
    return;
  }

  makeLaserEffectBuffer(*laser);
  const int32_t right = laserPane.x1;
  const int32_t bottom = laserPane.y1;
  // Transparent where the frame leaves pixels out, and nothing of an earlier frame left over.
  std::memset(laserEffectBuffer.data(), 255,
              static_cast<size_t>(right + 1) * static_cast<size_t>(bottom + 1));
  AG_shape_draw(&laserPane, laser->shape, laser->shapeLength, pbcFrame, 0, 0);
  PolyElementData data;
  data.count = 4;
  const float width = laser->PixelWidth;
  data.vertices[0] = vertex(s0.x, s0.y, 0, 0, 0);
  data.vertices[1] = vertex(s1.x, s1.y, 0, right, 0);
  data.vertices[2] = vertex(s1.x, s1.y - width, 0, right, bottom);
  data.vertices[3] = vertex(s0.x, s0.y - width, 0, 0, bottom);
  data.texture = laserEffectBuffer.data();
  data.textureWidth = right + 1;
  data.textureHeight = bottom + 1;
  ElementList->add(new PolygonElement(data, depth));
}
