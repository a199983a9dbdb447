#pragma once
// The raster: triangles on a 4 x 4 supersampled grid with a z-buffer, resolved into 8-bit
// palette pixels. Coordinates are screen pixels relative to the hot spot.
//
// Vertices are snapped to 1/16 of a sample and edges tested in integers with a top-left rule,
// so triangles sharing an edge share no sample and leave none out. A pixel is drawn when at
// least half its samples are covered; it takes the material most of its samples show, shaded
// by their mean light, dithered (4 x 4 Bayer) between neighbouring entries of the ramp.

#include <cstdint>
#include <vector>

#include "Model.h"
#include "Projection.h"

inline constexpr int32_t samplesPerSide = 4;

struct Picture {
  int32_t width = 0, height = 0, hotX = 0, hotY = 0;
  std::vector<uint8_t> pixels; // clearColour where nothing is drawn
  std::vector<bool> team;      // which pixels show a team surface

  uint8_t at(int32_t x, int32_t y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// The 4 x 4 ordered-dither threshold (0..15) of a pixel.
int32_t bayerThreshold(int32_t x, int32_t y);
// The ramp entry for light t (0..1) at a pixel: between the two entries nearest t x (length - 1),
// the upper one on the fraction of the pixels the Bayer matrix gives.
uint8_t rampEntry(int32_t start, int32_t length, double t, int32_t x, int32_t y);

class Canvas {
public:
  Canvas(int32_t width, int32_t height, int32_t hotX, int32_t hotY);

  // One triangle of a material at a light level (0..1).
  void triangle(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c, int32_t material,
                float light);
  // One triangle whose light runs between levels given at its corners (Gouraud).
  void triangle(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c, int32_t material,
                float lightA, float lightB, float lightC);
  // Every triangle of a mesh (model space) under the projection. Gouraud shading lights smooth
  // triangles at their corner normals; flat shading lights every triangle by its face.
  enum class Shading { flat, gouraud };
  void mesh(const Mesh& mesh, const std::vector<Material>& materials, const Projection& view,
            Shading shading = Shading::gouraud);

  int32_t coverage(int32_t x, int32_t y) const; // covered samples of a pixel, 0..16
  Picture resolve(const std::vector<Material>& materials, bool outline) const;

private:
  int32_t width, height, hotX, hotY;
  std::vector<double> nearness;
  std::vector<int16_t> material;
  std::vector<float> light;
};

// Lambert light of a surface normal (world space): a sun from the upper left plus ambient.
// lambert first turns the normal toward the viewer; sunLight takes it as it is.
float lambert(Vec3 normal, const Projection& view);
float sunLight(Vec3 normal);
