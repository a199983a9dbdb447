/*
 * Builds the world each radio test runs in and takes it down again. Set-up saves the global sound
 * paths and switches, points them at a temporary folder, then writes the message table, voice pack
 * and noise file there before any pilot's radio opens. Each packet carries its own tag byte, so
 * the tags collected from channel 0 show which pieces played and in what order.
 */
#include "RadioFixture.h"

#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "mission/TacticalMap.h"
#include "sound/SoundRandom.h"
#include "world/WorldState.h"

namespace radiotest {

std::vector<uint8_t> taggedWave(uint8_t tag) {
  // The sizes must agree with the bytes: 38 is 4 for WAVE, 24 for the format chunk and 10 for the
  // data chunk with its two samples. Rates are low byte first, so 0x22, 0x56 is 0x5622, or 22050.
  std::vector<uint8_t> wave{
      'R',  'I',  'F', 'F', 38, 0, 0, 0, 'W', 'A', 'V',  'E',  'f', 'm',
      't',  ' ',  16,  0,   0,  0, 1, 0, 1,   0,   0x22, 0x56, 0,   0, // PCM, mono, 22050 Hz
      0x22, 0x56, 0,   0,   1,  0, 8, 0, // bytes a second, align, bits
      'd',  'a',  't', 'a', 2,  0, 0, 0, tag, tag};
  return wave;
}

void writePack(const std::string& path, const std::vector<std::vector<uint8_t>>& packets) {
  PacketFile file;
  ASSERT_EQ(file.create(path.c_str()), 0) << path;
  ASSERT_EQ(file.reserve(static_cast<int32_t>(packets.size())), 0);
  // An empty packet is skipped but keeps its index, so the packets after it hold their numbers.
  for (size_t i = 0; i < packets.size(); ++i)
    if (!packets[i].empty())
      file.writePacket(static_cast<int32_t>(i), packets[i].data(),
                       static_cast<int32_t>(packets[i].size()), packetRaw);
  file.close();
}

std::string radioTable(const std::vector<std::pair<int32_t, std::string>>& rows, const char* end,
                       int32_t count) {
  std::string text = std::string("Message,Priority,Seconds,Movie,Variants,Chance0,Chance1,") +
                     "Chance2,Noise,Packet,Unused,Flag" + end;
  for (int32_t type = 0; type < count; ++type) {
    std::string line = "Message" + std::to_string(type) + ",4,2,x,1,100,0,0,n," +
                       std::to_string(basePacketOf(type)) + ",0,x";
    // Without a break the last entry for a type wins; an entry whose type is not below count is
    // ignored.
    for (const auto& [replaced, text] : rows)
      if (replaced == type)
        line = text;
    text += line + end;
  }
  return text;
}

RadioPilot::RadioPilot(int32_t kind, const char* audio, const char* video) : unit(kind) {
  pilot->radio = new Radio;
  opened = pilot->radio->init(audio, radioBufferSize, video);
  pilot->setVehicle(&unit);
}

PilotRadio* RadioPilot::voice() const { return static_cast<PilotRadio*>(pilot->radio->getVoice()); }

void RadioTest::SetUp() {
  guitest::GuiFixture::SetUp();
  savedSoundPath = soundPath;
  savedCDsoundPath = CDsoundPath;
  savedMoviePath = moviePath;
  savedUseSound = useSound;
  const std::string here = folder.path.string() + "/";
  soundPath = CDsoundPath = moviePath = here;
  useSound = 1;
  turn = 1;
  writeTable(radioTable());
  std::vector<std::vector<uint8_t>> voice;
  for (int32_t p = 0; p < voicePackets; ++p)
    voice.push_back(taggedWave(static_cast<uint8_t>(p)));
  writePack(here + "kite.pak", voice);
  writePack(here + "noise.pak", {taggedWave(clickTag), taggedWave(201), taggedWave(staticTag)});
  output.install(soundChannelCount);
  soundSystem = &sound;
  savedOpener = setRadioVoiceOpener(openPilotRadio);
}

void RadioTest::TearDown() {
  // The purge comes while the sound system, its output and the folder paths are still in place.
  sound.purgeRadio();
  soundSystem = nullptr;
  setRadioVoiceOpener(savedOpener);
  terrainTacticalMap = nullptr;
  soundPath = savedSoundPath;
  CDsoundPath = savedCDsoundPath;
  moviePath = savedMoviePath;
  useSound = savedUseSound;
  guitest::GuiFixture::TearDown();
}

void RadioTest::writeTable(const std::string& text) const { folder.writeText("radio.csv", text); }

void RadioTest::nextRollIs(int32_t roll) {
  // Tries seeds from 0 upward. The trial roll uses up a number, so the seed is set again before
  // returning. A roll outside 0-99 would never be found and the loop would not end.
  for (uint32_t seed = 0;; ++seed) {
    seedSoundRandom(seed);
    if (soundRandomNumber(100) == roll) {
      seedSoundRandom(seed);
      return;
    }
  }
}

std::vector<int32_t> RadioTest::playAll() {
  std::vector<int32_t> tags;
  // The limit of 200 steps ends a test whose queue never drains. A step that plays nothing does
  // not stop the loop while a message is current or queued.
  for (int32_t step = 0; step < 200; ++step) {
    sound.updateRadio();
    if (output.status(radioChannel) == channelPlaying) {
      const std::vector<uint8_t> bytes = output.playingBytes(radioChannel);
      tags.push_back(bytes.empty() ? -1 : bytes.back());
      output.finish(radioChannel);
    } else if (sound.currentMessage == nullptr && sound.queueCount == 0) {
      break;
    }
  }
  return tags;
}

} // namespace radiotest
