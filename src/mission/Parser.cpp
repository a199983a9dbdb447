// The parser's subject lists and move path. Units are kept by part id (a unit that leaves the
// game is simply not found when an order goes out); lances by their group, which the home
// commander owns for the whole mission.

#include <new>

#include "mission/Parser.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/SidesUnits.h"

namespace {

// The part id of a lance member, 0 for an empty slot.
int32_t memberId(MoverGroup* group, int32_t index) {
  Mover* member = group->movers[index];
  return member != nullptr ? member->partId : 0;
}

} // namespace

Parser::~Parser() { ClearMovePath(); }

void Parser::init() {
  ClearSubjects();
  ClearMovePath();
}

int32_t Parser::AddSubject(int32_t id) {
  if (numUnits >= maxSelectedUnits)
    return parserFull;
  if (isSubject(id) != 0)
    return 0;
  unitIds[numUnits++] = id;
  return 0;
}

int32_t Parser::AddSubject(MoverGroup* group) {
  if (group == nullptr)
    return 0;
  if (numLances >= maxSelectedLances)
    return parserFull;
  if (isSubject(group) != 0)
    return 0;
  // A unit is ordered either alone or with its lance, never both.
  for (int32_t i = 0; i < group->count; ++i) {
    const int32_t id = memberId(group, i);
    if (id != 0 && isSubject(id) != 0)
      RemoveSubject(id);
  }
  lanceList[numLances++] = group;
  return 0;
}

void Parser::RemoveSubject(int32_t id) {
  for (int32_t i = 0; i < numUnits; ++i) {
    if (unitIds[i] != id)
      continue;
    for (int32_t j = i + 1; j < numUnits; ++j)
      unitIds[j - 1] = unitIds[j];
    unitIds[--numUnits] = 0;
    return;
  }
  Mover* unit = sides::asMover(sides::moverFromPartId(id));
  MoverGroup* group = unit != nullptr ? unit->getGroup() : nullptr;
  if (group == nullptr || isSubject(group) == 0)
    return;
  // One unit taken out of a lance given as a whole: the rest stay, as single units.
  RemoveSubject(group);
  for (int32_t i = 0; i < group->count; ++i) {
    const int32_t member = memberId(group, i);
    if (member != 0 && member != id)
      AddSubject(member);
  }
}

void Parser::RemoveSubject(MoverGroup* group) {
  for (int32_t i = 0; i < numLances; ++i) {
    if (lanceList[i] != group)
      continue;
    for (int32_t j = i + 1; j < numLances; ++j)
      lanceList[j - 1] = lanceList[j];
    lanceList[--numLances] = nullptr;
    return;
  }
}

void Parser::ClearSubjects() {
  for (int32_t& id : unitIds)
    id = 0;
  for (MoverGroup*& group : lanceList)
    group = nullptr;
  numUnits = 0;
  numLances = 0;
}

int32_t Parser::GetSubject(int32_t index) const {
  return index >= 0 && index < numUnits ? unitIds[index] : 0;
}

int32_t Parser::isSubject(int32_t id) const {
  for (int32_t i = 0; i < numUnits; ++i)
    if (unitIds[i] == id)
      return -1;
  return 0;
}

int32_t Parser::isSubject(MoverGroup* group) const {
  for (int32_t i = 0; i < numLances; ++i)
    if (lanceList[i] == group)
      return -1;
  return 0;
}

int32_t Parser::AddObjectLoc(const vector_3d& point, int32_t run) {
  // An order carries at most 15 way points: a longer path could not be sent.
  int32_t length = 0;
  LocationNode** tail = &movePath;
  for (; *tail != nullptr; tail = &(*tail)->next)
    ++length;
  if (length >= maxWayPoints)
    return 0;
  auto* node = new (std::nothrow) LocationNode;
  if (node == nullptr)
    return 0;
  node->position = point;
  node->flags = run;
  *tail = node;
  return -1;
}

void Parser::ClearMovePath() {
  while (movePath != nullptr) {
    LocationNode* next = movePath->next;
    delete movePath;
    movePath = next;
  }
}

void Parser::PatrolUp() {
  if (movePath == nullptr)
    return;
  TacticalOrder order;
  order.init(playerOrigin, patrolPathOrder, 0);
  SendTacOrder(order, 0);
  ClearMovePath();
}

void Parser::TraverseUp() {
  if (movePath == nullptr)
    return;
  TacticalOrder order;
  order.init(playerOrigin, traversePathOrder, 0);
  SendTacOrder(order, 0);
  ClearMovePath();
}
