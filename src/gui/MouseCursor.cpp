/*
 * Loads the cursor shapes, maps cursor types to them and draws the current one into a frame.
 * DrawMouse saves the pixels under the cursor before drawing, and EraseMouse later copies them
 * back from MouseBuffer. SetCurrentCursor and showCursor choose the shape that these calls use,
 * and advanceCursorAnimation steps its frame. Shape changes, animation steps and the saved
 * background are guarded by MouseCritSec, which is recursive because DrawMouse calls
 * SaveMouseBackBuffer while holding it.
 */
#include "gui/MouseCursor.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/Failure.h"
#include "core/Heaps.h"
#include "core/PacketFile.h"
#include "draw/BlitShape.h"
#include "draw/ShapeTable.h"
#include "gui/GuiInput.h"
#include "platform/Locks.h"

uint8_t* cursorShapes[cursorShapeSlots] = {};
uint32_t cursorShapeLengths[cursorShapeSlots] = {};
int32_t cursorShapeCount = 0;

CursorType requestedCursor = 0;
int32_t cursorHidden = 0;
int32_t cursorLocked = 0;
std::atomic<int32_t> cursorShape{-1};

int32_t AG_MouseBuffer = 0;
uint8_t MouseBuffer[mouseBufferSize] = {};
int32_t AG_oldMouseX = -1;
int32_t AG_oldMouseY = -1;
int32_t AG_oldMouseW = 0;
int32_t AG_oldMouseH = 0;
int32_t AG_oldMouse = -1;
int32_t AG_oldMouseXh = -1;
int32_t AG_oldMouseYh = -1;
std::atomic<int32_t> AG_mouseFrame{0};

aCursorHooks cursorHooks;

namespace {

constexpr int32_t directionalFamilySize = 32;

// A shape table fit to be a cursor: at least one shape, and no shape whose pixel box is
// larger than the saved background (so every save fits MouseBuffer, whatever the clipping).
bool cursorTableFits(const uint8_t* table, uint32_t length) {
  const int32_t count = VFX_shape_count(table, length);
  if (count <= 0)
    return false;
  for (int32_t n = 0; n < count; ++n) {
    ShapeRef shape;
    if (!findShape(table, length, n, shape))
      return false;
    const int32_t resolution = VFX_shape_resolution(table, length, n);
    // Width is in the high 16 bits and height in the low 16: 0x00200010 is 32 by 16, or 512
    // pixels. The product is taken in 64 bits because two 16-bit sizes can overflow 32.
    const int64_t width = static_cast<uint32_t>(resolution) >> 16;
    const int64_t height = resolution & 0xFFFF;
    if (width * height > mouseBufferSize)
      return false;
  }
  return true;
}

int32_t openCursorFile(PacketFile& file, const std::string& spriteFolder,
                       const std::string& cdFolder) {
  std::string name = spriteFolder + "cursors.pak";
  if (file.open(name.c_str(), fileModeRead, 50) == 0)
    return 0;
  // The second folder is tried only when the first open fails, and its status is then the one
  // returned.
  name = cdFolder + "cursors.pak";
  return file.open(name.c_str(), fileModeRead, 50);
}

struct CursorRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The rectangle the cursor covers on a frame of the pane's window: the drawn frame's pixel
// box at the pointer, clipped to the window.
CursorRect cursorRectangle(const _pane* pane, int32_t shape, int32_t frame, int32_t pointerX,
                           int32_t pointerY) {
  CursorRect rect;
  const uint8_t* table = cursorShapes[shape];
  const uint32_t length = cursorShapeLengths[shape];
  const int32_t resolution = VFX_shape_resolution(table, length, frame);
  const int32_t minxy = VFX_shape_minxy(table, length, frame);
  rect.width = static_cast<int32_t>(static_cast<uint32_t>(resolution) >> 16);
  rect.height = resolution & 0xFFFF;
  rect.x = pointerX + shapeMinX(minxy);
  rect.y = pointerY + shapeMinY(minxy);
  // wnd_x1 and wnd_y1 are the last column and row, so one is added to get the window's size.
  const int32_t limitX = pane->window->wnd_x1 + 1;
  const int32_t limitY = pane->window->wnd_y1 + 1;
  // Cutting at the left edge shortens the box: x -3 with width 16 becomes x 0 with width 13. A box
  // wholly outside gets a negative width, which the clamp below turns into 0.
  if (rect.x < 0) {
    rect.width += rect.x;
    rect.x = 0;
  }
  if (rect.y < 0) {
    rect.height += rect.y;
    rect.y = 0;
  }
  rect.width = std::clamp(std::min(rect.width, limitX - rect.x), 0, limitX);
  rect.height = std::clamp(std::min(rect.height, limitY - rect.y), 0, limitY);
  // A cursor clipped away entirely becomes an all-zero rectangle, so saving and restoring it copy
  // no rows.
  if (rect.width == 0 || rect.height == 0)
    rect = CursorRect{};
  return rect;
}

// The edges are inclusive, so 0 is still a window one pixel wide or high.
bool paneUsable(const _pane* pane) {
  return pane != nullptr && pane->window != nullptr && pane->window->buffer != nullptr &&
         pane->window->wnd_x1 >= 0 && pane->window->wnd_y1 >= 0;
}

bool shapeLoaded(int32_t shape) {
  return shape >= 0 && shape < cursorShapeSlots && cursorShapes[shape] != nullptr;
}

} // namespace

