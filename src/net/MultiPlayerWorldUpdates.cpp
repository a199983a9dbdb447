// The server's weapon hits (30) and world state (31): the senders empty their queues in
// messages of at most 125 words, oldest first; a client's handlers check each word and hand
// the ones that pass to the game, dropping and counting the rest one by one.

#include <algorithm>

#include "net/KzMessageHeader.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerGame.h"
#include "net/MultiPlayerSend.h"

// Sends one message of words guaranteed to every other machine: 0 or the session layer's code.
template <class Message> int32_t MultiPlayer::sendRecordWords(const Message& message) {
  const int32_t result = sendEncoded(0, message, LocalCopy::No);
  // Counted once encoded, whatever the session layer answers (only a message that does not
  // encode comes back too large).
  if (result != mpMessageTooLarge) {
    ++(Message::type == gmWeaponHits ? weaponHitMessagesSent : worldStateMessagesSent);
  }
  return result;
}

int32_t MultiPlayer::sendWeaponHitUpdate() {
  int32_t result = 0;
  WeaponHitsMessage message;
  while (numWeaponHits > 0) {
    message.count = static_cast<uint8_t>(grabWeaponHitChunks(message.words.data(), wmMaxRecords));
    const int32_t sent = sendRecordWords(message);
    result = result != 0 ? result : sent;
  }
  return result;
}

int32_t MultiPlayer::sendWorldStateUpdate() {
  if (numWorldStates == 0) {
    return 0;
  }
  int32_t result = 0;
  WorldStateMessage message;
  int32_t taken = 0;
  while (taken < numWorldStates) {
    const int32_t count = std::min(wmMaxRecords, numWorldStates - taken);
    std::copy_n(worldStates.begin() + taken, count, message.words.begin());
    message.count = static_cast<uint8_t>(count);
    taken += count;
    const int32_t sent = sendRecordWords(message);
    result = result != 0 ? result : sent;
  }
  numWorldStates = 0;
  worldStateFires += static_cast<uint64_t>(worldStateTally[wsFire]);
  worldStateTally = {};
  return result;
}

void MultiPlayer::handleAppWeaponHitUpdate(uint32_t /*sender*/, const WeaponHitsMessage& message) {
  for (uint32_t i = 0; i < message.count; ++i) {
    const uint32_t word = message.words[i];
    const GameDrop checked = checkWeaponHitWord(word, numMovers);
    if (checked != GameDrop::None) {
      dispatcher_.countWordDrop(gmWeaponHits, checked);
    } else if (!game_.applyWeaponHit(word)) {
      // The target is not on this machine (destroyed and removed, or never made here).
      dispatcher_.countWordDrop(gmWeaponHits, GameDrop::World);
    }
  }
}

void MultiPlayer::handleAppWorldStateUpdate(uint32_t /*sender*/, const WorldStateMessage& message) {
  for (uint32_t i = 0; i < message.count; ++i) {
    WorldStateChunk record;
    if (record.unpack(message.words[i]) != WorldStateRefusal::None ||
        (record.kind == wsKillStat && (record.valueA >= numMovers || record.valueB > 6))) {
      // A kill statistic names a roster unit, and the pilots keep seven kinds of kill.
      dispatcher_.countWordDrop(gmWorldState, GameDrop::Range);
    } else if (!game_.applyWorldState(record)) {
      dispatcher_.countWordDrop(gmWorldState, GameDrop::World);
    } else if (record.kind == wsFire) {
      ++worldStateFires;
    }
  }
}
