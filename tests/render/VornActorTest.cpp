#include "render/VornActor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/WalkerTestSupport.h"

using spritetest::WalkerTypeKnobs;
using walkertest::StandIn;
using walkertest::WalkerWorld;

namespace {

// What one update left: gesture, legs frame, state.
struct Tick {
  int32_t gesture, frame, state;
};

class VornActors : public WalkerWorld {
protected:
  // A machine standing with somewhere to walk.
  VornActor* standing(const WalkerTypeKnobs& knobs = {}) {
    start(knobs);
    VornActor* machine = actor(owner);
    EXPECT_EQ(machine->setGesture(2), 0);
    machine->setMovePath(&path);
    return machine;
  }
  std::vector<Tick> run(VornActor* machine, int32_t updates) {
    std::vector<Tick> ticks;
    for (int32_t i = 0; i < updates; ++i) {
      ++worldTurn;
      machine->update();
      ticks.push_back({machine->currentGesture, machine->currentFrames[VornActor::legs],
                       machine->currentState});
    }
    return ticks;
  }
  // The gestures in the order they were first shown, each with the last legs frame it had.
  static std::vector<std::pair<int32_t, int32_t>> gestures(const std::vector<Tick>& ticks) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const Tick& t : ticks)
      if (out.empty() || out.back().first != t.gesture)
        out.emplace_back(t.gesture, t.frame);
      else
        out.back().second = t.frame;
    return out;
  }

  StandIn owner;
  MovePathSteps path{5, 0};
};

TEST_F(VornActors, StandToRunChangesGaitAtTheWalkFrame) {
  VornActor* machine = standing();
  ASSERT_EQ(machine->setGestureGoal(3), 0);
  const std::vector<Tick> ticks = run(machine, 60);
  const auto shown = gestures(ticks);
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(shown[0].first, 2);
  EXPECT_EQ(shown[1].first, 3);
  EXPECT_EQ(shown[2], std::make_pair(4, 4)); // left for 6 at walk_to_w_r_frame, not its end
  EXPECT_EQ(shown[3].first, 6);
  EXPECT_EQ(shown[4].first, 7);
  EXPECT_EQ(shown.size(), 5u); // then runs on, looping 7
  for (const Tick& t : ticks)
    if (t.gesture == 7) {
      EXPECT_EQ(t.state, 3);
    }
  EXPECT_EQ(machine->moving, 1);
  EXPECT_EQ(machine->inTransition, 0);
  EXPECT_EQ(machine->getFrameNumber(), ticks.back().frame);
}

TEST_F(VornActors, PowerDownPlaysGestureOneBackward) {
  VornActor* machine = standing();
  owner.status = 3;
  ASSERT_EQ(machine->setGestureGoal(0), 0);
  const std::vector<Tick> ticks = run(machine, 30);
  std::vector<int32_t> framesOfOne;
  for (const Tick& t : ticks)
    if (t.gesture == 1)
      framesOfOne.push_back(t.frame);
  // From its last frame (7), one step an update, held at 0 when the next gesture is due.
  EXPECT_EQ(framesOfOne, (std::vector<int32_t>{6, 5, 4, 3, 2, 1, 0, 0}));
  EXPECT_EQ(machine->reverse, 0);
  EXPECT_EQ(ticks.back().gesture, 0);
  EXPECT_EQ(machine->currentState, 0);
  EXPECT_EQ(owner.status, 5);
}

TEST_F(VornActors, RefusedGoalsAndGestures) {
  VornActor* machine = standing();
  EXPECT_EQ(machine->setGestureGoal(1), actorAlreadyThere);
  EXPECT_EQ(machine->setGestureGoal(6), actorNoJumpGoal);
  EXPECT_EQ(machine->setGestureGoal(9), actorNoPath);
  EXPECT_EQ(machine->setGestureGoal(-1), actorNoPath);
  EXPECT_EQ(machine->setGestureGoal(2), 0);
  EXPECT_EQ(machine->setGestureGoal(3), actorGoalTwice);
  machine->update();
  EXPECT_EQ(machine->setGestureGoal(3), actorInTransition);
  EXPECT_EQ(machine->gestureGoal, 2);

  // No path from lying on the front to lying on the back.
  VornActor* fallen = actor(owner);
  fallen->currentState = 7;
  EXPECT_EQ(fallen->setGestureGoal(8), actorNoPath);
  EXPECT_EQ(fallen->gestureGoal, -1);

  struct Case {
    int32_t gesture, result, state;
  };
  const Case cases[] = {{1, actorBadGesture, 0},
                        {3, actorBadGesture, 0},
                        {5, actorBadGesture, 0},
                        {6, actorBadGesture, 0},
                        {8, actorBadGesture, 0},
                        {10, actorBadGesture, 0},
                        {-1, actorBadGesture, 0},
                        {9, 0, 0},
                        {7, 0, 3},
                        {4, 0, 2}};
  for (const Case& c : cases) {
    VornActor* fresh = actor(owner);
    EXPECT_EQ(fresh->setGesture(c.gesture), c.result) << c.gesture;
    EXPECT_EQ(fresh->currentState, c.state) << c.gesture;
    if (c.result == 0) {
      EXPECT_EQ(fresh->setGesture(2), actorBadGesture) << "once per actor";
    }
  }
}

