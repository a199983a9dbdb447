// Reading an infantry type packet and looking up its gestures' pictures.

#include <cmath>
#include <cstring>
#include <string>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/Camera.h"
#include "render/SpriteManager.h"
#include "render/TypeShapeTable.h"
#include "render/UnitFacing.h"
#include "render/ZozazudidActor.h"

namespace {

// More gestures than this cannot come from a type text of a packet's size.
constexpr uint32_t gestureLimit = 1u << 16;

} // namespace

// A failure part way leaves the gesture table in place for destroy() to free.
int32_t ZozazudidTree::init(PacketFile* file, int32_t packetSize, int32_t newKeep) {
  keep = newKeep;
  if (int32_t result = loadIniFile(file, packetSize); result != 0)
    return result;
  shapeCount = typeShapeCount(this);
  shapes = takeShapeTable(shapeCount);
  return shapes != nullptr ? 0 : infantryNoTable;
}

int32_t ZozazudidTree::loadIniFile(PacketFile* file, int32_t packetSize) {
  VarEzaFile text;
  int32_t result = text.open(file, packetSize);
  if (result != 0)
    return result;
  if (spriteManager == nullptr)
    return infantryNoSpecial;
  uint32_t count = 0;
  // The chain stops at the first failing read and returns its code.
  if ((result = text.seekBlock("SpecialInfo")) != 0 ||
      (result = text.readIdFloat("jumpMaxDistance", jumpMaxDistance)) != 0 ||
      (result = text.seekBlock("Gestures")) != 0 ||
      (result = text.readIdULong("NumGestures", count)) != 0)
    return result;
  // The limit also keeps the 32-bit byte count below from overflowing.
  if (count > gestureLimit)
    return infantryNoTable;
  // A type with no gestures still gets room for one record, so the request is never for 0 bytes
  // and null can only mean failure.
  const uint32_t bytes = (count > 0 ? count : 1) * static_cast<uint32_t>(sizeof(UnitStateRecord));
  gestures = static_cast<UnitStateRecord*>(spriteManager->mallocDataRAM(bytes));
  if (gestures == nullptr)
    return infantryNoTable;
  // If a later block fails to read, the records not yet reached have numFrames 0, which the
  // lookups treat as having no picture.
  std::memset(static_cast<void*>(gestures), 0, bytes);
  numGestures = static_cast<int32_t>(count);
  for (int32_t g = 0; g < numGestures; ++g) {
    // The blocks count from 0: with NumGestures 3 they are Gestures0 to Gestures2.
    const std::string block = "Gestures" + std::to_string(g);
    if ((result = text.seekBlock(block.c_str())) != 0 ||
        (result = unitlook::readState(text, gestures[g])) != 0 ||
        (result = text.readIdFloat("Velocity", gestures[g].velocity)) != 0)
      return result;
  }
  return 0;
}

ZozazudidTree::~ZozazudidTree() { ZozazudidTree::destroy(); }

// The table came from spriteManager's mallocDataRAM(), so it must go back through freeDataRAM()
// and not delete. Clearing the pointer lets the destructor run this again.
void ZozazudidTree::destroy() {
  releaseShapeTable(shapes, shapeCount);
  shapeCount = 0;
  if (spriteManager != nullptr && gestures != nullptr)
    spriteManager->freeDataRAM(gestures);
  gestures = nullptr;
  numGestures = 0;
  AppearanceType::destroy();
}

// Actors keep the picture pointer between draws, so each user showing this shape must drop it or
// its next bounds check would read a shape that is gone. The cast relies on only ZozazudidActor
// objects joining this type's user list.
void ZozazudidTree::removeShape(Shape* shape) {
  forgetShape(shapes, shapeCount, shape);
  for (UserNode* node = usersHead; node != nullptr; node = node->next)
    if (auto* user = static_cast<ZozazudidActor*>(node->user);
        user != nullptr && user->currentShape == shape)
      user->currentShape = nullptr;
}

const UnitStateRecord* ZozazudidTree::gesture(int32_t index) const {
  return gestures != nullptr && index >= 0 && index < numGestures ? &gestures[index] : nullptr;
}

// The angle is ignored: a gesture runs at one rate at every facing. A rate of -12 is given as 12,
// and an infinite or not-a-number rate as 0, which keeps the actors' time sums finite.
void ZozazudidTree::setGesture(int32_t index, float, float& frameRate) {
  const UnitStateRecord* record = gesture(index);
  frameRate = record != nullptr && record->numFrames != 0 && std::isfinite(record->frameRate)
                  ? std::fabs(record->frameRate)
                  : 0.0f;
}

Shape* ZozazudidTree::getGesture(int32_t index, float angle, float& frameRate, int32_t) {
  setGesture(index, angle, frameRate);
  const UnitStateRecord* record = gesture(index);
  if (record == nullptr || record->numFrames == 0)
    return nullptr;
  const bool half = eye != nullptr && eye->zoom == cameraZoomedOut;
  // Each facing has two neighbouring pictures, full size and then half size. With base 100,
  // rotation 3 and the camera zoomed out, the number is 100 + 2 * 3 + 1 = 107.
  const int64_t number = int64_t{record->basePacketNumber} +
                         2 * int64_t{rotationOfAngle(angle, record->rotations)} + (half ? 1 : 0);
  return unitlook::lookUpShape(this, shapes, shapeCount, number);
}
