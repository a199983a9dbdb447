#pragma once
// The game's sound output: a software mixer of numbered voices into 22,050 Hz signed 16-bit
// stereo, shaped after what the sound renderer expects of its sound card. A voice is one of:
//  - a static buffer of PCM samples (8-bit unsigned or 16-bit signed, mono or stereo, 4 to
//    48 kHz), played once or looped;
//  - a ring: the same, always looped, written while it plays through lock and unlock, with a
//    play cursor to know how far playing has come;
//  - a push stream: frames of 16-bit stereo at the mixer's rate queued by the caller (movie
//    sound); running dry plays silence.
// Each voice has a gain and a pan in hundredths of a decibel (amplitude 10^(cB / 2000)), a
// frequency (source frames a second, resampled linearly) and a play state.
//
// mix() runs on the audio device's thread and takes only the mixer's own short lock; every
// other call may come from any thread. Lock hands out memory of the voice's own that the mixer
// never reads; unlock copies it into the buffer under the lock, so the audio thread never sees
// a half-written span. Tests call mix() directly.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

inline constexpr int32_t mixerOutputRate = 22050;
inline constexpr int32_t mixerVoiceLimit = 40; // 35 sound channels and room for movies

// Gains and pans in hundredths of a decibel: 0 is full, -10000 (or lower) is silence.
inline constexpr int32_t mixerGainFull = 0;
inline constexpr int32_t mixerGainSilence = -10000;
inline constexpr int32_t mixerPanLimit = 10000;
inline constexpr int32_t mixerFrequencyLow = 100;
inline constexpr int32_t mixerFrequencyHigh = 100000;

struct PcmFormat {
  int32_t rate = mixerOutputRate; // frames a second
  int32_t channels = 2;           // 1 or 2
  int32_t bits = 16;              // 8 (unsigned, 0x80 is silence) or 16 (signed)
  int32_t frameBytes() const { return channels * bits / 8; }
  // What the mixer can play: 8 or 16 bits, one or two channels, 4 to 48 kHz.
  bool playable() const;
};

enum class VoiceKind { Static, Ring, Push };

// The one or two spans a lock gives out: the second is used when the range wraps past the end
// of a ring.
struct AudioSpans {
  uint8_t* first = nullptr;
  uint32_t firstBytes = 0;
  uint8_t* second = nullptr;
  uint32_t secondBytes = 0;
};

// Amplitude of a gain in hundredths of a decibel; 0 for mixerGainSilence and below.
double mixerAmplitude(int32_t centibels);

class AudioMixer {
public:
  explicit AudioMixer(int32_t outputRate = mixerOutputRate);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // A new voice of `bytes` bytes (cut to whole frames; ignored for Push, whose format must be
  // 16-bit stereo) filled with silence; -1 when the format is not playable, the size is 0 or
  // every voice is taken.
  int32_t createVoice(VoiceKind kind, const PcmFormat& format, uint32_t bytes = 0);
  void releaseVoice(int32_t voice);

  // Static and ring voices: spans covering `bytes` bytes from `offset` (both taken modulo the
  // size; a lock of the whole buffer or more gives the whole buffer). False for no such voice.
  bool lock(int32_t voice, uint32_t offset, uint32_t bytes, AudioSpans* spans);
  void unlock(int32_t voice, const AudioSpans& spans);

  // Push voices: queues whole frames of interleaved 16-bit stereo.
  void push(int32_t voice, const int16_t* frames, uint32_t frameCount);
  // Frames queued and not yet played.
  uint32_t queuedFrames(int32_t voice) const;

  void play(int32_t voice, bool looped);
  void stop(int32_t voice); // keeps the position, so play resumes
  void setPosition(int32_t voice, uint32_t byteOffset);
  bool playing(int32_t voice) const;
  // Byte offset of the next frame to play (static and ring voices).
  uint32_t playCursor(int32_t voice) const;
  // Source frames played since the voice was made or last positioned.
  uint64_t framesPlayed(int32_t voice) const;

  void setGain(int32_t voice, int32_t centibels);  // clamped to -10000..0
  void setPan(int32_t voice, int32_t centibels);   // clamped to -10000..10000
  void setFrequency(int32_t voice, int32_t hertz); // clamped to 100..100000
  int32_t frequency(int32_t voice) const;
  const PcmFormat* format(int32_t voice) const;

  // Mixes `frames` frames of 16-bit stereo into `out`, advancing every playing voice.
  void mix(int16_t* out, uint32_t frames);

  int32_t outputRate() const { return outputRate_; }

private:
  struct Voice;
  Voice* find(int32_t voice) const;

  const int32_t outputRate_;
  mutable std::mutex lock_;
  std::unique_ptr<Voice> voices_[mixerVoiceLimit];
  std::vector<int32_t> sums_;
};

// The sound card: one output of the program's mixer. The SDL side opens one audio device at
// 22,050 Hz, 16-bit stereo, and has SDL's audio thread call mix(). Under SDL's "dummy" audio
// driver (tests, headless runs) nothing pulls: tests mix by hand.

// The program's one mixer (made on first use, never destroyed).
AudioMixer& audioMixer();

// Opens the audio device on the main thread; true when output runs (or the dummy driver is
// in use). A second open while open does nothing.
bool openAudioOutput();
void closeAudioOutput();
bool audioOutputOpen();
// Whether a sound device can be opened at all.
bool audioDeviceAvailable();
// SDL's reason for the last failure of openAudioOutput.
const char* audioErrorText();
