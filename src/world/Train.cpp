// A train's cars, limits, splits and frame step.

#include "world/Train.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "app/MainLoop.h"
#include "world/ScenarioMap.h"
#include "world/TrainCar.h"
#include "world/WorldState.h"

namespace {

// The limits start past any car's values.
constexpr float noLimit = 9999999.0f;
// Pi / 4 in radians, 45 degrees: the angle between a car's negated second axis and the line its
// track runs along.
constexpr float quarterTurn = 0.78539816f;
constexpr float degreesToRadians = 0.0174532925f;

} // namespace

float carOffset = 84.0f;

frame_of_ref trackFrame(float degrees) {
  const float radians = degrees * degreesToRadians;
  const float c = std::cos(radians), s = std::sin(radians);
  return frame_of_ref(vector_3d(c, s, 0.0f), vector_3d(-s, c, 0.0f), UnitZ);
}

// For a frame made by trackFrame(r) this comes to (sin(r + 45), -cos(r + 45)): 45 steps along +x,
// -135 along -x, 135 along +y and -45 along -y. Each of the four track rotations therefore lands
// on a map axis.
vector_3d trackForward(const frame_of_ref& frame) {
  const vector_3d turned = frame.j * std::cos(quarterTurn) - frame.i * std::sin(quarterTurn);
  return turned * -1.0f;
}

// The cells sit at fixed offsets from the one under `position` and depend on the track's axis, not
// on which way the train runs. To clear locks, pass the same position and rotation they were set
// with, or some cells stay locked.
void setTrainCellLocks(const vector_3d& position, int32_t rotation, int32_t value) {
  if (GameMap == nullptr)
    return;
  int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
  GameMap->worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  if (!GameMap->inBounds(tileRow, tileCol))
    return;
  // A track along y locks a column of cells beside the car, one along x a row below it; the
  // offsets run on across tile edges.
  const bool alongY = rotation == -45 || rotation == 135;
  const int32_t rows[3][2] = {{0, 1}, {1, 1}, {2, 1}};
  const int32_t cols[3][2] = {{1, 0}, {1, 1}, {1, 2}};
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t dr = alongY ? rows[k][0] : cols[k][0];
    const int32_t dc = alongY ? rows[k][1] : cols[k][1];
    // Tile and cell are joined into one map-wide index, so an offset past a tile's last cell falls
    // into the next tile when / and % split it again. The offsets are not negative and the
    // starting tile is in bounds, so the division meets no negative index.
    const int32_t row = tileRow * mapCellDim + cellRow + dr;
    const int32_t col = tileCol * mapCellDim + cellCol + dc;
    if (!GameMap->inBounds(row / mapCellDim, col / mapCellDim))
      continue;
    GameMap->setCellPathLocked(row / mapCellDim, col / mapCellDim, row % mapCellDim,
                               col % mapCellDim, value);
  }
}

// Drops the list without freeing it, so it suits a train that holds no entries; destroy() is what
// frees them and clears the cars' train pointers.
void Train::init() {
  head = nullptr;
  numCars = 0;
  speed = maxAccel = maxDecel = maxSpeed = targetSpeed = 0.0f;
  rotation = 0;
  position = vector_3d();
}

// Leaves head null, so the destructor's call after an explicit one finds nothing more to free.
void Train::destroy() {
  for (TrainListEntry* entry = head; entry != nullptr;) {
    TrainListEntry* next = entry->next;
    // A car never keeps a train that has gone.
    if (entry->car != nullptr && entry->car->train == this)
      entry->car->train = nullptr;
    delete entry;
    entry = next;
  }
  head = nullptr;
  numCars = 0;
}

TrainListEntry* Train::entryOf(const TrainCar* car) const {
  for (TrainListEntry* entry = head; entry != nullptr; entry = entry->next)
    if (entry->car == car)
      return entry;
  return nullptr;
}

bool Train::holds(const TrainCar* car) const { return entryOf(car) != nullptr; }

