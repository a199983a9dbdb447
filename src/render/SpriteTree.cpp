/*
 * Turns a gesture, a body part and a facing angle into a shape and remembers the shapes already
 * fetched. setGesture reduces the angle to a rotation index and a mirror flag, shapeSlot turns
 * that index into a table entry and a shape number, and getGesture serves the entry or has the
 * sprite manager fill it. The manager owns the shapes, so the table holds borrowed pointers:
 * removeShape clears them when a shape goes, and destroy cuts the link from the other side.
 * preloadGestures fills entries ahead of use.
 */
#include "render/SpriteTree.h"

#include <cmath>

#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/VornActor.h"

// The highest slot is 22, which keeps a leg entry at or below 22 * 9 + 8 = 206 and a torso entry
// at or below 207 + 22 * 32 + 31 = 942, just short of the next region.
const int32_t packetFinderArray[spriteTreeGestures] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  4,
                                                       5,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                       18, 19, 20, 13, 12, 0,  21, 22};

namespace {

// Falls and lying poses are drawn only at every fourth rotation.
bool coarseRotations(int32_t gesture) {
  return (gesture >= 14 && gesture <= 19) || (gesture >= 21 && gesture <= 24);
}

} // namespace

SpriteTree::~SpriteTree() { SpriteTree::destroy(); }

// The shapes stay in the manager's cache after this, so their owner pointers are cleared while the
// table can still be walked; otherwise they would point to a dead type.
void SpriteTree::destroy() {
  if (shapes != nullptr)
    for (int32_t i = 0; i < shapeTableSize; ++i)
      if (shapes[i] != nullptr)
        shapes[i]->owner = nullptr;
  if (spriteManager != nullptr) {
    spriteManager->freeDataRAM(shapes);
    spriteManager->freeDataRAM(gestures);
    spriteManager->freeDataRAM(special);
    spriteManager->freeDataRAM(transitionTable);
  }
  // Clearing the pointers and counts lets destroy run again from the destructor after an explicit
  // call.
  shapes = nullptr;
  gestures = nullptr;
  special = nullptr;
  transitionTable = nullptr;
  numGestures = 0;
  shapeTableSize = 0;
  AppearanceType::destroy();
}

// Both places must be cleared: an actor keeps its own copies in currentShapes, which would dangle
// even with the table entry gone.
void SpriteTree::removeShape(Shape* shape) {
  if (shapes != nullptr)
    for (int32_t i = 0; i < shapeTableSize; ++i)
      if (shapes[i] == shape)
        shapes[i] = nullptr;
  // Only walking-machine actors use a sprite tree.
  for (UserNode* node = usersHead; node != nullptr; node = node->next)
    if (auto* actor = static_cast<VornActor*>(node->user); actor != nullptr)
      for (Shape*& current : actor->currentShapes)
        if (current == shape)
          current = nullptr;
}

// The limit of spriteTreeGestures also protects packetFinderArray, since a type may declare up to
// 255 gestures but only 28 have a slot.
const GestureRecord* SpriteTree::gestureRecord(int32_t gesture) const {
  if (gestures == nullptr || gesture < 0 || gesture >= numGestures || gesture >= spriteTreeGestures)
    return nullptr;
  return &gestures[gesture];
}

