#include "render/SpriteTestSupport.h"

namespace spritetest {

namespace {

void putWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

std::vector<uint8_t> blockShapes(int32_t frames, int32_t w, int32_t h, int32_t hotX, int32_t hotY,
                                 uint8_t firstColour) {
  std::vector<uint8_t> table(8 + 8 * static_cast<size_t>(frames), 0);
  table[0] = '1';
  table[1] = '.';
  table[2] = '1';
  table[3] = '0';
  putWord(table, 4, static_cast<uint32_t>(frames));
  for (int32_t f = 0; f < frames; ++f) {
    putWord(table, 8 + 8 * static_cast<size_t>(f), static_cast<uint32_t>(table.size()));
    const size_t header = table.size();
    table.resize(header + 24, 0);
    putWord(table, header, static_cast<uint32_t>((w - 1) << 16 | (h - 1)));
    putWord(table, header + 4, static_cast<uint32_t>(hotX << 16 | hotY));
    putWord(table, header + 8, static_cast<uint32_t>(-hotX));
    putWord(table, header + 12, static_cast<uint32_t>(-hotY));
    putWord(table, header + 16, static_cast<uint32_t>(w - 1 - hotX));
    putWord(table, header + 20, static_cast<uint32_t>(h - 1 - hotY));
    for (int32_t y = 0; y < h; ++y) {
      table.push_back(static_cast<uint8_t>(2 * w));
      table.push_back(static_cast<uint8_t>(firstColour + f));
      table.push_back(0);
    }
  }
  return table;
}

} // namespace spritetest
