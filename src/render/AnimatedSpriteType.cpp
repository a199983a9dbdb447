// The animated sprite's type: its states read from the type packet, and the shape of a state
// at a facing.

#include <cmath>
#include <string>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/AnimatedSprite.h"
#include "render/Camera.h"
#include "render/SceneryDraw.h"
#include "render/SpriteManager.h"
#include "render/TypeShapeTable.h"

VFXAppearanceType::~VFXAppearanceType() { VFXAppearanceType::destroy(); }

// releaseShapeTable needs shapeCount, so the count is cleared only afterwards. With numStates and
// numSubStates at 0, stateRecord and subStateRecord answer null, and a destroyed type yields no
// shape number.
void VFXAppearanceType::destroy() {
  releaseShapeTable(shapes, shapeCount);
  if (spriteManager != nullptr)
    spriteManager->freeDataRAM(subStates);
  subStates = nullptr;
  shapeCount = 0;
  numStates = 0;
  numSubStates = 0;
  AppearanceType::destroy();
}

void VFXAppearanceType::removeShape(Shape* shape) {
  forgetShape(shapes, shapeCount, shape);
  // Users keep the raw pointer in currentShape between renders, so clearing the table alone would
  // leave recalcBounds measuring a shape that is gone.
  for (UserNode* node = usersHead; node != nullptr; node = node->next)
    if (auto* user = static_cast<VFXAppearance*>(node->user);
        user != nullptr && user->currentShape == shape)
      user->currentShape = nullptr;
}

int32_t VFXAppearanceType::init(PacketFile* file, int32_t packetSize, int32_t newPreload) {
  if (int32_t result = loadIniFile(file, packetSize); result != 0)
    return result;
  // The table is sized by the shape packet's own count, not by the states just read, so
  // shapeNumber must check each number it works out against shapeCount.
  shapeCount = typeShapeCount(this);
  shapes = takeShapeTable(shapeCount);
  if (shapes == nullptr)
    return animatedNoTable;
  preload = newPreload;
  // A scaled type loads shape 1, which is the half-size partner of shape 0 in the pairing
  // shapeNumber uses. It therefore needs at least two shapes, and the count test keeps the index
  // inside the table.
  if (preload != 0 && spriteManager != nullptr && shapeCount > (scaled != 0 ? 1 : 0)) {
    const int32_t first = scaled != 0 ? 1 : 0;
    shapes[first] = spriteManager->getShapeData(appearancePacketOf(typeId),
                                                static_cast<uint32_t>(first), 1, this);
  }
  return 0;
}

// Reads one record from the block the caller has already sought. The chain stops at the first
// field that fails and returns the reader's code, leaving the record partly filled. A frame rate
// of 0 is accepted: update then never reaches a whole frame, and the picture stands still.
int32_t VFXAppearanceType::readState(VarEzaFile& text, AnimatedStateRecord& record, bool sub) {
  int32_t result = 0;
  if ((result = text.readIdLong("State", record.state)) != 0 ||
      (sub && (result = text.readIdUChar("Sub", record.sub)) != 0) ||
      (result = text.readIdULong("NumFrames", record.numFrames)) != 0 ||
      (result = text.readIdFloat("FrameRate", record.frameRate)) != 0 ||
      (result = text.readIdULong("BasePacketNumber", record.basePacketNumber)) != 0 ||
      (result = text.readIdUChar("NumRotations", record.rotations)) != 0 ||
      (result = text.readIdUChar("Symmetrical", record.symmetrical)) != 0 ||
      (sub && (result = text.readIdUChar("Loop", record.loop)) != 0))
    return result;
  // Frames are counted forward from the start: a rate running backward or not a number has
  // no frame to show.
  if (!std::isfinite(record.frameRate) || record.frameRate < 0.0f)
    return animatedBadPacket;
  if (!sub)
    record.loop = 1;
  return 0;
}

