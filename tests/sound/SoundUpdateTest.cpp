// The frame's update (fades, the start's static, the fire loop, the cut-off of unpositioned
// effects, the logistics speech) and the purge at a scenario's end.

#include <gtest/gtest.h>

#include "app/SystemConfig.h"
#include "core/UserHeap.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "sound/SoundSystemFixture.h"
#include "world/Fire.h"
#include "world/WorldState.h"

namespace {

using SoundUpdate = SoundSystemFixture;

// The static fades without any stop request. It starts at 127/128 and loses 1/64, that is 2/128,
// with each update.
TEST_F(SoundUpdate, TheStartsStaticDiesAwayWithin64UpdatesWithMusicOff) {
  useMusic = 0; // the fades are the effects' own
  start();
  sound->playStaticNoise();
  ASSERT_EQ(output.status(noiseChannel), channelPlaying);
  EXPECT_EQ(markOn(noiseChannel), 202);
  EXPECT_TRUE(output.channels[noiseChannel].looping);
  EXPECT_FLOAT_EQ(output.channels[noiseChannel].volume, 127.0f / 128.0f);
  float last = output.channels[noiseChannel].volume;
  // After 63 updates 126/128 has gone and 1/128 is left, so the channel must still be playing.
  for (int32_t frame = 1; frame < 64; ++frame) {
    nextFrame();
    ASSERT_EQ(output.status(noiseChannel), channelPlaying) << frame;
    EXPECT_FLOAT_EQ(output.channels[noiseChannel].volume, last - 1.0f / 64.0f) << frame;
    last = output.channels[noiseChannel].volume;
  }
  // The 64th step would take the volume below zero, so the channel is stopped and its resource
  // released.
  nextFrame();
  EXPECT_EQ(output.status(noiseChannel), channelIdle);
  EXPECT_EQ(sound->channelResource[noiseChannel], nullptr);
  EXPECT_TRUE(output.alive.empty());
}

TEST_F(SoundUpdate, StoppingTheStaticGivesItsBufferBack) {
  start();
  // Measured after start, because the preloaded bite already takes up part of the heap.
  const uint32_t before = sound->soundHeap->totalCoreLeft();
  sound->playStaticNoise();
  EXPECT_LT(sound->soundHeap->totalCoreLeft(), before);
  sound->stopStaticNoise();
  EXPECT_EQ(noiseData, nullptr);
  // The heap block comes back at once, although the channel has only been asked to stop and is
  // still fading.
  EXPECT_EQ(sound->soundHeap->totalCoreLeft(), before);
  // Fading, as any stopped channel.
  EXPECT_TRUE(sound->channelStopRequested[noiseChannel]);
}

TEST_F(SoundUpdate, WithoutTheNoiseFileTheStaticIsSilent) {
  start();
  // Removed only after start, so start-up succeeds and the loss first shows when the static is
  // asked for.
  std::filesystem::remove(folder.path / "noise.pak");
  sound->playStaticNoise();
  EXPECT_EQ(output.status(noiseChannel), channelIdle);
}

TEST_F(SoundUpdate, SoundOffUpdatesNothing) {
  start();
  ASSERT_EQ(sound->playDigitalSample(3, 1, nullptr, 0, 0), 1);
  // With a stop pending, an update would normally lower the volume and clear channelStarted. Both
  // staying as they were shows that the update returned early.
  sound->stopDigitalSample(1);
  useSound = 0;
  nextFrame();
  EXPECT_FLOAT_EQ(output.channels[1].volume, 127.0f / 128.0f);
  EXPECT_TRUE(sound->channelStarted[1]);
  // Switched on again because TearDown purges the system before it restores the saved settings.
  useSound = 1;
}

TEST_F(SoundUpdate, AFireLoopsOnTheNoiseChannelWhileSomethingBurns) {
  // A volume of 64 out of 128 gives the 0.5 expected below.
  SFXVolume = 64;
  start();
  cameraAt(0, 0);
  somethingOnFire = 1;
  nextFrame();
  // The update consumes the flag, so whatever burns has to set it again before each update to keep
  // the loop going.
  EXPECT_EQ(somethingOnFire, 0);
  ASSERT_EQ(output.status(noiseChannel), channelPlaying);
  EXPECT_EQ(markOn(noiseChannel), static_cast<int32_t>(fireLoopBite));
  EXPECT_TRUE(output.channels[noiseChannel].looping);
  EXPECT_FLOAT_EQ(output.channels[noiseChannel].volume, 0.5f);
  EXPECT_EQ(sound->channelSampleId[noiseChannel], static_cast<int32_t>(fireLoopBite));
  somethingOnFire = 1;
  nextFrame();
  EXPECT_FALSE(sound->channelStopRequested[noiseChannel]);
  // The fires are out: the loop fades.
  nextFrame();
  // The same update that finds the flag clear asks for the stop and takes the first fade step.
  EXPECT_TRUE(sound->channelStopRequested[noiseChannel]);
  EXPECT_LT(output.channels[noiseChannel].volume, 0.5f);
}

TEST_F(SoundUpdate, WithoutAScenarioNoFireIsHeard) {
  start();
  somethingOnFire = 1;
  nextFrame();
  EXPECT_EQ(output.status(noiseChannel), channelIdle);
  // The flag is left standing because the fire step was not reached; TearDown clears it for the
  // next test.
  EXPECT_EQ(somethingOnFire, 1);
}

TEST_F(SoundUpdate, AMissingFireSoundSkipsOnlyTheFireStep) {
  // Emptied before start, since that is when the packet files are written.
  bites[fireLoopBite] = {};
  start();
  cameraAt(0, 0);
  const int32_t unplaced = sound->playDigitalSample(3, 1, nullptr, 1, 0);
  ASSERT_EQ(unplaced, firstUnplacedChannel);
  ASSERT_EQ(sound->playDigitalSample(4, 1, nullptr, 0, 0), 1);
  sound->stopDigitalSample(1);
  // Moves the camera exactly one range, 100 units, from where the unpositioned effect began, which
  // is enough to cut it off.
  camera.position = vector_3d{hearing, 0, 0};
  somethingOnFire = 1;
  nextFrame();
  EXPECT_EQ(output.status(noiseChannel), channelIdle);
  // The cut-off and the fades still ran.
  EXPECT_LT(output.channels[1].volume, 127.0f / 128.0f);
  EXPECT_TRUE(sound->channelStopRequested[unplaced]);
  // channelStarted is set when a sample starts and cleared by the next update, so this shows that
  // the update ran to its end.
  EXPECT_FALSE(sound->channelStarted[1]);
}

TEST_F(SoundUpdate, AnUnpositionedEffectFadesOnceTheCameraHasMovedItsRangeAway) {
  start();
  cameraAt(10, 10);
  const int32_t unplaced = sound->playDigitalSample(3, 1, nullptr, 1, 0);
  const int32_t placed = sound->playDigitalSample(4, 1, nullptr, 0, 0);
  ASSERT_EQ(unplaced, firstUnplacedChannel);
  ASSERT_EQ(placed, 1);
  // 99.5 units from the starting point, just inside the range of 100.
  camera.position = vector_3d{10, 10 + hearing - 0.5f, 0};
  nextFrame();
  EXPECT_FALSE(sound->channelStopRequested[unplaced]);
  EXPECT_EQ(sound->channelSampleId[unplaced], 3);
  // The offset from (10, 10) is 60 and 80, which makes 100, so the limit itself already counts as
  // out of range. From the previous camera position it is only about 63, which shows that the
  // distance is taken from where the effect started and not from the last frame.
  camera.position = vector_3d{10 + 60, 10 + 80, 0}; // exactly its range, on a slant
  nextFrame();
  EXPECT_TRUE(sound->channelStopRequested[unplaced]);
  // The sample id is dropped as soon as the stop is requested, while the channel is still fading.
  EXPECT_EQ(sound->channelSampleId[unplaced], -1);
  EXPECT_LT(output.channels[unplaced].volume, 127.0f / 128.0f);
  // Positional effects are culled only when they start.
  EXPECT_FALSE(sound->channelStopRequested[placed]);
}

TEST_F(SoundUpdate, AFinishedChannelForgetsItsBiteAndItsStop) {
  start();
  ASSERT_EQ(sound->playDigitalSample(3, 1, nullptr, 0, 0), 1);
  sound->stopDigitalSample(1);
  // The sound ends by itself before its fade does. If the pending stop outlived it, the next
  // sample on channel 1 would begin to fade at once.
  output.finish(1);
  nextFrame();
  EXPECT_EQ(sound->channelSampleId[1], -1);
  EXPECT_FALSE(sound->channelStopRequested[1]);
  EXPECT_EQ(sound->playDigitalSample(3, 1, nullptr, 0, 0), 1);
}

// The logistics heap the speech is loaded into while a logistics phase runs.
UserHeap* logistics = nullptr;
// Stands in for the mission layer's answer, so a test ends logistics just by setting the pointer
// to null.
UserHeap* logisticsHeap() { return logistics; }

// Adds a 64 KB logistics heap and a speech file whose packets 0 to 2 are marked 50 to 52 and whose
// packet 3 is empty. The heap belongs to the test, so its free space shows whether a speech is
// loaded.
class PilotSpeech : public SoundSystemFixture {
protected:
  void SetUp() override {
    SoundSystemFixture::SetUp();
    saved = missionHooks.logisticsHeap;
    missionHooks.logisticsHeap = logisticsHeap;
    ASSERT_EQ(heap.init(1 << 16, "logistics"), 0);
    logistics = &heap;
    writeSoundPackets(folder.path / "pilot7.pak",
                      {markedWave(50), markedWave(51), markedWave(52), {}});
    start();
  }
  // The base class purges the system first, while the logistics heap can still be reached. The
  // speech pointer is cleared afterwards because it may point into this test's heap, and a later
  // test would take it for a speech still loaded.
  void TearDown() override {
    SoundSystemFixture::TearDown();
    logistics = nullptr;
    missionHooks.logisticsHeap = saved;
    pilotLogisticsSpeechPtr = nullptr;
    currentPilotSpeech = -1;
  }
  UserHeap* (*saved)() = nullptr;
  UserHeap heap;
};

TEST_F(PilotSpeech, OneSpeechAtATimeFreedWhenTheRadioChannelIsQuiet) {
  const uint32_t before = heap.totalCoreLeft();
  EXPECT_EQ(sound->playPilotSpeech("pilot7", 1), 0);
  EXPECT_EQ(markOn(radioChannel), 51);
  EXPECT_EQ(currentPilotSpeech, 1);
  EXPECT_LT(heap.totalCoreLeft(), before);
  // A second one while the first is loaded plays nothing.
  EXPECT_EQ(sound->playPilotSpeech("pilot7", 2), 0);
  EXPECT_EQ(markOn(radioChannel), 51);
  // The radio channel is still playing, so this update must keep the speech. Only the one after
  // the channel has finished frees it.
  nextFrame();
  EXPECT_NE(pilotLogisticsSpeechPtr, nullptr);
  output.finish(radioChannel);
  nextFrame();
  EXPECT_EQ(pilotLogisticsSpeechPtr, nullptr);
  EXPECT_EQ(heap.totalCoreLeft(), before);
  EXPECT_EQ(sound->playPilotSpeech("pilot7", 2), 0);
  EXPECT_EQ(markOn(radioChannel), 52);
}

// A missing file and a packet number past the end return an error. An empty packet or a missing
// logistics heap returns 0 and leaves the channel idle.
TEST_F(PilotSpeech, ErrorsComeBackAndNoLogisticsMeansSilence) {
  EXPECT_NE(sound->playPilotSpeech("nobody", 0), 0);
  EXPECT_NE(sound->playPilotSpeech("pilot7", 9), 0);
  EXPECT_EQ(sound->playPilotSpeech("pilot7", 3), 0); // an empty packet
  EXPECT_EQ(output.status(radioChannel), channelIdle);
  logistics = nullptr;
  EXPECT_EQ(sound->playPilotSpeech("pilot7", 0), 0);
  EXPECT_EQ(output.status(radioChannel), channelIdle);
}

TEST_F(PilotSpeech, ASpeechWhoseLogisticsEndedIsForgottenNotFreed) {
  EXPECT_EQ(sound->playPilotSpeech("pilot7", 0), 0);
  // Only the hook's answer changes and the heap object lives on. The update must drop the pointer
  // without a heap to free it from, or the next speech would be refused as a second one.
  logistics = nullptr; // the logistics heap went, the speech with it
  output.finish(radioChannel);
  nextFrame();
  EXPECT_EQ(pilotLogisticsSpeechPtr, nullptr);
  logistics = &heap;
  EXPECT_EQ(sound->playPilotSpeech("pilot7", 1), 0);
  EXPECT_EQ(markOn(radioChannel), 51);
}

TEST_F(SoundUpdate, ThePurgeSilencesEverythingAndDropsWhatWasLoaded) {
  start();
  // Taken with bite 1 already preloaded, so a purge that frees this bite too leaves more room than
  // there was here.
  const uint32_t afterStart = sound->soundHeap->totalCoreLeft();
  // Bites 2 to 7 alternate between positioned and unpositioned, so both groups of channels are in
  // use when the purge comes.
  for (uint32_t bite = 2; bite < 8; ++bite)
    sound->playDigitalSample(bite, 1, nullptr, bite % 2, 0);
  sound->playRerovSample(3);
  sound->playStaticNoise();
  inCombat = inContact = friendlyDestroyed = enemyDestroyed = justInCombat = 1;
  sound->purgeSoundSystem();
  for (int32_t channel = 0; channel < sampleChannelCount; ++channel) {
    EXPECT_EQ(output.status(channel), channelIdle) << channel;
    EXPECT_EQ(sound->channelSampleId[channel], -1) << channel;
  }
  EXPECT_TRUE(output.alive.empty());
  for (uint32_t i = 0; i < biteCount; ++i)
    EXPECT_EQ(sound->soundBiteList[i].data, nullptr) << i;
  EXPECT_EQ(sound->rerovSample, nullptr);
  EXPECT_EQ(sound->currentTune, -1);
  EXPECT_EQ(inCombat + inContact + friendlyDestroyed + enemyDestroyed + justInCombat, 0);
  EXPECT_GT(sound->soundHeap->totalCoreLeft(), afterStart); // the preloaded bite went too
  // The next scenario loads its bites again.
  nextFrame();
  // Bite 2 lost its data in the purge, so playing it proves that it is loaded from the packet file
  // again.
  EXPECT_EQ(sound->playDigitalSample(2, 1, nullptr, 0, 0), 1);
  EXPECT_EQ(markOn(1), 2);
}

} // namespace
