/*
 * Defines the pilots' constant tables: four skill names and their equal weights, matched by index,
 * and seventeen handler names, whose position in the table is the alarm number from 0 to 16.
 */
#include "ai/PilotTables.h"

const char* const SkillsTable[4] = {"Piloting", "Jumping", "Sensors", "Gunnery"};

const float SkillWeightings[4] = {1.0f, 1.0f, 1.0f, 1.0f};

const char* const pilotAlarmFunctionName[17] = {
    "handletargetofweaponfire",
    "handlehitbyweaponfire",
    "handledamagetakenrate",
    "handledeathofmate",
    "handlecripplingoffriendlyvehicle",
    "handledestructionoffriendlyvehicle",
    "handleincapacitationofvehicle",
    "handledestructionofvehicle",
    "handlewithdraw",
    "handlemoralebreak",
    "handlecollision",
    "handleguardbreach",
    "handlekilledtarget",
    "handlematefiredweapon",
    "handleplayerorder",
    "handlenomovepath",
    "handlegateclosing",
};
