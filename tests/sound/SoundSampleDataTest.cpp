// The sample data's sound configuration: its heap holds every bite, the longest announcer
// line and the static at once, and every sound in it is one the renderer plays.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "sound/PilotRadio.h"
#include "sound/RecordingSoundOutput.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSystem.h"
#include "support/SampleData.h"

namespace {

bool deviceThere() { return true; }

TEST(SoundSampleData, EveryBiteAnnouncerLineAndTheStaticFitTheHeapAtOnce) {
  const std::filesystem::path folder = testsupport::sampleDataFolder() / "data" / "sound";
  if (!std::filesystem::exists(folder / "sound.snd"))
    GTEST_SKIP() << "the sample data has no sound configuration";
  RecordingSoundOutput output;
  // The settings go back on every way out.
  struct Saved {
    int32_t useSound = ::useSound, useMusic = ::useMusic;
    std::string soundPath = ::soundPath, cdSoundPath = CDsoundPath;
    ~Saved() {
      delete PilotRadio::noiseFile;
      PilotRadio::noiseFile = nullptr;
      setSoundDeviceProbe(nullptr);
      ::useSound = useSound;
      ::useMusic = useMusic;
      ::soundPath = soundPath;
      CDsoundPath = cdSoundPath;
    }
  } saved;
  useSound = useMusic = 1;
  soundPath = CDsoundPath = folder.string() + "/";
  setSoundDeviceProbe(deviceThere);
  {
    SoundSystem sound;
    ASSERT_EQ(sound.init("sound"), 0);
    ASSERT_TRUE(sound.initialised);
    for (uint32_t i = 0; i < sound.numBites; ++i) {
      if (sound.soundBiteList[i].data == nullptr) {
        EXPECT_NE(sound.preloadSoundBite(static_cast<int32_t>(i)), nullptr) << "bite " << i;
      }
    }
    for (uint32_t n = 0; n < announcerBiteCount; ++n) {
      EXPECT_EQ(sound.playRerovSample(n), announcerChannel) << "announcer line " << n;
      output.finish(announcerChannel);
    }
    sound.playStaticNoise();
    EXPECT_NE(noiseData, nullptr);
    EXPECT_EQ(output.status(noiseChannel), channelPlaying);
    sound.purgeSoundSystem();
  }
}

} // namespace
