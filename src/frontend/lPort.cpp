#include "frontend/lPort.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/Failure.h"
#include "core/File.h"
#include "gui/GuiGlobals.h"

namespace {

// Bytes of a width x height buffer, or -1 for a negative side or a size over the port cap.
int64_t pixelBytes(int32_t width, int32_t height) {
  if (width < 0 || height < 0)
    return -1;
  const uint64_t bytes = uint64_t(uint32_t(width)) * uint64_t(uint32_t(height));
  return bytes > portMaxBytes ? -1 : int64_t(bytes);
}

// A logistics-heap buffer that goes back when the reader leaves, however it leaves.
struct HeapBuffer {
  explicit HeapBuffer(size_t size) : data(static_cast<uint8_t*>(logMalloc(size))) {}
  ~HeapBuffer() { logFree(data); }
  HeapBuffer(const HeapBuffer&) = delete;
  HeapBuffer& operator=(const HeapBuffer&) = delete;
  uint8_t* data;
};

} // namespace

void* lPort::operator new(size_t size) noexcept { return logMalloc(size); }

void lPort::operator delete(void* block) noexcept { logFree(block); }

// aPort's destructor would hand the records to the GUI heap: they go back to ours first.
lPort::~lPort() { lPort::destroy(); }

void lPort::freeRecords() {
  if (bitmapWindow != nullptr) {
    logFree(bitmapWindow->buffer);
    logFree(bitmapWindow);
    bitmapWindow = nullptr;
  }
  logFree(framePane);
  framePane = nullptr;
}

int32_t lPort::init(int32_t width, int32_t height, bool allocate) {
  freeRecords();
  const int64_t bytes = pixelBytes(width, height);
  if (bytes < 0)
    return portNoMemory;
  void* windowBlock = logMalloc(sizeof(_window));
  if (windowBlock == nullptr)
    return portNoMemory;
  bitmapWindow = new (windowBlock) _window{nullptr, width - 1, height - 1, nullptr, nullptr};
  if (allocate && bytes > 0) {
    bitmapWindow->buffer = static_cast<uint8_t*>(logMalloc(size_t(bytes)));
    if (bitmapWindow->buffer == nullptr)
      return portNoMemory;
  }
  void* paneBlock = logMalloc(sizeof(_pane));
  if (paneBlock == nullptr)
    return portNoMemory;
  framePane = new (paneBlock) _pane{bitmapWindow, 0, 0, width - 1, height - 1};
  portWidth = width;
  portHeight = height;
  return 0;
}

int32_t lPort::init(int32_t width, int32_t height) { return init(width, height, true); }

int32_t lPort::initFromArt(const uint8_t* art, size_t length) {
  if (length < portTgaPixelOffset)
    return lPortBadArt;
  const int32_t width = int16_t(uint16_t(art[12] | art[13] << 8));
  const int32_t height = int16_t(uint16_t(art[14] | art[15] << 8));
  // A picture has at least one pixel and fits a port; its pixels must all be in the file.
  if (width < 1 || height < 1)
    return lPortBadArt;
  const int64_t bytes = pixelBytes(width, height);
  if (bytes < 0 || uint64_t(bytes) > length - portTgaPixelOffset)
    return lPortBadArt;
  if (int32_t status = init(width, height, true); status != 0)
    return status;
  std::memcpy(bits(), art + portTgaPixelOffset, size_t(bytes));
  return 0;
}

int32_t lPort::init(const char* fileName) {
  const char* name = fileName != nullptr ? fileName : "";
  File file;
  if (file.open((std::string(artPath) + name).c_str(), fileModeRead) != 0)
    file.open(name, fileModeRead);
  const int32_t size = file.isOpen() ? file.getLength() : 0;
  if (size <= 0) {
    // Shipped art: a missing picture stops the program as it always has, now with a code.
    char text[failureTextLimit];
    std::snprintf(text, sizeof text, "Error reading '%s'", name);
    logisticsFail(lPortNoArt, text);
    Fatal(uint32_t(lPortNoArt), text);
    return lPortNoArt;
  }
  HeapBuffer buffer{size_t(size)};
  if (buffer.data == nullptr)
    return portNoMemory;
  if (file.read(buffer.data, size) != size)
    return logisticsFail(lPortBadArt, "Art file cannot be read: ", name);
  const int32_t status = initFromArt(buffer.data, size_t(size));
  if (status == lPortBadArt)
    return logisticsFail(lPortBadArt, "Art file too short or of a bad size: ", name);
  return status;
}

int32_t lPort::destroy() {
  freeRecords();
  portWidth = -1;
  portHeight = -1;
  return 0;
}

int32_t lPort::resize(int32_t width, int32_t height) {
  if (bitmapWindow == nullptr || framePane == nullptr)
    return init(width, height, true) == 0 ? 0 : portResizeFailed;
  logFree(bitmapWindow->buffer);
  bitmapWindow->buffer = nullptr;
  const int64_t bytes = pixelBytes(width, height);
  bool failed = bytes < 0;
  if (!failed && bytes > 0) {
    bitmapWindow->buffer = static_cast<uint8_t*>(logMalloc(size_t(bytes)));
    failed = bitmapWindow->buffer == nullptr;
  }
  if (failed) {
    // No size is kept over a missing buffer: drawing into the port then touches nothing.
    width = 0;
    height = 0;
  }
  bitmapWindow->wnd_x1 = width - 1;
  bitmapWindow->wnd_y1 = height - 1;
  framePane->window = bitmapWindow;
  framePane->x0 = 0;
  framePane->y0 = 0;
  framePane->x1 = width - 1;
  framePane->y1 = height - 1;
  portWidth = width;
  portHeight = height;
  return failed ? portResizeFailed : 0;
}
