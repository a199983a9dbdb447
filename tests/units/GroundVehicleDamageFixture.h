#pragma once
// Ground vehicles for the damage, crew and status tests: the sample tank and scout with their
// profiles read and a recording pilot each, their type's destruction replaced by a stand-in that
// counts its calls and marks the vehicle destroyed, and the rolls seeded.

#include <utility>
#include <vector>

#include "GroundVehicleFixture.h"
#include "world/FakePilot.h"
#include "world/WeaponChunks.h"

namespace unitstest {

inline constexpr int32_t sampleTankType = 110;
inline constexpr int32_t sampleScoutType = 111;

inline bool samePoint(const vector_3d& a, const vector_3d& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A pilot that also records losing its brain and its attack orders.
class CrewPilot : public worldtest::FakePilot {
public:
  void lobotomy() override { ++lobotomies; }
  void clearAttackOrders() override {
    ++attackOrderClears;
    Pilot::clearAttackOrders();
  }
  int32_t lobotomies = 0;
  int32_t attackOrderClears = 0;
};

// What a hit needs of the type's destruction: the vehicle counts as destroyed.
class RecordingVehicleType : public GroundVehicleType {
public:
  int32_t handleDestruction(GameObject* unit, GameObject* attacker) override {
    destroyed.emplace_back(unit, attacker);
    unit->status = moverDestroyed;
    return 1;
  }
  std::vector<std::pair<GameObject*, GameObject*>> destroyed;
};

class VehicleDamageTest : public GroundVehicleTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The sample tank ("rampart.ovt") or scout ("wisp.ovt") with its profile read, its own pilot
  // and the recording destruction; part ids from 600 up.
  GroundVehicle* sampleVehicle(int32_t typeId);
  CrewPilot& pilotOf(GroundVehicle* vehicle) { return *static_cast<CrewPilot*>(vehicle->pilot); }
  // One hit; answers the shot as the caller sees it afterwards.
  static _WeaponShotInfo hit(GroundVehicle* vehicle, int32_t location, float damage,
                             int32_t cause = 20, GameObject* attacker = nullptr,
                             int32_t sendToNetwork = 0);
  static void setLocation(GroundVehicle* vehicle, int32_t location, float armor, uint8_t maxArmor,
                          float structure, uint8_t maxStructure);

  RecordingVehicleType destruction;
  CrewPilot pilots[6];
  int32_t numPilots = 0;
  // The vehicles whose type was replaced, with their own type (given back before they go).
  std::vector<std::pair<GroundVehicle*, ObjectType*>> ownTypes;
};

} // namespace unitstest
