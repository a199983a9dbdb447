/*
 * Runs a periodic tick on its own thread that animates the cursor and, at a slower beat, services
 * the sound streams. MouseTimerInit and MouseTimerKill bracket its life, and mouseThreadStarted
 * keeps a second start from doing anything.
 */
#include "gui/CursorThread.h"

#include <mutex>
#include <system_error>

#include "core/Failure.h"
#include "gui/MouseCursor.h"
#include "gui/ScreenUpdate.h"
#include "platform/Locks.h"
#include "platform/TickThread.h"

std::atomic<int32_t> mouseThreadStarted{0};
std::atomic<int32_t> inTimerThread{0};
std::atomic<uint32_t> MouseTicks{0};
std::atomic<int32_t> gSoundTimer{0};

namespace {

TickThread& cursorTicker() {
  // 1000 / 20 gives a tick every 50 ms; the ticker is built on first use.
  static TickThread ticker(std::chrono::milliseconds(1000 / MOUSE_REFRESH_RATE));
  return ticker;
}

} // namespace

void MouseTimerInit() {
  if (mouseThreadStarted != 0)
    return;
  if (cursorHooks.clearSoundChannels != nullptr)
    cursorHooks.clearSoundChannels();
  InMouseCritSec = 0;
  {
    std::lock_guard<std::recursive_mutex> hold(MouseCritSec());
    for (float& rate : FrameRateArray)
      rate = 0.0f;
  }
  bool started = false;
  try {
    // A thrown system_error and a plain false both end in the same fatal report.
    started = cursorTicker().start(MouseTimer);
  } catch (const std::system_error&) {
    started = false;
  }
  if (!started) {
    Fatal(static_cast<uint32_t>(-1), "No Mouse Timer available");
    return;
  }
  mouseThreadStarted = 1;
}

void MouseTimerKill() {
  mouseThreadStarted = 0;
  if (!cursorTicker().running())
    return;
  // A tick waits for MouseCritSec; joining it while this thread holds the lock would wait
  // for ever.
  if (InMouseCritSec != 0)
    releaseDisplayLock();
  cursorTicker().stop();
}

void MouseTimer() {
  inTimerThread = 1;
  {
    std::lock_guard<std::recursive_mutex> hold(MouseCritSec());
    advanceCursorAnimation();
    ++MouseTicks;
  }
  if (++gSoundTimer > MOUSE_REFRESH_RATE / 2) {
    gSoundTimer = 0;
    // The hook is read once into a local, so a change from another thread can't turn it null
    // between the test and the call.
    if (auto* refill = cursorHooks.serviceSoundStreams.load(); refill != nullptr) {
      std::lock_guard<std::recursive_mutex> hold(SoundCritSec());
      refill();
    }
  }
  inTimerThread = 0;
}
