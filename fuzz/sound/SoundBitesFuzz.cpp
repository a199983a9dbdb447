// Arbitrary bytes as the packets of the sound bite file and of the announcer's file, played
// through the effect and announcer paths: the bytes are split into packets, some stored raw
// and some compressed, and each is played once. Any crash or sanitizer finding is the fault,
// and so is a sound that reached the output without passing WaveDataOK.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/PacketFile.h"
#include "sound/FuzzSoundOutput.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSystem.h"

namespace {

int abortingSink(uint32_t, const char*) { std::abort(); }
bool deviceThere() { return true; }

constexpr int32_t packets = 6;

const std::string& folder() {
  // Never destroyed: the exit handler that removes the folder still needs its name.
  static const std::string& path = *new std::string([] {
    const std::string made = "/tmp/ironvale-sound-bites-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(made);
    std::string config = "VAReza\n[SoundSetup]\nul sampleRate=22050\nul bitDepth=16\n"
                         "ul channels=1\nul DirectSound=1\nul soundHeapSize=1048576\n"
                         "f MaxSoundDistance=100.0\nul wcSampleRate=1\nul wcBitDepth=1\n"
                         "ul wcChannels=1\n[SoundBites]\nul numBites=6\n";
    for (int32_t i = 0; i < packets; ++i)
      config += "[SoundBite" + std::to_string(i) +
                "]\nul priority=1\nul cache=0\nul soundId=0\nf volume=1.0\n";
    config += "[DigitalMusic]\nl NumDMS=1\nf StreamFadeDownTime=1.0\nul StreamBitDepth=16\n"
              "ul StreamChannels=1\nul DigitalStreamBufferSize=1\nst DMS0=\"NONE\"\n"
              "b DMSLoop0=FALSE\nOVTend\n";
    if (std::FILE* out = std::fopen((made + "/sound.snd").c_str(), "wb")) {
      std::fwrite(config.data(), 1, config.size(), out);
      std::fclose(out);
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return made + "/";
  }());
  return path;
}

// The input cut into `packets` equal pieces (the last takes the rest); odd packets compressed.
bool writePackets(const std::string& path, const uint8_t* data, size_t size) {
  PacketFile file;
  if (file.create(path.c_str()) != 0 || file.reserve(packets) != 0)
    return false;
  size_t at = 0;
  for (int32_t i = 0; i < packets; ++i) {
    const size_t piece = i + 1 == packets ? size - at : size / packets;
    if (piece != 0)
      file.writePacket(i, data + at, static_cast<int32_t>(piece),
                       i % 2 == 0 ? packetRaw : packetLzw);
    at += piece;
  }
  file.close();
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (setFailureSink(abortingSink), setSoundDeviceProbe(deviceThere),
                                 soundPath = CDsoundPath = folder(), true);
  (void)installed;
  if (!writePackets(folder() + "sound.pak", data, size) ||
      !writePackets(folder() + "Rerov.pak", data, size))
    return 0;

  FuzzSoundOutput output;
  useSound = 1;
  useMusic = 1;
  SoundSystem sound;
  if (sound.init("sound") != 0)
    std::abort();
  for (uint32_t i = 0; i < packets; ++i) {
    sound.playDigitalSample(i, 1, nullptr, i % 2, 0);
    sound.playRerovSample(i);
  }
  for (const auto& [resource, bytes] : output.alive)
    if (!WaveDataOK(bytes->data(), static_cast<uint32_t>(bytes->size())))
      std::abort();
  sound.update();
  sound.purgeSoundSystem();
  return 0;
}
