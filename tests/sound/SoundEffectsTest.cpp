// Effects on the channel plan: who gets a channel, how far a sound carries, where it is panned
// and how loud it plays; the announcer on its own channel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/SystemConfig.h"
#include "sound/SoundSystemFixture.h"
#include "world/GameObject.h"

namespace {

using SoundEffects = SoundSystemFixture;

// A battlefield object standing at (x, y).
struct Standing : GameObject {
  // Height stays 0, so the distances in the cases below are plain x-y distances: (60, 80) is
  // exactly 100 from the origin.
  Standing(float x, float y) { position = vector_3d{x, y, 0.0f}; }
};

TEST_F(SoundEffects, ABiteAlreadySoundingIsRefusedAnnouncerLinesIncluded) {
  start();
  EXPECT_EQ(sound->playDigitalSample(3, 1, nullptr, 0, 0), 1);
  EXPECT_EQ(sound->playDigitalSample(3, 1, nullptr, 0, 0), -1);
  // The fourth argument asks for an unpositioned channel. Those are all free here, so the refusal
  // shows that the duplicate check covers both groups of effect channels.
  EXPECT_EQ(sound->playDigitalSample(3, 1, nullptr, 1, 0), -1);
  // The announcer records its line's number as the channel's bite: bite 4 stays silent.
  EXPECT_EQ(sound->playRerovSample(4), announcerChannel);
  EXPECT_EQ(sound->isPlayingSample(4), 1);
  EXPECT_EQ(sound->playDigitalSample(4, 1, nullptr, 0, 0), -1);
  // finish() only turns the recorder's channel idle. The frame that follows lets the sound system
  // take note, and bite 4 may then play. It gets channel 2 because bite 3 still sounds on channel
  // 1.
  output.finish(announcerChannel);
  nextFrame();
  EXPECT_EQ(sound->playDigitalSample(4, 1, nullptr, 0, 0), 2);
}

TEST_F(SoundEffects, NinePositionalEffectsFillTheirChannelsAndATenthIsRefused) {
  start();
  // Free channels are taken from the lowest up, starting at 1, so bites 0 to 8 land on channels 1
  // to 9.
  for (uint32_t bite = 0; bite < 9; ++bite)
    EXPECT_EQ(sound->playDigitalSample(bite, 1, nullptr, 0, 0), static_cast<int32_t>(bite + 1));
  // Channel 10 is free, but it serves nothing.
  EXPECT_EQ(sound->playDigitalSample(9, 1, nullptr, 0, 0), -1);
  EXPECT_EQ(output.status(10), channelIdle);
  // Unpositioned effects have channels of their own, three of them.
  for (int32_t channel = firstUnplacedChannel; channel <= lastUnplacedChannel; ++channel)
    EXPECT_EQ(sound->playDigitalSample(static_cast<uint32_t>(channel), 1, nullptr, 1, 0), channel);
  EXPECT_EQ(sound->playDigitalSample(15, 1, nullptr, 1, 0), -1);
  // The refused calls must not have replaced a sound already playing: each channel still carries
  // the wave of the bite it was first given, channel 1 that of bite 0.
  for (int32_t channel = 1; channel <= 9; ++channel)
    EXPECT_EQ(markOn(channel), channel - 1);
}

TEST_F(SoundEffects, AChannelStartedThisFrameIsNotTakenAgainUntilTheNext) {
  start();
  EXPECT_EQ(sound->playDigitalSample(5, 1, nullptr, 0, 0), 1);
  output.finish(1); // a very short sound
  // Channel 1 already reads idle in the output, yet it is passed over because it was started in
  // this same frame. After nextFrame() it is again the lowest free one, so bite 7 gets it.
  EXPECT_EQ(sound->playDigitalSample(6, 1, nullptr, 0, 0), 2);
  nextFrame();
  EXPECT_EQ(sound->playDigitalSample(7, 1, nullptr, 0, 0), 1);
  EXPECT_EQ(markOn(1), 7);
}

TEST_F(SoundEffects, ASoundCarriesItsRangeExactlyAndFifteenTimesFurtherWhenFar) {
  start();
  struct Case {
    float x, y;
    int32_t far;
    bool plays;
  };
  // The limit itself is still heard and anything past it is not: (61, 80) is about 100.6 away and
  // stays silent. The last case fails only for want of the far flag, since 2 times the range is
  // well inside 15 times.
  const Case cases[] = {
      {hearing, 0, 0, true},
      {0, -hearing, 0, true},
      {60, 80, 0, true}, // 100 away on a slant
      {hearing + 0.01f, 0, 0, false},
      {61, 80, 0, false},
      {15 * hearing, 0, 1, true},
      {15 * hearing + 0.5f, 0, 1, false},
      {2 * hearing, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " far " << c.far);
    Standing source(c.x, c.y);
    const int32_t channel = sound->playDigitalSample(2, 1, &source, 0, c.far);
    EXPECT_EQ(channel >= 0, c.plays);
    if (channel >= 0) {
      EXPECT_NEAR(sound->channelPosition[channel].x, c.x, 1e-3);
    }
    // Every case plays bite 2, so it must be ended before the next one, or that would be refused
    // as already sounding and not for its distance. After a refused case this changes nothing.
    output.finish(1);
    nextFrame();
  }
  // Culled before anything is loaded.
  EXPECT_EQ(sound->soundBiteList[2].data != nullptr, true);
  EXPECT_EQ(sound->soundBiteList[3].data, nullptr);
}

TEST_F(SoundEffects, WithoutASourceAnEffectIsCentredAtTheEffectsVolumeTimesItsOwn) {
  // The preference has to be set before start(), because init() is where the system takes its
  // volumes from the preferences.
  SFXVolume = 100;
  start(withValue(soundConfigLines(biteCount), "volume", "0.5"));
  const int32_t channel = sound->playDigitalSample(8, 1, nullptr, 0, 0);
  ASSERT_EQ(channel, 1);
  EXPECT_FLOAT_EQ(output.channels[1].panning, 0.0f);
  // The two factors multiply: 100 / 128 is 0.78125, and half of that is 0.390625.
  EXPECT_FLOAT_EQ(output.channels[1].volume, 100.0f / 128.0f * 0.5f);
  EXPECT_FALSE(output.channels[1].looping);
  EXPECT_EQ(sound->channelSampleId[1], 8);
  EXPECT_TRUE(sound->channelStarted[1]);
}

TEST_F(SoundEffects, ABiteLouderThanFullOrNotANumberStaysWithinTheRenderersRange) {
  start(withValue(soundConfigLines(biteCount), "volume", "3.0"));
  ASSERT_EQ(sound->playDigitalSample(8, 1, nullptr, 0, 0), 1);
  EXPECT_FLOAT_EQ(output.channels[1].volume, 1.0f);
  // The NaN is put straight into the loaded table. It compares false with everything, so a clamp
  // has to be written with it in mind; the exact comparison with 0 below would also fail if NaN
  // came through.
  sound->soundBiteList[9].volume = std::nanf("");
  ASSERT_EQ(sound->playDigitalSample(9, 1, nullptr, 0, 0), 2);
  EXPECT_EQ(output.channels[2].volume, 0.0f);
}

TEST_F(SoundEffects, WithoutAScenarioTheListenerStandsAtTheOrigin) {
  start();
  camera.position = vector_3d{1000.0f, 0.0f, 0.0f};
  eye = &camera; // a camera, but no scenario
  Standing nearOrigin(50, 0), nearCamera(1050, 0);
  EXPECT_EQ(sound->playDigitalSample(2, 1, &nearOrigin, 0, 0), 1);
  EXPECT_EQ(sound->playDigitalSample(3, 1, &nearCamera, 0, 0), -1);
  // With a scenario in place the listener moves to x = 1000 and the two answers swap: the source
  // at 50 is now 950 away, the one at 1050 only 50. The latter gets channel 2, as bite 2 still
  // holds channel 1.
  cameraAt(1000, 0);
  EXPECT_EQ(sound->playDigitalSample(4, 1, &nearOrigin, 0, 0), -1);
  EXPECT_EQ(sound->playDigitalSample(5, 1, &nearCamera, 0, 0), 2);
  // Unpositioned: heard where the camera is, whatever the source.
  EXPECT_EQ(sound->playDigitalSample(6, 1, &nearOrigin, 1, 0), firstUnplacedChannel);
  EXPECT_FLOAT_EQ(sound->channelPosition[firstUnplacedChannel].x, 1000.0f);
}

TEST_F(SoundEffects, ThePanFollowsTheBearingAgainstTheDiagonal) {
  start();
  cameraAt(30, -20); // the bearing counts from the listener
  struct Case {
    float dx, dy;
    int32_t pan;
  };
  // The pan runs from 0 to 128 with 64 in the centre and moves 32 for each 45 degrees off the axis
  // (1, -1). Past a right angle it folds back, so (1, 0) and (0, 1) both give 96, which reaches
  // the renderer as (96 - 64) / 128 = 0.25.
  const Case cases[] = {
      {1, -1, 64}, // along the reference axis
      {-1, 1, 64}, // along it the other way
      {1, 1, 128}, // at right angles: fully one side
      {-1, -1, 0}, // and the other
      {1, 0, 96},  {0, 1, 96}, {-1, 0, 32}, {0, -1, 32}, {0, 0, 64}, // at the listener
  };
  uint32_t bite = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // The offset is scaled by 40, so the farthest source is about 57 away and no case is lost to
    // the range limit.
    Standing source(30 + 40 * c.dx, -20 + 40 * c.dy);
    const int32_t channel = sound->playDigitalSample(bite++, 1, &source, 0, 0);
    ASSERT_GE(channel, 0);
    EXPECT_FLOAT_EQ(output.channels[channel].panning, (c.pan - 64) / 128.0f);
    output.finish(channel);
    nextFrame();
  }
}

