/*
 * Holds the table of numbered channels and the list of live resources, and passes each call on to
 * the channel its number selects. Setters store a value and send it to the voice at once where
 * there is one; getters return the stored value. Playing, stopping, pausing and destroying take
 * the sound lock, because the cursor thread walks the same table to refill streams. Install has to
 * come first, and a resource is detached from every channel before it is freed.
 */
#include "sound/renderer/SoundRenderer.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Failure.h"
#include "gui/MouseCursor.h"
#include "platform/AudioMixer.h"
#include "platform/Locks.h"

_srdata g_SRData;
bool globalSoundUninstalled = false;

namespace {

constexpr uint32_t rendererError = static_cast<uint32_t>(-1);

// Every resource made and not yet destroyed (the list only holds them; the program's end frees
// nothing but the list itself).
std::vector<SoundResource*>& soundResources() {
  static std::vector<SoundResource*> list;
  return list;
}

// Before an install and after an uninstall the count is 0, so every number gives null and the
// callers fall back to doing nothing or to a default.
SoundChannel* channel(int ch) {
  if (ch < 0 || ch >= g_SRData.count)
    return nullptr;
  return g_SRData.channels[ch];
}

} // namespace

void SoundRendererInstall(int count) {
  // A second install starts over rather than losing the first one's channels.
  if (g_SRData.count > 0)
    SoundRendererUninstall();
  std::lock_guard<std::recursive_mutex> hold(SoundCritSec());
  g_SRData = {};
  globalSoundUninstalled = false;
  // On failure the count stays 0, so later channel calls find no channel.
  if (!openAudioOutput()) {
    Fatal(rendererError, "DirectSound was unable to initialize itself.\nShutdown any other "
                         "sound-producing application.");
    return;
  }
  // A request for 40 channels gives 35, and a negative one gives none.
  g_SRData.count = std::clamp(count, 0, soundChannelLimit);
  for (int32_t i = 0; i < g_SRData.count; ++i)
    g_SRData.channels[i] = new SoundChannel;
  // Hooked up last, once the table is complete, so that the cursor thread never meets a half-built
  // one.
  cursorHooks.serviceSoundStreams = serviceSoundStreams;
}

void SoundRendererUninstall() {
  if (globalSoundUninstalled)
    return;
  globalSoundUninstalled = true;
  // The hook is cleared before the lock is taken: no new refill starts through it, and the lock
  // then waits for one that is still running.
  cursorHooks.serviceSoundStreams = nullptr;
  std::lock_guard<std::recursive_mutex> hold(SoundCritSec());
  // Channels go before resources and before the output is closed, since deleting a channel gives
  // its voice back to the mixer and a channel points at its resource.
  for (int32_t i = 0; i < g_SRData.count; ++i) {
    delete g_SRData.channels[i];
    g_SRData.channels[i] = nullptr;
  }
  g_SRData.count = 0;
  std::vector<SoundResource*> resources;
  // The swap empties the shared list before anything is deleted, so it never holds a pointer to a
  // freed resource.
  resources.swap(soundResources());
  for (SoundResource* resource : resources)
    delete resource;
  closeAudioOutput();
}

void SoundRendererUpdate() {}

void serviceSoundStreams() {
  for (int32_t i = 0; i < g_SRData.count; ++i) {
    SoundChannel* c = g_SRData.channels[i];
    // A paused or stopped stream has its streaming flag cleared and is passed over, so its ring
    // stays as it was.
    if (c != nullptr && c->resource != nullptr && c->resource->type == SOUNDRESOURCE_STREAM &&
        c->streaming)
      c->ServiceBuffer();
  }
}

void gos_SetChannelVolume(int ch, float volume) {
  if (SoundChannel* c = channel(ch)) {
    // Stored as given, without clamping: after 1.5 the getter returns 1.5, while the mixer is sent
    // the gain for 1.
    c->volume = volume;
    c->applyVolume();
  }
}

float gos_GetChannelVolume(int ch) {
  SoundChannel* c = channel(ch);
  return c != nullptr ? c->volume : 0.0f;
}

void gos_SetChannelPanning(int ch, float panning) {
  if (SoundChannel* c = channel(ch)) {
    c->panning = panning;
    c->applyPanning();
  }
}

