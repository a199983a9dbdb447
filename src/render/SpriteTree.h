#pragma once
// The appearance type of a walking machine (kind 1). A machine is drawn from four separately
// stored body parts (legs, torso, left arm, right arm), each animated by numbered gestures and
// pre-rendered in a number of rotations. The tree reads the gesture descriptions from its type
// packet, turns a gesture, a part and a facing angle into one shape table fetched through the
// sprite manager, and keeps every shape it has fetched in a fixed table.
//
// Part arguments here: 0 legs, 1 torso, 2 left arm, 3 right arm. The part files, the
// "*FileNumber" keys and the table regions run legs, torso, right arm, left arm.

#include <cstdint>

#include "render/AppearanceType.h"

// Slots of the shape table: legs 0-206 (23 picture slots of 9 rotations), then torso, right
// arm and left arm (23 slots of 32 each).
inline constexpr int32_t spriteTreeShapeSlots = 2415;
inline constexpr int32_t spriteTreeTorsoBase = 207;
inline constexpr int32_t spriteTreeRightArmBase = 943;
inline constexpr int32_t spriteTreeLeftArmBase = 1679;
// Gestures that have a picture slot.
inline constexpr int32_t spriteTreeGestures = 28;
// The transition table: 9 states x 9 goals x 10 steps.
inline constexpr int32_t transitionStates = 9;
inline constexpr int32_t transitionSteps = 10;
inline constexpr int32_t transitionTableSize =
    transitionStates * transitionStates * transitionSteps;

// loadIniFile: no memory for the gesture header or the special info record.
inline constexpr int32_t spriteTreeNoHeader = static_cast<int32_t>(0xBEEF0007u);
// loadIniFile: no memory for the transition table or the gesture table.
inline constexpr int32_t spriteTreeNoTables = static_cast<int32_t>(0xBEEF000Au);
// loadIniFile: "NumParts" above 4, or a "TransitionArray" value that names no gesture.
inline constexpr int32_t spriteTreeBadPacket = static_cast<int32_t>(0xBEEF000Bu);
// init: no memory for the shape table.
inline constexpr int32_t spriteTreeNoShapeTable = static_cast<int32_t>(0xFFFFFFFFu);

// The picture slot of each gesture: 9 and 10 share those of 4 and 5, 23 and 24 those of 13
// and 12, 25 that of 0.
extern const int32_t packetFinderArray[spriteTreeGestures];

enum SpriteTreePart : int32_t {
  treePartLegs = 0,
  treePartTorso = 1,
  treePartLeftArm = 2,
  treePartRightArm = 3,
  treeParts = 4
};

struct GestureRecord {
  uint8_t state;
  uint8_t forwardResult;
  uint8_t reverseResult; // played backward when the transition's next gesture is this
  uint8_t symmetrical;   // the torso is mirrored for the left half of the circle
  uint8_t armSymmetrical;
  uint8_t rotations[treeParts]; // rotations over the circle minus one, in part order
  uint32_t numFrames;
  uint32_t basePacketNumber;
  float frameRate; // frames a second; negative runs backward
  float startVelocity;
  float endVelocity;
};

struct SpecialInfo {
  float fb_d_xlat;
  uint32_t jumpAirborne;
  uint32_t jumpHold;
  float jumpStartLandTime;
  float jumpMaxDistance;
  float jumpGravity;
  float jumpStartVel;
  uint32_t r_fb_w_fb_frame;
  uint32_t r_ff_w_ff_frame;
  uint32_t s_fb_w_fb_frame;
  uint32_t s_ff_w_ff_frame;
  uint32_t walk_to_w_r_frame;
  uint32_t run_to_r_w_frame;
  int32_t walk_to_w_s_frame; // -1 when missing
  int32_t s_w_to_walk_frame; // -1 when missing
  int32_t stupidPellinReverseFlag;
  int32_t OtherPellinReverseFlag;
  int32_t specialHalvekFlag;
  int32_t standToGunPose;
  int32_t walkToGunPose;
  int32_t runToGunPose;
  int32_t reallyStupidPellinReverseFlag;
};

class PacketFile;
class VarEzaFile;

class SpriteTree : public AppearanceType {
public:
  // Reads the type packet and takes the cleared shape table. 0, the reader's or table's code.
  int32_t init(PacketFile* file, int32_t packetSize, int32_t keep) override;
  int32_t loadIniFile(PacketFile* file, int32_t packetSize);
  // Disowns every cached shape (the sprite manager frees them at its next eviction) and gives
  // the tables back.
  void destroy() override;
  ~SpriteTree() override;
  // Clears every table entry and every user's current part shape that points to the shape.
  void removeShape(Shape* shape) override;

  // The shape of that gesture, part and facing (degrees), or null; `mirror` says whether to
  // draw it flipped, `frameRate` is the gesture's rate made positive.
  Shape* getGesture(int32_t gesture, int32_t part, float angle, float unused, int32_t& mirror,
                    float& frameRate, int32_t unused2, int32_t large);
  // The same mirror and frame rate without fetching a shape. Returns the rotation index, -1
  // for a gesture without frames.
  int32_t setGesture(int32_t gesture, int32_t part, float angle, float unused, int32_t& mirror,
                     float& frameRate);
  // Fills the cache with the standing, walking and running pictures, once per type.
  void preloadGestures(int32_t unused = 0, int32_t unused2 = 0);

  // The picture of that gesture, part and facing: its shape number in the part's file, or -1
  // (no frames, or the part has no file); `mirror` says whether it is drawn flipped.
  int32_t partPicture(int32_t gesture, int32_t part, float angle, int32_t& mirror);

  // The gesture's record, or null for a gesture without one (negative, beyond the type's
  // count or without a picture slot).
  const GestureRecord* gestureRecord(int32_t gesture) const;
  // The shape table entry and the shape number in its part file; false when the part has no
  // file.
  bool shapeSlot(int32_t gesture, int32_t part, int32_t rotation, bool mirrorable, int32_t& entry,
                 int32_t& number) const;

  uint8_t numGestures = 0;
  uint8_t numParts = 0;
  GestureRecord* gestures = nullptr;
  SpecialInfo* special = nullptr;
  Shape** shapes = nullptr;
  int32_t legFileNumber = -1;
  int32_t torsoFileNumber = -1;
  int32_t rightArmFileNumber = -1;
  int32_t leftArmFileNumber = -1;
  int8_t* transitionTable = nullptr; // null: the actor's built-in table
  int32_t preloaded = 0;
  int32_t shapeTableSize = 0;

private:
  int32_t readGestures(VarEzaFile& text);
  int32_t readSpecialInfo(VarEzaFile& text);
  int32_t readTransitions(VarEzaFile& text);
};
