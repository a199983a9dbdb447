/*
 * Turns lists of configuration lines and marked waves into files in a temporary folder and starts
 * a sound system on them. The lines come from soundConfigLines, may be edited by withoutKey or
 * withValue, and become text in soundConfigText when writeFiles saves them beside the three packet
 * files. SetUp fills the wave lists but writes nothing, so a test can change them until it calls
 * writeFiles or start. The settings and pointers used are globals, which is why SetUp saves the
 * settings and TearDown puts them back and clears the pointers.
 */
#include "sound/SoundSystemFixture.h"

#include <algorithm>

#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "sound/PilotRadio.h"
#include "sound/SoundDevice.h"
#include "sound/renderer/WaveFixture.h"
#include "world/Fire.h"
#include "world/WorldState.h"

namespace {

// Answers the device probe with yes, so the tests do not depend on the machine's sound hardware.
bool deviceThere() { return true; }

} // namespace

std::vector<SoundConfigLine> soundConfigLines(uint32_t bites, float maxDistance,
                                              uint32_t heapSize) {
  std::vector<SoundConfigLine> lines = {
      {"SoundSetup", "ul sampleRate=22050"},
      {"SoundSetup", "ul bitDepth=16"},
      {"SoundSetup", "ul channels=1"},
      {"SoundSetup", "ul DirectSound=1"},
      {"SoundSetup", "ul soundHeapSize=" + std::to_string(heapSize)},
      {"SoundSetup", "f MaxSoundDistance=" + std::to_string(maxDistance)},
      {"SoundSetup", "ul wcSampleRate=11025"},
      {"SoundSetup", "ul wcBitDepth=8"},
      {"SoundSetup", "ul wcChannels=1"},
      {"SoundBites", "ul numBites=" + std::to_string(bites)},
  };
  // The values differ from bite to bite so that a mix-up shows: bite 3 gets priority 4, cache 1
  // and soundId 1003. Lines of one block must stay together, because the text writer starts a new
  // header at each change of block.
  for (uint32_t i = 0; i < bites; ++i) {
    const std::string block = "SoundBite" + std::to_string(i);
    lines.push_back({block, "ul priority=" + std::to_string(i + 1)});
    lines.push_back({block, "ul cache=" + std::to_string(i % 2)});
    lines.push_back({block, "ul soundId=" + std::to_string(1000 + i)});
    if (i == 1)
      lines.push_back({block, "ul preload=1"});
    lines.push_back({block, "f volume=1.0"});
  }
  for (const char* line :
       {"l NumDMS=1", "f StreamFadeDownTime=2.0", "ul StreamBitDepth=16", "ul StreamChannels=1",
        "ul DigitalStreamBufferSize=65536", "st DMS0=\"NONE\"", "b DMSLoop0=FALSE"})
    lines.push_back({"DigitalMusic", line});
  return lines;
}

std::string soundConfigText(const std::vector<SoundConfigLine>& lines) {
  std::string text = "VAReza\r\n";
  std::string block;
  for (const SoundConfigLine& line : lines) {
    if (line.block != block) {
      block = line.block;
      text += "[" + block + "]\r\n";
    }
    text += line.line + "\r\n";
  }
  return text + "OVTend\r\n";
}

std::vector<SoundConfigLine> withoutKey(std::vector<SoundConfigLine> lines,
                                        const std::string& name) {
  std::erase_if(lines, [&](const SoundConfigLine& line) {
    // The name must not be empty, since its first character is read here.
    if (name.front() == '[')
      return "[" + line.block + "]" == name;
    // The key lies between the first blank and the equals sign. In "ul sampleRate=22050" these are
    // at 2 and 13, so ten characters from position 3 are compared. A key such as priority matches
    // in every bite's block.
    const size_t blank = line.line.find(' ');
    const size_t equals = line.line.find('=');
    return line.line.substr(blank + 1, equals - blank - 1) == name;
  });
  return lines;
}

std::vector<SoundConfigLine> withValue(std::vector<SoundConfigLine> lines, const std::string& name,
                                       const std::string& value) {
  for (SoundConfigLine& line : lines) {
    const size_t blank = line.line.find(' ');
    const size_t equals = line.line.find('=');
    // Everything up to and including the equals sign is kept, so a string value has to bring its
    // own quotes. A key that is not found leaves the lines unchanged.
    if (line.line.substr(blank + 1, equals - blank - 1) == name)
      line.line = line.line.substr(0, equals + 1) + value;
  }
  return lines;
}

