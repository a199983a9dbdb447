#pragma once
// The ground vehicle: a Mover made by its GroundVehicleType (tanks, trucks, hover vehicles)
// with five armoured locations (Front, Left, Right, Rear, Turret), a turret that traverses
// within its type's limit and the special roles its type gives it. A unit profile (FileType
// "GroundVehicleProfile") fills its armor, structure and inventory.

#include <cstdint>

#include "units/GroundVehicleType.h"
#include "world/Mover.h"

class VarEzaFile;

// The vehicle's special item slots (the mover's last three are ECM, probe and jammer).
inline constexpr int32_t vehicleCockpitItem = 0;
inline constexpr int32_t vehicleSensorsItem = 1;
inline constexpr int32_t vehicleEngineItem = 2;
inline constexpr int32_t vehicleLifeSupportItem = 3;

class GroundVehicle : public Mover {
public:
  GroundVehicle() { objectClass = GroundVehicleClass; }
  ~GroundVehicle() override;

  // Class 3, the five locations and armour records, every role and state cleared.
  int32_t init() override;
  // From the type: structure maxima, chassis, side, crash settings, roles, dynamics and the
  // sprite (0 or a code of GroundVehicleType.h, or the sprite's own code).
  int32_t init(ObjectType* type) override;
  // Reads a unit profile. 0, -1 for a wrong FileType, -2 for a failed allocation, the reader's
  // code of the first missing required key, groundVehicleBadStatus, or a coded error of the
  // mover's inventory.
  int32_t init(VarEzaFile* file) override;
  void destroy() override;
  // Control kind 1 player, 2 AI, 3 network; data kind 2 or -1.
  int32_t setControl(uint32_t controlKind, uint32_t dataKind, int32_t) override;
  DynamicsType* getDynamicsType() override;
  GroundVehicleType* vehicleType() const;

  // Small queries.
  int32_t canMove() override { return movable; }
  const char* getIfaceName() override;
  // The control data's throttle (percent, negative in reverse), 0 without control data.
  int32_t getThrottle();
  // A refit vehicle keeps its refit points in the Turret armour record: those left, and the
  // most it holds (0 for a vehicle that is no refit vehicle). The sprite asks through the
  // const forms.
  float refitPointsLeft() const;
  float getRefitPoints() override { return refitPointsLeft(); }
  float getRefitPoints() const override { return refitPointsLeft(); }
  float getFullRefitPoints() const override;
  float getTurretAngle() const override { return turretYaw; }
  // Takes `amount` refit points when that many are left: 1, else 0 and nothing changes.
  int32_t burnRefitPointsIfLeft(float amount);
  void burnRefitPoints(float amount) override { burnRefitPointsIfLeft(amount); }
  int32_t isCaptureable() override;

  // From the type.
  uint8_t chassis = 0;
  float tonnageClass = 0.0f;
  int32_t salvageVehicle = 0;
  int32_t refitVehicle = 0;
  int32_t mineSweeper = 0;
  int32_t mineLayer = 0;
  int32_t minesToLay = 0;
  int32_t zozazudidCarrier = 0;
  uint8_t seats = 0;

  // From the profile.
  char* crewName = nullptr;
  int32_t notMineYet = 1;
  int32_t descIndex = -1;
  int32_t nameIndex = 0;
  int32_t battleRating = -1;
  char icon[20] = {};
  float engineTonnage = 0.0f;
  uint32_t engineRating = 0;
  uint8_t armorType = 0;
  float armorTonnage = 0.0f;

  // State.
  int32_t movable = 1;
  float turretYaw = 0.0f;
  // Set for a vehicle sprite with a turret and states, clear for a pop-up sprite.
  int32_t turretAppearance = 0;
  int32_t weaponsReady = 1;
  int32_t refitting = 0;
  float sweepTimer = -1.0f;
  int32_t onMineCell = 0;
  int32_t lastMineRow = -1;
  int32_t lastMineCol = -1;
  float mineLayTimer = 0.0f;
  int32_t numSeatSlots = 0;
  // Set by the scenario for a vehicle the player may capture.
  int32_t captureable = 0;
  int32_t statusWindowOpen = 0;

private:
  // The profile's parts, each 0 or the code that ends the read.
  int32_t readGeneral(VarEzaFile* file);
  int32_t readEngineAndArmor(VarEzaFile* file);
  int32_t readInventory(VarEzaFile* file);
  int32_t readLocation(VarEzaFile* file, int32_t location);
  // Remembers where the vehicle's cockpit, sensors, engine and the like sit.
  void placeOtherItem(int32_t index);
};
