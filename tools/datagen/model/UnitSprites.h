#pragma once
// The sprite types of the unit kinds in the sample data: vehicles (kind 5), rotating sprites
// (kind 6), infantry (kind 8) and pop-ups (kind 9). For each type: its states as its type text
// gives them, and which picture each packet of its nested shape file holds.
//
// Picture r of a kind is drawn at the middle of the facings that the kind's lookup maps to r:
// vehicles turn their body angle by 5 (train cars 10); drones swap two facings; rotating
// sprites mirror the left half. The vehicle, pop-up and infantry lookups below are the
// appearance kinds' own (render/UnitFacing.h).

#include <cstdint>
#include <functional>
#include <vector>

#include "SpriteRender.h"
#include "UnitArt.h"

// How the kind's appearance turns its owner's facing (degrees from its frame's x axis) into
// the angle it looks up.
enum class FacingRule : int32_t {
  groundVehicle, // body at facing + 5, turret at facing + 5 + the turret's own turn
  trainCar,      // body at facing + 10
  drone,         // the facing cut to whole degrees, 45 shown as -135 and -134 as 45
  ownAngle,      // turrets: their own angle for body and turret alike
  popUp,         // pop-ups: the facing (plus a vehicle's turret turn), snapped to the grid
  fixed,         // pop-ups whose owner gives no angle: always 0
  rotating,      // rotating sprites: mirrored for negative angles when symmetrical
  infantry       // one step per rotation
};

struct UnitState {
  int32_t value;     // "State"
  int32_t frames;    // "NumFrames"
  float frameRate;   // "FrameRate"
  int32_t rotations; // "NumRotations" as stored (rotating sprites: the count minus one)
  int32_t base;      // "BasePacketNumber"
  float velocity;    // infantry: the gesture's ground speed
};

struct UnitBounds {
  int32_t left, top, right, bottom; // full-size pixels round the screen position
};

struct UnitType {
  uint32_t id; // kind << 24 | packet
  const char* name;
  UnitLook look;
  FacingRule rule;
  int32_t parts;      // vehicles: 1 body, 2 body and turret
  float turretOffset; // vehicles: metres from the body's pivot to the turret's
  bool scaled;        // pop-ups: each state's half-size pictures follow its full-size ones
  bool symmetrical;   // rotating sprites
  SpriteFrame frame;  // the full-size canvas
  UnitBounds bounds;
  std::vector<UnitState> states; // infantry: the gestures
};

uint32_t unitKind(const UnitType& type);
const std::vector<UnitType>& unitTypes();

// One packet of a type's nested shape file: a shape table of the state's frames.
struct UnitPacket {
  int32_t packet;
  int32_t state;  // index into the type's states
  uint32_t group; // unitBody or unitTurret
  int32_t rotation;
  double facing; // the owner's facing the picture shows (the turret's own for turrets)
  double scale;  // 1 full size, 0.5 the half-size set of scaled pop-ups and infantry
};
// In packet order.
std::vector<UnitPacket> unitPackets(const UnitType& type);
// Packets of the type's nested shape file (its shape count).
int32_t unitShapeCount(const UnitType& type);

// The rotation each kind looks up for a facing; -1 when the picture is drawn mirrored (or
// not at all).
// A vehicle's body angle: turned by its rule and snapped onto the grid of its rotations.
double vehicleBodyAngle(FacingRule rule, double facing, int32_t rotations);
int32_t vehicleBodyRotation(FacingRule rule, double facing, int32_t rotations);
int32_t vehicleTurretRotation(FacingRule rule, double turretFacing, int32_t rotations);
int32_t popUpRotation(double angle, int32_t rotations);
int32_t rotatingRotation(double facing, int32_t storedRotations, bool symmetrical, bool& mirror);
int32_t infantryRotation(double facing, int32_t rotations);
// The middle of the longest run of facings (-180, 180] that `lookup` maps to `rotation`; 0 when
// every facing maps to it.
double middleFacing(const std::function<int32_t(double)>& lookup, int32_t rotation);
// The facing at which a picture of the type shows `rotation` of `state` for a part.
double unitFacing(const UnitType& type, const UnitState& state, uint32_t group, int32_t rotation);
// The picture a kind's appearance shows for an owner facing (the turret's own facing for
// turret parts): the packet of the type's nested shape file, -1 for none, and the mirror flag.
int32_t unitPicture(const UnitType& type, const UnitState& state, uint32_t group, double facing,
                    bool zoomedOut, bool& mirror);

// The sample scenario's scale, which places a turret's pictures on its body's.
inline constexpr float sampleWorldUnitsPerMeter = 3.34f;
