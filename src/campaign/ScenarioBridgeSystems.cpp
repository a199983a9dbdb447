// The subsystem blocks of the bridge: copied as they stand. A block the scenario start needs
// is required; the subsystems' own blocks that a scenario may leave out (they then run on
// their defaults) are copied when present, so the bridge demands no more than the mission.

#include <string>

#include "campaign/LogisticsError.h"
#include "campaign/ScenarioBridgeCopy.h"
#include "campaign/ScenarioBridgeSteps.h"
#include "core/VarEzaFile.h"

namespace bridge {

namespace {

using K = KeyType;

// Takes the key count from the array's own type, so a table can gain or lose a key without a
// separate number to keep in step.
template <int32_t N>
int32_t copyFixed(Copier& c, const char* name, const KeyCopy (&keys)[N], bool required = true) {
  return c.copyBlock(name, keys, N, required);
}

// Copies Library0, Library1 and so on under their own names until a read fails. That failed read
// is the normal end of the list and counts as success; only a failed write is passed on as an
// error.
int32_t copyLibraries(Copier& c) {
  // Without the block nothing is written, not even an empty heading.
  if (!c.present("QELibraries"))
    return 0;
  if (const int32_t result = c.begin("QELibraries"); result != 0)
    return result;
  // No count is read for this list, so a gap ends it: with Library0 and Library2 present, only
  // Library0 is copied.
  for (int32_t n = 0;; ++n) {
    const std::string key = "Library" + std::to_string(n);
    // Declared inside the loop, so each name starts from a zeroed buffer and no tail of a longer
    // earlier name can remain.
    char value[256] = {};
    if (c.in.readIdString(key.c_str(), value, sizeof value) != 0)
      return 0;
    if (const int32_t result = c.writeText(key.c_str(), value); result != 0)
      return result;
  }
}

// Copies the manager's block first and then up to NumSmokeTypes separate type blocks.
int32_t copySmoke(Copier& c) {
  static const KeyCopy keys[] = {
      {"NumSmokeTypes", K::Long}, {"MaxSmokesPerType", K::Long}, {"SmokeSphereHeapSize", K::ULong}};
  // The whole step is optional. Once the block is there, though, a failure in copying it stops the
  // bridge.
  if (!c.present("Smoke Manager"))
    return 0;
  int32_t types = 0;
  if (const int32_t result = copyFixed(c, "Smoke Manager", keys); result != 0)
    return result;
  // The copy above hands back only a result code, so the count is read again from the source. The
  // seek puts the reader back on the manager's block for that.
  c.in.seekBlock("Smoke Manager");
  c.in.readIdLong("NumSmokeTypes", types);
  // Older files give each type a block of its own; this game's smoke manager reads the types
  // from the object package, so the blocks are copied as far as they are there.
  for (int32_t s = 0; s < types; ++s) {
    // Type blocks count from 0, and the first absent one ends the copy without an error. With a
    // count of 4 but only Smoke0 and Smoke1 present, two blocks are written.
    const std::string name = "Smoke" + std::to_string(s);
    if (!c.present(name))
      break;
    // The presence test above has already put the reader on the type's block, so only the output
    // block has to be opened before the key is copied.
    if (const int32_t result = c.begin(name); result != 0)
      return result;
    if (const int32_t result = c.copy({"SmokeType", K::Long}); result != 0)
      return result;
  }
  return 0;
}

// A mission giving "NumStrikes" has the commanders' own strike blocks: the bridge's block then
// stays empty.
int32_t copyArtillery(Copier& c) {
  // Unlike the libraries and the smoke, this block must exist. The seek also places the reader for
  // the two probes that follow.
  if (const int32_t result = c.seek("Artillery", " could not find Artillery block "); result != 0)
    return result;
  int32_t strikes = 0;
  // Only the presence of the key decides; its value is not used. Even a NumStrikes of 0 therefore
  // gives the empty block.
  if (c.in.readIdLong("NumStrikes", strikes) == 0)
    return c.begin("Artillery");
  // A second probe: the value is thrown away, since the table copy below reads the key again. A
  // block with neither key cannot be told apart as either layout and is refused as a bad file.
  if (c.in.readIdLong("NumLargeStrikes", strikes) != 0)
    return logisticsFail(logisticsBadFile, " Artillery is in neither of the two known states ");
  static const KeyCopy keys[] = {{"NumLargeStrikes", K::Long},
                                 {"NumSmallStrikes", K::Long, 0, false},
                                 {"NumSensorStrikes", K::Long, 0, false},
                                 {"NumCameraStrikes", K::Long, 0, false}};
  // Opens the output block itself, so no begin may come before it here as it does in the
  // NumStrikes case.
  return copyFixed(c, "Artillery", keys);
}

} // namespace

// Writes the subsystem blocks one after another from the key tables below. Contact managers,
// collision system and status window are passed as not required, and libraries and smoke test for
// their own presence; the remaining blocks must be in the mission. To carry another key, add it to
// its table; another block needs a table and a link in the chain.
int32_t copySystemBlocks(Copier& c) {
  static const KeyCopy contacts[] = {{"MaxContacts", K::Long}};
  static const KeyCopy potential[] = {{"MaxPotentialContacts", K::Long}};
  static const KeyCopy collision[] = {{"XGridSize", K::ULong},         {"YGridSize", K::ULong},
                                      {"GridRadius", K::ULong},        {"MaxObjects", K::ULong},
                                      {"MaxCollisions", K::ULong},     {"MaxPending", K::ULong},
                                      {"CollisionHeapSize", K::ULong}, {"WarningDist", K::Float},
                                      {"AlertTime", K::Float},         {"NumAlerts", K::ULong}};
  static const KeyCopy status[] = {
      {"PosX", K::ULong}, {"PosY", K::ULong}, {"Width", K::ULong}, {"Height", K::ULong}};
  static const KeyCopy palette[] = {{"PaletteSystem", K::String, 255}};
  static const KeyCopy music[] = {{"scenarioTuneNum", K::UChar}};
  static const KeyCopy scale[] = {{"WorldUnitsPerMeter", K::Float},
                                  {"MetersPerWorldUnit", K::Float},
                                  {"Duration", K::ULong},
                                  {"CycleLength", K::Float},
                                  {"SingleStep", K::ULong, 0, false}};
  static const KeyCopy elements[] = {
      {"ElementHeapSize", K::ULong}, {"MaxElements", K::ULong}, {"MaxGroups", K::ULong}};
  static const KeyCopy sensor[] = {{"shapeName", K::String, 79}};
  static const KeyCopy craters[] = {
      {"NumCraters", K::Long}, {"CraterShapeSize", K::ULong}, {"CraterFile", K::String, 15}};
  static const KeyCopy camera[] = {{"CameraHeapSize", K::ULong}, {"CameraFileName", K::String, 79}};
  static const KeyCopy objects[] = {{"ObjectHeapSize", K::ULong},
                                    {"ObjectTypeHeapSize", K::ULong},
                                    {"NumObjects", K::ULong},
                                    {"ObjectFileName", K::String, 79}};
  static const KeyCopy sprites[] = {{"SpriteHeapSize", K::ULong},
                                    {"SpriteManagerHeapSize", K::ULong},
                                    {"SpriteDataHeapSize", K::ULong},
                                    {"SpriteFileName", K::String, 79},
                                    {"ShapeFileName", K::String, 79}};
  static const KeyCopy spriteManager[] = {
      {"LegHeapSize", K::ULong},      {"TorsoHeapSize", K::ULong},
      {"RightArmHeapSize", K::ULong}, {"LeftArmHeapSize", K::ULong},
      {"TotalVorns", K::ULong},       {"Use90Pixel", K::ULong, 0, false}};
  static const KeyCopy terrain[] = {{"TerrainFileName", K::String, 79},
                                    {"TacMapGifName", K::String, 79, false}};
  static const KeyCopy script[] = {{"ScenarioScript", K::String, 79}};

  int32_t result = 0;
  // The order of this chain is the order in which the blocks are copied. The first non-zero code
  // ends it and is returned as it is, so no later block is attempted after a failure.
  if ((result = copyFixed(c, "ContactManager", contacts, false)) != 0 ||
      (result = copyFixed(c, "PotentialContactManager", potential, false)) != 0 ||
      (result = copyLibraries(c)) != 0 || (result = copySmoke(c)) != 0 ||
      (result = copyFixed(c, "CollisionSystem", collision, false)) != 0 ||
      (result = copyFixed(c, "StatusWindow", status, false)) != 0 ||
      (result = copyFixed(c, "PaletteSystem", palette)) != 0 ||
      (result = copyFixed(c, "Music", music)) != 0 || (result = copyArtillery(c)) != 0 ||
      (result = copyFixed(c, "GameScale", scale)) != 0 ||
      (result = copyFixed(c, "ElementSystem", elements)) != 0 ||
      (result = copyFixed(c, "SensorContactShape", sensor)) != 0 ||
      (result = copyFixed(c, "CraterSystem", craters)) != 0 ||
      (result = copyFixed(c, "CameraSystem", camera)) != 0 ||
      (result = copyFixed(c, "ObjectSystem", objects)) != 0 ||
      (result = copyFixed(c, "SpriteSystem", sprites)) != 0 ||
      (result = copyFixed(c, "SpriteManager", spriteManager)) != 0 ||
      (result = copyFixed(c, "TerrainSystem", terrain)) != 0 ||
      (result = copyFixed(c, "Script", script)) != 0)
    return result;
  return 0;
}

} // namespace bridge
