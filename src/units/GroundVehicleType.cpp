/*
 * Builds the shared vehicle type from its packet and releases what it owns. The constructor first
 * puts in defaults, including the crash settings of the game-system rules; the packet read then
 * overrides them block by block and ends at the first error. The name and the dynamics type belong
 * to this object and are freed by destroy, which the destructor also calls. createInstance makes
 * the vehicles.
 */
#include "units/GroundVehicleType.h"
#include "units/UnitFiles.h"

#include <cstring>

#include "core/File.h"
#include "core/Heaps.h"
#include "core/VarEzaFile.h"
#include "units/GroundVehicle.h"
#include "units/GroundVehicleDynamics.h"
#include "units/GroundVehicleRules.h"
#include "units/VornRules.h"

// The order must match GroundVehicleLocation, since the index also selects the array entry. The
// names serve as keys within InternalStructure here and as block names in the vehicle profile.
const char* const groundVehicleLocationNames[groundVehicleLocations] = {"Front", "Left", "Right",
                                                                        "Rear", "Turret"};

namespace {

// An absent key clears the flag to 0 whatever it held before, whereas readOptional leaves the old
// value standing.
void readOptionalFlag(VarEzaFile* file, const char* key, int32_t& value) {
  int32_t read = 0;
  value = file->readIdBoolean(key, read) == 0 ? read : 0;
}

} // namespace

// Pointers are set to null without being freed, so on a type that has been loaded destroy must
// come first.
void GroundVehicleType::init() {
  id = 0;
  name = nullptr;
  chassis = 0;
  tonnageClass = 0.0f;
  std::memset(internalStructure, 0, sizeof internalStructure);
  dynamicsType = nullptr;
  crashAvoidSelf = DefaultGroundVehicleCrashAvoidSelf;
  crashAvoidPath = DefaultGroundVehicleCrashAvoidPath;
  crashBlockSelf = DefaultGroundVehicleCrashBlockSelf;
  crashBlockPath = DefaultGroundVehicleCrashBlockPath;
  crashYieldTime = DefaultGroundVehicleCrashYieldTime;
  explosionDamage = explosionRadius = 0.0f;
  salvageVehicle = refitPoints = mineSweeper = minesToLay = zozazudidCarrier = 0;
  seats = 0;
}

// Each pointer is cleared after its release, so a repeated call does not free it twice.
void GroundVehicleType::destroy() {
  if (name != nullptr) {
    systemFree(name);
    name = nullptr;
  }
  if (dynamicsType != nullptr) {
    dynamicsType->destroy();
    delete dynamicsType;
    dynamicsType = nullptr;
  }
  ObjectType::destroy();
}

int32_t GroundVehicleType::init(File* package, uint32_t size) {
  // The reader takes a signed length, and a larger size would turn negative in the cast below.
  if (size > static_cast<uint32_t>(INT32_MAX))
    return -1;
  VarEzaFile file;
  int32_t result = file.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  if ((result = readFileType(&file, "GroundVehicleType")) != 0)
    return result;

  int32_t alignment = 0;
  if ((result = readGeneral(&file)) != 0)
    return result;
  alignment = Alignment;

  if ((result = file.seekBlock("InternalStructure")) != 0)
    return result;
  for (int32_t i = 0; i < groundVehicleLocations; ++i)
    if ((result = file.readIdUChar(groundVehicleLocationNames[i], internalStructure[i])) != 0)
      return result;

  uint32_t dynamicsKind = 0;
  if ((result = file.seekBlock("Dynamics")) != 0 ||
      (result = file.readIdULong("Type", dynamicsKind)) != 0)
    return result;
  // Kind 2 is the only one accepted, and any other ends the read before a dynamics object is
  // created.
  if (dynamicsKind != 2)
    return groundVehicleBadDynamicsType;
  // An object from an earlier read is used again, so reading the packet twice does not leak one.
  if (dynamicsType == nullptr && (dynamicsType = new GroundVehicleDynamicsType) == nullptr)
    return groundVehicleNoDynamicsType;
  if ((result = dynamicsType->init(&file)) != 0)
    return result;

  // The settings come in layers: a key here beats the game-system default copied in by init(), and
  // a missing block or key leaves that default.
  if (file.seekBlock("MovementSystem") == 0) {
    readOptional(&file, "CrashAvoidSelf", crashAvoidSelf);
    readOptional(&file, "CrashAvoidPath", crashAvoidPath);
    readOptional(&file, "CrashBlockSelf", crashBlockSelf);
    readOptional(&file, "CrashBlockPath", crashBlockPath);
    readOptional(&file, "CrashYieldTime", crashYieldTime);
  }

  if ((result = ObjectType::init(&file)) != 0)
    return result;
  // The common block has its own "Alignment"; the vehicle's side is the one of "General".
  Alignment = alignment;
  return 0;
}

// Fills the type's own fields from General. Keys up to TonnageClass are required; the roles, seats
// and explosion that follow are optional and return to zero when absent.
int32_t GroundVehicleType::readGeneral(VarEzaFile* file) {
  char text[128];
  uint8_t side = 0;
  int32_t result = 0;
  if ((result = file->seekBlock("General")) != 0 || (result = file->readIdULong("ID", id)) != 0 ||
      (result = file->readIdUChar("Alignment", side)) != 0)
    return result;
  // File side 0 is the first side (1), side 1 the second (byte 255, a signed -1); no other.
  if (side > 1)
    return groundVehicleBadAlignment;
  Alignment = side == 0 ? 1 : -1;
  if ((result = file->readIdString("Name", text, sizeof text)) != 0)
    return result;
  // The old name goes before the new copy is made, so a failed copy leaves name null and not
  // dangling.
  if (name != nullptr)
    systemFree(name);
  if ((name = systemCopyText(text)) == nullptr)
    return groundVehicleNoName;
  if ((result = file->readIdUChar("Chassis", chassis)) != 0 ||
      (result = file->readIdFloat("TonnageClass", tonnageClass)) != 0)
    return result;

  readOptionalFlag(file, "SalvageVehicle", salvageVehicle);
  // Cleared first because readOptional does not touch the value when the key is missing; otherwise
  // a second read would keep the old points. The mines and explosion values below follow the same
  // pattern.
  refitPoints = 0;
  readOptional(file, "RefitPoints", refitPoints);
  readOptionalFlag(file, "MineSweeper", mineSweeper);
  minesToLay = 0;
  readOptional(file, "MinesToLay", minesToLay);
  readOptionalFlag(file, "ZozazudidCarrier", zozazudidCarrier);
  // Four seats pass the check below and five end the read.
  seats = 0;
  uint8_t seatCount = 0;
  if (file->readIdUChar("Seats", seatCount) == 0)
    seats = seatCount;
  // The vehicle keeps its carried pilots in four slots.
  if (seats > maxGroundVehicleSeats)
    return groundVehicleTooManySeats;
  explosionRadius = explosionDamage = 0.0f;
  readOptional(file, "ExplosionRadius", explosionRadius);
  readOptional(file, "ExplosionDamage", explosionDamage);
  return 0;
}

BaseObject* GroundVehicleType::createInstance() { return makeInstance<GroundVehicle>(); }
