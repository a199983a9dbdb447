/*
 * Checks the sound renderer from its volume and pan conversions up to the playing of static and
 * streamed sounds. The fixture installs the renderer with 18 channels; a test then builds a WAV
 * image, makes a sound resource from it, plays it on a channel and pulls the output from the mixer
 * by hand. Playback moves on by the number of frames mixed, so positions and ends can be checked
 * closely. Streams also need serviceSoundStreams, which the tests call between mixes to refill the
 * ring and to end the channel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/MouseCursor.h"
#include "platform/AudioMixer.h"
#include "sound/renderer/SoundRenderer.h"
#include "sound/renderer/WaveFixture.h"
#include "support/FailureCapture.h"

namespace {

namespace fs = std::filesystem;

constexpr int sfxChannels = 18;
// SetUp gives both properties to every channel, so a test may set volume and pan on whichever one
// it uses.
constexpr unsigned long volumeAndPan = channelVolume | channelPan;

// Mixes the program's mixer as the device would, in device-sized chunks.
std::vector<int16_t> mixOutput(uint32_t frames) {
  // Output is interleaved stereo: frame n has its left sample at 2n and its right one at 2n + 1.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  // The last chunk is cut to what is left: 22050 frames go as 21 chunks of 1024 and one of 546.
  for (uint32_t done = 0; done < frames; done += 1024)
    audioMixer().mix(out.data() + 2 * done, std::min<uint32_t>(1024, frames - done));
  return out;
}

// The count is of samples, not stereo frames: 8000 values in a two-channel image make 4000 frames.
std::vector<uint8_t> constant16(size_t frames, int16_t value) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < frames; ++i)
    WaveBuilder::put16(bytes, static_cast<uint16_t>(value));
  return bytes;
}

// Gives each test an installed renderer and a folder named after the test, and takes both away
// afterwards.
class SoundRendererTest : public ::testing::Test {
protected:
  void SetUp() override {
    // No sound card: the tests mix by hand (ctest's environment names only the video driver).
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = fs::path(::testing::TempDir()) /
             ("ironvale-sound-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder);
    SoundRendererInstall(sfxChannels);
    for (int ch = 0; ch < sfxChannels; ++ch)
      gos_SetChannelProperties(ch, volumeAndPan);
  }
  void TearDown() override {
    // The renderer goes before the folder, since a stream may still have a file open there. Some
    // tests have already uninstalled by now, so a repeated call has to be harmless.
    SoundRendererUninstall();
    // With an error code remove_all reports a failure there instead of throwing out of the
    // teardown.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  std::string file(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (folder / name).string();
    writeBytes(path, bytes);
    return path;
  }
  void* memorySound(const std::vector<uint8_t>& image) {
    void* sound = nullptr;
    // A memory image needs its size passed along; the file and stream calls leave it out.
    gos_CreateSoundResource(&sound, reinterpret_cast<const char*>(image.data()),
                            SOUNDRESOURCE_MEMORY, 0, image.size());
    return sound;
  }
  void* stream(const std::string& path) {
    void* sound = nullptr;
    gos_CreateSoundResource(&sound, path.c_str(), SOUNDRESOURCE_STREAM, 0);
    return sound;
  }

  fs::path folder;
};

} // namespace

// Volume is clamped to 0..1 and mapped as (volume - 1) x 2000 hundredths of a decibel: 0.25 gives
// -1500, or -15 dB. The gain differs at the bottom, where -2000 becomes full silence. NAN counts
// as volume 0.
TEST(SoundRendererConversions, VolumeAndPanTable) {
  struct Case {
    float volume;
    int32_t centibels, gain;
  } volumes[] = {{1.0f, 0, 0},
                 {0.5f, -1000, -1000},
                 {0.0f, -2000, mixerGainSilence},
                 {0.25f, -1500, -1500},
                 {-3.0f, -2000, mixerGainSilence},
                 {7.0f, 0, 0},
                 {NAN, -2000, mixerGainSilence}};
  for (const Case& c : volumes) {
    EXPECT_EQ(channelVolumeToCentibels(c.volume), c.centibels) << c.volume;
    EXPECT_EQ(channelVolumeToGain(c.volume), c.gain) << c.volume;
  }
  // Pan is scaled by 10000 and clamped at both ends: 0.5 gives 5000, while 3.0 stops at 10000.
  const std::pair<float, int32_t> pans[] = {
      {-0.5f, -5000}, {0.5f, 5000}, {0.0f, 0}, {3.0f, 10000}, {-3.0f, -10000}};
  for (const auto& [pan, centibels] : pans)
    EXPECT_EQ(channelPanToCentibels(pan), centibels) << pan;
}

TEST_F(SoundRendererTest, ChannelNumbersOutsideTheRangeDoNothing) {
  EXPECT_EQ(g_SRData.count, sfxChannels);
  const std::vector<uint8_t> image =
      WaveBuilder().fmt(1, 22050, 16).data(constant16(100, 1000)).build();
  void* sound = memorySound(image);
  // -1 and 18 are the nearest numbers on either side of the valid 0..17.
  for (int ch : {-1, sfxChannels, soundChannelLimit, 1000}) {
    gos_SetChannelVolume(ch, 0.5f);
    gos_SetChannelLooping(ch, true);
    EXPECT_EQ(gos_PlayChannel(ch, sound), 0);
    gos_StopChannel(ch);
    EXPECT_EQ(gos_GetChannelStatus(ch), CHANNEL_IDLE) << ch;
    EXPECT_EQ(gos_GetChannelVolume(ch), 0.0f);
  }
  // A reinstall that asks for 50 channels is cut to soundChannelLimit.
  SoundRendererUninstall();
  SoundRendererInstall(50);
  EXPECT_EQ(g_SRData.count, soundChannelLimit);
}

TEST_F(SoundRendererTest, StaticSoundPlaysAtItsVolumeAndPanUntilItsEnd) {
  std::vector<uint8_t> image =
      WaveBuilder().fmt(1, 22050, 16).data(constant16(2000, 10000)).build();
  void* sound = memorySound(image);
  ASSERT_NE(sound, nullptr);
  // The resource keeps a copy: the caller's image may go at once.
  std::fill(image.begin(), image.end(), uint8_t{0});
  image.clear();
  EXPECT_EQ(gos_GetChannelStatus(3), CHANNEL_IDLE);
  gos_SetChannelVolume(3, 0.5f);  // -10 dB
  gos_SetChannelPanning(3, 0.5f); // the left side 50 dB lower
  gos_PlayChannel(3, sound);
  EXPECT_EQ(gos_GetChannelStatus(3), CHANNEL_PLAYING);
  // The settings add up in decibels: -10 dB on the right gives 10000 x 0.316 = 3162, and -60 dB on
  // the left gives 10000 x 0.001 = 10.
  std::vector<int16_t> out = mixOutput(100);
  EXPECT_NEAR(out[1], 3162, 2);
  EXPECT_NEAR(out[0], 10, 1); // -60 dB

  gos_PauseChannel(3);
  EXPECT_EQ(gos_GetChannelStatus(3), CHANNEL_PAUSED);
  // A paused channel adds nothing to the mix and keeps its position, which the frame count below
  // relies on.
  out = mixOutput(100);
  EXPECT_EQ(out[1], 0);
  gos_PlayChannel(3, sound); // resumes where it was
  EXPECT_EQ(gos_GetChannelStatus(3), CHANNEL_PLAYING);
  // 100 frames before the pause and 1899 now make 1999 of the 2000, so the channel still plays;
  // the next two frames pass the end.
  mixOutput(1899);
  EXPECT_EQ(gos_GetChannelStatus(3), CHANNEL_PLAYING);
  mixOutput(2);
  EXPECT_EQ(gos_GetChannelStatus(3), CHANNEL_IDLE);

  // Volume 0 is silence, not -20 dB.
  gos_SetChannelVolume(3, 0.0f);
  gos_PlayChannel(3, sound);
  out = mixOutput(10);
  EXPECT_EQ(out[1], 0);
  gos_StopChannel(3);
  EXPECT_EQ(gos_GetChannelStatus(3), CHANNEL_IDLE);
}

TEST_F(SoundRendererTest, EighteenChannelsMixTogether) {
  const std::vector<uint8_t> image =
      WaveBuilder().fmt(1, 11025, 8).data(std::vector<uint8_t>(500, 0x81)).build();
  void* sound = memorySound(image);
  for (int ch = 0; ch < sfxChannels; ++ch)
    gos_PlayChannel(ch, sound);
  const std::vector<int16_t> out = mixOutput(4);
  // 0x81 is one step above the 8-bit midpoint 0x80, which is 256 in 16 bits. The sum 18 x 256 =
  // 4608 shows that no channel is dropped or scaled down.
  EXPECT_EQ(out[0], sfxChannels * 256);
  for (int ch = 0; ch < sfxChannels; ++ch)
    EXPECT_EQ(gos_GetChannelStatus(ch), CHANNEL_PLAYING);
}

TEST_F(SoundRendererTest, BadImagesAreFatalWithTheirTexts) {
  // The first image has no data chunk; the second has a fmt chunk of 14 bytes, too short to hold
  // the bit depth.
  struct Case {
    std::vector<uint8_t> image;
    const char* text;
  } cases[] = {
      {WaveBuilder().fmt(1, 8000, 8).build(), waveUnknownFormat},
      {WaveBuilder().fmt(1, 8000, 8, 1, 14).data({1}).build(), waveNoFmt},
  };
  for (const Case& c : cases) {
    // The non-null start value shows that a failed create clears the caller's pointer.
    void* sound = reinterpret_cast<void*>(1);
    try {
      gos_CreateSoundResource(&sound, reinterpret_cast<const char*>(c.image.data()),
                              SOUNDRESOURCE_MEMORY, 0, c.image.size());
      ADD_FAILURE() << c.text;
    } catch (const FailureRaised& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.text), std::string::npos) << failure.what();
      EXPECT_EQ(failure.code, 0xFFFFFFFFu);
    }
    EXPECT_EQ(sound, nullptr);
  }
  EXPECT_EQ(soundResourceCount(), 0);
  void* sound = nullptr;
  EXPECT_THROW(
      gos_CreateSoundResource(&sound, (folder / "none.wav").c_str(), SOUNDRESOURCE_FILE, 0),
      FailureRaised);
  EXPECT_THROW(
      gos_CreateSoundResource(&sound, (folder / "none.wav").c_str(), SOUNDRESOURCE_STREAM, 0),
      FailureRaised);
}

TEST_F(SoundRendererTest, StreamIsRefilledByTheTickAndEndsAfterItsFrames) {
  // 1.5 s of 8-bit mono at 4000 Hz, then a chunk whose bytes must never be played.
  const std::vector<uint8_t> samples(6000, 0x90);
  const std::string path = file("music.wav", WaveBuilder()
                                                 .fmt(1, 4000, 8)
                                                 .data(samples)
                                                 .chunk("LIST", std::vector<uint8_t>(400, 0xFF))
                                                 .build());
  void* sound = stream(path);
  ASSERT_NE(sound, nullptr);
  gos_PlayChannel(0, sound);
  ASSERT_EQ(cursorHooks.serviceSoundStreams.load(), &serviceSoundStreams);
  const SoundChannel& channel = *g_SRData.channels[0];
  // The ring holds four seconds, 4 x 4000 one-byte frames. The length is in milliseconds: 6000 /
  // 4000 s = 1500.
  EXPECT_EQ(channel.ringBytes, 16000u);
  EXPECT_EQ(channel.playLength, 1500u);
  EXPECT_EQ(gos_GetChannelStatus(0), CHANNEL_PLAYING);
  // 0x90 at 4000 Hz read by a 22,050 Hz mixer: one second plays 4000 of the 6000 frames.
  std::vector<int16_t> out = mixOutput(22050);
  EXPECT_EQ(out[0], 0x10 << 8);
  EXPECT_EQ(out[2 * 22049], 0x10 << 8);
  serviceSoundStreams();
  EXPECT_EQ(gos_GetChannelStatus(0), CHANNEL_PLAYING);
  // One second used up 4000 bytes, and the refill leaves the cursor about that far into the ring;
  // the slack of one byte allows for rounding.
  EXPECT_NEAR(channel.writeCursor, 4000, 1);
  // The next half second ends the data: silence follows, never the chunk after it.
  out = mixOutput(11025 + 1024);
  EXPECT_EQ(out[0], 0x10 << 8);
  // The data ends 11025 frames in, and 8 more are skipped as a margin at the edge. The 0xFF bytes
  // of the LIST chunk would show up here as loud samples.
  for (size_t i = 2 * (11025 + 8); i < out.size(); i += 2)
    ASSERT_EQ(out[i], 0) << i;
  // By now 34099 frames, about 1546 ms, have been mixed, more than the 1500 ms of sound, so this
  // tick ends the channel.
  serviceSoundStreams();
  EXPECT_EQ(gos_GetChannelStatus(0), CHANNEL_IDLE);
}

TEST_F(SoundRendererTest, ShortLoopingStreamFillsTheRingAndKeepsGoing) {
  // 0.1 s of a ramp: the 4-second ring holds it forty times over.
  std::vector<uint8_t> samples;
  for (int i = 0; i < 400; ++i)
    samples.push_back(static_cast<uint8_t>(i));
  const std::string path = file("loop.wav", WaveBuilder().fmt(1, 4000, 8).data(samples).build());
  void* sound = stream(path);
  gos_SetChannelLooping(5, true);
  gos_PlayChannel(5, sound);
  AudioSpans spans;
  SoundChannel& channel = *g_SRData.channels[5];
  ASSERT_TRUE(audioMixer().lock(channel.buffer, 0, channel.ringBytes, &spans));
  // The ramp wraps as bytes, running 0..255 and then 0..143 before it repeats, so a seam in the
  // wrong place breaks the pattern.
  for (uint32_t i = 0; i < spans.firstBytes; ++i)
    ASSERT_EQ(spans.first[i], static_cast<uint8_t>(i % 400)) << i;
  audioMixer().unlock(channel.buffer, {});
  // Twelve seconds go through the four-second ring three times.
  for (int tick = 0; tick < 12; ++tick) {
    mixOutput(22050);
    serviceSoundStreams();
  }
  EXPECT_EQ(gos_GetChannelStatus(5), CHANNEL_PLAYING);

  // An empty looping stream plays silence and does not hang.
  const std::string empty = file("empty.wav", WaveBuilder().fmt(1, 4000, 8).data({}).build());
  void* nothing = stream(empty);
  gos_SetChannelLooping(6, true);
  gos_PlayChannel(6, nothing);
  EXPECT_EQ(gos_GetChannelStatus(6), CHANNEL_PLAYING);
  // With channel 5 stopped, only the empty stream is left in the mix.
  gos_StopChannel(5);
  const std::vector<int16_t> out = mixOutput(100);
  EXPECT_EQ(out[0], 0);
}

TEST_F(SoundRendererTest, DestroyStopsEveryChannelAndUninstallRunsOnce) {
  const std::string path =
      file("hum.wav", WaveBuilder().fmt(2, 22050, 16).data(constant16(8000, 500)).build());
  void* sound = nullptr;
  gos_CreateSoundResource(&sound, path.c_str(), SOUNDRESOURCE_FILE, 0);
  ASSERT_NE(sound, nullptr);
  void* music = stream(path);
  gos_SetChannelLooping(1, true);
  gos_PlayChannel(1, sound);
  gos_PlayChannel(2, sound);
  gos_PlayChannel(4, music);
  EXPECT_EQ(soundResourceCount(), 2);
  // Channels 1 and 2, one looping and one not, play this resource and must stop; channel 4 plays
  // another and goes on.
  gos_DestroySoundResource(sound);
  EXPECT_EQ(gos_GetChannelStatus(1), CHANNEL_IDLE);
  EXPECT_EQ(gos_GetChannelStatus(2), CHANNEL_IDLE);
  EXPECT_EQ(gos_GetChannelStatus(4), CHANNEL_PLAYING);
  EXPECT_EQ(soundResourceCount(), 1);
  // Uninstalling releases the stream that was not destroyed, stops its channel and clears the
  // service hook.
  SoundRendererUninstall();
  EXPECT_EQ(soundResourceCount(), 0);
  EXPECT_EQ(cursorHooks.serviceSoundStreams.load(), nullptr);
  EXPECT_EQ(gos_GetChannelStatus(4), CHANNEL_IDLE);
  SoundRendererUninstall();
  EXPECT_TRUE(globalSoundUninstalled);
}
