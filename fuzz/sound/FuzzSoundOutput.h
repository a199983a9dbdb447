#pragma once
// A sound output for the fuzz targets: it plays nothing, keeps a copy of each memory image it
// is given (so a resource made from a buffer that was freed shows) and frees what it made.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "sound/SoundOutput.h"
#include "sound/SoundSystem.h"

class FuzzSoundOutput final : public SoundOutput {
public:
  FuzzSoundOutput() { previous = setSoundOutput(this); }
  ~FuzzSoundOutput() override { setSoundOutput(previous); }

  void install(int32_t count) override { status_.assign(static_cast<size_t>(count), channelIdle); }
  void* createMemory(const uint8_t* image, size_t size) override {
    auto copy = std::make_unique<std::vector<uint8_t>>(image, image + size);
    void* raw = copy.get();
    alive[raw] = std::move(copy);
    return raw;
  }
  void* createStream(const char*) override { return nullptr; }
  void destroy(void* resource) override { alive.erase(resource); }
  void play(int32_t channel, void* resource) override {
    if (resource != nullptr && valid(channel))
      status_[static_cast<size_t>(channel)] = channelPlaying;
  }
  void stop(int32_t channel) override {
    if (valid(channel))
      status_[static_cast<size_t>(channel)] = channelIdle;
  }
  int32_t status(int32_t channel) override {
    return valid(channel) ? status_[static_cast<size_t>(channel)] : channelIdle;
  }
  void setVolume(int32_t, float) override {}
  float volume(int32_t) override { return 0.0f; }
  void setPanning(int32_t, float) override {}
  void setLooping(int32_t, bool) override {}
  void setProperties(int32_t, unsigned long) override {}

  std::map<void*, std::unique_ptr<std::vector<uint8_t>>> alive;

private:
  bool valid(int32_t channel) const {
    return channel >= 0 && static_cast<size_t>(channel) < status_.size();
  }
  std::vector<int32_t> status_;
  SoundOutput* previous = nullptr;
};
