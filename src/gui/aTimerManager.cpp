/*
 * Keeps the timers in a gapless table and delivers an event to a timer's target once its interval
 * has passed. The frame callback walks the table; for a due timer it locks the table against
 * removals, runs the handler, unlocks, which carries out the removals put off meanwhile, and then
 * finds its place again. Adding a timer registers the callback and removing the last one gives it
 * up. Removal shifts later timers down, so an index does not stay valid across a handler.
 */
#include "gui/aTimerManager.h"

#include <new>

#include "core/Failure.h"
#include "gui/EventRouter.h"
#include "gui/GuiClock.h"
#include "gui/GuiHeap.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "platform/Locks.h"

aTimerManager* guiTimerManager = nullptr;

namespace {

double scenarioSeconds() {
  return guiHooks.scenarioTime != nullptr ? double(guiHooks.scenarioTime()) : 0.0;
}

// Scenario time in whole milliseconds, as a scenario timer's start is kept.
int64_t scenarioMilliseconds() { return int64_t(scenarioSeconds() * 1000.0); }

// The comparison is strict: a real-time timer started at 1000 with interval 500 is not yet due at
// 1500 but is at 1501. Scenario time keeps its fraction, so 1500.4 is enough there.
bool isDue(const aTimer* timer, int64_t now, double scenarioNow) {
  if (timer->scenarioTimeFlag != 0)
    return double(timer->timerStart) + double(timer->timerInterval) < scenarioNow;
  return now > timer->timerStart + int64_t(timer->timerInterval);
}

} // namespace

void* aTimerManager::operator new(size_t size) noexcept { return guiMalloc(size); }

void aTimerManager::operator delete(void* block) { guiFree(block); }

aTimerManager::~aTimerManager() { destroy(); }

int32_t aTimerManager::Init() { return 0; }

int32_t aTimerManager::indexOf(const aTimer* timer) const {
  for (int32_t i = 0; i < timerCount; ++i)
    if (timerTable[i] == timer)
      return i;
  return -1;
}

int32_t aTimerManager::AddTimer(aObject* target, int16_t id, int32_t interval, int32_t message,
                                int32_t data, int scenarioTime) {
  if (timerCount >= aMaxTimers)
    return -1;
  void* block = guiMalloc(sizeof(aTimer));
  if (block == nullptr)
    return -1;
  aTimer* timer = new (block) aTimer;
  // A result of 0 means registered. After a failure the timer is still added, and the next
  // AddTimer tries to register again.
  if (!registered && guiHooks.addFrameCallback != nullptr)
    registered = guiHooks.addFrameCallback(TimerCallback) == 0;
  timer->timerTarget = target;
  timer->timerId = id;
  // Stored unsigned, so a negative interval becomes a very long one: -1 waits 4294967295 ms, about
  // 49 days.
  timer->timerInterval = uint32_t(interval);
  timer->timerMessage = message;
  timer->timerData = data;
  timer->scenarioTimeFlag = scenarioTime;
  timer->timerStart = scenarioTime != 0 ? scenarioMilliseconds() : guiMilliseconds();
  std::lock_guard<std::recursive_mutex> lock(MouseCritSec());
  timerTable[timerCount++] = timer;
  return 0;
}

int32_t aTimerManager::AddUniqueTimer(aObject* target, int16_t id, int32_t interval,
                                      int32_t message, int32_t data, int scenarioTime) {
  // The clock is not compared: the same five values on the other clock still count as a duplicate.
  for (int32_t i = 0; i < timerCount; ++i) {
    const aTimer* t = timerTable[i];
    if (t->timerTarget == target && t->timerId == id && t->timerInterval == uint32_t(interval) &&
        t->timerMessage == message && t->timerData == data)
      return -1;
  }
  return AddTimer(target, id, interval, message, data, scenarioTime);
}

void aTimerManager::removeNow(int32_t index) {
  // Accepts the -1 of indexOf, which makes removing a timer that is already gone harmless.
  if (index < 0 || index >= timerCount)
    return;
  aTimer* timer = timerTable[index];
  {
    std::lock_guard<std::recursive_mutex> lock(MouseCritSec());
    for (int32_t i = index; i + 1 < timerCount; ++i)
      timerTable[i] = timerTable[i + 1];
    timerTable[--timerCount] = nullptr;
  }
  timer->~aTimer();
  guiFree(timer);
  if (timerCount == 0 && registered) {
    registered = false;
    if (guiHooks.removeFrameCallback != nullptr)
      guiHooks.removeFrameCallback(TimerCallback);
  }
}

void aTimerManager::removeTimer(aTimer* timer) {
  if (timer == nullptr)
    return;
  // While a handler runs, other timers stay in the table until UnlockTimers, so GetTimer still
  // finds them after their removal was asked for.
  if (timersLocked != 0) {
    if (timer != exceptTimer) {
      removalList.push_back(DeferredRemoval{timer, nullptr, false});
      return;
    }
    // Tells fire not to touch the freed timer. The pointer is cleared because a timer the handler
    // adds next could get the same address and be taken for the running one.
    exceptRemoved = true;
    exceptTimer = nullptr;
  }
  removeNow(indexOf(timer));
}

void aTimerManager::RemoveTimer(aObject* target, int16_t id) { removeTimer(GetTimer(target, id)); }

void aTimerManager::RemoveTimer(int32_t index) {
  if (index >= 0 && index < timerCount)
    removeTimer(timerTable[index]);
}

