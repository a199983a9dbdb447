// Reading a pop-up object's type packet and looking up its pictures.

#include <string>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/Camera.h"
#include "render/PUAppearance.h"
#include "render/SpriteManager.h"
#include "render/UnitFacing.h"

// The states are read before the shapes are counted and the table is taken, so a packet that fails
// to load returns before any table is asked for.
int32_t PUAppearanceType::init(PacketFile* file, int32_t packetSize, int32_t newKeep) {
  keep = newKeep;
  if (int32_t result = loadIniFile(file, packetSize); result != 0)
    return result;
  shapeCount = typeShapeCount(this);
  shapes = takeShapeTable(shapeCount);
  return shapes != nullptr ? 0 : popUpNoTable;
}

int32_t PUAppearanceType::loadIniFile(PacketFile* file, int32_t packetSize) {
  VarEzaFile text;
  int32_t result = text.open(file, packetSize);
  if (result != 0)
    return result;
  uint8_t count = 0;
  if ((result = text.seekBlock("Main Info")) != 0 || (result = text.seekBlock("States")) != 0 ||
      (result = text.readIdUChar("NumStates", count)) != 0)
    return result;
  if (count != popUpStates)
    return popUpBadCount;
  // Optional: when the key cannot be read, getShape keeps to the full-size pictures at every zoom.
  if (text.readIdUChar("Scaled", scaled) != 0)
    scaled = 0;
  // All six blocks, State0 to State5, must be found; their numbers are the PUActorState values.
  for (int32_t s = 0; s < popUpStates; ++s) {
    const std::string block = "State" + std::to_string(s);
    if ((result = text.seekBlock(block.c_str())) != 0 ||
        (result = unitlook::readState(text, states[s])) != 0)
      return result;
  }
  return 0;
}

PUAppearanceType::~PUAppearanceType() { PUAppearanceType::destroy(); }

void PUAppearanceType::destroy() {
  releaseShapeTable(shapes, shapeCount);
  shapeCount = 0;
  AppearanceType::destroy();
}

// Clears the shape from the users as well as from the table, since a currentShape left behind
// would still point at the removed picture. The cast relies on PUAppearance::init being what adds
// users. The next render looks the picture up again.
void PUAppearanceType::removeShape(Shape* shape) {
  forgetShape(shapes, shapeCount, shape);
  for (UserNode* node = usersHead; node != nullptr; node = node->next)
    if (auto* user = static_cast<PUAppearance*>(node->user);
        user != nullptr && user->currentShape == shape)
      user->currentShape = nullptr;
}

bool PUAppearanceType::stateExists(int32_t state) const {
  return state >= 0 && state < popUpStates && states[state].numFrames != 0;
}

Shape* PUAppearanceType::getShape(int32_t state, float angle, int32_t part, float& frameRate) {
  if (!stateExists(state))
    return nullptr;
  const UnitStateRecord& record = states[state];
  frameRate = record.frameRate;
  const bool half = scaled != 0 && eye != nullptr && eye->zoom == cameraZoomedOut;
  // With base 100, 8 rotations, part 0 and rotation 3 the picture is 103, or 103 + 8 = 111 from
  // the half-size set. The sum is 64-bit so that a large base does not wrap before lookUpShape
  // gets it.
  const int64_t number = int64_t{record.basePacketNumber} +
                         int64_t{part > 0 ? part : 0} * record.rotations +
                         rotationOfAngle(angle, record.rotations) + (half ? record.rotations : 0);
  return unitlook::lookUpShape(this, shapes, shapeCount, number);
}
