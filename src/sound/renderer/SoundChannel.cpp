/*
 * Turns a channel's settings and its resource into calls on a mixer voice. Playing takes one of
 * three paths: a paused channel resumes what it holds, a static sound is copied whole into a new
 * voice, and a stream gets a ring that is filled once before it starts and topped up by
 * ServiceBuffer. Settings are kept in the channel and sent on only when there is a voice and the
 * matching property bit is set, so they can be set before a sound is played. Stopping and pausing
 * leave the resource attached; the renderer detaches it when the resource is destroyed.
 */
#include "sound/renderer/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "core/Failure.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "sound/renderer/SoundResource.h"

namespace {

constexpr uint32_t rendererError = static_cast<uint32_t>(-1);
// Below this the frequency factor is taken as this (a rate of 0 or less would stop time).
constexpr float lowestFrequencyFactor = 0.01f;

PcmFormat pcmOf(const WaveFormat& format) {
  return PcmFormat{static_cast<int32_t>(format.samplesPerSec), format.channels,
                   format.bitsPerSample};
}

} // namespace

// NaN is replaced first because clamping would let it through. A volume of 0.25 gives -2000 + 500
// = -1500, and 1 gives 0.
int32_t channelVolumeToCentibels(float volume) {
  const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  return -2000 - static_cast<int32_t>(std::trunc(-2000.0f * v));
}

// Volumes just above 0 are silent too: 0.0004 gives trunc(-0.8) = 0 and so -2000.
int32_t channelVolumeToGain(float volume) {
  const int32_t centibels = channelVolumeToCentibels(volume);
  return centibels <= -2000 ? mixerGainSilence : centibels;
}

int32_t channelPanToCentibels(float panning) {
  const float p = std::isnan(panning) ? 0.0f : std::clamp(panning, -1.0f, 1.0f);
  return static_cast<int32_t>(std::trunc(p * 10000.0f));
}

SoundChannel::~SoundChannel() { releaseBuffer(); }

// Setting the index back to -1 makes a second call harmless and turns the apply methods into
// no-ops until a new voice is made.
void SoundChannel::releaseBuffer() {
  if (buffer >= 0)
    audioMixer().releaseVoice(buffer);
  buffer = -1;
}

void SoundChannel::applyVolume() {
  if (buffer >= 0 && (properties & channelVolume) != 0)
    audioMixer().setGain(buffer, channelVolumeToGain(volume));
}

void SoundChannel::applyPanning() {
  if (buffer >= 0 && (properties & channelPan) != 0)
    audioMixer().setPan(buffer, channelPanToCentibels(panning));
}

void SoundChannel::applyFrequency() {
  if (buffer < 0 || (properties & channelFrequency) == 0 || resource == nullptr)
    return;
  // From the sound's own rate each time, so that factors do not pile up.
  const float factor = std::isnan(frequency) ? 1.0f : std::max(frequency, lowestFrequencyFactor);
  // At a rate of 22050, a factor of 2 gives 44100, while 5 would give 110250 and is held to
  // 100000. A factor of 0 is raised to 0.01 and gives 220.
  const double hertz =
      std::min(static_cast<double>(resource->format.samplesPerSec) * factor, 100000.0);
  audioMixer().setFrequency(buffer, static_cast<int32_t>(hertz));
}

void SoundChannel::applySettings() {
  applyVolume();
  applyFrequency();
  applyPanning();
}

void SoundChannel::play(SoundResource* sound) {
  if (sound == nullptr)
    return;
  AudioMixer& mixer = audioMixer();
  // On a paused channel the argument is only checked for null: the channel resumes the resource it
  // already holds, even if another one was passed.
  if (paused) {
    if (resource != nullptr && resource->type == SOUNDRESOURCE_STREAM) {
      // The paused flag must still be set here, as PlayStream reads it to keep the ring's contents
      // and cursor instead of starting the stream over.
      PlayStream();
    } else {
      paused = false;
      if (buffer >= 0)
        mixer.play(buffer, looping);
    }
    return;
  }
  if (sound->type != SOUNDRESOURCE_STREAM) {
    if (streaming)
      StopStream();
    releaseBuffer();
    // Attached before applySettings runs, because applyFrequency takes the base rate from the
    // resource.
    resource = sound;
    if (!audioOutputOpen()) {
      Fatal(rendererError, "DirectSound isn't initialized!\n");
      return;
    }
    buffer = mixer.createVoice(VoiceKind::Static, pcmOf(sound->format), sound->dataSize);
    if (buffer < 0) {
      Fatal(rendererError, "CreateSoundBuffer failed!");
      return;
    }
    AudioSpans spans;
    mixer.lock(buffer, 0, sound->dataSize, &spans);
    std::copy_n(sound->samples, spans.firstBytes, spans.first);
    mixer.unlock(buffer, spans);
    applySettings();
    mixer.stop(buffer);
    mixer.setPosition(buffer, 0);
    mixer.play(buffer, looping);
    return;
  }
  if (streaming)
    StopStream();
  resource = sound;
  // A cleared cue makes PlayStream fill the new ring from the start of the data.
  cued = false;
  CreateStreamBuffer();
  sound->rewind();
  PlayStream();
}

void SoundChannel::stop() {
  if (resource == nullptr)
    return;
  // Without this, the next play would take the resume branch and ignore the sound it was given.
  paused = false;
  if (resource->type == SOUNDRESOURCE_STREAM) {
    StopStream();
  } else if (buffer >= 0 && audioMixer().playing(buffer)) {
    audioMixer().stop(buffer);
    audioMixer().setPosition(buffer, 0);
  }
}

