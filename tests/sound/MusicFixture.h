#pragma once
// A sound system with only its music: a "DigitalMusic" block read from a small settings file,
// tunes written as short WAV files into a folder of the test's own (soundPath), the sound heap,
// and a recording output in place of the renderer. Sound and music are on; the frame is 1 s.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "app/SystemConfig.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "sound/RecordingSoundOutput.h"
#include "sound/SoundSystem.h"
#include "sound/renderer/WaveFixture.h"
#include "support/TestFiles.h"

class MusicFixture : public ::testing::Test {
protected:
  // Tune names by number; the rest of the table reads "NONE".
  using Tunes = std::map<int32_t, std::string>;

  void SetUp() override {
    saved = {useSound, useMusic, soundPath, frameLength};
    useSound = 1;
    useMusic = 1;
    soundPath = folder.path.string() + "/";
    frameLength = 1.0f;
    output.install(soundChannelCount);
    ASSERT_EQ(heap.init(64 * 1024, "sound"), 0);
    sound = std::make_unique<SoundSystem>();
    sound->soundHeap = &heap;
    sound->musicVolume = 127;
  }

  void TearDown() override {
    // The heap is the fixture's, and with sound off the system lets go of nothing else.
    sound->soundHeap = nullptr;
    useSound = 0;
    sound.reset();
    useSound = saved.useSound;
    useMusic = saved.useMusic;
    soundPath = saved.soundPath;
    frameLength = saved.frameLength;
  }

  // A settings file with block "DigitalMusic" of `count` tunes (NumDMS says `claimed` when it
  // is given); a key named in `leaveOut` is not written, and with `block` false the block is
  // missing altogether.
  std::string writeSettings(const Tunes& tunes, int32_t count = 24, float fadeTime = 2.0f,
                            const std::string& leaveOut = "", bool block = true,
                            int32_t claimed = INT32_MIN) {
    const std::string path = (folder.path / "music.snd").string();
    VarEzaFile file;
    EXPECT_EQ(file.create(path.c_str()), 0);
    file.writeBlock("SoundSetup");
    file.writeIdULong("sampleRate", 22050);
    if (block) {
      file.writeBlock("DigitalMusic");
      auto put = [&](const std::string& key, auto write) {
        if (key != leaveOut)
          write(key.c_str());
      };
      put("NumDMS",
          [&](const char* key) { file.writeIdLong(key, claimed != INT32_MIN ? claimed : count); });
      put("StreamFadeDownTime", [&](const char* key) { file.writeIdFloat(key, fadeTime); });
      put("StreamBitDepth", [&](const char* key) { file.writeIdULong(key, 16); });
      put("StreamChannels", [&](const char* key) { file.writeIdULong(key, 1); });
      put("DigitalStreamBufferSize", [&](const char* key) { file.writeIdULong(key, 65536); });
      for (int32_t i = 0; i < count; ++i) {
        const auto named = tunes.find(i);
        const std::string name = named != tunes.end() ? named->second : "NONE";
        put("DMS" + std::to_string(i),
            [&](const char* key) { file.writeIdString(key, name.c_str()); });
        put("DMSLoop" + std::to_string(i),
            [&](const char* key) { file.writeIdBoolean(key, i % 2); });
      }
    }
    file.close();
    return path;
  }

  // Reads the block into the sound system: 0 or the code.
  int32_t readSettings(const std::string& path) {
    VarEzaFile file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    return sound->readMusicSettings(file);
  }

  // Settings of `tunes` read, each tune's WAV file written (a second of 16-bit mono silence).
  void loadTunes(const Tunes& tunes, float fadeTime = 2.0f) {
    ASSERT_EQ(readSettings(writeSettings(tunes, 24, fadeTime)), 0);
    for (const auto& [number, name] : tunes)
      writeTune(name);
  }

  void writeTune(const std::string& name) {
    folder.write(name + ".wav",
                 WaveBuilder().fmt(1, 22050, 16).data(std::vector<uint8_t>(44100, 0)).build());
  }

  std::string tunePath(const std::string& name) const { return soundPath + name + ".wav"; }

  // The file streamed on `channel`, empty when none.
  std::string streaming(int32_t channel) {
    RecordingSoundOutput::Channel* c = output.at(channel);
    return c != nullptr && c->playing != nullptr ? c->playing->path : std::string();
  }
  // The channel's volume in whole steps of 1/128.
  int32_t level(int32_t channel) {
    return static_cast<int32_t>(output.at(channel)->volume * 128.0f + 0.5f);
  }

  struct Saved {
    int32_t useSound, useMusic;
    std::string soundPath;
    float frameLength;
  } saved{};
  testsupport::TempFolder folder;
  RecordingSoundOutput output;
  UserHeap heap;
  std::unique_ptr<SoundSystem> sound;
};