TEST_F(VornActors, WalkingWithoutAPathStopsAtOnce) {
  start();
  VornActor* machine = actor(owner);
  ASSERT_EQ(machine->setGesture(4), 0);
  owner.status = 3;
  machine->update();
  EXPECT_EQ(machine->currentGesture, 2);
  EXPECT_EQ(machine->currentState, 1);
  EXPECT_EQ(owner.status, 0);

  // Kept by the unit's own orders: it stands but keeps its goal.
  VornActor* kept = actor(owner);
  ASSERT_EQ(kept->setGesture(4), 0);
  kept->gestureGoal = 3;
  owner.status = 4;
  kept->update();
  EXPECT_EQ(kept->currentGesture, 2);
  EXPECT_EQ(kept->gestureGoal, 3);
  EXPECT_EQ(owner.status, 4);
}

TEST_F(VornActors, WreckLiesDownOnItsNextStep) {
  struct Case {
    int32_t startGesture, goal, lying;
  };
  // Standing to walking shows 3 next (odd: on the back); walking to standing shows 2.
  const Case cases[] = {{2, 2, 24}, {4, 1, 23}};
  start();
  for (const Case& c : cases) {
    VornActor* machine = actor(owner);
    ASSERT_EQ(machine->setGesture(c.startGesture), 0);
    machine->setMovePath(&path);
    ASSERT_EQ(machine->setGestureGoal(c.goal), 0);
    machine->wreck = 1;
    run(machine, 12);
    EXPECT_EQ(machine->currentGesture, c.lying);
    EXPECT_EQ(machine->inTransition, 0);
    EXPECT_EQ(machine->gestureGoal, -1);
    EXPECT_EQ(machine->heldAtEnd, 1);
    EXPECT_EQ(machine->getFrameNumber(), 7);
  }
}

TEST_F(VornActors, JumpFollowsTheHeightTrack) {
  VornActor* machine = standing();
  // Crouch (falling), rise (airborne from frame 3), come down at frame 7.
  owner.track = {0, -1, -2, -1, 0, 1, 2, 1};
  ASSERT_EQ(machine->setJumpParameters({10, 0, 0}), 0);
  ASSERT_EQ(machine->setGestureGoal(6), 0);
  std::vector<int32_t> airborneFrames;
  float speed = 0;
  for (int32_t i = 0; i < 40; ++i) {
    ++worldTurn;
    machine->update();
    if (machine->airborne != 0) {
      airborneFrames.push_back(machine->getFrameNumber());
      speed = machine->getVelocityMagnitude();
    }
    if (machine->jumping != 0) {
      EXPECT_EQ(machine->setJumpParameters({1, 1, 1}), actorJumping);
    }
  }
  EXPECT_EQ(owner.trackAsked, jumpHotSpotIndex);
  EXPECT_EQ(owner.trackAsked, 16);
  // Take-off and landing are seen at the start of the update that leaves those frames.
  EXPECT_EQ(airborneFrames, (std::vector<int32_t>{4, 5, 6, 7}));
  EXPECT_EQ(machine->airborne, 0);
  // 13 units over (7 - 3 + 5) frames at 10 a second.
  EXPECT_NEAR(speed, 13.0f / 0.9f, 1e-4);
  EXPECT_EQ(machine->jumpDirection.x, 1.0f);
  EXPECT_EQ(owner.jumpEffects, 1);
  EXPECT_EQ(machine->jumping, 0);
  EXPECT_EQ(machine->currentState, 1);
  EXPECT_EQ(machine->currentGesture, 2);
}

