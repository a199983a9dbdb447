#pragma once
// How the vehicle, pop-up and infantry appearances turn an owner's facing into the picture they
// show. Kept apart from the appearances so that the sample-data generator picks the pictures
// it draws with the very same lookups.
//
// Every kind indexes its pictures with its full rotation count: rotation r shows the facings
// from r x 360 / n up to the next step, so a picture always matches the facing it is drawn
// for.

#include <cstdint>

// An angle in degrees brought into [0, 360); an angle that is not a number, or is infinite,
// counts as 0.
float wrapDegrees(float angle);
// The rotation of a wrapped angle among `rotations` (a count below 1 counts as 1):
// floor(angle x rotations / 360), never above rotations - 1.
int32_t rotationOfAngle(float angle, int32_t rotations);
// The angle snapped down onto the grid of `rotations` steps (the angle the picture shows).
float snapToRotations(float angle, int32_t rotations);

// The angle a vehicle appearance gives its body for an owner of that object class facing
// `facing` degrees: ground vehicles turn it by 5, train cars by 10, camera drones cut it to
// whole degrees and show 45 as -135 and -134 as 45, turrets use their own aim. Other classes
// keep `previous`.
float vehicleBodyAngle(int32_t objectClass, float facing, float ownAim, float previous);
// The turret's angle: a ground vehicle's body angle plus its turret turn, a turret's own aim,
// 0 for train cars and drones, `previous` for other classes; wrapped into [0, 360).
float vehicleTurretAngle(int32_t objectClass, float facing, float turretTurn, float ownAim,
                         float previous);
// The angle a pop-up appearance shows for its owner: a ground vehicle's facing plus its turret
// turn, a turret's own aim, `previous` for other classes.
float popUpAngle(int32_t objectClass, float facing, float turretTurn, float ownAim, float previous);
