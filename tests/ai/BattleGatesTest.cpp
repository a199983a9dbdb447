// The sample skirmish's gates: each opens only while a unit of its own side stands within its
// open radius, the gates of both sides open in the fight, and an open gate's map tile carries
// its open overlay.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "SampleBattle.h"
#include "ai/Battle.h"
#include "world/Gate.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"

namespace {

std::vector<Gate*> battleGates() {
  std::vector<Gate*> gates;
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* object = list->head; object != nullptr; object = object->next)
      if (object->objectClass == GateClass)
        if (auto* gate = dynamic_cast<Gate*>(object))
          gates.push_back(gate);
  return gates;
}

bool friendWithin(Gate* gate, float radius) {
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    for (BaseObject* object = list->head; object != nullptr; object = object->next) {
      if (!isUnitClass(object->objectClass))
        continue;
      auto* unit = static_cast<GameObject*>(object);
      if (unit->getAlignment() != gate->getAlignment() || unit->isDisabled() != 0)
        continue;
      const float dx = unit->getPosition().x - gate->getPosition().x;
      const float dy = unit->getPosition().y - gate->getPosition().y;
      if (dx * dx + dy * dy < radius * radius)
        return true;
    }
  return false;
}

TEST(BattleGates, TheSkirmishsGatesOpenForTheirOwnSide) {
  constexpr int32_t frameLimit = 400;
  Battle battle;
  ASSERT_EQ(startSampleBattle(battle, 1), 0);
  battle.step(); // the scenario start's update places the gates
  const std::vector<Gate*> gates = battleGates();
  ASSERT_EQ(gates.size(), 4u);
  std::map<int32_t, int32_t> openedBySide;
  std::map<Gate*, int32_t> wasClosed;
  while (battle.outcome() == battleGoesOn && battle.frame() < frameLimit) {
    for (Gate* gate : gates)
      wasClosed[gate] = gate->isClosed;
    battle.step();
    for (Gate* gate : gates) {
      if (gate->wrecked != 0)
        continue;
      // A shut gate that starts to rise was asked by a unit of its side: the unit moved at most
      // a frame's way since the collision pass found it.
      if (wasClosed[gate] != 0 && gate->isOpening != 0) {
        EXPECT_TRUE(friendWithin(gate, gate->gateType()->OpenRadius * 1.1f))
            << "gate " << gate->type->typeId << " frame " << battle.frame();
      }
      if (gate->isOpen != 0) {
        ++openedBySide[gate->getAlignment()];
        const int32_t overlay = GameMap->getTile(gate->vertexRow, gate->vertexColumn).getOverlay();
        EXPECT_TRUE(overlay == 67 || overlay == 69 || overlay == 71 || overlay == 73) << overlay;
      }
    }
  }
  EXPECT_GT(openedBySide[1], 0);
  EXPECT_GT(openedBySide[-1], 0);
}

} // namespace