// Neither the limits nor the car's position change here, so callers run RecalcInfo() afterwards.
// The car must not be in a train already: car->train is simply overwritten.
int32_t Train::linkCar(TrainCar* car) {
  auto* entry = new (std::nothrow) TrainListEntry;
  if (entry == nullptr)
    return trainNoMemory;
  entry->car = car;
  if (head == nullptr) {
    head = entry;
  } else {
    TrainListEntry* last = head;
    while (last->next != nullptr)
      last = last->next;
    last->next = entry;
    entry->prev = last;
  }
  car->train = this;
  ++numCars;
  return 0;
}

int32_t Train::AddCar(TrainCar* car) {
  if (car == nullptr || car->objectClass != TrainCarClass)
    return trainNotACar;
  // The place is worked out before linking, while the last entry is still the car to stand behind.
  // Only one coordinate changes: on a track of rotation 45 forward is +x, so the new car gets the
  // last car's x less carOffset (84) and the same y. The first car stays where it is.
  if (head != nullptr) {
    TrainListEntry* last = head;
    while (last->next != nullptr)
      last = last->next;
    // Behind the last car along the track: the first car steps forward along -axis, so the
    // cars behind it lie along +axis, on the axis the track runs (the larger component).
    const vector_3d behind = trackForward(head->car->getFrame()) * -1.0f;
    vector_3d at = last->car->getPosition();
    if (std::fabs(behind.y) >= std::fabs(behind.x))
      at.y += behind.y > 0.0f ? carOffset : -carOffset;
    else
      at.x += behind.x > 0.0f ? carOffset : -carOffset;
    car->setPosition(at);
  }
  if (const int32_t result = linkCar(car); result != 0)
    return result;
  RecalcInfo();
  return numCars;
}

int32_t Train::RemoveCar(TrainCar* car, int32_t removeOnly) {
  TrainListEntry* entry = entryOf(car);
  if (entry == nullptr)
    return -1;
  // Copied now because this train may be deleted below, before the new trains are set up.
  const float keptSpeed = speed, keptTarget = targetSpeed;
  const int32_t keptRotation = rotation;
  // The car leaves alone, or with everything behind it for a split.
  std::vector<TrainCar*> behind;
  // With removeOnly the chain closes over the gap; otherwise it ends before the car, and the
  // followers are remembered by car because their entries are freed below.
  TrainListEntry* rest = removeOnly != 0 ? entry->next : nullptr;
  if (removeOnly == 0)
    for (TrainListEntry* at = entry->next; at != nullptr; at = at->next)
      behind.push_back(at->car);
  if (entry->prev != nullptr)
    entry->prev->next = rest;
  else
    head = rest;
  if (rest != nullptr)
    rest->prev = entry->prev;
  for (TrainListEntry* at = entry; at != nullptr;) {
    TrainListEntry* next = removeOnly != 0 ? nullptr : at->next;
    if (at->car->train == this)
      at->car->train = nullptr;
    delete at;
    --numCars;
    at = next;
  }
  // Of five cars split at the third, two are left here, the third gets its own train and the last
  // two form another; the result is 2. The count is kept in a local since `this` may go next.
  const int32_t left = numCars;
  if (left == 0) {
    // The manager forgets the train before it is freed, so its table never holds a dead pointer.
    // After the delete only locals and globals may be used.
    if (trainManager != nullptr)
      trainManager->RemoveTrain(this);
    delete this;
  } else {
    RecalcInfo();
  }
  if (removeOnly != 0 || trainManager == nullptr)
    return left;
  // The split car runs on alone, with no speed of its own.
  if (Train* own = trainManager->CreateTrain()) {
    own->rotation = keptRotation;
    // linkCar and not AddCar, which would move the car.
    own->linkCar(car);
    own->RecalcInfo();
  }
  if (!behind.empty()) {
    if (Train* after = trainManager->CreateTrain()) {
      after->rotation = keptRotation;
      for (TrainCar* follower : behind)
        after->linkCar(follower);
      // Set before RecalcInfo(), which cuts the target to the top speed of the cars that are in
      // this part.
      after->speed = keptSpeed;
      after->targetSpeed = keptTarget;
      after->RecalcInfo();
    }
  }
  return left;
}

