// The checks of the server's unit and turret updates (25-29) before their handlers run: counts
// that name the local rosters exactly, the first index 0, per-unit counts within the receive
// queues' lengths, turret entries naming roster turrets with 1 to 3 records, and sequence
// numbers not older than the last update applied. The words themselves are checked one by one
// by the handlers, which drop and count a refused word and apply the rest.

#include "net/GameDispatcher.h"
#include "net/GameDispatcherRun.h"
#include "net/MultiPlayer.h"
#include "net/UnitUpdateMessages.h"

namespace {

// Counts of units beyond the roster must be 0: nothing could take their records.
template <size_t N> bool nothingBeyond(const std::array<uint8_t, N>& counts, int32_t unitCount) {
  for (size_t i = static_cast<size_t>(unitCount < 0 ? 0 : unitCount); i < N; ++i) {
    if (counts[i] != 0) {
      return false;
    }
  }
  return true;
}

} // namespace

bool GameDispatcher::dispatchUnitUpdates(uint32_t sender, uint16_t type, const uint8_t* data,
                                         uint32_t size) {
  MultiPlayer& mp = owner_;
  switch (type) {
  case gmMoverUpdate:
    return run<MoverUpdateMessage>(
        sender, data, size,
        [&](const MoverUpdateMessage& m) {
          if (m.count != mp.numMovers) {
            return GameDrop::World;
          }
          return mp.moverUpdates.skippedBefore(sender, m.sequence) < 0 ? GameDrop::Late
                                                                       : GameDrop::None;
        },
        [&](const MoverUpdateMessage& m) { mp.handleAppMoverUpdate(sender, m); });
  case gmTurretUpdate:
    return run<TurretUpdateMessage>(
        sender, data, size,
        [&](const TurretUpdateMessage& m) {
          if (m.count != mp.numTurrets) {
            return GameDrop::World;
          }
          return mp.turretUpdates.skippedBefore(sender, m.sequence) < 0 ? GameDrop::Late
                                                                        : GameDrop::None;
        },
        [&](const TurretUpdateMessage& m) { mp.handleAppTurretUpdate(sender, m); });
  case gmMoverWeaponFire:
    return run<MoverWeaponFireMessage>(
        sender, data, size,
        [&](const MoverWeaponFireMessage& m) {
          if (m.firstIndex != 0 || !nothingBeyond(m.counts, m.unitCount)) {
            return GameDrop::Range;
          }
          return m.unitCount == mp.numMovers ? GameDrop::None : GameDrop::World;
        },
        [&](const MoverWeaponFireMessage& m) { mp.handleAppMoverWeaponFire(sender, m); });
  case gmTurretWeaponFire:
    return run<TurretWeaponFireMessage>(
        sender, data, size,
        [&](const TurretWeaponFireMessage& m) {
          for (int32_t i = 0; i < m.numEntries; ++i) {
            const uint8_t entry = m.entries[static_cast<size_t>(i)];
            if (TurretWeaponFireMessage::entryCount(entry) == 0) {
              return GameDrop::Range;
            }
            if (TurretWeaponFireMessage::entryTurret(entry) >= mp.numTurrets) {
              return GameDrop::World;
            }
          }
          return GameDrop::None;
        },
        [&](const TurretWeaponFireMessage& m) { mp.handleAppTurretWeaponFire(sender, m); });
  case gmMoverCriticalHits:
    return run<MoverCriticalHitMessage>(
        sender, data, size,
        [&](const MoverCriticalHitMessage& m) {
          if (m.firstIndex != 0 || !nothingBeyond(m.criticalHitCounts, m.unitCount) ||
              !nothingBeyond(m.radioCounts, m.unitCount)) {
            return GameDrop::Range;
          }
          for (size_t i = 0; i < static_cast<size_t>(uuMaxUnits); ++i) {
            if (m.criticalHitCounts[i] > uuMaxCriticalHitsPerUnit ||
                m.radioCounts[i] > uuMaxRadioPerUnit) {
              return GameDrop::Range;
            }
          }
          return m.unitCount == mp.numMovers ? GameDrop::None : GameDrop::World;
        },
        [&](const MoverCriticalHitMessage& m) { mp.handleAppMoverCritHits(sender, m); });
  default:
    return dispatchUnbuilt(sender, type, data, size);
  }
}
