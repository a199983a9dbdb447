/*
 * Builds a vehicle from its type, gives it a control, takes it down again and answers small
 * questions about it. Building has two stages: the plain init clears the state and allocates the
 * location records, then the init from a type fills them and adds dynamics and sprite. The second
 * stage runs the first itself, and either stops at the first failure with a code. The control and
 * its data are replaced as a pair, and the throttle is read from that data. Refit points have no
 * field of their own: they are the turret's armour.
 */
#include "units/GroundVehicle.h"

#include "core/Heaps.h"
#include "render/AppearanceType.h"
#include "render/AppearanceTypeList.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "units/GroundVehicleDynamics.h"
#include "world/UnitControls.h"

namespace {

// Appearance kinds a vehicle can wear.
constexpr uint32_t vehicleSpriteKind = 5;
constexpr uint32_t popUpSpriteKind = 9;

} // namespace

// The qualified call names this class's own version, the one a virtual call would also reach from
// inside this destructor.
GroundVehicle::~GroundVehicle() { GroundVehicle::destroy(); }

int32_t GroundVehicle::init() {
  const int32_t result = Mover::init();
  if (result != 0)
    return result;
  objectClass = GroundVehicleClass;
  // The base init comes first, and a failed allocation ends with -2 before any of the roles below
  // are cleared.
  if (!allocateBodyLocations(groundVehicleLocations) ||
      !allocateArmorLocations(groundVehicleLocations))
    return -2;
  salvageVehicle = refitVehicle = mineSweeper = mineLayer = minesToLay = 0;
  zozazudidCarrier = 0;
  seats = 0;
  for (BaseObjectWatcher& passenger : passengers)
    passenger.free();
  for (Pilot*& seat : seatSlots)
    seat = nullptr;
  numSeatSlots = 0;
  onMineCell = 0;
  mineLayTimer = 0.0f;
  statusWindowOpen = 0;
  turretYaw = 0.0f;
  movable = 1;
  weaponsReady = 1;
  sweepTimer = -1.0f;
  lastMineRow = lastMineCol = -1;
  return 0;
}

int32_t GroundVehicle::init(ObjectType* newType) {
  // This has to come first, because it allocates the location records that the loop below writes
  // to. Naming the class keeps an override further down from being called instead.
  int32_t result = GroundVehicle::init();
  if (result != 0)
    return result;
  type = newType;
  auto* vehicle = dynamic_cast<GroundVehicleType*>(newType);
  if (vehicle == nullptr)
    return groundVehicleNoDynamics;
  collisionFlag = 1;
  for (int32_t i = 0; i < groundVehicleLocations; ++i) {
    // The vehicle starts with its structure at the maximum. Armour is not set here.
    bodyLocations[i].maxInternalStructure = vehicle->internalStructure[i];
    bodyLocations[i].curInternalStructure = vehicle->internalStructure[i];
    bodyLocations[i].damageState = 0;
  }
  chassis = vehicle->chassis;
  tonnageClass = vehicle->tonnageClass;
  alignment = vehicle->Alignment;
  crashAvoidSelf = vehicle->crashAvoidSelf;
  crashAvoidPath = vehicle->crashAvoidPath;
  crashBlockSelf = vehicle->crashBlockSelf;
  crashBlockPath = vehicle->crashBlockPath;
  crashYieldTime = vehicle->crashYieldTime;
  salvageVehicle = vehicle->salvageVehicle;
  // Both roles follow from amounts: any nonzero number of refit points makes a refit vehicle, and
  // a vehicle with at least one mine to lay is a mine layer.
  refitVehicle = vehicle->refitPoints != 0 ? 1 : 0;
  mineSweeper = vehicle->mineSweeper;
  minesToLay = vehicle->minesToLay;
  mineLayer = minesToLay > 0 ? 1 : 0;
  seats = vehicle->seats;
  zozazudidCarrier = vehicle->zozazudidCarrier;

  if (vehicle->dynamicsType == nullptr ||
      (dynamics = vehicle->dynamicsType->createInstance()) == nullptr)
    return groundVehicleNoDynamics;
  dynamics->init(vehicle->dynamicsType, this);

  const auto appearanceId = static_cast<uint32_t>(newType->Appearance);
  AppearanceType* look = appearanceTypeList.getAppearance(appearanceId, 0);
  if (look == nullptr)
    return groundVehicleNoAppearanceType;
  const uint32_t kind = appearanceKindOf(appearanceId);
  if (kind == vehicleSpriteKind || kind == popUpSpriteKind) {
    Appearance* sprite = nullptr;
    if (kind == vehicleSpriteKind)
      sprite = new GVAppearance;
    else
      sprite = new PUAppearance;
    if (sprite == nullptr) {
      appearanceTypeList.removeAppearance(look);
      return groundVehicleNoSprite;
    }
    // The vehicle holds the sprite before the sprite is initialised, so a sprite whose init fails
    // is still attached when the code is returned.
    appearance = sprite;
    // A pop-up sprite starts with its weapons not ready, which overrides the 1 set by the plain
    // init.
    turretAppearance = weaponsReady = kind == vehicleSpriteKind ? 1 : 0;
    if ((result = sprite->init(look, this)) != 0)
      return result;
  } else {
    // Another kind of appearance: the vehicle goes without a sprite.
    appearanceTypeList.removeAppearance(look);
  }
  // The first frame reveals the surroundings.
  revealDistance = 1000.0f;
  objectClass = GroundVehicleClass;
  return 0;
}

