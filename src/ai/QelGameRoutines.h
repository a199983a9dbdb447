#pragma once
// The game routines the pilots' brains and alarm handlers use: object ids and objects, the
// pilot, its contacts and weapons, and its orders. They replace the script engine's null-world
// run functions; the battle start installs them once the engine is up and tells them the
// scenario's pilots. They act for the script context the caller sets (CurWarrior, CurObject,
// CurGroup, CurContact, CurAlarm, IsUnitOrder).

#include <cstdint>

class Pilot;
class VornRider;

// Every family below. The record and command families call the pilot's own operations; the
// others reach it through the battlefield's view (Pilot), as test doubles can.
void installPilotQelRoutines();

void installQelObjectRoutines();
void installQelPilotCommandRoutines();
void installQelOrderRoutines();

// Pilot `index` (1 to count) of the mission's pilot table, null for any other index.
VornRider* qelPilot(int32_t index);
// A pilot's id as scripts see it: its number in the pilot table, 0 for a pilot outside it.
int32_t scriptPilotId(const Pilot* pilot);
