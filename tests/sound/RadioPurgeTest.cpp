// The purge at a scenario's end deletes every radio while its pilots live on.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RadioFixture.h"
#include "sound/RadioList.h"

using namespace radiotest;

namespace {

class RadioPurgeTest : public RadioTest {};

TEST_F(RadioPurgeTest, PilotsForgetTheirRadiosAndSpeakNoMore) {
  RadioPilot kite, wren;
  ASSERT_EQ(kite.opened, 0);
  ASSERT_EQ(wren.opened, 0);
  ASSERT_EQ(kite.say(3), basePacketOf(3));
  ASSERT_EQ(wren.say(4), basePacketOf(4));
  sound.updateRadio(); // one message playing, one queued
  ASSERT_NE(sound.currentMessage, nullptr);

  sound.purgeRadio();
  EXPECT_EQ(kite.pilot->radio->getVoice(), nullptr);
  EXPECT_EQ(wren.pilot->radio->getVoice(), nullptr);
  EXPECT_EQ(registeredRadioCount(), 0);
  EXPECT_EQ(PilotRadio::radioHeap, nullptr);
  EXPECT_EQ(PilotRadio::noiseFile, nullptr);
  EXPECT_EQ(sound.currentMessage, nullptr);
  EXPECT_EQ(sound.queueCount, 0);
  EXPECT_TRUE(output.alive.empty());
  // The address sanitizer would stop a pilot reaching its deleted voice here.
  EXPECT_EQ(kite.pilot->radio->playMessage(3), -1);
  EXPECT_FALSE(kite.pilot->radio->isOn());
  sound.updateRadio();
  EXPECT_EQ(output.status(radioChannel), channelIdle);
}

TEST_F(RadioPurgeTest, ThePilotsRadioMayGoFirst) {
  auto kite = std::make_unique<RadioPilot>();
  RadioPilot wren;
  ASSERT_EQ(kite->say(3), basePacketOf(3));
  kite.reset(); // its radio leaves the list; its queued line stays until played or purged
  EXPECT_EQ(registeredRadioCount(), 1);
  sound.purgeRadio();
  EXPECT_EQ(wren.pilot->radio->getVoice(), nullptr);
}

TEST_F(RadioPurgeTest, TheListHoldsMoreThan256Radios) {
  std::vector<std::unique_ptr<RadioPilot>> crew;
  for (int32_t i = 0; i < 300; ++i) {
    crew.push_back(std::make_unique<RadioPilot>());
    ASSERT_EQ(crew.back()->opened, 0) << i;
  }
  EXPECT_EQ(registeredRadioCount(), 300);
  sound.purgeRadio();
  for (const auto& pilot : crew)
    EXPECT_EQ(pilot->pilot->radio->getVoice(), nullptr);
}

} // namespace
