#pragma once
// The main loop's frame timing. Each pass of aSystem::run drains the message queue, runs the
// per-frame callbacks, updates the display and measures how long it took on the performance
// counter (platform/Clock.h). With lockFrameRate set (gui/EventRouter.h) a frame shorter than
// 67 ms is padded to 67 ms and counted as exactly 1/15 s.

#include <cstdint>

// Seconds and frames per second of the last frame; 0.05 s before the first one.
extern float frameLength;
extern float frameRate;
// Frame-time measuring: cleared by whatever does a long one-off job inside a frame (loading
// object types), so that frame's length is not measured; the next frame's end sets it again.
extern int32_t dynamicFrameTiming;
// Performance counter frequency (read once at start) and the counter at the start and end of
// the current frame and at the start of the previous one.
extern uint64_t countsPerSecond;
extern uint64_t startTime;
extern uint64_t stopTime;
extern uint64_t prevStart;
// Handed to the display update of the frame, then cleared.
extern int32_t takeScreenShot;

inline constexpr float firstFrameLength = 0.05f;
inline constexpr int32_t lockedFrameMilliseconds = 67;
inline constexpr float lockedFrameRate = 15.0f;

// The environment variable whose value N (a positive number) makes the loop post its quit
// message after N frames; automated runs end the game this way.
inline constexpr const char* exitAfterFramesVariable = "IRONVALE_EXIT_AFTER_FRAMES";

// The frame count the variable asks for; 0 when it is unset or not a positive number.
int64_t exitAfterFrames();

// The environment variable naming an input script file (platform/InputScript.h) the loop
// plays a frame at a time; automated runs drive the game's screens this way.
inline constexpr const char* inputScriptVariable = "IRONVALE_INPUT_SCRIPT";

// Starts the script the variable names: true when there is none or it was read; false, with
// the line and code on stderr, when it cannot be read or is refused (the run then ends).
bool startInputScriptFromEnvironment();

// Notes the counter at the start of a frame.
void beginFrame();
// Measures the frame begun last: frameLength and frameRate from the counter (an empty frame
// counts 0.0001 counter ticks), then the frame-rate lock's padding.
void endFrame();
// Puts the frame globals back to their start values.
void resetFrameTiming();
