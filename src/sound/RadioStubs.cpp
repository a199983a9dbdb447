// Placeholder until the pilot radio lands.
#include "sound/PilotRadio.h"
#include "sound/SoundSystem.h"

RadioMessageInfo PilotRadio::messageInfo[numRadioMessages];
bool PilotRadio::messageInfoLoaded = false;
bool PilotRadio::radioListGo = false;
UserHeap* PilotRadio::radioHeap = nullptr;
PacketFile* PilotRadio::noiseFile = nullptr;

PilotRadio::~PilotRadio() = default;
// Reports failure whatever the arguments, so no radio gets a voice file.
int32_t PilotRadio::init(const char*, uint32_t, const char*) {
  return static_cast<int32_t>(radioNoPacketFile);
}
int32_t PilotRadio::playMessage(int32_t) { return static_cast<int32_t>(radioRefused); }
int32_t PilotRadio::loadMessageInfo() { return -1; }
void PilotRadio::purgeAll() {}
// Hands out no voice object.
RadioVoice* openPilotRadio(const char*, int32_t, const char*) { return nullptr; }

// The refusing answer: a caller that asks first has nothing to queue.
int32_t SoundSystem::checkMessage(VornRider*, uint8_t, uint32_t) { return 0; }
// Answers as a full queue does, without storing or freeing the message.
int32_t SoundSystem::queueRadioMessage(RadioData*) { return static_cast<int32_t>(radioQueueFull); }
void SoundSystem::removeQueuedMessage(int32_t) {}
void SoundSystem::removeCurrentMessage() {}
void SoundSystem::moveFromQueueToPlaying() {}
// With nothing ever queued, there is nothing for the frame update to play or the purge to release.
void SoundSystem::updateRadio() {}
void SoundSystem::purgeRadio() {}
