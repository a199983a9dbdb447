#pragma once
// The appearance of a walking machine. It turns what the unit wants to do (stand, walk, run,
// walk backward, limp, jump, fall, power down) into a sequence of gestures from a transition
// table, plays them frame by frame in step with the frame time, and draws the machine as a
// shadow and four body parts chosen by gesture, frame and facing from its SpriteTree. It also
// places the machine on screen during jumps, keeps its screen bounds, and draws its health
// bar, selection brackets and capture flash.
//
// Stable states (goals): 0 powered down, 1 standing, 2 walking, 3 running, 4 walking backward,
// 5 limping, 6 jump (standing once landed), 7 fallen forward, 8 fallen backward.

#include <cstdint>

#include "core/Vector3d.h"
#include "render/Appearance.h"
#include "render/AppearanceOwner.h"
#include "render/JumpTrack.h"

class SpriteTree;
struct Shape;

// setGestureGoal: a goal was already accepted this frame.
inline constexpr int32_t actorGoalTwice = static_cast<int32_t>(0xEADA0005u);
// setGestureGoal: a jump without jump parameters.
inline constexpr int32_t actorNoJumpGoal = static_cast<int32_t>(0xEADA0006u);
// setJumpParameters: a jump is running.
inline constexpr int32_t actorJumping = static_cast<int32_t>(0xEADA0007u);
// setGestureGoal: the goal is the current state.
inline constexpr int32_t actorAlreadyThere = static_cast<int32_t>(0xEADE0001u);
// setGestureGoal: a transition is being played.
inline constexpr int32_t actorInTransition = static_cast<int32_t>(0xEADE0002u);
// setGestureGoal: no such goal, or no path to it.
inline constexpr int32_t actorNoPath = static_cast<int32_t>(0xEADE0003u);
// setGesture: refused (already set once, or a gesture without a stable state).
inline constexpr int32_t actorBadGesture = static_cast<int32_t>(0xEADE0004u);

inline constexpr int32_t actorShadowLimit = 128;
inline constexpr int32_t actorFallBite = 29;
inline constexpr int32_t hotSpotGestures = 28;

extern const int8_t* const transitionArray;      // the built-in 9 x 9 x 10 table
extern const int32_t equivalentGestureArray[10]; // the state of a gesture set from outside
extern const int32_t hotSpotFinderArray[hotSpotGestures];

class VornActor : public Appearance {
public:
  enum Part : int32_t { legs = 0, torso = 1, leftArm = 2, rightArm = 3, parts = 4 };

  int32_t init(AppearanceType* type, AppearanceOwner* owner) override;
  void destroy() override;
  ~VornActor() override;
  int32_t update() override;
  int32_t render(int32_t depthOffset) override;
  AppearanceType* getAppearanceType() override;
  void drawBars() override;
  int32_t recalcBounds(Camera* camera) override;
  int32_t setGesture(int32_t gesture) override;
  int32_t setGestureGoal(int32_t goal) override;
  int32_t getFrameNumber() override { return currentFrames[legs]; }

  void setCombatMode(int32_t on);
  int32_t setJumpParameters(const vector_3d& goal, int32_t unused = 0);
  void setMovePath(const MovePathSteps* path);
  float getVelocityMagnitude() const;
  float getVelocityOfGesture(int32_t gesture) const;
  float getNumFramesInGesture(int32_t gesture) const;
  static int32_t getHotSpotIndex(int32_t gesture);
  void preloadGestures(int32_t a = 0, int32_t b = 0);
  int32_t hitVorn(const vector_3d&) { return 0; }
  // Frees the shared shadow tables, so the next mission loads them again.
  static void destroyShadows();

  // The facing angle of the unit (degrees, -180 to 180) and its parts' angles.
  float facingAngle() const;
  float partAngle(int32_t part) const;
  // The shadow rotation of an angle.
  static int32_t shadowRotation(float angle);

  static const uint8_t* shadowShapes[actorShadowLimit];
  static uint32_t shadowLengths[actorShadowLimit];
  static int32_t numShadows;

  SpriteTree* tree = nullptr;
  Shape* currentShapes[parts] = {};
  int32_t currentFrames[parts] = {-1, -1, -1, -1};
  uint8_t drawOrder[parts] = {legs, leftArm, torso, rightArm};
  float frameRates[parts] = {15, 15, 15, 15};
  float elapsed[parts] = {};
  int32_t wholeFrames[parts] = {};
  int32_t mirrors[parts] = {};
  int32_t lastMirrors[parts] = {};
  int32_t moving = 0;
  int32_t currentGesture = 0;
  int32_t gestureGoal = -1;
  int32_t currentState = 0;
  int32_t transitionStep = 0;
  int32_t nextGesture = -1;
  float jumpSpeed = 0;
  const float* heightTrack = nullptr;
  int32_t heightTrackLength = 0;
  int32_t jumping = 0;
  vector_3d jumpGoal;
  vector_3d jumpDirection;
  int32_t jumpGoalSet = 0;
  float jumpDistance = 0;
  float jumpAirborneSpeed = 0;
  int32_t airborne = 0;
  int32_t airborneFirst = -1;
  int32_t airborneLast = -1;
  int32_t leftArmLost = 0;
  int32_t rightArmLost = 0;
  int32_t inTransition = 0;
  int32_t advance = 0;
  int32_t reverse = 0;
  int32_t gestureSet = 0;
  int32_t goalSetThisFrame = 0;
  int32_t paintScheme = -1;
  int32_t heldAtEnd = 0;
  int32_t turnNow = 0;
  int32_t turnWhenStanding = 0;
  int32_t fallStartOverride = 0;
  int32_t fallStartFrame = 0;
  float extentMinX = -25, extentMinY = -25, extentMaxX = 25, extentMaxY = 25;
  int32_t wreck = 0;
  float movePathPending = 0;
  int32_t inPose = 0;
  int32_t raising = 0;
  int32_t lowering = 0;
  int32_t poseChanged = 0;
  // Where the unit stands on the screen (a jumping machine is drawn above it).
  vector_2d groundPos;
  // Set during a frame step when the pose parts reach its end.
  int32_t poseRaised = 0;
  int32_t poseLowered = 0;

private:
  void resetFields();
  static void loadShadows();
  int32_t transitionEntry(int32_t state, int32_t goal, int32_t step) const;
  int32_t frameCount(int32_t gesture) const;
  int32_t bodyGesture() const;
  void turnUnitAround();
  void clearTwist();
  void dropCombatPose();
  void changeClockRate(float rate);
  void land();
  void startNextGesture();
  void startJump();
  void updateAirborne();
  void stepFrames(int32_t n);
  void stepPart(int32_t part, int32_t n);
  void renderJump();
  void measureExtent();
  void setBoundsFromExtent(const vector_2d& at);
};
