#pragma once
// The blocks a type class of the sample package reads beyond the common "ObjectType" block,
// and the game-system blocks of the walking machines. Each kind's writer lives in its own
// file; a planned type whose class has no writer gets only the common blocks.

#include <string>

#include "ObjectPlan.h"
#include "OvtText.h"

// Appends the class blocks of one planned type (dispatched by its ObjectTypeNum).
void writeTypeClassBlocks(const PlannedObjectType& planned, OvtText& ovt);

// Effects: explosions (class 4) and bullets (class 8).
void writeEffectTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
// The sprite (appearance type id) of a sample explosion or bullet, 0 for other types.
uint32_t effectTypeAppearance(const PlannedObjectType& planned);
// The game-system "Mine" block, appended to gamesys.ovt.
void writeMineGameSystemBlock(OvtText& ovt);
// Fuzz seeds of the explosion and bullet type readers and the "Mine" block.
void writeEffectFuzzSeeds(const std::string& seeds);
// Lasers (class 6) and projectile lasers (class 17).
void writeLaserTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
// Walking machines (class 2).
void writeVornTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);

// The walking machines' game-system blocks ("Vorn:Class" ...), appended to gamesys.ovt.
void writeVornGameSystemBlocks(OvtText& ovt);
// Ground vehicles (class 3) and their game-system blocks ("GroundVehicle:FireWeapon" ...).
void writeGroundVehicleTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
// The sprite (appearance type id) of a sample vehicle, 0 for other types.
uint32_t groundVehicleAppearance(const PlannedObjectType& planned);
void writeGroundVehicleGameSystemBlocks(OvtText& ovt);

// Infantry (class 14) and its game-system blocks ("Zozazudid:Collision", "Zozazudid:Combat").
void writeZozazudidTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
void writeZozazudidGameSystemBlocks(OvtText& ovt);

// Map structures and support strikes: each kind's blocks, sprite and fuzz seeds in its own
// file. The sprite (appearance type id) and the side of a planned structure type, 0 for others.
uint32_t structureTypeAppearance(const PlannedObjectType& planned);
int32_t structureTypeAlignment(const PlannedObjectType& planned);
// Buildings (class 1).
void writeBuildingTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t buildingTypeAppearance(const PlannedObjectType& planned);
void writeBuildingFuzzSeeds(const std::string& seeds);
// Fires (class 5) and the game-system "Fire" block.
void writeFireTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t fireTypeAppearance(const PlannedObjectType& planned);
void writeFireGameSystemBlock(OvtText& ovt);
void writeFireFuzzSeeds(const std::string& seeds);
// Support strikes (class 12) and their shapes (data/sprites).
void writeArtilleryTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t artilleryTypeAppearance(const PlannedObjectType& planned);
void writeArtilleryData(const std::string& folder);
void writeArtilleryFuzzSeeds(const std::string& seeds);
// Walls, bridges and forest edges (class 15) and the forest edges' shapes (data/sprites).
void writeMiscTerrainTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
void writeMiscTerrainData(const std::string& folder);
void writeMiscTerrainFuzzSeeds(const std::string& seeds);
// Turrets (class 21).
void writeTurretTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t turretTypeAppearance(const PlannedObjectType& planned);
int32_t turretTypeAlignment(const PlannedObjectType& planned);
void writeTurretFuzzSeeds(const std::string& seeds);
// The terrain's map objects: its ".obj" packets and ".bdg" records (data/terrain).
void writeObjectBlockData(const std::string& folder);
void writeObjectBlockFuzzSeeds(const std::string& seeds);
// Smoke emitters (class 7) with their puff shapes (data/sprites), the game-system "Smoke" block
// and the battle file's "Smoke Manager" block.
void writeSmokeTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
void writeSmokeData(const std::string& folder);
void writeSmokeGameSystemBlock(OvtText& ovt);
void writeSmokeManagerBlock(OvtText& ovt);
void writeSmokeFuzzSeeds(const std::string& seeds);
// Debris (class 9), lights (class 23) and jump-jet flames (class 16).
void writeEffectPieceTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t effectPieceTypeAppearance(const PlannedObjectType& planned);
void writeEffectPieceFuzzSeeds(const std::string& seeds);
// Camera drones (class 19).
void writeCameraDroneTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t cameraDroneTypeAppearance(const PlannedObjectType& planned);
void writeCameraDroneFuzzSeeds(const std::string& seeds);
// Tree buildings (class 18) with their shadow shapes (data/sprites).
void writeTreeBuildingTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t treeBuildingTypeAppearance(const PlannedObjectType& planned);
void writeTreeBuildingData(const std::string& folder);
void writeTreeBuildingFuzzSeeds(const std::string& seeds);
// Trees (class 0) and terrain objects (class 11) with the trees' shadow shapes (data/sprites).
void writeTreeTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t treeTypeAppearance(const PlannedObjectType& planned);
void writeTreeData(const std::string& folder);
void writeTreeFuzzSeeds(const std::string& seeds);
// Gates (class 22).
void writeGateTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t gateTypeAppearance(const PlannedObjectType& planned);
int32_t gateTypeAlignment(const PlannedObjectType& planned);
void writeGateFuzzSeeds(const std::string& seeds);
// Train cars (class 20).
void writeTrainCarTypeBlocks(const PlannedObjectType& planned, OvtText& ovt);
uint32_t trainCarTypeAppearance(const PlannedObjectType& planned);
void writeTrainFuzzSeeds(const std::string& seeds);
// The scenario's "Trains" block: one train of these part numbers, front to back.
void writeSampleTrainsBlock(OvtText& ovt, const std::vector<int32_t>& cars);
