/*
 * Turns a value between minValue and maxValue into a knob position and mouse positions back into
 * values. While the slider holds the grab, handleEvent passes the cursor through valueAt to
 * setCurrentValue, which limits the value and redraws; draw then asks knobX where the knob goes.
 * Both conversions use the same track, the slider's width less the knob's.
 */
#include "frontend/lSlider.h"

#include <cmath>
#include <cstdint>

#include "frontend/lPort.h"
#include "gui/GuiInput.h"

namespace {

int32_t toInt32(double value) {
  // Written as a negated comparison so that NaN lands here too. Converting a double outside the
  // int32_t range is undefined, hence the limits at both ends.
  if (!(value > -2147483648.0))
    return INT32_MIN;
  if (value >= 2147483647.0)
    return INT32_MAX;
  return int32_t(std::trunc(value));
}

} // namespace

lSlider::~lSlider() { lSlider::destroy(); }

int32_t lSlider::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  if (int32_t status = lObject::init(x, y, width, height, name, nullptr); status != 0)
    return status;
  SetTransparent(-1);
  // A repeated init keeps the knob already loaded. After a failed load the pointer is null again,
  // which the other methods take as a knob of width 0.
  if (knob == nullptr) {
    knob = new lPort;
    if (knob == nullptr)
      return portNoMemory;
    if (int32_t status = knob->init(lSliderKnobArt); status != 0) {
      delete knob;
      knob = nullptr;
      return status;
    }
  }
  return 0;
}

void lSlider::destroy() {
  delete knob;
  knob = nullptr;
  lObject::destroy();
}

int32_t lSlider::knobX() const {
  const int32_t knobWidth = knob != nullptr ? knob->width() : 0;
  const int64_t track = int64_t(objectWidth) - knobWidth;
  const int64_t range = int64_t(maxValue) - minValue;
  // Both come from screen files: an empty range or track leaves the knob at the left end.
  if (track <= 0 || range <= 0)
    return 0;
  // A width of 110 and a knob of 10 leave a track of 100, so value 5 of 0 to 10 gives 50.
  const double x = double(track) * double(int64_t(value) - minValue) / double(range);
  return toInt32(x);
}

void lSlider::setCurrentValue(int32_t newValue) {
  // The lower limit is applied last, so minValue wins if the two limits are crossed.
  value = newValue > maxValue ? maxValue : newValue;
  value = value < minValue ? minValue : value;
  draw();
}

void lSlider::draw() {
  // Colour 255 is transparent in port copies, so this wipes the knob's previous position.
  FillBox(0, 0, int16_t(objectWidth - 1), int16_t(objectHeight - 1), 255);
  if (knob != nullptr && knob->frame() != nullptr && ownPort != nullptr &&
      ownPort->frame() != nullptr)
    knob->copyTo(ownPort->frame(), knobX(), 0, 0);
}

int32_t lSlider::valueAt(int32_t mouseX) {
  const int32_t knobWidth = knob != nullptr ? knob->width() : 0;
  const int64_t track = int64_t(objectWidth) - knobWidth;
  const int64_t range = int64_t(maxValue) - minValue;
  if (track <= 0 || range <= 0)
    return minValue;
  // With the slider at 20, a track of 100 and a range of 10, a cursor at 75 gives 5.5, cut to 5. A
  // cursor beyond the ends gives a value out of range, which setCurrentValue limits.
  const double offset = double(int64_t(mouseX) - globalX()) / double(track) * double(range);
  return toInt32(double(minValue) + double(toInt32(offset)));
}

void lSlider::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    guiGrab(this);
    setCurrentValue(valueAt(event->x));
    break;
  case aEventMouseMove:
    if (guiInput.grab == this)
      setCurrentValue(valueAt(event->x));
    break;
  case aEventLeftUp:
    if (guiInput.grab == this) {
      guiRelease();
      setCurrentValue(valueAt(event->x));
    }
    break;
  default:
    break;
  }
  // Called last, so the routine sees the value already updated; it also gets the events ignored
  // above.
  if (eventRoutine != nullptr)
    eventRoutine(this, event);
}
