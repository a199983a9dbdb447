/*
 * Loads the data shared by machines of one type: structure limits, debris pieces, dynamics, crash
 * settings and the hot spot tables of its sprites. The plain init sets defaults and must come
 * first, since the loading init tests the name and dynamics pointers before replacing them;
 * destroy releases what was loaded. The loading init reads the unit file block by block and hands
 * over to loadHotSpots, which opens four companion files and keeps their packets as raw
 * little-endian bytes. hotSpotOffset and jumpOffset decode positions from those bytes on request,
 * and BattleVorn's profile reader checks its hot spot numbers against the counts kept here.
 */
#include "units/BattleVornType.h"
#include "units/UnitFiles.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/File.h"
#include "core/Heaps.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "platform/ByteOrder.h"
#include "render/RenderFolders.h"
#include "units/BattleVorn.h"
#include "units/VornDynamics.h"
#include "units/VornRules.h"

namespace {

// The bits are assembled as an integer first, so the result does not depend on the host's byte
// order or on the alignment of the bytes. The bytes 00 00 80 3F give 0x3F800000, which is 1.0.
float readFloatLE(const uint8_t* bytes) {
  const uint32_t bits = readLE32(bytes);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int32_t readLongLE(const uint8_t* bytes) { return static_cast<int32_t>(readLE32(bytes)); }

// A packet read whole into a buffer; false when it cannot be read.
bool readWholePacket(PacketFile& file, int32_t index, std::vector<uint8_t>& buffer) {
  if (file.seekPacket(index) != 0)
    return false;
  const int32_t size = file.getPacketSize();
  if (size < 0)
    return false;
  buffer.assign(static_cast<size_t>(size), 0);
  // An empty packet counts as read, with an empty buffer. Otherwise the full size must arrive; a
  // short read is a failure, and the buffer contents must then not be used.
  return size == 0 || file.readPacket(index, buffer.data()) == size;
}

} // namespace

// Pointers are overwritten here without being freed, so this belongs on a new object or after
// destroy, not on a loaded type.
void BattleVornType::init() {
  name = nullptr;
  chassis = 0;
  tonnageClass = explosionRadius = explosionDamage = 0.0f;
  endoSteel = 0;
  internalStructureTonnage = 0.0f;
  std::memset(maxInternalStructure, 0, sizeof maxInternalStructure);
  // UINT32_MAX stands for no piece until the Debris block supplies the real numbers.
  rightArmPiece = leftArmPiece = destroyedPiece = UINT32_MAX;
  dynamicsType = nullptr;
  crashAvoidSelf = DefaultVornCrashAvoidSelf;
  crashAvoidPath = DefaultVornCrashAvoidPath;
  crashBlockSelf = DefaultVornCrashBlockSelf;
  crashBlockPath = DefaultVornCrashBlockPath;
  crashYieldTime = DefaultVornCrashYieldTime;
  footprintType = 0;
  numHotSpotPackets = numWeapons = numOthers = 0;
  weaponHotSpots.clear();
  hotSpotRecords.clear();
  gestures.clear();
  jumpData.clear();
}

// The owned pointers are cleared after release, so a repeated call does not free them twice. The
// base class is torn down last.
void BattleVornType::destroy() {
  if (name != nullptr) {
    systemFree(name);
    name = nullptr;
  }
  if (dynamicsType != nullptr) {
    dynamicsType->destroy();
    delete dynamicsType;
    dynamicsType = nullptr;
  }
  weaponHotSpots.clear();
  hotSpotRecords.clear();
  gestures.clear();
  jumpData.clear();
  ObjectType::destroy();
}

int32_t BattleVornType::init(File* package, uint32_t size) {
  // The file is opened with a signed length, so a size above INT32_MAX would turn negative in the
  // cast below.
  if (size > static_cast<uint32_t>(INT32_MAX))
    return -1;
  VarEzaFile file;
  int32_t result = file.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  if ((result = readFileType(&file, "VornType")) != 0)
    return result;
  char text[128];

  uint32_t id = 0;
  uint8_t side = 0;
  uint8_t light = 0;
  if ((result = file.seekBlock("General")) != 0 || (result = file.readIdULong("ID", id)) != 0 ||
      (result = file.readIdUChar("Type", side)) != 0 ||
      (result = file.readIdString("Name", text, sizeof text)) != 0)
    return result;
  // The text has been read by now, so the old name is given up only once a new one is at hand. If
  // the copy fails, name is null rather than pointing at freed memory.
  if (name != nullptr)
    systemFree(name);
  if ((name = systemCopyText(text)) == nullptr)
    return vornNoHotSpotMemory;
  if ((result = file.readIdUChar("Chassis", chassis)) != 0 ||
      (result = file.readIdFloat("TonnageClass", tonnageClass)) != 0)
    return result;
  // Both explosion values are optional and reset first, so a type loaded again does not keep the
  // earlier ones.
  explosionRadius = explosionDamage = 0.0f;
  readOptional(&file, "ExplosionRadius", explosionRadius);
  readOptional(&file, "ExplosionDamage", explosionDamage);
  if ((result = file.readIdUChar("LightStructure", light)) != 0 ||
      (result = file.readIdFloat("InternalStructureTonnage", internalStructureTonnage)) != 0)
    return result;
  endoSteel = light;
  // The alignment is a signed side code: the second side is -1.
  const int32_t alignment = side == 0 ? 1 : -1;

  if ((result = file.seekBlock("InternalStructure")) != 0)
    return result;
  // Structure limits are looked up by location name, so the name table and maxInternalStructure
  // must share one order.
  for (int32_t i = 0; i < vornBodyLocations; ++i)
    if ((result = file.readIdUChar(vornLocationNames[i], maxInternalStructure[i])) != 0)
      return result;

  if ((result = file.seekBlock("Debris")) != 0 ||
      (result = file.readIdULong("RightArmPiece", rightArmPiece)) != 0 ||
      (result = file.readIdULong("LeftArmPiece", leftArmPiece)) != 0 ||
      (result = file.readIdULong("DestroyedPiece", destroyedPiece)) != 0)
    return result;

  uint32_t dynamicsKind = 0;
  if ((result = file.seekBlock("Dynamics")) != 0 ||
      (result = file.readIdULong("Type", dynamicsKind)) != 0)
    return result;
  // Kind 1 is the only one accepted, because VornDynamicsType is the only class created here.
  if (dynamicsKind != 1)
    return vornBadDynamicsType;
  if (dynamicsType == nullptr && (dynamicsType = new VornDynamicsType) == nullptr)
    return vornNoDynamicsType;
  // The dynamics object reads on from the same file, so the Dynamics block must still be the
  // current one at this call.
  if ((result = dynamicsType->init(&file)) != 0)
    return result;

  // The block and each entry in it are optional; whatever is absent keeps the defaults set by the
  // plain init.
  if (file.seekBlock("MovementSystem") == 0) {
    readOptional(&file, "CrashAvoidSelf", crashAvoidSelf);
    readOptional(&file, "CrashAvoidPath", crashAvoidPath);
    readOptional(&file, "CrashBlockSelf", crashBlockSelf);
    readOptional(&file, "CrashBlockPath", crashBlockPath);
    readOptional(&file, "CrashYieldTime", crashYieldTime);
  }

  if ((result = loadHotSpots(&file)) != 0 || (result = ObjectType::init(&file)) != 0)
    return result;
  // Stored after the base class has read its own part, so nothing it sets can replace this value.
  // Side 0 becomes 1 and any other side becomes -1.
  Alignment = alignment;
  return 0;
}

// All four companion files must open, even though the record table and the outlines inside them
// may be absent.
int32_t BattleVornType::loadHotSpots(VarEzaFile* file) {
  char baseName[80];
  int32_t result = 0;
  if ((result = file->seekBlock("HotSpots")) != 0 ||
      (result = file->readIdString("HotSpotFileName", baseName, sizeof baseName)) != 0 ||
      (result = file->readIdLong("FootprintType", footprintType)) != 0)
    return result;

  // The sprite folder ("data\\sprites\\" unless configured otherwise).
  const std::string base = spriteFolder + baseName;
  PacketFile hotSpotFile;
  PacketFile outlineFile;
  VarEzaFile infoFile;
  File jumpFile;
  if ((result = hotSpotFile.open((base + ".hsp").c_str())) != 0 ||
      (result = outlineFile.open((base + ".out").c_str())) != 0 ||
      (result = infoFile.open((base + ".inf").c_str())) != 0 ||
      (result = jumpFile.open((base + ".jmp").c_str())) != 0)
    return result;

  if ((result = infoFile.seekBlock("Info")) != 0 ||
      (result = infoFile.readIdULong("numHotSpotPackets", numHotSpotPackets)) != 0 ||
      (result = infoFile.readIdULong("numWeapons", numWeapons)) != 0 ||
      (result = infoFile.readIdULong("numOthers", numOthers)) != 0)
    return result;
  // Every gesture needs its packet, so the count is bounded by the file (and the record table
  // of count x 32 bytes cannot overflow); weapon and other hot spots fit the record fields.
  if (numHotSpotPackets > static_cast<uint32_t>(hotSpotFile.getNumPackets()))
    return vornMissingHotSpotPacket;
  if (numWeapons > static_cast<uint32_t>(maxVornWeapons) || numOthers > 255)
    return vornBadHotSpotIndex;

  weaponHotSpots.assign(numWeapons, 0);
  for (uint32_t i = 0; i < numWeapons; ++i) {
    char key[32];
    // The weapon entries come from the unit file, whose current block is still HotSpots; the seek
    // in between moved only infoFile. Each of the numWeapons entries is required.
    std::snprintf(key, sizeof key, "weapon%u", i);
    uint32_t mount = 0;
    if ((result = file->readIdULong(key, mount)) != 0)
      return result;
    weaponHotSpots[i] = static_cast<int32_t>(mount);
  }

  // Records start out zeroed and stay so when the file has no record table.
  hotSpotRecords.assign(numHotSpotPackets, VornHotSpotRecord{});
  // The table sits in the packet right after the gestures: with 40 gestures, packets 0 to 39 are
  // theirs and packet 40 is the table, which must be exactly 40 x 32 = 1280 bytes.
  const int32_t tableIndex = static_cast<int32_t>(numHotSpotPackets);
  if (tableIndex < hotSpotFile.getNumPackets()) {
    std::vector<uint8_t> table;
    if (!readWholePacket(hotSpotFile, tableIndex, table))
      return vornBadHotSpotRecords;
    if (table.size() != static_cast<size_t>(numHotSpotPackets) * vornHotSpotRecordSize)
      return vornBadHotSpotRecords;
    for (uint32_t i = 0; i < numHotSpotPackets; ++i) {
      const uint8_t* bytes = table.data() + static_cast<size_t>(i) * vornHotSpotRecordSize;
      VornHotSpotRecord& record = hotSpotRecords[i];
      record.frameCount = readLongLE(bytes);
      record.framesPerHotSpot = readLongLE(bytes + 4);
      for (int32_t foot = 0; foot < 2; ++foot) {
        // A record is two 4-byte counts followed by 12 bytes per foot, so the feet start at bytes
        // 8 and 20 and the record ends at 32.
        const uint8_t* fall = bytes + 8 + foot * 12;
        record.footFrame[foot] = readLongLE(fall);
        record.footX[foot] = readFloatLE(fall + 4);
        record.footY[foot] = readFloatLE(fall + 8);
      }
    }
  }

  gestures.assign(numHotSpotPackets, VornGestureHotSpots{});
  for (uint32_t i = 0; i < numHotSpotPackets; ++i) {
    char block[32];
    std::snprintf(block, sizeof block, "Gesture%u", i);
    // The vector already has its full size, so this reference stays valid throughout the pass.
    VornGestureHotSpots& gesture = gestures[i];
    if ((result = infoFile.seekBlock(block)) != 0 ||
        (result = infoFile.readIdULong("numFramesPerHotSpot", gesture.framesPerHotSpot)) != 0)
      return result;
    if (!readWholePacket(hotSpotFile, static_cast<int32_t>(i), gesture.hotSpots))
      return vornMissingHotSpotPacket;
    // Outlines are optional: a missing packet leaves the outline empty, and one that fails to read
    // is cleared so that no partial data remains. A missing hot spot packet, by contrast, ends the
    // load.
    if (static_cast<int32_t>(i) < outlineFile.getNumPackets() &&
        !readWholePacket(outlineFile, static_cast<int32_t>(i), gesture.outline))
      gesture.outline.clear();
  }

  const int32_t jumpSize = jumpFile.getLength();
  if (jumpSize < 0)
    return vornNoHotSpotMemory;
  // The jump file is kept whole and undecoded; an empty file is accepted and simply gives
  // jumpOffset no entries.
  jumpData.assign(static_cast<size_t>(jumpSize), 0);
  if (jumpSize > 0 && jumpFile.read(jumpData.data(), jumpSize) != jumpSize)
    return vornNoHotSpotMemory;
  return 0;
}

bool BattleVornType::hotSpotOffset(int32_t gesture, uint32_t hotSpot, int32_t frame,
                                   float offset[3]) const {
  if (gesture < 0 || static_cast<size_t>(gesture) >= gestures.size() || frame < 0)
    return false;
  const VornGestureHotSpots& data = gestures[static_cast<size_t>(gesture)];
  // Positions are grouped by hot spot, with one entry per frame. With 10 frames per hot spot, hot
  // spot 2 at frame 3 is entry 23.
  const uint64_t entry =
      static_cast<uint64_t>(data.framesPerHotSpot) * hotSpot + static_cast<uint64_t>(frame);
  // An entry is three 4-byte floats, so entry 23 covers bytes 276 to 287 and needs a packet of at
  // least 288 bytes. On false, offset is left untouched.
  if ((entry + 1) * 12 > data.hotSpots.size())
    return false;
  for (int32_t axis = 0; axis < 3; ++axis)
    offset[axis] = readFloatLE(data.hotSpots.data() + entry * 12 + axis * 4);
  return true;
}

bool BattleVornType::jumpOffset(int32_t entry, float offset[3]) const {
  // Same 12-byte layout, but with a single running index: entry 4 starts at byte 48 and needs 60
  // bytes of data.
  if (entry < 0 || (static_cast<size_t>(entry) + 1) * 12 > jumpData.size())
    return false;
  for (int32_t axis = 0; axis < 3; ++axis)
    offset[axis] = readFloatLE(jumpData.data() + static_cast<size_t>(entry) * 12 + axis * 4);
  return true;
}

// What an individual machine carries is not set from this type's file; BattleVorn::init reads that
// from a profile.
BaseObject* BattleVornType::createInstance() { return makeInstance<BattleVorn>(); }
