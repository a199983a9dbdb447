/*
 * Turns each unit type into an Ovt text and stores it as one raw packet of the package. The text
 * is built in a scratch file: each type creates it anew, writes a main block, the blocks its kind
 * calls for and its bounds if it has some, then reads the bytes back and deletes it. Blocks and
 * keys are written in sequence, so a block has to be opened before its keys. Each write is
 * checked, and a failure stops the generator.
 */
#include "UnitData.h"

#include <cstdio>
#include <vector>

#include "DataFolder.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "model/UnitSprites.h"

namespace {

// Owns the scratch file while one type's text is written. Callers write through `ovt` and pass
// each result to the call operator, then take the finished text with bytes().
class TypeText {
public:
  explicit TypeText(const std::string& path) : path(path) {
    if (ovt.create(path.c_str()) != 0)
      generatorFailed("cannot create " + path, 0);
  }
  // Each write's result: a failed one ends the generator.
  void operator()(int32_t written, const char* what) {
    if (written <= 0)
      generatorFailed(std::string("cannot write ") + what + " of a unit type", written);
  }
  VarEzaFile ovt;

  // Must be the last use of the object: it closes the file before reading it, so that the whole
  // text is on disk, and then deletes it.
  std::vector<uint8_t> bytes() {
    ovt.close();
    std::vector<uint8_t> out = readWholeFile(path);
    std::remove(path.c_str());
    return out;
  }

private:
  std::string path;
};

// Keys shared by numbered states and gestures, written into the block the caller has just opened.
// State value and rotation count are stored in one byte each, so they must stay within 0 to 255.
void stateKeys(TypeText& t, const UnitState& s) {
  t(t.ovt.writeIdUChar("State", static_cast<uint8_t>(s.value)), "State");
  t(t.ovt.writeIdULong("NumFrames", static_cast<uint32_t>(s.frames)), "NumFrames");
  t(t.ovt.writeIdFloat("FrameRate", s.frameRate), "FrameRate");
  t(t.ovt.writeIdULong("BasePacketNumber", static_cast<uint32_t>(s.base)), "BasePacketNumber");
  t(t.ovt.writeIdUChar("NumRotations", static_cast<uint8_t>(s.rotations)), "NumRotations");
}

std::vector<uint8_t> typeText(const UnitType& type, const std::string& scratch) {
  TypeText t(scratch);
  VarEzaFile& ovt = t.ovt;
  t(ovt.writeBlock("Main Info"), "Main Info");
  t(ovt.writeIdString("Name", type.name), "Name");
  const uint32_t kind = unitKind(type);
  if (kind == 5) {
    t(ovt.writeIdULong("NumParts", static_cast<uint32_t>(type.parts)), "NumParts");
    t(ovt.writeIdFloat("TurretOffset", type.turretOffset), "TurretOffset");
  }
  // Two states give NumStates 2 followed by the blocks State0 and State1.
  if (kind == 5 || kind == 9) {
    t(ovt.writeBlock("States"), "States");
    t(ovt.writeIdUChar("NumStates", static_cast<uint8_t>(type.states.size())), "NumStates");
    if (kind == 9)
      t(ovt.writeIdUChar("Scaled", type.scaled ? 1 : 0), "Scaled");
    for (size_t s = 0; s < type.states.size(); ++s) {
      t(ovt.writeBlock(("State" + std::to_string(s)).c_str()), "a state");
      stateKeys(t, type.states[s]);
    }
  } else if (kind == 6) {
    // This kind has one unnumbered block without a "State" key, so stateKeys does not fit; the
    // type must have at least one state.
    const UnitState& s = type.states[0];
    t(ovt.writeBlock("State"), "State");
    t(ovt.writeIdULong("NumFrames", static_cast<uint32_t>(s.frames)), "NumFrames");
    t(ovt.writeIdFloat("FrameRate", s.frameRate), "FrameRate");
    t(ovt.writeIdULong("BasePacketNumber", static_cast<uint32_t>(s.base)), "BasePacketNumber");
    t(ovt.writeIdUChar("NumRotations", static_cast<uint8_t>(s.rotations)), "NumRotations");
    t(ovt.writeIdULong("Symmetrical", type.symmetrical ? 1 : 0), "Symmetrical");
    t(ovt.writeIdUChar("CheckForHeader", 1), "CheckForHeader");
  } else {
    t(ovt.writeBlock("SpecialInfo"), "SpecialInfo");
    t(ovt.writeIdFloat("jumpMaxDistance", 60.0f), "jumpMaxDistance");
    t(ovt.writeBlock("Gestures"), "Gestures");
    t(ovt.writeIdULong("NumGestures", static_cast<uint32_t>(type.states.size())), "NumGestures");
    for (size_t g = 0; g < type.states.size(); ++g) {
      t(ovt.writeBlock(("Gestures" + std::to_string(g)).c_str()), "a gesture");
      stateKeys(t, type.states[g]);
      t(ovt.writeIdFloat("Velocity", type.states[g].velocity), "Velocity");
    }
  }
  const UnitBounds& b = type.bounds;
  // The block is left out only when all four edges are zero; one nonzero edge writes all four.
  if (b.left != 0 || b.top != 0 || b.right != 0 || b.bottom != 0) {
    t(ovt.writeBlock("Bounds"), "Bounds");
    t(ovt.writeIdLong("UpperLeftX", b.left), "UpperLeftX");
    t(ovt.writeIdLong("UpperLeftY", b.top), "UpperLeftY");
    t(ovt.writeIdLong("LowerRightX", b.right), "LowerRightX");
    t(ovt.writeIdLong("LowerRightY", b.bottom), "LowerRightY");
  }
  return t.bytes();
}

} // namespace

void writeUnitTypes(PacketFile& package, const std::string& scratch) {
  for (const UnitType& type : unitTypes()) {
    // The same scratch path serves every type in turn, as typeText removes the file before it
    // returns.
    const std::vector<uint8_t> text = typeText(type, scratch);
    if (package.writePacket(static_cast<int32_t>(type.id & 0xFFFFFF), text.data(),
                            static_cast<int32_t>(text.size()), packetRaw) <= 0)
      generatorFailed("cannot write the type of " + std::string(type.name), 0);
  }
}
