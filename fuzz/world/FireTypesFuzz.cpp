// A fire type of arbitrary bytes and a game-system file of arbitrary bytes: the input is the
// type packet's text behind its 16-bit little-endian length, then the game-system text. The
// rules load through the "Fire" block, the type through the object system; when it loads, two
// fires are made (the second takes the next table slot), burn for a while and are ended.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "world/Fire.h"
#include "world/ObjectQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world_fuzz::TwoParts parts;
  if (!world_fuzz::splitInput(data, size, parts))
    return 0;
  const std::string& folder = world_fuzz::folder();
  const std::string rules = world_fuzz::putFile("firerules.ovt", parts.second, parts.secondSize);
  world_fuzz::writeTypePackage(folder + "firefuzz.pak", parts.first, parts.firstSize);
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
