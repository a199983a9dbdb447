// The server's unit and turret updates (25, 26), the weapon fire of units and turrets (27, 28)
// and the units' critical hits and radio lines (29): the senders, which keep every message under
// the 512 bytes the session layer carries, and the handlers a client applies them with. Every
// word a client refuses is dropped and counted on its own; the rest of the message applies.

#include <algorithm>

#include "net/GameDispatcher.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerGame.h"
#include "net/MultiPlayerSend.h"
#include "net/UnitUpdateMessages.h"

namespace {

// Every message of this family stays below the session layer's 512 bytes.
constexpr uint32_t largestMessage = 511;

// Units and turrets of a roster as far as the messages can name them.
int32_t unitsNamed(int32_t count) { return std::clamp(count, 0, uuMaxUnits); }
int32_t turretsNamed(int32_t count) { return std::clamp(count, 0, uuMaxTurrets); }

void countWordDrops(GameDispatcher& dispatcher, uint16_t type, GameDrop reason, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    dispatcher.countWordDrop(type, reason);
  }
}

// The game's entries for one kind of shooter's fire words.
template <class Shooter> struct FireEntries {
  int32_t (MultiPlayerGame::*room)(Shooter*);
  GameDrop (MultiPlayerGame::*check)(Shooter*, uint32_t);
  void (MultiPlayerGame::*add)(Shooter*, const uint32_t*, int32_t);
};
constexpr FireEntries<Mover> unitFire{
    &MultiPlayerGame::unitFireRoom, &MultiPlayerGame::checkUnitFire, &MultiPlayerGame::addUnitFire};
constexpr FireEntries<GameObject> turretFire{&MultiPlayerGame::turretFireRoom,
                                             &MultiPlayerGame::checkTurretFire,
                                             &MultiPlayerGame::addTurretFire};

// One shooter's batch of fire words on a client. A batch for a shooter missing here is of no
// use, and one its receive queue cannot hold whole is not split: either drops all of it. Else
// each word passes its check or is dropped on its own, and the rest join the queue together.
template <class Shooter>
void applyFireBatch(MultiPlayerGame& game, GameDispatcher& dispatcher, uint16_t type,
                    const FireEntries<Shooter>& entries, Shooter* shooter, const uint32_t* words,
                    int32_t count) {
  const GameDrop whole = shooter == nullptr                      ? GameDrop::World
                         : count > (game.*entries.room)(shooter) ? GameDrop::Range
                                                                 : GameDrop::None;
  if (whole != GameDrop::None) {
    countWordDrops(dispatcher, type, whole, count);
    return;
  }
  std::array<uint32_t, uuMaxMoverFireWords> kept{};
  int32_t n = 0;
  for (int32_t k = 0; k < count && n < uuMaxMoverFireWords; ++k) {
    const GameDrop refused = (game.*entries.check)(shooter, words[k]);
    if (refused != GameDrop::None) {
      dispatcher.countWordDrop(type, refused);
      continue;
    }
    kept[static_cast<size_t>(n++)] = words[k];
  }
  if (n > 0) {
    (game.*entries.add)(shooter, kept.data(), n);
  }
}

} // namespace

int32_t MultiPlayer::UpdateSequence::skippedBefore(uint32_t sender, uint16_t number) const {
  if (!known || sender != from) {
    return 0;
  }
  const auto ahead = static_cast<int16_t>(static_cast<uint16_t>(number - expected));
  return ahead < 0 ? -1 : ahead;
}

void MultiPlayer::UpdateSequence::applied(uint32_t sender, uint16_t number) {
  known = true;
  from = sender;
  expected = static_cast<uint16_t>(number + 1);
}

// ---- Senders

int32_t MultiPlayer::sendMoverUpdate() {
  const int32_t units = unitsNamed(numMovers);
  if (units == 0) {
    return 0;
  }
  MoverUpdateMessage message;
  message.sequence = moverSequence++;
  message.count = units;
  for (int32_t i = 0; i < units; ++i) {
    Mover* unit = moverRoster[static_cast<size_t>(i)];
    message.moveWords[static_cast<size_t>(i)] = unit != nullptr ? game_.buildMoveWord(unit) : 0;
  }
  for (int32_t i = 0; i < units; ++i) {
    Mover* unit = moverRoster[static_cast<size_t>(i)];
    message.statusWords[static_cast<size_t>(i)] = unit != nullptr ? game_.buildStatusWord(unit) : 0;
  }
  // The server's own copy counts as received: should it hear one of these later, or a client
  // become server, the numbering goes on from here.
  moverUpdates.applied(localId(), message.sequence);
  return sendEncoded(0, message, LocalCopy::AsSet, largestMessage);
}

