// The mission's trains: the manager, and the scenario's "Trains" block that joins the train-car
// parts into trains.

#include <algorithm>
#include <new>
#include <string>

#include "core/VarEzaFile.h"
#include "world/Train.h"
#include "world/TrainCar.h"
#include "world/Trains.h"

TrainManager* trainManager = nullptr;

void TrainManager::init() { destroy(); }

void TrainManager::destroy() {
  // Freeing a train clears its cars' pointers to it.
  for (Train* train : trains)
    delete train;
  trains.clear();
}

Train* TrainManager::CreateTrain() {
  auto* train = new (std::nothrow) Train;
  if (train == nullptr)
    return nullptr;
  train->init();
  trains.push_back(train);
  return train;
}

void TrainManager::RemoveTrain(Train* train) {
  const auto at = std::find(trains.begin(), trains.end(), train);
  if (at != trains.end())
    trains.erase(at);
}

void TrainManager::UpdateTrains() {
  // A train's step never adds or removes trains; the count is read each time all the same.
  for (size_t slot = 0; slot < trains.size(); ++slot)
    trains[slot]->Update();
}

namespace {

int32_t refuse(std::string& failure, const char* what, int32_t code) {
  failure = what;
  return code;
}

// One train of the block: its cars by part number, the first car's speed and direction.
int32_t readTrain(VarEzaFile* file, int32_t number, const std::vector<TrainPart>& parts,
                  std::string& failure) {
  const std::string block = "Train" + std::to_string(number);
  if (file->seekBlock(block.c_str()) != 0)
    return refuse(failure, " Could not find train block", trainBadBlock);
  int32_t numCars = 0;
  if (file->readIdLong("NumCars", numCars) != 0)
    return refuse(failure, " Could not find number of cars in train block", trainBadBlock);
  if (numCars < 1)
    return refuse(failure, " Need at least one car in train...", trainBadBlock);
  Train* train = trainManager->CreateTrain();
  if (train == nullptr)
    return refuse(failure, "Couldn't create train", trainNoMemory);
  for (int32_t c = 0; c < numCars; ++c) {
    const std::string key = "Car" + std::to_string(c);
    int32_t part = 0;
    if (file->readIdLong(key.c_str(), part) != 0)
      return refuse(failure, " Could not find a car in train block", trainBadBlock);
    if (part < 1 || static_cast<size_t>(part) >= parts.size())
      return refuse(failure, "Illegal part number for train car", trainBadBlock);
    const TrainPart& given = parts[static_cast<size_t>(part)];
    auto* car = dynamic_cast<TrainCar*>(given.object);
    if (car == nullptr || car->objectClass != TrainCarClass)
      return refuse(failure, "Car in train block isn't a traincar!", trainNotACar);
    // A car already joined would be in two trains.
    if (car->train != nullptr)
      return refuse(failure, "Car in train block is in a train already", trainBadBlock);
    // Every car faces along the track the first car's part gives.
    if (c > 0)
      car->setFrame(trackFrame(static_cast<float>(train->rotation)));
    int32_t result = train->AddCar(car);
    if (result < 0)
      return refuse(failure, "Couldn't add a car to its train", result);
    if ((result = car->setPartId(number, c)) != 0)
      return refuse(failure, "Train or car number beyond the train part ids", result);
    if (c == 0) {
      if ((result = train->setRotation(given.rotation)) != 0)
        return refuse(failure, " Train Rotation Invalid.  (must be 45,-45,135,-135) ", result);
      car->setFrame(trackFrame(given.rotation));
      train->SetTargetSpeed(given.velocity);
    }
  }
  return 0;
}

} // namespace

int32_t startTrains(VarEzaFile* scenario, const std::vector<TrainPart>& parts,
                    std::string& failure) {
  endTrains();
  if (scenario == nullptr || scenario->seekBlock("Trains") != 0)
    return 0;
  trainManager = new (std::nothrow) TrainManager;
  if (trainManager == nullptr)
    return refuse(failure, "Couldn't create manager", trainNoMemory);
  trainManager->init();
  int32_t numTrains = 0;
  if (scenario->readIdLong("NumTrains", numTrains) != 0 || numTrains < 0)
    return refuse(failure, " Could not find number of trains", trainBadBlock);
  for (int32_t n = 0; n < numTrains; ++n)
    if (const int32_t result = readTrain(scenario, n, parts, failure); result != 0)
      return result;
  return 0;
}

void updateTrains() {
  if (trainManager != nullptr)
    trainManager->UpdateTrains();
}

void endTrains() {
  delete trainManager;
  trainManager = nullptr;
}
