// The timer manager: repeating and one-shot timers on real and scenario time, the table's
// limits, the per-frame callback's registration, and handlers that change the table while
// it is being walked.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "gui/GuiClock.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "gui/aTimerManager.h"

namespace {

// Runs the timer manager on two clocks the tests set by hand, so every firing is exact. pass()
// sets real time and runs the frame callback once; due timers then send events to Target objects,
// which log them in fired and may run an action that changes the table during the walk. The hooks
// log when the frame callback is registered and removed. SetUp() must make the manager the global
// one, because the gui functions reach it that way.
int64_t clockNow = 0;
float scenarioNow = 0.0f;
std::vector<std::string> fired;
std::vector<std::string> callbackLog;

int64_t fakeClock() { return clockNow; }

// An object that logs the timer events it gets and may act on them once.
class Target : public aObject {
public:
  explicit Target(std::string n) : name(std::move(n)) {}
  // Logs "name:type/data1". A plain timer sends type 19 with its id; a message timer sends its
  // message number with its data.
  void handleEvent(aEvent* event) override {
    fired.push_back(name + ":" + std::to_string(event->eventType) + "/" +
                    std::to_string(event->data1));
    if (action) {
      // The action is moved out and cleared before it runs, so it runs once even if it leads to
      // another event. The base handler still uses the object afterwards, so an action must not
      // delete it directly; deleteLater() is for that.
      auto once = std::move(action);
      action = nullptr;
      once();
    }
    aObject::handleEvent(event);
  }
  std::string name;
  std::function<void()> action;
};

class Timers : public ::testing::Test {
protected:
  void SetUp() override {
    clockNow = 1000;
    scenarioNow = 0.0f;
    fired.clear();
    callbackLog.clear();
    setGuiClock(fakeClock);
    guiHooks = aGuiHooks{};
    guiHooks.addFrameCallback = [](void (*function)()) {
      // The question mark makes a wrong function show up as a mismatch in the log.
      callbackLog.push_back(function == TimerCallback ? "add" : "add?");
      return int32_t(0);
    };
    guiHooks.removeFrameCallback = [](void (*function)()) {
      callbackLog.push_back(function == TimerCallback ? "remove" : "remove?");
      return int32_t(0);
    };
    // Mission time is in seconds, while timer intervals and starts are in milliseconds.
    guiHooks.scenarioTime = [] { return scenarioNow; };
    manager = new aTimerManager;
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Init(), 0);
    guiTimerManager = manager;
    for (const char* name : {"a", "b", "c"})
      objects[name] = new Target(name);
  }

  void TearDown() override {
    // A test may have deleted some objects already. The rest go while the manager and hooks are
    // still in place, because a dying object drops its timers, and dropping the last one calls
    // removeFrameCallback.
    for (auto& [name, object] : objects)
      if (aObject::isLive(object))
        delete object;
    guiTimerManager = nullptr;
    delete manager;
    guiHooks = aGuiHooks{};
    setGuiClock(nullptr);
  }

  // The table as "name/id" entries, in order.
  std::vector<std::string> table() {
    std::vector<std::string> out;
    for (int16_t i = 0; i < manager->count(); ++i) {
      aTimer* t = manager->GetTimer(i);
      // The cast holds because the tests add timers for Target objects only.
      out.push_back(static_cast<Target*>(t->timerTarget)->name + "/" + std::to_string(t->timerId));
    }
    return out;
  }

  // Time jumps straight to the given value, and a timer fires at most once in a pass however late
  // it is.
  void pass(int64_t at) {
    clockNow = at;
    TimerCallback();
  }

  aTimerManager* manager = nullptr;
  std::map<std::string, Target*> objects;
};

TEST_F(Timers, PlainTimerRepeatsEveryIntervalWithItsId) {
  ASSERT_EQ(manager->AddTimer(objects["a"], 7, 500, 0, 99, 0), 0);
  // A timer is due only when more than its interval has passed: 1500 is exactly 500 after the
  // start and too early, 1501 fires. It then restarts from the time it fired, so 2001 is too early
  // again, and 2002 and 2503 fire.
  for (int64_t t : {1200, 1500, 1501, 1900, 2001, 2002, 2502, 2503})
    pass(t);
  // The id 7 is reported; the data value 99 is not used by a plain timer.
  EXPECT_EQ(fired, (std::vector<std::string>{"a:19/7", "a:19/7", "a:19/7"}));
  EXPECT_EQ(manager->count(), 1);
}