int32_t loadCursorShapes(const std::string& spriteFolder, const std::string& cdFolder) {
  // Freeing the old set first means that a failed load leaves no shape loaded and no cursor drawn.
  freeCursorShapes();
  PacketFile file;
  if (openCursorFile(file, spriteFolder, cdFolder) != 0) {
    Fatal(0, "Cannot find cursors.pak file");
    return cursorsNotFound;
  }
  const int32_t packets = file.getNumPackets();
  // At most 127 packets are accepted, so each packet index is also a valid slot.
  if (packets >= cursorShapeSlots) {
    file.close();
    Fatal(static_cast<uint32_t>(-1), " Too Many cursor Shapes ");
    return cursorsTooMany;
  }
  for (int32_t i = 0; i < packets; ++i) {
    if (file.seekPacket(i) != 0 || file.getPacketSize() <= 0) {
      // The file is closed and the blocks are freed before Fatal, whose report may not return.
      file.close();
      freeCursorShapes();
      Fatal(static_cast<uint32_t>(-1), " Bad cursor Shape ");
      return cursorsBadShape;
    }
    const int32_t size = file.getPacketSize();
    auto* block = static_cast<uint8_t*>(systemMalloc(static_cast<size_t>(size)));
    if (block == nullptr) {
      file.close();
      freeCursorShapes();
      Fatal(static_cast<uint32_t>(-1), " no RAM for cursors ");
      return cursorsNoMemory;
    }
    // The entry is recorded before it is checked, so freeCursorShapes gives the block back.
    cursorShapes[i] = block;
    cursorShapeLengths[i] = static_cast<uint32_t>(size);
    if (file.readPacket(i, block) != size || !cursorTableFits(block, static_cast<uint32_t>(size))) {
      file.close();
      freeCursorShapes();
      Fatal(static_cast<uint32_t>(-1), " Bad cursor Shape ");
      return cursorsBadShape;
    }
  }
  file.close();
  cursorShapeCount = packets;
  return 0;
}

void freeCursorShapes() {
  // The lock keeps a draw or an animation step from using a table while it is freed. With
  // cursorShape at -1 and AG_MouseBuffer at 0, later draws and erases do nothing.
  std::lock_guard<std::recursive_mutex> hold(MouseCritSec());
  cursorShape = -1;
  AG_MouseBuffer = 0;
  for (int32_t i = 0; i < cursorShapeSlots; ++i) {
    systemFree(cursorShapes[i]);
    cursorShapes[i] = nullptr;
    cursorShapeLengths[i] = 0;
  }
  cursorShapeCount = 0;
}

int32_t cursorShapeForType(CursorType type) {
  if (type < 0 || type >= cursorShapeSlots)
    return -1;
  int32_t shape = type;
  if (type >= 14 && type <= 16) {
    if (cursorHooks.interfaceCursorOffset != nullptr) {
      // Clamping keeps an offset inside its own family of 32. Type 15 with offset 5 gives 14 + 32
      // + 5 = 51.
      const int32_t offset =
          std::clamp(cursorHooks.interfaceCursorOffset(), 0, directionalFamilySize - 1);
      shape = 14 + (type - 14) * directionalFamilySize + offset;
    }
  } else if (type == animatedCursorShape) {
    // The animated shape 17 is therefore reached through type 14 with offset 3, not through type
    // 17.
    shape = 1;
  }
  return shapeLoaded(shape) ? shape : -1;
}

bool SetCurrentCursor(CursorType type) {
  // The type is not recorded although the answer is true, so a request made while hidden or locked
  // is not taken up later.
  if (cursorHidden != 0 || cursorLocked != 0)
    return true;
  const int32_t shape = cursorShapeForType(type);
  if (shape < 0)
    return false;
  std::lock_guard<std::recursive_mutex> hold(MouseCritSec());
  requestedCursor = type;
  cursorShape = shape;
  AG_mouseFrame = 0;
  return true;
}

