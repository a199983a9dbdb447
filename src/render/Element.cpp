/*
 * Gives draw records their depth and their memory, and reports a failed pool request through
 * Fatal.
 */
#include "render/Element.h"

#include <new>

#include "core/Failure.h"
#include "render/DrawListMath.h"
#include "render/ElementPool.h"

// A depth of 12.9 is stored as 12, and -0.5 as -1.
Element::Element(float depth) : depth(static_cast<float>(floorToShort(depth))) {}

void* Element::operator new(size_t bytes) {
  void* block =
      bytes <= UINT32_MAX ? ElementPool::addElement(static_cast<uint32_t>(bytes)) : nullptr;
  if (block == nullptr) {
    Fatal(static_cast<uint32_t>(elementPoolExhausted), nullptr);
    throw std::bad_alloc(); // only when the failure report chose to go on
  }
  return block;
}
