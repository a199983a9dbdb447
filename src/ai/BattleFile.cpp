/*
 * Turns an open scenario file into a checked BattleFile. Blocks are read in a fixed sequence:
 * scale, teams, objects, sprites, terrain, cameras, mission, pilots, parts, groups. The pilot
 * count must be known before the parts and the part count before the groups, since these bound the
 * references. Required reads go through Reader, which remembers the current block and writes the
 * error text, while optional keys usually call the file directly so that their absence leaves no
 * error. A result of 0 lets the next step run; the first failure skips the rest and is returned.
 */
#include "ai/BattleFile.h"

#include <cmath>
#include <cstdio>

#include "core/VarEzaFile.h"

namespace {

// Reads one required key, naming it on failure.
struct Reader {
  VarEzaFile& file;
  std::string& what;
  std::string block;

  // The name is stored before seeking, so that messages from this call and from later key reads
  // name the right block.
  int32_t seek(const std::string& name) {
    block = name;
    const int32_t result = file.seekBlock(name.c_str());
    if (result != 0)
      what = "no block [" + name + "]";
    return result;
  }
  int32_t fail(int32_t result, const char* key) {
    if (result != 0)
      what = std::string("no usable ") + key + " in [" + block + "]";
    return result;
  }
  // Infinity and NaN are refused here because NaN compares false with every bound: a later test
  // such as `<= 0.0f` would let it pass.
  int32_t real(const char* key, float& value) {
    if (const int32_t result = fail(file.readIdFloat(key, value), key); result != 0)
      return result;
    if (!std::isfinite(value)) {
      what = std::string(key) + " in [" + block + "] is not a number";
      return battleFileBadNumber;
    }
    return 0;
  }
  int32_t whole(const char* key, uint32_t& value) {
    return fail(file.readIdULong(key, value), key);
  }
  int32_t signedWhole(const char* key, int32_t& value) {
    return fail(file.readIdLong(key, value), key);
  }
  // `size` excludes the terminator: with 8 the buffer holds 9 bytes and the file is told 9.
  // `value` is assigned only on success, so a failed read keeps its default.
  int32_t text(const char* key, std::string& value, int32_t size) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    const int32_t result = fail(file.readIdString(key, buffer.data(), size + 1), key);
    if (result == 0)
      value = buffer.data();
    return result;
  }
  int32_t bad(int32_t code, const std::string& text) {
    what = text + " in [" + block + "]";
    return code;
  }
};