TEST_F(VornActors, AJumpPlayedBackwardLandsAtItsFirstFrame) {
  WalkerTypeKnobs knobs;
  knobs.reverseOf = {{20, 2}}; // the jump's art runs backward on its way to walking
  VornActor* machine = standing(knobs);
  owner.track = {0, -1, -2, -1, 0, 1, 2, 1};
  ASSERT_EQ(machine->setJumpParameters({10, 0, 0}), 0);
  ASSERT_EQ(machine->setGestureGoal(6), 0);
  std::vector<int32_t> framesOfJump;
  for (int32_t i = 0; i < 40; ++i) {
    ++worldTurn;
    machine->update();
    if (machine->currentGesture == 20)
      framesOfJump.push_back(machine->getFrameNumber());
  }
  EXPECT_EQ(framesOfJump, (std::vector<int32_t>{6, 5, 4, 3, 2, 1, 0, 0}));
  EXPECT_EQ(machine->jumping, 0);
  EXPECT_EQ(machine->airborne, 0);
  EXPECT_EQ(machine->jumpSpeed, 0.0f);
  EXPECT_EQ(machine->currentState, 1);
  EXPECT_EQ(machine->currentGesture, 2);
  EXPECT_EQ(machine->setJumpParameters({1, 1, 1}), 0); // ready for the next jump
}

TEST_F(VornActors, AStopOutsideATransitionKeepsTheFrameClockRunning) {
  WalkerTypeKnobs knobs;
  knobs.rateOf = {{4, 40.0f}}; // walking counts four frames an update, standing one
  VornActor* machine = standing(knobs);
  ASSERT_EQ(machine->setGestureGoal(2), 0);
  run(machine, 100);
  ASSERT_EQ(machine->currentGesture, 4);
  // The path runs out: the machine stands at once, outside any transition, and its slower
  // gesture goes on from the frames the walk counted.
  machine->setMovePath(nullptr);
  std::vector<int32_t> framesOfStand;
  for (const Tick& t : run(machine, 4)) {
    EXPECT_EQ(t.gesture, 2);
    framesOfStand.push_back(t.frame);
  }
  EXPECT_EQ(framesOfStand, (std::vector<int32_t>{6, 7, 0, 1}));
  // A new walk leaves the standing gesture at its end, not tens of seconds later.
  machine->setMovePath(&path);
  ASSERT_EQ(machine->setGestureGoal(2), 0);
  EXPECT_EQ(run(machine, 20).back().gesture, 4);
}

TEST_F(VornActors, JumpsWithoutDistanceOrTrackStayOnTheGround) {
  struct Case {
    const char* what;
    std::vector<float> track;
    vector_3d goal;
    bool airborne;
  };
  const Case cases[] = {
      {"to where it stands", {0, -1, -2, -1, 0, 1, 2, 1}, {0, 0, 0}, true},
      {"without a track", {}, {10, 0, 0}, false},
      {"a track that never comes down", {0, -1, 0, 1, 2, 3}, {10, 0, 0}, false},
      {"a track shorter than the jump", {0, -1}, {10, 0, 0}, false},
  };
  start();
  for (const Case& c : cases) {
    owner.track = c.track;
    VornActor* machine = actor(owner);
    ASSERT_EQ(machine->setGesture(2), 0);
    machine->setJumpParameters(c.goal);
    ASSERT_EQ(machine->setGestureGoal(6), 0) << c.what;
    bool wasAirborne = false;
    for (int32_t i = 0; i < 30; ++i) {
      machine->update();
      wasAirborne = wasAirborne || machine->airborne != 0;
      if (machine->currentGesture == 20) {
        EXPECT_EQ(machine->getVelocityMagnitude(), 0.0f) << c.what;
      }
    }
    EXPECT_EQ(wasAirborne, c.airborne) << c.what;
    EXPECT_EQ(machine->jumpDirection.x, c.goal.x != 0 ? 1.0f : 0.0f) << c.what;
    EXPECT_EQ(machine->currentState, 1) << c.what;
  }
}

