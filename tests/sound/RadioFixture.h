#pragma once
// What the radio tests share: a folder holding a small "radio.csv", a pilot's voice pack and
// the noise file, with soundPath, CDsoundPath and moviePath pointing at it; a sound system on
// a recording output; pilots in units whose radios open through the sound layer's opener.
//
// Every sound piece is an 8-bit WAV image whose samples are one tag byte, so a test tells what
// channel 0 plays: a voice packet's tag is its number, the noise click's is clickTag.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RecordingSoundOutput.h"
#include "ai/Radio.h"
#include "ai/VornRider.h"
#include "sound/PilotRadio.h"
#include "sound/SoundSystem.h"
#include "support/GuiFixture.h"
#include "support/TestFiles.h"
#include "world/BaseObject.h"
#include "world/Mover.h"

namespace radiotest {

inline constexpr uint8_t clickTag = 200;
inline constexpr uint8_t staticTag = 202;
// Packets of the test voice pack: 0 to voicePackets - 1.
inline constexpr int32_t voicePackets = 140;

// A WAV image of two 8-bit samples of `tag`.
std::vector<uint8_t> taggedWave(uint8_t tag);
// A packet file of the given packets (an empty vector: an empty packet).
void writePack(const std::string& path, const std::vector<std::vector<uint8_t>>& packets);

// 40 rows: type t has priority 4, no movie ('x'), one variant of chance 100, no burst, base
// packet 11 + 3 t. `rows` replaces lines by type.
std::string radioTable(const std::vector<std::pair<int32_t, std::string>>& rows = {},
                       const char* end = "\r\n", int32_t count = numRadioMessages);
inline int32_t basePacketOf(int32_t type) { return 11 + 3 * type; }

// A unit of a chosen object class.
class RadioUnit : public Mover {
public:
  explicit RadioUnit(int32_t kind = BattleVornClass) { objectClass = kind; }
};

// A pilot in a unit, its radio opened through the sound layer ("kite.pak", face "kite").
struct RadioPilot {
  explicit RadioPilot(int32_t kind = BattleVornClass, const char* audio = "kite",
                      const char* video = "kite");
  RadioUnit unit;
  std::unique_ptr<VornRider> owned{new VornRider}; // goes also when opening the radio throws
  VornRider* pilot = owned.get();
  int32_t opened = 0; // Radio::init's result
  PilotRadio* voice() const;
  int32_t say(int32_t type) const { return voice()->playMessage(type); }
};

class RadioTest : public guitest::GuiFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  // Rewrites radio.csv.
  void writeTable(const std::string& text) const;
  // Seeds the sound generator so that its next roll of 0-99 is `roll`.
  static void nextRollIs(int32_t roll);
  // Runs the radio step, ending each piece as it starts, until the queue is idle: the tags
  // channel 0 played, in order.
  std::vector<int32_t> playAll();

  testsupport::TempFolder folder{"ironvale-radio-"};
  RecordingSoundOutput output;
  SoundSystem sound;

private:
  std::string savedSoundPath, savedCDsoundPath, savedMoviePath;
  int32_t savedUseSound = 0;
  RadioVoiceOpener savedOpener = nullptr;
};

} // namespace radiotest
