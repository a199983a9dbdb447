#pragma once
// The display in an SDL window: the frame's ARGB picture goes into a streaming texture that
// the renderer draws at a logical 640 x 480, scaled by whole steps when the window is at least
// that large and letterboxed otherwise. Full screen uses the desktop's own mode, so switching
// never changes the monitor's mode.

#include "platform/Display.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class SdlDisplay : public Display {
public:
  // Opens the window, its renderer and texture; null with a DISPLAY_ERR_ code in *status (and
  // SDL's reason in displayErrorText()) when any of them cannot be made.
  static std::unique_ptr<SdlDisplay> open(const DisplaySettings& settings, int32_t* status);
  ~SdlDisplay() override;

  void windowToFrame(int32_t windowX, int32_t windowY, int32_t* frameX,
                     int32_t* frameY) const override;

  // How many textures were made: one at the start and one after each lost target or device.
  int32_t textureGeneration() const { return textureGeneration_; }

  // Reads back what the renderer's output holds now (ARGB words, output size); false when the
  // renderer cannot be read.
  bool readOutput(std::vector<uint32_t>* argb, DisplaySize* size) const;

  SDL_Window* window() const { return window_; }

protected:
  void show(const uint32_t* argb) override;
  bool applyFullScreen(bool on) override;
  void restoreWindow() override;
  void resizeWindow(DisplaySize size) override;
  void rebuildSurface(bool deviceLost) override;

private:
  explicit SdlDisplay(const DisplaySettings& settings);
  bool makeTexture();
  void updateScaling();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  DisplaySize outputSize_{0, 0};
  int32_t textureGeneration_ = 0;
  bool videoStarted_ = false;
};

// Records SDL's reason for the last failure for displayErrorText().
void setDisplayErrorText(const char* text);
