/*
 * Keeps a block of one-byte pixels together with the _window and _pane records that let the kit
 * draw into it, and fills it from GIF or TGA pictures. The loaders size the port through init,
 * which calls build for fresh records when the size differs; resize keeps existing records and
 * swaps only the buffer. Pixel memory goes through takeBuffer and giveBuffer, so aScrollPort can
 * use the standard heap and share the rest. The port named by screenPort is the exception: its
 * pixels are the display's, so they are neither allocated nor freed here.
 */
#include "gui/aPort.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "core/Failure.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "draw/BlitTransparent.h"
#include "draw/KitGif.h"
#include "draw/KitPane.h"
#include "draw/KitTypes.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiHeap.h"
#include "platform/VirtualMemory.h"

// Must name the display's port before that port is built and until it is destroyed: build, resize
// and releaseAll compare against it to leave the pixels alone.
aPort* screenPort = nullptr;

namespace {

// Bytes of a width x height buffer, or -1 for a negative side or a size over the cap.
int64_t bufferBytes(int32_t width, int32_t height) {
  if (width < 0 || height < 0)
    return -1;
  // Multiplied in 64 bits because 65536 x 65536 would wrap to 0 in 32 bits and pass the cap.
  const uint64_t bytes = uint64_t(uint32_t(width)) * uint64_t(uint32_t(height));
  return bytes > portMaxBytes ? -1 : int64_t(bytes);
}

struct GuiDeleter {
  void operator()(uint8_t* p) const { guiFree(p); }
};

} // namespace

// Throws when the GUI heap is exhausted, unlike aObject's operator new, which returns null.
void* aPort::operator new(size_t size) {
  void* p = guiMalloc(size);
  if (p == nullptr)
    throw std::bad_alloc();
  return p;
}

void aPort::operator delete(void* p) { guiFree(p); }

aPort::~aPort() { aPort::destroy(); }

uint8_t* aPort::takeBuffer(size_t size) { return static_cast<uint8_t*>(guiMalloc(size)); }

void aPort::giveBuffer(uint8_t* buffer) { guiFree(buffer); }

// Clears each pointer after freeing it, so a repeated call does nothing. The recorded size is left
// to the caller.
void aPort::releaseAll() {
  if (bitmapWindow != nullptr) {
    // The screen's pixels belong to the display, never to the port.
    if (this != screenPort)
      giveBuffer(bitmapWindow->buffer);
    bitmapWindow->buffer = nullptr;
    guiFree(bitmapWindow);
    bitmapWindow = nullptr;
  }
  if (framePane != nullptr) {
    guiFree(framePane);
    framePane = nullptr;
  }
}

int32_t aPort::build(int32_t width, int32_t height) {
  const int64_t bytes = bufferBytes(width, height);
  if (bytes < 0)
    return portNoMemory;

  if (bitmapWindow != nullptr) {
    if (this != screenPort)
      giveBuffer(bitmapWindow->buffer);
    guiFree(bitmapWindow);
    bitmapWindow = nullptr;
  }
  void* windowBlock = guiMalloc(sizeof(_window));
  if (windowBlock == nullptr)
    return portNoMemory;
  // Bounds are inclusive: 640 x 480 gives a last column of 639 and a last row of 479.
  bitmapWindow = new (windowBlock) _window{nullptr, width - 1, height - 1, nullptr, nullptr};
  // A side of 0 leaves the window without pixels; every kit operation then refuses the pane.
  if (this != screenPort && bytes > 0) {
    bitmapWindow->buffer = takeBuffer(size_t(bytes));
    if (bitmapWindow->buffer == nullptr)
      return portNoMemory;
  }

  // The old pane refers to the window freed above, so it cannot be kept.
  if (framePane != nullptr) {
    guiFree(framePane);
    framePane = nullptr;
  }
  void* paneBlock = guiMalloc(sizeof(_pane));
  if (paneBlock == nullptr)
    return portNoMemory;
  framePane = new (paneBlock) _pane{bitmapWindow, 0, 0, width - 1, height - 1};

  portWidth = width;
  portHeight = height;
  return 0;
}

