// The sprite type package (data/sprites/types.pak): an Ovt text per appearance type, at the
// packet of its type id, with its kind's blocks and the "Bounds" the selection marks use.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SceneryTypes.h"
#include "UnitData.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "model/SampleTypes.h"
#include "model/WalkerArt.h"
#include "render/SpriteTree.h"
#include "render/VornActor.h"

namespace {

// A write counts as done only when it returns a positive value, so zero fails just as a negative
// code does.
void check(int32_t written, const std::string& what) {
  if (written <= 0)
    generatorFailed("cannot write " + what + " of a sprite type", written);
}

// Builds the text in a scratch file, reads it back once closed and deletes it. The order of calls
// matters, as a key belongs to the block written last before it. The type supplies the name, the
// gestures and the height of the box, while partFile goes unchanged into the keys of the legs,
// torso and both arms.
std::vector<uint8_t> walkerTypeText(const WalkerType& type, uint32_t partFile,
                                    const std::string& scratch) {
  VarEzaFile ovt;
  if (ovt.create(scratch.c_str()) != 0)
    generatorFailed("cannot create " + scratch, 0);
  check(ovt.writeBlock("Main Info"), "Main Info");
  check(ovt.writeIdString("Name", type.name), "Name");
  for (const char* key :
       {"legFileNumber", "torsoFileNumber", "rightArmFileNumber", "leftArmFileNumber"})
    check(ovt.writeIdULong(key, partFile), key);
  check(ovt.writeBlock("Parts"), "Parts");
  check(ovt.writeIdUChar("NumParts", 4), "NumParts");
  check(ovt.writeBlock("SpecialInfo"), "SpecialInfo");
  // Gestures 4 and 20 are fetched ahead of the loop below because their frame counts set the
  // transition and jump keys of this block.
  const WalkerGesture walk = walkerGesture(type, 4), jump = walkerGesture(type, 20);
  check(ovt.writeIdFloat("fb_d_xlat", 0.0f), "fb_d_xlat");
  check(ovt.writeIdULong("jumpAirborne", 3), "jumpAirborne");
  // The jump gesture needs at least 3 frames: 12 give a hold of 9, but 2 would give -1, which the
  // unsigned cast turns into 4294967295.
  check(ovt.writeIdULong("jumpHold", static_cast<uint32_t>(jump.frames - 3)), "jumpHold");
  check(ovt.writeIdFloat("jumpStartLandTime", 0.25f), "jumpStartLandTime");
  check(ovt.writeIdFloat("jumpMaxDistance", 400.0f), "jumpMaxDistance");
  check(ovt.writeIdFloat("jumpGravity", 9.8f), "jumpGravity");
  check(ovt.writeIdFloat("jumpStartVel", 60.0f), "jumpStartVel");
  // Gait frames where the poses of the two gestures match: the start of a stance.
  const uint32_t half = static_cast<uint32_t>(walk.frames / 2);
  for (const char* key :
       {"r_fb_w_fb_frame", "r_ff_w_ff_frame", "s_fb_w_fb_frame", "s_ff_w_ff_frame"})
    check(ovt.writeIdULong(key, 0), key);
  // Half is a whole-number division, so a walk of 15 frames gives 7. The run key takes the walk's
  // half too, not one worked out from the run's own frames.
  check(ovt.writeIdULong("walk_to_w_r_frame", half), "walk_to_w_r_frame");
  check(ovt.writeIdULong("run_to_r_w_frame", half), "run_to_r_w_frame");
  check(ovt.writeIdLong("walk_to_w_s_frame", static_cast<int32_t>(half)), "walk_to_w_s_frame");
  check(ovt.writeIdLong("s_w_to_walk_frame", 0), "s_w_to_walk_frame");
  for (const char* key : {"stupidPellinReverseFlag", "OtherPellinReverseFlag", "specialHalvekFlag",
                          "reallyStupidPellinReverseFlag"})
    check(ovt.writeIdLong(key, 0), key);
  for (const char* key : {"standToGunPose", "walkToGunPose", "runToGunPose"})
    check(ovt.writeIdLong(key, 1), key);
  check(ovt.writeBlock("Gestures"), "Gestures");
  check(ovt.writeIdUChar("NumGestures", walkerGestures), "NumGestures");
  for (int32_t g = 0; g < walkerGestures; ++g) {
    // The pictures are drawn by the generator's slot table; the game looks them up by its own.
    if (walkerSlotOfGesture[g] != packetFinderArray[g])
      generatorFailed("a walking-machine gesture's pictures are not where the game looks", g);
    const WalkerGesture info = walkerGesture(type, g);
    check(ovt.writeBlock(("Gestures" + std::to_string(g)).c_str()), "a gesture");
    check(ovt.writeIdUChar("State", static_cast<uint8_t>(info.state)), "State");
    check(ovt.writeIdULong("NumFrames", static_cast<uint32_t>(info.frames)), "NumFrames");
    check(ovt.writeIdFloat("FrameRate", info.frameRate), "FrameRate");
    check(ovt.writeIdULong("BasePacketNumber", static_cast<uint32_t>(walkerSlotOfGesture[g])),
          "BasePacketNumber");
    // Legs 16 rotations a circle, torso and arms 32 (stored as the count minus one).
    const uint8_t rotations[4] = {15, 31, 31, 31};
    check(ovt.writeIdUCharArray("NumRotations", rotations, 4), "NumRotations");
    check(ovt.writeIdUChar("Symmetrical", 1), "Symmetrical");
    check(ovt.writeIdUChar("ArmSymmetrical", 1), "ArmSymmetrical");
    check(ovt.writeIdUChar("ForwardResult", static_cast<uint8_t>(info.forwardResult)),
          "ForwardResult");
    check(ovt.writeIdUChar("ReverseResult", static_cast<uint8_t>(info.reverseResult)),
          "ReverseResult");
    check(ovt.writeIdFloat("StartVelocity", info.startVelocity), "StartVelocity");
    check(ovt.writeIdFloat("EndVelocity", info.endVelocity), "EndVelocity");
  }
  // The machine's screen box at full size round its ground point (standing, arms raised).
  check(ovt.writeBlock("Bounds"), "Bounds");
  check(ovt.writeIdLong("UpperLeftX", -40), "UpperLeftX");
  // Negative values lie above the ground point, so with the lower edge at 20 the box is 120 high
  // for a heavy machine and 115 for a light one.
  check(ovt.writeIdLong("UpperLeftY", type.heavy ? -100 : -95), "UpperLeftY");
  check(ovt.writeIdLong("LowerRightX", 40), "LowerRightX");
  check(ovt.writeIdLong("LowerRightY", 20), "LowerRightY");
  ovt.close();
  std::vector<uint8_t> bytes = readWholeFile(scratch);
  std::remove(scratch.c_str());
  return bytes;
}

// The kind 4 type: a screen box and nothing else.
std::vector<uint8_t> boxOnlyTypeText(const std::string& scratch) {
  VarEzaFile ovt;
  if (ovt.create(scratch.c_str()) != 0)
    generatorFailed("cannot create " + scratch, 0);
  check(ovt.writeBlock("Bounds"), "Bounds");
  // The corners make a box of 24 by 24 centred on the origin.
  check(ovt.writeIdLong("UpperLeftX", -12), "UpperLeftX");
  check(ovt.writeIdLong("UpperLeftY", -12), "UpperLeftY");
  check(ovt.writeIdLong("LowerRightX", 12), "LowerRightX");
  check(ovt.writeIdLong("LowerRightY", 12), "LowerRightY");
  ovt.close();
  std::vector<uint8_t> bytes = readWholeFile(scratch);
  std::remove(scratch.c_str());
  return bytes;
}

// A walking machine's text with a "TransitionTable" block (the built-in table written out)
// put in front of its end line.
std::vector<uint8_t> withTransitionTable(std::vector<uint8_t> text) {
  // The 810 in the key is the array's length and has to agree with transitionTableSize, which
  // drives the loop. At thirty values a line, 810 values fill 27 lines, and each value is followed
  // by a comma, the last one included.
  std::string block = "[TransitionTable]\r\nc[810] TransitionArray=";
  for (int32_t i = 0; i < transitionTableSize; ++i)
    block += std::to_string(transitionArray[i]) + (i % 30 == 29 ? ",\r\n" : ",");
  block += "\r\n";
  const std::string end = "OVTend";
  // Inserting at the first OVTend makes the table the last block of the text. With no match the
  // search returns the end, and the block would be appended there.
  const auto at = std::search(text.begin(), text.end(), end.begin(), end.end());
  text.insert(at, block.begin(), block.end());
  return text;
}

} // namespace

