/*
 * Maps picture positions back to points in the world and trims pictures to what they show.
 */
#include "GroundArt.h"

#include <algorithm>
#include <cmath>

#include "PaletteRules.h"

Vec3 groundPoint(double sx, double sy, double height, double scale) {
  // Inverse of screen x = (X + Y) cos a, screen y = (X - Y) sin a - Z at the camera angle.
  const double c = std::cos(cameraAngle * degrees), s = std::sin(cameraAngle * degrees);
  // Dividing by scale turns pixels into metres. Height is added because a raised point appears
  // further up the screen, at a smaller y.
  const double sum = sx / (c * scale), difference = (sy / scale + height) / s;
  return {(sum + difference) / 2, (sum - difference) / 2, height};
}

Picture cropped(const Picture& picture) {
  // The box starts inside out, so right stays -1 if no pixel is drawn.
  int32_t left = picture.width, top = picture.height, right = -1, bottom = -1;
  for (int32_t y = 0; y < picture.height; ++y)
    for (int32_t x = 0; x < picture.width; ++x)
      if (picture.at(x, y) != clearColour) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0)
    left = right = top = bottom = 0;
  Picture out;
  out.width = right - left + 1;
  out.height = bottom - top + 1;
  // With hotX 20 and left 15 the new hotX is 5; it turns negative when the hot spot lies left of
  // the box.
  out.hotX = picture.hotX - left;
  out.hotY = picture.hotY - top;
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) {
      const size_t from = static_cast<size_t>(y * picture.width + x);
      out.pixels.push_back(picture.pixels[from]);
      // A team mask shorter than the pixels reads as false.
      out.team.push_back(from < picture.team.size() && picture.team[from]);
    }
  return out;
}