void aTimerManager::RemoveTimers(aObject* target) {
  if (timersLocked != 0) {
    bool others = false;
    for (int32_t i = 0; i < timerCount; ++i) {
      if (timerTable[i]->timerTarget != target)
        continue;
      if (timerTable[i] == exceptTimer) {
        removeTimer(timerTable[i]);
        // The next timer has moved into this index, so it is looked at again.
        --i;
      } else {
        others = true;
      }
    }
    // One request covers the whole target. It is resolved at unlock, so timers the handler adds
    // for this target after asking go too.
    if (others)
      removalList.push_back(DeferredRemoval{nullptr, target, true});
    return;
  }
  // Backwards, because removeNow shifts the timers behind the index.
  for (int32_t i = timerCount - 1; i >= 0; --i)
    if (timerTable[i]->timerTarget == target)
      removeNow(i);
}

aTimer* aTimerManager::GetTimer(int16_t index) {
  return index >= 0 && index < timerCount ? timerTable[index] : nullptr;
}

aTimer* aTimerManager::GetTimer(aObject* target, int16_t id) {
  for (int32_t i = 0; i < timerCount; ++i)
    if (timerTable[i]->timerTarget == target && timerTable[i]->timerId == id)
      return timerTable[i];
  return nullptr;
}

void aTimerManager::LockTimersExcept(aTimer* timer) {
  timersLocked = -1;
  exceptTimer = timer;
  // Reset here and not in UnlockTimers, since fire reads it after unlocking.
  exceptRemoved = false;
}

void aTimerManager::UnlockTimers() {
  // Cleared before the removals run; otherwise RemoveTimers would put them off again.
  timersLocked = 0;
  exceptTimer = nullptr;
  // Taken out first: removing may run nothing that asks for more, but the list stays sound
  // whatever happens.
  std::vector<DeferredRemoval> removals;
  removals.swap(removalList);
  // A request may name a timer freed earlier in this loop; indexOf compares addresses without
  // reading the timer, so that is harmless.
  for (auto it = removals.rbegin(); it != removals.rend(); ++it) {
    if (it->everyTimerOfObject) {
      RemoveTimers(it->object);
    } else if (it->timer != nullptr) {
      // A timer asked for twice is gone the second time.
      removeNow(indexOf(it->timer));
    } else {
      Fatal(uint32_t(removals.size()), " Illegal timersToWhack structure! ");
    }
  }
}

void aTimerManager::destroy() {
  // The requests point at timers about to be freed, so they are dropped first.
  removalList.clear();
  timersLocked = 0;
  exceptTimer = nullptr;
  while (timerCount > 0)
    removeNow(timerCount - 1);
  if (registered) {
    registered = false;
    if (guiHooks.removeFrameCallback != nullptr)
      guiHooks.removeFrameCallback(TimerCallback);
  }
}

void aTimerManager::fire(int32_t* index, int64_t now, int32_t* rememberedCount) {
  aTimer* const timer = timerTable[*index];
  const POINT at = GetMessageCursorLoc();
  aEvent event;
  event.clear();
  event.x = at.x;
  event.y = at.y;
  if (timer->timerMessage != 0) {
    event.eventType = timer->timerMessage;
    event.data1 = timer->timerData;
  } else {
    event.eventType = aEventTimer;
    event.data1 = timer->timerId;
  }
  LockTimersExcept(timer);
  // An exception from the handler must not leave the table locked, or later removals would be put
  // off.
  try {
    aDeliverEvent(timer->timerTarget, &event);
  } catch (...) {
    UnlockTimers();
    throw;
  }
  UnlockTimers();

  if (exceptRemoved) {
    // The handler removed its own timer; the one that moved into its place waits a frame.
    *rememberedCount = timerCount;
    *index += 1;
    return;
  }
  // Removals at unlock may have moved the timer: fired at index 3 with the one at index 1 removed,
  // it is now at 2 and the walk goes on at 3. If it is itself removed below, the timer sliding
  // into its place waits for the next pass.
  const int32_t place = indexOf(timer);
  *index = place + 1;
  if (timer->timerMessage != 0) {
    // Message timers fire once, unless the handler changed the table (it re-armed or
    // rearranged timers): then this one stays for the next due check.
    if (timerCount == *rememberedCount)
      removeNow(place);
  } else {
    // Restarts from the current time, not from when it was due, so missed intervals are not made
    // up: interval 100 started at 0 and fired at 130 is next due after 230.
    timer->timerStart = timer->scenarioTimeFlag != 0 ? scenarioMilliseconds() : now;
  }
  *rememberedCount = timerCount;
}

void aTimerManager::runTimers() {
  const int64_t now = guiMilliseconds();
  const double scenarioNow = scenarioSeconds() * 1000.0;
  int32_t rememberedCount = timerCount;
  int32_t index = 0;
  // The count is read afresh at each step because handlers can add and remove timers.
  while (index < timerCount) {
    if (isDue(timerTable[index], now, scenarioNow))
      fire(&index, now, &rememberedCount);
    else
      ++index;
  }
}

void TimerCallback() {
  if (guiTimerManager != nullptr)
    guiTimerManager->runTimers();
}

int32_t guiAddTimer(aObject* target, int16_t id, int32_t interval, int32_t message, int32_t data,
                    int scenarioTime) {
  // Callers get the same -1 as for a full table.
  if (guiTimerManager == nullptr)
    return -1;
  return guiTimerManager->AddTimer(target, id, interval, message, data, scenarioTime);
}

void guiRemoveTimer(aObject* target, int16_t id) {
  if (guiTimerManager != nullptr)
    guiTimerManager->RemoveTimer(target, id);
}

void guiRemoveTimers(aObject* target) {
  if (guiTimerManager != nullptr)
    guiTimerManager->RemoveTimers(target);
}
