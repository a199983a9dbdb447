// The logistics screens' pilot voice: one speech at a time on the radio channel, loaded into
// the logistics heap.

#include <memory>
#include <string>

#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "mission/MissionHooks.h"
#include "sound/SoundOutput.h"
#include "sound/SoundSamples.h"
#include "sound/SoundSystem.h"

namespace {

// The heap the loaded speech came from: a logistics phase that ended took it along.
UserHeap* speechHeap = nullptr;

UserHeap* logisticsHeap() {
  return missionHooks.logisticsHeap != nullptr ? missionHooks.logisticsHeap() : nullptr;
}

} // namespace

int32_t SoundSystem::playPilotSpeech(const char* name, int32_t packet) {
  UserHeap* heap = logisticsHeap();
  if (useSound == 0 || heap == nullptr)
    return 0;
  // The file is closed on every way out.
  std::unique_ptr<PacketFile> file(newPacketFile());
  if (file == nullptr)
    return 2;
  const std::string path = CDsoundPath + name + ".pak";
  int32_t result = file->open(path.c_str());
  if (result == 0)
    result = file->seekPacket(packet);
  if (result != 0 || pilotLogisticsSpeechPtr != nullptr)
    return result;

  const int32_t size = file->getPacketSize();
  if (size <= 0)
    return 0;
  uint8_t* speech = static_cast<uint8_t*>(heap->malloc(static_cast<uint32_t>(size)));
  if (speech == nullptr)
    return 1;
  SoundOutput& output = soundOutput();
  output.destroy(channelResource[radioChannel]);
  channelResource[radioChannel] = nullptr;
  const int32_t read = file->readPacket(packet, speech);
  if (read <= 0 || !playableImage(speech, static_cast<uint32_t>(read))) {
    heap->free(speech);
    return 0;
  }
  pilotLogisticsSpeechPtr = speech;
  speechHeap = heap;
  channelStopRequested[radioChannel] = false;
  playImage(radioChannel, speech, static_cast<uint32_t>(read), radioVolume, false);
  currentPilotSpeech = packet;
  return 0;
}

void SoundSystem::releasePilotSpeech() {
  if (pilotLogisticsSpeechPtr == nullptr)
    return;
  UserHeap* heap = logisticsHeap();
  if (heap != speechHeap) {
    // The logistics heap it came from is gone, and the speech with it.
    pilotLogisticsSpeechPtr = nullptr;
    speechHeap = nullptr;
    return;
  }
  if (heap == nullptr || isChannelPlaying(radioChannel) != 0)
    return;
  soundOutput().destroy(channelResource[radioChannel]);
  channelResource[radioChannel] = nullptr;
  heap->free(pilotLogisticsSpeechPtr);
  pilotLogisticsSpeechPtr = nullptr;
  speechHeap = nullptr;
}