void SoundChannel::pause() {
  if (resource == nullptr)
    return;
  paused = true;
  if (resource->type == SOUNDRESOURCE_STREAM)
    StopStream();
  else if (buffer >= 0)
    audioMixer().stop(buffer);
}

gosEnum_ChannelStatus SoundChannel::status() const {
  if (resource == nullptr)
    return CHANNEL_IDLE;
  if (paused)
    return CHANNEL_PAUSED;
  // A stream counts as playing for as long as its flag is set, whatever the voice reports; a
  // static sound is judged by its voice.
  if (streaming || (buffer >= 0 && audioMixer().playing(buffer)))
    return CHANNEL_PLAYING;
  return CHANNEL_IDLE;
}

void SoundChannel::CreateStreamBuffer() {
  releaseBuffer();
  const WaveFormat& format = resource->format;
  const uint64_t frameBytes = std::max<uint32_t>(format.frameBytes(), 1);
  // With 22050 Hz, 16-bit mono and 4000 ms this is 4000 x 44100 / 1000 = 176400 bytes, then cut to
  // whole frames.
  uint64_t bytes = uint64_t{ringMilliseconds} * format.bytesPerSecond() / 1000;
  bytes -= bytes % frameBytes;
  bytes = std::max<uint64_t>(bytes, resource->dataSize);
  // Half the 32-bit range is the limit so that play + ringBytes in ServiceBuffer cannot overflow.
  ringBytes = static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX / 2));
  playLength = resource->durationMs;
  writeCursor = 0;
  // A format the mixer cannot play leaves no buffer: the first fill reports it.
  buffer = audioMixer().createVoice(VoiceKind::Ring, pcmOf(format), ringBytes);
  applySettings();
}

void SoundChannel::PlayStream() {
  AudioMixer& mixer = audioMixer();
  if (streaming)
    StopStream();
  if (!cued && !paused) {
    writeCursor = 0;
    resource->rewind();
    mixer.setPosition(buffer, 0);
    // The whole ring is filled before the voice starts, which brings the write cursor round to 0
    // again.
    WriteWaveData(ringBytes);
    cued = true;
  }
  paused = false;
  if (buffer < 0) {
    Fatal(rendererError, "Error, playstream failed\n\r");
    return;
  }
  // A ring always loops, whatever the channel's looping flag says.
  mixer.play(buffer, true);
  startTime = clockMilliseconds();
  streaming = true;
  cued = false;
}

// The ring's data and the write cursor are left as they are, which is what lets a paused stream go
// on from the same place.
void SoundChannel::StopStream() {
  if (buffer >= 0)
    audioMixer().stop(buffer);
  streaming = false;
}

void SoundChannel::WriteWaveData(uint32_t bytes) {
  AudioMixer& mixer = audioMixer();
  AudioSpans spans;
  if (ringBytes == 0 || !mixer.lock(buffer, writeCursor, bytes, &spans)) {
    Fatal(rendererError, "Cannot read wave data!\n");
    return;
  }
  resource->Read(spans.first, static_cast<int32_t>(spans.firstBytes), looping);
  if (spans.second != nullptr)
    resource->Read(spans.second, static_cast<int32_t>(spans.secondBytes), looping);
  // Read pads with silence when the data runs short, so both spans are always full and the cursor
  // can move by their whole length.
  writeCursor = (writeCursor + spans.firstBytes + spans.secondBytes) % ringBytes;
  mixer.unlock(buffer, spans);
}

int32_t SoundChannel::ServiceBuffer() {
  // Only one refill runs at a time; a second caller leaves at once instead of moving the write
  // cursor under the first. The resource is used unchecked below, so the caller must have tested
  // it, as serviceSoundStreams does.
  if (serviceBusy.exchange(1) != 0)
    return 0;
  AudioMixer& mixer = audioMixer();
  // Time is counted in frames played, so a paused or starved device does not end a stream
  // early.
  const uint64_t rate = std::max<uint32_t>(resource->format.samplesPerSec, 1);
  elapsed = static_cast<uint32_t>(
      std::min<uint64_t>(mixer.framesPlayed(buffer) * 1000 / rate, UINT32_MAX));
  if (ringBytes != 0) {
    const uint32_t play = mixer.playCursor(buffer) % ringBytes;
    // The bytes already played and free to overwrite. In a ring of 176400 with the write cursor at
    // 170000 and the play cursor at 10000, this is 16400, which runs past the ring's end and on
    // from its start. Equal cursors mean a full ring, not an empty one.
    const uint32_t space = (play + ringBytes - writeCursor) % ringBytes;
    if (space != 0)
      WriteWaveData(space);
  }
  // The ring voice loops without end, so a stream is ended by its played time; until then the ring
  // holds silence after the last of the data.
  if (elapsed >= playLength && !looping)
    StopStream();
  serviceBusy = 0;
  return 1;
}

// Silence is 0 in signed 16-bit samples, but the midpoint 0x80 in unsigned 8-bit ones.
uint8_t SoundChannel::GetSilenceData() const {
  if (resource == nullptr || resource->format.bitsPerSample == 16)
    return 0;
  if (resource->format.bitsPerSample == 8)
    return 0x80;
  Fatal(rendererError, "Unsupported BitsPerSample");
  return 0;
}

void SoundChannel::WriteSilence() {
  AudioSpans spans;
  if (!audioMixer().lock(buffer, 0, ringBytes, &spans)) {
    Fatal(rendererError, "Error, unable to lock sound buffer\n\r");
    return;
  }
  const uint8_t silence = GetSilenceData();
  std::fill_n(spans.first, spans.firstBytes, silence);
  audioMixer().unlock(buffer, spans);
}
