// The scenery's type texts: the animated sprites' states and sub-states, the rotating sprite's
// one state, the buildings' damage frames and animations, and "Bounds" where the damage bars
// and selection marks need a box.

#include "SceneryTypes.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "core/VarEzaFile.h"
#include "model/SceneryArt.h"

namespace {

// Holds one type text while it is built in the scratch file. Callers begin a block before writing
// its keys, since the calls append in order, and finish with bytes(), which closes and deletes the
// file, so nothing may be written afterwards.
class TypeText {
public:
  explicit TypeText(const std::string& scratch) : path(scratch) {
    if (ovt.create(path.c_str()) != 0)
      generatorFailed("cannot create " + path, 0);
  }

  void block(const std::string& name) { check(ovt.writeBlock(name.c_str()), name); }
  void uchar(const char* key, int32_t value) {
    // Only the low byte is kept, so values must lie in 0 to 255: 256 would be stored as 0 without
    // failing.
    check(ovt.writeIdUChar(key, static_cast<uint8_t>(value)), key);
  }
  void ulong(const char* key, int32_t value) {
    check(ovt.writeIdULong(key, static_cast<uint32_t>(value)), key);
  }
  void slong(const char* key, int32_t value) { check(ovt.writeIdLong(key, value), key); }
  void real(const char* key, float value) { check(ovt.writeIdFloat(key, value), key); }
  void text(const char* key, const char* value) { check(ovt.writeIdString(key, value), key); }

  void bounds(const ScreenBox& box) {
    block("Bounds");
    slong("UpperLeftX", box.left);
    slong("UpperLeftY", box.top);
    slong("LowerRightX", box.right);
    slong("LowerRightY", box.bottom);
  }

  std::vector<uint8_t> bytes() {
    // Closing comes before reading so the whole text is on disk; removing the file frees the
    // scratch path for the next type.
    ovt.close();
    std::vector<uint8_t> out = readWholeFile(path);
    std::remove(path.c_str());
    return out;
  }

private:
  // Zero counts as a failure here as well as a negative result, unlike create(), where zero means
  // success.
  void check(int32_t written, const std::string& what) {
    if (written <= 0)
      generatorFailed("cannot write " + what + " of a scenery type", written);
  }

  std::string path;
  VarEzaFile ovt;
};

// Writes the keys that states and sub-states share into the block the caller has just begun.
void clipKeys(TypeText& text, const SceneryType& type, const SceneryClip& clip) {
  text.ulong("NumFrames", clip.frames);
  text.real("FrameRate", clip.frameRate);
  text.ulong("BasePacketNumber", clip.base);
  text.uchar("NumRotations", clip.rotations);
  text.uchar("Symmetrical", clipSymmetrical(type, clip) ? 1 : 0);
}

// A clip with a negative sub is a state, any other a sub-state of its state number. Clips (state
// 0, sub -1), (0, 0), (0, 1) and (1, -1) give NumStates 2, State0 with SubStates 2, State1 with
// SubStates 0, then Sub0State0 and Sub1State0.
std::vector<uint8_t> animatedText(const SceneryType& type, const std::string& scratch) {
  TypeText text(scratch);
  text.block("Main Info");
  text.text("Name", type.name);
  text.slong("delta", type.delta ? 1 : 0);
  int32_t states = 0;
  for (const SceneryClip& clip : type.clips)
    states += clip.sub < 0;
  text.block("States");
  text.uchar("NumStates", states);
  text.uchar("Scaled", type.scaled ? 1 : 0);
  for (const SceneryClip& clip : type.clips) {
    if (clip.sub >= 0)
      continue;
    int32_t subs = 0;
    for (const SceneryClip& sub : type.clips)
      subs += sub.sub >= 0 && sub.state == clip.state;
    text.block("State" + std::to_string(clip.state));
    text.slong("State", clip.state);
    text.uchar("SubStates", subs);
    clipKeys(text, type, clip);
  }
  // A second pass, so that the sub-state blocks follow all the state blocks however the clips are
  // mixed in the list.
  for (const SceneryClip& clip : type.clips) {
    if (clip.sub < 0)
      continue;
    text.block("Sub" + std::to_string(clip.sub) + "State" + std::to_string(clip.state));
    text.slong("State", clip.state);
    text.uchar("Sub", clip.sub);
    clipKeys(text, type, clip);
    text.uchar("Loop", clip.loop ? 1 : 0);
  }
  if (type.bounded)
    text.bounds(sceneryBounds(type.look));
  return text.bytes();
}

// A rotating sprite: one state, its rotations stored as the count minus one.
std::vector<uint8_t> rotatingText(const SceneryType& type, const std::string& scratch) {
  // The list must hold at least one clip; further clips are ignored.
  const SceneryClip& clip = type.clips.front();
  TypeText text(scratch);
  text.block("State");
  text.ulong("NumFrames", clip.frames);
  text.real("FrameRate", clip.frameRate);
  text.ulong("BasePacketNumber", clip.base);
  // Eight rotations are stored as 7. The count must be at least 1, because 0 would wrap to 255 in
  // the byte.
  text.uchar("NumRotations", clip.rotations - 1);
  // Taken from the type itself and written as a ulong, where the animated text asks
  // clipSymmetrical for each clip and writes a uchar.
  text.ulong("Symmetrical", type.symmetrical ? 1 : 0);
  text.uchar("CheckForHeader", 1);
  if (type.bounded)
    text.bounds(sceneryBounds(type.look));
  return text.bytes();
}

// A building without animation states gets no AnimationInfo block at all, but its Bounds are
// written unconditionally.
std::vector<uint8_t> buildingText(const BuildingType& type, const std::string& scratch) {
  TypeText text(scratch);
  text.block("Main Info");
  text.text("Name", type.name);
  text.ulong("NumFrames", type.damageFrames);
  if (type.animationStates > 0) {
    text.block("AnimationInfo");
    text.ulong("NumAnimStates", type.animationStates);
    for (int32_t a = 0; a < type.animationStates; ++a) {
      text.block("AnimState" + std::to_string(a));
      text.ulong("numFrames", 2);
      text.real("frameRate", 2.0f);
    }
  }
  text.bounds(sceneryBounds(type.look));
  return text.bytes();
}

// The low 24 bits of the id are the packet number: 0x06000012 goes to packet 0x12.
void put(PacketFile& package, uint32_t id, const std::vector<uint8_t>& bytes) {
  if (package.writePacket(static_cast<int32_t>(id & 0xFFFFFF), bytes.data(),
                          static_cast<int32_t>(bytes.size()), packetRaw) <= 0)
    generatorFailed("cannot write a scenery type", static_cast<int32_t>(id & 0xFFFFFF));
}

} // namespace

void writeSceneryTypes(PacketFile& package, const std::string& scratch) {
  // Packets are written in number order; the scenery and building lists interleave.
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> texts;
  // The id's top byte picks the layout: 6 is a rotating sprite, anything else an animated one.
  for (const SceneryType& type : sceneryTypes())
    texts.emplace_back(type.id, type.id >> 24 == 6 ? rotatingText(type, scratch)
                                                   : animatedText(type, scratch));
  for (const BuildingType& type : buildingTypes())
    texts.emplace_back(type.id, buildingText(type, scratch));
  // The top byte is masked off, or 0x06000002 would sort after 0x01000005 although packet 2 comes
  // before packet 5.
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
    return (a.first & 0xFFFFFF) < (b.first & 0xFFFFFF);
  });
  for (const auto& [id, text] : texts)
    put(package, id, text);
}
