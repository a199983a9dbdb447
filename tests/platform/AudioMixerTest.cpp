/*
 * Feeds small hand-made PCM buffers to the mixer and compares the interleaved stereo frames that
 * come back with values worked out by hand. A test gets a voice from createVoice, fills it through
 * lock and unlock or through push, sets gain, pan or position, calls play and then pulls frames
 * with mix. Playback advances by the number of frames pulled, not by real time, so the results are
 * exact and repeatable. The expected numbers rest on an output rate of 22050 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/AudioMixer.h"

namespace {

// Packs samples low byte first. The mask cuts off the sign bits that the shift of a negative
// sample brings in: -30000 is 0x8AD0 and becomes 0xD0, 0x8A.
std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    bytes[2 * i] = static_cast<uint8_t>(samples[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>((samples[i] >> 8) & 0xFF);
  }
  return bytes;
}

// The lock covers the whole buffer from offset 0, so it does not wrap and the first span holds all
// the bytes. The check is an EXPECT because googletest's ASSERT macros cannot be used in a
// function that returns a value.
int32_t makeVoice(AudioMixer& mixer, VoiceKind kind, const PcmFormat& format,
                  const std::vector<uint8_t>& bytes) {
  const int32_t voice = mixer.createVoice(kind, format, static_cast<uint32_t>(bytes.size()));
  AudioSpans spans;
  EXPECT_TRUE(mixer.lock(voice, 0, static_cast<uint32_t>(bytes.size()), &spans));
  std::memcpy(spans.first, bytes.data(), spans.firstBytes);
  mixer.unlock(voice, spans);
  return voice;
}

// A frame is a left and a right sample, so frame i lies at out[2 * i] and out[2 * i + 1].
std::vector<int16_t> mixFrames(AudioMixer& mixer, uint32_t frames) {
  std::vector<int16_t> out(frames * 2);
  mixer.mix(out.data(), frames);
  return out;
}

} // namespace

TEST(AudioMixer, GainAndPanTable) {
  // A constant 16-bit mono 10000 played at the output rate: each side is 10000 x its gain.
  struct Case {
    // Gain and pan are hundredths of a decibel, amplitude 10^(value / 2000): -600 gives 0.5012 and
    // -2000 gives 0.1. A positive pan lowers the left side, a negative one the right, and this
    // adds to the gain: {-600, -600} leaves the right at -1200, which is 0.2512 or 2512.
    int32_t gain, pan;
    int32_t left, right;
  } cases[] = {
      {0, 0, 10000, 10000},   {-600, 0, 5012, 5012},   {-2000, 0, 1000, 1000},
      {0, 600, 5012, 10000},  {0, -2000, 10000, 1000}, {-600, -600, 5012, 2512},
      {-10000, 0, 0, 0},      {0, 10000, 0, 10000},    {0, -10000, 10000, 0},
      {500, 20000, 0, 10000}, // clamped to full and to the pan limit
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    const int32_t voice =
        makeVoice(mixer, VoiceKind::Static, {22050, 1, 16}, pcm16(std::vector<int16_t>(64, 10000)));
    mixer.setGain(voice, c.gain);
    mixer.setPan(voice, c.pan);
    mixer.play(voice, false);
    const std::vector<int16_t> out = mixFrames(mixer, 8);
    // The very first frame is compared, so a gain that faded in over some frames would fail here.
    // The tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(out[0], c.left, 2) << c.gain << " " << c.pan;
    EXPECT_NEAR(out[1], c.right, 2) << c.gain << " " << c.pan;
  }
}

TEST(AudioMixer, RatesResampleLinearly) {
  // A ramp 0, 1000, 2000, ... of 16-bit mono: at half the output rate each source step takes two
  // output frames (the middle one interpolated); at twice the rate every other sample is taken.
  std::vector<int16_t> ramp;
  // The ramp ends at 31000, still within int16_t. Five output frames at the double rate reach
  // source sample 8, well before its end.
  for (int16_t i = 0; i < 32; ++i)
    ramp.push_back(static_cast<int16_t>(i * 1000));
  struct Case {
    int32_t rate;
    std::vector<int16_t> left;
  } cases[] = {
      {11025, {0, 500, 1000, 1500, 2000}},
      {44100, {0, 2000, 4000, 6000, 8000}},
      {22050, {0, 1000, 2000, 3000, 4000}},
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    const int32_t voice = makeVoice(mixer, VoiceKind::Static, {c.rate, 1, 16}, pcm16(ramp));
    mixer.play(voice, false);
    const std::vector<int16_t> out = mixFrames(mixer, 5);
    for (size_t i = 0; i < c.left.size(); ++i)
      EXPECT_NEAR(out[2 * i], c.left[i], 1) << c.rate << " frame " << i;
    // framesPlayed counts source frames, not output frames, and drops the fraction: 5 output
    // frames are 2 at 11025 (2.5 cut), 5 at 22050 and 10 at 44100.
    EXPECT_EQ(mixer.framesPlayed(voice), 5u * c.rate / 22050);
  }
}

// Eight-bit samples are unsigned around 0x80, so 0xC0 is 0x40 above the centre and 0x40 is 0x40
// below. Scaled to 16 bits that is +16384 on the left and -16384 on the right. The centre voice
// must add nothing to either side, or both sums would shift.
TEST(AudioMixer, EightBitCentreIsSilenceAndStereoKeepsSides) {
  AudioMixer mixer;
  const int32_t centre =
      makeVoice(mixer, VoiceKind::Static, {22050, 1, 8}, {0x80, 0x80, 0x80, 0x80});
  const int32_t sides =
      makeVoice(mixer, VoiceKind::Static, {22050, 2, 8}, {0xC0, 0x40, 0xC0, 0x40, 0xC0, 0x40});
  mixer.play(centre, false);
  mixer.play(sides, false);
  const std::vector<int16_t> out = mixFrames(mixer, 2);
  EXPECT_EQ(out[0], 0x40 << 8);
  EXPECT_EQ(out[1], -(0x40 << 8));
}

// The sums are 60000 and -60000. They have to stop at the 16-bit limits; wrapping would turn 60000
// into -5536, a loud click.
TEST(AudioMixer, SumsClipToSixteenBits) {
  AudioMixer mixer;
  const int32_t a =
      makeVoice(mixer, VoiceKind::Static, {22050, 1, 16}, pcm16({30000, -30000, 30000}));
  const int32_t b =
      makeVoice(mixer, VoiceKind::Static, {22050, 1, 16}, pcm16({30000, -30000, 30000}));
  mixer.play(a, false);
  mixer.play(b, false);
  const std::vector<int16_t> out = mixFrames(mixer, 2);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[2], -32768);
}

TEST(AudioMixer, OneShotStopsAndLoopWraps) {
  AudioMixer mixer;
  const std::vector<uint8_t> bytes = pcm16({100, 200, 300});
  const int32_t once = makeVoice(mixer, VoiceKind::Static, {22050, 1, 16}, bytes);
  mixer.play(once, false);
  // Five frames are asked of a three-frame voice: out[4] is the left of frame 2, the last one, and
  // out[6] is the first frame past the end.
  std::vector<int16_t> out = mixFrames(mixer, 5);
  EXPECT_EQ(out[4], 300);
  EXPECT_EQ(out[6], 0);
  EXPECT_FALSE(mixer.playing(once));
  mixer.releaseVoice(once);

  const int32_t looped = makeVoice(mixer, VoiceKind::Static, {22050, 1, 16}, bytes);
  mixer.play(looped, true);
  // Seven frames over a loop of three leave the next frame at 7 mod 3 = 1, which is byte 2 for the
  // cursor check below.
  out = mixFrames(mixer, 7);
  const int16_t expected[] = {100, 200, 300, 100, 200, 300, 100};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(out[2 * i], expected[i]) << i;
  EXPECT_TRUE(mixer.playing(looped));
  EXPECT_EQ(mixer.playCursor(looped), 2u); // frame 1 of 16-bit mono
}

TEST(AudioMixer, RingLockWrapsIntoTwoSpansAndUnlockHandsOver) {
  AudioMixer mixer;
  const int32_t ring = mixer.createVoice(VoiceKind::Ring, {22050, 1, 16}, 16); // 8 frames
  AudioSpans spans;
  // Eight bytes from offset 12 of a 16-byte ring are bytes 12 to 15 and then 0 to 3, which are
  // frames 6, 7, 0 and 1. The samples written carry their frame number as value.
  ASSERT_TRUE(mixer.lock(ring, 12, 8, &spans));
  EXPECT_EQ(spans.firstBytes, 4u);
  EXPECT_EQ(spans.secondBytes, 4u);
  ASSERT_NE(spans.second, nullptr);
  const std::vector<uint8_t> tail = pcm16({6, 7});
  const std::vector<uint8_t> head = pcm16({0, 1});
  std::memcpy(spans.first, tail.data(), 4);
  std::memcpy(spans.second, head.data(), 4);
  // Nothing reaches the mixer before unlock.
  mixer.setPosition(ring, 12);
  mixer.play(ring, false);
  std::vector<int16_t> out = mixFrames(mixer, 1);
  // Frame 6 is played here as silence, so its value 6 is not heard later: after the unlock the
  // output goes on with frame 7, wraps to 0 and 1, and reaches the unwritten frame 2.
  EXPECT_EQ(out[0], 0);
  mixer.unlock(ring, spans);
  out = mixFrames(mixer, 4);
  const int16_t expected[] = {7, 0, 1, 0};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(out[2 * i], expected[i]) << i;
  // A ring always wraps, and its cursor follows.
  EXPECT_TRUE(mixer.playing(ring));
  // Started at frame 6 and five frames on, the ring stands at 11 mod 8 = 3, which is byte 6.
  // framesPlayed does not wrap with it.
  EXPECT_EQ(mixer.playCursor(ring), 6u);
  EXPECT_EQ(mixer.framesPlayed(ring), 5u);
}

TEST(AudioMixer, PushStreamPlaysQueuedFramesThenSilence) {
  AudioMixer mixer;
  // A push voice has no buffer size to give. The mono format is refused, the stereo one below
  // accepted.
  EXPECT_EQ(mixer.createVoice(VoiceKind::Push, {22050, 1, 16}), -1);
  const int32_t stream = mixer.createVoice(VoiceKind::Push, {22050, 2, 16});
  const int16_t frames[] = {1, -1, 2, -2};
  mixer.push(stream, frames, 2);
  mixer.play(stream, false);
  EXPECT_EQ(mixer.queuedFrames(stream), 2u);
  const std::vector<int16_t> out = mixFrames(mixer, 3);
  EXPECT_EQ(out, (std::vector<int16_t>{1, -1, 2, -2, 0, 0}));
  EXPECT_EQ(mixer.queuedFrames(stream), 0u);
  // Running dry does not stop a push voice, unlike a one-shot static one, so frames pushed later
  // can go on without another play.
  EXPECT_TRUE(mixer.playing(stream));
}

TEST(AudioMixer, RefusesWhatItCannotPlay) {
  AudioMixer mixer;
  EXPECT_EQ(mixer.createVoice(VoiceKind::Static, {22050, 2, 24}, 60), -1);
  EXPECT_EQ(mixer.createVoice(VoiceKind::Static, {22050, 3, 16}, 60), -1);
  EXPECT_EQ(mixer.createVoice(VoiceKind::Static, {96000, 2, 16}, 60), -1);
  EXPECT_EQ(mixer.createVoice(VoiceKind::Static, {22050, 2, 16}, 3), -1); // under one frame
  // Indices come out in order from 0, which also shows that the refused calls above took up no
  // voice.
  for (int32_t i = 0; i < mixerVoiceLimit; ++i)
    EXPECT_EQ(mixer.createVoice(VoiceKind::Static, {22050, 1, 8}, 4), i);
  EXPECT_EQ(mixer.createVoice(VoiceKind::Static, {22050, 1, 8}, 4), -1);
  AudioSpans spans;
  EXPECT_FALSE(mixer.lock(-1, 0, 4, &spans));
  EXPECT_FALSE(mixer.lock(mixerVoiceLimit, 0, 4, &spans));
  EXPECT_EQ(mixerAmplitude(-10000), 0.0);
  EXPECT_NEAR(mixerAmplitude(-2000), 0.1, 1e-12);
}
