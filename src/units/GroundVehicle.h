#pragma once
// The ground vehicle: a Mover made by its GroundVehicleType (tanks, trucks, hover vehicles)
// with five armoured locations (Front, Left, Right, Rear, Turret), a turret that traverses
// within its type's limit and the special roles its type gives it. A unit profile (FileType
// "GroundVehicleProfile") fills its armor, structure and inventory.

#include <cstdint>

#include "units/GroundVehicleType.h"
#include "world/Mover.h"

class VarEzaFile;
struct _WeaponShotInfo;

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
  // The infantry a carrier holds (the mission set-up and the load and deploy orders fill and
  // empty the slots); watched, so a squad that leaves the battlefield leaves no dangling slot.
  BaseObjectWatcher passengers[maxGroundVehiclePassengers];
  // Pilots carried in the seats (a captured prison's), and their count.
  Pilot* seatSlots[maxGroundVehicleSeats] = {};
  int32_t numSeatSlots = 0;
  // Set by the scenario for a vehicle the player may capture.
  int32_t captureable = 0;
  int32_t statusWindowOpen = 0;

  // Movement, turret, crash avoidance and the move record (GroundVehicleMovement*.cpp).
  void updateMovement() override;
  void netUpdateMovement() override;
  // 1 while the vehicle pivots in place (commands set).
  int32_t pivotTo();
  void calcThrottleLimits(int32_t& minThrottle, int32_t& maxThrottle);
  void updateMoveStateGoal();
  // 1 when the path's end counts as reached.
  int32_t updateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle, int32_t& newMoveState,
                         int32_t& minThrottle, int32_t& maxThrottle);
  int32_t netUpdateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle,
                            int32_t& newMoveState, int32_t& minThrottle, int32_t& maxThrottle);
  void setNextMovePath(int32_t& throttle);
  void setControlSettings(int32_t& turn, int32_t& throttle, float& turnAngle, int32_t& minThrottle,
                          int32_t& maxThrottle);
  void updateTurret(float hullTurn);
  int32_t crashAvoidanceSystem() override;
  int32_t handleStaticCollision() override;
  // Degrees in [-180, 180]; with flag 4 measured from the turret.
  float relFacingTo(vector_3d point, int32_t flag) override;
  float relViewFacingTo(vector_3d point) override { return relFacingTo(point, 4); }
  float weaponLocked(int32_t, vector_3d point) override { return relFacingTo(point, 4); }
  int32_t getSpeedState() override;
  int32_t buildMoveChunk() override;
  int32_t handleMoveChunk(uint32_t word) override;
  // Set when a move record arrived since the last frame; the frame update corrects the
  // position by it.
  int32_t newMoveChunk = 0;
  //
  //
  //
  // (end of movement)

  // Mines and collisions (GroundVehicleMines.cpp; the type's collisions and destruction).
  void mineCheck() override;
  // Arms the tile under a mine layer whose order lays mines; the frame update calls it.
  void layMines();
  int32_t isMineSweeper() override { return mineSweeper; }
  int32_t isLayingMines() override;
  //
  //
  //
  // (end of mines and collisions)

  // Damage, crew, combat value and status record (GroundVehicleDamage.cpp, GroundVehicleCrew.cpp,
  // GroundVehicleStatus.cpp).
  int32_t calcHitLocation(GameObject* attacker, int32_t weapon, int32_t hitKind,
                          int32_t unused) override;
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t sendToNetwork) override;
  int32_t injureBodyLocation(int32_t location, float damage) override;
  void destroyBodyLocation(int32_t) override {}
  int32_t hitInventoryItem(int32_t item, int32_t quiet) override;
  int32_t disable(uint32_t cause) override;
  // The crew leaves the destroyed vehicle as a marine squad; the frame update calls it. A
  // crew that cannot be made (no part id left for it, the marine type or profile missing) is
  // logged and the vehicle stays without one.
  void createVehiclePilot();
  // The crew's object type and the infantry profile it reads from the profile folder.
  static constexpr int32_t DefaultPilotId = 653;
  static constexpr const char* marineProfileName = "PEM00001";
  int32_t calcCV(int32_t max) override;
  float getTotalEffectiveness() override;
  int32_t getBodyState() override;
  int32_t buildStatusChunk() override;
  int32_t handleStatusChunk(int32_t unused, uint32_t word) override;
  // The crew squad once it left the vehicle; the smoke that trails a dead or disabled vehicle.
  BaseObjectWatcher crewUnit;
  BaseObjectWatcher smoke;
  //
  //
  //
  // (end of damage and crew)

  // Weapon fire (GroundVehicleFire.cpp).
  int32_t fireWeapon(GameObject* target, float time, int32_t weapon, int32_t locationHint,
                     int32_t aimLocation, vector_3d* point) override;
  int32_t handleWeaponFire(int32_t weapon, GameObject* target, vector_3d* point, int32_t hit,
                           float entryAngle, int32_t missilesFired, int32_t missilesHit,
                           int32_t antiMissileAmmo, int32_t hitLocation) override;
  float calcAttackChance(GameObject* target, int32_t aimLocation, float time, int32_t weapon,
                         float modifier, int32_t* output, vector_3d* point) override;
  //
  //
  //
  // (end of weapon fire)

  // Frame update and drawing (GroundVehicleUpdate.cpp, GroundVehicleRender.cpp).
  int32_t update() override;
  void render() override;
  int32_t onScreen() override;
  // Vehicles have no hot spots.
  vector_3d getPositionFromHS(uint32_t) override { return position; }
  // The sensor blip's frame and the time gathered toward its next frame.
  int32_t blipFrame = 0;
  float blipTime = 0.0f;
  // The smoke of a dead (or disabled) vehicle follows it while the death timer runs down to
  // -30 s; then, or when the vehicle goes, it is deleted.
  void trailSmoke();
  void dropSmoke();
  // Makes the smoke at the vehicle unless it has one; none while smoke objects have no class
  // in the object system.
  void makeSmoke();
  // The death explosion: the wrecked sprite, the blast, the smoke, no more collisions and, in
  // single play, the crew let out.
  void explode();
  // The sprite's state for this frame's speed, its update and whether it is on screen.
  void showSprite(float speed, int32_t seen);
  // The step corrected by a move record received since the last frame.
  void applyMoveRecord(vector_3d& step);
  // The blip of a vehicle its viewer knows only by sensor; the debug drawing.
  void drawBlip();
  void drawDebug();
  //
  //
  //
  // (end of frame update)

private:
  // The profile's parts, each 0 or the code that ends the read.
  int32_t readGeneral(VarEzaFile* file);
  int32_t readEngineAndArmor(VarEzaFile* file);
  int32_t readInventory(VarEzaFile* file);
  int32_t readLocation(VarEzaFile* file, int32_t location);
  // Remembers where the vehicle's cockpit, sensors, engine and the like sit.
  void placeOtherItem(int32_t index);
};