TEST_F(SoundEffects, ABearingRoundedPastTheAxisGivesNoNaN) {
  start();
  cameraAt(0, 0);
  // These sources lie right on the axis, where the cosine of the bearing is 1 or -1 and rounding
  // can push it just outside what acos accepts. The square of 1e-30 underflows to 0 in a float, so
  // that source has no usable length either. The largest, 70, is about 99 away and still heard.
  const float scales[] = {1e-30f, 1e-7f, 0.3f, 1.0f / 3.0f, 7.0f, 33.3333f, 70.0f};
  for (float scale : scales) {
    for (float sign : {1.0f, -1.0f}) {
      SCOPED_TRACE(scale * sign);
      Standing source(scale * sign, -scale * sign);
      const int32_t channel = sound->playDigitalSample(2, 1, &source, 0, 0);
      ASSERT_GE(channel, 0);
      EXPECT_FALSE(std::isnan(output.channels[channel].panning));
      // One pan step of 1 / 128 is allowed for rounding either side of the centre.
      EXPECT_NEAR(output.channels[channel].panning, 0.0f, 1.0f / 128.0f);
      output.finish(channel);
      nextFrame();
    }
  }
}

TEST_F(SoundEffects, MissingOrDamagedBitesPlayNothing) {
  // The damage is done before start(), so that the system opens files which already hold it.
  bites[4] = {};                                    // no packet
  bites[5] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'X'}; // not a WAV image
  bites[6] = markedWave(6);
  bites[6].resize(30); // a WAV header without its chunks
  start();
  EXPECT_EQ(sound->playDigitalSample(4, 1, nullptr, 0, 0), -1);
  // Valid bites run from 0 to biteCount - 1, so this is the first number past the table. The next
  // one would pass for -1 if it were compared as a signed value.
  EXPECT_EQ(sound->playDigitalSample(biteCount, 1, nullptr, 0, 0), -1);
  EXPECT_EQ(sound->playDigitalSample(0xFFFFFFFFu, 1, nullptr, 0, 0), -1);
  // A loaded image the renderer could not play takes its channel silently.
  for (uint32_t bite : {5u, 6u}) {
    SCOPED_TRACE(bite);
    const int32_t channel = sound->playDigitalSample(bite, 1, nullptr, 0, 0);
    ASSERT_GE(channel, 1);
    EXPECT_EQ(output.status(channel), channelIdle);
    EXPECT_EQ(sound->channelResource[channel], nullptr);
  }
  EXPECT_TRUE(output.alive.empty());
}