std::string numbered(const char* format, int32_t n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

int32_t readWarrior(Reader& in, int32_t number, BattleWarrior& warrior) {
  int32_t result = in.seek(numbered("Warrior%d", number));
  if (result == 0)
    result = in.text("Profile", warrior.profile, 99);
  if (result == 0)
    result = in.text("Brain", warrior.brain, 127);
  // Optional: on a failed read the field is set back to 0, whatever the call may have left in it,
  // and `what` stays untouched.
  if (result == 0 && in.file.readIdBoolean("NotMineYet", warrior.notMineYet) != 0)
    warrior.notMineYet = 0;
  return result;
}

int32_t readPart(Reader& in, int32_t number, int32_t warriors, BattlePart& part) {
  int32_t result = in.seek(numbered("Part%d", number));
  if (result == 0)
    result = in.whole("ObjectNumber", part.objectNumber);
  if (result == 0)
    result = in.whole("ControlType", part.controlType);
  if (result == 0)
    result = in.whole("ControlDataType", part.controlDataType);
  if (result == 0)
    result = in.text("ObjectProfile", part.profileName, 8);
  if (result == 0)
    result = in.whole("Pilot", part.pilotIndex);
  if (result == 0)
    result = in.real("PositionX", part.position.x);
  if (result == 0)
    result = in.real("PositionY", part.position.y);
  if (result == 0)
    result = in.real("PositionZ", part.position.z);
  if (result == 0)
    result = in.real("Rotation", part.rotation);
  int8_t team = 0;
  if (result == 0)
    result = in.fail(in.file.readIdChar("TeamId", team), "TeamId");
  // The commander is tried as a char first, without an error text; if that fails it is read as a
  // long, and only this second failure is reported.
  int8_t commander = 0;
  if (result == 0 && in.file.readIdChar("CommanderId", commander) == 0)
    part.commanderId = commander;
  else if (result == 0)
    result = in.signedWhole("CommanderId", part.commanderId);
  if (result == 0)
    result = in.whole("Gesture", part.gesture);
  if (result == 0 && in.file.readIdLong("PaintScheme", part.paintScheme) != 0)
    part.paintScheme = -1;
  if (result == 0)
    result = in.real("Velocity", part.velocity);
  if (result == 0)
    result = in.signedWhole("Active", part.active);
  if (result == 0)
    result = in.signedWhole("Exists", part.exists);
  if (result == 0 && in.file.readIdBoolean("Captureable", part.captureable) != 0)
    part.captureable = 0;
  if (result != 0)
    return result;
  if (team < 0 || team > 2)
    return in.bad(battleFileBadTeam, " Bad TeamId for Part ");
  part.teamId = team;
  part.side = team == 1 ? -1 : 1;
  // Pilot numbers count from 1 with 0 for none, hence `>`: with 12 pilots 12 passes and 13 is
  // refused.
  if (part.pilotIndex > static_cast<uint32_t>(warriors))
    return in.bad(battleFileBadNumber, "a pilot number beyond the pilots");
  return 0;
}

// The optional mission keys: each missing key keeps its default.
int32_t readMission(Reader& in, BattleFile& battle) {
  if (in.file.seekBlock("Mission") != 0)
    return 0;
  in.block = "Mission";
  // A missing and a negative limit both become -1, so later code has a single value for no limit.
  if (in.file.readIdLong("TimeLeft", battle.timeLimit) != 0 || battle.timeLimit < 0)
    battle.timeLimit = -1;
  // The script goes through Reader, which writes an error text on failure; it is cleared because a
  // missing script is no error.
  if (in.text("Script", battle.script, 127) != 0) {
    battle.script.clear();
    in.what.clear();
  }
  uint32_t objectives = 0;
  if (in.file.readIdULong("NumObjectives", objectives) != 0)
    objectives = 0;
  // Compared while still unsigned: 0xFFFFFFFF would become -1 after the cast and slip under the
  // limit.
  if (objectives > static_cast<uint32_t>(maxBattleObjectives))
    return in.bad(battleFileTooMany, "too many objectives");
  battle.objectives = static_cast<int32_t>(objectives);
  return 0;
}

// Groups are numbered from 0 without gaps: the first missing block ends that commander's list, so
// with groups 0, 1 and 3 the last is never read.
int32_t readGroups(Reader& in, int32_t commanders, int32_t parts, BattleFile& battle) {
  for (int32_t c = 0; c < commanders; ++c)
    for (int32_t g = 0;; ++g) {
      const std::string name = "Commander" + std::to_string(c) + "Group:" + std::to_string(g);
      if (in.file.seekBlock(name.c_str()) != 0)
        break;
      in.block = name;
      BattleGroup group;
      group.commander = c;
      group.group = g;
      if (const int32_t result =
              in.fail(in.file.readIdLongArray("Mates", group.mates, battleGroupSlots), "Mates");
          result != 0)
        return result;
      // A 33rd group is an error rather than the end of the list; numbers 0 to 31 are accepted.
      if (g >= 32)
        return in.bad(battleFileTooMany, "more than 32 groups");
      // Mates are part numbers counted from 1, besides the 0 of an empty slot, so 20 parts allow 0
      // to 20.
      for (int32_t mate : group.mates)
        if (mate < 0 || mate > parts)
          return in.bad(battleFileBadNumber, "a mate beyond the parts");
      battle.groups.push_back(group);
    }
  return 0;
}

} // namespace

int32_t battleCommanders(const BattleFile& battle) { return battle.alliedTeam != 0 ? 3 : 2; }

