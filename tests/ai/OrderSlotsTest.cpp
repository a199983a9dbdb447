#include <gtest/gtest.h>

#include "ai/OrderSlots.h"

namespace {

constexpr int8_t G = generalSource, P = playerSource, A = alarmSource, none = noSource;

TEST(OrderSlotsTest, PendingOrdersTakeTheSlotByPriority) {
  const struct {
    int8_t source;
    bool general, player, alarm;
    int8_t take, after;
    bool clearCurrent, clearGeneral, dropAlarm;
  } cases[] = {
      // Nothing pending: nothing taken, the source stays.
      {G, false, false, false, none, G, false, false, false},
      {A, true, false, false, none, A, false, false, false},
      // From a general order: an alarm ends it first, a player order replaces it.
      {G, true, true, true, A, A, true, false, false},
      {G, true, true, false, P, P, false, true, false},
      {G, true, false, false, G, G, false, false, false},
      // From a player order: an alarm interrupts it; a general order waits for its end.
      {P, true, true, true, A, A, false, false, false},
      {P, false, true, false, P, P, false, true, false},
      {P, true, false, false, none, P, false, false, false},
      // From an alarm order: the player's order drops it; a second alarm order replaces it.
      {A, false, true, true, P, P, false, false, true},
      {A, true, false, true, A, A, false, false, false},
  };
  for (const auto& c : cases) {
    const PendingOrderChoice got = choosePendingOrder(c.source, c.general, c.player, c.alarm);
    SCOPED_TRACE(testing::Message()
                 << "source " << int(c.source) << " pending " << c.general << c.player << c.alarm);
    EXPECT_EQ(got.take, c.take);
    EXPECT_EQ(got.source, c.after);
    EXPECT_EQ(got.clearCurrent, c.clearCurrent);
    EXPECT_EQ(got.clearGeneralSlot, c.clearGeneral);
    EXPECT_EQ(got.dropAlarm, c.dropAlarm);
  }
}

TEST(OrderSlotsTest, AnEndedOrderFallsBackToTheOneItInterrupted) {
  const struct {
    int8_t source;
    bool general, player, alarm, playerSlot;
    bool clearEnded, resetPriority;
    int8_t resume, after;
  } cases[] = {
      // An alarm order that interrupted the player's order gives it back.
      {A, false, false, false, true, true, true, P, P},
      // ... or the commander's when the player slot is empty; a waiting alarm order stays.
      {A, true, false, true, false, false, true, G, G},
      // A player order's end resumes the general order (pending before it or not).
      {P, true, false, false, false, true, false, G, G},
      {P, false, true, false, true, false, false, G, G},
      // A general order's end resumes nothing.
      {G, false, false, false, false, true, false, none, G},
      {G, true, false, false, false, false, false, none, G},
  };
  for (const auto& c : cases) {
    const ResumeChoice got = chooseResume(c.source, c.general, c.player, c.alarm, c.playerSlot);
    SCOPED_TRACE(testing::Message() << "source " << int(c.source));
    EXPECT_EQ(got.clearEndedSlot, c.clearEnded);
    EXPECT_EQ(got.resetAlarmPriority, c.resetPriority);
    EXPECT_EQ(got.resume, c.resume);
    EXPECT_EQ(got.source, c.after);
  }
}

} // namespace
