// Placeholder definitions until the repair blocks are built (removed by their owner).
#include "frontend/RepairBlocks.h"

// Gives the repair and briefing blocks bodies that leave the unit untouched: init returns 0
// without reading its argument, and the repair, drawing and event calls do nothing. destroy is the
// exception, passing on to LogRow so that the base part is still torn down.
VornRepairBlock::~VornRepairBlock() {}
int32_t VornRepairBlock::init(LogVorn*) { return 0; }
void VornRepairBlock::destroy() { LogRow::destroy(); }
void VornRepairBlock::draw() {}
void VornRepairBlock::handleEvent(aEvent*) {}
void VornRepairBlock::drawBackground(int32_t, lPort*) {}
void VornRepairBlock::drawButtons(lPort*) {}
void VornRepairBlock::setPilotStats(lPort*) {}
void VornRepairBlock::setPilotHealth(lPort*) {}
void VornRepairBlock::clearPilot() {}
void VornRepairBlock::setWeaponLists() {}
void VornRepairBlock::repairArmor(int32_t) {}
void VornRepairBlock::repairInternal(int32_t) {}
void VornRepairBlock::undeployVorn() {}

VehicleRepairBlock::~VehicleRepairBlock() {}
int32_t VehicleRepairBlock::init(LogVehicle*) { return 0; }
void VehicleRepairBlock::destroy() { LogRow::destroy(); }
void VehicleRepairBlock::handleEvent(aEvent*) {}
void VehicleRepairBlock::drawBackground(int32_t, lPort*) {}

BriefingBox::~BriefingBox() {}
int32_t BriefingBox::init(LogVorn*, LogVehicle*) { return 0; }
void BriefingBox::destroy() { LogRow::destroy(); }
void BriefingBox::draw() {}
void BriefingBox::handleEvent(aEvent*) {}
void BriefingBox::drawBackground() {}

// No block is allocated; a caller gets null and must be ready to go on without a row.
LogWidget* makeVornRepairBlock(LogVorn*) { return nullptr; }
LogWidget* makeVehicleRepairBlock(LogVehicle*) { return nullptr; }
LogWidget* makeBriefingBox(LogVorn*, LogVehicle*) { return nullptr; }

// The two overloads differ in length as well as in first parameter: the float form takes seven
// arguments, the LogWarrior form eight.
void drawPilotSkillBar(float, int32_t, int32_t, int32_t, int32_t, int32_t, lPort*) {}
void drawPilotSkillBar(LogWarrior*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, lPort*) {}
void RefitItemCallback() {}