int32_t MultiPlayer::sendTurretUpdate() {
  const int32_t turrets = turretsNamed(numTurrets);
  if (turrets == 0) {
    return 0;
  }
  TurretUpdateMessage message;
  message.sequence = turretSequence++;
  message.count = turrets;
  for (int32_t i = 0; i < turrets; ++i) {
    GameObject* turret = turretRoster[static_cast<size_t>(i)];
    const int32_t target = turret != nullptr ? game_.turretTargetIndex(turret) : -1;
    // Only a roster unit can be named; anything else is no target.
    message.targets[static_cast<size_t>(i)] =
        target >= 0 && target < unitsNamed(numMovers) ? static_cast<uint8_t>(target) : uuNoTarget;
  }
  turretUpdates.applied(localId(), message.sequence);
  return sendEncoded(0, message, LocalCopy::AsSet, largestMessage);
}

int32_t MultiPlayer::sendMoverWeaponFireUpdate() {
  const int32_t units = unitsNamed(numMovers);
  int32_t result = 0;
  // Each message takes what fits from every unit in roster order; what did not fit goes out in
  // the next one, until a message would carry nothing.
  for (;;) {
    MoverWeaponFireMessage message;
    message.unitCount = static_cast<uint8_t>(units);
    int32_t taken = 0;
    for (int32_t i = 0; i < units && taken < uuMaxMoverFireWords; ++i) {
      Mover* unit = moverRoster[static_cast<size_t>(i)];
      if (unit == nullptr) {
        continue;
      }
      const int32_t n = std::clamp(
          game_.grabUnitFire(unit, message.words.data() + taken, uuMaxMoverFireWords - taken), 0,
          uuMaxMoverFireWords - taken);
      message.counts[static_cast<size_t>(i)] = static_cast<uint8_t>(n);
      taken += n;
    }
    if (taken == 0) {
      return result;
    }
    message.numWords = taken;
    const int32_t sent = sendEncoded(0, message, LocalCopy::AsSet, largestMessage);
    if (sent != 0 && result == 0) {
      result = sent;
    }
  }
}

int32_t MultiPlayer::sendTurretWeaponFireUpdate() {
  const int32_t turrets = turretsNamed(numTurrets);
  int32_t result = 0;
  TurretWeaponFireMessage message;
  auto flush = [&] {
    if (message.numEntries == 0) {
      return;
    }
    const int32_t sent = sendEncoded(0, message, LocalCopy::AsSet, largestMessage);
    if (sent != 0 && result == 0) {
      result = sent;
    }
    message = TurretWeaponFireMessage{};
  };
  // A turret's records go in entries of at most three; a message that cannot take one more
  // entry with one record is sent and the next one goes on.
  for (int32_t t = 0; t < turrets; ++t) {
    GameObject* turret = turretRoster[static_cast<size_t>(t)];
    if (turret == nullptr) {
      continue;
    }
    for (;;) {
      const uint32_t used = uuTurretFireHead + static_cast<uint32_t>(message.numEntries) +
                            4 * static_cast<uint32_t>(message.numWords);
      if (used + 5 > largestMessage || message.numEntries >= uuMaxTurretFireEntries) {
        flush();
        continue;
      }
      const int32_t fit = static_cast<int32_t>((largestMessage - used - 1) / 4);
      const int32_t room = std::min(uuMaxRecordsPerTurretEntry, fit);
      const int32_t n = std::clamp(
          game_.grabTurretFire(turret, message.words.data() + message.numWords, room), 0, room);
      if (n == 0) {
        break;
      }
      message.entries[static_cast<size_t>(message.numEntries++)] = static_cast<uint8_t>(t * 4 + n);
      message.numWords += n;
    }
  }
  flush();
  return result;
}

