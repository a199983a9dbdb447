// The music streams: the tune table of the settings, starting tunes on the two slots, the
// cross-fade frame by frame, an instant switch when there is no fade time, the end of a tune,
// tunes that play nothing (empty slots, missing and unplayable files), stopping, the script
// hooks and the purge.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "MusicFixture.h"
#include "core/VarEzaFile.h"
#include "sound/renderer/SoundRenderer.h"
#include "support/FailureCapture.h"

namespace {

using MusicSettingsTest = MusicFixture;
using MusicStreamTest = MusicFixture;

TEST_F(MusicSettingsTest, ReadsTheTuneTableWithEmptySlotsAsNone) {
  const std::string longest(29, 'L');
  ASSERT_EQ(readSettings(writeSettings({{5, "contact1"}, {21, longest}}, 24, 2.5f)), 0);
  EXPECT_EQ(sound->numDigitalMusic, 24);
  EXPECT_FLOAT_EQ(sound->streamFadeDownTime, 2.5f);
  EXPECT_EQ(sound->streamBitDepth, 16u);
  EXPECT_EQ(sound->streamChannels, 1u);
  EXPECT_EQ(sound->digitalStreamBufferSize, 65536u);
  ASSERT_NE(sound->digitalMusicIds, nullptr);
  EXPECT_STREQ(sound->digitalMusicIds[5], "contact1");
  EXPECT_STREQ(sound->digitalMusicIds[21], longest.c_str());
  EXPECT_EQ(sound->digitalMusicIds[0], nullptr);
  EXPECT_EQ(sound->digitalMusicIds[23], nullptr);
  for (int32_t i = 0; i < 24; ++i)
    EXPECT_EQ(sound->digitalMusicLoopFlags[i], i % 2 == 1) << i;
  // Our names and flags live in the sound heap.
  EXPECT_TRUE(heap.owns(sound->digitalMusicIds));
  EXPECT_TRUE(heap.owns(sound->digitalMusicIds[5]));
  EXPECT_TRUE(heap.owns(sound->digitalMusicLoopFlags));
}

TEST_F(MusicSettingsTest, AMissingBlockOrKeyIsAnAssertWithItsText) {
  const std::string noBlock = " Couldn't find a music block in sound file. ";
  const std::string noKey = " Couldn't find a variable in sound file. ";
  struct Case {
    std::string leaveOut;
    bool block;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"", false, noBlock},
      {"NumDMS", true, noKey},
      {"StreamFadeDownTime", true, noKey},
      {"StreamBitDepth", true, noKey},
      {"StreamChannels", true, noKey},
      {"DigitalStreamBufferSize", true, noKey},
      {"DMS0", true, noKey},
      {"DMS23", true, noKey},
      {"DMSLoop7", true, noKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leaveOut);
    const std::string path = writeSettings({{5, "contact1"}}, 24, 2.0f, c.leaveOut, c.block);
    try {
      readSettings(path);
      ADD_FAILURE() << "no Assert";
    } catch (const FailureRaised& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.text), std::string::npos) << failure.what();
      EXPECT_EQ(failure.code, static_cast<uint32_t>(c.block ? ovtNoKey : ovtNoBlock));
    }
    // Nothing half read is left to play from.
    EXPECT_EQ(sound->numDigitalMusic, 0);
    EXPECT_EQ(sound->playDigitalMusic(5, false), 0);
    EXPECT_EQ(output.made, 0);
  }
}

TEST_F(MusicSettingsTest, TablesTheHeapCannotHoldAreAnAssertAndNoCountReadsNoTunes) {
  // 200,000 tunes need 1.6 MB of name pointers; the heap has 64 kB.
  try {
    readSettings(writeSettings({}, 2, 2.0f, "", true, 200000));
    ADD_FAILURE() << "no Assert";
  } catch (const FailureRaised& failure) {
    EXPECT_NE(std::string(failure.what()).find(" Couldn't allocate digitalMusicIds. "),
              std::string::npos);
    EXPECT_EQ(failure.code, soundNoMemory);
  }
  EXPECT_EQ(sound->numDigitalMusic, 0);

  for (int32_t claimed : {0, -3}) {
    EXPECT_EQ(readSettings(writeSettings({}, 2, 2.0f, "", true, claimed)), 0);
    EXPECT_EQ(sound->numDigitalMusic, 0);
    EXPECT_EQ(sound->playDigitalMusic(0, true), 0);
  }
}

