// Arbitrary bytes as a font file: a refusal, or a font whose every character measures and
// draws inside a guarded pane.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../draw/DrawFuzzGuard.h"
#include "draw/KitFont.h"
#include "gui/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so a read past the file is caught.
  std::vector<uint8_t> bytes(data, data + size);
  KitFont font;
  KitGlyph glyphs[256];
  if (parseFontFile(bytes.data(), bytes.size(), font, glyphs) != 0)
    return 0;
  FuzzGuardedPane target;
  int32_t x = -5;
  for (int c = 0; c < 256; ++c) {
    (void)VFX_character_width(&font, uint8_t(c));
    x += VFX_character_draw(&target.pane, x % 70, (c % 7) * 9 - 4, &font, uint8_t(c), nullptr);
  }
  target.check();
  return 0;
}