// With an unchanged size the records and the old pixels stay as they are; nothing is cleared.
int32_t aPort::init(int32_t width, int32_t height) {
  if (width == portWidth && height == portHeight && bitmapWindow != nullptr)
    return 0;
  return build(width, height);
}

int32_t aPort::destroy() {
  portWidth = -1;
  portHeight = -1;
  releaseAll();
  return 0;
}

// The _window and _pane records keep their addresses, so pointers to them stay good. Pixels are
// not carried over, and pointers into the old buffer go stale.
int32_t aPort::resize(int32_t width, int32_t height) {
  // A port that was never sized has no records to keep.
  if (bitmapWindow == nullptr || framePane == nullptr)
    return build(width, height) == 0 ? 0 : portResizeFailed;

  const int64_t bytes = bufferBytes(width, height);
  bool failed = bytes < 0;
  if (this != screenPort) {
    // The old buffer goes back before the new one is requested, so the heap need not hold both at
    // once.
    giveBuffer(bitmapWindow->buffer);
    bitmapWindow->buffer = nullptr;
    if (!failed && bytes > 0) {
      bitmapWindow->buffer = takeBuffer(size_t(bytes));
      failed = bitmapWindow->buffer == nullptr;
    }
  } else if (failed) {
    // The display's buffer stays; only the size is refused.
    return portResizeFailed;
  }
  if (failed) {
    // No size is kept over a missing buffer: drawing into the port then touches nothing.
    width = 0;
    height = 0;
  }
  bitmapWindow->wnd_x1 = width - 1;
  bitmapWindow->wnd_y1 = height - 1;
  framePane->window = bitmapWindow;
  framePane->x1 = width - 1;
  framePane->y1 = height - 1;
  portWidth = width;
  portHeight = height;
  return failed ? portResizeFailed : 0;
}

int32_t aPort::initFromGif(const uint8_t* gif, size_t length) {
  const uint32_t resolution = VFX_GIF_resolution(gif, length);
  // Width is in the high 16 bits and height in the low: 0x028001E0 gives 640 by 480.
  const int32_t width = int32_t(resolution >> 16);
  const int32_t height = int32_t(resolution & 0xFFFFu);
  if (resolution == 0 || bufferBytes(width, height) < 0)
    return portNoFile;
  if (int32_t status = init(width, height); status != 0)
    return status;
  return VFX_GIF_draw(framePane, gif, length);
}

int32_t aPort::init(int32_t packet) {
  if (artFile == nullptr || artFile->seekPacket(packet) != 0) {
    Fatal(0, "Art packet not found");
    return portNoFile;
  }
  File child;
  if (child.open(artFile, artFile->getPacketSize(), -1) != 0) {
    Fatal(0, "Cant open child file.");
    return portNoFile;
  }
  const int32_t size = child.getLength();
  if (size <= 0) {
    Fatal(uint32_t(-2), "Bad child file in art.pak");
    return portNoFile;
  }
  // Frees the packet's bytes on every return below, including after the GIF has been decoded.
  std::unique_ptr<uint8_t, GuiDeleter> data(static_cast<uint8_t*>(guiMalloc(size_t(size))));
  if (data == nullptr) {
    Fatal(3, "Not enough memory to read art file");
    return portNoMemory;
  }
  if (child.read(data.get(), size) != size) {
    Fatal(uint32_t(-2), "Bad child file in art.pak");
    return portNoFile;
  }
  child.close();
  return initFromGif(data.get(), size_t(size));
}

int32_t aPort::sizeFromTga(const uint8_t* tga, size_t length, const char* bufferKind) {
  // Also keeps the unsigned subtraction below from wrapping on a short file.
  if (length < portTgaPixelOffset)
    return portNoFile;
  // Little-endian, so bytes 0x80, 0x02 give 640. Values from 32768 up turn negative and are
  // refused by bufferBytes.
  const int32_t width = int16_t(uint16_t(tga[12] | tga[13] << 8));
  const int32_t height = int16_t(uint16_t(tga[14] | tga[15] << 8));
  const int64_t bytes = bufferBytes(width, height);
  if (bytes < 0 || uint64_t(bytes) > length - portTgaPixelOffset)
    return portNoFile;
  if (int32_t status = init(width, height); status != 0) {
    char text[failureTextLimit];
    std::snprintf(text, sizeof text, "Failed trying to create a %d by %d aPort with %s", width,
                  height, bufferKind);
    Fatal(uint32_t(status), text);
    return status;
  }
  // Pixels are copied in file order, one byte each, without flipping rows or converting colours.
  if (bytes > 0 && bits() != nullptr)
    std::memcpy(bits(), tga + portTgaPixelOffset, size_t(bytes));
  return 0;
}

