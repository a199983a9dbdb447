/*
 * Stands in for a screen by copying each picture over the previous one in a single buffer and
 * tallying the other backend requests.
 */
#include "platform/DisplayCapture.h"

#include <algorithm>

CaptureDisplay::CaptureDisplay(const DisplaySettings& settings)
    : Display(settings),
      shown_(static_cast<size_t>(displayFrameWidth) * displayFrameHeight, 0xFF000000u),
      currentWindowSize_(windowSize()) {}

uint32_t CaptureDisplay::pixel(int32_t x, int32_t y) const {
  // Positions off the frame give 0, which differs from the opaque black 0xFF000000 that fills the
  // buffer at first.
  if (x < 0 || y < 0 || x >= displayFrameWidth || y >= displayFrameHeight) {
    return 0;
  }
  return shown_[static_cast<size_t>(y) * displayFrameWidth + x];
}

void CaptureDisplay::show(const uint32_t* argb) {
  std::copy(argb, argb + shown_.size(), shown_.begin());
}

bool CaptureDisplay::applyFullScreen(bool) {
  // The request is used up by one switch, so the next one succeeds.
  if (failNextModeSwitch_) {
    failNextModeSwitch_ = false;
    return false;
  }
  return true;
}

void CaptureDisplay::restoreWindow() { ++windowRestores_; }

void CaptureDisplay::resizeWindow(DisplaySize size) {
  currentWindowSize_ = size;
  ++windowResizes_;
}

void CaptureDisplay::rebuildSurface(bool) { ++surfaceRebuilds_; }
