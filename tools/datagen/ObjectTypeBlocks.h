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
