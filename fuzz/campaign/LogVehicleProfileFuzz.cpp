// Arbitrary bytes as a vehicle profile through the logistics reader. A refusal is a coded
// error; a crash, a vehicle linked with a name index outside its table or an unterminated crew
// name, or heap bytes kept after the list is destroyed is the finding.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogisticsHeap.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "support/FuzzSampleData.h"
#include "world/MasterComponent.h"

namespace {

const std::string& inputPath() {
  static const std::string path =
      "/tmp/ironvale-logvehicle-fuzz-" + std::to_string(::getpid()) + ".ovt";
  return path;
}

bool setUp() {
  const std::string& sample = fuzzSampleDataCopy("logvehicle");
  if (sample.empty())
    return false;
  objectPath = sample + "/data/objects/";
  if (initMasterComponentListEXCEL((objectPath + "compbas.csv").c_str(), 255, 1.0f, 1.0f) != 0)
    return false;
  return createLogisticsHeap(4u << 20);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = setUp();
  if (!ready)
    return 0;
  {
    std::ofstream out(inputPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  {
    VarEzaFile profile;
    if (profile.open(inputPath().c_str()) != 0)
      return 0;
    auto* list = new LogVehicleList;
    if (list == nullptr)
      return 0;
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
  }
  if (logisticsHeap()->totalCoreLeft() != before)
    std::abort();
  return 0;
}
