// The developer keys of the logistics screens: typed words, matched one released key at a time
// against seven sequences, each with its effect. Only with the developer switch on and never in
// a multiplayer game.

#include <cstdio>
#include <cstring>
#include <string>

#include "app/aSystem.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsHeap.h"
#include "core/UserHeap.h"
#include "frontend/BriefingScreen.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairBlocks.h"
#include "mission/Mission.h"

const char* const cheatSequenceWords[cheatSequenceCount] = {
    "fixeverything",     // every Ready Area walking machine repaired
    "fillthebins",       // a copy more of every stock component
    "richquarters",      // resource points
    "nothinghappensnow", // no effect
    "dropweightunbound", // hammer-down
    "idle",              // no effect
    "showfreememory",    // the heap's free bytes in the window title
};

uint16_t letterScanCode(char letter) {
  // The letter keys' codes by keyboard row.
  static const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const uint16_t rowStart[] = {0x10, 0x1E, 0x2C};
  for (int32_t r = 0; r < 3; ++r)
    if (const char* at = std::strchr(rows[r], letter); at != nullptr && letter != '\0')
      return static_cast<uint16_t>(rowStart[r] + (at - rows[r]));
  return 0;
}

void CheatCodeMatcher::reset() {
  position = 0;
  for (bool& c : candidate)
    c = true;
}

int32_t CheatCodeMatcher::feed(uint16_t scanCode) {
  bool any = false;
  for (int32_t s = 0; s < cheatSequenceCount; ++s) {
    if (!candidate[s])
      continue;
    const char* word = cheatSequenceWords[s];
    const size_t length = std::strlen(word);
    if (size_t(position) >= length || letterScanCode(word[position]) != scanCode) {
      candidate[s] = false;
      continue;
    }
    if (size_t(position) + 1 == length) {
      reset();
      return s + 1;
    }
    any = true;
  }
  if (any)
    ++position;
  else
    // The key that ended every candidate does not start a new attempt.
    reset();
  return 0;
}

namespace {

CheatCodeMatcher matcher;

constexpr int32_t cheatAnnouncer = 4;

void repairEveryReadyVorn(Logistics& log) {
  for (LogVorn* unit = log.readyVorns != nullptr ? log.readyVorns->head : nullptr; unit != nullptr;
       unit = unit->next) {
    auto* block = dynamic_cast<VornRepairBlock*>(unit->repairBlock);
    if (block == nullptr)
      continue;
    block->repairArmor(-1);
    block->repairInternal(-1);
    if (unit->components != nullptr)
      for (_LogInventoryItem* item = unit->components->firstItem; item != nullptr;
           item = item->next)
        for (_LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
          stat->hitValue = 0;
    for (auto& location : unit->critical)
      for (CriticalEntry& entry : location)
        entry.hitValue = 0;
    block->setEngineSlider(-1);
    block->setArmorSlider(-1);
    block->setInternalSlider(-1);
    // A free repair is not refunded by sliding back: the repaired state is the new floor.
    for (int32_t i = 0; i < vornBodyLocations; ++i)
      block->internalAtStart[i] = unit->internal[i][1];
    for (int32_t i = 0; i < vornArmorLocations; ++i)
      block->armorAtStart[i] = unit->armor[i][1];
    block->armorKnobAtStart = block->armorKnob;
    block->internalKnobAtStart = block->internalKnob;
    block->engineKnobAtStart = block->engineKnob;
    redrawRepairBlock(block);
  }
}

void stockOneMore(Logistics& log) {
  if (log.inventory == nullptr)
    return;
  for (_LogInventoryItem* item = log.inventory->firstItem; item != nullptr; item = item->next)
    if (item->count < INT32_MAX)
      ++item->count;
  log.reIndexInventory();
  LogInvScreen::setUpCompInv(0, 1);
}

} // namespace

void resetCheatCodes() { matcher.reset(); }

void processCheatCode(int32_t scanCode) {
  if (cheatsOn == 0 || InDemo != 0 || globalLogPtr == nullptr ||
      globalLogPtr->multiplayerInitialised != 0)
    return;
  Logistics& log = *globalLogPtr;
  switch (matcher.feed(static_cast<uint16_t>(scanCode))) {
  case 1:
    briefingAnnouncer(cheatAnnouncer);
    repairEveryReadyVorn(log);
    break;
  case 2:
    briefingAnnouncer(cheatAnnouncer);
    stockOneMore(log);
    break;
  case 3: {
    briefingAnnouncer(cheatAnnouncer);
    const int64_t points = int64_t(ResourcePoints) + 1000000;
    ResourcePoints = static_cast<int32_t>(points > INT32_MAX ? INT32_MAX : points);
    break;
  }
  case 5:
    briefingAnnouncer(cheatAnnouncer);
    log.hammerDown = 1;
    if (logView.briefingScreen != nullptr)
      logView.briefingScreen->calcTonnages();
    break;
  case 7: {
    char title[48];
    UserHeap* heap = logisticsHeap();
    std::snprintf(title, sizeof title, "FreeMemory: %d",
                  heap != nullptr ? static_cast<int>(heap->totalCoreLeft()) : 0);
    WindowTitle = title;
    break;
  }
  default:
    break;
  }
}
