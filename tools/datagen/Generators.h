#pragma once
// Each writer adds its share of the sample data folder or of the fuzz seed folders. Folder
// arguments are Linux paths; the files inside are named as the game spells them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

void writeConfigFiles(const std::string& folder);
void writeArtPackage(const std::string& folder);
void writeFastFileArchives(const std::string& folder);
void writeDrawData(const std::string& folder);
void writeFonts(const std::string& folder);
void writeAnimation(const std::string& folder);
void writeVectorFont(const std::string& folder);
void writePaletteData(const std::string& folder);
void writeStringTable(const std::string& folder);
void writeCursors(const std::string& folder);
void writeSounds(const std::string& folder);
// The sound system's configuration, effects, announcer and radio noises (data/sound).
void writeSoundSystemData(const std::string& folder);
void writeSoundSystemFuzzSeeds(const std::string& seeds);
// The radio's message table and the voiced pilots' voice packs (data/sound) and face movies
// (data/movies).
void writeVoiceData(const std::string& folder);
void writeVoiceFuzzSeeds(const std::string& seeds);
// The music's tunes (data/sound).
void writeTunes(const std::string& folder);
void writeMovies(const std::string& folder);
void writeTerrainData(const std::string& folder);
void writeWalkerSprites(const std::string& folder);
void writeScenerySprites(const std::string& folder);
void writeSpriteTypes(const std::string& folder);
void writeUnitSprites(const std::string& folder);
void writeSpriteSettings(const std::string& folder);
void writeSpriteFuzzSeeds(const std::string& seeds);
// Pictures of the rendered art for a person to check, from the data folder `game`.
void writeContactSheets(const std::string& folder, const std::string& game);
void writeSceneryContactSheets(const std::string& folder, const std::string& game,
                               std::string& manifest);
