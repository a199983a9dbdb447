/*
 * Keeps a private copy of a text in the element pool and later writes it with a bitmap font. When
 * the source is null or the pool is full, text stays null and draw() does nothing.
 */
#include "render/ElementText.h"

#include <cstring>

#include "core/Failure.h"
#include "draw/BlitContext.h"
#include "gui/aFont.h"
#include "render/DrawListMath.h"
#include "render/ElementPool.h"

FontElement::FontElement(const aFont* font, vector_2d position, const char* source, int32_t depth)
    : Element(depth), font(font), x(position.x), y(position.y), text(nullptr) {
  if (source == nullptr)
    return;
  const size_t bytes = std::strlen(source) + 1;
  // Checked before the cast, because a larger size would wrap to a small request and memcpy would
  // overrun it.
  char* copy = bytes <= UINT32_MAX
                   ? static_cast<char*>(ElementPool::addElement(static_cast<uint32_t>(bytes)))
                   : nullptr;
  if (copy == nullptr) {
    Fatal(static_cast<uint32_t>(elementPoolExhausted), nullptr);
    return; // the failure report chose to go on: the element draws nothing
  }
  std::memcpy(copy, source, bytes);
  text = copy;
}

void FontElement::draw() {
  if (font == nullptr || text == nullptr || blitContext.pane == nullptr)
    return;
  font->writeString(blitContext.pane, truncateToInt(x), truncateToInt(y), text, -1);
}
