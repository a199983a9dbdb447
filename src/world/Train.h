#pragma once
// A train: a chain of train cars on one straight track, front to back. It takes its limits from
// its cars (the largest acceleration and deceleration, the smallest top speed), speeds up or
// brakes toward its target speed and moves every car by the same step each frame, locking the
// map cells ahead of each car so units plan around it. The train manager holds every train of
// the mission and moves them once a frame, before the object lists update.
//
// Speeds are metres per second (signed, positive forward); positions are world units, so a step
// is speed x worldUnitsPerMeter x frame length.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Vector3d.h"

class TrainCar;

// Coded errors of the trains: no memory, a car of another class, a rotation that is not one of
// the four track directions, a car or train number beyond the part-id plan, and a bad "Trains"
// block of the scenario.
inline constexpr int32_t trainNoMemory = static_cast<int32_t>(0xDEFC0001u);
inline constexpr int32_t trainNotACar = static_cast<int32_t>(0xDEFC0005u);
inline constexpr int32_t trainBadRotation = static_cast<int32_t>(0xDEFC0006u);
inline constexpr int32_t trainBadPartId = static_cast<int32_t>(0xDEFC0007u);
inline constexpr int32_t trainBadBlock = static_cast<int32_t>(0xDEFC0008u);

// World units between cars added behind a train.
extern float carOffset;

struct TrainListEntry {
  TrainCar* car = nullptr;
  TrainListEntry* next = nullptr;
  TrainListEntry* prev = nullptr;
};

class Train {
public:
  Train() = default;
  Train(const Train&) = delete;
  Train& operator=(const Train&) = delete;
  ~Train() { destroy(); }

  void init();
  // Frees the entries; the cars stay, no longer in a train.
  void destroy();
  // Appends a car (the first becomes the head; a later one is placed carOffset behind the last
  // car along the track). The number of cars, or trainNotACar / trainNoMemory.
  int32_t AddCar(TrainCar* car);
  // removeOnly set: the car leaves the train (a train without cars leaves the manager and is
  // freed). Clear: the train splits at the car, which gets a train of its own, and the cars
  // behind it form another that keeps this train's speed and target. The cars left in this
  // train (0 when it is gone), or -1 when the car is not in it.
  int32_t RemoveCar(TrainCar* car, int32_t removeOnly);
  void RecalcInfo();
  float GetTotalTonnage() const;
  void Update();
  void SetTargetSpeed(float target);
  // One of 45, -45, 135, -135: 0; anything else trainBadRotation with nothing changed.
  int32_t setRotation(float degrees);
  // Whether the car is one of this train's.
  bool holds(const TrainCar* car) const;

  TrainListEntry* head = nullptr;
  int32_t numCars = 0;
  float speed = 0.0f;
  float maxAccel = 0.0f;
  float maxDecel = 0.0f;
  float maxSpeed = 0.0f;
  float targetSpeed = 0.0f;
  int32_t rotation = 0;
  vector_3d position;

private:
  TrainListEntry* entryOf(const TrainCar* car) const;
  // Links the car last without moving it.
  int32_t linkCar(TrainCar* car);
};

class TrainManager {
public:
  TrainManager() = default;
  TrainManager(const TrainManager&) = delete;
  TrainManager& operator=(const TrainManager&) = delete;
  ~TrainManager() { destroy(); }

  void init();
  // Frees every train (the cars stay).
  void destroy();
  // A new empty train after the others; null only without memory. There is no limit on the
  // number of trains: a split always gets its new trains.
  Train* CreateTrain();
  // Takes the train out of the table (later trains move down); not freed.
  void RemoveTrain(Train* train);
  void UpdateTrains();

  int32_t numTrains() const { return static_cast<int32_t>(trains.size()); }
  Train* train(int32_t slot) const {
    return slot >= 0 && slot < numTrains() ? trains[static_cast<size_t>(slot)] : nullptr;
  }

private:
  std::vector<Train*> trains;
};

// The mission's trains; null unless the scenario has a "Trains" block.
extern TrainManager* trainManager;

// Sets or clears the path-lock bits of the three cells ahead of a car at `position` on a track
// of this rotation (cells past the map's edge are skipped; nothing without a game map).
void setTrainCellLocks(const vector_3d& position, int32_t rotation, int32_t value);
// The frame of a car on a track of this rotation: the unit axes turned by it about the vertical.
frame_of_ref trackFrame(float degrees);
// The direction the first car's frame steps a positive speed along (a unit vector): its second
// axis turned by 45 degrees about the vertical, negated.
vector_3d trackForward(const frame_of_ref& frame);