int32_t SpriteTree::setGesture(int32_t gesture, int32_t part, float angle, float, int32_t& mirror,
                               float& frameRate) {
  mirror = 0;
  frameRate = 0.0f;
  const GestureRecord* record = gestureRecord(gesture);
  if (record == nullptr || record->numFrames == 0 || part < 0 || part >= treeParts)
    return -1;
  // Any angle, however far round or not a number, is brought into (-180, 180].
  float a = std::isfinite(angle) ? std::fmod(angle, 360.0f) : 0.0f;
  if (a > 180.0f)
    a -= 360.0f;
  else if (a < -180.0f)
    a += 360.0f;
  // Mirrorable parts store only the half circle from 0 to 180 degrees, and the other half is drawn
  // flipped. At -90 degrees with a rotation count of 31, such a part uses 32 * 90 / 360 = 8 with
  // mirror set; any other part turns to 270 degrees and uses rotation 24.
  const bool mirrorable = part == treePartLegs ||
                          (part == treePartTorso && record->symmetrical != 0) ||
                          (part >= treePartLeftArm && record->armSymmetrical != 0);
  if (a < 0.0f) {
    if (mirrorable) {
      a = -a;
      mirror = 1;
    } else {
      a += 360.0f;
    }
  }
  frameRate = std::fabs(record->frameRate);
  // The stored count is one less than the number of rotations, hence the added 1. The result is
  // rounded down, and coarse gestures then go to the nearest multiple of four, with ties going up:
  // 5 gives 4, 6 gives 8. From 30 on the index is left alone, because rounding would give 32, past
  // the last rotation.
  int32_t r = static_cast<int32_t>(
      std::floor((static_cast<float>(record->rotations[part]) + 1.0f) * a / 360.0f));
  if (coarseRotations(gesture) && r < 30)
    r = (r + 2) / 4 * 4;
  // Each rotation stays inside its part's region of the table, whatever the type claims.
  const int32_t last = part == treePartLegs ? 8 : mirrorable ? 16 : 31;
  // The upper limit also catches rounding: a tiny negative angle plus 360 can become exactly 360
  // as a float, which gives 32 of 32 rotations and is cut to 31.
  return r < 0 ? 0 : r > last ? last : r;
}

// The gesture is not checked here, so callers first pass it through setGesture or gestureRecord.
// Both outputs are written even when the result is false.
bool SpriteTree::shapeSlot(int32_t gesture, int32_t part, int32_t rotation, bool mirrorable,
                           int32_t& entry, int32_t& number) const {
  const int32_t slot = packetFinderArray[gesture];
  int32_t fileNumber = -1;
  int32_t base = 0;
  switch (part) {
  case treePartLegs:
    number = slot * 9 + rotation;
    entry = number;
    return legFileNumber != -1;
  case treePartTorso:
    fileNumber = torsoFileNumber;
    base = spriteTreeTorsoBase;
    break;
  case treePartLeftArm:
    fileNumber = leftArmFileNumber;
    base = spriteTreeLeftArmBase;
    break;
  default:
    fileNumber = rightArmFileNumber;
    base = spriteTreeRightArmBase;
    break;
  }
  // Mirrorable pictures are packed 17 to a slot in the part file, others 32. Slot 2, rotation 5 of
  // a mirrorable torso is shape 2 * 17 + 5 = 39 and entry 207 + 39 = 246. As the entry is the base
  // plus the shape number, two gestures that reach the same entry also mean the same shape.
  number = slot * (mirrorable ? 17 : 32) + rotation;
  entry = base + number;
  return fileNumber != -1;
}

namespace {

bool mirrorablePart(const GestureRecord& record, int32_t part) {
  return part == treePartLegs || (part == treePartTorso && record.symmetrical != 0) ||
         (part >= treePartLeftArm && record.armSymmetrical != 0);
}

} // namespace

int32_t SpriteTree::partPicture(int32_t gesture, int32_t part, float angle, int32_t& mirror) {
  float frameRate = 0.0f;
  const int32_t rotation = setGesture(gesture, part, angle, 0.0f, mirror, frameRate);
  int32_t entry = 0, number = 0;
  // The rotation test comes first because a negative rotation can mean that gestures is null or
  // the index is out of range, and gestures[gesture] would then be invalid.
  if (rotation < 0 ||
      !shapeSlot(gesture, part, rotation, mirrorablePart(gestures[gesture], part), entry, number))
    return -1;
  return number;
}

