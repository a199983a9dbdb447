/*
 * Keeps the last picture in memory and redraws it whenever the window, palette or screen mode
 * changes. Paletted frames are stored as indices and turned into 32-bit colour through the lookup
 * table, while RGB frames go straight into the colour picture. Both paths end in show, which a
 * derived class supplies along with the window operations. The flag frameShown_ records which kind
 * is on screen, and ready_ holds back redraws during a mode switch.
 */
#include "platform/Display.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t framePixels = static_cast<size_t>(displayFrameWidth) * displayFrameHeight;
constexpr uint32_t opaqueBlack = 0xFF000000u;

} // namespace

DisplaySize displayWindowSize(int32_t resolution) {
  switch (resolution) {
  case 1:
    return {800, 600};
  case 2:
    return {1024, 768};
  case 3:
    return {1280, 1024};
  default:
    return {displayFrameWidth, displayFrameHeight};
  }
}

Display::Display(const DisplaySettings& settings)
    : frame_(framePixels, 0), picture_(framePixels, opaqueBlack), fullScreen_(settings.fullScreen),
      windowSize_(settings.windowSize) {
  // windowToFrame divides by these sizes, so zero or negative settings are replaced by the
  // default.
  if (windowSize_.width <= 0 || windowSize_.height <= 0) {
    windowSize_ = DisplaySize{};
  }
}

Display::~Display() = default;

// Copies row by row because the caller's rows may be longer than the screen's. The copy lets later
// palette changes recolour the frame without the caller's buffer.
void Display::presentFrame(const uint8_t* pixels, int32_t pitch) {
  if (pixels == nullptr || pitch < displayFrameWidth) {
    return;
  }
  for (int32_t row = 0; row < displayFrameHeight; ++row) {
    std::memcpy(&frame_[static_cast<size_t>(row) * displayFrameWidth],
                pixels + static_cast<size_t>(row) * static_cast<size_t>(pitch), displayFrameWidth);
  }
  frameShown_ = true;
  convertFrame();
  showPicture();
}

void Display::presentRgbFrame(const uint8_t* pixels, int32_t pitch, int32_t width, int32_t height,
                              RgbFrameFormat format) {
  const int32_t bytesPerPixel = format == RgbFrameFormat::Rgb24 ? 3 : 4;
  if (pixels == nullptr || width <= 0 || height <= 0 ||
      pitch / bytesPerPixel < width) { // division: width x bytes could overflow
    return;
  }
  // Blackens the whole picture first, so a smaller frame has a black border instead of remains of
  // the last one.
  std::fill(picture_.begin(), picture_.end(), opaqueBlack);
  // Centred; a frame larger than the screen shows its middle.
  const int32_t shownWidth = std::min(width, displayFrameWidth);
  const int32_t shownHeight = std::min(height, displayFrameHeight);
  const int32_t sourceX = (width - shownWidth) / 2;
  const int32_t sourceY = (height - shownHeight) / 2;
  const int32_t targetX = (displayFrameWidth - shownWidth) / 2;
  const int32_t targetY = (displayFrameHeight - shownHeight) / 2;
  for (int32_t row = 0; row < shownHeight; ++row) {
    const uint8_t* source = pixels +
                            static_cast<size_t>(sourceY + row) * static_cast<size_t>(pitch) +
                            static_cast<size_t>(sourceX) * bytesPerPixel;
    uint32_t* target = &picture_[static_cast<size_t>(targetY + row) * displayFrameWidth + targetX];
    for (int32_t column = 0; column < shownWidth; ++column, source += bytesPerPixel) {
      // Rgb24 stores red first, the four-byte format blue first. Its fourth byte is ignored and
      // the result is made opaque.
      const uint8_t red = format == RgbFrameFormat::Rgb24 ? source[0] : source[2];
      const uint8_t blue = format == RgbFrameFormat::Rgb24 ? source[2] : source[0];
      target[column] = opaqueBlack | static_cast<uint32_t>(red) << 16 |
                       static_cast<uint32_t>(source[1]) << 8 | blue;
    }
  }
  // The picture no longer comes from frame_, so palette and gamma changes must not convert that
  // older frame over it.
  frameShown_ = false;
  showPicture();
}

void Display::presentAgain() {
  if (!anyShown_) {
    return;
  }
  // Converts again because the palette may have changed since; an RGB picture is shown as it
  // stands.
  if (frameShown_) {
    convertFrame();
  }
  showPicture();
}

