/*
 * Holds the table of sample unit types and translates between an owner's facing and the picture
 * packet drawn for it, in both directions. The state builders give each state a base packet;
 * unitPicture adds a rotation to that base, while unitPackets walks the same layout and asks
 * unitFacing for the facing each picture should be drawn at. That inverse is found by sampling the
 * forward lookup in middleFacing, so a changed lookup moves the drawn facings with it. The packet
 * arithmetic appears in the builders, unitPicture and unitPackets, and all three must change
 * together.
 */
#include "UnitSprites.h"

#include <algorithm>
#include <cmath>

#include "SampleTypes.h"
#include "render/AppearanceOwner.h"
#include "render/UnitFacing.h"

namespace {

UnitState state(int32_t value, int32_t frames, float rate, int32_t rotations, int32_t base,
                float velocity = 0) {
  return {value, frames, rate, rotations, base, velocity};
}

// Vehicle states: 0 standing, 1 moving, 2 destroyed, 3 refitting. A state's pictures take
// `rotations` packets per part from its base.
std::vector<UnitState> vehicleStates(int32_t rotations, int32_t parts, int32_t movingFrames,
                                     bool refit) {
  // Packets of one state: the body rotations, then the turret's when there are two parts. The tank
  // has 16 rotations and 2 parts, so a span is 32 and its states start at 0, 32 and 64.
  const int32_t span = rotations * parts;
  std::vector<UnitState> states = {state(0, 1, 15, rotations, 0),
                                   state(1, movingFrames, 8, rotations, span),
                                   state(2, 1, 15, rotations, 2 * span)};
  // The destroyed state stores bodies only, so refitting starts one set of rotations after it and
  // not a whole span: 64 + 16 = 80 for the tank.
  if (refit)
    states.push_back(state(3, 2, 4, rotations, 2 * span + rotations));
  return states;
}

// Pop-up states 0 down, 1 rising, 2 up, 3 lowering, 4 destroyed, 5 destroyed while down, each
// with its full-size pictures and then the half-size ones.
std::vector<UnitState> popUpStates(const int32_t rotations[6], int32_t moveFrames) {
  std::vector<UnitState> states;
  int32_t base = 0;
  for (int32_t s = 0; s < 6; ++s) {
    // Only rising and lowering are animated; the other states hold a single frame.
    const int32_t frames = s == 1 || s == 3 ? moveFrames : 1;
    states.push_back(state(s, frames, 8, rotations[s], base));
    // Twice the rotations, for the full-size and the half-size block. With the hatch counts 1, 16,
    // 16, 16, 1, 1 the bases are 0, 2, 34, 66, 98 and 100.
    base += 2 * rotations[s];
  }
  return states;
}

std::vector<UnitType> makeUnitTypes() {
  constexpr int32_t all16[6] = {16, 16, 16, 16, 16, 16};
  constexpr int32_t hatch[6] = {1, 16, 16, 16, 1, 1};
  constexpr int32_t single[6] = {1, 1, 1, 1, 1, 1};
  // Train cars and turrets look the same standing and moving: both states share pictures.
  std::vector<UnitState> train = vehicleStates(16, 1, 1, false);
  // Moving is pointed back at the standing pictures and destroyed closes the gap, giving 32
  // packets in place of 48. Sharing works because both states have one frame and the same
  // rotations; unitPackets lists the shared packets once, under standing.
  train[1].base = 0;
  train[2].base = 16;
  std::vector<UnitState> turret = vehicleStates(16, 2, 2, false);
  const SpriteFrame vehicle{140, 110, 70, 70, 1.0}, small{48, 48, 24, 24, 1.0};
  // The entries are positional, so their order must follow the fields of UnitType.
  return {
      {tankType,
       "Sample Tank",
       UnitLook::tank,
       FacingRule::groundVehicle,
       2,
       1.2f,
       false,
       false,
       vehicle,
       {-40, -45, 40, 20},
       vehicleStates(16, 2, 4, true)},
      {cargoTruckType,
       "Sample Cargo Truck",
       UnitLook::cargoTruck,
       FacingRule::groundVehicle,
       1,
       0.0f,
       false,
       false,
       vehicle,
       {-40, -40, 40, 20},
       vehicleStates(16, 1, 4, false)},
      {fuelTruckType,
       "Sample Fuel Truck",
       UnitLook::fuelTruck,
       FacingRule::groundVehicle,
       1,
       0.0f,
       false,
       false,
       vehicle,
       {-40, -40, 40, 20},
       vehicleStates(16, 1, 4, false)},
      {droneType,
       "Sample Drone",
       UnitLook::drone,
       FacingRule::drone,
       1,
       0.0f,
       false,
       false,
       {80, 80, 40, 50, 1.0},
       {-20, -25, 20, 12},
       vehicleStates(8, 1, 4, false)},
      {trainCarType,
       "Sample Train Car",
       UnitLook::trainCar,
       FacingRule::trainCar,
       1,
       0.0f,
       false,
       false,
       {160, 120, 80, 75, 1.0},
       {-45, -50, 45, 22},
       train},
      {gunTurretType,
       "Sample Gun Turret",
       UnitLook::gunTurret,
       FacingRule::ownAngle,
       2,
       0.0f,
       false,
       false,
       {100, 90, 50, 60, 1.0},
       {-25, -30, 25, 12},
       turret},
      {hoverScoutType,
       "Sample Hover Scout",
       UnitLook::hoverScout,
       FacingRule::popUp,
       1,
       0.0f,
       true,
       false,
       {120, 100, 60, 65, 1.0},
       {-30, -30, 30, 15},
       popUpStates(all16, 4)},
      {popUpTurretType,
       "Sample Pop-up Turret",
       UnitLook::popUpTurret,
       FacingRule::popUp,
       1,
       0.0f,
       true,
       false,
       {100, 90, 50, 60, 1.0},
       {-25, -30, 25, 12},
       popUpStates(hatch, 6)},
      {gateType,
       "Sample Gate",
       UnitLook::gate,
       FacingRule::fixed,
       1,
       0.0f,
       true,
       false,
       {120, 120, 60, 85, 1.0},
       {-30, -50, 30, 15},
       popUpStates(single, 6)},
      {missileType,
       "Sample Missile",
       UnitLook::missile,
       FacingRule::rotating,
       1,
       0.0f,
       false,
       true,
       small,
       {},
       {state(0, 2, 15, 31, 0)}},
      {tracerType,
       "Sample Tracer",
       UnitLook::tracer,
       FacingRule::rotating,
       1,
       0.0f,
       false,
       true,
       small,
       {},
       {state(0, 1, 15, 31, 0)}},
      {debrisType,
       "Sample Debris",
       UnitLook::debris,
       FacingRule::rotating,
       1,
       0.0f,
       false,
       true,
       small,
       {},
       {state(0, 8, 15, 31, 0)}},
      {jetFlameType,
       "Sample Jet Flame",
       UnitLook::jetFlame,
       FacingRule::rotating,
       1,
       0.0f,
       false,
       true,
       {32, 48, 16, 12, 1.0},
       {},
       {state(0, 4, 15, 31, 0)}},
      {trooperType,
       "Sample Trooper",
       UnitLook::trooper,
       FacingRule::infantry,
       1,
       0.0f,
       false,
       false,
       {48, 64, 24, 48, 1.0},
       {-8, -28, 8, 4},
       // Walking: a stride of 2 x 9 sin 28 a half cycle of 3 frames at 10 per second.
       {state(0, 1, 15, 8, 0), state(1, 6, 10, 8, 16, 28.2f), state(2, 6, 8, 8, 32)}},
  };
}

} // namespace

