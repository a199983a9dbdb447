#pragma once
// The map view's portrait window of the pilot speaking on the radio: the callsign on a strip
// along its top, the face movie below it (the radio plays it in GetVideoRect), a callout line
// to the speaker's place on the map and a blinking mark on the speaker's unit bar icon.

#include <cstdint>

#include "gui/aObject.h"

class VornRider;

class VideoWindow : public aObject {
public:
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void draw() override;
  void display() override;
  // The speaker, or null to clear it (a pilot without a unit is skipped).
  void SetStar(VornRider* pilot);
  VornRider* star() const;

  // The speaker's unit by part id (-1 none); the pilot is found through it.
  int32_t starUnitId = -1;
  VornRider* starPilot = nullptr;
  float anchorX = 0.0f;
  float anchorY = 0.0f;
  float originX = 0.0f;
  float originY = 0.0f;
  float starTime = 0.0f;
  int32_t blinkOn = 0;
};
