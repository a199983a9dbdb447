// Peers' status words applied to one ground vehicle of a fixed scene: two vehicles in a
// two-player roster, each with a pilot, this machine the server or a client. Every word is
// applied or dropped; none may stop the program, and the word the vehicle then builds of its
// own state must survive its own check (a Fatal there is a finding too). A target taken from
// a word is one of the roster's units.
//
// Input: flags (byte: bit 0 server), word count (byte, up to 16), then the status words
// (little-endian, 4 bytes each).

#include <cstdlib>

#include "../../tests/world/FakePilot.h"
#include "UnitsFuzz.h"
#include "core/Failure.h"
#include "core/Random.h"
#include "platform/ByteOrder.h"
#include "units/GroundVehicle.h"
#include "units/VornDamageRules.h"
#include "world/WorldState.h"

namespace {

Mover* roster[2] = {nullptr, nullptr};
int32_t server = 1;
worldtest::FakePilot pilots[2];

int abortingSink(uint32_t, const char*) { std::abort(); }

void startScene() {
  units_fuzz::makeHeaps();
  setFailureSink(abortingSink);
  worldHooks.multiplayer = [] { return 1; };
  worldHooks.isServer = [] { return server; };
  worldHooks.moverRosterCount = [] { return 2; };
  worldHooks.moverRosterEntry = [](int32_t index) {
    return index >= 0 && index < 2 ? roster[index] : nullptr;
  };
}

GroundVehicle* makeVehicle(int32_t index) {
  auto* vehicle = new GroundVehicle;
  if (vehicle == nullptr || vehicle->init() != 0)
    std::abort();
  vehicle->setNetRosterIndex(index);
  pilots[index] = worldtest::FakePilot();
  vehicle->pilot = &pilots[index];
  return vehicle;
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
  GroundVehicle* vehicle = makeVehicle(0);
  GroundVehicle* other = makeVehicle(1);
  roster[0] = vehicle;
  roster[1] = other;

  size_t at = 2;
  const int32_t words = data[1] % 17;
  for (int32_t i = 0; i < words && at + 4 <= size; ++i, at += 4) {
    vehicle->handleStatusChunk(0, readLE32(data + at));
    GameObject* target = pilots[0].lastTarget;
    if (target != nullptr && target != vehicle && target != other)
      std::abort();
    if (vehicle->ejectFlag != 0 && vehicle->ejectFlag != 1)
      std::abort();
    vehicle->buildStatusChunk();
    other->handleStatusChunk(0, vehicle->statusChunk.data);
    if (pilots[1].lastTarget != target)
      std::abort();
  }

  roster[0] = roster[1] = nullptr;
  vehicle->pilot = other->pilot = nullptr;
  delete vehicle;
  delete other;
  return 0;
}