uint32_t unitKind(const UnitType& type) { return type.id >> 24; }

const std::vector<UnitType>& unitTypes() {
  // Built on the first call and kept until the program ends, so references to the types stay
  // valid.
  static const std::vector<UnitType> types = makeUnitTypes();
  return types;
}

namespace {

// The owner class whose angles a vehicle rule stands for.
int32_t vehicleClass(FacingRule rule) {
  switch (rule) {
  case FacingRule::groundVehicle:
    return unitClassGroundVehicle;
  case FacingRule::trainCar:
    return unitClassTrainCar;
  case FacingRule::drone:
    return unitClassCameraDrone;
  default:
    return unitClassTurret;
  }
}

} // namespace

// The appearances' own lookups (render/UnitFacing.h), so every picture is drawn for the
// facings that show it.
double vehicleBodyAngle(FacingRule rule, double facing, int32_t rotations) {
  const auto f = static_cast<float>(facing);
  // The four-argument call picks the renderer's overload, not this function, so there is no
  // recursion.
  return snapToRotations(wrapDegrees(vehicleBodyAngle(vehicleClass(rule), f, f, 0.0f)), rotations);
}

int32_t vehicleBodyRotation(FacingRule rule, double facing, int32_t rotations) {
  // Same angle as above, but returned as a picture index instead of a snapped angle.
  const auto f = static_cast<float>(facing);
  return rotationOfAngle(wrapDegrees(vehicleBodyAngle(vehicleClass(rule), f, f, 0.0f)), rotations);
}