void showCursor(int show) {
  if (show != 0) {
    // Both flags must be cleared before SetCurrentCursor, which would otherwise return without
    // selecting anything.
    cursorHidden = 0;
    cursorLocked = 0;
    SetCurrentCursor(0);
  } else {
    std::lock_guard<std::recursive_mutex> hold(MouseCritSec());
    // AG_MouseBuffer is left alone, so a background saved before hiding can still be put back by
    // EraseMouse.
    cursorShape = -1;
    cursorHidden = -1;
  }
}

int32_t cursorFrameToDraw() {
  const int32_t shape = cursorShape;
  if (shape != animatedCursorShape || !shapeLoaded(shape))
    return 0;
  const int32_t frames = VFX_shape_count(cursorShapes[shape], cursorShapeLengths[shape]);
  const int32_t frame = AG_mouseFrame;
  // A frame number outside the table falls back to frame 0.
  return frame >= 0 && frame < frames ? frame : 0;
}

void advanceCursorAnimation() {
  std::lock_guard<std::recursive_mutex> hold(MouseCritSec());
  const int32_t shape = cursorShape;
  if (shape != animatedCursorShape || !shapeLoaded(shape)) {
    AG_mouseFrame = 0;
    return;
  }
  const int32_t frames = VFX_shape_count(cursorShapes[shape], cursorShapeLengths[shape]);
  const int32_t next = AG_mouseFrame + 1;
  // With 8 frames, frame 7 is followed by frame 0.
  AG_mouseFrame = next >= frames ? 0 : next;
}

void SaveMouseBackBuffer(const _pane* frame) {
  std::lock_guard<std::recursive_mutex> hold(MouseCritSec());
  const int32_t shape = cursorShape;
  if (!paneUsable(frame) || !shapeLoaded(shape))
    return;
  const int32_t pointerX = AG_mouseX;
  const int32_t pointerY = AG_mouseY;
  const CursorRect rect = cursorRectangle(frame, shape, cursorFrameToDraw(), pointerX, pointerY);
  AG_MouseBuffer = 1;
  AG_oldMouse = shape;
  AG_oldMouseXh = pointerX;
  AG_oldMouseYh = pointerY;
  AG_oldMouseX = rect.x;
  AG_oldMouseY = rect.y;
  AG_oldMouseW = rect.width;
  AG_oldMouseH = rect.height;
  // The frame's rows are a full window width apart, while MouseBuffer packs them at the clipped
  // width: for a box 32 wide, row 2 starts at byte 64. Clipping only shrinks a box that
  // cursorTableFits has already limited, so the rows fit the buffer.
  const size_t stride = static_cast<size_t>(frame->window->wnd_x1) + 1;
  for (int32_t row = 0; row < rect.height; ++row)
    std::memcpy(&MouseBuffer[static_cast<size_t>(row) * rect.width],
                frame->window->buffer + (static_cast<size_t>(rect.y) + row) * stride + rect.x,
                static_cast<size_t>(rect.width));
}

void DrawMouse(const _pane* frame) {
  std::lock_guard<std::recursive_mutex> hold(MouseCritSec());
  const int32_t shape = cursorShape;
  if (!paneUsable(frame) || !shapeLoaded(shape))
    return;
  // The save must come before the draw, or the cursor's own pixels would be stored as background.
  SaveMouseBackBuffer(frame);
  AG_shape_draw(frame, cursorShapes[shape], cursorShapeLengths[shape], cursorFrameToDraw(),
                AG_mouseX, AG_mouseY);
}

void EraseMouse(const _pane* frame) {
  std::lock_guard<std::recursive_mutex> hold(MouseCritSec());
  if (AG_MouseBuffer == 0 || !paneUsable(frame))
    return;
  // Cleared before the size check, so a background that no longer fits is dropped, and a second
  // call without a new save does nothing.
  AG_MouseBuffer = 0;
  const int32_t limitX = frame->window->wnd_x1 + 1;
  const int32_t limitY = frame->window->wnd_y1 + 1;
  // The frame may have changed size since the save: put back only what still fits.
  if (AG_oldMouseX < 0 || AG_oldMouseY < 0 || AG_oldMouseX + AG_oldMouseW > limitX ||
      AG_oldMouseY + AG_oldMouseH > limitY)
    return;
  // The stride comes from the frame as it is now, while the row length comes from the save.
  const size_t stride = static_cast<size_t>(limitX);
  for (int32_t row = 0; row < AG_oldMouseH; ++row)
    std::memcpy(
        frame->window->buffer + (static_cast<size_t>(AG_oldMouseY) + row) * stride + AG_oldMouseX,
        &MouseBuffer[static_cast<size_t>(row) * AG_oldMouseW], static_cast<size_t>(AG_oldMouseW));
}
