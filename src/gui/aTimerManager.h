#pragma once
// Timers of the GUI objects: after an interval the target receives either a plain timer event
// (type 19, its id in data1, repeating) or a given message (once, the timer's data in data1).
// All timers live in one table fired by a per-frame callback, TimerCallback, registered while
// at least one timer exists. A timer runs on real time (the GUI clock) or on scenario time,
// which stands still while the game is paused and is 0 before a mission exists.
//
// Handlers may add and remove timers while the table is being walked: removals asked for
// during a handler are carried out when it returns, except that of the timer whose handler
// runs, which goes at once. Whether that timer went is known from the removal itself, never
// guessed from how the count changed. Main thread only; every change of the table is made
// under the cursor lock (MouseCritSec), as the display's own changes are.

#include <cstddef>
#include <cstdint>
#include <vector>

class aObject;

inline constexpr int32_t aMaxTimers = 99;

struct aTimer {
  uint32_t timerInterval = 0; // milliseconds
  // Start of the current interval on the timer's clock, in milliseconds. 64 bits: a real-time
  // start read from a 32-bit tick count would wrap after 49 days.
  int64_t timerStart = 0;
  aObject* timerTarget = nullptr;
  int16_t timerId = 0;
  int32_t timerMessage = 0; // 0: a plain timer event
  int32_t timerData = 0;    // data1 of the message
  int32_t scenarioTimeFlag = 0;
};

// A removal asked for while a handler runs. A timer named by the request (by target and id,
// or by index) is resolved when asked, so an index into a table that changes meanwhile cannot
// pick another timer, and a null target is never mistaken for an index; "every timer of an
// object" is resolved when carried out. The list grows as needed.
struct DeferredRemoval {
  aTimer* timer = nullptr;   // that one timer
  aObject* object = nullptr; // or every timer of this object
  bool everyTimerOfObject = false;
};

class aTimerManager {
public:
  // From the GUI heap (the standard heap while it does not exist); null without memory.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  aTimerManager() = default;
  ~aTimerManager();
  aTimerManager(const aTimerManager&) = delete;
  aTimerManager& operator=(const aTimerManager&) = delete;

  // Readies the manager; 0.
  int32_t Init();
  // 0, or -1 when the table holds 99 timers or there is no memory. `scenarioTime` non-zero
  // runs the timer on scenario time.
  int32_t AddTimer(aObject* target, int16_t id, int32_t interval, int32_t message, int32_t data,
                   int scenarioTime);
  // -1 when a timer of the same target, id, interval, message and data exists; else AddTimer.
  int32_t AddUniqueTimer(aObject* target, int16_t id, int32_t interval, int32_t message,
                         int32_t data, int scenarioTime);
  // The first timer of that target and id. Nothing when there is none.
  void RemoveTimer(aObject* target, int16_t id);
  // Every timer of the target.
  void RemoveTimers(aObject* target);
  // The timer at that index of the table.
  void RemoveTimer(int32_t index);
  aTimer* GetTimer(int16_t index);
  aTimer* GetTimer(aObject* target, int16_t id);
  void LockTimersExcept(aTimer* timer);
  // Clears the lock and carries out the deferred removals, last asked first.
  void UnlockTimers();
  // Frees every timer (last first) and gives up the per-frame callback.
  void destroy();

  // One pass over the table: fires every due timer (TimerCallback runs it every frame).
  void runTimers();

  int32_t count() const { return timerCount; }
  bool callbackRegistered() const { return registered; }
  bool locked() const { return timersLocked != 0; }
  size_t deferredCount() const { return removalList.size(); }

private:
  int32_t indexOf(const aTimer* timer) const;
  // Removes at once, or defers while locked unless it is the running timer.
  void removeTimer(aTimer* timer);
  void removeNow(int32_t index);
  void fire(int32_t* index, int64_t now, int32_t* rememberedCount);

  int32_t timerCount = 0;
  aTimer* timerTable[aMaxTimers] = {};
  std::vector<DeferredRemoval> removalList;
  bool registered = false;
  int32_t timersLocked = 0;
  aTimer* exceptTimer = nullptr;
  // Set when the running timer is removed by its own handler.
  bool exceptRemoved = false;
};

// The application's timer manager, from start-up to shutdown; null otherwise.
extern aTimerManager* guiTimerManager;

// The per-frame callback: runTimers of guiTimerManager.
void TimerCallback();

// The application's entry points: the manager's operations, or -1 / nothing without it.
int32_t guiAddTimer(aObject* target, int16_t id, int32_t interval, int32_t message, int32_t data,
                    int scenarioTime);
void guiRemoveTimer(aObject* target, int16_t id);
// guiRemoveTimers (every timer of an object) is declared in gui/GuiInput.h.
