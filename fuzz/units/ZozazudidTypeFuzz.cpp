// An infantry type packet of arbitrary bytes through the type reader.

#include "UnitsFuzz.h"
#include "core/File.h"
#include "units/ZozazudidDynamics.h"
#include "units/ZozazudidType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  units_fuzz::makeHeaps();
  const std::string path = world_fuzz::putFile("type.ovt", data, size);
  try {
    File file;
    if (file.open(path.c_str()) != 0)
      return 0;
    ZozazudidType* type = new ZozazudidType;
    if (type == nullptr)
      return 0;
    // A type that loaded has both sides' codes only, and its dynamics.
    if (type->init(&file, static_cast<uint32_t>(size)) == 0 &&
        ((type->alignment != 1 && type->alignment != -1) || type->dynamicsType == nullptr ||
         type->name == nullptr))
      std::abort();
    delete type;
  } catch (const world_fuzz::Raised&) {
  }
  return 0;
}
