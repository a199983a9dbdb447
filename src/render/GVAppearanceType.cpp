// Reading a vehicle's type packet and looking up its pictures.

#include <string>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/GVAppearance.h"
#include "render/SpriteManager.h"
#include "render/UnitFacing.h"

// The packet is read before the table is taken, because the shape count depends on the states it
// describes. A read error is passed on unchanged and no table is taken.
int32_t GVAppearanceType::init(PacketFile* file, int32_t packetSize, int32_t newKeep) {
  keep = newKeep;
  if (int32_t result = loadIniFile(file, packetSize); result != 0)
    return result;
  shapeCount = typeShapeCount(this);
  shapes = takeShapeTable(shapeCount);
  return shapes != nullptr ? 0 : vehicleNoTable;
}

int32_t GVAppearanceType::loadIniFile(PacketFile* file, int32_t packetSize) {
  VarEzaFile text;
  int32_t result = text.open(file, packetSize);
  if (result != 0)
    return result;
  uint8_t count = 0;
  // The chain stops at the first failure and returns its code; values read before it stay in the
  // type.
  if ((result = text.seekBlock("Main Info")) != 0 ||
      (result = text.readIdULong("NumParts", numParts)) != 0 ||
      (result = text.readIdFloat("TurretOffset", turretOffset)) != 0 ||
      (result = text.seekBlock("States")) != 0 ||
      (result = text.readIdUChar("NumStates", count)) != 0)
    return result;
  // A body and at most one turret: the appearance keeps two parts.
  if (count != 3 && count != 4)
    return vehicleBadCount;
  if (numParts != 1 && numParts != 2)
    return vehicleBadCount;
  extraState = count == 4 ? 1 : 0;
  // Blocks are named State0 up to State2 or State3. The count check above keeps s inside the four
  // records.
  for (int32_t s = 0; s < count; ++s) {
    const std::string block = "State" + std::to_string(s);
    if ((result = text.seekBlock(block.c_str())) != 0 ||
        (result = unitlook::readState(text, states[s])) != 0)
      return result;
  }
  return 0;
}

GVAppearanceType::~GVAppearanceType() { GVAppearanceType::destroy(); }

// The count is reset after the release, which needs it.
void GVAppearanceType::destroy() {
  releaseShapeTable(shapes, shapeCount);
  shapeCount = 0;
  AppearanceType::destroy();
}

// The users are cleared too, since render() would otherwise read through a pointer to a removed
// shape. The cast relies on the users of this type being GVAppearance objects.
void GVAppearanceType::removeShape(Shape* shape) {
  forgetShape(shapes, shapeCount, shape);
  for (UserNode* node = usersHead; node != nullptr; node = node->next)
    if (auto* user = static_cast<GVAppearance*>(node->user); user != nullptr)
      for (Shape*& current : user->currentShapes)
        if (current == shape)
          current = nullptr;
}

bool GVAppearanceType::stateExists(GVActorState state) const {
  if (state < 0 || state > (extraState != 0 ? 3 : 2))
    return false;
  return states[state].numFrames != 0;
}

// A state's pictures lie in one run, all rotations of the body followed by those of the turret.
// With base 100 and 32 rotations, the turret at rotation 5 is 100 + 32 + 5 = 137. The early return
// leaves frameRate untouched.
Shape* GVAppearanceType::getShape(GVActorState state, float angle, int32_t part, float& frameRate) {
  if (part < 0 || static_cast<uint32_t>(part) >= numParts || state < 0 || state >= vehicleStates ||
      states[state].numFrames == 0)
    return nullptr;
  const UnitStateRecord& record = states[state];
  frameRate = record.frameRate;
  const int64_t number = int64_t{record.basePacketNumber} + int64_t{part} * record.rotations +
                         rotationOfAngle(angle, record.rotations);
  return unitlook::lookUpShape(this, shapes, shapeCount, number);
}