int32_t vehicleTurretRotation(FacingRule rule, double turretFacing, int32_t rotations) {
  // A ground vehicle's turret facing is its body's facing plus the turret's turn.
  const auto f = static_cast<float>(turretFacing);
  // The turn is passed as zero because the facing given here already contains it.
  return rotationOfAngle(vehicleTurretAngle(vehicleClass(rule), f, 0.0f, f, 0.0f), rotations);
}

int32_t popUpRotation(double angle, int32_t rotations) {
  return rotationOfAngle(static_cast<float>(angle), rotations);
}

int32_t rotatingRotation(double facing, int32_t storedRotations, bool symmetrical, bool& mirror) {
  // Truncates toward zero, so 11.9 counts as 11 and -0.9 as 0. The single correction by 360 below
  // brings facings up to 540 either way into -180 to 180.
  int32_t angle = static_cast<int32_t>(facing);
  if (angle > 180)
    angle -= 360;
  if (angle < -180)
    angle += 360;
  mirror = false;
  // A symmetrical sprite reuses the right half: -90 becomes 90 with the mirror flag set. Others
  // have pictures for the full turn, so -90 becomes 270.
  if (angle < 0) {
    if (symmetrical) {
      angle = -angle;
      mirror = true;
    } else {
      angle += 360;
    }
  }
  // The stored number is one less than the count, hence the + 1. With 31 stored, a step is 11.25
  // degrees and the division rounds down: 11 gives 0, 12 gives 1, 90 gives 8 and 180 gives 16.
  int32_t r = (storedRotations + 1) * angle / 360;
  if (angle > 180 && !symmetrical)
    r = std::min(r, 31);
  return r;
}

int32_t infantryRotation(double facing, int32_t rotations) {
  return rotationOfAngle(static_cast<float>(facing), rotations);
}

double middleFacing(const std::function<int32_t(double)>& lookup, int32_t rotation) {
  // Samples lie 0.125 degrees apart, from -179.875 up to and including 180. The end point matters:
  // for a symmetrical rotating sprite with 31 stored, 180 is the only sample that gives rotation
  // 16 unmirrored.
  constexpr int32_t samples = 2880;
  constexpr double step = 360.0 / samples;
  std::vector<bool> hit(samples);
  int32_t hits = 0;
  for (int32_t i = 0; i < samples; ++i) {
    hit[static_cast<size_t>(i)] = lookup(-180.0 + (i + 1) * step) == rotation;
    hits += hit[static_cast<size_t>(i)];
  }
  // A rotation that no sample reaches also gets 0. Past this check at least one miss exists, which
  // the search for a start below needs in order to end.
  if (hits == samples || hits == 0)
    return 0;
  // Start the walk just after a miss so that no run wraps round the end.
  int32_t start = 0;
  while (hit[static_cast<size_t>(start)])
    ++start;
  int32_t bestFirst = 0, bestLength = 0, runFirst = 0, runLength = 0;
  // Goes once round the circle and finishes on the starting miss. The run's first index is kept
  // unwrapped, so it may exceed the sample count. Of equally long runs the first one found wins.
  for (int32_t k = 1; k <= samples; ++k) {
    const int32_t i = (start + k) % samples;
    if (hit[static_cast<size_t>(i)]) {
      if (runLength++ == 0)
        runFirst = start + k;
      if (runLength > bestLength) {
        bestLength = runLength;
        bestFirst = runFirst;
      }
    } else {
      runLength = 0;
    }
  }
  // Halfway between the first and last sample of the run. Rotation 8 of a missile is hit from 90
  // to 101.875, 96 samples, so the middle is 90 + 95 * 0.125 / 2 = 95.9375.
  double middle = -180.0 + (bestFirst + 1) * step + (bestLength - 1) * step / 2;
  while (middle > 180)
    middle -= 360;
  // An unwrapped run can put the middle beyond 180, so it is brought back into the sampled range.
  while (middle <= -180)
    middle += 360;
  return middle;
}

double unitFacing(const UnitType& type, const UnitState& state, uint32_t group, int32_t rotation) {
  const int32_t n = state.rotations;
  switch (unitKind(type)) {
  case 5:
    if (group == unitTurret)
      return middleFacing([&](double f) { return vehicleTurretRotation(type.rule, f, n); },
                          rotation);
    return middleFacing([&](double f) { return vehicleBodyRotation(type.rule, f, n); }, rotation);
  case 9:
    // unitPicture looks up angle 0 for this rule whatever the facing, so there is nothing to
    // search.
    if (type.rule == FacingRule::fixed)
      return 0;
    return middleFacing([&](double f) { return popUpRotation(f, n); }, rotation);
  case 6:
    return middleFacing(
        [&](double f) {
          // Mirrored facings must not count as hits. Otherwise rotation 8 would have an equally
          // long run on the left, found first, and the picture would be drawn facing the wrong
          // way.
          bool mirror = false;
          const int32_t r = rotatingRotation(f, n, type.symmetrical, mirror);
          return mirror ? -1 : r;
        },
        rotation);
  default:
    return middleFacing([&](double f) { return infantryRotation(f, n); }, rotation);
  }
}

