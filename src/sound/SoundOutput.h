#pragma once
// The renderer as the sound system uses it: numbered channels and the resources played on
// them. The program's output goes to the sound renderer; tests install a recording fake.
// Main thread only.

#include <cstddef>
#include <cstdint>

class SoundOutput {
public:
  virtual ~SoundOutput() = default;

  // Makes `count` channels.
  virtual void install(int32_t count) = 0;
  // A resource holding a copy of the WAV image (the caller may free its bytes at once); null
  // when it cannot be made. Callers check the image with WaveDataOK first.
  virtual void* createMemory(const uint8_t* image, size_t size) = 0;
  // A resource streaming the WAV file `path` while it plays; null when it cannot be made.
  virtual void* createStream(const char* path) = 0;
  // Stops it on every channel and frees it; null does nothing.
  virtual void destroy(void* resource) = 0;

  virtual void play(int32_t channel, void* resource) = 0;
  virtual void stop(int32_t channel) = 0;
  // channelPlaying, channelPaused or channelIdle (sound/SoundSystem.h).
  virtual int32_t status(int32_t channel) = 0;
  virtual void setVolume(int32_t channel, float volume) = 0;
  virtual float volume(int32_t channel) = 0;
  virtual void setPanning(int32_t channel, float panning) = 0;
  virtual void setLooping(int32_t channel, bool on) = 0;
  virtual void setProperties(int32_t channel, unsigned long bits) = 0;
};

// The output in use: the sound renderer unless a test installed another.
SoundOutput& soundOutput();
// Installs `output` (null: the renderer again) and answers the one it replaces.
SoundOutput* setSoundOutput(SoundOutput* output);