TEST_F(Timers, MessageTimerFiresOnceWithItsData) {
  ASSERT_EQ(manager->AddTimer(objects["a"], 3, 100, 5300, 42, 0), 0);
  // Exactly 100 is not enough here either; the timer fires at 1101 and then leaves the table.
  pass(1100);
  pass(1101);
  pass(5000);
  EXPECT_EQ(fired, std::vector<std::string>{"a:5300/42"});
  EXPECT_EQ(manager->count(), 0);
  // The table became empty, so the frame callback was removed.
  EXPECT_EQ(callbackLog, (std::vector<std::string>{"add", "remove"}));
}

struct MutationCase {
  const char* name;
  // Timers added in order at 1000: object, id, interval, message.
  std::vector<std::tuple<const char*, int16_t, int32_t, int32_t>> timers;
  // What the first timer's handler does the first time it runs.
  std::function<void(aTimerManager*, std::map<std::string, Target*>&)> action;
  std::vector<std::string> firedFirstPass;
  std::vector<std::string> tableAfter;
  // The second pass comes 1 ms after the first, so it shows timers that missed their turn, never
  // restarted or have interval 0.
  std::vector<std::string> firedSecondPass;
};

TEST_F(Timers, HandlersChangingTheTableLeaveItConsistent) {
  using Objects = std::map<std::string, Target*>;
  // Removals asked for by a handler are carried out when it returns. Later timers then close up,
  // and the walk goes on to the next index, so a timer that slid into the current place waits for
  // the next pass. A message timer normally goes after firing; if its handler added a timer it
  // stays, not restarted, and fires again.
  const MutationCase cases[] = {
      {"a plain timer removing itself",
       {{"a", 1, 100, 0}, {"b", 2, 100, 0}, {"c", 3, 100, 0}},
       [](aTimerManager* m, Objects& o) { m->RemoveTimer(o["a"], 1); },
       // b moved into a's place: it waits for the next pass.
       {"a:19/1", "c:19/3"},
       {"b/2", "c/3"},
       {"b:19/2"}},
      {"a plain timer removing a later one",
       {{"a", 1, 100, 0}, {"b", 2, 100, 0}, {"c", 3, 100, 0}},
       [](aTimerManager* m, Objects& o) { m->RemoveTimer(o["b"], 2); },
       {"a:19/1", "c:19/3"},
       {"a/1", "c/3"},
       // a restarted: it is not due again at once.
       {}},
      {"a plain timer removing another object's timers",
       {{"a", 1, 100, 0}, {"b", 2, 100, 0}, {"b", 4, 100, 0}, {"c", 3, 100, 0}},
       [](aTimerManager* m, Objects& o) { m->RemoveTimers(o["b"]); },
       {"a:19/1", "c:19/3"},
       {"a/1", "c/3"},
       {}},
      {"a plain timer adding one",
       {{"a", 1, 100, 0}, {"b", 2, 100, 0}},
       [](aTimerManager* m, Objects& o) { m->AddTimer(o["c"], 9, 0, 0, 0, 0); },
       {"a:19/1", "b:19/2"},
       {"a/1", "b/2", "c/9"},
       {"c:19/9"}},
      {"a message timer adding one stays for the next check",
       {{"a", 1, 100, 5200}, {"b", 2, 100, 0}},
       [](aTimerManager* m, Objects& o) { m->AddTimer(o["c"], 9, 5000, 0, 0, 0); },
       {"a:5200/0", "b:19/2"},
       {"a/1", "b/2", "c/9"},
       {"a:5200/0"}},
      {"a message timer removing itself",
       {{"a", 1, 100, 5200}, {"b", 2, 100, 0}},
       [](aTimerManager* m, Objects& o) { m->RemoveTimer(o["a"], 1); },
       {"a:5200/0"},
       {"b/2"},
       {"b:19/2"}},
      {"a handler removing every timer of its own object",
       {{"a", 1, 100, 0}, {"b", 2, 100, 0}, {"a", 5, 100, 0}},
       [](aTimerManager* m, Objects& o) { m->RemoveTimers(o["a"]); },
       {"a:19/1"},
       {"b/2"},
       {"b:19/2"}},
      {"a removal by index resolves the timer when asked",
       {{"a", 1, 100, 0}, {"b", 2, 100, 0}, {"c", 3, 100, 0}},
       [](aTimerManager* m, Objects& o) {
         m->RemoveTimer(int32_t(2)); // c
         m->RemoveTimer(o["a"], 1);  // a itself, at once: c is now at index 1
       },
       {"a:19/1"},
       {"b/2"},
       {"b:19/2"}},
      {"a null target is never taken for an index",
       {{"a", 1, 100, 0}, {"b", 2, 100, 0}, {"c", 3, 100, 0}},
       [](aTimerManager* m, Objects&) { m->RemoveTimer(nullptr, 1); },
       {"a:19/1", "b:19/2", "c:19/3"},
       {"a/1", "b/2", "c/3"},
       {}},
  };
  for (const MutationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the table for the next case; the manager can be used again afterwards.
    manager->destroy();
    fired.clear();
    clockNow = 1000;
    for (const auto& [name, id, interval, message] : c.timers)
      ASSERT_EQ(manager->AddTimer(objects[name], id, interval, message, 0, 0), 0);
    Target* first = objects[std::get<0>(c.timers[0])];
    Objects& all = objects;
    aTimerManager* m = manager;
    auto action = c.action;
    first->action = [m, &all, action] { action(m, all); };
    // 101 ms after the start, so each timer with interval 100 is due.
    pass(1101);
    EXPECT_EQ(fired, c.firedFirstPass);
    EXPECT_EQ(table(), c.tableAfter);
    // After the pass the table must be unlocked with no removal left waiting; otherwise later
    // removals would not act at once.
    EXPECT_FALSE(manager->locked());
    EXPECT_EQ(manager->deferredCount(), 0u);
    fired.clear();
    pass(1102);
    EXPECT_EQ(fired, c.firedSecondPass);
    // Keeps an action that never ran from leaking into the next case.
    first->action = nullptr;
  }
}

