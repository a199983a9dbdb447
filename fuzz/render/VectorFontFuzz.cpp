// Arbitrary bytes as a vector font file: a refusal, or a font whose every character measures
// and draws, at several scales, inside a guarded pane.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../draw/DrawFuzzGuard.h"
#include "core/Failure.h"
#include "render/VectorFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingFailureSink);
  Font font;
  if (font.initFromMemory(data, size) != 0) {
    if (font.glyphData != nullptr)
      std::abort();
    return 0;
  }
  if (font.getHeight() != font.height || font.height > 255)
    std::abort();
  FuzzGuardedPane target;
  const float scales[] = {1.0f, 1.5f, 0.25f, -2.0f, 100.0f};
  for (float scale : scales) {
    font.scale = scale;
    font.scaled = scale != 1.0f;
    for (int c = 0; c < 256; ++c) {
      font.cursorX = (c * 7) % 80 - 8;
      font.cursorY = (c * 13) % 80 - 8;
      (void)font.printWidth(uint8_t(c));
      (void)font.print(uint8_t(c), &target.pane);
    }
    char text[] = "Field Site\nLinking 12:34 \xff";
    (void)font.printWidth(text, true);
    font.print(-3, 60, text, 200, &target.pane);
    (void)font.printToNewline(5, -2, text, -1, &target.pane);
  }
  target.check();
  return 0;
}