TEST_F(MusicSettingsTest, ANameTheHeapHasNoRoomForReadsAsNone) {
  // Fill the heap with blocks of the name table's size, then free two apart from each other:
  // one takes the name table, the other is split between the two small flag tables, and no
  // room is left for a 30-byte name.
  ASSERT_EQ(heap.init(4096, "sound"), 0);
  std::vector<void*> blocks;
  while (void* block = heap.malloc(32))
    blocks.push_back(block);
  ASSERT_GE(blocks.size(), 4u);
  for (size_t i : {1, 3})
    heap.free(blocks[i]);

  ASSERT_EQ(readSettings(writeSettings({{0, "first"}, {2, "third"}}, 4)), 0);
  ASSERT_EQ(sound->numDigitalMusic, 4);
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(sound->digitalMusicIds[i], nullptr) << i;
  writeTune("first");
  EXPECT_EQ(sound->playDigitalMusic(0, true), 0);
  EXPECT_EQ(output.made, 0);
  EXPECT_EQ(sound->currentTune, -1);
}

TEST_F(MusicStreamTest, SlotsAlternateAndCrossFadeFrameByFrame) {
  loadTunes({{5, "one"}, {6, "two"}, {7, "three"}}, 3.0f);

  ASSERT_EQ(sound->playDigitalMusic(5, true), 0);
  EXPECT_EQ(streaming(musicChannelA), tunePath("one"));
  EXPECT_EQ(level(musicChannelA), 0);
  EXPECT_TRUE(output.at(musicChannelA)->looping);
  EXPECT_EQ(sound->currentTune, 5);
  // The tune already current is refused, and changes nothing.
  EXPECT_EQ(sound->playDigitalMusic(5, true), static_cast<int32_t>(musicRefused));
  EXPECT_EQ(output.made, 1);

  // Fade in over 3 s of 1 s frames: the volume byte is cut to a whole number.
  for (int32_t expected : {42, 84, 127}) {
    sound->updateMusic();
    EXPECT_EQ(level(musicChannelA), expected);
  }
  EXPECT_EQ(sound->streamA.fade, 0.0f);

  ASSERT_EQ(sound->playDigitalMusic(6, false), 0);
  EXPECT_EQ(streaming(musicChannelB), tunePath("two"));
  EXPECT_FALSE(output.at(musicChannelB)->looping);
  EXPECT_EQ(level(musicChannelB), 0);
  EXPECT_EQ(sound->streamA.fade, -3.0f);
  EXPECT_EQ(sound->streamB.fade, 3.0f);

  struct Frame {
    int32_t a, b;
  };
  for (Frame expected : {Frame{84, 42}, Frame{42, 84}}) {
    sound->updateMusic();
    EXPECT_EQ(level(musicChannelA), expected.a);
    EXPECT_EQ(level(musicChannelB), expected.b);
    // A third tune waits until one of the fades is over.
    EXPECT_EQ(sound->playDigitalMusic(7, true), static_cast<int32_t>(musicRefused));
  }
  sound->updateMusic();
  EXPECT_FALSE(sound->streamA.active);
  EXPECT_EQ(sound->channelResource[musicChannelA], nullptr);
  EXPECT_EQ(output.at(musicChannelA)->status, channelIdle);
  EXPECT_EQ(level(musicChannelB), 127);
  EXPECT_EQ(output.alive.size(), 1u);

  // Slot A is free again: the next tune goes there while B fades out.
  ASSERT_EQ(sound->playDigitalMusic(7, true), 0);
  EXPECT_EQ(streaming(musicChannelA), tunePath("three"));
  EXPECT_EQ(sound->streamB.fade, -3.0f);
  EXPECT_EQ(sound->currentTune, 7);
}

TEST_F(MusicStreamTest, NoFadeTimeSwitchesAtOnce) {
  for (float fadeTime : {0.0f, -1.0f}) {
    SCOPED_TRACE(fadeTime);
    sound->purgeMusic();
    loadTunes({{5, "one"}, {6, "two"}, {7, "three"}}, fadeTime);
    ASSERT_EQ(sound->playDigitalMusic(5, true), 0);
    EXPECT_EQ(level(musicChannelA), 127);
    ASSERT_EQ(sound->playDigitalMusic(6, true), 0);
    EXPECT_EQ(level(musicChannelB), 127);
    EXPECT_FALSE(sound->streamA.active);
    EXPECT_EQ(sound->channelResource[musicChannelA], nullptr);
    // No cross-fade runs, so the next tune is not refused.
    ASSERT_EQ(sound->playDigitalMusic(7, true), 0);
    EXPECT_EQ(streaming(musicChannelA), tunePath("three"));
    EXPECT_FALSE(sound->streamB.active);
    sound->updateMusic();
    EXPECT_TRUE(std::isfinite(output.at(musicChannelA)->volume));
    EXPECT_EQ(level(musicChannelA), 127);
    EXPECT_EQ(output.alive.size(), 1u);
  }
}

