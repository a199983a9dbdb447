// Arbitrary bytes as a pilot's voice packet file: the radio opens it (or refuses), says every
// message type and plays the queue out on an output that finishes each piece at once; the
// purge then frees it all. Nothing may read outside the bytes or reach the renderer unchecked.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ai/Radio.h"
#include "ai/VornRider.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "sound/PilotRadio.h"
#include "sound/SoundOutput.h"
#include "sound/SoundRandom.h"
#include "sound/SoundSystem.h"
#include "sound/renderer/WaveFormat.h"
#include "world/WorldState.h"

namespace {

// Plays nothing; a played channel runs until the next status question.
class FinishingOutput final : public SoundOutput {
public:
  void install(int32_t) override {}
  void* createMemory(const uint8_t* image, size_t size) override {
    WaveImageLayout layout;
    if (readWaveImage(image, size, &layout) != nullptr)
      std::abort(); // the renderer would end the program on it
    return new std::vector<uint8_t>(image, image + size);
  }
  void* createStream(const char*) override { return nullptr; }
  void destroy(void* resource) override { delete static_cast<std::vector<uint8_t>*>(resource); }
  void play(int32_t, void*) override { playing = true; }
  void stop(int32_t) override { playing = false; }
  int32_t status(int32_t) override {
    const bool was = playing;
    playing = false;
    return was ? channelPlaying : channelIdle;
  }
  void setVolume(int32_t, float) override {}
  float volume(int32_t) override { return 1.0f; }
  void setPanning(int32_t, float) override {}
  void setLooping(int32_t, bool) override {}
  void setProperties(int32_t, unsigned long) override {}

  bool playing = false;
};

std::vector<uint8_t> click() {
  return {'R', 'I', 'F', 'F', 38,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
          16,  0,   0,   0,   1,   0,   1,   0,   0x22, 0x56, 0,   0,   0x22, 0x56, 0,   0,
          1,   0,   8,   0,   'd', 'a', 't', 'a', 2,    0,    0,   0,   128,  128};
}

// The folder with the table and the noise file, made once; never destroyed: the exit handler
// that removes the folder still needs its name.
const std::string& folder() {
  static const std::string& path = *new std::string([] {
    const std::string made = "/tmp/ironvale-voicepack-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(made);
    std::ofstream table(made + "radio.csv", std::ios::binary);
    table << "Message,Priority,Seconds,Movie,Variants,C0,C1,C2,Noise,Packet\r\n";
    for (int32_t type = 0; type < numRadioMessages; ++type)
      table << "M" << type << "," << (type % 5) + 1 << ",0,x," << (type % 3) + 1 << ",40,30,30,y,"
            << type % 12 << "\r\n";
    table.close();
    PacketFile noise;
    noise.create((made + "noise.pak").c_str());
    noise.reserve(3);
    const std::vector<uint8_t> wave = click();
    for (int32_t p = 0; p < 3; ++p)
      noise.writePacket(p, wave.data(), static_cast<int32_t>(wave.size()), packetRaw);
    noise.close();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return made;
  }());
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FinishingOutput output;
  static SoundSystem sound;
  soundPath = CDsoundPath = moviePath = folder();
  useSound = 1;
  soundSystem = &sound;
  setSoundOutput(&output);
  setRadioVoiceOpener(openPilotRadio);
  seedSoundRandom(static_cast<uint32_t>(size));
  {
    std::ofstream pack(folder() + "voice.pak", std::ios::binary | std::ios::trunc);
    pack.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  VornRider pilot;
  pilot.radio = new Radio;
  pilot.radio->setOwner(&pilot);
  if (pilot.radio->init("voice", radioBufferSize, "face") == 0) {
    for (int32_t type = 0; type < numRadioMessages; ++type) {
      pilot.lastRadioHandle = pilot.radio->playMessage(type);
      ++turn;
      for (int32_t step = 0; step < 4; ++step)
        sound.updateRadio();
    }
    for (int32_t step = 0; step < 64; ++step)
      sound.updateRadio();
  }
  sound.purgeRadio();
  return 0;
}