TEST_F(SoundEffects, TheAnnouncerCutsOffItsLastLineAndStopsAt38) {
  RadioVolume = 90;
  start();
  EXPECT_EQ(sound->playRerovSample(37), announcerChannel);
  EXPECT_EQ(markOn(announcerChannel), 137);
  EXPECT_EQ(sound->playRerovSample(2), announcerChannel);
  EXPECT_EQ(markOn(announcerChannel), 102);
  EXPECT_EQ(output.alive.size(), 1u); // the first line's resource went
  EXPECT_EQ(lastRerovId, 2);
  EXPECT_FLOAT_EQ(output.channels[announcerChannel].volume, 90.0f / 128.0f);
  EXPECT_FLOAT_EQ(output.channels[announcerChannel].panning, 0.0f);
  EXPECT_EQ(sound->channelSampleId[announcerChannel], 2);
  for (uint32_t n : {38u, 39u, 0xFFFFFFFFu})
    EXPECT_EQ(sound->playRerovSample(n), -1) << n;
  EXPECT_EQ(markOn(announcerChannel), 102);
}

TEST_F(SoundEffects, AMissingAnnouncerLineIsRefusedAndDoesNotReplayTheLastOne) {
  announcer[7] = {};
  start();
  EXPECT_EQ(sound->playRerovSample(6), announcerChannel);
  output.finish(announcerChannel);
  EXPECT_EQ(sound->playRerovSample(7), -1);
  EXPECT_EQ(output.status(announcerChannel), channelIdle);
}

