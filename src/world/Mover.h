#pragma once
// The base of every unit that moves (walking machines, ground vehicles, infantry): velocity
// and orientation, the ground under it, its pilot, group and commander, body locations,
// armor, inventory and ammunition, sensor, control and dynamics, the network record words and
// queues. It is never made by itself: each kind's type makes its instances and overrides part
// of the interface below. This level owns the stored state, the defaults of the unit
// interface, construction and tear-down, part ids and the mover roster, and the geometry
// (position clamp, facing, ground angles, fire arc, relative position, lines of fire and of
// sensor).

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/MoveChunk.h"
#include "world/ObjectQueue.h"
#include "world/ObjectWatchers.h"
#include "world/StatusChunk.h"

class Control;
class ControlData;
class Dynamics;
class DynamicsType;
class MoverGroup;
class MovePath;
class SensorSystem;
class SortList;
class TacticalOrder;
class WeaponFireChunk;
class Pilot;
struct _SystemTracker;

// Part ids of units: 512..4095, each with its roster entry at part id - 512.
inline constexpr int32_t firstMoverPartId = 512;
inline constexpr int32_t lastMoverPartId = 4095;
static_assert(moverRosterSize == lastMoverPartId - firstMoverPartId + 1);

// MoverRoster (the object lists' header) holds the units by part id: cleared by the scenario
// start, filled by setPartId, cleared again by a unit's renumbering and destruction.
// The unit of a part id, or null (empty entry, id outside 512..4095).
BaseObject* getMoverFromPartId(int32_t partId);
// Empties the roster (the scenario start).
void clearMoverRoster();

// Unit status values (the status word).
enum MoverStatus : int32_t {
  moverNormal = 0,
  moverDisabled = 1,
  moverDestroyed = 2,
  moverPoweringUp = 3,
  moverPoweringDown = 4,
  moverPoweredDown = 5,
};

// One critical space of a body location: the inventory item that fills it (noItem for an empty
// space) and its state (0 untouched, 1 hit).
struct CriticalSpace {
  uint8_t inventoryIndex = 255;
  int32_t state = 0;
};

// A body location. The walking machine uses every field; the other kinds use the structure
// values and leave the critical spaces empty. The critical-space array is owned (object heap,
// freed with the unit) and holds numCriticalSpaces entries.
struct BodyLocation {
  uint8_t CASE = 0;
  // Critical spaces taken by components (the sum of their critical-space counts).
  int32_t totalSpacesUsed = 0;
  CriticalSpace* criticalSpaces = nullptr;
  int32_t numCriticalSpaces = 0;
  float curInternalStructure = 0.0f;
  uint8_t hotSpotNumber = 0;
  uint8_t maxInternalStructure = 0;
  // 0 intact, 1 damaged, 2 destroyed.
  uint8_t damageState = 0;
};

// An armor location: current armor points and the most it holds.
struct ArmorLocation {
  float armor = 0.0f;
  uint8_t maxArmor = 0;
};

// One range band of a weapon: the rating at that range and the damage per second it gives.
struct RangeRating {
  float rating = 0.0f;
  float damageRate = 0.0f;
};

// Range bands a weapon rates at most (the shared sort list's size).
inline constexpr int32_t maxRangeRatings = 100;

// An inventory item: "other" items, then weapons, then ammunition bins. `damage` counts the
// hits the component has taken: a new item has 0, its health is the component's hit points
// less it (getInventoryDamage), and it never passes the hit points (damageItem). A weapon owns its
// range ratings (object heap, NumRangeRatings entries as they were when it was set up).
struct InventoryItem {
  uint8_t masterID = 0;
  uint8_t damage = 0;
  // Non-zero once the item no longer works.
  int32_t disabled = 0;
  int32_t count = 1;
  // Rounds in an ammunition bin, now and at the start.
  int16_t ammoAmount = 0;
  int16_t startAmount = 0;
  // A weapon's (or bin's, or anti-missile system's) index into the unit's ammunition types;
  // -1 for none.
  int16_t ammoTypeIndex = -1;
  // Scenario time from which a weapon may fire again.
  float readyTime = 0.0f;
  // Where the item sits; noItem (255) for nowhere.
  uint8_t bodyLocation = 255;
  uint8_t facesForward = 0;
  // The weapon's share of the unit's weapon effectiveness.
  int16_t effectiveness = 0;
  RangeRating* rangeRatings = nullptr;
  int32_t numRangeRatings = 0;
};

