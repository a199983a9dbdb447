#include "platform/DisplaySdl.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

SdlDisplay::SdlDisplay(const DisplaySettings& settings) : Display(settings) {}

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplaySettings& settings, int32_t* status) {
  auto fail = [status](int32_t code) {
    setDisplayErrorText(SDL_GetError());
    if (status != nullptr) {
      *status = code;
    }
    return nullptr;
  };
  setDisplayErrorText("");
  // A full-screen game that loses the focus stays where it is; it is not minimised.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return fail(DISPLAY_ERR_VIDEO);
  }
  std::unique_ptr<SdlDisplay> display(new SdlDisplay(settings));
  display->videoStarted_ = true;

  const DisplaySize size = display->windowSize();
  // Resizable so the window has a maximise box (it switches to full screen); a dragged edge
  // snaps back to the chosen size.
  uint32_t flags = SDL_WINDOW_RESIZABLE;
  if (settings.fullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  display->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                      SDL_WINDOWPOS_UNDEFINED, size.width, size.height, flags);
  if (display->window_ == nullptr) {
    return fail(DISPLAY_ERR_WINDOW);
  }
  display->renderer_ = SDL_CreateRenderer(display->window_, -1, 0);
  if (display->renderer_ == nullptr) {
    return fail(DISPLAY_ERR_RENDERER);
  }
  if (!display->makeTexture()) {
    return fail(DISPLAY_ERR_TEXTURE);
  }
  // The game draws its own cursor into every frame.
  SDL_ShowCursor(SDL_DISABLE);
  if (status != nullptr) {
    *status = DISPLAY_OK;
  }
  return display;
}

SdlDisplay::~SdlDisplay() {
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool SdlDisplay::makeTexture() {
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               displayFrameWidth, displayFrameHeight);
  if (texture_ == nullptr) {
    return false;
  }
  ++textureGeneration_;
  outputSize_ = DisplaySize{0, 0}; // the scaling is set again at the next picture
  return true;
}

void SdlDisplay::updateScaling() {
  DisplaySize output{0, 0};
  if (SDL_GetRendererOutputSize(renderer_, &output.width, &output.height) != 0) {
    return;
  }
  if (output.width == outputSize_.width && output.height == outputSize_.height) {
    return;
  }
  outputSize_ = output;
  SDL_RenderSetLogicalSize(renderer_, displayFrameWidth, displayFrameHeight);
  // Whole-step scaling needs room for at least one step; a smaller output is letterboxed.
  const bool roomForOneStep =
      output.width >= displayFrameWidth && output.height >= displayFrameHeight;
  SDL_RenderSetIntegerScale(renderer_, roomForOneStep ? SDL_TRUE : SDL_FALSE);
}

void SdlDisplay::show(const uint32_t* argb) {
  if (texture_ == nullptr && !makeTexture()) {
    return;
  }
  updateScaling();
  const int pitch = displayFrameWidth * static_cast<int>(sizeof(uint32_t));
  if (SDL_UpdateTexture(texture_, nullptr, argb, pitch) != 0) {
    if (!makeTexture() || SDL_UpdateTexture(texture_, nullptr, argb, pitch) != 0) {
      return;
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool SdlDisplay::applyFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    setDisplayErrorText(SDL_GetError());
    return false;
  }
  if (!on) {
    const DisplaySize size = windowSize();
    SDL_SetWindowSize(window_, size.width, size.height);
  }
  return true;
}

void SdlDisplay::restoreWindow() { SDL_RestoreWindow(window_); }

void SdlDisplay::resizeWindow(DisplaySize size) {
  SDL_SetWindowSize(window_, size.width, size.height);
}

void SdlDisplay::rebuildSurface(bool) {
  // Both a lost target and a lost device leave the texture's contents undefined; the renderer
  // itself stays usable, so a new texture (filled by the next picture) is all it takes.
  makeTexture();
}

void SdlDisplay::windowToFrame(int32_t windowX, int32_t windowY, int32_t* frameX,
                               int32_t* frameY) const {
  float logicalX = 0;
  float logicalY = 0;
  SDL_RenderWindowToLogical(renderer_, windowX, windowY, &logicalX, &logicalY);
  const auto toFrame = [](float value, int32_t limit) {
    return static_cast<int32_t>(std::clamp(std::floor(value), 0.0f, static_cast<float>(limit - 1)));
  };
  if (frameX != nullptr) {
    *frameX = toFrame(logicalX, displayFrameWidth);
  }
  if (frameY != nullptr) {
    *frameY = toFrame(logicalY, displayFrameHeight);
  }
}

bool SdlDisplay::readOutput(std::vector<uint32_t>* argb, DisplaySize* size) const {
  DisplaySize output{0, 0};
  if (argb == nullptr || SDL_GetRendererOutputSize(renderer_, &output.width, &output.height) != 0 ||
      output.width <= 0 || output.height <= 0) {
    return false;
  }
  argb->assign(static_cast<size_t>(output.width) * output.height, 0);
  // The logical size would make the read use frame coordinates; read the whole output.
  SDL_Rect whole{0, 0, output.width, output.height};
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  const int result = SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, argb->data(),
                                          output.width * 4);
  SDL_RenderSetLogicalSize(renderer_, displayFrameWidth, displayFrameHeight);
  if (result != 0) {
    return false;
  }
  if (size != nullptr) {
    *size = output;
  }
  return true;
}