Shape* SpriteTree::getGesture(int32_t gesture, int32_t part, float angle, float unused,
                              int32_t& mirror, float& frameRate, int32_t, int32_t large) {
  const int32_t rotation = setGesture(gesture, part, angle, unused, mirror, frameRate);
  if (rotation < 0 || shapes == nullptr || spriteManager == nullptr)
    return nullptr;
  int32_t entry = 0, number = 0;
  if (!shapeSlot(gesture, part, rotation, mirrorablePart(gestures[gesture], part), entry, number))
    return nullptr;
  // Every use stamps the turn, or the next eviction frees a shape this pass still draws.
  if (Shape* cached = shapes[entry]; cached != nullptr) {
    cached->lastTurn = renderTurn();
    return cached;
  }
  // Parts count the left arm before the right, part files the other way round, so part 2 maps to
  // file 3 and part 3 to file 2.
  static constexpr int32_t managerFiles[treeParts] = {spritePartLegs, spritePartTorsos,
                                                      spritePartLeftArms, spritePartRightArms};
  static constexpr int32_t SpriteTree::*fileNumbers[treeParts] = {
      &SpriteTree::legFileNumber, &SpriteTree::torsoFileNumber, &SpriteTree::leftArmFileNumber,
      &SpriteTree::rightArmFileNumber};
  // A null result is stored like any other, so a shape that could not be had is asked for again on
  // the next call.
  shapes[entry] = spriteManager->getVornShapeData(static_cast<uint32_t>(this->*fileNumbers[part]),
                                                  static_cast<uint32_t>(number), managerFiles[part],
                                                  renderTurn(), this, large);
  return shapes[entry];
}

void SpriteTree::preloadGestures(int32_t, int32_t) {
  // Leaving early does not set preloaded, so a later call can still do the work once the table and
  // the manager exist.
  if (preloaded != 0 || shapes == nullptr || spriteManager == nullptr)
    return;
  static constexpr int32_t warmGestures[] = {2, 4, 7};
  // Parts in the order the part files are warmed: legs, torso, right arm, left arm.
  static constexpr int32_t order[treeParts] = {treePartLegs, treePartTorso, treePartRightArm,
                                               treePartLeftArm};
  static constexpr int32_t managerFiles[treeParts] = {spritePartLegs, spritePartTorsos,
                                                      spritePartLeftArms, spritePartRightArms};
  const int32_t fileNumbers[treeParts] = {legFileNumber, torsoFileNumber, leftArmFileNumber,
                                          rightArmFileNumber};
  for (int32_t gesture : warmGestures) {
    const GestureRecord* record = gestureRecord(gesture);
    if (record == nullptr)
      continue;
    for (int32_t part : order) {
      if (fileNumbers[part] == -1)
        continue;
      const bool mirrorable = part == treePartLegs ||
                              (part == treePartTorso && record->symmetrical != 0) ||
                              (part >= treePartLeftArm && record->armSymmetrical != 0);
      const int32_t rotations = part == treePartLegs ? 9 : mirrorable ? 17 : 32;
      // Walks every rotation the part's layout has room for, without looking at the record's own
      // rotation count.
      for (int32_t r = 0; r < rotations; ++r) {
        int32_t entry = 0, number = 0;
        shapeSlot(gesture, part, r, mirrorable, entry, number);
        const uint32_t size = spriteManager->shapeHeapSize();
        // Worked out anew for each shape, since each one kept uses up heap. The product is 64-bit
        // because free bytes times 100 would overflow 32 bits above about 42 million.
        const uint64_t freePercent =
            size != 0 ? uint64_t{spriteManager->shapeHeapRef().totalCoreLeft()} * 100 / size : 0;
        // More than half the heap must stay free for a shape to be kept: 2,000,000 free of
        // 4,000,000 is exactly 50, so that shape is only read through. Kept shapes are stamped
        // with turn 1 instead of the current turn, which makes them look old until getGesture uses
        // them.
        if (freePercent > 50) {
          if (shapes[entry] == nullptr)
            shapes[entry] = spriteManager->getVornShapeData(
                static_cast<uint32_t>(fileNumbers[part]), static_cast<uint32_t>(number),
                managerFiles[part], 1, this, 0);
        } else {
          spriteManager->touchVornShapeData(static_cast<uint32_t>(fileNumbers[part]),
                                            static_cast<uint32_t>(number), managerFiles[part]);
        }
      }
    }
  }
  preloaded = 1;
}