int32_t MultiPlayer::sendMoverCriticalHitUpdate() {
  const int32_t units = unitsNamed(numMovers);
  // Everything is taken first (the units' queues empty), then laid out in as many messages as
  // it needs.
  std::array<std::array<uint8_t, uuMaxCriticalHitsPerUnit>, uuMaxUnits> hits{};
  std::array<std::array<uint8_t, uuMaxRadioPerUnit>, uuMaxUnits> radio{};
  std::array<int32_t, uuMaxUnits> numHits{}, numRadio{};
  bool any = false;
  for (int32_t i = 0; i < units; ++i) {
    Mover* unit = moverRoster[static_cast<size_t>(i)];
    if (unit == nullptr) {
      continue;
    }
    // The queues hold what the messages allow; more would be a unit's fault, and is cut.
    std::array<uint8_t, 256> taken{};
    const auto index = static_cast<size_t>(i);
    numHits[index] = std::clamp(game_.grabCriticalHits(unit, taken.data()), 0,
                                static_cast<int32_t>(uuMaxCriticalHitsPerUnit));
    std::copy_n(taken.begin(), numHits[index], hits[index].begin());
    numRadio[index] = std::clamp(game_.grabRadio(unit, taken.data()), 0, uuMaxRadioPerUnit);
    std::copy_n(taken.begin(), numRadio[index], radio[index].begin());
    any = any || numHits[index] > 0 || numRadio[index] > 0;
  }
  if (!any) {
    return 0;
  }
  int32_t result = 0;
  MoverCriticalHitMessage message;
  auto start = [&] {
    message = MoverCriticalHitMessage{};
    message.unitCount = static_cast<uint8_t>(units);
  };
  auto flush = [&] {
    if (message.numBytes == 0) {
      return;
    }
    const int32_t sent = sendEncoded(0, message, LocalCopy::AsSet, largestMessage);
    if (sent != 0 && result == 0) {
      result = sent;
    }
    start();
  };
  const int32_t capacity = static_cast<int32_t>(largestMessage - uuCriticalHitHead);
  start();
  // A unit's bytes that do not fit continue in the next message (critical hits first, then the
  // radio lines, in their order), so every unit's bytes arrive in order.
  for (int32_t i = 0; i < units; ++i) {
    const auto index = static_cast<size_t>(i);
    int32_t hitsDone = 0, radioDone = 0;
    while (hitsDone < numHits[index] || radioDone < numRadio[index]) {
      if (message.numBytes >= capacity) {
        flush();
      }
      const int32_t room = capacity - message.numBytes;
      const int32_t h = std::min(numHits[index] - hitsDone, room);
      std::copy_n(hits[index].begin() + hitsDone, h, message.bytes.begin() + message.numBytes);
      message.numBytes += h;
      message.criticalHitCounts[index] = static_cast<uint8_t>(h);
      hitsDone += h;
      const int32_t r = hitsDone == numHits[index]
                            ? std::min(numRadio[index] - radioDone, capacity - message.numBytes)
                            : 0;
      std::copy_n(radio[index].begin() + radioDone, r, message.bytes.begin() + message.numBytes);
      message.numBytes += r;
      message.radioCounts[index] = static_cast<uint8_t>(r);
      radioDone += r;
      if (hitsDone < numHits[index] || radioDone < numRadio[index]) {
        flush();
      }
    }
  }
  flush();
  return result;
}

// ---- Handlers

