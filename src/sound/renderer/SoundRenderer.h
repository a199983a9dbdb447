#pragma once
// The sound renderer: numbered channels and opaque sound resources over the program's audio
// mixer (platform/AudioMixer.h). The sound system is its only client; it installs the renderer
// with its channel count, makes resources, and plays them on channels.
//
// Channel calls on a number outside the installed range do nothing (status: idle). Every
// failure the renderer checks is fatal through Fatal with the texts it has always had. The
// channel calls run on the main thread; the cursor thread refills streams through
// serviceSoundStreams under SoundCritSec, which the calls that change a stream take too.

#include <cstddef>
#include <cstdint>

#include "sound/renderer/SoundChannel.h"
#include "sound/renderer/SoundResource.h"

inline constexpr int32_t soundChannelLimit = 35;

struct _srdata {
  int32_t count = 0;
  SoundChannel* channels[soundChannelLimit] = {};
};
extern _srdata g_SRData;
extern bool globalSoundUninstalled;

// Makes `count` channels (at most 35) and opens the sound card; fatal when it cannot be opened.
void SoundRendererInstall(int count);
// Deletes the channels and every resource and closes the sound card; only the first call after
// an install does anything.
void SoundRendererUninstall();
void SoundRendererUpdate();

// Refills every running stream (the cursor thread's eleventh tick, under SoundCritSec).
void serviceSoundStreams();

void gos_SetChannelVolume(int ch, float volume);
float gos_GetChannelVolume(int ch);
void gos_SetChannelPanning(int ch, float panning);
float gos_GetChannelPanning(int ch);
void gos_SetChannelFrequency(int ch, float factor);
float gos_GetChannelFrequency(int ch);
void gos_SetChannelProperties(int ch, unsigned long bits);
unsigned long gos_GetChannelProperties(int ch);
void gos_SetChannelLooping(int ch, bool on);
bool gos_GetChannelLooping(int ch);
int gos_PlayChannel(int ch, void* resource);
void gos_StopChannel(int ch);
void gos_PauseChannel(int ch);
gosEnum_ChannelStatus gos_GetChannelStatus(int ch);
// Kept for callers that fade or place sounds; they change nothing.
void gos_SetChannelVolumeOverTime(int ch, float volume, float seconds);
void gos_SetChannelPanningOverTime(int ch, float panning, float seconds);
void gos_SetChannelFrequencyOverTime(int ch, float factor, float seconds);
void gos_SetChannelPosition(int ch, unsigned long position);
unsigned long gos_GetChannelPosition(int ch);

// Makes a resource from a file name (types 0 and 2) or a WAV image (type 1: `imageSize` bytes,
// 0 for the size its RIFF header gives; the image is copied, so the caller may free it at
// once). *out is the resource, or null when it could not be made (after the fatal report).
void gos_CreateSoundResource(void** out, const char* source, gosEnum_SoundResourceType type,
                             unsigned long flags, size_t imageSize = 0);
// Stops and detaches it on every channel, then frees it.
void gos_DestroySoundResource(void* resource);
// Resources made and not yet destroyed.
int32_t soundResourceCount();
