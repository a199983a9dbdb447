// The music's share of the frame: the cross-fade, the end of a tune, and during a mission the
// choice of the next tune from the state of the battle (combat, contact, losses).

#include <cstdint>

#include "app/MainLoop.h"
#include "app/SystemConfig.h"
#include "mission/Mission.h"
#include "mission/Scenario.h"
#include "sound/SoundOutput.h"
#include "sound/SoundRandom.h"
#include "sound/SoundSystem.h"
#include "world/WorldState.h"

namespace {

// Tunes the choice draws from: contact (and the end of a fight) 5-7, combat 14-19.
constexpr int32_t firstContactTune = 5;
constexpr int32_t contactTuneCount = 3;
constexpr int32_t firstCombatTune = 14;
constexpr int32_t combatTuneCount = 6;

// The channel volume of a fade that has `part` (0 to 1) of the music volume left: the level
// goes through a whole byte, as the slider's value does.
float fadeLevel(float part, uint8_t musicVolume) {
  if (!(part > 0.0f))
    part = 0.0f;
  if (part > 1.0f)
    part = 1.0f;
  const auto level = static_cast<int32_t>(part * static_cast<float>(musicVolume));
  return static_cast<float>(level) / 128.0f;
}

} // namespace

void SoundSystem::updateMusic() {
  if (useMusic == 0)
    return;
  SoundOutput& output = soundOutput();
  const float fadeTime = streamFadeDownTime;

  for (MusicSlot* slot : {&streamA, &streamB}) {
    const int32_t channel = slot == &streamA ? musicChannelA : musicChannelB;
    if (!slot->active || slot->fade == 0.0f)
      continue;
    if (slot->fade < 0.0f) {
      slot->fade += frameLength;
      if (slot->fade >= 0.0f || !(fadeTime > 0.0f)) {
        slot->fade = 0.0f;
        output.stop(channel);
        output.destroy(channelResource[channel]);
        channelResource[channel] = nullptr;
        slot->active = false;
      } else {
        output.setVolume(channel, fadeLevel(-slot->fade / fadeTime, musicVolume));
      }
    } else {
      slot->fade -= frameLength;
      if (slot->fade <= 0.0f || !(fadeTime > 0.0f)) {
        slot->fade = 0.0f;
        output.setVolume(channel, fadeLevel(1.0f, musicVolume));
      } else {
        output.setVolume(channel, fadeLevel((fadeTime - slot->fade) / fadeTime, musicVolume));
      }
    }
  }

  for (MusicSlot* slot : {&streamA, &streamB}) {
    const int32_t channel = slot == &streamA ? musicChannelA : musicChannelB;
    if (!slot->active || channelResource[channel] == nullptr ||
        output.status(channel) != channelIdle)
      continue;
    // A tune that runs out while it fades out was already replaced: the tune the other slot
    // fades in stays current.
    const bool replaced = slot->fade < 0.0f;
    output.destroy(channelResource[channel]);
    channelResource[channel] = nullptr;
    *slot = MusicSlot{};
    if (replaced)
      continue;
    contactTune = combatTune = enemyKillTune = friendlyKillTune = scriptTune = ambientTune = false;
    currentTune = -1;
  }

  if (scenario == nullptr || startMusic != 0)
    return;
  scenario->checkAnyoneInCombat();

  // A loss while the tune of the same kind plays is not told twice.
  const bool killTune = enemyKillTune || friendlyKillTune;
  if (enemyKillTune)
    enemyDestroyed = 0;
  if (friendlyKillTune)
    friendlyDestroyed = 0;

  // Starts `tune`; on success the flag alone marks the kind of tune playing.
  auto start = [this](int32_t tune, bool loop, bool& kind) {
    if (playDigitalMusic(tune, loop) != 0)
      return false;
    contactTune = combatTune = enemyKillTune = friendlyKillTune = scriptTune = ambientTune = false;
    kind = true;
    return true;
  };
  auto contact = [&]() {
    if (start(firstContactTune + soundRandomNumber(contactTuneCount), false, contactTune))
      inContact = 0;
  };
  auto combat = [&]() {
    start(firstCombatTune + soundRandomNumber(combatTuneCount), true, combatTune);
  };

  if (currentTune == -1) {
    if (inCombat != 0)
      combat();
    else if (inContact != 0)
      contact();
    else
      start(tuneQuiet, true, ambientTune);
    return;
  }
  if (scriptTune)
    return;
  if (enemyDestroyed != 0 && !killTune) {
    if (start(tuneEnemyKill, false, enemyKillTune))
      enemyDestroyed = 0;
  } else if (friendlyDestroyed != 0 && !killTune) {
    if (start(tuneFriendlyKill, false, friendlyKillTune))
      friendlyDestroyed = 0;
  } else if (inCombat != 0) {
    if (!combatTune && !killTune)
      combat();
  } else if (combatTune) {
    // The fight is over.
    if (InDemo == 0)
      contact();
    else
      start(tuneQuiet, true, ambientTune);
  }
}
