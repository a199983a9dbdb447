#pragma once
// A looping animation: a run-length shape table from the art folder whose shapes are the
// frames. draw() shows the current frame and steps to the next once the frame time has
// passed, so the animation keeps its frame rate however often it is drawn. Times come from
// the GUI clock (gui/GuiClock.h), which tests replace.
//
// Objects come from the standard heap; the shape table from the GUI heap.

#include <cstddef>
#include <cstdint>

#include "draw/Pane.h"

inline constexpr float animationDefaultRate = 15.0f;

// loadShape: the file was neither on disk nor in an archive (after the general message
// returned).
inline constexpr int32_t animationNoFile = -1;
// loadShape: the file is empty.
inline constexpr int32_t animationEmptyFile = -2;
// loadShape: no memory for the file, or it could not be read whole.
inline constexpr int32_t animationNoMemory = 3;
// setFrame: the frame is not one of the table's.
inline constexpr int32_t animationBadFrame = -1;

class aAnimation {
public:
  aAnimation() = default;
  // Frees the shapes.
  ~aAnimation();
  aAnimation(const aAnimation&) = delete;
  aAnimation& operator=(const aAnimation&) = delete;

  // Resets the fields and frees any shapes; then loadShape(name) when a name is given, else 0.
  int32_t init(const char* name);
  // Reads artPath + name whole, through File (so archive members count). 0, or one of the
  // codes above. A missing file goes to the general message first.
  int32_t loadShape(const char* name);
  // Resets the fields and frees the shapes.
  void destroy();

  // Draws the current frame with its hot spot at (x, y) (window coordinates of the pane's
  // window, clipped to the pane), then steps to the next frame when more than one frame time
  // has passed since the last step. Nothing without shapes.
  void draw(const _pane* pane, int32_t x, int32_t y);
  // Draws the given frame; no timing.
  void drawFrame(int32_t frame, const _pane* pane, int32_t x, int32_t y);
  // The frame after the current one, 0 after the last.
  int32_t nextFrame() const;

  // 0, or animationBadFrame (nothing changes) for a frame outside 0 .. count - 1.
  int32_t setFrame(int32_t frame);
  int32_t currentFrame() const { return curFrame; }
  int32_t numberOfFrames() const { return frameCount; }
  void setFrameRate(float framesPerSecond) { rate = framesPerSecond; }
  float frameRate() const { return rate; }
  // Size of the rectangle frame 0 was cut from.
  int32_t width() const { return frameWidth; }
  int32_t height() const { return frameHeight; }
  const uint8_t* shapeTable() const { return shapeData; }
  size_t shapeLength() const { return shapeSize; }

private:
  void reset();
  void freeShapes();

  int32_t curFrame = 0;
  int32_t frameCount = 0;
  uint8_t* shapeData = nullptr;
  size_t shapeSize = 0;
  float rate = animationDefaultRate;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  int64_t lastStepTime = 0; // GUI clock at the last step, milliseconds
  int64_t lastDrawTime = 0; // GUI clock at the last draw
};
