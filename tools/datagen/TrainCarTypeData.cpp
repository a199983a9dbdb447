// The sample train cars' "Train" blocks, sprite and fuzz seeds: an engine that pulls (96), a
// freight car (97) and a tanker (98), all on the sample train-car sprite (states 0 standing,
// 1 moving, 2 destroyed). And the seeds of the scenario's "Trains" block.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "model/SampleTypes.h"

namespace {

struct SampleCar {
  int32_t id;
  float acceleration; // metres per second per second; only the engine pulls
  float deceleration;
  float topSpeed; // metres per second
  int32_t damage;
  float tonnage;
  int32_t explosionDamage;
};

constexpr SampleCar sampleCars[] = {
    {96, 1.5f, 3.0f, 12.0f, 120, 60.0f, 20},
    {97, 0.0f, 2.5f, 14.0f, 80, 30.0f, 15},
    {98, 0.0f, 2.0f, 10.0f, 60, 40.0f, 40},
};

// The string-table number of the first car's name; the others follow in id order.
constexpr int32_t firstCarNameNumber = 193;

const SampleCar* sampleCar(const PlannedObjectType& planned) {
  for (const SampleCar& car : sampleCars)
    if (car.id == planned.id)
      return &car;
  return nullptr;
}

void writeTrainsBlock(OvtText& ovt, const std::vector<std::vector<int32_t>>& trains) {
  ovt.block("Trains");
  ovt.whole("NumTrains", static_cast<int32_t>(trains.size()));
  for (size_t t = 0; t < trains.size(); ++t) {
    ovt.block("Train" + std::to_string(t));
    ovt.whole("NumCars", static_cast<int32_t>(trains[t].size()));
    for (size_t c = 0; c < trains[t].size(); ++c)
      ovt.whole("Car" + std::to_string(c), trains[t][c]);
  }
}

} // namespace

void writeTrainCarTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  const SampleCar* car = sampleCar(planned);
  if (car == nullptr)
    return;
  ovt.block("Train");
  ovt.whole("Name", firstCarNameNumber + (car - sampleCars));
  ovt.byte("Explosion Chance", 50);
  ovt.byte("Explosion Damage", car->explosionDamage);
  ovt.byte("Velocity Multiplier", 1);
  ovt.real("Acceleration", car->acceleration);
  ovt.real("Deceleration", car->deceleration);
  ovt.real("TopSpeed", car->topSpeed);
  ovt.whole("Damage", car->damage);
  ovt.real("TonnageClass", car->tonnage);
}

uint32_t trainCarTypeAppearance(const PlannedObjectType& planned) {
  return sampleCar(planned) != nullptr ? trainCarType : 0;
}

void writeTrainFuzzSeeds(const std::string& seeds) {
  const std::string types = seeds + "/TrainCarTypes";
  makeFolder(types);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (sampleCar(planned) == nullptr)
      continue;
    OvtText ovt;
    ovt.block("ObjectClass");
    ovt.whole("ObjectTypeNum", planned.typeNum);
    ovt.block("ObjectType");
    ovt.whole("Type", planned.typeNum);
    ovt.whole("Appearance", static_cast<int32_t>(trainCarTypeAppearance(planned)));
    ovt.whole("ExplosionObject", planned.explosion);
    ovt.whole("DestroyedObject", planned.wreck);
    ovt.real("ExtentRadius", planned.extentRadius);
    writeTrainCarTypeBlocks(planned, ovt);
    writeWholeFile(types + "/type" + std::to_string(planned.id), ovt.finish());
  }
  // The "Trains" block over the fuzz target's fake parts 1..6 (1-5 cars, 6 not a car): one
  // train of three, two trains, a car named twice, a part that is no car.
  const std::string blocks = seeds + "/TrainsBlock";
  makeFolder(blocks);
  const std::vector<std::vector<std::vector<int32_t>>> sets = {
      {{1, 2, 3}}, {{1, 2}, {3, 4, 5}}, {{1, 1}}, {{6}}, {}};
  int32_t n = 0;
  for (const auto& trains : sets) {
    OvtText ovt;
    writeTrainsBlock(ovt, trains);
    writeWholeFile(blocks + "/trains" + std::to_string(n++), ovt.finish());
  }
}

void writeSampleTrainsBlock(OvtText& ovt, const std::vector<int32_t>& cars) {
  writeTrainsBlock(ovt, {cars});
}