TEST_F(SoundEffects, AStructuresLoopHoldsAPositionalChannelUntilStopped) {
  start();
  Standing building(20, 0);
  const int32_t channel = sound->playLoopingSample(11, &building);
  ASSERT_EQ(channel, 1);
  EXPECT_TRUE(output.channels[1].looping);
  EXPECT_GT(output.channels[1].panning, 0.0f);
  // Stopping is a request and not a cut: the call returns the status the channel still has, and
  // the sound goes on for some frames. The bite number is cleared at once, though.
  EXPECT_EQ(sound->stopDigitalSample(1), channelPlaying);
  EXPECT_TRUE(sound->channelStopRequested[1]);
  EXPECT_EQ(sound->channelSampleId[1], -1);
  // The frame limit makes a channel that never falls silent fail the check below instead of
  // hanging the test.
  for (int32_t frame = 0; frame < 64 && output.status(1) == channelPlaying; ++frame)
    nextFrame();
  EXPECT_EQ(output.status(1), channelIdle);
  // The next effect on that channel does not inherit the loop.
  EXPECT_EQ(sound->playDigitalSample(12, 1, nullptr, 0, 0), 1);
  EXPECT_FALSE(output.channels[1].looping);
}

TEST_F(SoundEffects, StoppingAChannelOutsideTheEffectsChangesNothing) {
  start();
  // A channel number past the end, the first one past it and a music channel all get the same idle
  // answer, so a caller may pass on the -1 of a refused play.
  EXPECT_EQ(sound->stopDigitalSample(0xFFFFFFFFu), channelIdle);
  EXPECT_EQ(sound->stopDigitalSample(soundChannelCount), channelIdle);
  EXPECT_EQ(sound->stopDigitalSample(musicChannelA), channelIdle);
  EXPECT_EQ(sound->isChannelPlaying(-1), 0);
  EXPECT_EQ(sound->isChannelPlaying(musicChannelB), 0);
}

TEST(WaveDataOK, NeedsRiffAndWaveWithinTheBytesGiven) {
  const std::vector<uint8_t> good = markedWave(1);
  struct Case {
    std::vector<uint8_t> bytes;
    bool ok;
  };
  const Case cases[] = {
      {good, true},
      {std::vector<uint8_t>(good.begin(), good.begin() + 12), true}, // the header alone
      {std::vector<uint8_t>(good.begin(), good.begin() + 11), false},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'X'}, false},
      {{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
      {{}, false},
  };
  // The empty case still hands over a non-null pointer, since new[] of size 0 returns one, so it
  // tests the length alone. The null pointer is tried separately below, with a length that would
  // otherwise be enough.
  for (const Case& c : cases) {
    // A copy of exactly the given length, so a read past it shows.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[c.bytes.size()]);
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.get());
    EXPECT_EQ(WaveDataOK(bytes.get(), static_cast<uint32_t>(c.bytes.size())), c.ok)
        << c.bytes.size();
  }
  EXPECT_FALSE(WaveDataOK(nullptr, 100));
}

} // namespace