// An ammunition type: master component id, total and starting rounds.
struct AmmoType {
  int32_t masterID = 0;
  int32_t total = 0;
  int32_t start = 0;
};

// Ammunition types a unit tracks at most, and anti-missile systems it lists at most.
inline constexpr int32_t maxAmmoTypes = 100;
inline constexpr int32_t maxAntiMissileSystems = 16;

// Codes of the weapon and ammunition set-up and of the sorts (the kinds' profiles return them).
inline constexpr int32_t moverTooManyAntiMissileSystems = static_cast<int32_t>(0xFFFA0020);
inline constexpr int32_t moverBadRecycleTime = static_cast<int32_t>(0xFFFA0021);
inline constexpr int32_t moverTooManyRangeRatings = static_cast<int32_t>(0xFFFA0022);
inline constexpr int32_t moverTooManySortEntries = static_cast<int32_t>(0xFFFA0023);
inline constexpr int32_t moverNoRamForRatings = static_cast<int32_t>(0xFFFA0024);
// An inventory index outside its group, or a master id of the wrong form or undefined.
inline constexpr int32_t moverBadInventoryItem = static_cast<int32_t>(0xFFFA0025);
inline constexpr int32_t moverTooManyAmmoTypes = static_cast<int32_t>(0xFFFA0026);
inline constexpr int32_t moverNoRamForAmmoTypes = static_cast<int32_t>(0xFFFA0027);

// Answers of the weapon operations.
inline constexpr int32_t moverNoTarget = -2;
inline constexpr int32_t moverBadSortMode = -3;
inline constexpr float notAWeaponChance = -9999.0f;

// Keeps a value inside a 16-bit field (ratings, ammunition amounts); NaN gives 0.
int16_t clampToShort(float value);

// current / maximum of a record read from data (armor, internal structure, rounds); a zero or
// negative maximum has nothing to lose, so it counts as full (1).
inline float ratioOfMaximum(float current, float maximum) {
  return maximum > 0.0f ? current / maximum : 1.0f;
}

class Mover;
// The gunnery skill a unit's weapons use: its pilot's, or 50 without a pilot.
float moverGunnery(Mover* unit);

// Lengths of the per-unit record queues (weapon-fire words, critical-hit bytes, radio bytes);
// queue 0 collects what is sent, queue 1 what is received.
inline constexpr int32_t weaponFireQueueLength = 128;
inline constexpr int32_t criticalHitQueueLength = 128;
inline constexpr int32_t radioQueueLength = 7;

// Path cells a unit's range lock holds at most.
inline constexpr int32_t maxRangeLocks = 10;

// Special item slots: four of the kinds, then the ECM, the probe and the jammer.
inline constexpr int32_t specialEcmItem = 4;
inline constexpr int32_t specialProbeItem = 5;
inline constexpr int32_t specialJammerItem = 6;
inline constexpr uint8_t noItem = 255;

class Mover : public BigGameObject {
public:
  Mover() { objectClass = MoverClass; }
  ~Mover() override;

  // Lifecycle and identity.
  int32_t init() override;
  int32_t init(ObjectType* type) override;
  void destroy() override;
  Appearance* getAppearance() override { return appearance; }
  vector_3d getPositionFromHS(uint32_t) override { return vector_3d(); }
  int32_t underPlayerControl() override { return 1; }
  int32_t getGroupId() override;
  void setAwake(int32_t awake) override;
  // Ids outside 512..4095 are refused (the unit keeps its id); a renumbering clears the old
  // roster entry.
  void setPartId(int32_t id) override;
  int32_t setTeam(Team* side) override;
  void setAlignment(int32_t value) override;
  void setCommanderId(int32_t id) override { commanderId = id; }
  int32_t getCommanderId() override { return commanderId; }
  void setSelected(int32_t value) override;
  int32_t isWithdrawing() override;
  Pilot* getPilot() override { return pilot; }
  int32_t isRevealed() override;
  Team* getTeam() override { return team; }

