// Reading a walking machine's type packet.

#include <cstring>
#include <string>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/SpriteManager.h"
#include "render/SpriteTree.h"

namespace {

// Takes zeroed records from the data heap, or null when there is no manager or no room. No
// constructor runs, so T must be a plain type for which all-zero bytes are a valid start.
template <typename T> T* takeData(uint32_t count = 1) {
  if (spriteManager == nullptr)
    return nullptr;
  auto* block = static_cast<T*>(spriteManager->mallocDataRAM(sizeof(T) * count));
  if (block != nullptr)
    std::memset(static_cast<void*>(block), 0, sizeof(T) * count);
  return block;
}

} // namespace

// On failure, whatever was already taken stays in the members, and destroy gives it back. The
// shape table comes last, so a type that failed to load has none and getGesture returns null for
// it.
int32_t SpriteTree::init(PacketFile* file, int32_t packetSize, int32_t newKeep) {
  keep = newKeep;
  preloaded = 0;
  if (int32_t result = loadIniFile(file, packetSize); result != 0)
    return result;
  shapeTableSize = spriteTreeShapeSlots;
  shapes = takeData<Shape*>(spriteTreeShapeSlots);
  return shapes != nullptr ? 0 : spriteTreeNoShapeTable;
}

int32_t SpriteTree::loadIniFile(PacketFile* file, int32_t packetSize) {
  VarEzaFile text;
  int32_t result = text.open(file, packetSize);
  if (result != 0)
    return result;
  char name[50];
  // These keys and the pointers below are matched by index, so both lists must keep the same
  // order.
  const char* const fileKeys[4] = {"legFileNumber", "torsoFileNumber", "rightArmFileNumber",
                                   "leftArmFileNumber"};
  int32_t* const fileNumbers[4] = {&legFileNumber, &torsoFileNumber, &rightArmFileNumber,
                                   &leftArmFileNumber};
  if ((result = text.seekBlock("Main Info")) != 0 ||
      (result = text.readIdString("Name", name, sizeof name)) != 0)
    return result;
  for (int32_t i = 0; i < 4; ++i) {
    uint32_t value = 0;
    // All four keys are required, even for a part without a file: a stored 0xFFFFFFFF becomes -1
    // in the cast, the value the tree takes as no file.
    if ((result = text.readIdULong(fileKeys[i], value)) != 0)
      return result;
    *fileNumbers[i] = static_cast<int32_t>(value);
  }
  if ((result = text.seekBlock("Parts")) != 0 ||
      (result = text.readIdUChar("NumParts", numParts)) != 0)
    return result;
  // Each gesture keeps one rotation count per part, four at most.
  if (numParts > treeParts)
    return spriteTreeBadPacket;
  // Gestures need numParts, read above, to know how many rotation counts to expect, and the
  // transitions are checked against numGestures, so this order must hold.
  if ((result = readSpecialInfo(text)) != 0 || (result = readGestures(text)) != 0)
    return result;
  return readTransitions(text);
}

// The record is taken before the block is looked up, so a packet without the block still leaves
// special set, with zeros in it. The float and unsigned keys are required; the signed ones fall
// back to a default.
int32_t SpriteTree::readSpecialInfo(VarEzaFile& text) {
  special = takeData<SpecialInfo>();
  if (special == nullptr)
    return spriteTreeNoHeader;
  int32_t result = text.seekBlock("SpecialInfo");
  if (result != 0)
    return result;
  SpecialInfo& s = *special;
  struct FloatKey {
    const char* name;
    float* value;
  };
  struct ULongKey {
    const char* name;
    uint32_t* value;
  };
  const FloatKey floats[] = {{"fb_d_xlat", &s.fb_d_xlat},
                             {"jumpStartLandTime", &s.jumpStartLandTime},
                             {"jumpMaxDistance", &s.jumpMaxDistance},
                             {"jumpGravity", &s.jumpGravity},
                             {"jumpStartVel", &s.jumpStartVel}};
  const ULongKey ulongs[] = {
      {"jumpAirborne", &s.jumpAirborne},           {"jumpHold", &s.jumpHold},
      {"r_fb_w_fb_frame", &s.r_fb_w_fb_frame},     {"r_ff_w_ff_frame", &s.r_ff_w_ff_frame},
      {"s_fb_w_fb_frame", &s.s_fb_w_fb_frame},     {"s_ff_w_ff_frame", &s.s_ff_w_ff_frame},
      {"walk_to_w_r_frame", &s.walk_to_w_r_frame}, {"run_to_r_w_frame", &s.run_to_r_w_frame}};
  for (const FloatKey& key : floats)
    if ((result = text.readIdFloat(key.name, *key.value)) != 0)
      return result;
  for (const ULongKey& key : ulongs)
    if ((result = text.readIdULong(key.name, *key.value)) != 0)
      return result;
  // Optional keys keep their defaults when missing.
  if (text.readIdLong("walk_to_w_s_frame", s.walk_to_w_s_frame) != 0)
    s.walk_to_w_s_frame = -1;
  // Any reader error counts as missing here, not just an absent key. The default is -1 because 0
  // could not be told apart from a stored frame 0.
  if (text.readIdLong("s_w_to_walk_frame", s.s_w_to_walk_frame) != 0)
    s.s_w_to_walk_frame = -1;
  const struct {
    const char* name;
    int32_t* value;
  } flags[] = {{"stupidPellinReverseFlag", &s.stupidPellinReverseFlag},
               {"OtherPellinReverseFlag", &s.OtherPellinReverseFlag},
               {"specialHalvekFlag", &s.specialHalvekFlag},
               {"standToGunPose", &s.standToGunPose},
               {"walkToGunPose", &s.walkToGunPose},
               {"runToGunPose", &s.runToGunPose},
               {"reallyStupidPellinReverseFlag", &s.reallyStupidPellinReverseFlag}};
  for (const auto& flag : flags)
    if (text.readIdLong(flag.name, *flag.value) != 0)
      *flag.value = 0;
  return 0;
}

