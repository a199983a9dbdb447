/*
 * Moves the mission's clocks on by one frame. The frame length is bounded first because
 * scenarioTime grows by it; then the wall-clock time is refreshed, and actualTime takes one of the
 * two before the time-limit warnings read it. The turn count then decides whether the start delay
 * still holds. startMission stamps MissionStartTime at the end of that path, so runningTime first
 * moves on a later call.
 */
#include "mission/ScenarioClock.h"

#include "app/MainLoop.h"
#include "app/aSystem.h"
#include "core/Failure.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "platform/Clock.h"
#include "world/WorldState.h"

ScenarioClockHooks scenarioClockHooks;

namespace {

bool multiplayer() { return missionHooks.multiplayer != nullptr && missionHooks.multiplayer(); }

void announce(int32_t bite) {
  if (missionHooks.playAnnouncer != nullptr)
    missionHooks.playAnnouncer(bite);
}

void boundFrameLength(const Scenario& scenario) {
  if (scenario.options.fixedFrameLength != 0.0f)
    frameLength = scenario.options.fixedFrameLength;
  // Negated so that a NaN, for which > is false, also becomes zeroFrameLength; minFrameLength then
  // serves as the upper bound.
  if (!(frameLength > 0.0f))
    frameLength = zeroFrameLength;
  else if (frameLength > minFrameLength)
    frameLength = minFrameLength;
}

void warnOfTimeLimit(Scenario& scenario) {
  if (scenario.timeLimit <= 0)
    return;
  const float left = static_cast<float>(scenario.timeLimit) - actualTime;
  // The comparison is strict and each flag lets its bite play once; a limit of 20 seconds gives
  // both bites in the same call.
  if (scenario.twoMinuteWarned == 0 && left < twoMinuteWarningSeconds) {
    announce(twoMinuteWarningBite);
    scenario.twoMinuteWarned = 1;
  }
  if (scenario.thirtySecondWarned == 0 && left < thirtySecondWarningSeconds) {
    announce(thirtySecondWarningBite);
    scenario.thirtySecondWarned = 1;
  }
}

// The start delay is over: the scenario's own tune replaces the static noise, the player gets
// the cursor, and the wall clock starts.
void startMission(const Scenario& scenario) {
  if (missionHooks.stopStaticNoise != nullptr)
    missionHooks.stopStaticNoise();
  if (missionHooks.playTune != nullptr)
    missionHooks.playTune(scenario.scenarioTuneNum, false);
  if (scenarioClockHooks.showCursor != nullptr)
    scenarioClockHooks.showCursor();
  startMusic = 0;
  MissionStartTime = missionClockMilliseconds();
}

} // namespace

void showApplicationCursor() {
  if (application != nullptr)
    application->showCursor(1);
}

uint32_t missionClockMilliseconds() {
  const uint32_t now = static_cast<uint32_t>(clockMilliseconds() + 1);
  return now != 0 ? now : 1;
}

int32_t updateScenarioClock(Scenario& scenario) {
  boundFrameLength(scenario);
  dynamicFrameTiming = 1;
  scenarioTime += frameLength;

  // Unsigned subtraction survives the 32-bit wrap: a start of 0xFFFFFFF0 and a reading of 0x10
  // give 32 ms, or 0.032 seconds.
  if (MissionStartTime != 0)
    runningTime = static_cast<float>(missionClockMilliseconds() - MissionStartTime) / 1000.0f;
  else if (multiplayer() && scenarioTime > runningTimeDeadline)
    Fatal(0, " runningTime is not working...why? ");
  actualTime = multiplayer() ? runningTime : scenarioTime;
  warnOfTimeLimit(scenario);

  turn += 1;
  const int32_t delayEnd = scenario.startTurn + scenario.startDelayTurns;
  if (turn < delayEnd) {
    scenario.inStartDelay = 1;
    // With startTurn 0 and a delay of 10 turns, turn 1 shows 90, turn 9 shows 10, and turn 10 goes
    // on to the start.
    scenario.startCountdown = (delayEnd - turn) * startCountdownPerTurn;
    return 0;
  }
  // Kept before the flag is cleared, so startDelayEnded is called on the frame that leaves the
  // delay and not on those after it.
  const bool delayEnding = scenario.inStartDelay != 0;
  scenario.inStartDelay = 0;
  scenario.startCountdown = 0;
  if (startMusic != 0)
    startMission(scenario);
  if (delayEnding && multiplayer() && missionHooks.startDelayEnded != nullptr)
    missionHooks.startDelayEnded();
  return 0;
}
