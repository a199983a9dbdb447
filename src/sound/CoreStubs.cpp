// Placeholder until the sound system's core lands.
#include "sound/SoundLayer.h"
#include "sound/SoundSystem.h"

// While this is null, PilotRadio::playMessage refuses a message before it touches the radio heap
// or draws a variant.
SoundSystem* soundSystem = nullptr;
uint32_t soundHeapSize = 0;
int32_t lastRerovId = -1;
int32_t justInCombat = 0;
uint8_t* pilotLogisticsSpeechPtr = nullptr;
int32_t currentPilotSpeech = -1;
uint8_t* noiseData = nullptr;

// Rejects all data without reading it, so null and a size of 0 are fine here.
bool WaveDataOK(const uint8_t*, uint32_t) { return false; }
void installSoundHooks() {}
void removeSoundHooks() {}
SoundSystem::~SoundSystem() = default;
void SoundSystem::init() {}
// Returns 0 without using the name.
int32_t SoundSystem::init(const char*) { return 0; }
// Starts nothing and returns -1, as playRerovSample does, while the stop and status calls return
// 0.
int32_t SoundSystem::playDigitalSample(uint32_t, uint32_t, GameObject*, int32_t, int32_t) {
  return -1;
}
int32_t SoundSystem::stopDigitalSample(uint32_t) { return 0; }
int32_t SoundSystem::isPlayingSample(int32_t) { return 0; }
int32_t SoundSystem::isChannelPlaying(int32_t) { return 0; }
int32_t SoundSystem::playRerovSample(uint32_t) { return -1; }
// Callers get null here and from preloadSoundBite, so they must test the pointer before use.
uint8_t* SoundSystem::loadRerovSample(int32_t) { return nullptr; }
SoundBite* SoundSystem::preloadSoundBite(int32_t) { return nullptr; }
void SoundSystem::playStaticNoise() {}
void SoundSystem::stopStaticNoise() {}
int32_t SoundSystem::playPilotSpeech(const char*, int32_t) { return 0; }
void SoundSystem::update() {}
void SoundSystem::purgeSoundSystem() {}
