#pragma once
// The walking machines of the sample data: a light jump-jet chassis and a heavy one, built from
// primitives on a joint hierarchy, and their gestures as joint angles per frame.
//
// Legs are placed by two-bone inverse kinematics from foot targets, so a planted foot moves
// backward at exactly the gesture's speed; the right leg runs half a cycle behind the left, so
// the legs of frame k mirrored are the legs of frame k + N/2.

#include <cstdint>

#include "Model.h"

// Which picture a model part belongs to.
inline constexpr uint32_t walkerLegs = 1;
inline constexpr uint32_t walkerTorso = 2;
inline constexpr uint32_t walkerRightArm = 4;
inline constexpr uint32_t walkerLeftArm = 8;

inline constexpr int32_t walkerGestures = 28;
inline constexpr int32_t walkerSlots = 23;
// Gesture to picture slot, as the sprite tree maps them (the type writer checks it against the
// tree's own table).
inline constexpr int32_t walkerSlotOfGesture[walkerGestures] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  4,  5,  9, 10, 11,
    12, 13, 14, 15, 16, 17, 18, 19, 20, 13, 12, 0, 21, 22};
// The gesture whose pictures a slot holds (the first gesture mapped to it).
int32_t slotGesture(int32_t slot);

struct WalkerGesture {
  int32_t state;
  int32_t frames;
  float frameRate; // frames per second
  float startVelocity, endVelocity;
  int32_t forwardResult, reverseResult;
};

struct WalkerType {
  bool heavy;
  const char* name;
  double legLength; // thigh and shin, metres
  double hipHeight; // standing
};

inline constexpr WalkerType lightWalker{false, "Sample Jumper", 22.0, 40.0};
inline constexpr WalkerType heavyWalker{true, "Sample Hauler", 24.0, 44.0};

Model walkerModel(const WalkerType& type);
WalkerGesture walkerGesture(const WalkerType& type, int32_t gesture);
Pose walkerPose(const WalkerType& type, const Model& model, int32_t gesture, int32_t frame);
// The body's height above standing (metres) in a frame of the jump gesture; its pictures leave
// it out (the actor lifts them by the height track).
double walkerJumpHeight(const WalkerType& type, int32_t frame);
// Whether a fall gesture asks only rotations that are multiples of 4.
bool fallGesture(int32_t gesture);
