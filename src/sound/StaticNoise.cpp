// The burst of radio static at a scenario's start: the radio noise file's static loop, fading
// from its first frame, so it dies away on its own unless the start delay ends first.

#include <memory>
#include <string>

#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "sound/PilotRadio.h"
#include "sound/SoundOutput.h"
#include "sound/SoundSamples.h"
#include "sound/SoundSystem.h"

namespace {

uint32_t noiseDataSize = 0;

} // namespace

void SoundSystem::playStaticNoise() {
  if (useSound == 0 || soundHeap == nullptr)
    return;
  if (PilotRadio::noiseFile == nullptr) {
    std::unique_ptr<PacketFile> file(newPacketFile());
    const std::string path = CDsoundPath + "noise.pak";
    if (file == nullptr || file->open(path.c_str()) != 0)
      return;
    PilotRadio::noiseFile = file.release();
  }
  noiseDataSize = readPacketInto(*PilotRadio::noiseFile, noiseStaticPacket, *soundHeap, noiseData);
  if (noiseDataSize == 0 || !playableImage(noiseData, noiseDataSize))
    return;
  channelStopRequested[noiseChannel] = true;
  playImage(noiseChannel, noiseData, noiseDataSize, radioVolume, true);
}

void SoundSystem::stopStaticNoise() {
  stopDigitalSample(static_cast<uint32_t>(noiseChannel));
  releaseNoiseData();
}

void SoundSystem::releaseNoiseData() {
  if (noiseData != nullptr && soundHeap != nullptr)
    soundHeap->free(noiseData);
  noiseData = nullptr;
  noiseDataSize = 0;
}
