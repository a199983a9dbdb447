// A walking machine's type packet and its four hot-spot files, all of arbitrary bytes, through
// the type reader. The input is five sections, each after its length (four bytes, little
// endian): the type text, then the ".hsp", ".out", ".inf" and ".jmp" files, written under both
// sample names so that either type text finds them.

#include <vector>

#include "UnitsFuzz.h"
#include "core/File.h"
#include "platform/ByteOrder.h"
#include "render/RenderFolders.h"
#include "units/BattleVornType.h"

namespace {

std::vector<std::vector<uint8_t>> sections(const uint8_t* data, size_t size) {
  std::vector<std::vector<uint8_t>> parts;
  size_t at = 0;
  while (parts.size() < 5) {
    if (size - at < 4) {
      parts.emplace_back();
      continue;
    }
    const uint32_t length = readLE32(data + at);
    at += 4;
    const size_t taken = length < size - at ? length : size - at;
    parts.emplace_back(data + at, data + at + taken);
    at += taken;
  }
  return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  units_fuzz::makeHeaps();
  const std::vector<std::vector<uint8_t>> parts = sections(data, size);
  const char* const extensions[4] = {".hsp", ".out", ".inf", ".jmp"};
  for (const char* name : {"lwalker", "hwalker"})
    for (int32_t i = 0; i < 4; ++i)
      world_fuzz::putFile(std::string(name) + extensions[i],
                          parts[static_cast<size_t>(i + 1)].data(),
                          parts[static_cast<size_t>(i + 1)].size());
  const std::string path = world_fuzz::putFile("type.ovt", parts[0].data(), parts[0].size());
  spriteFolder = world_fuzz::folder();
  try {
    File file;
    if (file.open(path.c_str()) != 0)
      return 0;
    BattleVornType* type = new BattleVornType;
    if (type == nullptr)
      return 0;
    if (type->init(&file, static_cast<uint32_t>(parts[0].size())) == 0) {
      // Every hot spot the type answers lies inside what it read.
      float offset[3];
      for (uint32_t spot = 0; spot < type->numWeapons + type->numOthers + 1; ++spot)
        type->hotSpotOffset(0, spot, 0, offset);
      type->jumpOffset(0, offset);
    }
    delete type;
  } catch (const world_fuzz::Raised&) {
  }
  return 0;
}
