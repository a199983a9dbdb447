// A ground vehicle's type packet of arbitrary bytes through the type reader.

#include "UnitsFuzz.h"
#include "core/File.h"
#include "units/GroundVehicleDynamics.h"
#include "units/GroundVehicleType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  units_fuzz::makeHeaps();
  const std::string path = world_fuzz::putFile("type.ovt", data, size);
  try {
    File file;
    if (file.open(path.c_str()) != 0)
      return 0;
    auto* type = new GroundVehicleType;
    if (type == nullptr)
      return 0;
    if (type->init(&file, static_cast<uint32_t>(size)) == 0) {
      // A type that loaded can always turn and has room for its pilots.
      if (type->dynamicsType == nullptr || type->dynamicsType->maxVehiclePivotRate <= 0 ||
          type->dynamicsType->maxVehicleYawRate <= 0 || type->seats > maxGroundVehicleSeats ||
          (type->Alignment != 1 && type->Alignment != -1))
        std::abort();
    }
    delete type;
  } catch (const world_fuzz::Raised&) {
  }
  return 0;
}
