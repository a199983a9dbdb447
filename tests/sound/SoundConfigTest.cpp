// The sound configuration: every key read, each missing one reported with its own text, no
// sound device, and the volumes the preferences give.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/SystemConfig.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "platform/MessageBox.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSystemFixture.h"
#include "support/FailureCapture.h"

namespace {

using SoundConfig = SoundSystemFixture;

// init("sound") must end in a failure whose line holds `text` (and, unless 0, has `code`).
void expectFailure(const char* text, uint32_t code) {
  SoundSystem system;
  try {
    system.init("sound");
    ADD_FAILURE() << "no failure";
  } catch (const FailureRaised& failure) {
    EXPECT_NE(std::string(failure.what()).find(text), std::string::npos) << failure.what();
    if (code != 0) {
      EXPECT_EQ(failure.code, code);
    }
  }
}

TEST_F(SoundConfig, ReadsEveryKeyAndPreloadsOnlyWhatItIsAskedTo) {
  start();
  EXPECT_EQ(sound->sampleRate, 22050u);
  EXPECT_EQ(sound->bitDepth, 16u);
  EXPECT_EQ(sound->channels, 1u);
  EXPECT_FLOAT_EQ(sound->maxSoundDistance, hearing);
  EXPECT_EQ(soundHeapSize, 1u << 20);
  ASSERT_EQ(sound->numBites, biteCount);
  // The table is sized from our own records: every field of every record is written inside a
  // heap that poisons what it did not hand out, so a short table shows.
  for (uint32_t i = 0; i < biteCount; ++i) {
    const SoundBite& bite = sound->soundBiteList[i];
    EXPECT_EQ(bite.priority, i + 1);
    EXPECT_EQ(bite.cache, i % 2);
    EXPECT_EQ(bite.soundId, 1000 + i);
    EXPECT_FLOAT_EQ(bite.volume, 1.0f);
    EXPECT_EQ(bite.data != nullptr, i == 1) << "bite " << i;
    EXPECT_EQ(bite.size, i == 1 ? bites[1].size() : 0u);
  }
  EXPECT_TRUE(sound->initialised);
  EXPECT_TRUE(sound->messageDone);
  for (int32_t channel = 0; channel < sampleChannelCount; ++channel)
    EXPECT_EQ(sound->channelSampleId[channel], -1);
  // The renderer: eighteen channels, each with volume and pan control.
  ASSERT_EQ(output.channels.size(), 18u);
  for (const RecordingSoundOutput::Channel& channel : output.channels)
    EXPECT_EQ(channel.properties, 10u);
}

TEST_F(SoundConfig, EachMissingBlockOrKeyEndsWithItsOwnText) {
  struct Case {
    const char* name; // a key, or a block in brackets
    const char* text;
    int32_t code;
  };
  const Case cases[] = {
      {"[SoundSetup]", " Error seeking block in .snd file. ", ovtNoBlock},
      {"sampleRate", " Couldn't find sampleRate in .snd file. ", ovtNoKey},
      {"bitDepth", " Couldn't find bitDepth in .snd file. ", ovtNoKey},
      {"channels", " Couldn't find channels in .snd file. ", ovtNoKey},
      {"DirectSound", " Couldn't find DirectSound in .snd file. ", ovtNoKey},
      {"soundHeapSize", " Couldn't find soundHeapSize in .snd file. ", ovtNoKey},
      {"MaxSoundDistance", " Couldn't find maxSoundDistance in .snd file. ", ovtNoKey},
      {"wcSampleRate", " Couldn't find a variable in .snd file. ", ovtNoKey},
      {"wcBitDepth", " Couldn't find a variable in .snd file. ", ovtNoKey},
      {"wcChannels", " Couldn't find a variable in .snd file. ", ovtNoKey},
      {"[SoundBites]", " Couldn't find a variable in rerov file. ", ovtNoBlock},
      {"numBites", " Couldn't find a variable in rerov file. ", 0}, // an empty block
      {"[SoundBite7]", " Couldn't find a variable in rerov file. ", ovtNoBlock},
      {"priority", " Couldn't find a variable in rerov file. ", ovtNoKey},
      {"cache", " Couldn't find a variable in rerov file. ", ovtNoKey},
      {"soundId", " Couldn't find a variable in rerov file. ", ovtNoKey},
      {"volume", " Couldn't find a variable in rerov file. ", ovtNoKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFiles(withoutKey(soundConfigLines(biteCount), c.name));
    expectFailure(c.text, static_cast<uint32_t>(c.code));
  }
}

TEST_F(SoundConfig, AKeyOfAnotherTypeCountsAsMissing) {
  auto lines = soundConfigLines(biteCount);
  for (SoundConfigLine& line : lines)
    if (line.line == "ul channels=1")
      line.line = "l channels=1";
  writeFiles(lines);
  expectFailure(" Couldn't find channels in .snd file. ", static_cast<uint32_t>(ovtNoKey));
}

TEST_F(SoundConfig, MissingFilesAndRoomEndWithTheirTexts) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* text;
    uint32_t code;
  };
  const Case cases[] = {
      {"no .snd", [this] { std::filesystem::remove(folder.path / "sound.snd"); },
       " Error opening .snd file. ", 2},
      {"no heap",
       [this] { writeFiles(withValue(soundConfigLines(biteCount), "soundHeapSize", "0")); },
       " Couldn't init soundHeap. ", 0},
      {"a heap of gigabytes",
       [this] {
         writeFiles(withValue(soundConfigLines(biteCount), "soundHeapSize", "2147483648"));
       },
       " soundHeapSize in .snd file is too large. ", soundNoMemory},
      {"no sample file", [this] { std::filesystem::remove(folder.path / "sound.pak"); },
       " Sound file initialization failed. ", 2},
      {"no announcer file", [this] { std::filesystem::remove(folder.path / "Rerov.pak"); },
       " Couldn't open rerovDataFile. ", 2},
      {"a table beyond the heap",
       [this] { writeFiles(withValue(soundConfigLines(biteCount), "numBites", "100000")); },
       " Couldn't allocate soundBiteList. ", soundNoMemory},
      {"a table beyond 32 bits",
       [this] { writeFiles(withValue(soundConfigLines(biteCount), "numBites", "4294967295")); },
       " Couldn't allocate soundBiteList. ", soundNoMemory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFiles();
    c.spoil();
    expectFailure(c.text, c.code);
  }
}

TEST_F(SoundConfig, SoundOffReadsNothingButStillMakesTheChannels) {
  useSound = 0;
  sound = std::make_unique<SoundSystem>();
  EXPECT_EQ(sound->init("nothing-here"), 0);
  EXPECT_EQ(output.channels.size(), 18u);
  EXPECT_EQ(sound->soundHeap, nullptr);
  EXPECT_EQ(sound->playDigitalSample(1, 1, nullptr, 0, 0), -1);
  EXPECT_EQ(sound->playRerovSample(1), -1);
}

std::vector<std::string> boxes;
int32_t recordBox(const MessageBoxRequest& request) {
  boxes.push_back(std::string(request.title) + "|" + request.text);
  return request.defaultButton;
}
bool noDevice() { return false; }

TEST_F(SoundConfig, NoDeviceWarnsOnceAndTurnsSoundOffForTheRun) {
  boxes.clear();
  const MessageBoxResponder previous = setMessageBoxResponder(recordBox);
  setSoundDeviceProbe(noDevice);
  start();
  setMessageBoxResponder(previous);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Sound Error!|No Digital Sound Hardware Installed");
  EXPECT_EQ(useSound, 0);
  // The renderer was not asked to open a device that is not there: that would be fatal.
  EXPECT_TRUE(output.channels.empty());
  // Nothing past the check was read, and every later call is silent.
  EXPECT_EQ(sound->numBites, 0u);
  EXPECT_EQ(sound->soundDataFile, nullptr);
  EXPECT_EQ(sound->playDigitalSample(1, 1, nullptr, 0, 0), -1);
  EXPECT_EQ(sound->playRerovSample(1), -1);
  sound->playStaticNoise();
  sound->update();
  EXPECT_TRUE(output.alive.empty());
  // The heap made before the check goes with the system (the leak check sees it otherwise).

  // Sound switched off on such a machine: silent, without a word.
  boxes.clear();
  setMessageBoxResponder(recordBox);
  SoundSystem quiet;
  EXPECT_EQ(quiet.init("sound"), 0);
  setMessageBoxResponder(previous);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(output.channels.empty());
}

TEST_F(SoundConfig, VolumesComeFromThePreferencesCutTo127) {
  struct Case {
    int32_t preference;
    uint8_t volume;
  };
  const Case cases[] = {{0, 0}, {64, 64}, {127, 127}, {128, 127}, {200, 127}, {255, 127}, {-3, 0}};
  writeFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preference);
    SFXVolume = c.preference;
    RadioVolume = 255 - c.preference;
    MusicVolume = c.preference;
    SoundSystem system;
    ASSERT_EQ(system.init("sound"), 0);
    EXPECT_EQ(system.sfxVolume, c.volume);
    EXPECT_EQ(system.musicVolume, c.volume);
    EXPECT_LE(system.radioVolume, 127);
    // What reaches the renderer is v / 128, never above full volume.
    const int32_t channel = system.playDigitalSample(3, 1, nullptr, 0, 0);
    ASSERT_GE(channel, 0);
    EXPECT_FLOAT_EQ(output.channels[channel].volume, c.volume / 128.0f);
    system.purgeSoundSystem();
  }
}

} // namespace