int32_t VFXAppearanceType::loadIniFile(PacketFile* file, int32_t packetSize) {
  VarEzaFile text;
  int32_t result = text.open(file, packetSize);
  if (result != 0)
    return result;
  int32_t isDelta = 0;
  // The delta flag is optional: a missing block or a missing entry both leave the type without
  // deltas.
  if (text.seekBlock("Main Info") == 0 && text.readIdLong("delta", isDelta) != 0)
    isDelta = 0;
  delta = isDelta != 0 ? 1 : 0;
  if ((result = text.seekBlock("States")) != 0 ||
      (result = text.readIdUChar("NumStates", numStates)) != 0)
    return result;
  // Must be read before the loop below seeks another block, since it belongs to "States" like the
  // count.
  if (text.readIdUChar("Scaled", scaled) != 0)
    scaled = 0;
  // The state table has six places, whatever the packet claims.
  if (numStates > animatedStateSlots)
    return animatedBadPacket;
  uint8_t subCount[animatedStateSlots] = {};
  for (int32_t s = 0; s < numStates; ++s) {
    if ((result = text.seekBlock(("State" + std::to_string(s)).c_str())) != 0)
      return result;
    if (text.readIdUChar("SubStates", subCount[s]) != 0)
      subCount[s] = 0;
    if ((result = readState(text, states[s], false)) != 0)
      return result;
  }
  // Only the first state with sub-states gives the table.
  for (int32_t s = 0; s < numStates; ++s) {
    // With sub-state counts of 0, 3 and 2, state 1 gives the table: three records from the blocks
    // Sub0State1 to Sub2State1. The two of state 2 are never read.
    if (subCount[s] == 0)
      continue;
    subStates = static_cast<AnimatedStateRecord*>(
        takeSpriteData(sizeof(AnimatedStateRecord) * uint64_t(subCount[s])));
    if (subStates == nullptr)
      return animatedNoTable;
    // A failure from here on leaves the table with the type, and destroy gives it back.
    numSubStates = subCount[s];
    for (int32_t k = 0; k < subCount[s]; ++k) {
      const std::string block = "Sub" + std::to_string(k) + "State" + std::to_string(s);
      if ((result = text.seekBlock(block.c_str())) != 0 ||
          (result = readState(text, subStates[k], true)) != 0)
        return result;
    }
    break;
  }
  return 0;
}

const AnimatedStateRecord* VFXAppearanceType::stateRecord(int32_t state) const {
  return state >= 0 && state < numStates ? &states[state] : nullptr;
}

const AnimatedStateRecord* VFXAppearanceType::subStateRecord(uint8_t subState) const {
  return subStates != nullptr && subState != noSubState && subState < numSubStates
             ? &subStates[subState]
             : nullptr;
}

// With 8 rotations, 90 degrees gives 8 * 90 / 360 = 2, and 89 gives 1, because the division drops
// the rest. At -90 a plain state turns to 270 and gives 6, while a symmetrical one gives 2 with
// mirror set. A symmetrical state thus uses only rotations 0 to 4 of its 8, and a plain one stays
// below its rotation count.
int32_t VFXAppearanceType::rotationOf(uint8_t rotations, uint8_t symmetrical, int32_t angle,
                                      int32_t& mirror) {
  mirror = 0;
  // Any angle is first brought into -180..180, so each rotation is a facing of the circle.
  int32_t a = angle % 360;
  if (a > 180)
    a -= 360;
  else if (a < -180)
    a += 360;
  if (a < 0) {
    if (symmetrical != 0) {
      a = -a;
      mirror = 1;
    } else {
      a += 360;
    }
  }
  return rotations * a / 360;
}

// A sub-state replaces only the first shape and the rate. The rotation still comes from the
// state's record, and a state without frames gives -1 even when a sub-state is set.
int32_t VFXAppearanceType::shapeNumber(int32_t state, uint8_t subState, int32_t angle,
                                       bool zoomedOut, float& frameRate, int32_t& mirror) const {
  mirror = 0;
  frameRate = 0.0f;
  const AnimatedStateRecord* record = stateRecord(state);
  if (record == nullptr || record->numFrames == 0)
    return -1;
  frameRate = record->frameRate;
  int64_t r = rotationOf(record->rotations, record->symmetrical, angle, mirror);
  int64_t first = record->basePacketNumber;
  if (const AnimatedStateRecord* sub = subStateRecord(subState); sub != nullptr) {
    first = sub->basePacketNumber;
    frameRate = sub->frameRate;
  }
  // Sizes lie in pairs, so a first shape of 10 at rotation 2 gives 14 at full size and 15 when
  // zoomed out. The sum is made in 64 bits so that a large packet number cannot wrap round into
  // the table's range.
  if (scaled != 0)
    r = 2 * r + (zoomedOut ? 1 : 0);
  const int64_t shape = first + r;
  return shape >= 0 && shape < shapeCount ? static_cast<int32_t>(shape) : -1;
}

Shape* VFXAppearanceType::getShape(int32_t state, uint8_t subState, int32_t angle, int32_t,
                                   float& frameRate, int32_t& mirror) {
  // Without a camera the full-size picture is chosen.
  const bool zoomedOut = eye != nullptr && eye->zoom == cameraZoomedOut;
  const int32_t number = shapeNumber(state, subState, angle, zoomedOut, frameRate, mirror);
  return number < 0 ? nullptr : fetchTypeShape(shapes, number, shapeCount, typeId, this);
}
