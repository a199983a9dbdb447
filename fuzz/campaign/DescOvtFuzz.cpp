// Arbitrary bytes as the objects folder's desc.ovt, read for walking machines, vehicles and
// component entries. A refusal is a coded error; a crash, a description without its colour
// code, or heap bytes kept after the records go is the finding.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/InventoryList.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogisticsHeap.h"
#include "core/UserHeap.h"

namespace {

const std::string& folder() {
  // Never destroyed: the exit handler that removes the folder still needs its name.
  static const std::string& path = *new std::string([] {
    const std::string made = "/tmp/ironvale-descovt-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return made;
  }());
  return path;
}

void checkText(const char* text) {
  if (text != nullptr && std::strncmp(text, "%fc4", 4) != 0)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = createLogisticsHeap(1u << 20);
  if (!ready)
    return 0;
  objectPath = folder() + "/";
  {
    std::ofstream out(objectPath + "desc.ovt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  {
    // Indexes from the input's first bytes, so the fuzzer can steer the blocks it hits.
    const int32_t index = size > 0 ? static_cast<int32_t>(data[0]) + 200 : 256;
    auto* unit = new LogVorn;
    auto* vehicle = new LogVehicle;
    auto* list = new InventoryList;
    if (unit != nullptr && vehicle != nullptr && list != nullptr) {
      unit->loadDescription(index);
      unit->loadDescription(index); // once loaded, kept
      vehicle->loadDescription(index + 1);
      _LogInventoryStat* stat = list->createStat(0, 0, 0, 0, 1, 1, 255);
      list->addItem(size > 1 ? data[1] : 7, stat, -1);
      list->loadDescription(0, nullptr);
      checkText(unit->description);
      checkText(vehicle->description);
      if (list->firstItem != nullptr)
        checkText(list->firstItem->description);
    }
    if (unit != nullptr)
      unit->release();
    if (vehicle != nullptr)
      vehicle->release();
    delete unit;
    delete vehicle;
    delete list;
  }
  if (logisticsHeap()->totalCoreLeft() != before)
    std::abort();
  return 0;
}