  // Geometry.
  void setPosition(const vector_3d& newPosition) override;
  // Corrects the point in place (clamp inside the map) and stores it. Non-finite points are
  // refused: the unit stays where it was.
  virtual void setPosition(vector_3d& point);
  vector_3d getVelocity() override { return velocity; }
  void setVelocity(const vector_3d& value) override { velocity = value; }
  frame_of_ref getFrame() override { return frame; }
  void setFrame(const frame_of_ref& value) override { frame = value; }
  vector_3d relativePosition(float angle, float distance, uint32_t flags) override;
  int32_t lineOfSight(GameObject* target) override;
  int32_t lineOfSight(vector_3d point) override;
  int32_t lineOfFire(GameObject* target) override;
  float relFacingTo(vector_3d point, int32_t unused) override;
  float relViewFacingTo(vector_3d point) override { return relFacingTo(point, -1); }

  // Slots 116-217.
  virtual int32_t setPartId(int32_t commander, int32_t group, int32_t slot);
  virtual int32_t getSpeedState() { return 0; }
  virtual float getTerrainAngle();
  virtual float getVelocityTilt();
  virtual int32_t lineOfFire(vector_3d point);
  virtual int32_t lineOfSensor(GameObject* target, int32_t& blockKind, int32_t& blocker);
  // Checks what the unit can carry out, answers on the radio when it cannot (27 cannot jump
  // there, 31 cannot move) and hands the order to the pilot's slot of its origin. A code the
  // orders do not have (0, 20, above 25) is refused and logged. 0.
  virtual int32_t handleTacticalOrder(const TacticalOrder& order, int32_t priority);
  virtual int32_t pilotingCheck(uint32_t, float) { return 0; }
  virtual int32_t forcePilotingCheck();
  virtual int32_t canFireWeapons() { return 1; }
  // Samples the damage taken every DamageRateFrequency seconds; a rate above 10 a second
  // raises the pilot's alarm 2.
  virtual void updateDamageTakenRate();
  virtual int32_t checkShortRangeCollision() { return 4; }
  virtual void setOverlayWeightClass(int32_t value) { overlayWeightClass = value; }
  virtual int32_t getOverlayWeightClass() { return overlayWeightClass; }
  virtual void getStopInfo(float&, float&) {}
  // Move goals, path searches and path locks.
  // Walks from the goal back toward the start until the ground is passable.
  virtual int32_t calcOffsetMoveGoal(vector_3d start, vector_3d goal, vector_3d& result);
  // A good cell near the goal (the move-goal request bits of the pilot in flags).
  virtual int32_t calcMoveGoal(GameObject* target, vector_3d goal, int32_t, int32_t, int32_t,
                               int32_t, vector_3d& result, uint32_t flags);
  // Local search (mode 1: the square around the start; else the start's long-range sector).
  virtual int32_t calcMovePath(MovePath* path, int32_t mode, vector_3d start, vector_3d goal,
                               int32_t* out, uint32_t flags);
  // Within one long-range area toward one of its doors; -999 when it cannot be set up.
  virtual int32_t calcMovePath(MovePath* path, vector_3d start, int32_t area, int32_t door,
                               vector_3d goal, vector_3d* goalOut, int32_t* out, uint32_t flags);
  virtual int32_t calcEscapePath(MovePath* path, vector_3d start, vector_3d goal, int32_t* out,
                                 uint32_t flags, vector_3d& escapeGoal);
  virtual int32_t getPathLocked() { return 0; }
  virtual void setPathLock(int32_t tileRow, int32_t tileCol, int32_t cellRow, int32_t cellCol,
                           int32_t lock, int32_t diameter);
  virtual int32_t getAdjacentCellPathLocked(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                            int32_t cellCol, int32_t dir);
  virtual void updatePathLock(int32_t lock);
  virtual int32_t getPathRangeLock(int32_t n, int32_t* out);
  virtual int32_t setPathRangeLock(int32_t lock, int32_t depth);
  virtual int32_t getPathRangeBlocked(int32_t n, int32_t* out);
  virtual int32_t crashAvoidanceSystem() { return 0; }
  virtual void updateHustleTime();
  virtual void mineCheck() {}
  virtual void updateMovement() {}
  // One-shot requests pending for the control (0 and 1): 1 when the request was pending,
  // which it no longer is.
  virtual int32_t takeOneShotRequest(int32_t) { return 0; }
  // The dynamics type of the unit's type (the kinds' types own it); null without one.
  virtual DynamicsType* getDynamicsType() { return nullptr; }
  // Movement replayed from another player's records (network controls).
  virtual void netUpdateMovement() {}
  // The direction of the free neighbouring cell the unit moved to, or -1.
  virtual int32_t bounceToAdjCell();
  virtual int32_t setGroup(MoverGroup* newGroup);
  virtual int32_t setPilot(Pilot* newPilot);
  // Replays a queue's fire records (weapon, target, hit...) through handleWeaponFire. A word
  // whose weapon or target is gone is dropped (a gone target also writes "wfchunk.dbg").
  virtual int32_t updateWeaponFireChunks(int32_t queue);
  // Replays one received fire record through handleWeaponFire after checking every field
  // against this unit, the roster and the map; false when it was dropped (and logged).
  bool replayWeaponFireChunk(uint32_t word);
  // This level only empties the queue; the kinds apply the hits.
  virtual int32_t updateCriticalHitChunks(int32_t queue);
  // Plays each queued radio type when the unit is the local player's, then empties the queue.
  virtual int32_t updateRadioChunks(int32_t queue);
  virtual StatusChunk* getStatusChunk() { return &statusChunk; }
  virtual int32_t buildStatusChunk() { return 0; }
  virtual int32_t handleStatusChunk(int32_t, uint32_t) { return 0; }
  virtual MoveChunk* getMoveChunk() { return &moveChunk; }
  virtual int32_t buildMoveChunk() { return 0; }
  virtual int32_t handleMoveChunk(uint32_t) { return 0; }
  virtual int32_t calcCV(int32_t) { return 0; }
  virtual void getDamageClass(int32_t& damageClass, int32_t& poweredDown);
  virtual int32_t getBodyState() { return -1; }
  // The sprite's const question keeps its own answer: the kinds that rate their strength
  // answer both.
  using AppearanceOwner::getTotalEffectiveness;
  virtual float getTotalEffectiveness() { return 0.0f; }
  virtual int32_t isWeaponIndex(int32_t index);
  virtual int32_t isWeaponMissile(int32_t index);
  virtual int32_t getNumAmmoTypes() { return numAmmoTypes; }
  // The master id, total and starting rounds of an ammunition type; 0 outside the table.
  virtual int32_t getAmmoType(int32_t index);
  virtual int32_t getAmmoTypeTotal(int32_t index);
  virtual int32_t getAmmoTypeStart(int32_t index);
  virtual float calcAttackModifier(GameObject*, int32_t, int32_t) { return 0.0f; }