TEST_F(MusicStreamTest, EmptySlotsOutOfRangeTunesAndMusicOffPlayNothing) {
  loadTunes({{5, "one"}});
  struct Case {
    const char* what;
    int32_t tune;
    int32_t music;
  };
  for (const Case& c : {Case{"NONE slot", 0, 1}, Case{"below the table", -1, 1},
                        Case{"past the table", 24, 1}, Case{"music off", 5, 0}}) {
    SCOPED_TRACE(c.what);
    useMusic = c.music;
    EXPECT_EQ(sound->playDigitalMusic(c.tune, true), 0);
    EXPECT_EQ(output.made, 0);
    EXPECT_EQ(sound->currentTune, -1);
  }
}

TEST_F(MusicStreamTest, AMissingFileIsLookedForOncePerTune) {
  ASSERT_EQ(readSettings(writeSettings({{5, "late"}, {6, "there"}})), 0);
  writeTune("there");
  testing::internal::CaptureStderr();
  EXPECT_EQ(sound->playDigitalMusic(5, true), 0);
  // Found missing once, it stays so: the file arriving later is not looked for.
  writeTune("late");
  EXPECT_EQ(sound->playDigitalMusic(5, true), 0);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(output.made, 0);
  EXPECT_EQ(sound->currentTune, -1);
  EXPECT_NE(log.find("late.wav is missing"), std::string::npos) << log;
  EXPECT_EQ(log.find("missing"), log.rfind("missing")) << log;
  // Another tune is looked for by itself.
  EXPECT_EQ(sound->playDigitalMusic(6, true), 0);
  EXPECT_EQ(streaming(musicChannelA), tunePath("there"));
}

TEST_F(MusicStreamTest, AFileTheRendererWouldRefusePlaysNothingAndIsReportedOnce) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const std::vector<uint8_t> samples(64, 0);
  const std::vector<Case> cases = {
      {"empty", {}, "Not a RIFF file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "Not a RIFF file"},
      {"avi", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "Not a WAVE file"},
      {"float", WaveBuilder().fmt(1, 22050, 32, 3).data(samples).build(), "Not Microsoft Format"},
      {"nodata", WaveBuilder().fmt(1, 22050, 16).build(), "Has No DATA Chunk"},
      {"nofmt", WaveBuilder().data(samples).build(), "Has No FMT Chunk"},
  };
  Tunes tunes;
  for (size_t i = 0; i < cases.size(); ++i)
    tunes[static_cast<int32_t>(i) + 1] = cases[i].name;
  ASSERT_EQ(readSettings(writeSettings(tunes)), 0);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    folder.write(std::string(cases[i].name) + ".wav", cases[i].bytes);
    testing::internal::CaptureStderr();
    // The throwing failure sink would turn any fatal into an exception here.
    EXPECT_EQ(sound->playDigitalMusic(static_cast<int32_t>(i) + 1, true), 0);
    EXPECT_EQ(sound->playDigitalMusic(static_cast<int32_t>(i) + 1, true), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.made, 0);
    EXPECT_EQ(sound->currentTune, -1);
    EXPECT_NE(log.find(cases[i].reason), std::string::npos) << log;
    EXPECT_EQ(log.find("plays nothing"), log.rfind("plays nothing")) << log;
  }
}

TEST_F(MusicStreamTest, TheRendererItselfStreamsAGoodTuneAndNeverSeesABadOne) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(readSettings(writeSettings({{5, "good"}, {6, "bad"}})), 0);
  writeTune("good");
  folder.write("bad.wav", WaveBuilder().fmt(2, 22050, 32, 3).data({0, 0, 0, 0}).build());
  SoundOutput* const recording = setSoundOutput(nullptr);
  SoundRendererInstall(soundChannelCount);

  // The renderer would end the program on the bad file; the music looks first.
  EXPECT_NO_THROW(EXPECT_EQ(sound->playDigitalMusic(6, true), 0));
  EXPECT_FALSE(sound->streamA.active);
  EXPECT_EQ(sound->playDigitalMusic(5, true), 0);
  EXPECT_EQ(gos_GetChannelStatus(musicChannelA), CHANNEL_PLAYING);
  sound->stopDigitalMusic();
  EXPECT_EQ(sound->channelResource[musicChannelA], nullptr);

  SoundRendererUninstall();
  setSoundOutput(recording);
}