void writeGroundSheets(const std::string& folder, const std::string& game, std::string& manifest);
void writeTeamSheets(const std::string& folder, const std::string& game, std::string& manifest);
void writeCraterData(const std::string& folder);
void writeObjectData(const std::string& folder);
// The sample game-system file (data/missions/gamesys.ovt).
std::vector<uint8_t> sampleGameSystemText();
// The walking machines' hot-spot files (data/sprites) and unit profiles (data/profiles).
void writeVornData(const std::string& folder);
// The ground vehicles' unit profiles (data/profiles).
void writeGroundVehicleData(const std::string& folder);
// The infantry's unit profiles (data/profiles), the marines' "PEM00001" among them.
void writeZozazudidData(const std::string& folder);
void writeGameMapData(const std::string& folder);
// The sample game-system file's overlay costs (5 weight classes x 75 overlays x 9 cells).
std::vector<int32_t> sampleOverlayCosts();
void writeScenarioData(const std::string& folder);
// Pilot profiles (data/missions/warriors/) and the profile reader's fuzz seeds.
void writePilotProfiles(const std::string& folder);
void writePilotFuzzSeeds(const std::string& seeds);
void writeBattleData(const std::string& folder);
void writeBattleFuzzSeeds(const std::string& seeds);
// The sample pilots' brain scripts (data/missions/warriors).
void writeBrainData(const std::string& folder);
// The skirmish's scenario script (data/missions).
void writeScenarioScriptData(const std::string& folder);
// The sample battles' scenario files: the skirmish (or the large battle) and the vehicles'.
std::string sampleBattleText(bool large);
std::string sampleVehicleBattleText();
// The multiplayer battle (data/missions/NAME.ovt, its script NAME.qel): commanders 0 to 5, one
// per player number, even numbers on the Aurel Pact side and odd on the Kesh side.
inline constexpr const char* multiplayerBattleName = "mpbattle";
std::string sampleMultiplayerBattleText();
// The info file of the network start from the command line (data/missions/netgame.ovt).
std::string sampleNetworkGameText();
// Mission play: the sample missions' scenario files (1 to 3) with their briefings, their
// scenario scripts and those of the battles without one, the control and campaign files, and
// the results screen's and feature screen's pictures.
std::string sampleMissionText(int32_t number);
void writeMissionScenarios(const std::string& folder);
void writeMissionScripts(const std::string& folder);
void writeMissionCampaign(const std::string& folder);
void writeMissionArt(const std::string& folder);
void writeMissionFuzzSeeds(const std::string& seeds);
// The tactical map panel's pictures (backgrounds, buttons, tabs) in data/art.
void writeTacticalPanelArt(const std::string& folder);
// The sample terrain's overview picture for the tactical map (data/terrain/sample.tga).
void writeTacticalMapOverview(const std::string& folder);
// The unit bar's pictures and the units' icon damage diagrams ("mi%02i", "vi%i") in data/art.
void writeUnitBarArt(const std::string& folder);
// The data view's damage diagrams ("vornrep%02i", "vr%i", "vr129") in data/art.
void writeDataViewDiagrams(const std::string& folder);
// The logistics phase's data: the controller's files (desc.ovt, objsort.rsp, comp.rsp, the
// game-system blocks), the unit and vehicle profiles it owns and offers, the pilots, the
// purchase files. LogisticsData.h holds what they share.
void writeLogisticsControllerData(const std::string& folder);
void writeLogisticsUnits(const std::string& folder);
void writeLogisticsOffers(const std::string& folder);
void writeLogisticsControllerFuzzSeeds(const std::string& seeds);
void writeLogisticsUnitFuzzSeeds(const std::string& seeds);
void writeLogisticsOfferFuzzSeeds(const std::string& seeds);
// The campaign files: the shipped start file start0.pkk in the save folder (campaign),
// the campaign's two further missions and their scenario files (bridge), and fuzz seeds for
// their readers and the launch file.
void writeCampaignStartFile(const std::string& folder);
void writeCampaignMissions(const std::string& folder);
void writeCampaignFileFuzzSeeds(const std::string& seeds);
// Multiplayer force deployment: the sample ".mpk" packets and their map picture.
void writeMultiplayerPacks(const std::string& folder);
void writeMultiplayerPackFuzzSeeds(const std::string& seeds);
// Seeds for the save list's summary reader: saved games whole, cut and empty.
void writeSaveSummaryFuzzSeeds(const std::string& seeds);
void writeCampaignBridgeFuzzSeeds(const std::string& seeds);
void writeLaunchFileFuzzSeeds(const std::string& seeds);
// The logistics widgets' art: the kit's buttons and slider knob, the scroll pane's and
// ticker's pieces, the dialogs' frames and buttons; fuzz seeds for the text renderer and the
// art reader.
void writeLogisticsKitArt(const std::string& folder);
void writeLogisticsTextArt(const std::string& folder);
void writeLogisticsDialogArt(const std::string& folder);
void writeLogisticsTextFuzzSeeds(const std::string& seeds);
void writeLogisticsArtFuzzSeeds(const std::string& seeds);
// The purchase and repair screens' art: the screens, tabs and buttons; the inventory rows and
// damage diagrams; the purchase rows; the repair blocks. Each art file also gives the string
// table the texts its widgets show, by number.
void writeLogisticsScreenArt(const std::string& folder);
void writeLogisticsRowArt(const std::string& folder);
// The inventory rows' diagram shapes, whole and cut short.
void writeInventoryRowFuzzSeeds(const std::string& seeds);
void writeLogisticsPurchaseArt(const std::string& folder);
void writeLogisticsRepairArt(const std::string& folder);
using NumberedTexts = std::vector<std::pair<int, std::string>>;
NumberedTexts logisticsScreenStrings();
// The session screen's art and lights (data/art/logart) and its texts.
void writeSessionArt(const std::string& folder);
// Mission packets for the session screen's packet reader (SessionMission).
void writeSessionMissionFuzzSeeds(const std::string& seeds);
NumberedTexts sessionStrings();
NumberedTexts logisticsRowStrings();
NumberedTexts logisticsPurchaseStrings();
NumberedTexts logisticsRepairStrings();
// The front end: the main menu's screen files with their art (backgrounds, buttons, sliders),
// the save list's scroll art, the briefing screen's art and tactical map pictures, the deploy
// blocks' art; each with the string-table texts its screens show. Fuzz seeds for the screen
// file and prefs.cfg readers.
void writeFrontEndScreenFiles(const std::string& folder);
void writeFileListArt(const std::string& folder);
void writeBriefingArt(const std::string& folder);
void writeDeployArt(const std::string& folder);
void writeFrontEndFuzzSeeds(const std::string& seeds);
NumberedTexts frontEndScreenStrings();
NumberedTexts frontEndMenuStrings();
NumberedTexts fileListStrings();
NumberedTexts briefingStrings();
NumberedTexts deployStrings();
// ---- prefs.cfg seeds (the sample file, one with other keys and blocks, damaged ones).
void writePrefsFuzzSeeds(const std::string& seeds);
// ---- the multiplayer connect screens' files and art, their texts, and their seeds
// for the screen-file reader.
void writeConnectScreenFiles(const std::string& folder);
NumberedTexts connectScreenStrings();
void writeConnectFuzzSeeds(const std::string& seeds);
std::vector<uint8_t> connectScreenFile();
std::vector<uint8_t> lanScreenFile();
std::vector<uint8_t> modemScreenFile();
std::vector<uint8_t> serialScreenFile();
std::vector<uint8_t> readyRoomFile();
void writeUnitBarFuzzSeeds(const std::string& seeds);
void writeTacticalMapFuzzSeeds(const std::string& seeds);
void writeDamageDiagramFuzzSeeds(const std::string& seeds);
// The sample terrain's elevation level of every vertex, row by row (120 x 120).
std::vector<int32_t> sampleTerrainLevels();