TEST_F(Timers, AHandlerClosingItsOwnWindowTakesItsTimersWithIt) {
  ASSERT_EQ(manager->AddTimer(objects["a"], 1, 100, 0, 0, 0), 0);
  ASSERT_EQ(manager->AddTimer(objects["a"], 2, 100, 0, 0, 0), 0);
  ASSERT_EQ(manager->AddTimer(objects["b"], 3, 100, 0, 0, 0), 0);
  Target* a = objects["a"];
  // Both of a's timers are due, but the object is gone before the walk reaches the second, so that
  // one must not fire.
  a->action = [a] { a->deleteLater(); };
  pass(1101);
  EXPECT_FALSE(aObject::isLive(a));
  EXPECT_EQ(table(), std::vector<std::string>{"b/3"});
  // b moved into the freed place: its turn comes at the next pass.
  EXPECT_EQ(fired, std::vector<std::string>{"a:19/1"});
}

TEST_F(Timers, ManyRemovalsDuringOneHandlerAreAllCarriedOut) {
  // Timer 0 belongs to a, and the other 98 to b.
  for (int16_t i = 0; i < aMaxTimers; ++i)
    ASSERT_EQ(manager->AddTimer(i == 0 ? objects["a"] : objects["b"], i, 100, 0, 0, 0), 0);
  Target* a = objects["a"];
  aTimerManager* m = manager;
  size_t asked = 0;
  a->action = [m, &asked] {
    // Every other timer, three times over: far more requests than the table has timers.
    for (int round = 0; round < 3; ++round)
      for (int32_t index = 1; index < aMaxTimers; ++index)
        m->RemoveTimer(index);
    asked = m->deferredCount();
  };
  pass(1101);
  // Nothing is removed while the handler runs, so the indexes keep their meaning and all 3 * 98 =
  // 294 requests wait. Repeats name timers already gone by then and must not hit a/0.
  EXPECT_EQ(asked, size_t(3 * (aMaxTimers - 1)));
  EXPECT_EQ(table(), std::vector<std::string>{"a/0"});
}

TEST_F(Timers, TheTableHoldsNinetyNineTimers) {
  for (int16_t i = 0; i < aMaxTimers; ++i)
    ASSERT_EQ(manager->AddTimer(objects["a"], i, 1000, 0, 0, 0), 0) << i;
  // Ids 0 to 98 fill the table; one more is refused and the count stays.
  EXPECT_EQ(manager->AddTimer(objects["a"], 99, 1000, 0, 0, 0), -1);
  EXPECT_EQ(manager->count(), aMaxTimers);
  EXPECT_EQ(manager->GetTimer(int16_t(98))->timerId, 98);
  // Indexes outside the table give null. The int16_t casts match the index parameter.
  EXPECT_EQ(manager->GetTimer(int16_t(99)), nullptr);
  EXPECT_EQ(manager->GetTimer(int16_t(-1)), nullptr);
}

