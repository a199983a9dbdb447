// Reads arbitrary bytes as a unit icon's damage-diagram shape file ("mi01.shp" of a private art
// folder) and draws every location, in every damage colour, into a pane whose buffer is exactly
// its size: a read past the shape block or a write past the pane is the fault.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Failure.h"
#include "draw/Pane.h"
#include "gui/GuiGlobals.h"
#include "mission/UnitBar.h"

namespace {

const std::string& folder() {
  // Never destroyed: the exit handler that removes the folder still needs its name.
  static const std::string& path = *new std::string([] {
    std::string made = "/tmp/ironvale-icon-shapes-fuzz-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return made;
  }());
  return path;
}

int abortingSink(uint32_t, const char*) { std::abort(); }

constexpr uint8_t codes[] = {damageIntact,    damageLight, damageHeavy, damageCritical,
                             damageDestroyed, damageUnset, 0,           77};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingSink);
  std::snprintf(artPath, sizeof artPath, "%s", folder().c_str());
  std::FILE* out = std::fopen((folder() + "mi01.shp").c_str(), "wb");
  if (out == nullptr)
    return 0;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) != 0 || !whole)
    return 0;

  aVornIcon icon;
  icon.loadShapes("mi01");
  // The icon's own size: a heap block of exactly that many bytes.
  std::vector<uint8_t> pixels(size_t(unitIconWidth) * unitIconHeight, 16);
  _window window{pixels.data(), unitIconWidth - 1, unitIconHeight - 1};
  _pane pane{&window, 0, 0, unitIconWidth - 1, unitIconHeight - 1};
  for (int32_t offset : {0, 2, 14, -30, 60}) {
    icon.offsetX = offset;
    icon.offsetY = offset / 2 + 14;
    icon.numLocations = 12;
    for (int32_t i = 0; i < iconLocationSlots; ++i)
      icon.locationColour[i] = codes[(i + offset) & 7];
    icon.DrawParts(&pane);
  }
  icon.destroy();
  return 0;
}
