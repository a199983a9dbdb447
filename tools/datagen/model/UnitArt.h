#pragma once
// The models of the unit kinds of the sample data: vehicles (a tank with a turret, two trucks,
// a camera drone, a train car, a gun turret), pop-ups (a hover scout, a pop-up turret, a gate),
// rotating projectiles and bits (missile, tracer, debris, jet flame) and an infantry trooper.
//
// Their animations are short and rigid (tread links, wheels, rotors, a rising hatch, a walk
// cycle), so each state and frame is laid out directly as a model of one joint.

#include <cstdint>

#include "Model.h"

// Which picture a model part belongs to: a vehicle's body or its turret.
inline constexpr uint32_t unitBody = 1;
inline constexpr uint32_t unitTurret = 2;

enum class UnitLook : int32_t {
  tank,
  cargoTruck,
  fuelTruck,
  drone,
  trainCar,
  gunTurret,
  hoverScout,
  popUpTurret,
  gate,
  missile,
  tracer,
  debris,
  jetFlame,
  trooper
};

// Vehicle states (0 standing, 1 moving, 2 destroyed, 3 refitting) and pop-up states (0 down,
// 1 rising, 2 up, 3 lowering, 4 destroyed after rising, 5 destroyed while down); rotating kinds
// have state 0 only, infantry the gestures 0 stand, 1 move, 2 jump.
Model unitModel(UnitLook look, int32_t state, int32_t frame, int32_t frames);
// Where a vehicle's turret turns, in the body's model space: its pictures are drawn with this
// point's ground position on the hot spot.
Vec3 turretPivot(UnitLook look);
// Whether the look's surfaces take the paint schemes (its owner gives it a paint scheme).
bool paintedLook(UnitLook look);
