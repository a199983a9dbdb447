// Arbitrary bytes as a vehicle profile through the logistics reader. A refusal is a coded
// error; a crash, a vehicle linked with a name index outside its table or an unterminated crew
// name, or heap bytes kept after the list is destroyed is the finding.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CampaignFuzzInput.h"
#include "campaign/LogVehicle.h"
#include "core/VarEzaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = stageUnitProfileFuzz("logvehicle");
  if (!ready)
    return 0;
  runUnitProfileInput("logvehicle", data, size, [](VarEzaFile& profile) {
    auto* list = new LogVehicleList;
    if (list == nullptr)
      return;
    LogVehicle* vehicle = nullptr;
    if (list->addVehicle(&profile, 0, 1, 0, &vehicle) == 0) {
      if (vehicle == nullptr || vehicle->nameIndex < 0 ||
          vehicle->nameIndex >= vehicleNameIndexCount ||
          std::memchr(vehicle->crewName, '\0', sizeof vehicle->crewName) == nullptr)
        std::abort();
      vehicle->calcVehicleCost();
    } else if (list->getVehicleCount() != 0 || vehicle != nullptr) {
      std::abort();
    }
    delete list;
  });
  return 0;
}
