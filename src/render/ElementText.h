#pragma once
// A draw record for a line of bitmap-font text (gui/aFont.h).

#include <cstdint>

#include "core/Vector3d.h"
#include "render/Element.h"

class aFont;

class FontElement : public Element {
public:
  // The text is copied into the element pool, so the caller's buffer need not outlive the
  // pass; a pool that cannot hold the copy ends the program through
  // Fatal(elementPoolExhausted), like an element that does not fit.
  FontElement(const aFont* font, vector_2d position, const char* text, int32_t depth);
  // With both a font and a text: the whole text with its top-left corner at the truncated
  // position.
  void draw() override;

  const aFont* font;
  float x, y;
  const char* text; // the copy in the pool
};
