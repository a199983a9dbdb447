/*
 * Reads the shared squad type from a package, owns its name and dynamics type, and makes squads
 * from it. The packet is checked for its file type first, then its general block and its dynamics
 * block are read, and the base type reads from the same file last. A failure returns at once, with
 * the fields read so far already changed.
 */
#include "units/ZozazudidType.h"
#include "units/UnitFiles.h"

#include "core/File.h"
#include "core/Heaps.h"
#include "core/VarEzaFile.h"
#include "units/Zozazudid.h"
#include "units/ZozazudidDynamics.h"

// Clears the pointers without freeing them, so it suits a new object or one that has been through
// destroy.
void ZozazudidType::init() {
  id = 0;
  name = nullptr;
  alignment = 0;
  maxHealth = 0;
  dynamicsType = nullptr;
  canJump = 1;
}

void ZozazudidType::destroy() {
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

int32_t ZozazudidType::init(File* package, uint32_t size) {
  // The file is opened with a signed size, so anything above INT32_MAX would turn negative in the
  // cast below.
  if (size > static_cast<uint32_t>(INT32_MAX))
    return -1;
  VarEzaFile file;
  int32_t result = file.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  if ((result = readFileType(&file, "ZozazudidType")) != 0)
    return result;
  char text[128];

  uint8_t side = 0;
  if ((result = file.seekBlock("General")) != 0 || (result = file.readIdULong("ID", id)) != 0)
    return result;
  int32_t jumps = 0;
  canJump = file.readIdBoolean("CanJump", jumps) == 0 ? jumps : 1;
  if ((result = file.readIdUChar("Type", side)) != 0)
    return result;
  // The side byte is stored signed: the second side's 255 is -1. No other side exists.
  if (side > 1)
    return zozazudidBadSide;
  if (file.readIdString("Name", text, sizeof text) != 0)
    text[0] = '\0';
  if (name != nullptr)
    systemFree(name);
  if ((name = systemCopyText(text)) == nullptr)
    return zozazudidNoNameMemory;
  if ((result = file.readIdUChar("MaxHealth", maxHealth)) != 0)
    return result;

  uint32_t dynamicsKind = 0;
  if ((result = file.seekBlock("Dynamics")) != 0 ||
      (result = file.readIdULong("Type", dynamicsKind)) != 0)
    return result;
  if (dynamicsKind != zozazudidDynamicsKind)
    return zozazudidBadDynamicsType;
  // A repeated read keeps the existing dynamics type and fills it again.
  if (dynamicsType == nullptr && (dynamicsType = new ZozazudidDynamicsType) == nullptr)
    return zozazudidNoDynamicsType;
  if ((result = dynamicsType->init(&file)) != 0 || (result = ObjectType::init(&file)) != 0)
    return result;
  // Set only once every read has succeeded: side 0 gives 1, side 1 gives -1.
  alignment = side == 0 ? 1 : -1;
  Alignment = alignment;
  return 0;
}

BaseObject* ZozazudidType::createInstance() { return makeInstance<Zozazudid>(); }
