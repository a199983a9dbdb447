// The SDL side of the sound card: one device whose callback mixes the program's mixer.

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/AudioMixer.h"

namespace {

SDL_AudioDeviceID device = 0;
bool dummyOpen = false;
std::string errorText;

// Samples per callback: about 46 ms at 22,050 Hz, short enough for the sound to follow the
// game and long enough not to run dry when the system is busy.
constexpr Uint16 deviceSamples = 1024;

bool dummyDriver() {
  const char* driver = SDL_getenv("SDL_AUDIODRIVER");
  return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

void SDLCALL fillDevice(void*, Uint8* stream, int length) {
  audioMixer().mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length / 4));
}

} // namespace

AudioMixer& audioMixer() {
  // Never destroyed: the audio thread may still run while the program exits.
  static AudioMixer* mixer = new AudioMixer();
  return *mixer;
}

bool openAudioOutput() {
  if (device != 0 || dummyOpen)
    return true;
  errorText.clear();
  if (dummyDriver()) {
    dummyOpen = true;
    return true;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    errorText = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = mixerOutputRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = deviceSamples;
  wanted.callback = fillDevice;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    errorText = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void closeAudioOutput() {
  dummyOpen = false;
  if (device == 0)
    return;
  SDL_CloseAudioDevice(device);
  device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool audioOutputOpen() { return device != 0 || dummyOpen; }

bool audioDeviceAvailable() {
  if (audioOutputOpen() || dummyDriver())
    return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return false;
  // -1 means the driver cannot say; opening will tell.
  const bool any = SDL_GetNumAudioDevices(0) != 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return any;
}

const char* audioErrorText() { return errorText.c_str(); }