std::vector<uint8_t> markedWave(uint8_t mark, size_t frames) {
  return WaveBuilder().fmt(1, 22050, 8).data(std::vector<uint8_t>(frames, mark)).build();
}

void writeSoundPackets(const std::filesystem::path& path,
                       const std::vector<std::vector<uint8_t>>& packets) {
  // A failed ASSERT leaves only this function, and the caller carries on.
  PacketFile file;
  ASSERT_EQ(file.create(path.c_str()), 0);
  ASSERT_EQ(file.reserve(static_cast<int32_t>(packets.size())), 0);
  // An empty image is skipped but its index is still used up, so later packets keep their numbers.
  for (size_t i = 0; i < packets.size(); ++i)
    if (!packets[i].empty())
      file.writePacket(static_cast<int32_t>(i), packets[i].data(),
                       static_cast<int32_t>(packets[i].size()), packetRaw);
  file.close();
}

void SoundSystemFixture::SetUp() {
  savedUseSound = useSound;
  savedUseMusic = useMusic;
  savedSfx = SFXVolume;
  savedRadio = RadioVolume;
  savedMusic = MusicVolume;
  savedSoundPath = soundPath;
  savedCdSoundPath = CDsoundPath;
  useSound = 1;
  useMusic = 1;
  SFXVolume = RadioVolume = MusicVolume = 127;
  soundPath = CDsoundPath = folder.path.string() + "/";
  setSoundDeviceProbe(deviceThere);
  for (uint32_t i = 0; i < biteCount; ++i)
    bites.push_back(markedWave(static_cast<uint8_t>(i)));
  for (int32_t n = 0; n < announcerBiteCount; ++n)
    announcer.push_back(markedWave(static_cast<uint8_t>(100 + n)));
  noise = {markedWave(200), {}, markedWave(202, 256)};
}

// The purge comes first, while the settings and the recording output are still in place. A test
// that made its system through the hooks has no sound here. The noise file is static and would
// otherwise stay open on this test's folder, and eye points at a member that is about to go.
void SoundSystemFixture::TearDown() {
  if (sound != nullptr) {
    sound->purgeSoundSystem();
    sound.reset();
  }
  soundSystem = nullptr;
  delete PilotRadio::noiseFile;
  PilotRadio::noiseFile = nullptr;
  scenario = nullptr;
  world.reset();
  eye = nullptr;
  somethingOnFire = 0;
  setSoundDeviceProbe(nullptr);
  useSound = savedUseSound;
  useMusic = savedUseMusic;
  SFXVolume = savedSfx;
  RadioVolume = savedRadio;
  MusicVolume = savedMusic;
  soundPath = savedSoundPath;
  CDsoundPath = savedCdSoundPath;
}

void SoundSystemFixture::writeFiles(const std::optional<std::vector<SoundConfigLine>>& lines) {
  folder.writeText("sound.snd",
                   soundConfigText(lines.value_or(soundConfigLines(biteCount, hearing))));
  writeSoundPackets(folder.path / "sound.pak", bites);
  writeSoundPackets(folder.path / "Rerov.pak", announcer);
  writeSoundPackets(folder.path / "noise.pak", noise);
}

void SoundSystemFixture::start(const std::optional<std::vector<SoundConfigLine>>& lines) {
  writeFiles(lines);
  sound = std::make_unique<SoundSystem>();
  // Only a plain pointer to the system; the unique_ptr keeps ownership.
  soundSystem = sound.get();
  ASSERT_EQ(sound->init("sound"), 0);
}

// The scenario is made once, and later calls only move the camera. Since eye points at the
// fixture's camera, a test may also set camera.position directly.
void SoundSystemFixture::cameraAt(float x, float y) {
  if (world == nullptr)
    world = std::make_unique<Scenario>();
  scenario = world.get();
  camera.position = vector_3d{x, y, 0.0f};
  eye = &camera;
}

int32_t SoundSystemFixture::markOn(int32_t channel) {
  const std::vector<uint8_t> bytes = output.playingBytes(channel);
  // Any sample would do, as a marked wave repeats one value; the last byte avoids having to skip a
  // header.
  return bytes.empty() ? -1 : bytes.back();
}
