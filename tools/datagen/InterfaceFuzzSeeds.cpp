// Seeds of the interface's event-stream target: the units' places on the pane (two bytes for
// each of 24 places, in the order the target draws the units), then events as the target reads
// them: an operation byte (its low three bits the kind: 0 key down, 1 key up, 2 move, 3 left down,
// 4 left up, 5 drag box, 6 right click, 7 a frame; bit 7 Shift, or for keys an extended key),
// the pane point, and for keys the scan code and modifier bits, for a drag box its other end.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

// The target's places, in a row across the pane.
constexpr int32_t placedUnits = 24;

std::vector<uint8_t> places() {
  std::vector<uint8_t> out;
  for (int32_t i = 0; i < placedUnits; ++i) {
    out.push_back(static_cast<uint8_t>(8 + i * 10));
    out.push_back(128);
  }
  return out;
}

struct Seeds {
  std::vector<uint8_t> bytes = places();
  Seeds& key(uint8_t scan, uint8_t modifiers = 0) {
    bytes.insert(bytes.end(), {0, 0, 0, scan, modifiers, 1, 0, 0, scan, modifiers});
    return *this;
  }
  Seeds& press(uint8_t scan) {
    bytes.insert(bytes.end(), {0, 0, 0, scan, 0});
    return *this;
  }
  Seeds& release(uint8_t scan) {
    bytes.insert(bytes.end(), {1, 0, 0, scan, 0});
    return *this;
  }
  Seeds& click(uint8_t x, uint8_t y, bool shift = false) {
    const uint8_t s = shift ? 0x80 : 0;
    bytes.insert(bytes.end(), {static_cast<uint8_t>(2 | s), x, y, static_cast<uint8_t>(3 | s), x, y,
                               static_cast<uint8_t>(4 | s), x, y});
    return *this;
  }
  Seeds& drag(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, bool shift = false) {
    bytes.insert(bytes.end(), {static_cast<uint8_t>(5 | (shift ? 0x80 : 0)), x0, y0, x1, y1});
    return *this;
  }
  Seeds& frame() {
    bytes.insert(bytes.end(), {7, 0, 0});
    return *this;
  }
};

constexpr uint8_t scanF1 = 0x3B, scanF5 = 0x3F, scanE = 0x12, scanL = 0x26, scanJ = 0x24;

} // namespace

void writeInterfaceEventsFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/InterfaceEvents";
  makeFolder(target);
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> files = {
      {"clicks", Seeds().click(8, 128).click(18, 128, true).click(8, 128, true).frame().bytes},
      {"drag-boxes", Seeds().drag(0, 100, 60, 160).drag(60, 100, 120, 160, true).frame().bytes},
      {"lance-keys", Seeds().key(scanE).key(scanF1).key(scanF1 + 1, 1).key(scanF5).frame().bytes},
      {"form-lance",
       Seeds().drag(0, 100, 40, 160).key(scanF1 + 2, 2).click(18, 128).key(scanF5).bytes},
      {"held-modes", Seeds()
                         .drag(0, 100, 60, 160)
                         .press(scanL)
                         .click(200, 128)
                         .release(scanL)
                         .press(scanJ)
                         .click(100, 40)
                         .release(scanJ)
                         .frame()
                         .frame()
                         .bytes},
  };
  for (const auto& [name, bytes] : files)
    writeWholeFile(target + "/" + name, bytes);
}