// Reads the count from the block "Gestures", then one block per gesture, named "Gestures0",
// "Gestures1" and so on. The first missing block or required key ends the load, leaving the later
// records zeroed; a record with zero frames is one setGesture refuses.
int32_t SpriteTree::readGestures(VarEzaFile& text) {
  int32_t result = text.seekBlock("Gestures");
  if (result != 0 || (result = text.readIdUChar("NumGestures", numGestures)) != 0)
    return result;
  // One record is taken even for a count of zero, so that null can only mean the memory was not
  // there.
  gestures = takeData<GestureRecord>(numGestures > 0 ? numGestures : 1);
  if (gestures == nullptr)
    return spriteTreeNoTables;
  for (int32_t g = 0; g < numGestures; ++g) {
    GestureRecord& record = gestures[g];
    const std::string block = "Gestures" + std::to_string(g);
    uint8_t armSymmetrical = 1;
    // Only numParts rotation counts are read, and the rest stay zero from takeData. With three
    // parts the right arm's count is 0, so setGesture works out 1 * a / 360 and gets rotation 0
    // for angles below 360.
    if ((result = text.seekBlock(block.c_str())) != 0 ||
        (result = text.readIdUChar("State", record.state)) != 0 ||
        (result = text.readIdULong("NumFrames", record.numFrames)) != 0 ||
        (result = text.readIdFloat("FrameRate", record.frameRate)) != 0 ||
        (result = text.readIdULong("BasePacketNumber", record.basePacketNumber)) != 0 ||
        (numParts > 0 &&
         (result = text.readIdUCharArray("NumRotations", record.rotations, numParts)) != 0) ||
        (result = text.readIdUChar("Symmetrical", record.symmetrical)) != 0 ||
        (result = text.readIdUChar("ForwardResult", record.forwardResult)) != 0 ||
        (result = text.readIdUChar("ReverseResult", record.reverseResult)) != 0 ||
        (result = text.readIdFloat("StartVelocity", record.startVelocity)) != 0 ||
        (result = text.readIdFloat("EndVelocity", record.endVelocity)) != 0)
      return result;
    // Packets without this key get mirrored arms, so their arm pictures are numbered 17 to a slot.
    if (text.readIdUChar("ArmSymmetrical", armSymmetrical) != 0)
      armSymmetrical = 1;
    record.armSymmetrical = armSymmetrical;
  }
  return 0;
}

int32_t SpriteTree::readTransitions(VarEzaFile& text) {
  // A type without this block is valid: transitionTable stays null and loading succeeds.
  if (text.seekBlock("TransitionTable") != 0)
    return 0;
  transitionTable = takeData<int8_t>(transitionTableSize);
  if (transitionTable == nullptr)
    return spriteTreeNoTables;
  // The table is read as one flat run of 9 * 9 * 10 = 810 signed bytes; a read error fails the
  // load even though the block itself is optional.
  if (int32_t result =
          text.readIdCharArray("TransitionArray", transitionTable, transitionTableSize);
      result != 0)
    return result;
  // Every step names a gesture the type can show (or ends its sequence).
  const int32_t limit = numGestures < spriteTreeGestures ? numGestures : spriteTreeGestures;
  // Values from -1 up to limit - 1 pass. A type with 20 gestures accepts up to 19, and one with 40
  // only up to 27, because later gestures have no picture slot.
  for (int32_t i = 0; i < transitionTableSize; ++i)
    if (transitionTable[i] < -1 || transitionTable[i] >= limit)
      return spriteTreeBadPacket;
  return 0;
}