  // Weapons and ammunition. Weapon indexes are inventory indexes (firstWeaponIndex() up to
  // the last weapon); answers for an index outside them are told per operation.
  // The team's contacts of this unit (Team::getContacts); 0 without a team.
  virtual int32_t getContacts(int32_t* list, int32_t a, int32_t b);
  // The bearing of the point from the unit (the kinds answer from their torso or turret).
  virtual float weaponLocked(int32_t weapon, vector_3d point);
  // 0 inside the minimum range or beyond the long range; 2, 3, 4 within the short, medium,
  // long range (metres).
  virtual int32_t weaponInRange(int32_t weapon, float distance);
  // Filters: count -1 scans every weapon and writes the kept ones to list (Ready: only when
  // list is not null); count >= 0 filters the list in place. The number kept, or moverNoTarget
  // (locked, in range) when the pilot has no current target.
  virtual int32_t getWeaponsReady(int32_t* list, int32_t count);
  virtual int32_t getWeaponsLocked(int32_t* list, int32_t count);
  virtual int32_t getWeaponsInRange(int32_t* list, int32_t count, float unused);
  // -1 for a non-weapon; the total rounds of its ammunition type; 9999 without ammunition.
  virtual int32_t getWeaponShots(int32_t weapon);
  // -1 for a non-weapon; total over starting rounds (1 for a weapon without ammunition, and
  // for a type whose start is 0).
  virtual float getWeaponAmmoLevel(int32_t weapon);
  virtual void calcWeaponEffectiveness(int32_t initial);
  // 0, or moverTooManyRangeRatings when NumRangeRatings is more than a weapon's table holds.
  virtual int32_t calcWeaponRangeRatings();
  // Rebuilds the ammunition-type list from the weapons and bins: 0, moverTooManyAmmoTypes,
  // or moverNoRamForAmmoTypes.
  virtual int32_t calcAmmoTotals();
  // 1 when the optimal range changed, else 0 (moverTooManySortEntries for more than 100 bands).
  virtual int32_t calcOptimalRange(GameObject* target);
  // The longest-range usable weapon's index, 255 for none.
  virtual int32_t calcLongestRangeWeapon();
  virtual float getFireRange(int32_t code);
  virtual float getMaxFireRange();
  virtual int32_t isWeaponReady(int32_t weapon);
  virtual void startWeaponRecycle(int32_t weapon);
  virtual int32_t tallyAmmo(int32_t ammoMasterId);
  virtual int32_t reduceAmmo(int32_t ammoMasterId, int32_t amount);
  virtual int32_t deductWeaponShot(int32_t weapon, int32_t shots);
  virtual int32_t needsRefit();
  // 0; moverNoTarget without a current target; moverBadSortMode for a non-zero mode;
  // moverTooManySortEntries for more than 100 weapons.
  virtual int32_t sortWeapons(int32_t* weapons, int32_t* chances, int32_t count, int32_t mode,
                              int32_t unused);
  // Percent chance scaled by gunnery skill; notAWeaponChance for a non-weapon or with neither
  // target nor point; -1 inside the minimum range or beyond the long range.
  virtual float calcAttackChance(GameObject* target, int32_t aimedLocation, float unused,
                                 int32_t weapon, float modifier, int32_t* rangeBand,
                                 vector_3d* point);
  // Sets off an ammunition bin: the unit's own handleWeaponHit answers (several hits when the
  // damage passes a shot's 255). A bin index outside the bins is refused with -1.
  virtual int32_t ammoExplosion(int32_t bin);
  int32_t reduceAntiMissileAmmo(int32_t amount) override;
  int32_t fireAntiMissileSystem(int32_t missiles, int32_t& ammoUsed) override;
  virtual int32_t hitInventoryItem(int32_t, int32_t) { return 0; }
  virtual int32_t disable(uint32_t cause);
  virtual int32_t shutDown();
  virtual int32_t startUp();
  virtual void destroyBodyLocation(int32_t) {}
  virtual void calcCriticalHit(int32_t) {}
  virtual int32_t injureBodyLocation(int32_t, float) { return 0; }
  virtual int32_t fireWeapon(GameObject*, float, int32_t, int32_t, int32_t, vector_3d*) {
    return 0;
  }
  virtual int32_t handleWeaponFire(int32_t, GameObject*, vector_3d*, int32_t, float, int32_t,
                                   int32_t, int32_t, int32_t) {
    return 0;
  }
  virtual float relFacingDelta(vector_3d a, vector_3d b);
  virtual int32_t canPowerUp() { return 1; }
  virtual int32_t canMove() { return 1; }
  virtual int32_t canJump() { return 0; }
  virtual float getJumpRange(int32_t* a, int32_t* b);
  virtual int32_t isJumping(vector_3d*) { return 0; }
  virtual float getFireArc();
  virtual float calcMaxSpeed() { return 0.0f; }
  virtual float calcSlowSpeed() { return 0.0f; }
  virtual float calcModerateSpeed() { return 0.0f; }
  virtual int32_t calcSpriteSpeed(float, uint32_t, int32_t& a, int32_t& b);
  virtual float getGestureStopDistance() { return 0.0f; }
  virtual int32_t handleEjection() { return 0; }
  virtual float calcExpectedTargetDamage() { return 0.0f; }
  virtual const char* getIfaceName() { return "No Name"; }
  // Mine roles the path search asks about (the ground vehicles answer).
  virtual int32_t isMineSweeper() { return 0; }
  virtual int32_t isLayingMines() { return 0; }

