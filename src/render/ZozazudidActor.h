#pragma once
// The appearance of infantry (kind 8): one sprite whose numbered gestures replace each other at
// once, without transitions. Gesture 2 is the jump: it needs jump parameters and falls back to
// gesture 0 when it ends. The unit sets the gesture goal, the jump and a speed percentage, and
// reads back the ground speed of the current gesture.

#include <cstdint>

#include "render/Appearance.h"
#include "render/AppearanceType.h"
#include "render/UnitLook.h"

// loadIniFile: no memory for the special info record.
inline constexpr int32_t infantryNoSpecial = static_cast<int32_t>(0xEADD0009u);
// init / loadIniFile: no memory for the gesture or shape table.
inline constexpr int32_t infantryNoTable = static_cast<int32_t>(0xBEEF000Au);
// setGesture, setGestureGoal, setJumpParameters: no such gesture in the type.
inline constexpr int32_t infantryNoGesture = static_cast<int32_t>(0xEADD0003u);
// setGestureGoal: a goal was already given this frame.
inline constexpr int32_t infantryGoalTwice = static_cast<int32_t>(0xEADD0005u);
// setGestureGoal: a jump without jump parameters.
inline constexpr int32_t infantryNoJumpParameters = static_cast<int32_t>(0xEADD0006u);
// setJumpParameters: a jump is running. setGestureGoal: a jump waits to start.
inline constexpr int32_t infantryJumping = static_cast<int32_t>(0xEADD0007u);

inline constexpr int32_t infantryJumpGesture = 2;

class ZozazudidTree : public AppearanceType {
public:
  int32_t init(PacketFile* file, int32_t packetSize, int32_t keep) override;
  int32_t loadIniFile(PacketFile* file, int32_t packetSize);
  void destroy() override;
  ~ZozazudidTree() override;
  void removeShape(Shape* shape) override;

  // The gesture's record, or null for one outside the table.
  const UnitStateRecord* gesture(int32_t index) const;
  // The picture of a gesture at a facing in degrees: full size, or the half-size one after it
  // when the camera is zoomed out. `frameRate` receives the gesture's rate made positive (0 for
  // a gesture that has no picture).
  Shape* getGesture(int32_t index, float angle, float& frameRate, int32_t unused = 0);
  // The rate alone.
  void setGesture(int32_t index, float angle, float& frameRate);
  void preloadGestures(int32_t, int32_t) {}

  UnitStateRecord* gestures = nullptr;
  int32_t numGestures = 0;
  Shape** shapes = nullptr;
  float jumpMaxDistance = 0.0f;
  int32_t shapeCount = 0;
};

class ZozazudidActor : public Appearance {
public:
  int32_t init(AppearanceType* type, AppearanceOwner* owner) override;
  void destroy() override;
  ~ZozazudidActor() override;
  int32_t update() override;
  int32_t render(int32_t depthOffset) override;
  AppearanceType* getAppearanceType() override { return tree; }
  int32_t recalcBounds(Camera* camera) override;
  // Current gesture, goal and shown gesture all become the gesture. 0, or infantryNoGesture.
  int32_t setGesture(int32_t gesture) override;
  int32_t setGestureGoal(int32_t goal) override;
  // Scales the elapsed time so that the frame number runs on without a jump.
  void setVelocityPercentage(float percentage) override;
  // The ground speed that covers the pending jump's distance at this frame rate.
  void setJumpSpeed(float playedRate);
  int32_t getFrameNumber() override { return currentFrame; }
  // The gesture shown.
  int32_t getGesture() const { return shownGesture; }

  // Starts a jump over `distance`: the goal becomes the jump and the ground speed covers the
  // distance in the jump's time.
  int32_t setJumpParameters(float distance);
  float getVelocityMagnitude();
  // The jump gesture plays.
  int32_t inAir() const { return jumping; }
  // A jump was asked for and has not started yet.
  int32_t jumpPending() const { return jumpParametersSet != 0 && jumping == 0 ? 1 : 0; }
  void preloadGestures(int32_t a = 0, int32_t b = 0) {
    if (tree != nullptr)
      tree->preloadGestures(a, b);
  }

  ZozazudidTree* tree = nullptr;
  Shape* currentShape = nullptr;
  int32_t currentFrame = -1;
  float frameRate = 15.0f; // the gesture's own rate (the percentage applies on top)
  float elapsed = 0.0f;
  int32_t wholeFrames = 0;
  int32_t currentGesture = 0;
  int32_t gestureGoal = 0;
  int32_t shownGesture = 0;
  float groundSpeed = 0.0f;
  // The distance the pending jump covers (metres); its speed follows the rate it is played at.
  float jumpDistance = 0.0f;
  float percentage = 1.0f;
  int32_t jumping = 0;
  int32_t jumpParametersSet = 0;
  int32_t goalSetThisFrame = 0;
  int32_t paintScheme = -1;
  float extent[4] = {-15.0f, -15.0f, 30.0f, 30.0f};

private:
  void startGesture(int32_t gesture);
  // Keeps the frames counted continuous when the frames per second go from `before` to `after`.
  void rescaleElapsed(float before, float after);
};
