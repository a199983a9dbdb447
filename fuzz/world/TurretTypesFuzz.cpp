// A type packet of arbitrary bytes through the turret type's reader ("TurretData", then the
// common "ObjectType" block).

#include "WorldFuzz.h"
#include "core/File.h"
#include "world/Turret.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("turret.ovt", data, size);
  try {
    File file;
    if (file.open(path.c_str()) != 0)
      return 0;
    TurretType type;
    type.init(&file, static_cast<uint32_t>(file.getLength()));
  } catch (const world_fuzz::Raised&) {
  }
  return 0;
}
