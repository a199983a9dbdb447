// The pilots' path request queue: the order requests are served in, replacing and dropping
// them, the pilots that lost their units, and room for every unit of a scenario.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/MovePathManager.h"
#include "ai/PathLog.h"
#include "world/FakePilot.h"

namespace {

// Records, across all pilots, which pilot was served with what.
struct Served {
  int32_t pilot;
  int32_t selection;
  bool operator==(const Served& other) const {
    return pilot == other.pilot && selection == other.selection;
  }
};

std::ostream& operator<<(std::ostream& out, const Served& s) {
  return out << "pilot " << s.pilot << " selection " << s.selection;
}

class QueuedPilot : public worldtest::FakePilot {
public:
  int32_t calcMovePath(int32_t selection, uint32_t moveParams) override {
    FakePilot::calcMovePath(selection, moveParams);
    log->push_back({id, selection});
    if (askAgain) {
      askAgain = false;
      manager->request(this, selection + 100, 0, 255.0f);
    }
    return 0;
  }
  int32_t id = 0;
  std::vector<Served>* log = nullptr;
  MovePathManager* manager = nullptr;
  bool askAgain = false;
};

class MovePathManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    manager = std::make_unique<MovePathManager>();
    pilots.resize(12);
    for (size_t i = 0; i < pilots.size(); ++i) {
      pilots[i].id = static_cast<int32_t>(i);
      pilots[i].log = &served;
      pilots[i].manager = manager.get();
      // Any non-null unit will do: the manager only asks whether there is one.
      pilots[i].vehicle = reinterpret_cast<Mover*>(&unitStandIn);
    }
  }
  // Serves one frame and hands back what it served.
  std::vector<Served> frame() {
    served.clear();
    manager->update();
    return served;
  }

  int32_t unitStandIn = 0;
  std::unique_ptr<MovePathManager> manager;
  std::vector<QueuedPilot> pilots;
  std::vector<Served> served;
};

TEST_F(MovePathManagerTest, FramesServeFiveByPriorityNewestFirst) {
  struct Request {
    int32_t pilot;
    float priority;
    int32_t selection;
  };
  const struct {
    const char* name;
    std::vector<Request> requests;
    std::vector<std::vector<Served>> frames;
  } cases[] = {
      {"six of equal priority",
       {{0, 255, 0}, {1, 255, 1}, {2, 255, 2}, {3, 255, 3}, {4, 255, 4}, {5, 255, 5}},
       {{{5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}}, {{0, 0}}, {}}},
      {"higher goes first, lower last",
       {{0, 255, 0}, {1, 255, 1}, {2, 300, 2}, {3, 200, 3}, {4, 255, 4}},
       {{{2, 2}, {4, 4}, {1, 1}, {0, 0}, {3, 3}}, {}}},
      {"asking again replaces the request",
       {{0, 255, 0}, {1, 255, 1}, {0, 255, 7}, {2, 100, 2}, {2, 400, 8}},
       {{{2, 8}, {0, 7}, {1, 1}}}},
      {"a lowered request moves back", {{0, 255, 0}, {1, 255, 1}, {1, 10, 9}}, {{{0, 0}, {1, 9}}}},
      {"nothing waiting", {}, {{}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager->init();
    for (const Request& r : c.requests)
      manager->request(&pilots[static_cast<size_t>(r.pilot)], r.selection,
                       static_cast<uint32_t>(r.selection) * 2, r.priority);
    for (const auto& expected : c.frames)
      EXPECT_EQ(frame(), expected);
    EXPECT_EQ(manager->size(), 0);
    EXPECT_EQ(NumPathsInQueue, 0);
    for (const QueuedPilot& pilot : pilots)
      EXPECT_EQ(pilot.pathQueueRec, nullptr);
  }
  // The second argument travels with the request.
  EXPECT_EQ(pilots[2].pathCalcs.back(), std::make_pair(8, 16u));
}

TEST_F(MovePathManagerTest, RemovedRequestsAndPilotsWithoutUnitsAreDropped) {
  for (int32_t i = 0; i < 4; ++i)
    manager->request(&pilots[static_cast<size_t>(i)], i, 0, 255.0f);
  manager->remove(&pilots[2]);
  manager->remove(&pilots[2]);
  manager->remove(&pilots[9]);
  EXPECT_EQ(pilots[2].pathQueueRec, nullptr);
  EXPECT_EQ(manager->size(), 3);
  pilots[1].vehicle = nullptr;
  EXPECT_EQ(frame(), (std::vector<Served>{{3, 3}, {0, 0}}));
  EXPECT_TRUE(pilots[1].pathCalcs.empty());
  EXPECT_EQ(pilots[1].pathQueueRec, nullptr);
  EXPECT_EQ(manager->size(), 0);
  EXPECT_EQ(manager->front(), nullptr);
}

TEST_F(MovePathManagerTest, APilotAskingWhileServedIsQueuedAgain) {
  manager->request(&pilots[0], 1, 0, 255.0f);
  manager->request(&pilots[1], 2, 0, 255.0f);
  pilots[1].askAgain = true;
  // The new request is the newest of its priority: it goes ahead of pilot 0's.
  EXPECT_EQ(frame(), (std::vector<Served>{{1, 2}, {1, 102}, {0, 1}}));
  EXPECT_EQ(pilots[1].pathQueueRec, nullptr);
}

TEST_F(MovePathManagerTest, EveryUnitOfAScenarioCanWait) {
  // More than the 300 a fixed pool would hold: every part id a unit can have.
  std::vector<QueuedPilot> crowd(static_cast<size_t>(pathQueueRecords) + 1);
  const int32_t logged = pathLogCount();
  for (size_t i = 0; i < crowd.size(); ++i) {
    crowd[i].id = static_cast<int32_t>(i);
    crowd[i].log = &served;
    crowd[i].vehicle = reinterpret_cast<Mover*>(&unitStandIn);
    manager->request(&crowd[i], static_cast<int32_t>(i), 0, static_cast<float>(i % 7));
  }
  EXPECT_EQ(manager->size(), pathQueueRecords);
  EXPECT_EQ(NumPathsInQueue, pathQueueRecords);
  // Only a pilot past every unit finds no room; it is reported, not fatal.
  EXPECT_EQ(pathLogCount(), logged + 1);
  EXPECT_EQ(crowd.back().pathQueueRec, nullptr);

  // Served by priority, highest first, in frames of five.
  float last = 1000.0f;
  int32_t frames = 0;
  for (; manager->size() > 0; ++frames) {
    const std::vector<Served> one = frame();
    ASSERT_LE(one.size(), 5u);
    for (const Served& s : one) {
      const float priority = static_cast<float>(s.pilot % 7);
      EXPECT_LE(priority, last);
      last = priority;
    }
  }
  EXPECT_EQ(frames, (pathQueueRecords + 4) / 5);
  // The pool is whole again.
  manager->request(&crowd.back(), 0, 0, 1.0f);
  EXPECT_EQ(manager->size(), 1);
  manager->remove(&crowd.back());
}

TEST_F(MovePathManagerTest, TheEndOfTheManagerReleasesThePilots) {
  manager->request(&pilots[0], 0, 0, 255.0f);
  manager->request(&pilots[1], 1, 0, 255.0f);
  ASSERT_NE(pilots[0].pathQueueRec, nullptr);
  manager.reset();
  EXPECT_EQ(pilots[0].pathQueueRec, nullptr);
  EXPECT_EQ(pilots[1].pathQueueRec, nullptr);
  EXPECT_EQ(NumPathsInQueue, 0);
}

} // namespace
