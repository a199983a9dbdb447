#pragma once
// The general animated sprite of the battlefield (kind 2): trees, terrain objects, tree
// buildings, explosions, fires, lights and other effects. A type holds up to six numbered
// states, each an animation of some frames at a frame rate in a number of rotations; the first
// state with sub-states gives the type a table of them, which state 0 can play instead of its
// own frames. The owner picks a state (setTypeId) or a damage level (setDamageLvl), updates the
// appearance every frame and renders it.
//
// One shape of the type's shape packet holds a whole animation at one rotation (and, for a
// scaled type, at one size: full size then half size); the frame number picks inside it. A
// delta type's shapes start with a base picture and hold one delta picture per frame.

#include <cstdint>

#include "render/Appearance.h"
#include "render/AppearanceType.h"

class PacketFile;
class VarEzaFile;

// loadIniFile or init: no room for a table in the sprite data heap.
inline constexpr int32_t animatedNoTable = static_cast<int32_t>(0xBEAD0002u);
// loadIniFile: more than six states, or a frame rate that is negative or not a number.
inline constexpr int32_t animatedBadPacket = static_cast<int32_t>(0xBEAD0003u);

inline constexpr int32_t animatedStateSlots = 6;
inline constexpr uint8_t noSubState = 255;

struct AnimatedStateRecord {
  int32_t state = 0;
  uint8_t symmetrical = 0;
  uint8_t rotations = 0; // over the full circle
  uint8_t sub = 0;       // sub-states only
  uint8_t loop = 1;      // sub-states only; states always loop
  uint32_t numFrames = 0;
  uint32_t basePacketNumber = 0; // the state's first shape in the type's shape packet
  float frameRate = 0.0f;        // frames a second, never negative
};

class VFXAppearanceType : public AppearanceType {
public:
  // Reads the type packet and takes a cleared shape table of the shape packet's count; with
  // preload set, fetches the first picture. 0, the reader's code, animatedBadPacket or
  // animatedNoTable.
  int32_t init(PacketFile* file, int32_t packetSize, int32_t preload) override;
  int32_t loadIniFile(PacketFile* file, int32_t packetSize);
  // Disowns every cached shape and gives the tables back. Safe to call twice.
  void destroy() override;
  ~VFXAppearanceType() override;
  // Clears the table entries and every user's current shape that point to the shape.
  void removeShape(Shape* shape) override;

  // The shape that holds the state's (or sub-state's) animation turned to `angle` degrees, or
  // null. `frameRate` gets the rate of what is played; `mirror` whether a symmetrical state
  // shows a picture of the other half of the circle (the render ignores it).
  Shape* getShape(int32_t state, uint8_t subState, int32_t angle, int32_t unused, float& frameRate,
                  int32_t& mirror);
  // The shape number getShape would fetch, or -1 for none.
  int32_t shapeNumber(int32_t state, uint8_t subState, int32_t angle, bool zoomedOut,
                      float& frameRate, int32_t& mirror) const;

  // The rotation of a state of `rotations` that shows `angle` degrees, and whether a
  // symmetrical state shows it mirrored.
  static int32_t rotationOf(uint8_t rotations, uint8_t symmetrical, int32_t angle, int32_t& mirror);

  // The state's record, or null for a state the type does not have.
  const AnimatedStateRecord* stateRecord(int32_t state) const;
  // The sub-state's record, or null (none set, or beyond the table).
  const AnimatedStateRecord* subStateRecord(uint8_t subState) const;

  AnimatedStateRecord states[animatedStateSlots];
  AnimatedStateRecord* subStates = nullptr;
  Shape** shapes = nullptr;
  uint8_t numStates = 0;
  uint8_t scaled = 0; // every picture twice: full size, then half size
  int32_t shapeCount = 0;
  int32_t delta = 0; // a base picture with delta pictures over it
  uint8_t numSubStates = 0;
  int32_t preload = 0;

private:
  int32_t readState(VarEzaFile& text, AnimatedStateRecord& record, bool sub);
};

class VFXAppearance : public Appearance {
public:
  int32_t init(AppearanceType* type, AppearanceOwner* owner) override;
  // Leaves the type's users and hands the type back to the list.
  void destroy() override;
  ~VFXAppearance() override;
  // Advances the animation by the frame time: 0 when it wrapped in this frame, else 1.
  int32_t update() override;
  int32_t render(int32_t depthOffset) override;
  AppearanceType* getAppearanceType() override { return baseType; }
  // A tree building's damage bar.
  void drawBars() override;
  int32_t recalcBounds(Camera* camera) override;
  int32_t getFrameNumber() override { return currentFrame; }

  // Makes a state current (restarting it); the sub-state is taken only with state 0, on a
  // type that has a sub-state table, and below its count.
  virtual void setTypeId(int32_t state, uint8_t subState);
  // Chooses the state and frame that show damage level `level`.
  virtual void setDamageLvl(uint32_t level);

  // Frames of what is played (the sub-state's when one is set), 0 without a type.
  uint32_t playedFrames() const;

  // Null for an appearance of another kind of type (a building).
  VFXAppearanceType* type = nullptr;
  Shape* currentShape = nullptr;
  int32_t currentFrame = -1;
  float elapsed = 0.0f;
  float frameStep = 0.0f;
  int32_t wholeFrames = 0;
  int32_t currentState = 0;
  uint8_t currentSubState = noSubState;
  const uint8_t* colourTable = nullptr; // set by the owner
  int32_t damageSet = 0;
  int32_t stateChanged = 1;
  float extentMinX = -15.0f, extentMinY = -15.0f, extentMaxX = 15.0f, extentMaxY = 15.0f;

protected:
  void resetFields();
  // The owner's screen position with its screen offset (for the classes that have one).
  vector_2d placedPosition(float scale) const;
  void drawSelection();

  AppearanceType* baseType = nullptr;
};
