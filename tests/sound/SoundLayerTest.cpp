// What the sound layer adds to the program: mission play's and its own entries in the hook
// tables, and what those entries reach once start-up has made the sound system.

#include <gtest/gtest.h>

#include "ai/Radio.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "gui/GuiInput.h"
#include "gui/aStartupWindow.h"
#include "mission/MissionHooks.h"
#include "mission/MissionLayerHooks.h"
#include "net/DebuggerNetCommands.h"
#include "qel/QelFacets.h"
#include "sound/PilotRadio.h"
#include "sound/SoundLayer.h"
#include "sound/SoundSystemFixture.h"
#include "world/GameObject.h"
#include "world/WorldState.h"

namespace {

// Every table the layers write, put back afterwards.
class SoundLayer : public SoundSystemFixture {
protected:
  // The base class runs first, so the saved tables are copied once its settings are in place. Each
  // table is copied whole, so an entry that a layer fills is undone without being named here.
  void SetUp() override {
    SoundSystemFixture::SetUp();
    savedSubsystems = subsystemHooks;
    savedGui = guiHooks;
    savedWorld = worldHooks;
    savedMission = missionHooks;
    savedStartup = startupHooks;
    savedNet = qelDebuggerNetCommands();
  }
  // Order matters. The system is destroyed while its hook is still installed, and before the base
  // class clears soundSystem, which it does without freeing a system made through the hooks. The
  // null check covers a test that has already removed the hooks. A test that has already called
  // destroySoundSystem makes it run twice, so the hook must accept having nothing left to destroy.
  void TearDown() override {
    if (subsystemHooks.destroySoundSystem != nullptr)
      subsystemHooks.destroySoundSystem();
    removeSoundHooks();
    subsystemHooks = savedSubsystems;
    guiHooks = savedGui;
    worldHooks = savedWorld;
    missionHooks = savedMission;
    startupHooks = savedStartup;
    qelDebuggerNetCommands() = savedNet;
    SoundSystemFixture::TearDown();
  }
  aSubsystemHooks savedSubsystems;
  aGuiHooks savedGui;
  WorldHooks savedWorld;
  MissionHooks savedMission;
  aStartupHooks savedStartup;
  QelDebuggerNetCommands savedNet;
};

TEST_F(SoundLayer, RegisteringTheLayersInstallsMissionPlayAndSound) {
  registerSoundLayers();
  EXPECT_NE(subsystemHooks.createMission, nullptr);
  EXPECT_NE(guiHooks.playAnnouncer, nullptr);
  EXPECT_NE(subsystemHooks.createSoundSystem, nullptr);
  EXPECT_NE(subsystemHooks.destroySoundSystem, nullptr);
  EXPECT_NE(worldHooks.playDigitalSample, nullptr);
  EXPECT_NE(worldHooks.playLoopingSample, nullptr);
  EXPECT_NE(worldHooks.stopDigitalSample, nullptr);
  // These five entries share one function type, which the braced list needs. Entries that take
  // other arguments have to be checked one by one below.
  for (auto entry : {missionHooks.update, missionHooks.purge, missionHooks.startStaticNoise,
                     missionHooks.stopStaticNoise, missionHooks.stopMusic})
    EXPECT_NE(entry, nullptr);
  EXPECT_NE(missionHooks.playAnnouncer, nullptr);
  EXPECT_NE(missionHooks.playEffect, nullptr);
  EXPECT_NE(missionHooks.playTune, nullptr);
  EXPECT_NE(startupHooks.playSample, nullptr);
  EXPECT_NE(startupHooks.updateSound, nullptr);
  EXPECT_NE(startupHooks.stopSample, nullptr);
  // The call returns the opener it replaces, so passing null both reads what registration
  // installed and clears it again.
  EXPECT_EQ(setRadioVoiceOpener(nullptr), &openPilotRadio);
  // No sound system yet: the facet says so, and every entry is silent.
  EXPECT_FALSE(qelSound().exists());
  EXPECT_EQ(worldHooks.playLoopingSample(3, nullptr), -1);
  // The start-up entry returns an unsigned handle, so its failure value is the same bit pattern as
  // the -1 of the looping entry.
  EXPECT_EQ(startupHooks.playSample(3, 1), 0xFFFFFFFFu);
  missionHooks.update();
  missionHooks.playEffect(3);
  EXPECT_TRUE(output.log.empty());

  // Registration installed two layers, so both have to be removed before the tables are empty
  // again.
  removeSoundHooks();
  removeMissionHooks();
  EXPECT_EQ(subsystemHooks.createSoundSystem, nullptr);
  EXPECT_EQ(worldHooks.playDigitalSample, nullptr);
  EXPECT_EQ(missionHooks.update, nullptr);
  EXPECT_EQ(startupHooks.playSample, nullptr);
}

struct Standing : GameObject {
  Standing(float x, float y) { position = vector_3d{x, y, 0.0f}; }
};

// The test calls writeFiles but not start, so the fixture's own pointer stays null and the only
// system is the one the hook makes. The files have to exist before that call.
TEST_F(SoundLayer, TheEntriesReachTheSoundSystemStartUpMakes) {
  writeFiles();
  installSoundHooks();
  ASSERT_TRUE(subsystemHooks.createSoundSystem());
  ASSERT_NE(soundSystem, nullptr);
  EXPECT_TRUE(soundSystem->initialised);
  EXPECT_TRUE(qelSound().exists());

  // The battlefield's two values after the object are the unpositioned and far flags.
  Standing distant(10 * hearing, 0);
  // The object stands 1000 units from the origin and the hearing range is 100. The far flag lets
  // sample 2 play on channel 1 all the same, the unpositioned flag sends sample 3 to the other
  // group of channels, and with neither flag sample 4 is dropped.
  worldHooks.playDigitalSample(2, 1, &distant, 0, 1);
  EXPECT_EQ(soundSystem->channelSampleId[1], 2);
  worldHooks.playDigitalSample(3, 1, &distant, 1, 0);
  EXPECT_EQ(soundSystem->channelSampleId[firstUnplacedChannel], 3);
  worldHooks.playDigitalSample(4, 1, &distant, 0, 0);
  EXPECT_EQ(soundSystem->isPlayingSample(4), 0);

  Standing building(5, 5);
  // Channel 1 still holds sample 2, so the loop gets channel 2. The value returned is the channel,
  // which is what stopDigitalSample takes.
  const int32_t loop = worldHooks.playLoopingSample(6, &building);
  ASSERT_EQ(loop, 2);
  EXPECT_TRUE(output.channels[2].looping);
  worldHooks.stopDigitalSample(loop);
  EXPECT_TRUE(soundSystem->channelStopRequested[2]);

  missionHooks.playAnnouncer(5);
  EXPECT_EQ(markOn(announcerChannel), 105);
  // A stopped channel is still fading, so channel 2 is not free yet and the effect lands on 3, the
  // next one on 4 and the start-up sample below on 5.
  missionHooks.playEffect(7);
  EXPECT_EQ(markOn(3), 7);
  EXPECT_FLOAT_EQ(output.channels[3].panning, 0.0f);
  qelSound().playQelSFX(8);
  EXPECT_EQ(markOn(4), 8);
  EXPECT_EQ(qelSound().playRerovSample(9), announcerChannel);
  EXPECT_EQ(qelSound().playRerovSample(qelAnnouncerBites), -1);
  missionHooks.startStaticNoise();
  EXPECT_EQ(markOn(noiseChannel), 202);
  missionHooks.stopStaticNoise();
  EXPECT_EQ(noiseData, nullptr);

  const uint32_t handle = startupHooks.playSample(10, 1);
  EXPECT_EQ(handle, 5u);
  startupHooks.updateSound();
  startupHooks.stopSample(handle);
  EXPECT_TRUE(soundSystem->channelStopRequested[5]);
  startupHooks.stopSample(0xFFFFFFFFu); // a sample that never started

  subsystemHooks.destroySoundSystem();
  EXPECT_EQ(soundSystem, nullptr);
  EXPECT_FALSE(qelSound().exists());
}

// No files are written here, so creation has to succeed without reading a configuration. Update
// and purge must then both run on a system that has nothing loaded.
TEST_F(SoundLayer, SoundSwitchedOffStillMakesASilentSystem) {
  useSound = 0;
  installSoundHooks();
  ASSERT_TRUE(subsystemHooks.createSoundSystem());
  ASSERT_NE(soundSystem, nullptr);
  EXPECT_EQ(qelSound().playRerovSample(3), -1);
  missionHooks.update();
  missionHooks.purge();
  EXPECT_TRUE(output.alive.empty());
}

} // namespace
