#pragma once
// The order parser: the subjects of the player's next order (single units by part id, whole
// lances) and the one place an order is spread over them: to each unit's pilot and each
// lance, or in a multiplayer client to the server as one message. Jumps get one landing point
// per jumper; a sorted order gives the unit nearest the goal the first start. One parser per
// running mission. Main thread only.

#include <cstdint>

#include "core/Vector3d.h"
#include "mission/InterfaceModes.h"
#include "world/TacticalOrder.h"

class Mover;
class MoverGroup;

class Parser {
public:
  Parser() = default;
  ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // Empty subject lists and an empty move path.
  void init();

  // parserFull when the list is full; nothing for a subject already listed; else appended.
  // Adding a lance first takes its members out of the unit list. 0 otherwise.
  int32_t AddSubject(int32_t id);
  int32_t AddSubject(MoverGroup* group);
  // A unit subject leaves the list. A member of a lance subject breaks the lance up: the lance
  // leaves and its other members become unit subjects (up to 12, no duplicates).
  void RemoveSubject(int32_t id);
  void RemoveSubject(MoverGroup* group);
  // Empties both lists; the move path stays.
  void ClearSubjects();
  // The unit subject at index, 0 past the list.
  int32_t GetSubject(int32_t index) const;
  // -1 when listed, else 0.
  int32_t isSubject(int32_t id) const;
  int32_t isSubject(MoverGroup* group) const;

  // The move path: -1, or 0 without memory.
  int32_t AddObjectLoc(const vector_3d& point, int32_t run);
  void PatrolUp();
  void TraverseUp();
  void ClearMovePath();

  // Sends the order (a copy; the caller's is unchanged) to every subject. 0 without subjects,
  // else -1.
  int32_t SendTacOrder(TacticalOrder order, int32_t sortFlag);

  int16_t unitCount() const { return numUnits; }
  int16_t lanceCount() const { return numLances; }
  const int32_t* units() const { return unitIds; }
  MoverGroup* const* lances() const { return lanceList; }

private:
  int32_t unitIds[maxSelectedUnits] = {};
  int16_t numUnits = 0;
  MoverGroup* lanceList[maxSelectedLances] = {};
  int16_t numLances = 0;
  LocationNode* movePath = nullptr;
};

// Hands an order to the listed units and lances as the player gave it: a sorted order gives
// each unit its delay index by distance to way point 0; a jump attack or a jump to an object
// becomes a jump to the target's point, with landing points spread over the units and then the
// lances' members; the order's own target is never ordered. Null entries are skipped.
void DeliverTacOrder(TacticalOrder order, int32_t sortFlag, int32_t numUnits, Mover** movers,
                     int32_t numLances, MoverGroup* const* lances);
// Sets each present mover's delay index to its place by straight-line distance from the
// point, 0 for the nearest; ties keep list order. Missing movers count as farthest.
void SortMoverList(int32_t count, Mover** movers, const vector_3d& point);
// -1, 0 or 1 by the distances; equal or unordered compare as 0.
int32_t CompareDistance(float a, float b);
