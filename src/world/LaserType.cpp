/*
 * Loads an energy weapon's type from its text and keeps the variable-sized parts, the shape image
 * and three stage arrays, in the shared type heap. init reads the fixed keys first, because
 * readStages sizes its arrays from NumStages, then the optional shape, the stages and the base
 * type's block. A loaded shape is what makes isPBC true, and with it Laser's choice between beam
 * and effect. After a failure the blocks already allocated stay in their fields until destroy
 * releases them.
 */
#include "world/LaserType.h"

#include <cstdio>

#include "core/File.h"
#include "core/FullPathFileName.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"
#include "world/Laser.h"
#include "world/ObjectTypeManager.h"

namespace {

// Null stands for a missing heap, one not initialised, or a request of 0 bytes, so callers need a
// single test.
void* typeHeapAlloc(uint32_t bytes) {
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  if (heap == nullptr || !heap->isInitialised() || bytes == 0)
    return nullptr;
  return heap->malloc(bytes);
}

// The block goes back only to a heap that owns it. The pointer is taken by reference and nulled
// either way, so destroy can run twice, as it does when the destructor follows an explicit call.
template <typename T> void typeHeapFree(T*& block) {
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  if (block != nullptr && heap != nullptr && heap->owns(block))
    heap->free(block);
  block = nullptr;
}

int32_t readULong(VarEzaFile& text, const char* key, uint32_t& value) {
  return text.readIdULong(key, value);
}

} // namespace

int32_t LaserType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  if ((result = text.seekBlock("LaserData")) != 0 ||
      (result = text.readIdUChar("PixelWidth", PixelWidth)) != 0 ||
      (result = text.readIdUChar("NumStages", NumStages)) != 0 ||
      (result = readULong(text, "DmgLevel", DmgLevel)) != 0 ||
      (result = readULong(text, "SoundEffectId", SoundEffectId)) != 0 ||
      (result = readULong(text, "LaserHitEffect", LaserHitEffect)) != 0 ||
      (result = readULong(text, "LaserMissEffect", LaserMissEffect)) != 0)
    return result;
  if ((result = readShape(text)) != 0 || (result = readStages(text)) != 0)
    return result;
  if ((result = ObjectType::init(&text)) != 0)
    return result;
  // Both far-end effects are loaded along with the laser type. The results are not checked, so a
  // failed load does not fail the laser.
  if (objectTypeManager != nullptr) {
    objectTypeManager->load(static_cast<int32_t>(LaserHitEffect), 1);
    objectTypeManager->load(static_cast<int32_t>(LaserMissEffect), 1);
  }
  return 0;
}

int32_t LaserType::readShape(VarEzaFile& text) {
  char name[80] = {};
  // A missing or empty name is no error: shape stays null and the PBCData block is never looked
  // for.
  if (text.seekBlock("LaserData") != 0 ||
      text.readIdString("LaserEffectShape", name, sizeof(name)) != 0 || name[0] == '\0')
    return 0; // a plain beam
  FullPathFileName path;
  if (path.init(spriteFolder.c_str(), name, ".shp") != 0)
    return laserTypeNoMemory;
  File file;
  int32_t result = file.open(path);
  if (result != 0)
    return result;
  const int32_t length = file.getLength();
  if (length <= 0)
    return laserTypeEmptyShape;
  // From here on isPBC is true, even if a later read fails.
  shape = static_cast<uint8_t*>(typeHeapAlloc(static_cast<uint32_t>(length)));
  if (shape == nullptr)
    return laserTypeNoMemory;
  shapeLength = static_cast<uint32_t>(length);
  if (file.read(shape, length) != length)
    return laserTypeEmptyShape;
  file.close();
  if ((result = text.seekBlock("PBCData")) != 0 ||
      (result = readULong(text, "numPBCFrames", numPBCFrames)) != 0 ||
      (result = readULong(text, "tPBC", tPBC)) != 0 ||
      (result = readULong(text, "lPBC", lPBC)) != 0 ||
      (result = readULong(text, "bPBC", bPBC)) != 0 ||
      (result = readULong(text, "rPBC", rPBC)) != 0 ||
      (result = readULong(text, "hitPBC", hitPBC)) != 0 ||
      (result = text.readIdFloat("lengthPBC", lengthPBC)) != 0 ||
      (result = text.readIdFloat("animPBC", animPBC)) != 0)
    return result;
  // An effect of no frames never reaches its end; a frame must be a real rectangle that the
  // shared buffer (fixed at the first drawing) can hold.
  if (numPBCFrames == 0)
    return laserTypeNoFrames;
  if (rPBC < lPBC || bPBC < tPBC)
    return laserTypeBadFrame;
  // Edges are inclusive, so 0 to 255 both ways is 256 x 256 = 65536 pixels and just fits. The sum
  // is done in 64 bits because 65536 x 65536 would wrap to 0 in 32.
  const uint64_t pixels =
      (static_cast<uint64_t>(rPBC) - lPBC + 1) * (static_cast<uint64_t>(bPBC) - tPBC + 1);
  if (pixels > laserEffectBufferSize)
    return laserTypeBadFrame;
  return 0;
}

int32_t LaserType::readStages(VarEzaFile& text) {
  // With NumStages 2 the four entries are read from FLaser0, FLaser1, ELaser0 and ELaser1, the
  // order Laser::loadStage indexes by. All of these blocks are required.
  const uint32_t count = 2u * NumStages;
  // The heap is required even for a type with no stages, which would otherwise allocate nothing
  // here.
  if (ObjectTypeManager::objectTypeCache == nullptr)
    return laserTypeNoMemory;
  if (count != 0) {
    stageDuration = static_cast<float*>(typeHeapAlloc(count * sizeof(float)));
    stageCool = static_cast<uint8_t*>(typeHeapAlloc(count));
    stageHot = static_cast<uint8_t*>(typeHeapAlloc(count));
    if (stageDuration == nullptr || stageCool == nullptr || stageHot == nullptr)
      return laserTypeNoMemory;
  }
  for (uint32_t entry = 0; entry < count; ++entry) {
    char block[16];
    // NumStages is a byte, so the longest name, such as FLaser254, takes 10 of the 16 bytes with
    // its terminator.
    std::snprintf(block, sizeof(block), entry < NumStages ? "FLaser%u" : "ELaser%u",
                  entry < NumStages ? entry : entry - NumStages);
    int32_t result = 0;
    if ((result = text.seekBlock(block)) != 0 ||
        (result = text.readIdFloat("StageDuration", stageDuration[entry])) != 0 ||
        (result = text.readIdUChar("StageCool", stageCool[entry])) != 0 ||
        (result = text.readIdUChar("StageHot", stageHot[entry])) != 0)
      return result;
  }
  return 0;
}

void LaserType::destroy() {
  typeHeapFree(stageDuration);
  typeHeapFree(stageCool);
  typeHeapFree(stageHot);
  // Nulling the shape also turns isPBC false, so the length is cleared along with it.
  typeHeapFree(shape);
  shapeLength = 0;
}

BaseObject* LaserType::createInstance() { return makeInstance<Laser>(); }