// The walker and box texts share one scratch path in turn, which works because each builder
// deletes its file before the next one starts.
void writeSpriteTypes(const std::string& folder) {
  const std::string path = folder + "/data/sprites/" + sampleTypePackage + ".pak";
  const std::vector<uint8_t> light = walkerTypeText(lightWalker, 0, path + ".ovt");
  const std::vector<uint8_t> heavy = walkerTypeText(heavyWalker, 1, path + ".ovt");
  PacketFile file;
  int32_t result = file.create(path.c_str());
  // The reserve runs only after a successful create, so result keeps the code of the step that
  // failed.
  if (result == 0)
    result = file.reserve(static_cast<int32_t>(sampleTypePackets));
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  // A packet's index is the low 24 bits of the type id: an id of 0x02000005 would go to packet 5.
  // Ids that differ only in the top byte would therefore claim the same packet.
  if (file.writePacket(static_cast<int32_t>(lightWalkerType & 0xFFFFFF), light.data(),
                       static_cast<int32_t>(light.size()), packetRaw) <= 0 ||
      file.writePacket(static_cast<int32_t>(heavyWalkerType & 0xFFFFFF), heavy.data(),
                       static_cast<int32_t>(heavy.size()), packetRaw) <= 0)
    generatorFailed("cannot write " + path, 0);
  const std::vector<uint8_t> box = boxOnlyTypeText(path + ".ovt");
  // This is the heavy walker's text again, part file 1 included, and differs from it only by the
  // added table.
  const std::vector<uint8_t> tabled =
      withTransitionTable(walkerTypeText(heavyWalker, 1, path + ".ovt"));
  if (file.writePacket(static_cast<int32_t>(boxOnlyType & 0xFFFFFF), box.data(),
                       static_cast<int32_t>(box.size()), packetRaw) <= 0 ||
      file.writePacket(static_cast<int32_t>(tabledWalkerType & 0xFFFFFF), tabled.data(),
                       static_cast<int32_t>(tabled.size()), packetRaw) <= 0)
    generatorFailed("cannot write " + path, 0);
  // Both writers are handed the package while it is still open, so the close has to come after
  // them.
  writeSceneryTypes(file, path + ".ovt");
  writeUnitTypes(file, path + ".ovt");
  file.close();
}
