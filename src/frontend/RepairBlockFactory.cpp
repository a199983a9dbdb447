// The records' repair blocks and briefing boxes, made for the logistics state through its
// screen hooks. A block that cannot be made is no block: the record then shows none.

#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "frontend/RepairBlocks.h"

namespace {

template <typename Block, typename... Owner> LogWidget* makeBlock(Owner*... owner) {
  auto* block = new Block;
  if (block == nullptr)
    return nullptr;
  if (block->init(owner...) != 0) {
    delete block;
    return nullptr;
  }
  return block;
}

} // namespace

LogWidget* makeVornRepairBlock(LogVorn* unit) { return makeBlock<VornRepairBlock>(unit); }

LogWidget* makeVehicleRepairBlock(LogVehicle* vehicle) {
  return makeBlock<VehicleRepairBlock>(vehicle);
}

LogWidget* makeBriefingBox(LogVorn* unit, LogVehicle* vehicle) {
  return makeBlock<BriefingBox>(unit, vehicle);
}
