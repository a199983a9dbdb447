/*
 * Forwards sound calls to the renderer's gos_ functions and keeps the switch that picks which
 * implementation callers reach. soundOutput() tests one pointer on every call, so a replacement
 * takes effect from the next call. Resources travel as opaque pointers from the create calls
 * through play to destroy.
 */
#include "sound/SoundOutput.h"

#include "sound/renderer/SoundRenderer.h"

namespace {

class RendererOutput final : public SoundOutput {
public:
  void install(int32_t count) override { SoundRendererInstall(count); }
  void* createMemory(const uint8_t* image, size_t size) override {
    void* resource = nullptr;
    // The image goes through the same character pointer that carries a path for streams; the
    // resource type tells the two apart.
    gos_CreateSoundResource(&resource, reinterpret_cast<const char*>(image), SOUNDRESOURCE_MEMORY,
                            0, size);
    return resource;
  }
  void* createStream(const char* path) override {
    void* resource = nullptr;
    gos_CreateSoundResource(&resource, path, SOUNDRESOURCE_STREAM, 0);
    return resource;
  }
  void destroy(void* resource) override {
    if (resource != nullptr)
      gos_DestroySoundResource(resource);
  }
  void play(int32_t channel, void* resource) override { gos_PlayChannel(channel, resource); }
  void stop(int32_t channel) override { gos_StopChannel(channel); }
  int32_t status(int32_t channel) override {
    return static_cast<int32_t>(gos_GetChannelStatus(channel));
  }
  void setVolume(int32_t channel, float volume) override { gos_SetChannelVolume(channel, volume); }
  float volume(int32_t channel) override { return gos_GetChannelVolume(channel); }
  void setPanning(int32_t channel, float panning) override {
    gos_SetChannelPanning(channel, panning);
  }
  void setLooping(int32_t channel, bool on) override { gos_SetChannelLooping(channel, on); }
  void setProperties(int32_t channel, unsigned long bits) override {
    gos_SetChannelProperties(channel, bits);
  }
};

RendererOutput renderer;
// Not owned: replacing it deletes nothing, so an installed object must outlive its use here.
SoundOutput* current = nullptr;

} // namespace

SoundOutput& soundOutput() { return current != nullptr ? *current : renderer; }

SoundOutput* setSoundOutput(SoundOutput* output) {
  // Null when the renderer was in use, so handing the result back restores either case.
  SoundOutput* const previous = current;
  current = output;
  return previous;
}