TEST_F(MusicStreamTest, AStreamTheOutputCannotMakeLeavesThePlayingTune) {
  loadTunes({{5, "one"}, {6, "two"}});
  ASSERT_EQ(sound->playDigitalMusic(5, true), 0);
  output.refuseStreams = true;
  EXPECT_EQ(sound->playDigitalMusic(6, true), 0);
  EXPECT_EQ(sound->currentTune, 5);
  EXPECT_TRUE(sound->streamA.active);
  EXPECT_GT(sound->streamA.fade, 0.0f);
  EXPECT_FALSE(sound->streamB.active);
  EXPECT_EQ(streaming(musicChannelA), tunePath("one"));
}

TEST_F(MusicStreamTest, ATuneThatRunsOutEndsItsStateButAFadingOneLeavesTheNewTune) {
  loadTunes({{5, "one"}, {6, "two"}});
  ASSERT_EQ(sound->playDigitalMusic(5, false), 0);
  sound->combatTune = true;
  output.finish(musicChannelA);
  sound->updateMusic();
  EXPECT_FALSE(sound->streamA.active);
  EXPECT_EQ(sound->channelResource[musicChannelA], nullptr);
  EXPECT_TRUE(output.alive.empty());
  EXPECT_FALSE(sound->combatTune);
  EXPECT_EQ(sound->currentTune, -1);

  // The old tune runs out while it fades under the new one: the new one stays current.
  ASSERT_EQ(sound->playDigitalMusic(5, false), 0);
  ASSERT_EQ(sound->playDigitalMusic(6, false), 0);
  sound->contactTune = true;
  output.finish(musicChannelA);
  sound->updateMusic();
  EXPECT_FALSE(sound->streamA.active);
  EXPECT_TRUE(sound->streamB.active);
  EXPECT_EQ(sound->currentTune, 6);
  EXPECT_TRUE(sound->contactTune);
}

TEST_F(MusicStreamTest, StopAndPurgeSilenceBothStreams) {
  loadTunes({{5, "one"}, {6, "two"}});
  for (bool purge : {false, true}) {
    SCOPED_TRACE(purge ? "purge" : "stop");
    ASSERT_EQ(sound->playDigitalMusic(5, true), 0);
    ASSERT_EQ(sound->playDigitalMusic(6, true), 0);
    sound->combatTune = true;
    if (purge)
      sound->purgeMusic();
    else
      sound->stopDigitalMusic();
    EXPECT_FALSE(sound->streamA.active || sound->streamB.active);
    EXPECT_EQ(sound->streamA.fade, 0.0f);
    EXPECT_EQ(sound->streamB.fade, 0.0f);
    EXPECT_TRUE(output.alive.empty());
    EXPECT_EQ(output.at(musicChannelA)->status, channelIdle);
    EXPECT_EQ(output.at(musicChannelB)->status, channelIdle);
    EXPECT_EQ(sound->currentTune, -1);
    // Stopping keeps the kind of tune; the purge starts the next mission afresh.
    EXPECT_EQ(sound->combatTune, !purge);
  }
}

TEST_F(MusicStreamTest, AScriptTuneIsPlayedOnceAndASecondIsRefusedMeanwhile) {
  loadTunes({{5, "one"}, {6, "two"}});
  sound->playQelDigitalMusic(24);
  sound->playQelDigitalMusic(-1);
  EXPECT_FALSE(sound->scriptTune);
  EXPECT_EQ(output.made, 0);

  sound->combatTune = true;
  sound->playQelDigitalMusic(5);
  EXPECT_TRUE(sound->scriptTune);
  EXPECT_FALSE(sound->combatTune);
  EXPECT_EQ(sound->currentTune, 5);
  EXPECT_FALSE(output.at(musicChannelA)->looping);

  sound->playQelDigitalMusic(6);
  EXPECT_EQ(sound->currentTune, 5);
  EXPECT_FALSE(sound->streamB.active);

  // Once the script's tune has run out the next one plays.
  output.finish(musicChannelA);
  sound->updateMusic();
  EXPECT_FALSE(sound->scriptTune);
  sound->playQelDigitalMusic(6);
  EXPECT_TRUE(sound->scriptTune);
  EXPECT_EQ(sound->currentTune, 6);
}

TEST_F(MusicStreamTest, WithMusicOffTheUpdateLeavesTheFadesAlone) {
  loadTunes({{5, "one"}});
  ASSERT_EQ(sound->playDigitalMusic(5, true), 0);
  useMusic = 0;
  sound->updateMusic();
  EXPECT_EQ(sound->streamA.fade, 2.0f);
  EXPECT_EQ(level(musicChannelA), 0);
}

} // namespace
