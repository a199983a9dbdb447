// An object package of arbitrary bytes: the object system starts on it, every id is loaded
// with its dependents and made into an object that joins the lists; a frame runs and the
// world ends.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "world/ObjectQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world_fuzz::putFile("fuzz.pak", data, size);
  world_fuzz::registerTypes();
  objectPath = world_fuzz::folder();
  if (startObjects("fuzz", 0x180000, 0x40000, 10) == 0) {
    const int32_t packets = ObjectTypeManager::objectFile->getNumPackets();
    for (int32_t id = -1; id <= packets && id < 4096; ++id) {
      try {
        objectTypeManager->load(id, id & 1);
        if (BaseObject* object = createObject(id))
          objectList->first()->append(object);
      } catch (const world_fuzz::Raised&) {
      }
    }
    objectList->update();
  }
  endObjects();
  endObjectTypes();
  return 0;
}