  // Interface object events: selection (28, 29) and the second interface flag (30, 31).
  int32_t handleEvent(ObjectEvent* event) override;

  // The record queues (queue 0 is sent, 1 was received). Adds beyond a queue's length, and
  // received words that do not unpack for this unit, are dropped and logged; each add answers
  // the new count. clear answers the count it emptied; grab copies out (weapon fire: up to
  // max words, the rest moving to the front; the others: everything, left queued).
  int32_t clearWeaponFireChunks(int32_t queue);
  int32_t addWeaponFireChunk(int32_t queue, WeaponFireChunk* chunk);
  int32_t addWeaponFireChunks(int32_t queue, const uint32_t* words, int32_t n);
  int32_t grabWeaponFireChunks(int32_t queue, uint32_t* out, int32_t max);
  int32_t clearCriticalHitChunks(int32_t queue);
  int32_t addCriticalHitChunk(int32_t queue, int32_t location, int32_t space);
  int32_t addCriticalHitChunks(int32_t queue, const uint8_t* bytes, int32_t n);
  int32_t grabCriticalHitChunks(int32_t queue, uint8_t* out);
  int32_t clearRadioChunks(int32_t queue);
  // A full queue (7) drops the message and answers 7.
  int32_t addRadioChunk(int32_t queue, uint8_t type);
  int32_t addRadioChunks(int32_t queue, const uint8_t* types, int32_t n);
  int32_t grabRadioChunks(int32_t queue, uint8_t* out);

