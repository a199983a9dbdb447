// Writes Ironvale's sample data folder: every file the program reads, generated from code
// (procedural art, fonts and sounds), deterministically. With --fuzz-seeds it writes a data
// folder under the seed folder and then one folder of seed inputs per fuzz target.

#include <cstdio>
#include <cstring>
#include <string>

#include "DataFolder.h"
#include "Generators.h"
#include "ObjectTypeBlocks.h"
#include "SpriteFiles.h"

namespace {

// Shared by all three modes of main, which differ only in the folder they pass. The writers get
// nothing but that path, so whatever one needs from another must already be on disk when its turn
// comes.
void writeDataFolder(const std::string& folder) {
  makeFolder(folder);
  writeConfigFiles(folder);
  writeArtPackage(folder);
  writeFastFileArchives(folder);
  writeDrawData(folder);
  writeFonts(folder);
  writeAnimation(folder);
  writeVectorFont(folder);
  writePaletteData(folder);
  writeStringTable(folder);
  writeCursors(folder);
  writeSounds(folder);
  writeSoundSystemData(folder);
  writeVoiceData(folder);
  writeTunes(folder);
  writeMovies(folder);
  writeTerrainData(folder);
  writeGameMapData(folder);
  writeCraterData(folder);
  writeWalkerSprites(folder);
  clearShapeFiles(folder);
  writeScenerySprites(folder);
  writeSpriteTypes(folder);
  writeUnitSprites(folder);
  writeSpriteSettings(folder);
  writeObjectData(folder);
  writeArtilleryData(folder);
  writeMiscTerrainData(folder);
  writeSmokeData(folder);
  writeTreeBuildingData(folder);
  writeTreeData(folder);
  writeObjectBlockData(folder);
  // Asks for data/sprites and data/profiles itself, then writes each chassis's hot-spot files
  // before the unit profiles.
  writeVornData(folder);
  writeGroundVehicleData(folder);
  // Writes into data/profiles as the Vorn writer does. The two sets of file names differ, so
  // neither replaces the other's profiles; a new profile needs a name unused in both.
  writeZozazudidData(folder);
  writeScenarioData(folder);
  writePilotProfiles(folder);
  writeBattleData(folder);
  writeBrainData(folder);
  writeScenarioScriptData(folder);
  writeMissionScenarios(folder);
  writeMissionScripts(folder);
  writeMissionCampaign(folder);
  writeMissionArt(folder);
  writeTacticalPanelArt(folder);
  writeTacticalMapOverview(folder);
  writeUnitBarArt(folder);
  writeDataViewDiagrams(folder);
  writeLogisticsControllerData(folder);
  writeLogisticsUnits(folder);
  writeLogisticsOffers(folder);
  writeCampaignStartFile(folder);
  writeMultiplayerPacks(folder);
  writeCampaignMissions(folder);
  writeLogisticsKitArt(folder);
  writeSessionArt(folder);
  writeLogisticsTextArt(folder);
  writeLogisticsDialogArt(folder);
  writeLogisticsScreenArt(folder);
  writeLogisticsRowArt(folder);
  writeLogisticsPurchaseArt(folder);
  writeLogisticsRepairArt(folder);
  writeFrontEndScreenFiles(folder);
  writeConnectScreenFiles(folder);
  writeFileListArt(folder);
  writeBriefingArt(folder);
  writeDeployArt(folder);
}

} // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] and argv[2] exist when they are read. The folder itself
  // is not checked for a leading dash here.
  if (argc == 3 && std::strcmp(argv[1], "--fuzz-seeds") == 0) {
    std::string seeds = argv[2];
    // The data folder has to be complete before the seeds, because some seed writers read its
    // files back. The name "/game" is an agreement with them: writeVornFuzzSeeds builds the same
    // path from the seed folder, so a change here must be made there too.
    writeDataFolder(seeds + "/game");
    writeCoreFuzzSeeds(seeds);
    writeDrawFuzzSeeds(seeds);
    writeGuiFuzzSeeds(seeds);
    writeRenderFuzzSeeds(seeds);
    writePaletteFuzzSeeds(seeds);
    writeNetFuzzSeeds(seeds);
    writeUnitUpdateFuzzSeeds(seeds);
    writeSoundFuzzSeeds(seeds);
    writeSoundSystemFuzzSeeds(seeds);
    writeVoiceFuzzSeeds(seeds);
    writeMovieFuzzSeeds(seeds);
    writeFrontEndFuzzSeeds(seeds);
    writeConnectFuzzSeeds(seeds);
    writePrefsFuzzSeeds(seeds);
    writeTerrainFuzzSeeds(seeds);
    writeCraterFuzzSeeds(seeds);
    writeUnitFuzzSeeds(seeds);
    writeBattleFuzzSeeds(seeds);
    writeSpriteFuzzSeeds(seeds);
    writeObjectFuzzSeeds(seeds);
    // Copies the profiles out of the game folder and joins each chassis's .hsp, .out, .inf and
    // .jmp files into one type input, so it fails to find them if the data folder was not written
    // first.
    writeVornFuzzSeeds(seeds);
    writeGroundVehicleFuzzSeeds(seeds);
    // Unlike the Vorn seeds, these are built afresh from the squad tables and do not read the game
    // folder.
    writeZozazudidFuzzSeeds(seeds);
    writeGameMapFuzzSeeds(seeds);
    writeGlobalMapFuzzSeeds(seeds);
    writeRecordFuzzSeeds(seeds);
    writeQueueFuzzSeeds(seeds);
    writeInputScriptFuzzSeeds(seeds);
    writeMoveWordFuzzSeeds(seeds);
    writeInterfaceEventsFuzzSeeds(seeds);
    writeTacticalOrderFuzzSeeds(seeds);
    writeSidesFuzzSeeds(seeds);
    writePilotFuzzSeeds(seeds);
    writeBuildingFuzzSeeds(seeds);
    writeFireFuzzSeeds(seeds);
    writeArtilleryFuzzSeeds(seeds);
    writeMiscTerrainFuzzSeeds(seeds);
    writeTurretFuzzSeeds(seeds);
    writeObjectBlockFuzzSeeds(seeds);
    writeSmokeFuzzSeeds(seeds);
    writeEffectPieceFuzzSeeds(seeds);
    writeLogisticsControllerFuzzSeeds(seeds);
    writeLogisticsUnitFuzzSeeds(seeds);
    writeLogisticsOfferFuzzSeeds(seeds);
    writeCampaignFileFuzzSeeds(seeds);
    writeMultiplayerPackFuzzSeeds(seeds);
    writeSaveSummaryFuzzSeeds(seeds);
    writeSessionMissionFuzzSeeds(seeds);
    writeCampaignBridgeFuzzSeeds(seeds);
    writeLaunchFileFuzzSeeds(seeds);
    writeLogisticsTextFuzzSeeds(seeds);
    writeLogisticsArtFuzzSeeds(seeds);
    writeInventoryRowFuzzSeeds(seeds);
    writeCameraDroneFuzzSeeds(seeds);
    writeTreeBuildingFuzzSeeds(seeds);
    writeTreeFuzzSeeds(seeds);
    writeGateFuzzSeeds(seeds);
    writeTrainFuzzSeeds(seeds);
    writeMissionFuzzSeeds(seeds);
    writeUnitBarFuzzSeeds(seeds);
    writeTacticalMapFuzzSeeds(seeds);
    writeDamageDiagramFuzzSeeds(seeds);
    // Without this return a finished run would go on to the usage test below, where an argument
    // count of 3 is refused.
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--contact-sheets") == 0) {
    const std::string sheets = argv[2];
    writeDataFolder(sheets + "/game");
    // Takes the output folder and the data folder separately; the second must be the one just
    // written.
    writeContactSheets(sheets, sheets + "/game");
    return 0;
  }
  // The count is checked before argv[1] is touched. A lone "--fuzz-seeds" has a count of 2 and is
  // caught by its dash, so it prints the usage instead of becoming a folder name; an unknown
  // option with a folder has a count of 3 and is caught by the first half.
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr,
                 "usage: datagen FOLDER | datagen --fuzz-seeds FOLDER | datagen --contact-sheets "
                 "FOLDER\n");
    // A wrong command line ends with 2 before anything is written, which lets a calling script
    // tell it from a finished run's 0.
    return 2;
  }
  writeDataFolder(argv[1]);
  return 0;
}