// Seeds go into seeds/<TargetName>/, one folder per fuzz target.
void writeCoreFuzzSeeds(const std::string& seeds);
void writeDrawFuzzSeeds(const std::string& seeds);
void writeGuiFuzzSeeds(const std::string& seeds);
void writeRenderFuzzSeeds(const std::string& seeds);
void writePaletteFuzzSeeds(const std::string& seeds);
void writeNetFuzzSeeds(const std::string& seeds);
// Seeds for the codecs of the server's unit and turret updates, weapon fire and critical hits.
void writeUnitUpdateFuzzSeeds(const std::string& seeds);
void writeSoundFuzzSeeds(const std::string& seeds);
void writeMovieFuzzSeeds(const std::string& seeds);
// Reads the data folder written under seeds/game.
void writeTerrainFuzzSeeds(const std::string& seeds);
void writeCraterFuzzSeeds(const std::string& seeds);
void writeUnitFuzzSeeds(const std::string& seeds);
void writeObjectFuzzSeeds(const std::string& seeds);
void writeVornFuzzSeeds(const std::string& seeds);
void writeGroundVehicleFuzzSeeds(const std::string& seeds);
void writeZozazudidFuzzSeeds(const std::string& seeds);
void writeGameMapFuzzSeeds(const std::string& seeds);
void writeGlobalMapFuzzSeeds(const std::string& seeds);
void writeRecordFuzzSeeds(const std::string& seeds);
void writeQueueFuzzSeeds(const std::string& seeds);
void writeInputScriptFuzzSeeds(const std::string& seeds);
void writeMoveWordFuzzSeeds(const std::string& seeds);
// The interface event-stream target's seeds (InterfaceEvents).
void writeInterfaceEventsFuzzSeeds(const std::string& seeds);
void writeTacticalOrderFuzzSeeds(const std::string& seeds);
void writeSidesFuzzSeeds(const std::string& seeds);

// The fast-file archives named in system.cfg, as it spells them (relative to the game folder).
inline constexpr const char* fastFileArchives[] = {"data\\system1.ff", "data\\system2.ff"};
