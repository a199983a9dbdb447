// Placeholder until the deploy blocks exist (owner: l3deploy).
#include "frontend/VornBriefBlock.h"

// Defines the shared briefDrag state and a block type whose two init forms fail with -1; events
// and destroy go on to LogRow, and the lookups find no block for any unit.
BriefDragState briefDrag;
VornBriefBlock::~VornBriefBlock() = default;
int32_t VornBriefBlock::init(LogVorn*, ScrollPane*, int32_t, int32_t) { return -1; }
int32_t VornBriefBlock::init(LogVehicle*, ScrollPane*, int32_t, int32_t) { return -1; }
void VornBriefBlock::destroy() { LogRow::destroy(); }
void VornBriefBlock::handleEvent(aEvent* event) { LogRow::handleEvent(event); }
void VornBriefBlock::drawBackground() {}
void takeUnitOutOfSlot(int32_t) {}
VornBriefBlock* briefBlockOf(LogVorn*) { return nullptr; }
VornBriefBlock* briefBlockOf(LogVehicle*) { return nullptr; }