void MultiPlayer::handleAppMoverUpdate(uint32_t sender, const MoverUpdateMessage& message) {
  const int32_t skipped = std::max(0, moverUpdates.skippedBefore(sender, message.sequence));
  moverUpdates.applied(sender, message.sequence);
  if (server) {
    return;
  }
  // All move words first, then all status words: a status word may name a unit whose move
  // word came in the same update.
  std::array<bool, uuMaxUnits> present{};
  for (int32_t i = 0; i < message.count; ++i) {
    const auto index = static_cast<size_t>(i);
    Mover* unit = moverRoster[index];
    present[index] = unit != nullptr;
    if (unit == nullptr) {
      dispatcher_.countWordDrop(gmMoverUpdate, GameDrop::World);
      continue;
    }
    const GameDrop check = game_.checkMoveWord(unit, message.moveWords[index]);
    if (check != GameDrop::None) {
      dispatcher_.countWordDrop(gmMoverUpdate, check);
      continue;
    }
    game_.applyMoveWord(unit, message.moveWords[index]);
  }
  for (int32_t i = 0; i < message.count; ++i) {
    const auto index = static_cast<size_t>(i);
    if (!present[index]) {
      dispatcher_.countWordDrop(gmMoverUpdate, GameDrop::World);
      continue;
    }
    Mover* unit = moverRoster[index];
    const GameDrop check = game_.checkStatusWord(unit, message.statusWords[index]);
    if (check != GameDrop::None) {
      dispatcher_.countWordDrop(gmMoverUpdate, check);
      continue;
    }
    game_.applyStatusWord(unit, message.statusWords[index], skipped);
  }
}

void MultiPlayer::handleAppTurretUpdate(uint32_t sender, const TurretUpdateMessage& message) {
  turretUpdates.applied(sender, message.sequence);
  if (server) {
    return;
  }
  for (int32_t i = 0; i < message.count; ++i) {
    GameObject* turret = turretRoster[static_cast<size_t>(i)];
    if (turret == nullptr) {
      dispatcher_.countWordDrop(gmTurretUpdate, GameDrop::World);
      continue;
    }
    // A byte at or above the roster count (255 above all) is no target.
    const uint8_t target = message.targets[static_cast<size_t>(i)];
    game_.setTurretTarget(turret, target < unitsNamed(numMovers) ? moverRoster[target] : nullptr);
  }
}

void MultiPlayer::handleAppMoverWeaponFire(uint32_t, const MoverWeaponFireMessage& message) {
  if (server) {
    return;
  }
  int32_t at = 0;
  for (int32_t i = 0; i < message.unitCount; ++i) {
    const int32_t count = message.counts[static_cast<size_t>(i)];
    const uint32_t* words = message.words.data() + at;
    at += count;
    if (count == 0) {
      continue;
    }
    applyFireBatch(game_, dispatcher_, gmMoverWeaponFire, unitFire,
                   moverRoster[static_cast<size_t>(i)], words, count);
  }
}

void MultiPlayer::handleAppTurretWeaponFire(uint32_t, const TurretWeaponFireMessage& message) {
  if (server) {
    return;
  }
  int32_t at = 0;
  for (int32_t i = 0; i < message.numEntries; ++i) {
    const uint8_t entry = message.entries[static_cast<size_t>(i)];
    const int32_t count = TurretWeaponFireMessage::entryCount(entry);
    const uint32_t* words = message.words.data() + at;
    at += count;
    applyFireBatch(game_, dispatcher_, gmTurretWeaponFire, turretFire,
                   turretRoster[static_cast<size_t>(TurretWeaponFireMessage::entryTurret(entry))],
                   words, count);
  }
}

void MultiPlayer::handleAppMoverCritHits(uint32_t, const MoverCriticalHitMessage& message) {
  if (server) {
    return;
  }
  int32_t at = 0;
  for (int32_t i = 0; i < message.unitCount; ++i) {
    const auto index = static_cast<size_t>(i);
    const int32_t hits = message.criticalHitCounts[index];
    const int32_t radio = message.radioCounts[index];
    const uint8_t* bytes = message.bytes.data() + at;
    at += hits + radio;
    if (hits + radio == 0) {
      continue;
    }
    Mover* unit = moverRoster[index];
    if (unit == nullptr) {
      countWordDrops(dispatcher_, gmMoverCriticalHits, GameDrop::World, hits + radio);
      continue;
    }
    // Each queue takes its batch whole or not at all.
    if (hits > game_.criticalHitRoom(unit)) {
      countWordDrops(dispatcher_, gmMoverCriticalHits, GameDrop::Range, hits);
    } else if (hits > 0) {
      game_.addCriticalHits(unit, bytes, hits);
    }
    if (radio > game_.radioRoom(unit)) {
      countWordDrops(dispatcher_, gmMoverCriticalHits, GameDrop::Range, radio);
    } else if (radio > 0) {
      game_.addRadio(unit, bytes + hits, radio);
    }
  }
}
