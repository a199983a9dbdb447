/*
 * Plays a looping animation from a shape table that the object owns. loadShape reads the file into
 * the GUI heap and takes the frame count and size from it; draw then shows curFrame and advances
 * it by the clock. With no table loaded, drawing does nothing.
 */
#include "gui/aAnimation.h"

#include <cstdio>

#include "core/Failure.h"
#include "core/File.h"
#include "core/FullPathFileName.h"
#include "draw/BlitShape.h"
#include "draw/ShapeTable.h"
#include "gui/GuiClock.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiHeap.h"

aAnimation::~aAnimation() { freeShapes(); }

void aAnimation::freeShapes() {
  guiFree(shapeData);
  shapeData = nullptr;
  shapeSize = 0;
}

// Puts the rate back to the default, which loadShape does not: a rate set before init is lost, one
// set before loadShape is kept.
void aAnimation::reset() {
  curFrame = 0;
  frameCount = 0;
  frameWidth = 0;
  frameHeight = 0;
  rate = animationDefaultRate;
}

int32_t aAnimation::init(const char* name) {
  reset();
  freeShapes();
  return name != nullptr ? loadShape(name) : 0;
}

void aAnimation::destroy() {
  reset();
  freeShapes();
}

int32_t aAnimation::loadShape(const char* name) {
  // The old table goes first, so a failed load leaves the animation empty rather than showing the
  // previous one.
  freeShapes();
  curFrame = 0;
  frameCount = 0;
  frameWidth = 0;
  frameHeight = 0;

  FullPathFileName path;
  if (path.init(artPath, name) != 0)
    return animationNoMemory;
  // Opened, not just looked for on disk: the file may be a member of a fast-file archive.
  File file;
  if (file.open(path, fileModeRead) != 0) {
    char message[failureLineSize];
    std::snprintf(message, sizeof message, "Unable to find '%s'", path.path);
    GeneralMsg(message);
    return animationNoFile;
  }
  const int32_t length = file.getLength();
  if (length <= 0)
    return animationEmptyFile;
  auto* data = static_cast<uint8_t*>(guiMalloc(static_cast<size_t>(length)));
  if (data == nullptr)
    return animationNoMemory;
  if (file.read(data, length) != length) {
    // The buffer belongs to the object only once shapeData is set; until then it must be freed
    // here.
    guiFree(data);
    return animationNoMemory;
  }
  file.close();

  shapeData = data;
  shapeSize = static_cast<size_t>(length);
  frameCount = VFX_shape_count(shapeData, shapeSize);
  if (frameCount > 0) {
    // Width sits in the high 16 bits and height in the low: 0x00400020 is 64 x 32. Unsigned, so
    // the shift brings in no sign bits.
    const auto bounds = static_cast<uint32_t>(VFX_shape_bounds(shapeData, shapeSize, 0));
    frameWidth = static_cast<int32_t>(bounds >> 16);
    frameHeight = static_cast<int32_t>(bounds & 0xFFFFu);
  }
  lastStepTime = guiMilliseconds();
  return 0;
}

void aAnimation::draw(const _pane* pane, int32_t x, int32_t y) {
  if (shapeData == nullptr || frameCount <= 0)
    return;
  AG_shape_draw(pane, shapeData, shapeSize, curFrame, x, y);
  lastDrawTime = guiMilliseconds();
  // A rate of zero or less holds the frame.
  if (rate > 0.0f &&
      static_cast<double>(lastDrawTime - lastStepTime) * 0.001 > 1.0 / static_cast<double>(rate)) {
    // At 15 frames a second a step needs more than 66.7 ms: 66 is too early, 67 is enough. A late
    // draw still advances one frame only.
    curFrame = nextFrame();
    lastStepTime = lastDrawTime;
  }
}

void aAnimation::drawFrame(int32_t frame, const _pane* pane, int32_t x, int32_t y) {
  if (shapeData == nullptr)
    return;
  AG_shape_draw(pane, shapeData, shapeSize, frame, x, y);
}

// With 4 frames, 3 is followed by 0; an empty table also gives 0.
int32_t aAnimation::nextFrame() const { return curFrame + 1 >= frameCount ? 0 : curFrame + 1; }

int32_t aAnimation::setFrame(int32_t frame) {
  if (frame < 0 || frame >= frameCount)
    return animationBadFrame;
  curFrame = frame;
  return 0;
}
