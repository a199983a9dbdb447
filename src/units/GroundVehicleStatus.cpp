// The ground vehicle's status word: its sprite state, an ejection and what its pilot aims at,
// built for the other players and applied when theirs arrive.

#include "core/Failure.h"
#include "render/GVAppearance.h"
#include "units/GroundVehicle.h"
#include "units/UnitStatusTarget.h"
#include "units/VornDamageRules.h"
#include "world/Pilot.h"
#include "world/StatusChunk.h"

int32_t GroundVehicle::getBodyState() {
  // Only the vehicle sprite has states; a pop-up or missing sprite stands.
  const auto* sprite = dynamic_cast<GVAppearance*>(appearance);
  return sprite != nullptr ? sprite->currentState : 0;
}

int32_t GroundVehicle::buildStatusChunk() {
  StatusChunk& chunk = statusChunk;
  chunk.init();
  const int32_t bodyState = getBodyState();
  chunk.bodyState = bodyState >= 0 && bodyState <= 3 ? bodyState : 0;
  if (pilot != nullptr)
    unitStatus::describeTarget(chunk, pilot->getLastTarget());
  chunk.ejectOrderGiven = ejectFlag != 0 ? 1 : 0;
  if (!chunk.pack(this)) {
    // A target whose numbers do not fit their bits is left out rather than sent wrong.
    const int32_t state = chunk.bodyState;
    const int32_t eject = chunk.ejectOrderGiven;
    chunk.init();
    chunk.bodyState = state;
    chunk.ejectOrderGiven = eject;
    chunk.pack(this);
  }
  StatusChunk check;
  check.data = chunk.data;
  check.unpack(this);
  if (chunk.equalTo(&check) == 0 && StatusChunkUnpackErr == statusChunkGood)
    Fatal(0, " BAD Statuschunk: save stchunk.dbg file! ");
  return 0;
}

int32_t GroundVehicle::handleStatusChunk(int32_t, uint32_t word) {
  StatusChunk& chunk = statusChunk;
  chunk.init();
  chunk.data = word;
  if (!chunk.unpack(this) || StatusChunkUnpackErr != statusChunkGood) {
    vornDropPeerRecord("status word", partId, word);
    return 0;
  }
  GameObject* target = unitStatus::findTarget(chunk);
  if (pilot != nullptr && pilot->getLastTarget() != target)
    pilot->setLastTarget(target);
  if (chunk.ejectOrderGiven != 0 && ejectFlag == 0) {
    ejectFlag = 1;
    handleEjection();
  }
  return 0;
}
