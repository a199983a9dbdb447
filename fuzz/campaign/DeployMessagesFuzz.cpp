// Arbitrary bytes as a run of peers' deploy (32) and remove (33) messages into a started
// multiplayer logistics: each record is [length][sender and kind][the message from byte 8].
// Whatever the network layer accepts the handlers take or drop; nothing crashes, every unit placed
// stays in its sender's share, and the controller's end leaves its heap empty.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MultiplayerStage.h"
#include "net/GameMessages.h"

namespace {

void checkShares(const Logistics& log) {
  const MultiplayerDeployment& mp = *log.deployment;
  for (int32_t s = 0; s < dropSlotCount; ++s)
    for (const PeerSlot* slot : {&mp.teammateSlots[s], &mp.enemySlots[s]}) {
      if (slot->empty())
        continue;
      bool teammate = false;
      const int32_t place = mp.placeOf(slot->owner, teammate);
      int32_t first = 0, count = 0;
      MultiplayerDeployment::shareOf(place, 2, first, count);
      if (place < 0 || s < first || s >= first + count ||
          (slot == &mp.teammateSlots[s]) != teammate)
        fuzzFinding("a peer's unit outside its share");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (campaignfuzz::stage("deploy-messages-fuzz").empty())
    return 0;
  campaignfuzz::runMultiplayer([data, size](Logistics& log) {
    size_t at = 0;
    while (at + 2 <= size) {
      const size_t length = data[at];
      const uint8_t who = data[at + 1];
      const uint32_t sender = campaignfuzz::fuzzPlayerIds[(who >> 1) % 5];
      at += 2;
      const size_t take = length < size - at ? length : size - at;
      const uint8_t* body = data + at; // the message from its byte 8
      at += take;
      if ((who & 1) != 0) {
        RemoveForceMessage remove;
        remove.slot = take > 0 ? body[0] : 0;
        remove.zone = take > 1 ? body[1] : 0;
        log.HandleRemoveForceMessage(sender, remove);
      } else if (take >= 5) {
        DeployForceMessage deploy;
        deploy.flags = body[0];
        deploy.nameIndex = body[1];
        deploy.pilotNameIndex = body[2];
        deploy.reserved = body[3];
        // The count byte as sent, bounded by what the 512 bytes hold (as the codec does).
        const size_t count = body[4] < (take - 5) / 2 ? body[4] : (take - 5) / 2;
        for (size_t i = 0; i < count; ++i)
          deploy.components.push_back(
              static_cast<uint16_t>(body[5 + 2 * i] | (body[6 + 2 * i] << 8)));
        log.HandleDeployForceMessage(sender, deploy);
      }
      checkShares(log);
    }
  });
  return 0;
}