void Display::setPaletteEntries(int32_t first, int32_t count, const uint8_t* rgb6) {
  if (lookup_.setEntries(first, count, rgb6, true) > 0 && frameShown_) {
    presentAgain();
  }
}

void Display::setPaletteEntries8(int32_t first, int32_t count, const uint8_t* rgb8) {
  if (lookup_.setEntries(first, count, rgb8, false) > 0 && frameShown_) {
    presentAgain();
  }
}

void Display::setGammaLevel(int32_t level) {
  lookup_.setGammaLevel(level);
  if (frameShown_) {
    presentAgain();
  }
}

void Display::setMovieMode(bool on) {
  if (lookup_.movieMode() == on) {
    return;
  }
  lookup_.setMovieMode(on);
  if (frameShown_) {
    presentAgain();
  }
}

bool Display::setFullScreen(bool on) {
  if (on == fullScreen_) {
    return true;
  }
  // While this is false, exposure and focus events that arrive during the switch do not redraw,
  // and toggling is refused.
  ready_ = false;
  const bool switched = applyFullScreen(on);
  ready_ = true;
  // fullScreen_ still holds the old mode here, so a failed switch leaves the state unchanged.
  if (!switched) {
    return false;
  }
  fullScreen_ = on;
  presentAgain();
  return true;
}

bool Display::toggleFullScreen() {
  if (!modeSwitchingAllowed_ || lookup_.movieMode() || !ready_) {
    return false;
  }
  return setFullScreen(!fullScreen_);
}

WindowNotice Display::handleWindowEvent(const WindowEvent& event) {
  switch (event.kind) {
  case WindowEventKind::Moved:
    screenOffsetX_ = event.x;
    screenOffsetY_ = event.y;
    return WindowNotice::None;
  case WindowEventKind::Resized:
    // The window keeps the size the settings chose; dragging an edge snaps back.
    if (!fullScreen_ && (event.x != windowSize_.width || event.y != windowSize_.height)) {
      resizeWindow(windowSize_);
    }
    return WindowNotice::None;
  case WindowEventKind::Exposed:
    if (ready_) {
      presentAgain();
    }
    return WindowNotice::None;
  case WindowEventKind::Maximized:
    // Maximising means full screen when switching is allowed; the window itself never grows.
    restoreWindow();
    // Movie mode and a switch already in progress both block this, as in toggleFullScreen.
    if (!fullScreen_ && modeSwitchingAllowed_ && !lookup_.movieMode() && ready_) {
      setFullScreen(true);
    }
    return WindowNotice::None;
  case WindowEventKind::Minimized:
    restoreWindow();
    return WindowNotice::None;
  case WindowEventKind::FocusGained:
    if (ready_) {
      presentAgain();
    }
    return WindowNotice::Activated;
  case WindowEventKind::FocusLost:
    return WindowNotice::Deactivated;
  case WindowEventKind::CloseAsked:
    return WindowNotice::Quit;
  case WindowEventKind::TargetsReset:
  case WindowEventKind::DeviceReset:
    // The surface must exist again before the redraw; the picture itself survives in memory.
    rebuildSurface(event.kind == WindowEventKind::DeviceReset);
    presentAgain();
    return WindowNotice::None;
  }
  return WindowNotice::None;
}

void Display::windowToFrame(int32_t windowX, int32_t windowY, int32_t* frameX,
                            int32_t* frameY) const {
  // Widened to 64 bits so the product cannot overflow. With a 640-wide frame in an 800-wide
  // window, 400 maps to 320. Points outside the window are clamped to the nearest edge, and either
  // output may be null.
  const int64_t x = int64_t{windowX} * displayFrameWidth / windowSize_.width;
  const int64_t y = int64_t{windowY} * displayFrameHeight / windowSize_.height;
  if (frameX != nullptr) {
    *frameX = static_cast<int32_t>(std::clamp<int64_t>(x, 0, displayFrameWidth - 1));
  }
  if (frameY != nullptr) {
    *frameY = static_cast<int32_t>(std::clamp<int64_t>(y, 0, displayFrameHeight - 1));
  }
}

void Display::convertFrame() {
  const uint32_t* table = lookup_.table();
  for (size_t i = 0; i < framePixels; ++i) {
    picture_[i] = table[frame_[i]];
  }
}

void Display::showPicture() {
  show(picture_.data());
  anyShown_ = true;
  ++presentCount_;
}
