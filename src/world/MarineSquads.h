#pragma once
// What a destroyed vehicle's crew and a destroyed building's marines share: the squad made
// from its type with the marine profile read, the part ids they count down from the last unit
// part id, and the walk for the map centre their pilots set out on.

#include <cstdint>
#include <string>

class Mover;
class Pilot;

// Whether a live object (in a list, not leaving) has the run-time id.
bool objectIdInUse(uint32_t id);

// The next marine's part id: the last unit part id less the marines made so far; -1 when it
// would run below the unit ids or a live unit has it.
int32_t nextMarinePartId();

// An infantry squad of `typeId` with the profile `profilePath` + name + ".ovt" read, or null
// with `failure` naming the step that failed (`noSquad` when the type made no infantry) and
// `code` its code.
Mover* makeMarineSquad(int32_t typeId, const std::string& profileName, const char* noSquad,
                       const char*& failure, int32_t& code);

// The pilot drops its attack and move orders and walks for the map centre.
void sendMarinesToCentre(Pilot* pilot);