float gos_GetChannelPanning(int ch) {
  SoundChannel* c = channel(ch);
  return c != nullptr ? c->panning : 0.0f;
}

void gos_SetChannelFrequency(int ch, float factor) {
  if (SoundChannel* c = channel(ch)) {
    c->frequency = factor;
    c->applyFrequency();
  }
}

float gos_GetChannelFrequency(int ch) {
  SoundChannel* c = channel(ch);
  return c != nullptr ? c->frequency : 0.0f;
}

// The bits are only stored. They take effect the next time a setting is applied, so set them
// before the volume, panning or frequency they are to let through.
void gos_SetChannelProperties(int ch, unsigned long bits) {
  if (SoundChannel* c = channel(ch))
    c->properties = static_cast<uint32_t>(bits);
}

unsigned long gos_GetChannelProperties(int ch) {
  SoundChannel* c = channel(ch);
  return c != nullptr ? c->properties : 0;
}

// A static voice is given the flag when it starts, but a stream reads it at each refill. Clearing
// it on a stream that has already run past its play length stops that stream at the next refill.
void gos_SetChannelLooping(int ch, bool on) {
  if (SoundChannel* c = channel(ch))
    c->looping = on;
}

bool gos_GetChannelLooping(int ch) {
  SoundChannel* c = channel(ch);
  return c != nullptr && c->looping;
}

// Returns 0 on every path, so the result does not tell whether anything was played.
int gos_PlayChannel(int ch, void* resource) {
  SoundChannel* c = channel(ch);
  if (c == nullptr || resource == nullptr)
    return 0;
  std::lock_guard<std::recursive_mutex> hold(SoundCritSec());
  c->play(static_cast<SoundResource*>(resource));
  return 0;
}

void gos_StopChannel(int ch) {
  if (SoundChannel* c = channel(ch)) {
    std::lock_guard<std::recursive_mutex> hold(SoundCritSec());
    c->stop();
  }
}

void gos_PauseChannel(int ch) {
  if (SoundChannel* c = channel(ch)) {
    std::lock_guard<std::recursive_mutex> hold(SoundCritSec());
    c->pause();
  }
}

gosEnum_ChannelStatus gos_GetChannelStatus(int ch) {
  SoundChannel* c = channel(ch);
  return c != nullptr ? c->status() : CHANNEL_IDLE;
}

void gos_SetChannelVolumeOverTime(int, float, float) {}
void gos_SetChannelPanningOverTime(int, float, float) {}
void gos_SetChannelFrequencyOverTime(int, float, float) {}
void gos_SetChannelPosition(int, unsigned long) {}
unsigned long gos_GetChannelPosition(int) { return 0; }

void gos_CreateSoundResource(void** out, const char* source, gosEnum_SoundResourceType type,
                             unsigned long flags, size_t imageSize) {
  *out = nullptr;
  auto made = std::make_unique<SoundResource>();
  made->flags = static_cast<uint32_t>(flags);
  const std::string error = made->load(source, type, imageSize);
  if (!error.empty()) {
    Fatal(rendererError, error.c_str());
    return;
  }
  // Listed while the unique pointer still owns it, so that the resource is not leaked if the list
  // fails to grow.
  soundResources().push_back(made.get());
  *out = made.release();
}

void gos_DestroySoundResource(void* resource) {
  if (resource == nullptr)
    return;
  std::lock_guard<std::recursive_mutex> hold(SoundCritSec());
  auto* sound = static_cast<SoundResource*>(resource);
  // One resource may be attached to several channels, so all are searched; a channel left pointing
  // at it would use freed memory at its next call.
  for (int32_t i = 0; i < g_SRData.count; ++i) {
    SoundChannel* c = g_SRData.channels[i];
    if (c != nullptr && c->resource == sound) {
      c->stop();
      c->releaseBuffer();
      c->resource = nullptr;
      c->paused = false;
    }
  }
  std::vector<SoundResource*>& list = soundResources();
  // Only a pointer still in the list is deleted, so destroying the same one twice, or after an
  // uninstall, frees nothing again.
  const auto found = std::find(list.begin(), list.end(), sound);
  if (found == list.end())
    return;
  list.erase(found);
  delete sound;
}

int32_t soundResourceCount() { return static_cast<int32_t>(soundResources().size()); }
