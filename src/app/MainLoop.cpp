#include "app/MainLoop.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Subsystems.h"
#include "app/aSystem.h"
#include "gui/EventRouter.h"
#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/InputScript.h"

float frameLength = firstFrameLength;
float frameRate = 1.0f / firstFrameLength;
int32_t dynamicFrameTiming = 1;
uint64_t countsPerSecond = 0;
uint64_t startTime = 0;
uint64_t stopTime = 0;
uint64_t prevStart = 0;
int32_t takeScreenShot = 0;

namespace {

// How long an inactive application waits for a message before looking again.
constexpr int32_t inactiveWaitMilliseconds = 250;

// The callbacks stop while the AVI window or an exclusive Smacker window plays; a Smacker
// movie inside a screen lets the game run on.
bool exclusiveMoviePlaying() { return indeoWindow != nullptr || smackerWindow != nullptr; }

// The running movie ends with the program: the AVI window first, else the Smacker window.
void endMovieWindow() {
  if (indeoWindow != nullptr)
    closeMovieWindow(indeoWindow);
  else if (smackerWindow != nullptr)
    closeMovieWindow(smackerWindow);
}

void removeFeatureScreen() {
  aObject* screen = featureScreen;
  if (screen == nullptr)
    return;
  featureScreen = nullptr;
  if (!aObject::isLive(screen))
    return;
  if (screenWindow != nullptr && screen->parent() == screenWindow)
    screenWindow->removeChild(screen);
  screen->destroy();
  delete screen;
}

void scenarioStartUp(int* flag, int32_t* countdown) {
  *flag = 0;
  *countdown = 0;
  if (subsystemHooks.scenarioStartUp != nullptr)
    subsystemHooks.scenarioStartUp(flag, countdown);
}

} // namespace

int64_t exitAfterFrames() {
  const char* text = std::getenv(exitAfterFramesVariable);
  if (text == nullptr)
    return 0;
  int64_t frames = 0;
  const char* end = text + std::strlen(text);
  auto parsed = std::from_chars(text, end, frames);
  if (parsed.ec != std::errc() || parsed.ptr != end || frames <= 0)
    return 0;
  return frames;
}

bool startInputScriptFromEnvironment() {
  const char* path = std::getenv(inputScriptVariable);
  if (path == nullptr || *path == 0)
    return true;
  // A script is a few hundred lines; a bigger file is not one.
  constexpr std::streamsize largest = 4 << 20;
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) {
    text.resize(size_t(largest) + 1);
    in.read(text.data(), largest + 1);
    text.resize(size_t(in.gcount()));
  }
  if (!in.eof() || text.size() > size_t(largest)) {
    std::fprintf(stderr, "input script: cannot read %s\n", path);
    return false;
  }
  const InputScript script = parseInputScript(text);
  if (script.error != InputScriptError::none) {
    std::fprintf(stderr, "input script: %s line %d: error %d\n", path, script.errorLine,
                 static_cast<int>(script.error));
    return false;
  }
  inputScriptStart(script);
  return true;
}

void beginFrame() { startTime = clockCounter(); }

void endFrame() {
  stopTime = clockCounter();
  prevStart = startTime;
  if (countsPerSecond == 0)
    countsPerSecond = clockFrequency();
  // Unsigned difference of the two readings: a counter wrap still gives the true count.
  double elapsed = static_cast<double>(stopTime - startTime);
  if (elapsed == 0.0)
    elapsed = 0.0001;
  const double frequency = static_cast<double>(countsPerSecond);
  if (dynamicFrameTiming == 0) {
    // A frame that loaded types keeps the previous frame's length; the next one is measured.
    dynamicFrameTiming = 1;
    return;
  }
  frameLength = static_cast<float>(elapsed / frequency);
  frameRate = static_cast<float>(frequency / elapsed);
  if (lockFrameRate != 0) {
    // Whole milliseconds of the measured frame, from the counts themselves so that a frame of
    // exactly 20 ms is not read as 19.999.
    const int64_t pad =
        lockedFrameMilliseconds - static_cast<int64_t>(elapsed * 1000.0 / frequency);
    if (pad > 0) {
      clockSleep(pad);
      frameLength = 1.0f / lockedFrameRate;
      frameRate = lockedFrameRate;
    }
  }
}

void resetFrameTiming() {
  frameLength = firstFrameLength;
  frameRate = 1.0f / firstFrameLength;
  dynamicFrameTiming = 1;
  startTime = stopTime = prevStart = 0;
  takeScreenShot = 0;
}

void aSystem::run() {
  aRedrawScreen();
  UpdateDisplay(0, 0, 0, 0, 0);
  const int64_t framesToRun = exitAfterFrames();
  int64_t frames = 0;
  bool quit = false;
  if (!startInputScriptFromEnvironment())
    inputPostMessage(msgQuit, 0, 0);
  while (!quit) {
    beginFrame();
    inputScriptFrame();
    InputMessage message;
    while (inputNextMessage(&message)) {
      if (message.message == msgQuit) {
        quit = true;
        break;
      }
      screenWindowMessage(message);
    }
    if (applicationActive != 0) {
      if (!exclusiveMoviePlaying())
        runCallbacks();
      int flag = 0;
      int32_t countdown = 0;
      scenarioStartUp(&flag, &countdown);
      UpdateDisplay(takeScreenShot, flag, countdown, 0, 0);
      takeScreenShot = 0;
    } else if (!quit) {
      // Nothing to do until something happens; without an event system the wait returns at
      // once, so the loop sleeps instead of spinning.
      if (!inputWaitMessage(inactiveWaitMilliseconds))
        clockSleep(10);
    }
    if (quit) {
      endMovieWindow();
      removeFeatureScreen();
    }
    endFrame();
    if (framesToRun > 0 && ++frames == framesToRun)
      inputPostMessage(msgQuit, 0, 0);
  }
}
