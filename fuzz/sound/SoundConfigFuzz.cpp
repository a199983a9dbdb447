// Reads arbitrary bytes as the sound configuration "sound.snd" beside small, valid sample and
// announcer packet files. A missing block or key is meant to end the program through Assert,
// so the failure sink throws and the throw is caught; any crash, leak or sanitizer finding is
// the fault, and so is a bite table that does not hold the count it claims.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/PacketFile.h"
#include "sound/FuzzSoundOutput.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSystem.h"

namespace {

struct Stop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwingSink(uint32_t, const char* line) { throw Stop(line); }
bool deviceThere() { return true; }

// A packet file of two tiny packets, good enough to open.
void writePackets(const std::string& path) {
  static const uint8_t wave[] = {'R', 'I', 'F',  'F',  36,  0,   0,    0,    'W', 'A', 'V',
                                 'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                 1,   0,   0x22, 0x56, 0,   0,   0x22, 0x56, 0,   0,   1,
                                 0,   8,   0,    'd',  'a', 't', 'a',  0,    0,   0,   0};
  PacketFile file;
  if (file.create(path.c_str()) != 0)
    return;
  file.reserve(2);
  file.writePacket(0, wave, sizeof(wave), packetRaw);
  file.writePacket(1, wave, sizeof(wave), packetRaw);
  file.close();
}

const std::string& folder() {
  // Never destroyed: the exit handler that removes the folder still needs its name.
  static const std::string& path = *new std::string([] {
    const std::string made = "/tmp/ironvale-sound-config-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(made);
    writePackets(made + "/sound.pak");
    writePackets(made + "/Rerov.pak");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return made + "/";
  }());
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (setFailureSink(throwingSink), setSoundDeviceProbe(deviceThere),
                                 soundPath = CDsoundPath = folder(), true);
  (void)installed;
  std::FILE* out = std::fopen((folder() + "sound.snd").c_str(), "wb");
  if (out == nullptr)
    return 0;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) != 0 || !whole)
    return 0;

  FuzzSoundOutput output;
  useSound = 1;
  useMusic = 1;
  SoundSystem sound;
  try {
    sound.init("sound");
  } catch (const Stop&) {
  }
  // Whatever was read, the table holds every bite it counts.
  for (uint32_t i = 0; i < sound.numBites; ++i)
    if (sound.soundBiteList[i].size != 0 && sound.soundBiteList[i].data == nullptr)
      std::abort();
  if (sound.initialised)
    sound.playDigitalSample(1, 1, nullptr, 0, 0);
  return 0;
}
