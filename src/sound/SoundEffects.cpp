// Effects on the channel plan, placed and panned around the camera, and the announcer.

#include "app/SystemConfig.h"
#include "sound/SoundOutput.h"
#include "sound/SoundPlacement.h"
#include "sound/SoundSamples.h"
#include "sound/SoundSystem.h"
#include "world/GameObject.h"

// The second argument, a priority to the callers, has no effect here.
int32_t SoundSystem::playDigitalSample(uint32_t id, uint32_t, GameObject* source,
                                       int32_t unpositioned, int32_t far) {
  return startEffect(id, source, unpositioned, far, false);
}

int32_t SoundSystem::playLoopingSample(uint32_t id, GameObject* source) {
  return startEffect(id, source, 0, 0, true);
}

// Answers the channel used, or -1 when the effect is refused. The refusals come before any channel
// state is changed, so a refused effect leaves the channels as they were.
int32_t SoundSystem::startEffect(uint32_t id, GameObject* source, int32_t unpositioned, int32_t far,
                                 bool looping) {
  // Goes by the ids recorded in channelSampleId, not by the output's status: an id still recorded
  // on a sample channel blocks a second start.
  if (useSound == 0 || id >= numBites || isPlayingSample(static_cast<int32_t>(id)) != 0)
    return -1;

  const vector_3d listener = listenerPosition();
  // With no source, or an unpositioned one, the sound sits at the listener itself. Otherwise the
  // source's x and y count and its height is replaced by 0.
  vector_3d at = listener;
  if (source != nullptr && unpositioned == 0) {
    const vector_3d position = source->getPosition();
    at = vector_3d{position.x, position.y, 0.0f};
  }
  // The far flag stretches the hearing distance fifteenfold.
  if (!withinHearing(listener, at, maxSoundDistance * (far != 0 ? 15.0f : 1.0f)))
    return -1;

  SoundBite& bite = soundBiteList[id];
  // A bite is loaded on its first use and kept in its table entry for later ones.
  if (bite.data == nullptr && preloadSoundBite(static_cast<int32_t>(id)) == nullptr)
    return -1;

  SoundOutput& output = soundOutput();
  const int32_t first = unpositioned != 0 ? firstUnplacedChannel : firstEffectChannel;
  const int32_t last = unpositioned != 0 ? lastUnplacedChannel : lastEffectChannel;
  int32_t channel = -1;
  for (int32_t candidate = first; candidate <= last && channel < 0; ++candidate) {
    if (output.status(candidate) == channelPlaying) {
      if (channelSampleId[candidate] == static_cast<int32_t>(id))
        return -1;
      continue;
    }
    // An idle channel is not enough: one whose channelStarted flag is still set is passed over as
    // well.
    if (!channelStarted[candidate])
      channel = candidate;
  }
  if (channel < 0)
    return -1;

  channelStarted[channel] = true;
  channelPosition[channel] = at;
  channelStopRequested[channel] = false;

  const int32_t pan = panValue(listener, at);
  // A pan of 64 is the centre: 64 gives 0.0, 32 gives -0.25 and 96 gives 0.25.
  output.setPanning(channel, static_cast<float>(pan - 64) / 128.0f);
  output.setVolume(channel, channelVolume(volumeLevel(sfxVolume) * bite.volume));

  channelSampleId[channel] = static_cast<int32_t>(id);
  output.destroy(channelResource[channel]);
  channelResource[channel] = nullptr;
  // An image that cannot be played must not reach the output. The channel stays claimed and its
  // number is still returned, but nothing sounds.
  if (playableImage(bite.data, bite.size)) {
    channelResource[channel] = output.createMemory(bite.data, bite.size);
    output.setLooping(channel, looping);
    output.play(channel, channelResource[channel]);
  }
  return channel;
}

// Does not silence the channel itself: it raises the stop request and answers the status found
// beforehand. A handle of -1 from a refused start arrives as 4294967295, fails the range check and
// gets channelIdle.
int32_t SoundSystem::stopDigitalSample(uint32_t channel) {
  if (useSound == 0)
    return 0;
  if (channel >= static_cast<uint32_t>(soundChannelCount))
    return channelIdle;
  SoundOutput& output = soundOutput();
  const int32_t status = output.status(static_cast<int32_t>(channel));
  // The music channels have fades of their own.
  if (status == channelPlaying && channel < static_cast<uint32_t>(sampleChannelCount)) {
    channelStopRequested[channel] = true;
    // Forgetting the id lets the same bite start again on another channel while this one is still
    // stopping.
    channelSampleId[channel] = -1;
  }
  return status;
}

int32_t SoundSystem::isPlayingSample(int32_t id) {
  for (int32_t channel = 0; channel < sampleChannelCount; ++channel)
    if (channelSampleId[channel] == id)
      return 1;
  return 0;
}

// Channel numbers outside 0 to musicChannelA answer 0 without asking the output.
int32_t SoundSystem::isChannelPlaying(int32_t channel) {
  if (channel < 0 || channel > musicChannelA)
    return 0;
  return soundOutput().status(channel) == channelPlaying ? 1 : 0;
}

uint8_t* SoundSystem::loadRerovSample(int32_t n) {
  if (rerovDataFile == nullptr || soundHeap == nullptr)
    return nullptr;
  rerovSampleSize = readPacketInto(*rerovDataFile, n, *soundHeap, rerovSample);
  if (rerovSampleSize == 0)
    return nullptr;
  // Recorded only after a successful read, so a failed load keeps the previous number.
  lastRerovId = n;
  return rerovSample;
}

int32_t SoundSystem::playRerovSample(uint32_t n) {
  if (useSound == 0 || n >= static_cast<uint32_t>(announcerBiteCount))
    return -1;
  // The line is read from the file anew on each call, into the one rerovSample buffer.
  if (loadRerovSample(static_cast<int32_t>(n)) == nullptr ||
      !playableImage(rerovSample, rerovSampleSize))
    return -1;
  channelStopRequested[announcerChannel] = false;
  // Recorded as the bite's number too: while the line plays, sound bite n stays silent.
  channelSampleId[announcerChannel] = static_cast<int32_t>(n);
  playImage(announcerChannel, rerovSample, rerovSampleSize, radioVolume, false);
  return announcerChannel;
}

// Replaces the channel's resource and plays the image centred. Neither the channel number nor the
// image is checked here, so callers pass a valid channel and an image that playableImage or
// readWaveImage has accepted. If no resource can be made, the channel is left without one.
void SoundSystem::playImage(int32_t channel, const uint8_t* image, uint32_t size, uint8_t volume,
                            bool looping) {
  SoundOutput& output = soundOutput();
  output.destroy(channelResource[channel]);
  channelResource[channel] = output.createMemory(image, size);
  output.setPanning(channel, 0.0f);
  output.setVolume(channel, volumeLevel(volume));
  output.setLooping(channel, looping);
  if (channelResource[channel] != nullptr)
    output.play(channel, channelResource[channel]);
}

SoundBite* SoundSystem::preloadSoundBite(int32_t i) {
  if (i < 0 || static_cast<uint32_t>(i) >= numBites || soundDataFile == nullptr ||
      soundHeap == nullptr)
    return nullptr;
  SoundBite& bite = soundBiteList[i];
  // A size of 0 means the read failed, and the null answer makes startEffect refuse the effect.
  bite.size = readPacketInto(*soundDataFile, i, *soundHeap, bite.data);
  return bite.size != 0 ? &bite : nullptr;
}
