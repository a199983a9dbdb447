#pragma once
// The horizontal slider of the logistics screens: a knob picture that a press or a drag puts
// under the mouse, its position standing for a value between minValue and maxValue.

#include <cstdint>

#include "frontend/lObject.h"

// The knob's art, in the art folder.
inline constexpr const char* lSliderKnobArt = "prefs_02.tga";

class lSlider : public lObject {
public:
  lSlider() = default;
  ~lSlider() override;

  using lObject::init;
  // lObject::init with a port of its own, transparent, and the knob art. 0, the init error or
  // the knob's load error.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;

  // Clamped to [minValue, maxValue]; draws.
  void setCurrentValue(int32_t newValue);
  void setRange(int32_t low, int32_t high) {
    minValue = low;
    maxValue = high;
  }
  int32_t currentValue() const { return value; }
  lPort* knobPort() const { return knob; }
  // The knob's left edge for the current value: 0 when the range is empty or the knob is as
  // wide as the slider.
  int32_t knobX() const;

protected:
  // The value under screen column `mouseX`, unclamped (minValue for an empty range or track).
  int32_t valueAt(int32_t mouseX);

  int32_t minValue = 0;
  int32_t maxValue = 0;
  int32_t value = 0;
  lPort* knob = nullptr;
};
