#pragma once
// aTransparentTextObject: a block of text lines drawn in one colour over a see-through
// background and copied straight onto the pane the camera draws into (blitContext.pane), not
// through the window tree's composition. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

// The block keeps at most this many characters.
inline constexpr int32_t transparentTextLimit = 253;
// The colour of the text after init.
inline constexpr uint8_t transparentTextColour = 253;

class aTransparentTextObject : public aObject {
public:
  aTransparentTextObject() = default;

  // aObject::init, the port wiped with 255, the colour 253, then setText(text).
  // aObject::init's status.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* text = nullptr) override;
  // Keeps at most transparentTextLimit characters, sizes the object to the widest line by
  // the lines' height (large grey font, lines split at line feeds, each font height + 1), and
  // draws. The caller's text is only read.
  void setText(const char* text);
  // Wipes with 255, draws the lines, then turns every pixel that is not 255 into the colour.
  void draw() override;
  // While showing, copies the port onto the camera's pane at the object's x and y, leaving
  // the pane where the port holds 0 or 255; then the children.
  void display() override;

  void setColour(uint8_t colour) { textColour = colour; }
  uint8_t colour() const { return textColour; }
  const char* getText() const { return text; }
  int32_t length() const { return textLength; }

private:
  char text[transparentTextLimit + 1] = {};
  int32_t textLength = 0;
  uint8_t textColour = transparentTextColour;
};
