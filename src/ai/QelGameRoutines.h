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
void installQelPilotRoutines();
void installQelPilotRecordRoutines();
void installQelPilotCommandRoutines();
void installQelContactRoutines();
void installQelOrderRoutines();

// The pilot table of the scenario: pilots numbered 1 to count in the order of the scenario's
// pilot blocks. The table is copied; clear it (count 0) at the scenario's end.
void setQelPilotTable(VornRider* const* pilots, int32_t count);
// Pilot `index` (1 to count) of the table, null for any other index.
VornRider* qelPilot(int32_t index);
// A pilot's id as scripts see it: its number in the pilot table, 0 for a pilot outside it.
int32_t scriptPilotId(const Pilot* pilot);

// The scenario's parts held back from the start, which objectcreate brings in. createdFlag
// answers for the first entry of the scenario's creator roster with a part id: 0 while the part
// is held, 1 once it was created, -1 when no entry has that id. create brings a held part into
// the world. Null entries: the scenario holds nothing back.
struct QelScenarioParts {
  int32_t (*createdFlag)(int32_t partId) = nullptr;
  void (*create)(int32_t partId) = nullptr;
};
// Installs the scenario's parts (an empty struct at its end).
void setQelScenarioParts(const QelScenarioParts& parts);

// The scenario's longest weapon range (the game-system file's "MaxWeaponRange"), which
// getfireranges reports beside the three range bands.
void setQelMaxWeaponRange(float metres);
float qelMaxWeaponRange();
