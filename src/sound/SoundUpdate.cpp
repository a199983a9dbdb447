// The sound system's frame: what runs over time (speech clean-up, the radio queue, the music,
// the fire loop, the cut-off of unpositioned effects, fades), and the purge at a scenario's
// end.

#include <algorithm>

#include "app/SystemConfig.h"
#include "mission/Scenario.h"
#include "render/Camera.h"
#include "sound/SoundOutput.h"
#include "sound/SoundPlacement.h"
#include "sound/SoundSamples.h"
#include "sound/SoundSystem.h"
#include "world/Fire.h"
#include "world/WorldState.h"

namespace {

// A channel at volume 1.0 takes 64 updates to fade out and one at 0.5 takes 32, so the length of a
// fade in seconds depends on the frame rate.
constexpr float fadeStep = 1.0f / 64.0f;

} // namespace

void SoundSystem::update() {
  // Effects need only sound; the music steps alone need music as well.
  if (useSound == 0)
    return;
  std::fill(std::begin(channelStarted), std::end(channelStarted), false);
  releasePilotSpeech();
  updateRadio();
  if (useMusic != 0)
    updateMusic();
  if (scenario != nullptr) {
    updateFireLoop();
    cutOffDistantEffects();
  }
  // Runs last, so that a stop requested by an earlier step already takes its first step down in
  // this frame.
  fadeChannels();
}

void SoundSystem::updateFireLoop() {
  SoundOutput& output = soundOutput();
  if (somethingOnFire == 0) {
    if (output.status(noiseChannel) == channelPlaying)
      stopDigitalSample(static_cast<uint32_t>(noiseChannel));
    return;
  }
  // The flag is used up here: unless it is set again before the next update, that update takes the
  // branch above and stops the loop.
  somethingOnFire = 0;
  // A loop that is already running is left alone rather than restarted each frame. The static
  // burst of playStaticNoise uses the same channel, so the fire loop also waits while that is
  // playing.
  if (output.status(noiseChannel) == channelPlaying || fireLoopBite >= numBites)
    return;
  SoundBite& bite = soundBiteList[fireLoopBite];
  // Without the fire's sound only this step goes quiet; the rest of the frame still runs.
  if (bite.data == nullptr && preloadSoundBite(static_cast<int32_t>(fireLoopBite)) == nullptr)
    return;
  if (!playableImage(bite.data, bite.size)) {
    output.destroy(channelResource[noiseChannel]);
    channelResource[noiseChannel] = nullptr;
    return;
  }
  // A stop request left from earlier use of the channel would make fadeChannels lower the new
  // loop's volume in this very update.
  channelStopRequested[noiseChannel] = false;
  channelSampleId[noiseChannel] = static_cast<int32_t>(fireLoopBite);
  playImage(noiseChannel, bite.data, bite.size, sfxVolume, true);
}

void SoundSystem::cutOffDistantEffects() {
  if (eye == nullptr)
    return;
  const vector_3d listener = listenerPosition();
  for (int32_t channel = firstUnplacedChannel; channel <= lastUnplacedChannel; ++channel) {
    if (soundOutput().status(channel) != channelPlaying)
      continue;
    const vector_3d& at = channelPosition[channel];
    const double dx = static_cast<double>(listener.x) - at.x;
    const double dy = static_cast<double>(listener.y) - at.y;
    const double reach = maxSoundDistance;
    // Squares are compared to spare a square root, and height is left out. If the reach were 500,
    // offsets of 300 and 400 would give 250000 on both sides, and the sound would be cut off, as
    // the limit itself counts as too far.
    if (dx * dx + dy * dy >= reach * reach)
      stopDigitalSample(static_cast<uint32_t>(channel));
  }
}

void SoundSystem::fadeChannels() {
  SoundOutput& output = soundOutput();
  for (int32_t channel = 0; channel < sampleChannelCount; ++channel) {
    // A channel that has gone quiet by itself loses its stop request and sample id here, so that
    // neither carries over to the next sound on it.
    if (output.status(channel) != channelPlaying) {
      channelStopRequested[channel] = false;
      channelSampleId[channel] = -1;
      continue;
    }
    if (!channelStopRequested[channel])
      continue;
    const float volume = output.volume(channel);
    // The last step goes straight to 0, never below it, and that 0 is what triggers the stop
    // below.
    const float lowered = volume <= fadeStep ? 0.0f : volume - fadeStep;
    output.setVolume(channel, lowered);
    if (lowered <= 0.0f) {
      channelStopRequested[channel] = false;
      output.stop(channel);
      output.destroy(channelResource[channel]);
      channelResource[channel] = nullptr;
    }
  }
}

void SoundSystem::purgeSoundSystem() {
  if (!initialised)
    return;
  purgeMusic();
  purgeRadio();
  SoundOutput& output = soundOutput();
  for (int32_t channel = 0; channel < sampleChannelCount; ++channel) {
    // The channels are stopped and their resources destroyed before the sample memory is given
    // back to the heap further down.
    output.stop(channel);
    output.destroy(channelResource[channel]);
    channelResource[channel] = nullptr;
    channelSampleId[channel] = -1;
    channelStopRequested[channel] = false;
  }
  inCombat = 0;
  inContact = 0;
  friendlyDestroyed = 0;
  enemyDestroyed = 0;
  justInCombat = 0;
  currentTune = -1;
  // The next scenario loads its bites afresh.
  for (uint32_t i = 0; i < numBites; ++i) {
    SoundBite& bite = soundBiteList[i];
    if (bite.data != nullptr)
      soundHeap->free(bite.data);
    // Null marks a bite as not loaded, which is what updateFireLoop tests before it calls
    // preloadSoundBite. The table itself stays.
    bite.data = nullptr;
    bite.size = 0;
  }
  releaseNoiseData();
  if (rerovSample != nullptr)
    soundHeap->free(rerovSample);
  rerovSample = nullptr;
  rerovSampleSize = 0;
  lastRerovId = -1;
}
