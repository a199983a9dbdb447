#pragma once
// Ground vehicles whose hits, hit-location questions and bounces are recorded instead of
// applied, so mines and collisions can be tested for what they ask of the damage model and
// the path locks. Each vehicle is a sample type's (110 tracked tank, alignment 1; 111 hover
// scout, alignment -1), driven by a fake pilot of its side.

#include <vector>

#include "../world/FakePilot.h"
#include "GroundVehicleFixture.h"
#include "world/WeaponChunks.h"

namespace unitstest {

class RecordingVehicle : public GroundVehicle {
public:
  struct Hit {
    _WeaponShotInfo shot;
    int32_t network = 0;
  };
  struct LocationAsk {
    GameObject* attacker = nullptr;
    int32_t hitKind = 0;
  };

  int32_t calcHitLocation(GameObject* attacker, int32_t, int32_t hitKind, int32_t) override {
    locationAsks.push_back({attacker, hitKind});
    return location;
  }
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t network) override {
    hits.push_back({*shot, network});
    return 0;
  }
  int32_t bounceToAdjCell() override {
    ++bounces;
    return -1;
  }

  // The location calcHitLocation answers.
  int32_t location = vehicleRear;
  std::vector<Hit> hits;
  std::vector<LocationAsk> locationAsks;
  int32_t bounces = 0;
};

class GroundVehicleRecordingTest : public GroundVehicleTest {
protected:
  // A vehicle of the sample type, facing its standard way at the origin, driven by `pilot`.
  // Each takes the next unit part id, so orders can name it.
  RecordingVehicle* recordingVehicle(worldtest::FakePilot& pilot, int32_t typeId = 110) {
    auto* vehicle = new RecordingVehicle;
    vehicles.push_back(vehicle);
    EXPECT_EQ(vehicle->init(sampleVehicleType(typeId)), groundVehicleNoAppearanceType);
    vehicle->setPartId(firstMoverPartId + static_cast<int32_t>(vehicles.size()));
    vehicle->frame = NULL_frame_of_ref;
    vehicle->pilot = &pilot;
    pilot.vehicle = vehicle;
    pilot.side = vehicle->alignment;
    return vehicle;
  }
};

} // namespace unitstest
