// The teammates' units on the briefing screen. A teammate's deployment arrives as a unit in one
// of its own slots: it shows there as a block the local player can look at but not move. An
// opponent's units never reach the screen. The quick start's own units show as if dragged in.

#include "campaign/Logistics.h"
#include "campaign/MultiplayerDeployment.h"
#include "frontend/BriefingMultiplayer.h"
#include "frontend/BriefingScreen.h"
#include "frontend/LogRow.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairPaint.h"
#include "frontend/VornBriefBlock.h"

namespace {

bool validSlot(int32_t slot) { return slot >= 0 && slot < briefingSlotCount; }

LogWidget* blockWidget(LogPart* unit) {
  if (unit == nullptr)
    return nullptr;
  return unit->kind == logPartVorn ? static_cast<LogVorn*>(unit)->furtherWidget
                                   : static_cast<LogVehicle*>(unit)->furtherWidget;
}

LogWidget* boxWidget(LogPart* unit) {
  if (unit == nullptr)
    return nullptr;
  return unit->kind == logPartVorn ? static_cast<LogVorn*>(unit)->briefingBox
                                   : static_cast<LogVehicle*>(unit)->briefingBox;
}

void teammateDeployed(LogPart* unit, int32_t slot) {
  BriefingScreen* screen = logView.briefingScreen;
  if (screen == nullptr || unit == nullptr || !validSlot(slot))
    return;
  // A block left from an earlier showing of the same unit goes first.
  discardBriefBlock(dynamic_cast<VornBriefBlock*>(blockWidget(unit)));
  auto* block = new VornBriefBlock;
  if (block == nullptr)
    return;
  const BriefingSlotRect& rect = briefingSlotRects[slot];
  const int32_t status =
      unit->kind == logPartVorn
          ? block->init(static_cast<LogVorn*>(unit), nullptr, rect.left, rect.top)
          : block->init(static_cast<LogVehicle*>(unit), nullptr, rect.left, rect.top);
  if (status != 0) {
    discardBriefBlock(block);
    return;
  }
  screen->addChild(block);
  block->drawBackground();
  screen->mpCalcTonnages();
}

// The unit is deleted right after: its block and its info box must not outlive it on the
// screen.
void teammateLeaving(LogPart* unit, int32_t) {
  BriefingScreen* screen = logView.briefingScreen;
  if (screen == nullptr || unit == nullptr)
    return;
  LogWidget* box = boxWidget(unit);
  if (box != nullptr && screen->shownInfoBox == box)
    screen->showInfoBox(nullptr);
  discardBriefBlock(dynamic_cast<VornBriefBlock*>(blockWidget(unit)));
}

// The slot is not the local player's: it closes again as it was before the unit came (the
// block's frame wiped first).
void teammateRemoved(int32_t slot) {
  BriefingScreen* screen = logView.briefingScreen;
  if (screen == nullptr || !validSlot(slot))
    return;
  screen->clearSlot(slot);
  repairpaint::artFile(screen->lport(), "lsbdf06.tga", briefingSlotRects[slot].left + 1,
                       briefingSlotRects[slot].top + 1);
  screen->mpCalcTonnages();
}

void ownUnitDeployed(LogPart* unit, int32_t) {
  BriefingScreen* screen = logView.briefingScreen;
  if (screen == nullptr || unit == nullptr)
    return;
  VornBriefBlock* block = unit->kind == logPartVorn ? briefBlockOf(static_cast<LogVorn*>(unit))
                                                    : briefBlockOf(static_cast<LogVehicle*>(unit));
  if (block != nullptr)
    block->drawBackground();
  screen->calcTonnages();
}

} // namespace

void installBriefingPeerHooks() {
  peerDeployHooks.unitDeployed = teammateDeployed;
  peerDeployHooks.unitLeaving = teammateLeaving;
  peerDeployHooks.unitRemoved = teammateRemoved;
  peerDeployHooks.ownUnitDeployed = ownUnitDeployed;
}

void redrawTeammateBlocks() {
  if (globalLogPtr == nullptr || globalLogPtr->deployment == nullptr)
    return;
  for (const PeerSlot& slot : globalLogPtr->deployment->teammateSlots) {
    LogPart* unit = slot.vorn != nullptr ? static_cast<LogPart*>(slot.vorn) : slot.vehicle;
    if (auto* block = dynamic_cast<VornBriefBlock*>(blockWidget(unit)); block != nullptr)
      block->drawBackground();
  }
}
