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
  const int32_t savedUseSound = useSound, savedUseMusic = useMusic;
  const std::string savedSoundPath = soundPath, savedCdSoundPath = CDsoundPath;
  useSound = useMusic = 1;
  soundPath = CDsoundPath = folder.string() + "/";
  setSoundDeviceProbe(deviceThere);
  {
    SoundSystem sound;
    ASSERT_EQ(sound.init("sound"), 0);
    ASSERT_TRUE(sound.initialised);
    for (uint32_t i = 0; i < sound.numBites; ++i)
      if (sound.soundBiteList[i].data == nullptr)
        EXPECT_NE(sound.preloadSoundBite(static_cast<int32_t>(i)), nullptr) << "bite " << i;
    for (uint32_t n = 0; n < announcerBiteCount; ++n) {
      EXPECT_EQ(sound.playRerovSample(n), announcerChannel) << "announcer line " << n;
      output.finish(announcerChannel);
    }
    sound.playStaticNoise();
    EXPECT_NE(noiseData, nullptr);
    EXPECT_EQ(output.status(noiseChannel), channelPlaying);
    sound.purgeSoundSystem();
  }
  delete PilotRadio::noiseFile;
  PilotRadio::noiseFile = nullptr;
  setSoundDeviceProbe(nullptr);
  useSound = savedUseSound;
  useMusic = savedUseMusic;
  soundPath = savedSoundPath;
  CDsoundPath = savedCdSoundPath;
}

} // namespace
