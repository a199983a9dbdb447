#pragma once
// The mission clock: the first thing a scenario does each frame, before anything moves. It
// bounds the frame's length (so a stalled frame slows the game instead of letting units
// jump), advances scenario time and the turn counter, keeps the wall-clock running time and
// the clock of time limits, gives the time-limit warnings, and holds the battlefield in its
// start delay for the first turns, after which the scenario's tune starts and the wall clock
// begins. Main thread only; it works on the one scenario's fields and the globals of
// Scenario.h, world/WorldState.h (turn, scenarioTime) and app/MainLoop.h (frameLength).

#include <cstdint>

class Scenario;

// The length a frame of no length (or a measurement that is not a number) counts.
inline constexpr float zeroFrameLength = 0.05f;
// Announcer bites under two minutes and under thirty seconds left of a time limit.
inline constexpr int32_t twoMinuteWarningBite = 8;
inline constexpr int32_t thirtySecondWarningBite = 7;
inline constexpr float twoMinuteWarningSeconds = 120.0f;
inline constexpr float thirtySecondWarningSeconds = 30.0f;
// A multiplayer game whose wall clock has not started by this much scenario time is broken.
inline constexpr float runningTimeDeadline = 10.0f;
// The start countdown shown over the battlefield: percent per turn of delay left.
inline constexpr int32_t startCountdownPerTurn = 10;

// Shows the standard cursor through the application object; nothing while there is none.
void showApplicationCursor();

// What the clock asks of the application when the start delay ends; tools and tests may
// replace it.
struct ScenarioClockHooks {
  void (*showCursor)() = showApplicationCursor;
};
extern ScenarioClockHooks scenarioClockHooks;

// Milliseconds of the real-time clock (platform/Clock.h) as MissionStartTime keeps them:
// 32 bits, differences taken modulo 2^32, and never 0, which means "not started".
uint32_t missionClockMilliseconds();

// One frame of the clock for `scenario`; 0. In a multiplayer game whose wall clock never
// started, Fatal " runningTime is not working...why? ".
int32_t updateScenarioClock(Scenario& scenario);