void Train::RecalcInfo() {
  if (head == nullptr)
    return;
  position = head->car->getPosition();
  // Starting below any car's value lets a negative acceleration survive as the maximum; Update()
  // has a case for it. Cars with top speeds 20 and 15 give the train 15.
  maxAccel = maxDecel = -noLimit;
  maxSpeed = noLimit;
  for (TrainListEntry* entry = head; entry != nullptr; entry = entry->next) {
    maxAccel = std::max(maxAccel, entry->car->GetMaxAccel());
    maxDecel = std::max(maxDecel, entry->car->GetMaxDecel());
    maxSpeed = std::min(maxSpeed, entry->car->GetMaxSpeed());
  }
  // Keeps the sign: a target of -18 under a top speed of 15 becomes -15. A target once cut stays
  // cut when the slow car leaves, until SetTargetSpeed() is called again.
  if (maxSpeed < std::fabs(targetSpeed))
    targetSpeed = targetSpeed > 0.0f ? maxSpeed : -maxSpeed;
}

float Train::GetTotalTonnage() const {
  float total = 0.0f;
  for (TrainListEntry* entry = head; entry != nullptr; entry = entry->next)
    total += entry->car->getTonnage();
  return total;
}

// maxSpeed is 0 until a car has been added, so a target set on an empty train comes out as 0.
void Train::SetTargetSpeed(float target) {
  if (std::fabs(target) <= maxSpeed)
    targetSpeed = target;
  else
    targetSpeed = target > 0.0f ? maxSpeed : -maxSpeed;
}

// Turns no car: the cell locks follow this rotation while the steps follow the head car's frame,
// so the two have to agree.
int32_t Train::setRotation(float degrees) {
  if (degrees != 45.0f && degrees != -45.0f && degrees != 135.0f && degrees != -135.0f)
    return trainBadRotation;
  rotation = static_cast<int32_t>(degrees);
  return 0;
}

void Train::Update() {
  if (head == nullptr)
    return;
  const float dt = frameLength;
  bool derailingCar = false;
  for (TrainListEntry* entry = head; entry != nullptr; entry = entry->next)
    derailingCar = derailingCar || entry->car->derailing != 0;
  // Braking and a car that cannot pull both only ever bring the speed toward 0.
  auto toward0 = [](float value, float change) {
    return value > 0.0f ? std::max(0.0f, value - change) : std::min(0.0f, value + change);
  };
  if (derailingCar) {
    // Braking ignores the target while any car of the train is derailing.
    speed = toward0(speed, maxDecel * dt);
  } else if (maxAccel <= 0.0f) {
    // maxAccel is 0 or less here, so the change is not negative: -2 over 0.1 s takes 10 to 9.8,
    // and exactly 0 leaves the speed as it is.
    speed = toward0(speed, -maxAccel * dt);
  } else if (speed < targetSpeed) {
    // Running backward with a higher target, the train first brakes to 0 and picks up forward
    // speed from the next frame on. At -3 with a deceleration of 5 and a frame of 0.1 s it reaches
    // -2.5.
    if (speed >= 0.0f)
      speed = std::min({speed + maxAccel * dt, targetSpeed, maxSpeed});
    else
      speed = toward0(speed, maxDecel * dt);
  } else if (speed > targetSpeed) {
    // Braking aims at 0, not at the target, so it can pass the target by part of a step; the next
    // frame then speeds up again, capped at the target.
    if (speed <= 0.0f)
      speed = std::max({speed - maxAccel * dt, targetSpeed, -maxSpeed});
    else
      speed = toward0(speed, maxDecel * dt);
  }

  // One step, taken from the head car's frame, serves all cars, which keeps their spacing.
  vector_3d step;
  if (speed != 0.0f)
    step = trackForward(head->car->getFrame()) * (worldUnitsPerMeter * speed * dt);
  for (TrainListEntry* entry = head; entry != nullptr; entry = entry->next) {
    TrainCar* car = entry->car;
    if (car->derailing != 0)
      continue;
    // The old cells are cleared before the new ones are set, because after a short step both are
    // largely the same cells and clearing last would unlock them.
    setTrainCellLocks(car->getPosition(), rotation, 0);
    car->trackSpeed = speed;
    car->setPosition(car->getPosition() + step);
    setTrainCellLocks(car->getPosition(), rotation, 1);
  }
}
