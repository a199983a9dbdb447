#pragma once
// The appearance of objects that rise out of the ground and sink back (kind 9): gates, pop-up
// turrets and the like. Six fixed states; the rise and the sinking play once and hold their
// last frame. The owner asks it to rise or lower (setCombatMode), marks it destroyed and reads
// the state back.

#include <cstdint>

#include "render/Appearance.h"
#include "render/AppearanceType.h"
#include "render/UnitLook.h"

// init: no memory for the shape table.
inline constexpr int32_t popUpNoTable = static_cast<int32_t>(0xEADA000Cu);
// loadIniFile: "NumStates" not 6.
inline constexpr int32_t popUpBadCount = static_cast<int32_t>(0xEADA000Eu);

enum PUActorState : int32_t {
  popUpDown = 0,
  popUpRising = 1,
  popUpUp = 2,
  popUpLowering = 3,
  popUpDestroyed = 4,     // after having risen
  popUpDestroyedDown = 5, // destroyed while down
  popUpStates = 6
};

class PUAppearanceType : public AppearanceType {
public:
  int32_t init(PacketFile* file, int32_t packetSize, int32_t keep) override;
  int32_t loadIniFile(PacketFile* file, int32_t packetSize);
  void destroy() override;
  ~PUAppearanceType() override;
  void removeShape(Shape* shape) override;

  bool stateExists(int32_t state) const;
  // The picture of a state at an angle in degrees: the half-size set (the rotations after the
  // full-size ones) when the camera is zoomed out and the type is scaled. `frameRate` receives
  // the state's rate. Null for a state without frames or beyond the type's shapes.
  Shape* getShape(int32_t state, float angle, int32_t part, float& frameRate);

  UnitStateRecord states[popUpStates] = {};
  Shape** shapes = nullptr;
  uint8_t scaled = 0;
  int32_t shapeCount = 0;
};

class PUAppearance : public Appearance {
public:
  int32_t init(AppearanceType* type, AppearanceOwner* owner) override;
  void destroy() override;
  ~PUAppearance() override;
  // Steps the frame; 0 when the step reached the state's last frame (held there), else 1.
  int32_t update() override;
  int32_t render(int32_t depthOffset) override;
  AppearanceType* getAppearanceType() override { return type; }
  void drawBars() override;
  int32_t recalcBounds(Camera* camera) override;
  int32_t getFrameNumber() override { return currentFrame; }
  void setTypeId(int32_t state);

  // Rises (raise set) or lowers; a finished rise or sinking becomes up or down here. Returns
  // the resulting state.
  int32_t setCombatMode(int32_t raise);
  void setDestroyed();

  vector_2d ownerScreenPosition() const;
  float barRatioOfOwner() const;

  PUAppearanceType* type = nullptr;
  Shape* currentShape = nullptr;
  int32_t currentFrame = -1;
  float elapsed = 0.0f;
  float frameRate = 15.0f;
  int32_t wholeFrames = 0;
  int32_t currentState = popUpDown;
  float angle = 0.0f;
  int32_t paintScheme = -1;
  // Set by a structure standing in fog: drawn through it in place of the paint table.
  const uint8_t* hazeTable = nullptr;
  float extent[4] = {-25.0f, -25.0f, 50.0f, 50.0f};

private:
  int32_t frameCount(int32_t state) const;
};
