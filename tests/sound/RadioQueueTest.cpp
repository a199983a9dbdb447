// The radio queue's rules, on records of the test's own (no heap: nothing is freed).

#include <gtest/gtest.h>

#include <vector>

#include "RadioFixture.h"

using namespace radiotest;

namespace {

class RadioQueueTest : public RadioTest {
protected:
  // A record owned by the test; the queue frees nothing of it.
  RadioData* message(int32_t packet, uint8_t priority, VornRider* pilot, int32_t type = 0,
                     int32_t frame = 1) {
    // Records are held by pointer, so those already queued stay where they are when the vector
    // grows.
    records.push_back(std::make_unique<RadioData>());
    RadioData* m = records.back().get();
    m->packet = packet;
    m->priority = priority;
    m->pilot = pilot;
    m->type = type;
    m->turn = frame;
    return m;
  }
  // Lists every slot, not just the first queueCount, so a gap or a leftover pointer shows up.
  // Empty slots read as -1, which no test uses as a packet number.
  std::vector<int32_t> queuedPackets() const {
    std::vector<int32_t> packets;
    for (RadioData* m : sound.messageQueue)
      packets.push_back(m != nullptr ? m->packet : -1);
    return packets;
  }

  std::vector<std::unique_ptr<RadioData>> records;
  // Made-up addresses, distinct and not null, that serve only to tell two pilots apart. Reading
  // through one would be undefined, so these tests must stay on paths that only compare pilots.
  VornRider* ada = reinterpret_cast<VornRider*>(0x10);
  VornRider* bo = reinterpret_cast<VornRider*>(0x20);
};

// Packet 2 goes ahead of 1, and 4 goes behind 2 but ahead of 1 and 3. A lower number is more
// urgent, and equal numbers keep their order of arrival.
TEST_F(RadioQueueTest, MessagesWaitBehindTheMoreUrgentAndThoseOfEqualUrgency) {
  for (const auto& [packet, priority] :
       std::vector<std::pair<int32_t, uint8_t>>{{1, 3}, {2, 2}, {3, 3}, {4, 2}, {5, 5}})
    ASSERT_EQ(sound.queueRadioMessage(message(packet, priority, ada, packet)), 0);
  EXPECT_EQ(queuedPackets(), (std::vector<int32_t>{2, 4, 1, 3, 5, -1, -1, -1}));
  EXPECT_EQ(sound.queueCount, 5);
}

TEST_F(RadioQueueTest, WhatIsQueuedForbidsSomeMessages) {
  ASSERT_EQ(sound.queueRadioMessage(message(1, 2, ada, 7)), 0);
  ASSERT_EQ(sound.queueRadioMessage(message(2, 1, bo, 8)), 0);
  // The bo, 1, 7 row shows the type rule alone: priority 1 is not less urgent than bo's own line,
  // yet type 7 already waits at priority 2.
  struct Case {
    VornRider* pilot;
    uint8_t priority;
    uint32_t type;
    int32_t allowed;
  } cases[] = {
      {ada, 3, 9, 0},                 // less urgent than ada's queued line
      {ada, 2, 9, 1},                 // as urgent
      {ada, 1, 9, 1}, {bo, 3, 7, 0},  // the same type waits with a priority above 1
      {bo, 1, 7, 0},  {ada, 1, 8, 1}, // the same type queued at priority 1 forbids nothing
  };
  // Nothing is queued in this loop, so each case is asked against the same two messages.
  for (const Case& c : cases)
    EXPECT_EQ(sound.checkMessage(c.pilot, c.priority, c.type), c.allowed)
        << int(c.priority) << " type " << c.type;
}

TEST_F(RadioQueueTest, PriorityOneCutsOffTheLineAndThePilotsQueuedOnes) {
  RadioData* playing = message(1, 3, bo);
  ASSERT_EQ(sound.queueRadioMessage(playing), 0);
  sound.moveFromQueueToPlaying();
  sound.messageDone = false;
  // The test starts a sound on the channel itself and records it as the channel's resource, so
  // that the cut-off has something to stop and free.
  const std::vector<uint8_t> wave = taggedWave(1);
  output.play(radioChannel, output.createMemory(wave.data(), wave.size()));
  sound.channelResource[radioChannel] = output.channels[radioChannel].playing;
  for (int32_t packet : {2, 3, 4})
    ASSERT_EQ(sound.queueRadioMessage(message(packet, 3, packet == 3 ? bo : ada, packet)), 0);
  // The line playing is bo's and the new one ada's: the cut-off does not depend on the pilot. The
  // queued lines do, so ada's 2 and 4 go while bo's 3 stays behind 9.
  ASSERT_EQ(sound.queueRadioMessage(message(9, 1, ada, 9)), 0);
  EXPECT_EQ(sound.currentMessage, nullptr);
  EXPECT_TRUE(sound.messageDone);
  EXPECT_EQ(output.status(radioChannel), channelIdle);
  EXPECT_TRUE(output.alive.empty());
  EXPECT_EQ(queuedPackets(), (std::vector<int32_t>{9, 3, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(sound.queueCount, 2);
}

TEST_F(RadioQueueTest, OfTwoLinesMadeInOneFrameTheLaterStays) {
  RadioData* first = message(5, 3, ada, 1, 10);
  ASSERT_EQ(sound.queueRadioMessage(first), 0);
  ASSERT_EQ(sound.queueRadioMessage(message(6, 3, bo, 2, 10)), 0);
  // Same packet, type and frame as the first, but another pilot and a less urgent priority: the
  // earlier record still gives way. Packet 6, of the same frame, is untouched.
  RadioData* second = message(5, 4, bo, 1, 10);
  ASSERT_EQ(sound.queueRadioMessage(second), 0);
  EXPECT_EQ(queuedPackets(), (std::vector<int32_t>{6, 5, -1, -1, -1, -1, -1, -1}));
  // Both records carry packet 5, so only the pointer tells which of them stayed.
  EXPECT_EQ(sound.messageQueue[1], second);
  // Another frame: both stay.
  ASSERT_EQ(sound.queueRadioMessage(message(5, 4, bo, 1, 11)), 0);
  EXPECT_EQ(sound.queueCount, 3);
}

TEST_F(RadioQueueTest, AFullQueueTakesOnlyAMoreUrgentMessage) {
  // Fills all eight slots: packets 1 to 4 at priority 2, then 5 to 8 at priority 3.
  for (int32_t packet = 1; packet <= radioQueueSlots; ++packet)
    ASSERT_EQ(sound.queueRadioMessage(message(packet, packet <= 4 ? 2 : 3, ada, packet)), 0);
  EXPECT_EQ(sound.queueRadioMessage(message(20, 4, bo, 20)), static_cast<int32_t>(radioQueueFull));
  EXPECT_EQ(sound.queueRadioMessage(message(21, 3, bo, 21)), static_cast<int32_t>(radioQueueFull));
  // Priority 2 beats the last slot's 3, so packet 8 drops out and 22 lands behind the four of its
  // own priority. Packet 21 was refused because a tie with the last slot is not enough.
  ASSERT_EQ(sound.queueRadioMessage(message(22, 2, bo, 22)), 0);
  EXPECT_EQ(queuedPackets(), (std::vector<int32_t>{1, 2, 3, 4, 22, 5, 6, 7}));
  EXPECT_EQ(sound.queueCount, radioQueueSlots);
}

TEST_F(RadioQueueTest, RemovingMovesTheRestUp) {
  for (int32_t packet = 1; packet <= 3; ++packet)
    ASSERT_EQ(sound.queueRadioMessage(message(packet, 3, ada, packet)), 0);
  // Takes a slot index, not a packet number: slot 1 holds packet 2.
  sound.removeQueuedMessage(1);
  sound.removeQueuedMessage(radioQueueSlots); // outside: nothing
  sound.removeQueuedMessage(5);               // empty: nothing
  EXPECT_EQ(queuedPackets(), (std::vector<int32_t>{1, 3, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(sound.queueCount, 2);
  // The head of the queue becomes the current message and the rest move up, so the count falls by
  // one.
  sound.moveFromQueueToPlaying();
  EXPECT_EQ(sound.currentMessage->packet, 1);
  EXPECT_EQ(queuedPackets(), (std::vector<int32_t>{3, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(sound.queueCount, 1);
  // The purge must clear both places a message can be: packet 1 is current and packet 3 still
  // waits.
  sound.purgeRadio();
  EXPECT_EQ(sound.currentMessage, nullptr);
  EXPECT_EQ(sound.queueCount, 0);
  EXPECT_EQ(queuedPackets(), std::vector<int32_t>(radioQueueSlots, -1));
}

} // namespace
