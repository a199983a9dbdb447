#pragma once
// A sound system read from a small configuration of its own in a temporary folder: a ".snd"
// file, a bite packet file, the announcer's and the radio noise file, each sound a short WAV
// image whose samples name it. Installs a recording output, a sound device and settings that
// the tests restore afterwards; no scenario, camera or fire until a test makes them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mission/Scenario.h"
#include "render/Camera.h"
#include "sound/RecordingSoundOutput.h"
#include "sound/SoundSystem.h"
#include "support/TestFiles.h"

// One typed line of the ".snd" file and the block it sits in.
struct SoundConfigLine {
  std::string block;
  std::string line; // "ul sampleRate=22050"
};

// A sound configuration of `bites` bites (bite 1 preloaded, the others on demand), every key
// the reader wants.
std::vector<SoundConfigLine> soundConfigLines(uint32_t bites, float maxDistance = 100.0f,
                                              uint32_t heapSize = 1 << 20);
// The Ovt text of the lines, a block header wherever the block changes.
std::string soundConfigText(const std::vector<SoundConfigLine>& lines);
// The lines without those whose key (or whose block, for a name in brackets) is `name`.
std::vector<SoundConfigLine> withoutKey(std::vector<SoundConfigLine> lines,
                                        const std::string& name);

// The lines with key `name`'s value replaced by `value`.
std::vector<SoundConfigLine> withValue(std::vector<SoundConfigLine> lines, const std::string& name,
                                       const std::string& value);

// An 8-bit mono WAV image of `frames` samples, every sample `mark`.
std::vector<uint8_t> markedWave(uint8_t mark, size_t frames = 64);
// A packet file of the images; an empty image leaves its packet empty.
void writeSoundPackets(const std::filesystem::path& path,
                       const std::vector<std::vector<uint8_t>>& packets);

class SoundSystemFixture : public ::testing::Test {
protected:
  static constexpr uint32_t biteCount = 24;
  static constexpr float hearing = 100.0f;

  void SetUp() override;
  void TearDown() override;

  // Writes the files (the configuration as given, or the standard one) and starts the
  // system from them; it is soundSystem while the test runs.
  void writeFiles(const std::optional<std::vector<SoundConfigLine>>& lines = std::nullopt);
  void start(const std::optional<std::vector<SoundConfigLine>>& lines = std::nullopt);
  // A scenario exists, its camera at (x, y).
  void cameraAt(float x, float y);
  // Frees the channels of the frame (the effects stay audible).
  void nextFrame() { sound->update(); }
  // The mark of the sound last played on the channel (the first sample byte), -1 for none.
  int32_t markOn(int32_t channel);

  // The sounds: bite i is marked i; announcer line n is marked 100 + n; the noise file's
  // packets 0 (the click) and 2 (the static) are marked 200 and 202. A test may replace any
  // before writeFiles/start.
  std::vector<std::vector<uint8_t>> bites;
  std::vector<std::vector<uint8_t>> announcer;
  std::vector<std::vector<uint8_t>> noise;

  RecordingSoundOutput output;
  testsupport::TempFolder folder{"ironvale-sound-"};
  std::unique_ptr<SoundSystem> sound;
  std::unique_ptr<Scenario> world;
  Camera camera;

private:
  int32_t savedUseSound = 0, savedUseMusic = 0;
  int32_t savedSfx = 0, savedRadio = 0, savedMusic = 0;
  std::string savedSoundPath, savedCdSoundPath;
};
