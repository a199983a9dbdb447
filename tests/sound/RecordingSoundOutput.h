#pragma once
// A sound output that plays nothing and remembers everything: each channel's resource,
// volume, pan, looping and status, the resources alive, and a log of calls in order. A played
// channel stays "playing" until the test ends it with finish(). Installed for the life of the
// object.

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound/SoundOutput.h"
#include "sound/SoundSystem.h"

class RecordingSoundOutput final : public SoundOutput {
public:
  struct Resource {
    bool stream = false;
    std::vector<uint8_t> bytes; // a memory resource's copy
    std::string path;           // a stream's file
  };
  struct Channel {
    Resource* playing = nullptr; // the resource last played
    int32_t status = channelIdle;
    float volume = 1.0f;
    float panning = 0.0f;
    bool looping = false;
    unsigned long properties = 0;
  };

  RecordingSoundOutput() { previous = setSoundOutput(this); }
  ~RecordingSoundOutput() override { setSoundOutput(previous); }

  void install(int32_t count) override {
    channels.assign(static_cast<size_t>(count), Channel{});
    log.push_back("install " + std::to_string(count));
  }
  void* createMemory(const uint8_t* image, size_t size) override {
    auto resource = std::make_unique<Resource>();
    resource->bytes.assign(image, image + size);
    Resource* raw = resource.get();
    alive[raw] = std::move(resource);
    ++made;
    return raw;
  }
  void* createStream(const char* path) override {
    if (refuseStreams)
      return nullptr;
    auto resource = std::make_unique<Resource>();
    resource->stream = true;
    resource->path = path;
    Resource* raw = resource.get();
    alive[raw] = std::move(resource);
    ++made;
    return raw;
  }
  void destroy(void* resource) override {
    auto found = alive.find(static_cast<Resource*>(resource));
    if (found == alive.end())
      return;
    for (Channel& channel : channels)
      if (channel.playing == found->first) {
        channel.playing = nullptr;
        channel.status = channelIdle;
      }
    alive.erase(found);
  }
  void play(int32_t channel, void* resource) override {
    if (Channel* c = at(channel)) {
      c->playing = static_cast<Resource*>(resource);
      c->status = channelPlaying;
      log.push_back("play " + std::to_string(channel));
    }
  }
  void stop(int32_t channel) override {
    if (Channel* c = at(channel)) {
      c->status = channelIdle;
      log.push_back("stop " + std::to_string(channel));
    }
  }
  int32_t status(int32_t channel) override {
    Channel* c = at(channel);
    return c != nullptr ? c->status : channelIdle;
  }
  void setVolume(int32_t channel, float volume) override {
    if (Channel* c = at(channel))
      c->volume = volume;
  }
  float volume(int32_t channel) override {
    Channel* c = at(channel);
    return c != nullptr ? c->volume : 0.0f;
  }
  void setPanning(int32_t channel, float panning) override {
    if (Channel* c = at(channel))
      c->panning = panning;
  }
  void setLooping(int32_t channel, bool on) override {
    if (Channel* c = at(channel))
      c->looping = on;
  }
  void setProperties(int32_t channel, unsigned long bits) override {
    if (Channel* c = at(channel))
      c->properties = bits;
  }

  // The sound on `channel` has run out.
  void finish(int32_t channel) {
    if (Channel* c = at(channel))
      c->status = channelIdle;
  }
  Channel* at(int32_t channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= channels.size())
      return nullptr;
    return &channels[static_cast<size_t>(channel)];
  }
  // The bytes of the memory resource last played on `channel` (empty when none).
  std::vector<uint8_t> playingBytes(int32_t channel) {
    Channel* c = at(channel);
    return c != nullptr && c->playing != nullptr ? c->playing->bytes : std::vector<uint8_t>{};
  }

  std::vector<Channel> channels;
  std::map<Resource*, std::unique_ptr<Resource>> alive;
  std::vector<std::string> log;
  int32_t made = 0;
  bool refuseStreams = false;

private:
  SoundOutput* previous = nullptr;
};
