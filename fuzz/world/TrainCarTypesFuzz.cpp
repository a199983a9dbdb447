// A train car type packet of arbitrary bytes through the object package loader (its "Train"
// block, then the common "ObjectType" block); when a car can be made it runs a frame, is hit
// until destroyed and leaves its train.

#include "WorldFuzz.h"
#include "app/SystemConfig.h"
#include "world/ObjectQueue.h"
#include "world/StructureObjectTypes.h"
#include "world/Train.h"
#include "world/TrainCar.h"
#include "world/Trains.h"
#include "world/WeaponChunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = world_fuzz::folder();
  world_fuzz::writeTypePackage(folder + "trainfuzz.pak", data, size);
  world_fuzz::registerTypes();
  registerObjectTypeClass(trainCarTypeNum, makeTrainCarType);
  objectPath = folder;
  if (startObjects("trainfuzz", 0x180000, 0x80000, 10) == 0) {
    BaseObject* object = nullptr;
    try {
      if (objectTypeManager->load(1, 1) != nullptr && (object = createObject(1)) != nullptr) {
        if (auto* car = dynamic_cast<TrainCar*>(object)) {
          trainManager = new TrainManager;
          if (Train* train = trainManager->CreateTrain()) {
            train->setRotation(45.0f);
            train->AddCar(car);
            train->SetTargetSpeed(10.0f);
            updateTrains();
          }
          car->update();
          _WeaponShotInfo shot;
          shot.init(nullptr, -1, 200.0f, 0, 0.0f);
          for (int32_t hit = 0; hit < 3; ++hit)
            car->handleWeaponHit(&shot, 0);
          car->update();
        }
      }
    } catch (const world_fuzz::Raised&) {
    }
    endTrains();
    delete object;
  }
  endObjects();
  endObjectTypes();
  registerObjectTypeClass(trainCarTypeNum, nullptr);
  return 0;
}
