// The smoke type: its "SmokeData" block, the checks that keep a puff from meeting values or a
// shape it cannot use, and the puff shape held in the smoke manager's sphere heap.

#include "world/SmokeType.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/File.h"
#include "core/FullPathFileName.h"
#include "core/VarEzaFile.h"
#include "draw/ShapeTable.h"
#include "render/RenderFolders.h"
#include "world/EffectObjectTypes.h"
#include "world/Smoke.h"
#include "world/SmokeManager.h"
#include "world/WorldState.h"

namespace {

// Every frame of the table can be found: a puff may show any of them.
bool framesReadable(const uint8_t* table, size_t length, int32_t frames) {
  for (int32_t n = 0; n < frames; ++n) {
    ShapeRef ref;
    if (!findShape(table, length, n, ref))
      return false;
  }
  return true;
}

} // namespace

ObjectType* makeSmokeType() { return new SmokeType; }

int32_t SmokeType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t SmokeType::readBlocks(VarEzaFile* file) {
  SmokeType::destroy();
  int32_t result = file->seekBlock("SmokeData");
  if (result != 0)
    return result;
  if ((result = file->readIdFloat("zVelocity", zVelocity)) != 0 ||
      (result = file->readIdLong("Duration", Duration)) != 0 ||
      (result = file->readIdFloat("SmokePerSecond", SmokePerSecond)) != 0 ||
      (result = file->readIdULong("MaxSmokeSpheres", MaxSmokeSpheres)) != 0 ||
      (result = file->readIdFloat("SlowDownPercent", SlowDownPercent)) != 0 ||
      (result = file->readIdFloat("randomVelX", randomVel[0])) != 0 ||
      (result = file->readIdFloat("randomVelY", randomVel[1])) != 0 ||
      (result = file->readIdFloat("randomVelZ", randomVel[2])) != 0 ||
      (result = file->readIdFloat("randomPosX", randomPos[0])) != 0 ||
      (result = file->readIdFloat("randomPosY", randomPos[1])) != 0 ||
      (result = file->readIdFloat("randomPosZ", randomPos[2])) != 0)
    return result;
  if (file->readIdFloat("FrameRate", FrameRate) != 0)
    FrameRate = 15.0f;
  // A type that says whether it rotates must say in how many runs; one that does not say may
  // still give a count (it then only has to be sensible).
  HasRotation = 0;
  NumRotations = 1;
  if (file->readIdBoolean("HasRotation", HasRotation) == 0) {
    if ((result = file->readIdLong("NumRotations", NumRotations)) != 0)
      return result;
  } else if (file->readIdLong("NumRotations", NumRotations) != 0) {
    NumRotations = 1;
  }
  if ((result = file->readIdString("SmokeShape", SmokeShape, sizeof SmokeShape)) != 0)
    return result;
  const float values[] = {zVelocity,    SlowDownPercent, randomVel[0], randomVel[1], randomVel[2],
                          randomPos[0], randomPos[1],    randomPos[2], FrameRate};
  for (const float value : values)
    if (!std::isfinite(value))
      return smokeTypeBadValue;
  if (!(SmokePerSecond > 0.0f))
    return smokeTypeBadRate;
  if (!std::isfinite(SmokePerSecond))
    return smokeTypeBadValue;
  if (NumRotations < 1)
    return smokeTypeBadRotations;
  zVelocity *= worldUnitsPerMeter;
  if ((result = ObjectType::init(file)) != 0)
    return result;
  return readShape();
}

int32_t SmokeType::readShape() {
  // Without a manager no emitter can exist: nothing will draw the shape.
  if (smokeManager == nullptr || smokeManager->generation == 0)
    return 0;
  FullPathFileName path;
  if (path.init(spriteFolder.c_str(), SmokeShape, ".shp") != 0)
    return smokeTypeBadShape;
  File file;
  int32_t result = file.open(path);
  if (result != 0)
    return result;
  const int32_t length = file.getLength();
  if (length <= 0 || static_cast<uint64_t>(length) > maxSmokeHeapBytes) {
    std::fprintf(stderr, " BAD VFX Shape (smoke %s: %d bytes)\n", SmokeShape, length);
    return smokeTypeBadShape;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  if (file.read(bytes.data(), length) != length)
    return smokeTypeBadShape;
  const int32_t frames = shapeTableCount(bytes.data(), bytes.size());
  // Every run needs a frame of its own.
  const int32_t runs = HasRotation != 0 ? NumRotations : 1;
  if (!shapeTableHasVersion(bytes.data(), bytes.size()) || frames < runs ||
      !framesReadable(bytes.data(), bytes.size(), frames)) {
    std::fprintf(stderr, " BAD VFX Shape (smoke %s)\n", SmokeShape);
    return smokeTypeBadShape;
  }
  shapeFrames = frames;
  // No room in the heap: the puffs go undrawn, as without a manager.
  uint8_t* memory = smokeManager->takeShapeMemory(static_cast<uint32_t>(length));
  if (memory == nullptr)
    return 0;
  std::copy(bytes.begin(), bytes.end(), memory);
  shape = memory;
  shapeLength = static_cast<uint32_t>(length);
  shapeGeneration = smokeManager->generation;
  return 0;
}

const uint8_t* SmokeType::puffShape() const {
  return shape != nullptr && smokeHeapsOf(shapeGeneration) ? shape : nullptr;
}

void SmokeType::destroy() {
  if (shape != nullptr && smokeHeapsOf(shapeGeneration))
    smokeManager->freeShapeMemory(shape);
  shape = nullptr;
  shapeLength = 0;
  shapeGeneration = 0;
}

BaseObject* SmokeType::createInstance() { return makeInstance<Smoke>(); }
