/*
 * Checks the callback table of aSystem: filling it to its limit, refusing null and unknown
 * entries, closing the gap after a removal, and a callback that removes itself while a pass is
 * running. The callbacks are plain functions without arguments, so they report through the shared
 * list of calls and reach the table through a file-level pointer. The fixture clears that list and
 * sets the pointer before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/aSystem.h"
#include "gui/aCallback.h"

namespace {

// What the callbacks of one pass did, in order.
std::vector<std::string> calls;
aSystem* table = nullptr;
aCallback* selfRemoving = nullptr;

void callA() {
  calls.push_back("A");
  // Runs in the middle of a pass, so the table shrinks while runCallbacks is still stepping
  // through it.
  table->removeCallback(selfRemoving);
}
void callB() { calls.push_back("B"); }
void callC() { calls.push_back("C"); }

class CallbackTable : public ::testing::Test {
protected:
  void SetUp() override {
    calls.clear();
    table = &app;
  }
  void TearDown() override {
    table = nullptr;
    selfRemoving = nullptr;
  }

  aCallback* make(void (*function)()) {
    owned.push_back(std::make_unique<aCallback>());
    owned.back()->setExec(function);
    // The fixture keeps ownership. The pointer stays good when the vector grows, because only the
    // unique_ptr moves, not the aCallback.
    return owned.back().get();
  }

  aSystem app;
  std::vector<std::unique_ptr<aCallback>> owned;
};

TEST_F(CallbackTable, HoldsNinetyEightAndRefusesTheNextWithoutChange) {
  for (int32_t i = 0; i < aMaxCallbacks; ++i)
    ASSERT_EQ(app.addCallback(make(callB)), callbackAdded) << i;
  aCallback* extra = make(callC);
  EXPECT_EQ(app.addCallback(extra), callbackTableFull);
  EXPECT_EQ(app.callbackCount(), aMaxCallbacks);
  EXPECT_EQ(app.callbackAt(aMaxCallbacks), nullptr);
  // The refused callback must not have been stored anywhere, so removing it finds nothing.
  EXPECT_EQ(app.removeCallback(extra), callbackNotRegistered);

  // A freed place takes the refused one.
  EXPECT_EQ(app.removeCallback(app.callbackAt(0)), callbackRemoved);
  EXPECT_EQ(app.addCallback(extra), callbackAdded);
  // Removing the first entry moved the others down by one, so the free place is the last one.
  EXPECT_EQ(app.callbackAt(aMaxCallbacks - 1), extra);
}

TEST_F(CallbackTable, NullAndUnknownCallbacksAreRefused) {
  aCallback* known = make(callB);
  ASSERT_EQ(app.addCallback(known), callbackAdded);
  EXPECT_EQ(app.addCallback(nullptr), callbackNull);
  EXPECT_EQ(app.removeCallback(nullptr), callbackNull);
  EXPECT_EQ(app.removeCallback(make(callC)), callbackNotRegistered);
  EXPECT_EQ(app.callbackCount(), 1);
}

TEST_F(CallbackTable, RemovalKeepsTheOrderOfTheOthers) {
  aCallback* a = make(callA);
  aCallback* b = make(callB);
  aCallback* c = make(callC);
  for (aCallback* callback : {a, b, c})
    ASSERT_EQ(app.addCallback(callback), callbackAdded);
  ASSERT_EQ(app.removeCallback(a), callbackRemoved);
  EXPECT_EQ(app.callbackAt(0), b);
  EXPECT_EQ(app.callbackAt(1), c);
  EXPECT_EQ(app.callbackAt(2), nullptr);
  app.runCallbacks();
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "C"}));
}

TEST_F(CallbackTable, ACallbackThatRemovesItselfSkipsTheOneMovedIntoItsPlace) {
  selfRemoving = make(callA);
  for (aCallback* callback : {selfRemoving, make(callB), make(callC)})
    ASSERT_EQ(app.addCallback(callback), callbackAdded);

  // Place 0 runs A, which leaves B and C in places 0 and 1. The pass goes on to place 1 and finds
  // C.
  app.runCallbacks();
  // B moved into the freed first place after it was passed; the freed last place is empty.
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(app.callbackCount(), 2);

  calls.clear();
  app.runCallbacks();
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "C"}));
}

} // namespace