  // Non-virtual operations.
  Mover* getPoint();
  MoverGroup* getGroup() { return group; }
  int32_t playMessage(int32_t message, int32_t flag);
  void setChallenger(GameObject* object) { challenger = object; }
  GameObject* getChallenger();
  int32_t enemyRevealed();
  // The component's health: its hit points less the hits taken, never below 0 (0 for an index
  // outside the inventory).
  int32_t getInventoryDamage(int32_t item);
  float getProbeEffect();
  float getEcmEffect();
  float getVisualRange();
  SensorSystem* getSensor() { return sensor; }
  void setSensor(SensorSystem* value) { sensor = value; }
  int32_t getNumInventory() const { return numOther + numWeapons + numAmmo; }
  int32_t firstWeaponIndex() const { return numOther; }
  int32_t getNetRosterIndex() const { return netRosterIndex; }
  void setNetRosterIndex(int32_t index) { netRosterIndex = index; }
  int32_t getLocalMoverIndex() const { return localMoverIndex; }
  void setLocalMoverIndex(int32_t index) { localMoverIndex = index; }

  // Inventory set-up of the kinds' profiles, each 0 or a code above. An "other" item; a weapon
  // (health, rating clamped to 16 bits, range ratings allocated; a recycle time <= 0 is
  // refused); an ammunition bin (amount -1 is the component's full load; clamped to 16 bits).
  int32_t setOtherItem(int32_t index, int32_t masterId);
  int32_t setWeaponItem(int32_t index, int32_t masterId, int32_t facesForward);
  int32_t setAmmoItem(int32_t index, int32_t masterId, int32_t amount);
  // Lists an item as an anti-missile system; moverTooManyAntiMissileSystems past 16.
  int32_t addAntiMissileSystem(int32_t item);
  // After calcAmmoTotals: each weapon, bin and anti-missile system takes the index of its
  // ammunition type (-1 when none matches).
  void assignAmmoTypeIndexes();
  // One hit on an item: its health drops by one but not below 0. The health left, or -1 when
  // it was already 0 (nothing changed) or the index is outside the inventory.
  int32_t damageItem(int32_t item);

  // Storage the kinds fill at set-up (object heap); each answers false when refused.
  bool allocateBodyLocations(int32_t count);
  bool allocateArmorLocations(int32_t count);
  bool allocateInventory(int32_t other, int32_t weapons, int32_t ammo);
  bool allocateAmmoTypes(int32_t count);

  // Count of live units, and the sort list they share while any lives.
  static int32_t numMovers;
  static SortList* sortList;

