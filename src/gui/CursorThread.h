#pragma once
// The cursor thread: a tick 20 times a second (platform/TickThread.h) from start-up until
// shutdown. It makes no SDL call. Each tick, under MouseCritSec, steps the animated cursor;
// every eleventh tick, under SoundCritSec and never holding both locks, it has the sound
// renderer refill its streaming buffers (cursorHooks.serviceSoundStreams). With no back
// buffers in the platform display the tick draws nothing: the cursor moves with the frames.

#include <atomic>
#include <cstdint>

inline constexpr int32_t MOUSE_REFRESH_RATE = 20;

extern std::atomic<int32_t> mouseThreadStarted; // 1 from MouseTimerInit to MouseTimerKill
extern std::atomic<int32_t> inTimerThread;      // 1 while a tick runs
extern std::atomic<uint32_t> MouseTicks;        // ticks since the start
extern std::atomic<int32_t> gSoundTimer;        // ticks since the last stream refill

// Clears the sound channel table (cursorHooks.clearSoundChannels), clears the frame-rate ring
// and starts the thread; a thread that cannot be started is fatal ("No Mouse Timer
// available"). Nothing when it already runs.
void MouseTimerInit();
// Stops the thread: gives up a display operation's hold on MouseCritSec, then waits for a
// running tick to finish and joins. Nothing when it does not run.
void MouseTimerKill();
// One tick (the thread's callback).
void MouseTimer();
