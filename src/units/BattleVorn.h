#pragma once
// The walking war machine: a Mover made by its BattleVornType and filled by a unit profile
// (FileType "VornProfile") with armor, internal structure, inventory and critical spaces.
// This file declares the whole unit; its operations live in files by subject: creation,
// profile and small queries (BattleVorn*.cpp of the type), the damage model
// (BattleVornDamage.cpp and its neighbours) and weapon fire (BattleVornFire*.cpp).

#include <cstdint>

#include "units/VornRules.h"
#include "world/Jet.h"
#include "world/Mover.h"

class BattleVornType;
class File;
class VarEzaFile;
class Smoke;
class VornActor;
struct _WeaponShotInfo;

// Footprints on (the developer switch) and the largest position error (world units) a network
// client lets a machine keep before it puts it on its recorded cell.
extern int32_t footPrints;
extern float WarpFactor;

// The debris piece a lost arm becomes: the right arm's piece (else the left's) and the turn
// the piece takes about the vertical (degrees).
struct VornArmPiece {
  bool rightArmPiece = true;
  float turn = 0.0f;
};
VornArmPiece vornLostArmPiece(bool rightArm, float facingPlusTorso);

// The walking machine's four special item slots (the mover's last three are ECM, probe and
// jammer).
inline constexpr int32_t specialCockpitItem = 0;
inline constexpr int32_t specialSensorsItem = 1;
inline constexpr int32_t specialEngineItem = 2;
inline constexpr int32_t specialLifeSupportItem = 3;

class BattleVorn : public Mover, public JetOwner {
public:
  BattleVorn() { objectClass = BattleVornClass; }
  ~BattleVorn() override;

  // Creation and tear-down.
  int32_t init() override;
  // From the type: body-location maxima, chassis, crash avoidance, dynamics and actor.
  int32_t init(ObjectType* type) override;
  // Reads a unit profile. 0, -1 for a wrong FileType, -2/-3 for failed allocations, the
  // reader's code of the first missing required key, or a coded error of BattleVornType.h.
  int32_t init(VarEzaFile* file) override;
  int32_t init(File*) { return 0; }
  int32_t write(File* file) override;
  void destroy() override;
  // Control kind 1 player, 2 AI, 3 network; data kind 1 or -1.
  int32_t setControl(uint32_t controlKind, uint32_t dataKind, int32_t) override;
  DynamicsType* getDynamicsType() override;
  BattleVornType* vornType() const;
  VornActor* actor() const;

  // Small queries.
  int32_t isCrippled() override { return legStatus == 2 || legStatus == 3; }
  int32_t canMove() override { return legStatus != 3; }
  int32_t canJump() override { return numJumpJets > 0; }
  int32_t canPowerUp() override { return 1; }
  float getWeaponHeat(int32_t item);
  float relViewFacingTo(vector_3d point) override { return relFacingTo(point, 1); }
  const char* getIfaceName() override;
  int32_t getVornClass() override;
  int32_t calcCV(int32_t all) override;
  // The unit's position until the sprite hot spots are placed.
  vector_3d getPositionFromHS(uint32_t hotSpot) override;
  // The facing of the point plus the twist of a body location's mount (torso, arms).
  float relFacingTo(vector_3d point, int32_t bodyLocation) override;
  int32_t startJump(vector_3d goal);
  int32_t isJumping(vector_3d* goal) override;

