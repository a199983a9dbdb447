#pragma once
// Off-screen drawing surfaces of 8-bit palette indices. Every drawing goes through the pane a
// port carries, so any kit operation or blitter can draw into any port. Pixels are rows back
// to back: buffer + y * width + x.
//
// The records and the pixel buffer of an aPort live on the GUI heap; aScrollPort keeps its
// pixel buffer on the standard heap because its size follows a growing text. The port that is
// screenPort never owns a buffer: the display points its window at the locked screen surface.

#include <cstddef>
#include <cstdint>

#include "draw/Pane.h"

// init(width, height) could not get a record or the pixel buffer.
inline constexpr int32_t portNoMemory = 3;
// init(name): the TGA file was missing, empty or short (after the general message returned);
// initFromGif / initFromTga: the bytes hold no picture of a usable size.
inline constexpr int32_t portNoFile = -2;
// resize could not get the pixel buffer; the port is then empty (sizes 0, no buffer). A
// size of 0 on either side is no failure: the port then simply has no pixel buffer.
inline constexpr int32_t portResizeFailed = 3;

// Offset of the pixels in the TGA files init(name) reads: header and a 256-entry colour map.
inline constexpr uint32_t portTgaPixelOffset = 786;
// Largest pixel buffer a port takes (width x height, computed in 64 bits); larger sizes are
// refused like a failed allocation.
inline constexpr uint64_t portMaxBytes = uint64_t(1) << 26;

class aPort {
public:
  aPort() = default;
  aPort(const aPort&) = delete;
  aPort& operator=(const aPort&) = delete;
  // Virtual so that deleting an aScrollPort through an aPort pointer frees its buffer on the
  // heap it came from.
  virtual ~aPort();

  // Sizes the port; the same size again keeps the pixels. 0, or portNoMemory (the port is
  // then partly built and must be destroyed).
  virtual int32_t init(int32_t width, int32_t height);
  // Frees buffer and records and marks the port unsized (-1 by -1).
  virtual int32_t destroy();
  // A new pixel buffer of the new size (contents undefined); the records are kept. 0, or
  // portResizeFailed when the buffer cannot be had.
  virtual int32_t resize(int32_t width, int32_t height);

  // The GIF picture in packet `packet` of artFile. Missing packets and memory are fatal; a
  // non-zero sizing status is returned.
  int32_t init(int32_t packet);
  // An 8-bit colour-mapped TGA file, artPath + name first, then name as given.
  int32_t init(const char* name);
  // The same from GIF bytes in memory (what init(packet) decodes once it has read the packet).
  // 0, a sizing status, or -2 when the bytes hold no picture of a usable size.
  int32_t initFromGif(const uint8_t* gif, size_t length);
  // The same from a TGA file's bytes. 0 or -2 when they hold no picture of a usable size.
  int32_t initFromTga(const uint8_t* tga, size_t length);

  // Copies the whole port to (x, y) of target, clipped by it. A non-zero transparent leaves
  // the target wherever the port holds 255. Returns the copy routine's result.
  int32_t copyTo(_pane* target, int32_t x, int32_t y, int transparent);

  int32_t width() const { return portWidth; }
  int32_t height() const { return portHeight; }
  _window* bitmap() const { return bitmapWindow; }
  uint8_t* bits() const { return bitmapWindow ? bitmapWindow->buffer : nullptr; }
  _pane* frame() const { return framePane; }

  // Ports themselves live on the GUI heap.
  static void* operator new(size_t size);
  static void operator delete(void* p);

protected:
  // Where the pixel buffer comes from and goes back to.
  virtual uint8_t* takeBuffer(size_t size);
  virtual void giveBuffer(uint8_t* buffer);
  // Builds window, buffer and pane anew for the size; shared by the init forms.
  int32_t build(int32_t width, int32_t height);
  // Frees buffer and records; the sizes stay.
  void releaseAll();
  // Sizes the port from TGA bytes already read; bufferKind names the read buffer in the
  // fatal text when the port cannot be sized.
  int32_t sizeFromTga(const uint8_t* tga, size_t length, const char* bufferKind);

  int32_t portWidth = -1;
  int32_t portHeight = -1;
  _window* bitmapWindow = nullptr;
  _pane* framePane = nullptr;
};

// The same surface with its pixel buffer on the standard heap. init never keeps the buffer,
// and destroy leaves the sizes as they were.
class aScrollPort : public aPort {
public:
  aScrollPort() = default;
  ~aScrollPort() override;

  using aPort::init;
  int32_t init(int32_t width, int32_t height) override;
  int32_t destroy() override;
  int32_t resize(int32_t width, int32_t height) override;

protected:
  uint8_t* takeBuffer(size_t size) override;
  void giveBuffer(uint8_t* buffer) override;
};

// The port of display size the frame is composed into; its buffer belongs to the display.
extern aPort* screenPort;
