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
