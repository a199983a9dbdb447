#pragma once
// The shared type of a ground vehicle, read from its Ovt packet of the object package
// (FileType "GroundVehicleType"): side, chassis, internal structure of the five locations, the
// dynamics type, the crash-avoidance settings, the explosion it makes when it dies and its
// special roles (salvage, refit, mine sweeping and laying, infantry carrier, pilot seats).

#include <cstdint>

#include "world/ObjectType.h"

class GroundVehicleDynamicsType;

// Errors of the type and its instances.
inline constexpr int32_t groundVehicleNoDynamicsType = static_cast<int32_t>(0xFFFA0002u);
inline constexpr int32_t groundVehicleBadDynamicsType = static_cast<int32_t>(0xFFFA0003u);
inline constexpr int32_t groundVehicleNoControl = static_cast<int32_t>(0xFFFA0004u);
inline constexpr int32_t groundVehicleBadControlKind = static_cast<int32_t>(0xFFFA0005u);
inline constexpr int32_t groundVehicleNoControlData = static_cast<int32_t>(0xFFFA0006u);
inline constexpr int32_t groundVehicleBadControlData = static_cast<int32_t>(0xFFFA0007u);
inline constexpr int32_t groundVehicleNoDynamics = static_cast<int32_t>(0xFFFA0008u);
inline constexpr int32_t groundVehicleNoAppearanceType = static_cast<int32_t>(0xFFFD0009u);
inline constexpr int32_t groundVehicleBadAppearanceId = static_cast<int32_t>(0xFFFD000Au);
inline constexpr int32_t groundVehicleNoSprite = static_cast<int32_t>(0xFFFD0001u);
// Our own codes: an "Alignment" other than 0 or 1, more "Seats" than a vehicle has room for,
// a name that cannot be copied.
inline constexpr int32_t groundVehicleBadAlignment = static_cast<int32_t>(0xFFFA0040u);
inline constexpr int32_t groundVehicleTooManySeats = static_cast<int32_t>(0xFFFA0042u);
inline constexpr int32_t groundVehicleNoName = static_cast<int32_t>(0xFFFA0043u);
// A profile "Status" that is no unit status (0 normal ... 5 powered down).
inline constexpr int32_t groundVehicleBadStatus = static_cast<int32_t>(0xFFFA0044u);

// Body locations of a vehicle: Front, Left, Right, Rear, Turret.
inline constexpr int32_t groundVehicleLocations = 5;
enum GroundVehicleLocation : int32_t {
  vehicleFront = 0,
  vehicleLeft = 1,
  vehicleRight = 2,
  vehicleRear = 3,
  vehicleTurret = 4,
};
// Key and block names of the locations, in location order.
extern const char* const groundVehicleLocationNames[groundVehicleLocations];
// Pilots a vehicle can carry at most.
inline constexpr int32_t maxGroundVehicleSeats = 4;
// Infantry squads a carrier holds at most.
inline constexpr int32_t maxGroundVehiclePassengers = 10;

class GroundVehicleType : public ObjectType {
public:
  GroundVehicleType() { init(); }
  ~GroundVehicleType() override { destroy(); }

  // Reads the type from its Ovt packet. 0, -1 for a wrong FileType, the reader's code of the
  // first missing block or key, or one of the codes above (groundVehicleTooManySeats,
  // groundVehicleBadAlignment, groundVehicleBadTurnRate of the dynamics).
  int32_t init(File* package, uint32_t size) override;
  void destroy() override;
  BaseObject* createInstance() override;
  // Collisions (the collision system calls them): always 0.
  int32_t handleCollision(GameObject* unit, GameObject* other) override;
  // Destruction: 1.
  int32_t handleDestruction(GameObject* unit, GameObject* attacker) override;

  // Every field to zero, the crash settings to the game-system defaults.
  void init();
  // Vehicles have no sprite hot-spot files.
  int32_t loadHotSpots(VarEzaFile*) { return 0; }

  uint32_t id = 0;
  char* name = nullptr;
  uint8_t chassis = 0;
  float tonnageClass = 0.0f;
  uint8_t internalStructure[groundVehicleLocations] = {};
  GroundVehicleDynamicsType* dynamicsType = nullptr;
  int32_t crashAvoidSelf = 1;
  int32_t crashAvoidPath = 1;
  int32_t crashBlockSelf = 1;
  int32_t crashBlockPath = 1;
  float crashYieldTime = 2.0f;
  float explosionDamage = 0.0f;
  float explosionRadius = 0.0f;
  int32_t salvageVehicle = 0;
  int32_t refitPoints = 0;
  int32_t mineSweeper = 0;
  int32_t minesToLay = 0;
  int32_t zozazudidCarrier = 0;
  uint8_t seats = 0;

private:
  // The "General" block: 0 or the code that ends the read.
  int32_t readGeneral(VarEzaFile* file);
};
