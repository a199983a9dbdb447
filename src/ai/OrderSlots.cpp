/*
 * Decides, without touching a pilot, which order slot runs next. choosePendingOrder answers while
 * orders wait, chooseResume when the current order ends; both return flags and sources that the
 * caller has to carry out. They keep no state, so the caller passes in the current source and
 * stores the one returned.
 */
#include "ai/OrderSlots.h"

PendingOrderChoice choosePendingOrder(int8_t source, bool generalPending, bool playerPending,
                                      bool alarmPending) {
  PendingOrderChoice choice;
  choice.source = source;
  if (source == alarmSource) {
    // A waiting player order wins even over a newer alarm, and the alarm is dropped rather than
    // kept for later.
    if (playerPending) {
      choice.dropAlarm = true;
      choice.take = playerSource;
      choice.source = playerSource;
    } else if (alarmPending) {
      choice.take = alarmSource;
    }
    return choice;
  }
  if (source == playerSource) {
    // A waiting general order is not looked at here; it stays pending until the source is general
    // again.
    if (alarmPending) {
      choice.take = alarmSource;
      choice.source = alarmSource;
    } else if (playerPending) {
      choice.clearGeneralSlot = true;
      choice.take = playerSource;
    }
    return choice;
  }
  // The general source (and any value that is not a source: treated as general).
  choice.source = generalSource;
  if (alarmPending) {
    choice.clearCurrent = true;
    choice.take = alarmSource;
    choice.source = alarmSource;
  } else if (playerPending) {
    choice.clearGeneralSlot = true;
    choice.take = playerSource;
    choice.source = playerSource;
  } else if (generalPending) {
    choice.take = generalSource;
  }
  return choice;
}

ResumeChoice chooseResume(int8_t source, bool generalPending, bool playerPending, bool alarmPending,
                          bool playerSlotHoldsOrder) {
  ResumeChoice choice;
  if (source == alarmSource) {
    choice.clearEndedSlot = !alarmPending;
    choice.resetAlarmPriority = true;
    // An alarm that broke into a player order returns to it; with the player slot empty it falls
    // back to general.
    choice.resume = playerSlotHoldsOrder ? playerSource : generalSource;
    choice.source = choice.resume;
  } else if (source == playerSource) {
    choice.clearEndedSlot = !playerPending;
    choice.resume = generalSource;
    choice.source = generalSource;
  } else {
    choice.clearEndedSlot = !generalPending;
    // Nothing lies below a general order, so resume stays noSource.
    choice.source = generalSource;
  }
  return choice;
}
