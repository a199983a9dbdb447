/*
 * Picks a shape table by an object's tonnage and the current zoom, and puts one of its shapes on
 * the draw list; the tables are borrowed, and a missing one draws nothing.
 */
#include "render/SensorBlips.h"

#include "draw/ShapeTable.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"

SensorBlipShapes sensorBlipShapes[sensorBlipClasses][2];

SensorBlipClass sensorBlipClassOf(float tonnage) {
  // Both limits belong to the lighter class: exactly 50 is medium, exactly 35 is light.
  if (tonnage > 50.0f)
    return heavySensorBlip;
  return tonnage > 35.0f ? mediumSensorBlip : lightSensorBlip;
}

const SensorBlipShapes* sensorBlipShapesFor(float tonnage) {
  const int32_t zoomed = eye != nullptr && eye->zoom == cameraZoomedOut ? 1 : 0;
  const SensorBlipShapes& shapes = sensorBlipShapes[sensorBlipClassOf(tonnage)][zoomed];
  return shapes.table != nullptr ? &shapes : nullptr;
}

int32_t sensorBlipShapeCount(const SensorBlipShapes& shapes) {
  return shapes.table != nullptr ? shapeTableCount(shapes.table, shapes.length) : 0;
}

void drawSensorBlip(const SensorBlipShapes& shapes, const vector_2d& at, int32_t frame) {
  if (ElementList == nullptr || shapes.table == nullptr)
    return;
  ElementList->openGroup(sensorBlipDepth, 0);
  // Each zoom has its own table: the shape is drawn as it is stored.
  ElementList->add(
      new VFXElement(shapes.table, shapes.length, at.x, at.y, frame, 0, nullptr, 1, 0));
}

void clearSensorBlipShapes() {
  // Only the pointers are dropped; the table memory stays with whoever lent it.
  for (auto& byZoom : sensorBlipShapes)
    for (SensorBlipShapes& shapes : byZoom)
      shapes = SensorBlipShapes{};
}
