#pragma once
// Which of the pilot's order slots feeds the current order. A pilot has three pending slots
// (general: a commander or a script; player; alarm: its own reactions) and a current source.
// An alarm order preempts a player or general order, a player order preempts a general or
// alarm order, and a general order runs only when nothing else is current; when the current
// order ends the pilot falls back to the order it interrupted. These choices are kept apart
// from the pilot so that they can be read (and checked) as a table.

#include <cstdint>

// Order sources (note: not OrderOriginType, where 0 is the player).
inline constexpr int8_t generalSource = 0;
inline constexpr int8_t playerSource = 1;
inline constexpr int8_t alarmSource = 2;
inline constexpr int8_t noSource = -1;

struct PendingOrderChoice {
  // The slot whose order becomes current (noSource: none).
  int8_t take = noSource;
  // The current source afterwards.
  int8_t source = generalSource;
  // The running general order ends first (without resuming anything).
  bool clearCurrent = false;
  // The general slot is emptied (a player order replaces the commander's).
  bool clearGeneralSlot = false;
  // The interrupted alarm order is dropped: its slot emptied, the alarm priority back to 0.
  bool dropAlarm = false;
};

PendingOrderChoice choosePendingOrder(int8_t source, bool generalPending, bool playerPending,
                                      bool alarmPending);

struct ResumeChoice {
  // The slot of the ended order is emptied (no new order of that source is waiting).
  bool clearEndedSlot = false;
  // The alarm priority goes back to 0.
  bool resetAlarmPriority = false;
  // The slot resumed (noSource: none) and the current source afterwards.
  int8_t resume = noSource;
  int8_t source = generalSource;
};

// The fall-back when the current order of `source` ends; playerSlotHoldsOrder: the player
// slot still holds an order (code other than 0).
ResumeChoice chooseResume(int8_t source, bool generalPending, bool playerPending, bool alarmPending,
                          bool playerSlotHoldsOrder);
