#pragma once
// The headless display: keeps every picture it is given instead of showing it, so tests and
// runs without a screen can read each presented pixel. Mode switches and window requests are
// counted, and a mode switch can be made to fail.

#include "platform/Display.h"

#include <cstdint>
#include <vector>

class CaptureDisplay : public Display {
public:
  explicit CaptureDisplay(const DisplaySettings& settings = {});

  // The picture last shown, 0xFFRRGGBB; black before the first one.
  uint32_t pixel(int32_t x, int32_t y) const;
  const std::vector<uint32_t>& shown() const { return shown_; }

  // The window's size as the backend last set it.
  DisplaySize currentWindowSize() const { return currentWindowSize_; }

  // Times the renderer's surface was rebuilt, the window was restored from a minimise or
  // maximise, and the window was given its size back.
  int32_t surfaceRebuilds() const { return surfaceRebuilds_; }
  int32_t windowRestores() const { return windowRestores_; }
  int32_t windowResizes() const { return windowResizes_; }

  // Makes the next mode switch fail, as a display that refuses the mode would.
  void failNextModeSwitch() { failNextModeSwitch_ = true; }

protected:
  void show(const uint32_t* argb) override;
  bool applyFullScreen(bool on) override;
  void restoreWindow() override;
  void resizeWindow(DisplaySize size) override;
  void rebuildSurface(bool deviceLost) override;

private:
  std::vector<uint32_t> shown_;
  DisplaySize currentWindowSize_;
  int32_t surfaceRebuilds_ = 0;
  int32_t windowRestores_ = 0;
  int32_t windowResizes_ = 0;
  bool failNextModeSwitch_ = false;
};