  vector_3d terrainNormal = vector_3d(0.0f, 0.0f, 1.0f);
  vector_3d velocity;
  frame_of_ref frame = NULL_frame_of_ref;
  char* ifaceName = nullptr;
  float damageTaken = 0.0f;
  float nextDamageSampleTime = 1.0f;
  int32_t damageRateWord = 0;
  BodyLocation* bodyLocations = nullptr;
  int8_t numBodyLocations = 0;
  ArmorLocation* armorLocations = nullptr;
  uint8_t numArmorLocations = 0;
  InventoryItem* inventory = nullptr;
  uint8_t numOther = 0;
  uint8_t numWeapons = 0;
  uint8_t numAmmo = 0;
  AmmoType* ammoTypes = nullptr;
  int8_t numAmmoTypes = 0;
  Pilot* pilot = nullptr;
  SensorSystem* sensor = nullptr;
  _SystemTracker* jammerRecord = nullptr;
  _SystemTracker* ecmRecord = nullptr;
  // The team the ECM and jammer records are on (they leave it, not the current one).
  Team* trackerTeam = nullptr;
  uint8_t specialItems[7] = {noItem, noItem, noItem, noItem, noItem, noItem, noItem};
  // Weapon summary (calcLongestRangeWeapon): indexes 255 for none.
  float largestMinRange = 0.0f;
  uint8_t longestRangeWeapon = 255;
  uint8_t shortestRangeWeapon = 255;
  float startWeaponEffectiveness = 0.0f;
  float curWeaponEffectiveness = 0.0f;
  // Metres; -1 until first computed.
  float optimalRange = -1.0f;
  float lastEffectivenessTime = 0.0f;
  float lastOptimalRangeTime = 0.0f;
  int8_t numAntiMissileSystems = 0;
  uint8_t antiMissileSystems[maxAntiMissileSystems] = {};
  int32_t shutDownRequest = 0;
  int32_t startUpRequest = 0;
  int32_t disableFlag = 0;
  MoverGroup* group = nullptr;
  int32_t selectionNumber = -1;
  int32_t commanderId = -1;
  int32_t forcedPilotingCheck = -1;
  int32_t pilotingCheckWord = 0;
  GameObject* challenger = nullptr;
  Appearance* appearance = nullptr;
  Control* control = nullptr;
  ControlData* controlData = nullptr;
  Dynamics* dynamics = nullptr;
  char* playerName = nullptr;
  int32_t localMoverIndex = -1;
  int32_t netRosterIndex = -1;
  StatusChunk statusChunk;
  MoveChunk moveChunk;
  int32_t numWeaponFireChunks[2] = {0, 0};
  uint32_t weaponFireChunks[2][weaponFireQueueLength] = {};
  int32_t numCriticalHitChunks[2] = {0, 0};
  uint8_t criticalHitChunks[2][criticalHitQueueLength] = {};
  int32_t numRadioChunks[2] = {0, 0};
  uint8_t radioChunks[2][radioQueueLength] = {};
  int32_t ejectFlag = 0;
  float deathTimer = 1.0f;
  int32_t exploded = 0;
  int32_t withdrawing = 0;
  vector_3d lastValidPosition;
  uint8_t pivotDirection = 255;
  float hustleTime = -999.0f;
  float revealDistance = 0.0f;
  int32_t refit = 0;
  // The unit or repair bay this unit refits with (both sides point at each other while a
  // refit or repair order runs); watched, so a partner that leaves reads as none.
  BaseObjectWatcher refitPartner;
  int32_t crashAvoidSelf = 1;
  int32_t crashAvoidPath = 1;
  int32_t crashBlockSelf = 1;
  int32_t crashBlockPath = 1;
  float crashYieldTime = 1.5f;
  int32_t pathRangeLock = 0;
  // Path locks: the block locked under the unit (1, 3 or 5 cells across), how many steps of its
  // path it locks ahead, and the cells that range lock holds now.
  // Metres per second at full speed (the kinds set it); 0 cannot move.
  float maxSpeed = 0.0f;
  int32_t pathLockDiameter = 1;
  int32_t rangeLockDepth = 1;
  int32_t numRangeLocks = 0;
  int32_t rangeLocks[maxRangeLocks][4] = {};
  int32_t overlayWeightClass = 0;
  float deselectTime = 0.0f;
  // The attack chance's memory: the last target it rated (its object id beside the pointer,
  // which is only compared), how long that target has stood still, and the frame the
  // still-time last grew in (it grows once a frame however many weapons are rated).
  GameObject* lastChanceTarget = nullptr;
  int32_t lastChanceTargetId = -1;
  float stillTime = 0.0f;
  int32_t stillTimeTurn = -1;
  int32_t salvageRoll = -999;

private:
  void freeStorage();
  // Whether this unit is in numMovers (init counts it once, destroy once).
  bool counted = false;
};