int32_t readBattleFile(VarEzaFile& file, BattleFile& battle, std::string& what) {
  Reader in{file, what, {}};
  // Starting from a fresh BattleFile keeps values of an earlier read out, which matters for the
  // optional blocks and for `groups`, which is only appended to.
  battle = BattleFile{};
  int32_t result = in.seek("GameScale");
  if (result == 0)
    result = in.real("WorldUnitsPerMeter", battle.worldUnitsPerMeter);
  if (result == 0)
    result = in.real("MetersPerWorldUnit", battle.metersPerWorldUnit);
  if (result == 0 && (battle.worldUnitsPerMeter <= 0.0f || battle.metersPerWorldUnit <= 0.0f))
    return in.bad(battleFileBadNumber, "a game scale of 0 or less");
  if (result == 0)
    result = in.seek("Teams");
  if (result == 0)
    result = in.fail(file.readIdBoolean("AlliedTeam", battle.alliedTeam), "AlliedTeam");
  if (result == 0)
    result = in.seek("ObjectSystem");
  if (result == 0)
    result = in.whole("ObjectHeapSize", battle.objectHeapSize);
  if (result == 0)
    result = in.whole("ObjectTypeHeapSize", battle.objectTypeHeapSize);
  if (result == 0)
    result = in.whole("NumObjects", battle.numObjects);
  if (result == 0)
    result = in.text("ObjectFileName", battle.objectFileName, 79);
  if (result == 0)
    result = in.seek("SpriteSystem");
  if (result == 0)
    result = in.whole("SpriteHeapSize", battle.spriteHeapSize);
  if (result == 0)
    result = in.whole("SpriteManagerHeapSize", battle.spriteManagerHeapSize);
  if (result == 0)
    result = in.whole("SpriteDataHeapSize", battle.spriteDataHeapSize);
  if (result == 0)
    result = in.text("SpriteFileName", battle.spriteFileName, 79);
  if (result == 0)
    result = in.text("ShapeFileName", battle.shapeFileName, 79);
  if (result == 0)
    result = in.seek("TerrainSystem");
  if (result == 0)
    result = in.text("TerrainFileName", battle.terrainName, 79);
  // The cameras are optional; a block that is there must name both.
  if (result == 0 && file.seekBlock("CameraSystem") == 0) {
    // The block was sought on the file itself, so its name is set by hand for the messages.
    in.block = "CameraSystem";
    result = in.whole("CameraHeapSize", battle.cameraHeapSize);
    if (result == 0)
      result = in.text("CameraFileName", battle.cameraFileName, 78);
  }
  if (result == 0)
    result = readMission(in, battle);
  uint32_t warriors = 0;
  if (result == 0)
    result = in.seek("Warriors");
  if (result == 0)
    result = in.whole("NumWarriors", warriors);
  if (result != 0)
    return result;
  // The count is limited before the resize, so a number from the file can't ask for a huge
  // allocation.
  if (warriors > static_cast<uint32_t>(maxBattleWarriors))
    return in.bad(battleFileTooMany, "too many pilots");
  battle.warriors.resize(warriors);
  for (uint32_t w = 0; w < warriors && result == 0; ++w)
    result = readWarrior(in, static_cast<int32_t>(w) + 1, battle.warriors[w]);
  uint32_t parts = 0;
  if (result == 0)
    result = in.seek("Parts");
  if (result == 0)
    result = in.whole("NumParts", parts);
  if (result != 0)
    return result;
  if (parts > static_cast<uint32_t>(maxBattleParts))
    return in.bad(battleFileTooMany, "too many parts");
  battle.parts.resize(parts);
  for (uint32_t p = 0; p < parts && result == 0; ++p)
    result =
        readPart(in, static_cast<int32_t>(p) + 1, static_cast<int32_t>(warriors), battle.parts[p]);
  if (result == 0)
    result = readGroups(in, battleCommanders(battle), static_cast<int32_t>(parts), battle);
  // Needs AlliedTeam and the parts already read: commanders 0 and 1 are allowed, and 2 only with
  // an allied side.
  if (result == 0)
    for (const BattlePart& part : battle.parts)
      if (part.commanderId < 0 || part.commanderId >= battleCommanders(battle))
        return in.bad(battleFileBadNumber, "a commander beyond the commanders");
  return result;
}
