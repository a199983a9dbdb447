#pragma once
// The drawing surface of every logistics widget: an aPort whose object, records and pixels
// all come from the logistics heap, so the whole phase's drawing goes when the heap does.
// Colour 255 is the transparent colour of every transparent copy between ports.

#include <cstddef>
#include <cstdint>

#include "gui/aPort.h"

class lPort : public aPort {
public:
  lPort() = default;
  ~lPort() override;

  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  using aPort::init;
  // Replaces the records (and pixels when `allocate`) with new ones of the size; 0, or
  // portNoMemory.
  int32_t init(int32_t width, int32_t height, bool allocate);
  // aPort's sizing, kept on the logistics heap: init(width, height, true).
  int32_t init(int32_t width, int32_t height) override;
  // An art file: artPath + fileName first, then fileName as given. 0, portNoMemory, or the
  // coded failure of a short or badly sized file (lPortBadArt). A file found under neither
  // name goes through the general message, as shipped art must exist.
  int32_t init(const char* fileName);
  int32_t destroy() override;
  // New pixels of the size (the old ones are not kept). 0, or portResizeFailed.
  int32_t resize(int32_t width, int32_t height) override;

  // ---- The art reader's own part (l1kit).
  // The port from an art file's bytes: 0, portNoMemory, or lPortBadArt when the bytes are
  // short of the header or of the pixels, or either side is outside 1 to the port limit.
  int32_t initFromArt(const uint8_t* art, size_t length);

private:
  // Pixels, window and pane back to the logistics heap.
  void freeRecords();
};

// The art file is shorter than its header says, or its size is outside 1 to the port limit.
inline constexpr int32_t lPortBadArt = static_cast<int32_t>(0xCA3E0101u);
// No art file under either name (after the general message returned).
inline constexpr int32_t lPortNoArt = static_cast<int32_t>(0xCA3E0102u);
