// A fire type of arbitrary bytes and a game-system file of arbitrary bytes: the input is the
// type packet's text behind its 16-bit little-endian length, then the game-system text. The
// rules load through the "Fire" block, the type through the object system; when it loads, two
// fires are made (the second takes the next table slot), burn for a while and are ended.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "world/Fire.h"
#include "world/ObjectQueue.h"

namespace {

void writePackage(const std::string& path, const uint8_t* text, size_t size) {
  PacketFile file;
  if (file.create(path.c_str()) != 0 || file.reserve(4) != 0)
    std::abort();
  if (size != 0)
    file.writePacket(1, text, static_cast<int32_t>(size), packetRaw);
  file.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2)
    return 0;
  size_t textSize = static_cast<size_t>(data[0]) | (static_cast<size_t>(data[1]) << 8);
  if (textSize > size - 2)
    textSize = size - 2;
  const std::string& folder = world_fuzz::folder();
  const std::string rules =
      world_fuzz::putFile("firerules.ovt", data + 2 + textSize, size - 2 - textSize);
  writePackage(folder + "firefuzz.pak", data + 2, textSize);
  world_fuzz::registerTypes();
  registerObjectTypeClass(fireTypeNum, makeFireType);
  objectPath = folder;
  try {
    VarEzaFile file;
    if (file.open(rules.c_str()) == 0)
      loadFireGameSystem(&file);
  } catch (const world_fuzz::Raised&) {
  }
  if (startObjects("firefuzz", 0x180000, 0x80000, 10) == 0) {
    try {
      if (objectTypeManager->load(1, 1) != nullptr) {
        for (int32_t n = 0; n < 2; ++n)
          if (BaseObject* fire = createObject(1))
            objectList->first()->append(fire);
        for (int32_t frame = 0; frame < 40; ++frame)
          objectList->update();
      }
    } catch (const world_fuzz::Raised&) {
    }
  }
  endObjects();
  endFires();
  endObjectTypes();
  return 0;
}