void GroundVehicle::destroy() {
  // The smoke belongs to no list: it goes with its vehicle.
  dropSmoke();
  if (crewName != nullptr) {
    // The name is freed and then cleared, because destroy can run twice: once when called directly
    // and again from the destructor.
    systemFree(crewName);
    crewName = nullptr;
  }
  if (statusWindowOpen != 0) {
    closeStatusWindow();
    statusWindowOpen = 0;
  }
  // The base class goes last, after this class has released what it added.
  Mover::destroy();
}

int32_t GroundVehicle::setControl(uint32_t controlKind, uint32_t dataKind, int32_t) {
  // Both kinds are checked before anything is made, so a refused call leaves the present control
  // and data in place.
  if (controlKind < 1 || controlKind > 3)
    return groundVehicleBadControlKind;
  if (dataKind != 2 && dataKind != UINT32_MAX)
    return groundVehicleBadControlData;
  Control* made = nullptr;
  switch (controlKind) {
  case 1:
    made = new PlayerControl;
    break;
  case 2:
    made = new GroundVehicleAIControl;
    break;
  default:
    made = new GroundVehicleNetControl;
    break;
  }
  if (made == nullptr)
    return groundVehicleNoControl;
  auto* data = new GroundVehicleControlData;
  if (data == nullptr) {
    delete made;
    return groundVehicleNoControlData;
  }
  made->init(this, 0);
  made->controlData = data;
  // The old pair goes only after the new one is complete. The new pair stays installed even when
  // the data's own init below returns an error.
  delete control;
  delete controlData;
  control = made;
  controlData = data;
  return data->init(0);
}

DynamicsType* GroundVehicle::getDynamicsType() {
  GroundVehicleType* vehicle = vehicleType();
  return vehicle != nullptr ? vehicle->dynamicsType : nullptr;
}

GroundVehicleType* GroundVehicle::vehicleType() const {
  return dynamic_cast<GroundVehicleType*>(type);
}

const char* GroundVehicle::getIfaceName() { return ifaceName != nullptr ? ifaceName : ""; }

int32_t GroundVehicle::getThrottle() {
  auto* data = dynamic_cast<GroundVehicleControlData*>(controlData);
  // The cast also gives null for control data of another class, which then reads as throttle 0.
  return data != nullptr ? data->throttle : 0;
}

float GroundVehicle::refitPointsLeft() const {
  if (refitVehicle == 0 || armorLocations == nullptr)
    return 0.0f;
  return armorLocations[vehicleTurret].armor;
}

float GroundVehicle::getFullRefitPoints() const {
  if (refitVehicle == 0 || armorLocations == nullptr)
    return 0.0f;
  return armorLocations[vehicleTurret].maxArmor;
}

int32_t GroundVehicle::burnRefitPointsIfLeft(float amount) {
  // An amount equal to what is left is allowed: with 5 points left, burning 5 leaves 0, while
  // asking for 6 returns 0 and leaves the 5 untouched.
  if (refitVehicle == 0 || armorLocations == nullptr ||
      armorLocations[vehicleTurret].armor < amount)
    return 0;
  armorLocations[vehicleTurret].armor -= amount;
  return 1;
}

int32_t GroundVehicle::isCaptureable() {
  // A salvage vehicle can be captured even without the scenario's flag, but neither sort once it
  // is captured or destroyed.
  return (captureable != 0 || salvageVehicle != 0) && isCaptured() == 0 && status != moverDestroyed
             ? 1
             : 0;
}
