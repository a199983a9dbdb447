#pragma once
// What the logistics controller's data adds to files other generators write: the game-system
// blocks of the logistics phase and a mission's "Campaign" block.

#include <cstdint>

class OvtText;

// "MultiPlayerColors" (the "Warrior" block's keys are the battlefield's own).
void writeLogisticsGameSystemBlocks(OvtText& ovt);
// The "Campaign" block of sample mission `number` (1-3): its tonnage, briefing text, map and
// drop zones (the multiplayer missions 1 and 2 also six zones for a multiplayer game, three
// a side); then each side's multiplayer strikes ("QyArtillery", "KeshArtillery").
void writeMissionCampaignBlock(OvtText& ovt, int32_t number);