int32_t aPort::initFromTga(const uint8_t* tga, size_t length) {
  return sizeFromTga(tga, length, "dataBuffer");
}

int32_t aPort::init(const char* name) {
  std::string path = std::string(artPath) + (name ? name : "");
  File file;
  // The art folder is tried first, then the name as given; path keeps the last one tried for the
  // error message.
  if (file.open(path.c_str(), fileModeRead) != 0) {
    path = name ? name : "";
    file.open(path.c_str(), fileModeRead);
  }
  const int32_t size = file.isOpen() ? file.getLength() : 0;
  auto refuse = [&path]() {
    char text[failureTextLimit];
    std::snprintf(text, sizeof text, "Error reading '%s'", path.c_str());
    GeneralMsg(text);
    return portNoFile;
  };
  if (size <= 0)
    return refuse();

  // The standard heap first; a block of address space of its own when that is refused.
  uint8_t* buffer = static_cast<uint8_t*>(std::malloc(size_t(size)));
  bool reserved = false;
  if (buffer == nullptr) {
    char text[failureTextLimit];
    std::snprintf(text, sizeof text, " Could Not Commit %d bytes in Heap of size %d ", size, size);
    buffer = static_cast<uint8_t*>(vmReserve(size_t(size)));
    if (buffer == nullptr) {
      Fatal(uint32_t(ENOMEM), text);
      return portNoMemory;
    }
    if (int error = vmCommit(buffer, size_t(size)); error != 0) {
      vmRelease(buffer, size_t(size));
      Fatal(uint32_t(error), text);
      return portNoMemory;
    }
    reserved = true;
  }
  // Must match how the buffer was obtained, since the two kinds of memory are not interchangeable.
  auto release = [&]() {
    if (reserved) {
      vmDecommit(buffer, size_t(size));
      vmRelease(buffer, size_t(size));
    } else {
      std::free(buffer);
    }
  };

  int32_t status = portNoFile;
  // The buffer is a raw pointer, so an exception would leak it without this catch.
  try {
    if (file.read(buffer, size) == size)
      status = sizeFromTga(buffer, size_t(size), reserved ? "dataBufferVA" : "dataBuffer");
  } catch (...) {
    release();
    throw;
  }
  release();
  // Bad headers and short reads are reported here; sizeFromTga has already reported its other
  // failures.
  if (status == portNoFile)
    return refuse();
  return status;
}

// The opaque path copies through the pane, the other hands DrawTransparent the window and the
// port's size.
int32_t aPort::copyTo(_pane* target, int32_t x, int32_t y, int transparent) {
  if (framePane == nullptr || bitmapWindow == nullptr)
    return kitNoPane;
  if (transparent == 0)
    return VFX_pane_copy(framePane, 0, 0, target, x, y, kitOpaque);
  return DrawTransparent(target, bitmapWindow, x, y, portWidth, portHeight);
}

// Releases while the object is still an aScrollPort, so the pixels return to the standard heap;
// the base destructor then finds no records left.
aScrollPort::~aScrollPort() { aScrollPort::destroy(); }

uint8_t* aScrollPort::takeBuffer(size_t size) { return static_cast<uint8_t*>(std::malloc(size)); }

void aScrollPort::giveBuffer(uint8_t* buffer) { std::free(buffer); }

// Rebuilds even when the size is unchanged, unlike aPort::init, so earlier pixels are always
// dropped.
int32_t aScrollPort::init(int32_t width, int32_t height) { return build(width, height); }

int32_t aScrollPort::destroy() {
  releaseAll();
  return 0;
}

int32_t aScrollPort::resize(int32_t width, int32_t height) { return aPort::resize(width, height); }