TEST_F(VornActors, ForwardFallPlaysItsThudOnce) {
  WalkerTypeKnobs knobs;
  knobs.framesOf = {{15, 14}};
  knobs.rateOf = {{15, 5.0f}}; // two updates a frame: frame 10 lasts two updates
  VornActor* machine = standing(knobs);
  ASSERT_EQ(machine->setGestureGoal(7), 0);
  std::vector<int32_t> framesOfFall;
  for (int32_t i = 0; i < 60; ++i) {
    machine->update();
    if (machine->currentGesture == 15)
      framesOfFall.push_back(machine->getFrameNumber());
  }
  // 19 sets the start of 15 at s_ff_w_ff_frame.
  ASSERT_FALSE(framesOfFall.empty());
  EXPECT_EQ(framesOfFall.front(), 4);
  EXPECT_EQ(bites, std::vector<int32_t>{actorFallBite});
  EXPECT_EQ(owner.falls, std::vector<int32_t>{1});
  EXPECT_EQ(machine->currentGesture, 23);
  EXPECT_EQ(machine->currentState, 7);
  EXPECT_EQ(machine->heldAtEnd, 1);
}

TEST_F(VornActors, FrameClockWithoutFramesOrRate) {
  WalkerTypeKnobs knobs;
  knobs.framesOf = {{2, 0}, {3, 0}};
  knobs.rateOf = {{4, 0.0f}};
  VornActor* machine = standing(knobs);
  ASSERT_EQ(machine->setGestureGoal(2), 0);
  run(machine, 20); // neither a count of 0 nor a rate of 0 divides anything
  EXPECT_EQ(machine->currentGesture, 4);
  // Held at its start frame (2 of 8) by the rate of 0: 2 + (4 - 2) x 2 / 8.
  EXPECT_EQ(machine->getFrameNumber(), 2);
  EXPECT_EQ(machine->getVelocityMagnitude(), 2.5f);
  EXPECT_EQ(machine->getNumFramesInGesture(2), 0.0f);
  EXPECT_EQ(machine->getVelocityOfGesture(40), -1.0f);
}

TEST_F(VornActors, CombatPoseRaisesAndLowers) {
  VornActor* machine = standing();
  machine->update();
  machine->setCombatMode(1);
  EXPECT_EQ(machine->raising, 1);
  run(machine, 9);
  EXPECT_EQ(machine->inPose, 1);
  EXPECT_EQ(machine->currentFrames[VornActor::torso], 0);
  machine->setCombatMode(0);
  EXPECT_EQ(machine->lowering, 1);
  machine->update();
  EXPECT_EQ(machine->currentFrames[VornActor::torso], 6); // from gesture 27's last frame, one step
  run(machine, 8);
  EXPECT_EQ(machine->lowering, 0);
  EXPECT_EQ(machine->currentFrames[VornActor::torso], machine->getFrameNumber());
}

TEST_F(VornActors, CaptureFlashStartsOnceWhileVisible) {
  start();
  VornActor* machine = actor(owner);
  owner.captured = true;
  machine->update();
  EXPECT_EQ(machine->flashRunning, 0); // not visible yet
  machine->visible = 1;
  machine->update();
  EXPECT_EQ(machine->flashRunning, 1);
  EXPECT_EQ(machine->flashTime, 3.0f);
}

TEST(VornActorTables, BuiltInTransitionsAndHotSpots) {
  struct Case {
    int32_t state, goal;
    std::vector<int32_t> gestures;
  };
  const Case cases[] = {{1, 3, {3, 4, 6, 7}}, {8, 6, {21, 22, 20, 2}},
                        {0, 0, {}},           {3, 7, {17, 15, 23}},
                        {6, 1, {}},           {2, 4, {5, 10, 9}}};
  for (const Case& c : cases) {
    std::vector<int32_t> cell;
    for (int32_t step = 0; step < transitionSteps; ++step) {
      const int8_t g = transitionArray[(c.state * 9 + c.goal) * 10 + step];
      if (g == -1)
        break;
      cell.push_back(g);
    }
    EXPECT_EQ(cell, c.gestures) << c.state << " to " << c.goal;
  }
  EXPECT_EQ(VornActor::getHotSpotIndex(20), 16);
  EXPECT_EQ(VornActor::getHotSpotIndex(27), 19);
  EXPECT_EQ(VornActor::getHotSpotIndex(99), 0);
  EXPECT_EQ(VornActor::shadowRotation(-1), 32 * 0 + 31); // 359 x 33 / 360 is above 31
  EXPECT_EQ(VornActor::shadowRotation(90), 8);
  EXPECT_EQ(VornActor::shadowRotation(0.0f / 0.0f), 0);
}

} // namespace
