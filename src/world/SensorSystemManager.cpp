/*
 * Hands out sensors from a fixed pool, made by init and linked in a free chain through their prev
 * and next. newSensor takes the head of the chain and freeSensor puts a sensor back there, so the
 * last one returned is the next one given out. The pool keeps ownership throughout: callers must
 * not delete a sensor, and destroy frees them all, in use or not.
 */
#include "world/SensorSystem.h"

#include <new>

#include "core/Failure.h"

SensorSystemManager* sensorSystemManager = nullptr;

int32_t SensorSystemManager::init() {
  destroy();
  for (int32_t i = 0; i < maxSensors; ++i) {
    sensors[i] = new (std::nothrow) SensorSystem;
    if (sensors[i] == nullptr) {
      Fatal(0, " No RAM For Sensor System Manager ");
      return 1;
    }
    sensors[i]->init();
  }
  // Built from the end so that sensor 0 heads the chain. The id becomes the pool index, and the
  // first scan time is worked out again to match it.
  for (int32_t i = maxSensors - 1; i >= 0; --i) {
    SensorSystem* sensor = sensors[i];
    sensor->id = i;
    sensor->nextScanTime = 0.25f + 0.1f * static_cast<float>(i);
    sensor->prev = nullptr;
    sensor->next = freeHead;
    if (freeHead != nullptr)
      freeHead->prev = sensor;
    freeHead = sensor;
  }
  freeCount = maxSensors;
  return 0;
}

SensorSystem* SensorSystemManager::newSensor() {
  if (freeHead == nullptr)
    return nullptr;
  SensorSystem* sensor = freeHead;
  freeHead = sensor->next;
  if (freeHead != nullptr)
    freeHead->prev = nullptr;
  sensor->prev = sensor->next = nullptr;
  sensor->inUse = true;
  --freeCount;
  return sensor;
}

void SensorSystemManager::freeSensor(SensorSystem* sensor) {
  if (sensor == nullptr || !sensor->inUse)
    return;
  // A sensor still on a team would leave its contacts counted and a dangling pointer in the
  // team's sensor array.
  sensor->disable();
  sensor->owner = nullptr;
  sensor->inUse = false;
  sensor->prev = nullptr;
  sensor->next = freeHead;
  if (freeHead != nullptr)
    freeHead->prev = sensor;
  freeHead = sensor;
  ++freeCount;
}

void SensorSystemManager::destroy() {
  for (int32_t i = 0; i < maxSensors; ++i) {
    SensorSystem* sensor = sensors[i];
    if (sensor == nullptr)
      continue;
    // A sensor listed twice must be deleted just once.
    bool repeat = false;
    for (int32_t j = 0; j < i; ++j)
      repeat = repeat || sensors[j] == sensor;
    if (!repeat) {
      sensor->destroy();
      delete sensor;
    }
    sensors[i] = nullptr;
  }
  freeCount = 0;
  freeHead = nullptr;
}
