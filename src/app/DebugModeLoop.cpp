// The modal loop of a stopped script, built from the main loop's pieces.

#include "app/DebuggerWindow.h"
#include "app/MainLoop.h"
#include "gui/EventRouter.h"
#include "gui/ScreenUpdate.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "qel/QelDebugger.h"

void (*debugModeReceivePass)() = nullptr;

namespace {

constexpr int32_t inactiveWaitMilliseconds = 250;

} // namespace

void debugModeLoop(Debugger& debugger) {
  if (countsPerSecond == 0)
    countsPerSecond = clockFrequency();
  while (debugger.inDebugMode) {
    startTime = clockCounter();
    bool quit = false;
    InputMessage message;
    while (inputNextMessage(&message)) {
      if (message.message == msgQuit) {
        quit = true;
        debugger.leaveForQuit();
        break;
      }
      screenWindowMessage(message);
    }
    if (quit) {
      // The program still ends: the main loop sees the quit once the script has run on.
      inputPostMessage(msgQuit, 0, 0);
    } else if (applicationActive != 0) {
      UpdateDisplay(takeScreenShot, 0, 0, 0, 0);
      takeScreenShot = 0;
    } else if (!inputWaitMessage(inactiveWaitMilliseconds)) {
      clockSleep(10);
    }
    stopTime = clockCounter();
    if (!quit && applicationActive != 0) {
      if (debugModeReceivePass)
        debugModeReceivePass();
      CheckMouse();
    }
    // A counter that did not move (or went back) leaves the rate as it was.
    if (stopTime > startTime && countsPerSecond > 0)
      frameRate = static_cast<float>(static_cast<double>(countsPerSecond) /
                                     static_cast<double>(stopTime - startTime));
    prevStart = startTime;
  }
}