int32_t unitPicture(const UnitType& type, const UnitState& state, uint32_t group, double facing,
                    bool zoomedOut, bool& mirror) {
  const int32_t n = state.rotations;
  mirror = false;
  if (group == unitTurret && unitKind(type) != 5)
    return -1; // only vehicles have turrets
  switch (unitKind(type)) {
  case 5:
    // Turret pictures follow the n body pictures of the same state; one-part and destroyed
    // vehicles yield -1.
    if (group == unitTurret)
      return type.parts == 2 && state.value != 2
                 ? state.base + n + vehicleTurretRotation(type.rule, facing, n)
                 : -1;
    return state.base + vehicleBodyRotation(type.rule, facing, n);
  // The half-size pictures form a block of their own, n packets after the full-size ones.
  case 9:
    return state.base + popUpRotation(type.rule == FacingRule::fixed ? 0 : facing, n) +
           (zoomedOut && type.scaled ? n : 0);
  case 6:
    // The only kind that can set the mirror flag.
    return state.base + rotatingRotation(facing, n, type.symmetrical, mirror);
  default:
    // Infantry interleaves its sizes instead: rotation 3 of the moving gesture, base 16, is packet
    // 22 at full size and 23 zoomed out.
    return state.base + 2 * infantryRotation(facing, n) + (zoomedOut ? 1 : 0);
  }
}

std::vector<UnitPacket> unitPackets(const UnitType& type) {
  std::vector<UnitPacket> packets;
  // The first state to claim a packet keeps it, so the order of a type's states decides which one
  // a shared picture is listed under.
  auto add = [&](int32_t packet, int32_t s, uint32_t group, int32_t r, double scale) {
    for (const UnitPacket& p : packets)
      if (p.packet == packet)
        return; // states sharing their pictures
    const UnitState& st = type.states[static_cast<size_t>(s)];
    packets.push_back({packet, s, group, r, unitFacing(type, st, group, r), scale});
  };
  for (int32_t s = 0; s < static_cast<int32_t>(type.states.size()); ++s) {
    const UnitState& st = type.states[static_cast<size_t>(s)];
    const int32_t n = st.rotations;
    switch (unitKind(type)) {
    case 5:
      for (int32_t r = 0; r < n; ++r)
        add(st.base + r, s, unitBody, r, 1.0);
      // A destroyed vehicle shows no turret.
      if (type.parts == 2 && st.value != 2)
        for (int32_t r = 0; r < n; ++r)
          add(st.base + n + r, s, unitTurret, r, 1.0);
      break;
    case 9:
      for (int32_t r = 0; r < n; ++r) {
        add(st.base + r, s, unitBody, r, 1.0);
        if (type.scaled)
          add(st.base + n + r, s, unitBody, r, 0.5);
      }
      break;
    // With 31 stored, a symmetrical type gets packets 0 to 16, the highest rotation its lookup can
    // return; an unsymmetrical one would get 0 to 31.
    case 6:
      // Symmetrical: the right half and straight away (the left half is mirrored).
      for (int32_t r = 0; r <= (type.symmetrical ? (n + 1) / 2 : n); ++r)
        add(st.base + r, s, unitBody, r, 1.0);
      break;
    default:
      for (int32_t r = 0; r < n; ++r) {
        add(st.base + 2 * r, s, unitBody, r, 1.0);
        add(st.base + 2 * r + 1, s, unitBody, r, 0.5);
      }
    }
  }
  // Scaled pop-ups are added as full-size and half-size pairs, so the list is not yet in packet
  // order. Packet numbers are unique here, so an unstable sort is enough.
  std::sort(packets.begin(), packets.end(),
            [](const UnitPacket& a, const UnitPacket& b) { return a.packet < b.packet; });
  return packets;
}

int32_t unitShapeCount(const UnitType& type) {
  // Counts up to the highest packet number, so a gap in the numbering would still be included. The
  // tank's last packet is 111, giving 112. Each call rebuilds the list with all its facing
  // searches, so keep the result rather than asking repeatedly.
  int32_t count = 0;
  for (const UnitPacket& p : unitPackets(type))
    count = std::max(count, p.packet + 1);
  return count;
}
