#pragma once
// One numbered channel of the sound renderer: its settings and the mixer voice (the sound
// card's buffer) that plays the resource attached to it. A static sound is copied into a voice
// of its own size at each play; a stream plays through a four-second ring that the cursor
// thread refills (ServiceBuffer) under SoundCritSec.

#include <atomic>
#include <cstdint>

class SoundResource;

// Channel property bits: which settings the channel's buffers take.
inline constexpr uint32_t channelStatic = 1;
inline constexpr uint32_t channelVolume = 2;
inline constexpr uint32_t channelFrequency = 4;
inline constexpr uint32_t channelPan = 8;

enum gosEnum_ChannelStatus : int32_t {
  CHANNEL_PLAYING = 0,
  CHANNEL_PAUSED = 1,
  CHANNEL_IDLE = 2,
};

class SoundChannel {
public:
  SoundChannel() = default;
  ~SoundChannel();
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  void play(SoundResource* sound);
  void stop();
  void pause();
  gosEnum_ChannelStatus status() const;

  // Sends the stored volume, frequency and panning to the buffer (as its properties allow).
  void applySettings();
  void applyVolume();
  void applyPanning();
  void applyFrequency();

  // Streams.
  void CreateStreamBuffer();
  void PlayStream();
  void StopStream();
  void WriteWaveData(uint32_t bytes);
  // 0 when a refill was already running, else 1.
  int32_t ServiceBuffer();
  void WriteSilence();
  uint8_t GetSilenceData() const;

  void releaseBuffer();

  float volume = 1.0f;
  float panning = 0.0f;
  float frequency = 1.0f;
  uint32_t properties = 0;
  SoundResource* resource = nullptr;
  int32_t buffer = -1; // the mixer voice, or -1
  bool looping = false;
  bool cued = false;
  bool streaming = false;
  bool paused = false;
  std::atomic<int32_t> serviceBusy{0};
  uint32_t writeCursor = 0;
  uint32_t ringMilliseconds = 4000;
  uint32_t ringBytes = 0;
  uint32_t playLength = 0;
  int64_t startTime = 0;
  uint32_t elapsed = 0;
};

// The mixer gain for a channel volume (0 to 1, clamped): -2000 - trunc(-2000 v) hundredths of
// a decibel, -20 dB at 0, which the mixer plays as silence so that a volume of 0 is silent.
int32_t channelVolumeToGain(float volume);
int32_t channelVolumeToCentibels(float volume); // -2000 .. 0, as the renderer has always had
// trunc(p x 10000), clamped to -10000 .. 10000.
int32_t channelPanToCentibels(float panning);
