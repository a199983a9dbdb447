// A pilot's message: the variant and burst rolls, the pieces on channel 0 and the refusals.

#include <gtest/gtest.h>

#include <vector>

#include "RadioFixture.h"
#include "app/SystemConfig.h"
#include "core/UserHeap.h"
#include "sound/RadioList.h"

using namespace radiotest;

namespace {

constexpr int32_t refused = static_cast<int32_t>(radioRefused);

class RadioMessageTest : public RadioTest {};

TEST_F(RadioMessageTest, TheRollPicksAVariantByItsChances) {
  // Priority 1: each message cuts off the one before, so none refuses the next.
  writeTable(
      radioTable({{5, "Three,1,0,x,3,50,30,20,n,60"}, {6, "TwoOfForty,1,0,x,2,40,40,0,n,70"}}));
  RadioPilot kite;
  ASSERT_EQ(kite.opened, 0);
  struct Case {
    int32_t type, roll, lastPacket, result;
  } cases[] = {
      {5, 0, -1, 60},
      {5, 49, -1, 60},
      {5, 50, -1, 61},
      {5, 79, -1, 61},
      {5, 80, -1, 62},
      {5, 99, -1, 62},
      // The line the pilot said last is not said again: the next variant, wrapping to 0.
      {5, 10, 60, 61},
      {5, 60, 61, 62},
      {5, 90, 62, 60},
      // The chances add up to 80: rolls from 80 say nothing.
      {6, 0, -1, 70},
      {6, 39, -1, 70},
      {6, 40, -1, 71},
      {6, 79, -1, 71},
      {6, 80, -1, refused},
      {6, 99, -1, refused},
  };
  for (const Case& c : cases) {
    kite.pilot->lastRadioHandle = c.lastPacket;
    nextRollIs(c.roll);
    EXPECT_EQ(kite.say(c.type), c.result) << "type " << c.type << " roll " << c.roll;
  }
}

TEST_F(RadioMessageTest, ClickBurstAndLinePlayInOrderOnChannelZero) {
  writeTable(radioTable({{2, "Burst,4,0,x,1,100,0,0,y,40"}}));
  RadioPilot kite;
  sound.radioVolume = 64;
  struct Case {
    int32_t roll;
    std::vector<int32_t> tags;
  } cases[] = {
      {0, {clickTag, radioBurstPacketA, 40}},
      {29, {clickTag, radioBurstPacketA, 40}},
      {30, {clickTag, radioBurstPacketB, 40}},
      {44, {clickTag, radioBurstPacketB, 40}},
      {45, {clickTag, 40}},
      {99, {clickTag, 40}},
  };
  for (const Case& c : cases) {
    nextRollIs(c.roll);
    ASSERT_EQ(kite.say(2), 40) << "roll " << c.roll;
    EXPECT_EQ(playAll(), c.tags) << "roll " << c.roll;
    EXPECT_FLOAT_EQ(output.channels[radioChannel].volume, 0.5f);
  }
  // The message is gone with its resources once its last piece has played.
  EXPECT_EQ(sound.currentMessage, nullptr);
  EXPECT_TRUE(sound.messageDone);
  EXPECT_TRUE(output.alive.empty());
}

TEST_F(RadioMessageTest, MissingPacketsShortenTheMessage) {
  // Packet 30 is empty and the noise file has no click: the burst alone, then the line alone.
  std::vector<std::vector<uint8_t>> voice;
  for (int32_t p = 0; p < voicePackets; ++p)
    voice.push_back(p == 30 ? std::vector<uint8_t>{} : taggedWave(static_cast<uint8_t>(p)));
  // Packet 31 is no WAV image: it counts as missing too.
  voice[31] = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'};
  writePack(folder.path.string() + "/kite.pak", voice);
  writePack(folder.path.string() + "/noise.pak", {{}, taggedWave(201), taggedWave(staticTag)});
  writeTable(radioTable({{0, "Gone,4,0,x,1,100,0,0,y,30"},
                         {1, "Bad,4,0,x,1,100,0,0,n,31"},
                         {2, "Plain,4,0,x,1,100,0,0,y,32"}}));
  RadioPilot kite;
  nextRollIs(0);
  EXPECT_EQ(kite.say(0), 30);
  EXPECT_EQ(playAll(), std::vector<int32_t>{radioBurstPacketA});
  EXPECT_EQ(kite.say(1), 31);
  EXPECT_EQ(playAll(), std::vector<int32_t>{});
  nextRollIs(99);
  EXPECT_EQ(kite.say(2), 32);
  EXPECT_EQ(playAll(), std::vector<int32_t>{32});
}

TEST_F(RadioMessageTest, RefusalsLeaveNothingBehind) {
  RadioPilot kite;
  ASSERT_EQ(kite.opened, 0);
  const uint32_t free = PilotRadio::radioHeap->coreLeft();
  // Outside the table.
  EXPECT_EQ(kite.say(-1), refused);
  EXPECT_EQ(kite.say(numRadioMessages), refused);
  // Sound off, a radio switched off, a radio with no pilot.
  useSound = 0;
  EXPECT_EQ(kite.say(1), refused);
  useSound = 1;
  kite.pilot->radio->turnOff();
  EXPECT_EQ(kite.say(1), refused);
  kite.pilot->radio->turnOn();
  kite.pilot->radio->setOwner(nullptr);
  EXPECT_EQ(kite.say(1), refused);
  kite.pilot->radio->setOwner(kite.pilot);
  EXPECT_EQ(PilotRadio::radioHeap->coreLeft(), free);

  // A queue full of more urgent messages refuses after the message was built.
  std::vector<std::pair<int32_t, std::string>> urgent;
  for (int32_t type = 0; type < radioQueueSlots; ++type)
    urgent.emplace_back(type, "Urgent,2,0,x,1,100,0,0,y," + std::to_string(basePacketOf(type)));
  writeTable(radioTable(urgent));
  sound.purgeRadio();
  std::vector<std::unique_ptr<RadioPilot>> crew;
  for (int32_t type = 0; type < radioQueueSlots; ++type) {
    crew.push_back(std::make_unique<RadioPilot>());
    ASSERT_EQ(crew.back()->say(type), basePacketOf(type));
  }
  const uint32_t before = PilotRadio::radioHeap->coreLeft();
  RadioPilot late;
  const uint32_t opened = PilotRadio::radioHeap->coreLeft();
  EXPECT_LT(opened, before); // its video name
  EXPECT_EQ(late.say(radioQueueSlots), refused);
  EXPECT_EQ(PilotRadio::radioHeap->coreLeft(), opened);
  EXPECT_EQ(sound.queueCount, radioQueueSlots);
}

TEST_F(RadioMessageTest, ARadioThatCannotOpenItsFilesIsNotMade) {
  RadioPilot nobody(BattleVornClass, "nobody");
  EXPECT_EQ(nobody.opened, -1);
  EXPECT_EQ(nobody.pilot->radio->getVoice(), nullptr);
  std::filesystem::remove(folder.path / "noise.pak");
  RadioPilot noNoise;
  EXPECT_EQ(noNoise.opened, -1);
  EXPECT_EQ(registeredRadioCount(), 0);
  EXPECT_EQ(openPilotRadio("nobody", radioBufferSize, ""), nullptr);
}

} // namespace
