#pragma once
// The appearance of ground vehicles, camera drones, train cars and turrets (kind 5): a body and
// optionally a turret on top of it, each pre-rendered in a number of rotations and animated by
// three or four states (0 standing, 1 moving, 2 destroyed, 3 the extra state). Each owner class
// gives body and turret their angles in its own way (UnitFacing.h). It also draws the owner's
// health bar, selection brackets and capture flash.

#include <cstdint>

#include "render/Appearance.h"
#include "render/AppearanceType.h"
#include "render/UnitLook.h"

// init: no memory for the shape table.
inline constexpr int32_t vehicleNoTable = static_cast<int32_t>(0xEADA000Cu);
// loadIniFile: "NumStates" not 3 or 4, or "NumParts" not 1 or 2.
inline constexpr int32_t vehicleBadCount = static_cast<int32_t>(0xEADA000Eu);

inline constexpr int32_t vehicleStates = 4;
inline constexpr int32_t vehicleParts = 2;

using GVActorState = int32_t;

class GVAppearanceType : public AppearanceType {
public:
  // Reads the type packet, then takes a cleared table for every shape of the type.
  int32_t init(PacketFile* file, int32_t packetSize, int32_t keep) override;
  int32_t loadIniFile(PacketFile* file, int32_t packetSize);
  void destroy() override;
  ~GVAppearanceType() override;
  // Clears the table entries and the users' current shapes that are the shape.
  void removeShape(Shape* shape) override;

  // Whether the state can be shown: 0 to 2, and 3 for a type with the extra state, with frames.
  bool stateExists(GVActorState state) const;
  // The picture of a part (0 body, 1 turret) of a state at an angle in degrees; `frameRate`
  // receives the state's rate. Null for a part the type lacks, a state without frames or a
  // picture beyond the type's shapes.
  Shape* getShape(GVActorState state, float angle, int32_t part, float& frameRate);

  UnitStateRecord states[vehicleStates] = {};
  Shape** shapes = nullptr;
  uint32_t numParts = 0;
  float turretOffset = 0.0f; // metres from the body's pivot to the turret's
  int32_t shapeCount = 0;
  int32_t extraState = 0;
};

class GVAppearance : public Appearance {
public:
  int32_t init(AppearanceType* type, AppearanceOwner* owner) override;
  void destroy() override;
  ~GVAppearance() override;
  // Steps the frames; 0 when the state's animation wrapped in this frame, else 1.
  int32_t update() override;
  int32_t render(int32_t depthOffset) override;
  AppearanceType* getAppearanceType() override { return type; }
  void drawBars() override;
  int32_t recalcBounds(Camera* camera) override;
  int32_t getFrameNumber() override { return currentFrames[0]; }
  // Takes the state only when the type can show it; the frames run on.
  void setTypeId(GVActorState state);

  // Where the owner is drawn: its screen position plus a turret's screen offset.
  vector_2d ownerScreenPosition() const;
  // The ratio its bar shows, or a negative value when it shows none.
  float barRatioOfOwner() const;

  GVAppearanceType* type = nullptr;
  Shape* currentShapes[vehicleParts] = {};
  int32_t currentFrames[vehicleParts] = {-1, -1};
  int32_t drawOrder[vehicleParts] = {0, 1};
  uint32_t numParts = 0;
  float turretOffset = 0.0f;
  float elapsed = 0.0f;
  float frameRate = 15.0f;
  int32_t wholeFrames = 0;
  GVActorState currentState = 0;
  // Degrees in [0, 360), before the body is shown at the angle of one of its pictures.
  float bodyAngle = 0.0f;
  float turretAngle = 0.0f;
  int32_t paintScheme = -1;
  // Set by a structure standing in fog: drawn through it in place of the paint table.
  const uint8_t* hazeTable = nullptr;
  // Minimum x, minimum y, maximum x, maximum y of the measured pictures.
  float extent[4] = {-25.0f, -25.0f, 50.0f, 50.0f};
};
