#pragma once
// The scenario's sensor blips: what a side draws for an enemy it knows only by sensor. One
// run-length shape table ("1.10") per weight class, at full size and zoomed out; the blip runs
// through the table's shapes one after the other. Mission play lends the tables for the
// scenario; a class without a table draws no blip.

#include <cstddef>
#include <cstdint>

#include "core/Vector3d.h"

// Weight classes of the blips: above 50 tons, above 35 tons, the rest.
enum SensorBlipClass : int32_t {
  heavySensorBlip = 0,
  mediumSensorBlip = 1,
  lightSensorBlip = 2,
  sensorBlipClasses = 3
};

// Draw group of the blips: in front of the ground and the units.
inline constexpr int32_t sensorBlipDepth = -100000;

// Seconds a blip shows each of its shapes (close to 15 a second).
inline constexpr float sensorBlipFrameTime = 0.067f;

struct SensorBlipShapes {
  const uint8_t* table = nullptr;
  size_t length = 0;
};

// [class][0 full size, 1 zoomed out]; all empty outside a scenario.
extern SensorBlipShapes sensorBlipShapes[sensorBlipClasses][2];

// The class of an object of that tonnage.
SensorBlipClass sensorBlipClassOf(float tonnage);
// The table of the class for the current camera's zoom (`eye`, full size without one); null
// when the scenario has none.
const SensorBlipShapes* sensorBlipShapesFor(float tonnage);
// The shapes of a table (0 for a broken or empty one).
int32_t sensorBlipShapeCount(const SensorBlipShapes& shapes);
// Adds shape `frame` of the table at a screen position to the draw list, in its own group.
void drawSensorBlip(const SensorBlipShapes& shapes, const vector_2d& at, int32_t frame);
// Every table back to none.
void clearSensorBlipShapes();
