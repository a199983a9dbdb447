// Peers' status words and critical-hit bytes applied to one walking machine of a fixed scene:
// a full loadout in every body location, a two-unit multiplayer roster, this machine the
// server or a client. Every record is applied or dropped; none may stop the program or reach
// outside the unit's records.
//
// Input: flags (byte: bit 0 server), word count (byte, up to 8), the status words
// (little-endian, 4 bytes each), then the critical-hit bytes (up to 128).

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Random.h"
#include "core/UserHeap.h"
#include "platform/ByteOrder.h"
#include "units/BattleVorn.h"
#include "units/VornDamageRules.h"
#include "world/MasterComponent.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

void* objectHeapMalloc(size_t size) noexcept;

namespace {

std::vector<MasterComponent> components;
Mover* roster[2] = {nullptr, nullptr};
int32_t server = 1;

void startScene() {
  static UserHeap heap;
  heap.init(0x400000, "VornPeerInputFuzz");
  ObjectTypeManager::objectCache = &heap;
  const int32_t forms[] = {SimpleForm,   CockpitForm, EngineForm,       GyroscopeForm,
                           ActuatorForm, AmmoForm,    EnergyWeaponForm, SensorsForm};
  components.assign(8, MasterComponent());
  for (int32_t id = 1; id < 8; ++id) {
    components[id].masterID = id;
    components[id].form = forms[id];
    components[id].criticalSpaces = static_cast<uint8_t>(1 + id % 3);
    components[id].hitPoints = static_cast<uint8_t>(1 + id % 2);
  }
  MasterComponentList = components.data();
  NumMasterComponents = 8;
  worldHooks.multiplayer = [] { return 1; };
  worldHooks.isServer = [] { return server; };
  worldHooks.moverRosterCount = [] { return 2; };
  worldHooks.moverRosterEntry = [](int32_t index) {
    return index >= 0 && index < 2 ? roster[index] : nullptr;
  };
}

BattleVorn* makeUnit() {
  auto* unit = new BattleVorn;
  if (unit == nullptr || unit->init() != 0 || !unit->allocateInventory(7, 1, 1))
    std::abort();
  int32_t item = 0;
  for (int32_t body = 0; body < vornBodyLocations; ++body) {
    BodyLocation& location = unit->bodyLocations[body];
    const int32_t spaces = NumLocationCriticalSpaces[body];
    location.criticalSpaces =
        static_cast<CriticalSpace*>(objectHeapMalloc(sizeof(CriticalSpace) * spaces));
    if (location.criticalSpaces == nullptr)
      std::abort();
    for (int32_t i = 0; i < spaces; ++i)
      location.criticalSpaces[i] = CriticalSpace{};
    location.numCriticalSpaces = spaces;
    location.curInternalStructure = 12.0f;
    location.maxInternalStructure = 12;
    unit->armorLocations[body].armor = 8.0f;
    // Every other location gets one or two items; the rest stay empty.
    for (int32_t k = 0; k < 1 + body % 2 && item < unit->getNumInventory(); ++k, ++item) {
      const int32_t id = 1 + item % 7;
      unit->inventory[item].masterID = static_cast<uint8_t>(id);
      unit->inventory[item].bodyLocation = static_cast<uint8_t>(body);
      location.criticalSpaces[k * 2].inventoryIndex = static_cast<uint8_t>(item);
      location.totalSpacesUsed += components[id].criticalSpaces;
    }
  }
  unit->gyroscope = 3;
  unit->leftLegActuator = 4;
  return unit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = false;
  if (!started) {
    startScene();
    started = true;
  }
  if (size < 2)
    return 0;
  seedRandom(7);
  server = (data[0] & 1) != 0 ? 1 : 0;
  BattleVorn* unit = makeUnit();
  BattleVorn* other = makeUnit();
  roster[0] = unit;
  roster[1] = other;
  unit->setNetRosterIndex(0);
  other->setNetRosterIndex(1);

  size_t at = 2;
  const int32_t words = data[1] % 9;
  for (int32_t i = 0; i < words && at + 4 <= size; ++i, at += 4)
    unit->handleStatusChunk(0, readLE32(data + at));
  for (; at < size && unit->numCriticalHitChunks[1] < criticalHitQueueLength; ++at)
    unit->criticalHitChunks[1][unit->numCriticalHitChunks[1]++] = data[at];
  unit->updateCriticalHitChunks(1);
  if (unit->numCriticalHitChunks[1] != 0 || unit->numCriticalHitChunks[0] > criticalHitQueueLength)
    std::abort();

  roster[0] = roster[1] = nullptr;
  delete unit;
  delete other;
  return 0;
}
