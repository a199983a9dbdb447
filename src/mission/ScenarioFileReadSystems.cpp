// The scenario file's blocks of the subsystems, from the palette to the script: what the start
// hands to each subsystem before any pilot or part is made.

#include "core/VarEzaFile.h"
#include "mission/ScenarioFileRead.h"

namespace scenario_file {

namespace {

// Each key is read from the block sought just before it, and || stops at the first refusal, so
// these calls cannot be reordered freely. PaletteSystem names both a block and the key inside it.
// The alliedTeam value matters again later: in single-player, scenarioCommanders answers 3 when it
// is nonzero and 2 when it is 0.
bool readPaletteTeamsAndArtillery(Reader& in, ScenarioFile& out) {
  if (!in.block("PaletteSystem", " could not find PaletteSystem Block ") ||
      !in.text("PaletteSystem", out.paletteName, 79,
               " could not find PaletteSystem in PaletteSystem Block ") ||
      !in.block("Teams", " Could not find Teams Block ") ||
      !in.boolean("AlliedTeam", out.alliedTeam, " Could not find AlliedTeam in Teams Block ") ||
      !in.block("Artillery", " could not find Artillery block in Scenario File "))
    return false;
  // These counts come from Artillery, the last block sought; the block is required but its keys
  // are not, and a missing one counts 0.
  in.optionalLong("NumLargeStrikes", out.numLargeStrikes, 0);
  in.optionalLong("NumSmallStrikes", out.numSmallStrikes, 0);
  in.optionalLong("NumSensorStrikes", out.numSensorStrikes, 0);
  in.optionalLong("NumCameraStrikes", out.numCameraStrikes, 0);
  return true;
}

// Reads the tune number from Music, then the scale and timing from GameScale. The two scale
// factors are separate required keys, and neither is worked out from the other. The first argument
// is the key looked up; the refusal text can spell it differently, as with scenarioTuneNum.
bool readMusicAndScale(Reader& in, ScenarioFile& out) {
  if (!in.block("Music", " could not find Music block in Scenario File ") ||
      !in.unsignedChar("scenarioTuneNum", out.scenarioTuneNum,
                       " could not find ScenarioTuneNum in Music block in Scenario File ") ||
      !in.block("GameScale", " could not find GameScale block in Scenario File ") ||
      !in.real("WorldUnitsPerMeter", out.worldUnitsPerMeter,
               " could not find worldUnitsperMeter in GameScale block in Scenario File ") ||
      !in.real("MetersPerWorldUnit", out.metersPerWorldUnit,
               " could not find MetersperWorldUnit in GameScale block in Scenario File ") ||
      !in.unsignedLong("Duration", out.duration,
                       " could not find Duration in GameScale block in Scenario File ") ||
      !in.real("CycleLength", out.cycleLength,
               " could not find CycleLength in GameScale block in Scenario File "))
    return false;
  in.optionalUnsignedLong("SingleStep", out.singleStep, 0);
  // An absent table is no refusal; the flag tells it apart from a table that was read and holds
  // zeros.
  out.hasVisualRangeTable =
      in.file.readIdLongArray("VisualRangeTable", out.visualRangeTable, 256) == 0;
  // Wipes whatever a failed read may have left in the array, so a false flag goes with 256 zeros.
  if (!out.hasVisualRangeTable)
    for (int32_t& range : out.visualRangeTable)
      range = 0;
  return true;
}

// Walks four blocks in one && chain, where a key has to stay behind its own block. No subsystem is
// started here: sizes and names go into out as read. CraterFile may have 15 characters, against 79
// for the other names, and NumCraters is signed where the other numbers are unsigned. After a
// refusal the fields before it are filled and the later ones are not reached.
bool readDrawing(Reader& in, ScenarioFile& out) {
  return in.block("ElementSystem", " could not find ElementSystem block in Scenario File ") &&
         in.unsignedLong(
             "ElementHeapSize", out.elementHeapSize,
             " could not find ElementHeapSize in ElementSystem block in Scenario File ") &&
         in.unsignedLong("MaxElements", out.maxElements,
                         " could not find MaxElements in ElementSystem block in Scenario File ") &&
         in.unsignedLong("MaxGroups", out.maxGroups,
                         " could not find MaxGroups in ElementSystem block in Scenario File ") &&
         in.block("SensorContactShape",
                  " could not find SensorContactShape block in Scenario File ") &&
         in.text("shapeName", out.sensorShapeName, 79,
                 " could not find ShapeName in SensorContactShape block in Scenario File ") &&
         in.block("CraterSystem", " could not find CraterSystem Block in Scenario File ") &&
         in.signedLong("NumCraters", out.numCraters,
                       " could not find NumCraters in CraterSystem Block in Scenario File ") &&
         in.unsignedLong(
             "CraterShapeSize", out.craterShapeSize,
             " could not find CraterShapeSize in CraterSystem Block in Scenario File ") &&
         in.text("CraterFile", out.craterFile, 15,
                 " could not find CraterFile in CraterSystem Block in Scenario File ") &&
         in.block("CameraSystem", " could not Find CameraSystem Block ") &&
         in.unsignedLong("CameraHeapSize", out.cameraHeapSize,
                         " could not Find CameraHeapSize in CameraSystem Block ") &&
         in.text("CameraFileName", out.cameraFileName, 79,
                 " could not Find CameraFileName in CameraSystem Block ");
}

// SpriteManagerHeapSize is read from the SpriteSystem block, despite its name; the SpriteManager
// block holds the leg, torso and arm heap sizes and TotalVorns. A key moved past the next block
// call would be sought in the wrong block.
bool readObjectsAndSprites(Reader& in, ScenarioFile& out) {
  return in.block("ObjectSystem", " could not Find ObjectSystem Block ") &&
         in.unsignedLong("ObjectHeapSize", out.objectHeapSize,
                         " could not Find objectHeapSize in ObjectSystem Block ") &&
         in.unsignedLong("ObjectTypeHeapSize", out.objectTypeHeapSize,
                         " could not Find ObjectTypeHeapSzize in ObjectSystem Block ") &&
         in.unsignedLong("NumObjects", out.numObjects,
                         " could not Find NumObjects in ObjectSystem Block ") &&
         in.text("ObjectFileName", out.objectFileName, 79,
                 " could not Find ObjectFileName in ObjectSystem Block ") &&
         in.block("SpriteSystem", " could not Find SpriteSystem Block ") &&
         in.unsignedLong("SpriteHeapSize", out.spriteHeapSize,
                         " could not Find SpriteHeapSize in SpriteSystem Block ") &&
         in.unsignedLong("SpriteManagerHeapSize", out.spriteManagerHeapSize,
                         " could not Find SpriteManagerHeapSize in SpriteSystem Block ") &&
         in.unsignedLong("SpriteDataHeapSize", out.spriteDataHeapSize,
                         " could not Find SpriteDataHeapSize in SpriteSystem Block ") &&
         in.text("SpriteFileName", out.spriteFileName, 79,
                 " could not Find SpriteFileName in SpriteSystem Block ") &&
         in.text("ShapeFileName", out.shapeFileName, 79,
                 " could not Find ShapeFileName in SpriteSystem Block ") &&
         in.block("SpriteManager", " could not Find SpriteManager Block ") &&
         in.unsignedLong("LegHeapSize", out.legHeapSize,
                         " could not Find LegHeapSize in SpriteManager Block ") &&
         in.unsignedLong("TorsoHeapSize", out.torsoHeapSize,
                         " could not Find TorsoHeapSize in SpriteManager Block ") &&
         in.unsignedLong("RightArmHeapSize", out.rightArmHeapSize,
                         " could not Find RightArmHeapSize in SpriteManager Block ") &&
         in.unsignedLong("LeftArmHeapSize", out.leftArmHeapSize,
                         " could not Find LeftArmHeapSize in SpriteManager Block ") &&
         in.unsignedLong("TotalVorns", out.totalVorns,
                         " could not Find TotalVorns in SpriteManager Block ");
}

// The terrain, its revealed tactical map picture (read in the block sought last, which writers
// make the TerrainSystem block) and the script libraries.
bool readTerrainAndLibraries(Reader& in, ScenarioFile& out) {
  // A given name skips the block seek, so the SpriteManager block read before stays the current
  // one and TacMapGifName is looked up there. The 79-character limit applies to a name from the
  // file, not to a given one.
  if (in.terrainName != nullptr)
    out.terrainFileName = in.terrainName;
  else if (!in.block("TerrainSystem", " could not find TerrainSystem block ") ||
           !in.text("TerrainFileName", out.terrainFileName, 79,
                    " could not find TerrainFileName in TerrainSystem block "))
    return false;
  // Has to come before QELibraries is sought, which would change the block it is read from. An
  // absent key is no refusal and leaves the name empty.
  if (!in.optionalText("TacMapGifName", out.tacMapGifName, 79))
    out.tacMapGifName.clear();
  // The first missing number ends the list: Library0, Library1 and Library3 give two libraries.
  // Without the block the list stays empty.
  if (in.optionalBlock("QELibraries"))
    for (int32_t n = 0;; ++n) {
      std::string library;
      if (!in.optionalText(numbered("Library%d", n).c_str(), library, 511))
        break;
      out.libraries.push_back(library);
    }
  return true;
}

} // namespace

// Runs the groups of blocks in order, and the first refusal skips the rest. Script is required and
// sought anew, because the step before it may have left the reader in QELibraries.
bool readSystemBlocks(Reader& in, ScenarioFile& out) {
  return readPaletteTeamsAndArtillery(in, out) && readMusicAndScale(in, out) &&
         readDrawing(in, out) && readObjectsAndSprites(in, out) &&
         readTerrainAndLibraries(in, out) && in.block("Script", " could not find Script Block ") &&
         in.text("ScenarioScript", out.scenarioScript, 79,
                 " could not find ScenarioScript in Script Block ");
}

} // namespace scenario_file
