// Peers' order words against a small game map: a pair of words either unpacks into an order
// whose every field is in range, or is refused with a code and leaves a cleared order. Never a
// stop of the program. An accepted order packs into words that unpack to the same order.
//
// Input: map side in tens of tiles (byte, 1-24), a network-game byte (bit 0: a session with a
// roster of that byte's upper bits entries), then word pairs (little-endian, 8 bytes each).

#include <cstdlib>
#include <vector>

#include "WorldFuzz.h"
#include "platform/ByteOrder.h"
#include "render/Terrain.h"
#include "world/ScenarioMap.h"
#include "world/TacticalOrder.h"
#include "world/WorldState.h"

namespace {

void check(bool condition) {
  if (!condition)
    std::abort();
}

int32_t rosterCount = 0;

void startMap(int32_t side) {
  Terrain::verticesBlockSide = 10;
  Terrain::blocksMapSide = side / 10;
  Terrain::metersPerVertex = 128.0f;
  Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f * 0.33333334f;
  Terrain::metersMapSide = 128.0f * static_cast<float>(side);
  Terrain::metersPerElevLevel = 8.0f;
  GameMap = new ScenarioMap;
  if (GameMap->init(side, side, 0, std::vector<_MapTile>(static_cast<size_t>(side * side))) != 0)
    std::abort();
}

bool sameOrder(const TacticalOrder& a, const TacticalOrder& b) {
  return a.code == b.code && a.origin == b.origin && a.unitOrder == b.unitOrder &&
         a.groupMask == b.groupMask && a.pointMover == b.pointMover &&
         a.attackParams.type == b.attackParams.type &&
         a.attackParams.method == b.attackParams.method &&
         a.attackParams.range == b.attackParams.range &&
         a.attackParams.aimLocation == b.attackParams.aimLocation &&
         a.attackParams.pursue == b.attackParams.pursue &&
         a.attackParams.attackDisabled == b.attackParams.attackDisabled &&
         a.faceTarget == b.faceTarget && a.waitOnArrival == b.waitOnArrival &&
         a.layMines == b.layMines && a.wayPath.pointFlags[0] == b.wayPath.pointFlags[0] &&
         a.target == b.target;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2)
    return 0;
  world_fuzz::folder();
  startMap(10 * (1 + data[0] % 24));
  rosterCount = data[1] >> 1;
  if ((data[1] & 1) != 0) {
    worldHooks.multiplayer = [] { return 1; };
    worldHooks.moverRosterCount = [] { return rosterCount; };
    worldHooks.moverRosterEntry = [](int32_t) -> Mover* { return nullptr; };
  }
  try {
    for (size_t at = 2; at + 8 <= size; at += 8) {
      TacticalOrder order;
      order.word0 = readLE32(data + at);
      order.word1 = readLE32(data + at + 4);
      if (order.unpack() != tacOrderUnpacked) {
        check(order.code == noOrder && order.target == nullptr);
        continue;
      }
      check(order.code >= noOrder && order.code <= deployZozazudidsOrder);
      check(order.origin >= playerOrigin && order.origin <= alarmOrigin);
      check((order.pointMover >= 0 && order.pointMover < 12) || order.pointMover == noPointMover);
      check(order.attackParams.range >= -4 && order.attackParams.range <= 3);
      check(order.attackParams.aimLocation >= -2 && order.attackParams.aimLocation <= 13);
      // A guard order whose target is not found comes back as a guard of its (empty) point;
      // after that first trip the words are a fixed point.
      TacticalOrder again = order;
      again.pack(nullptr, nullptr);
      check(again.unpack() == tacOrderUnpacked && sameOrder(order, again));
      again.pack(nullptr, nullptr);
      const uint32_t w0 = again.word0;
      const uint32_t w1 = again.word1;
      TacticalOrder third = again;
      check(third.unpack() == tacOrderUnpacked && sameOrder(again, third) &&
            third.wayPath.numPoints == again.wayPath.numPoints);
      third.pack(nullptr, nullptr);
      check(third.word0 == w0 && third.word1 == w1);
    }
  } catch (const world_fuzz::Raised&) {
    // A peer's words are answered with a code, never a stop.
    std::abort();
  }
  worldHooks = WorldHooks();
  delete GameMap;
  GameMap = nullptr;
  return 0;
}