  // Damage model.
  int32_t calcHitLocation(GameObject* attacker, int32_t weapon, int32_t hitKind,
                          int32_t unused) override;
  int32_t transferHitLocation(int32_t bodyLocation);
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t addToNetwork) override;
  int32_t injureBodyLocation(int32_t bodyLocation, float damage) override;
  void destroyBodyLocation(int32_t bodyLocation) override;
  void calcCriticalHit(int32_t bodyLocation) override;
  int32_t hitInventoryItem(int32_t item, int32_t quiet) override;
  void handleCriticalHit(int32_t bodyLocation, int32_t space);
  int32_t updateCriticalHitChunks(int32_t queue) override;
  void damageLoadedComponents();
  int32_t calcLegStatus();
  int32_t calcTorsoStatus();
  int32_t pilotingCheck(uint32_t flags, float unused) override;
  int32_t handleFall();
  int32_t handleEjection() override;
  int32_t buildStatusChunk() override;
  int32_t handleStatusChunk(int32_t unused, uint32_t word) override;
  // The move record for the other players, and a received one as the path this copy walks.
  int32_t buildMoveChunk() override;
  int32_t handleMoveChunk(uint32_t word) override;
  int32_t isCaptureable() override;
  int32_t getBodyState() override;
  int32_t getVitalInfo(void* buffer) override;
  // Fields and helpers of the damage model:
  float centerTorsoDamageTime = -1.0f;
  int32_t hitInFront = 0;
  int32_t hitFromBehind = 0;
  int32_t leftArmLost = 0;
  int32_t rightArmLost = 0;
  // Per location, the critical spaces its destruction dealt (bit per space). A client replays
  // the server's critical hits a frame after the weapon hits, so a location can go here before
  // a hit the server rolled while it stood: the replay of such a space was already dealt once.
  uint16_t spacesDealtByLoss[vornBodyLocations] = {};
  // Scenario time the engine's loss ends the unit (-1 none); the failed piloting check the
  // frame update turns into a fall.
  float engineShutdownTime = -1.0f;
  int32_t failedPilotingCheck = 0;
  // Set by the scenario for a unit the player may capture.
  int32_t captureable = 0;
  // Where the damage of the hits taken went: each hit's damage counts once as taken and once
  // in exactly one of the other four (armor and structure lost, vented through a CASE into the
  // rear armor, or discarded: moving on from the head or centre torso, past a vented rear
  // armor, or left to the server on a client). `removed` is structure lost without damage: a
  // location blown off by a critical hit, an arm going with its side torso.
  struct DamageAccount {
    float taken = 0.0f;
    float armor = 0.0f;
    float structure = 0.0f;
    float vented = 0.0f;
    float discarded = 0.0f;
    float removed = 0.0f;
  };
  DamageAccount damageAccount;
  // How deep the hit being applied has moved on.
  int32_t transferDepth = 0;
  // Applies damage to a location's internal structure; what is left over moves on.
  float takeStructure(int32_t bodyLocation, float damage);
  void passDamageOn(const _WeaponShotInfo& shot, int32_t bodyLocation, float damage);
  int32_t pilotingCheckPenalty();
  // Appends a critical-hit record for the other players; the queue's count.
  int32_t queueCriticalHit(int32_t bodyLocation, int32_t space);
  //
  //
  //
  // (end of the damage model)

  // Weapon fire.
  int32_t fireWeapon(GameObject* target, float time, int32_t weapon, int32_t fourth,
                     int32_t aimedLocation, vector_3d* point) override;
  // Takes the record's fields in the order the mover's replay hands them over.
  int32_t handleWeaponFire(int32_t weapon, GameObject* target, vector_3d* point, int32_t hit,
                           float entryAngle, int32_t missilesFired, int32_t missilesHit,
                           int32_t antiMissileShots, int32_t hitLocation) override;
  int32_t isWeaponWorking(int32_t weapon);
  float calcAttackChance(GameObject* target, int32_t aimedLocation, float third, int32_t weapon,
                         float modifier, int32_t* output, vector_3d* point) override;
  float weaponLocked(int32_t weapon, vector_3d point) override;
  float calcMaxTargetDamage();
  float calcExpectedTargetDamage() override { return calcExpectedTargetDamage(nullptr); }
  float calcExpectedTargetDamage(GameObject* target);
  float getTotalEffectiveness() override;
  // Fields and helpers of weapon fire:
  float expectedDamage = 0.0f;
  //
  //
  //
  // (end of weapon fire)

  // Movement: the control asks for it once a frame; the actor plays the gestures and carries
  // the body over the ground, the dynamics turn the commands into rotation.
  void updateMovement() override;
  void netUpdateMovement() override;
  // 1 while a jump is handled this frame.
  int32_t updateJump();
  // 1 while the machine turns in place.
  int32_t pivotTo();
  void updateMoveStateGoal();
  // 1 when the path's end counts as reached. Throttle -1 and gesture goal -1 mean "none".
  int32_t updateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle, int32_t& gestureGoal,
                         int32_t& newMoveState, int32_t& minThrottle, int32_t& maxThrottle);
  int32_t netUpdateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle,
                            int32_t& gestureGoal, int32_t& newMoveState, int32_t& minThrottle,
                            int32_t& maxThrottle);
  void setNextMovePath(int32_t& throttle, int32_t& gestureGoal);
  void setControlSettings(int32_t& turn, int32_t& throttle, float& turnAngle, int32_t& gestureGoal,
                          int32_t& minThrottle, int32_t& maxThrottle);
  void updateTorso(float hullTurn);
  int32_t crashAvoidanceSystem() override;
  void mineCheck() override;
  // Range in world units; cells and cost of the jump through the pointers when given.
  float getJumpRange(int32_t* cells, int32_t* cost) override;
  // A take-off's crater and the two jump-jet flames (type 454, numbered 0 and 1); ending
  // deletes both.
  void createJumpFX() override;
  void endJumpFX();
  vector_3d getJumpPosition(int32_t jet) override;
  int32_t jumpAirborne() override;
  int32_t getSpeedState() override;
  float calcMaxSpeed() override;
  float calcSlowSpeed() override;
  float calcModerateSpeed() override;
  int32_t calcSpriteSpeed(float speed, uint32_t flags, int32_t& speedState,
                          int32_t& throttle) override;
  // Fields of movement:
  // The two jump-jet flames while a jump lasts, and the turn of the last airborne frame.
  GameObject* jumpJets[2] = {nullptr, nullptr};
  float lastJumpTurnAngle = 0.0f;
  // Set once the machine set off a mine on its tile, until the tile is clear again.
  int32_t onMine = 0;
  // Set when a move record arrived; the next frame puts a machine that strayed too far from the
  // record's cell back on it, once.
  int32_t newMoveChunk = 0;
  void applyMoveRecord(vector_3d& displacement);
  //
  //
  // (end of movement)

  // The frame update and drawing.
  int32_t update() override;
  void render() override;
  int32_t onScreen() override;
  // The actor's report that a fall has ended (the death gesture of a destroyed machine).
  void handleFall(int32_t forward) override;
  float getTorsoTwist() const override { return torsoYaw; }
  // Fields of the frame update:
  int32_t deathAnimationOver = 0;
  int32_t wreck = 0;
  // Distance moved since the terrain around the machine was last marked seen (metres).
  float sightDistance = 1000.0f;
  // Damage smoke: an emitter at a weapon hot spot for a while after a component hit.
  struct SmokeSlot {
    Smoke* effect = nullptr;
    int32_t hotSpot = 0;
    float timeLeft = 0.0f;
  };
  SmokeSlot smoke[4];
  int32_t footfallLaid[2] = {0, 0};
  // The sensor blip's frame and the time gathered toward its next frame.
  int32_t blipFrame = 0;
  float blipTime = 0.0f;
  // Set once a withdrawing machine has left the battlefield.
  int32_t withdrawn = 0;
  // The piece chosen for the last arm lost.
  VornArmPiece lastArmPiece;
  void layFootprints();
  void updateSmoke();
  // Lost arms fall as debris: the piece of the arm, once per arm.
  void throwLostArms();
  void throwArmPiece(bool rightArm);
  // A component hit's smoke (type 450) at a random weapon hot spot for 15 seconds, when one of
  // the slots is free.
  void startDamageSmoke();
  // Frees the smoke slots' emitters.
  void endSmoke();
  // Puts the terrain block under the machine on the list of blocks holding units.
  void markMoverBlock();
  //
  //
  // (end of the frame update)

  // Collisions: the machine and the static map objects of its vertex go to the collision
  // system.
  int32_t handleStaticCollision() override;

  // From the type and the profile.
  char* name = nullptr;
  char icon[20] = {};
  uint8_t chassis = 0;
  int32_t endoSteel = 0;
  float tonnageClass = 0.0f;
  float internalStructureTonnage = 0.0f;
  int32_t chassisBR = 100;
  int32_t descIndex = -1;
  int32_t nameIndex = 0;
  int32_t nameVariant = 0;
  int32_t pilotNumber = -1;
  int32_t notMineYet = 1;
  float engineTonnage = 0.0f;
  uint32_t engineRating = 0;
  float maxRunSpeed = 0.0f;
  uint8_t armorType = 0;
  float armorTonnage = 0.0f;
  uint8_t leftArmActuator = noItem;
  uint8_t rightArmActuator = noItem;
  uint8_t leftLegActuator = noItem;
  uint8_t rightLegActuator = noItem;
  uint8_t gyroscope = noItem;
  int32_t numJumpJets = 0;
  uint8_t legStatus = 0;
  uint8_t torsoStatus = 0;
  int32_t weightClass = 0;

  // Movement state the dynamics and the damage model share.
  float torsoYaw = 0.0f;
  float rightArmYaw = 0.0f;
  float leftArmYaw = 0.0f;
  vector_3d jumpGoal;
  int32_t jumpOrdered = 0;
  float lastJumpLanding = -100.0f;
  int32_t statusWindowOpen = 0;

private:
  // The profile's parts, each 0 or the code that ends the read.
  int32_t readGeneral(VarEzaFile* file);
  int32_t readEngineAndArmor(VarEzaFile* file);
  int32_t readInventory(VarEzaFile* file);
  int32_t readBodyLocation(VarEzaFile* file, int32_t location);
  // What a component in a critical space of the location makes of the unit.
  int32_t placeComponent(int32_t location, uint8_t item);
};