TEST_F(Timers, ScenarioTimersRunOnMissionTimeOnly) {
  scenarioNow = 100.0f;
  // The last argument, when not 0, puts the timer on mission time. Its start is 100 s * 1000 =
  // 100000, so it is due once mission time is past 160 s.
  ASSERT_EQ(manager->AddTimer(objects["a"], 1, 60000, 0, 0, -1), 0);
  EXPECT_EQ(manager->GetTimer(objects["a"], 1)->timerStart, 100000);
  // Real time passing, and a pause holding mission time at 160 s, fire nothing.
  for (float t : {120.0f, 159.9f, 160.0f, 160.0f}) {
    scenarioNow = t;
    // Real time leaps 100000 ms each pass, which would fire the timer if it ran on real time.
    pass(clockNow + 100000);
  }
  EXPECT_TRUE(fired.empty());
  scenarioNow = 160.5f;
  // Real time stands still while 60500 ms of mission time have passed, more than the 60000 needed.
  pass(clockNow);
  EXPECT_EQ(fired, std::vector<std::string>{"a:19/1"});
  // It restarts from the current mission time, not from the moment it became due.
  EXPECT_EQ(manager->GetTimer(objects["a"], 1)->timerStart, 160500);
}

TEST_F(Timers, ScenarioTimersWaitForAMission) {
  // Without this hook there is no mission time. The timer can still be added, but real time does
  // not make it due.
  guiHooks.scenarioTime = nullptr;
  ASSERT_EQ(manager->AddTimer(objects["a"], 1, 10, 0, 0, 1), 0);
  pass(99999);
  EXPECT_TRUE(fired.empty());
}

TEST_F(Timers, TheCallbackIsRegisteredExactlyWhileTimersExist) {
  manager->AddTimer(objects["a"], 1, 100, 0, 0, 0);
  // The second timer must not register the callback again.
  manager->AddTimer(objects["b"], 2, 100, 0, 0, 0);
  EXPECT_TRUE(manager->callbackRegistered());
  manager->RemoveTimer(objects["a"], 1);
  EXPECT_TRUE(manager->callbackRegistered());
  manager->RemoveTimer(objects["a"], 1); // no longer there: nothing
  // Index 0 is now b's timer, the last one, so the callback goes.
  manager->RemoveTimer(int32_t(0));
  EXPECT_FALSE(manager->callbackRegistered());
  manager->AddTimer(objects["c"], 3, 100, 0, 0, 0);
  // Emptying the whole table removes the callback too, which gives the second "remove".
  manager->destroy();
  EXPECT_EQ(callbackLog, (std::vector<std::string>{"add", "remove", "add", "remove"}));
  EXPECT_EQ(manager->count(), 0);
}

TEST_F(Timers, UniqueTimersAndLookups) {
  ASSERT_EQ(manager->AddUniqueTimer(objects["a"], 1, 100, 5200, 4, 0), 0);
  // Refused although the last argument differs, so the choice of clock does not make a timer
  // unique. A different data value or interval does, as the next two show.
  EXPECT_EQ(manager->AddUniqueTimer(objects["a"], 1, 100, 5200, 4, 1), -1);
  EXPECT_EQ(manager->AddUniqueTimer(objects["a"], 1, 100, 5200, 5, 0), 0);
  EXPECT_EQ(manager->AddUniqueTimer(objects["a"], 1, 200, 5200, 4, 0), 0);
  EXPECT_EQ(manager->count(), 3);
  // Three timers share this object and id; the lookup returns the first in the table.
  EXPECT_EQ(manager->GetTimer(objects["a"], 1), manager->GetTimer(int16_t(0)));
  EXPECT_EQ(manager->GetTimer(objects["b"], 1), nullptr);
}

TEST_F(Timers, DestroyingAnObjectDropsItsTimersThroughTheApplication) {
  EXPECT_EQ(guiAddTimer(objects["a"], 1, 100, 0, 0, 0), 0);
  EXPECT_EQ(guiAddTimer(objects["b"], 2, 100, 0, 0, 0), 0);
  // The pointer stays in the map, and TearDown() skips it because the object is no longer live.
  delete objects["a"];
  EXPECT_EQ(table(), std::vector<std::string>{"b/2"});
  guiRemoveTimer(objects["b"], 2);
  EXPECT_EQ(manager->count(), 0);
  // With no global manager, adding reports -1 and removing does nothing. TearDown() still deletes
  // the manager through its own pointer.
  guiTimerManager = nullptr;
  EXPECT_EQ(guiAddTimer(objects["b"], 2, 100, 0, 0, 0), -1);
  guiRemoveTimers(objects["b"]);
}

} // namespace
