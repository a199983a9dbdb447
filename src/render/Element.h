#pragma once
// One draw record of the frame's depth-sorted draw list (ElementBuffer.h). Producers make
// elements with new, which carves them from the element pool (ElementPool.h), and add them to
// the list; the list sorts and draws them back to front. An element lives only until the next
// pool reset: nothing ever destroys one, so every kind is trivially destructible and must not
// own anything.
//
// Depth: a larger depth is farther back and is drawn first. Every draw goes onto the pane the
// camera has set in blitContext (draw/BlitContext.h); without a pane an element draws nothing.

#include <cstddef>
#include <cstdint>

class Element {
public:
  explicit Element(int32_t depth) : depth(static_cast<float>(depth)) {}
  // Rounded down and cut to a signed 16-bit value first (DrawListMath.h).
  explicit Element(float depth);

  virtual void draw() = 0;

  // From the element pool; a pool that has run out ends the program through
  // Fatal(elementPoolExhausted) with no text, and throws std::bad_alloc should that return.
  static void* operator new(size_t bytes);
  // Pool memory goes back with the pool's reset; this only gives a constructor that fails
  // through Fatal somewhere harmless to return its block to.
  static void operator delete(void*) noexcept {}

  float depth;

protected:
  ~Element() = default;
};
