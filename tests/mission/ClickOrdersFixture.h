#pragma once
// The interface fixture (the first sample mission, a bar of the player's units, one pane) with
// an order parser attached and the mission's hooks replaced by recorders: sounds, the
// announcer, and a multiplayer game whose client orders are kept instead of sent.

#include <cstdint>
#include <vector>

#include "InterfaceFixture.h"
#include "mission/MissionHooks.h"
#include "world/TacticalOrder.h"

class GameObject;
class Mover;
class MoverGroup;
class VornRider;

namespace clicktest {

// One player order a multiplayer client sent.
struct SentOrder {
  int32_t origin = 0;
  TacticalOrder order;
  int32_t sortFlag = 0;
  std::vector<int32_t> units;
  std::vector<MoverGroup*> lances;
};

struct Recorder {
  std::vector<int32_t> effects;
  std::vector<int32_t> announcer;
  std::vector<SentOrder> orders;
  bool multiplayer = false;
  bool server = false;
};
Recorder& recorder();

class ClickOrdersFixture : public InterfaceFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  static VornRider* pilotOf(Mover* unit);
  // Clears the pending player order of every unit of the player.
  void forgetOrders();
  // A left click in `mode` on an object of `kind`, as the mouse state would have found it.
  void click(int32_t mode, int32_t kind, GameObject* object, bool shift = false);
  // The selected unit ids in selection order.
  std::vector<int32_t> selection() const;
  static int32_t count(const std::vector<int32_t>& values, int32_t value);

  MissionHooks savedHooks{};
};

} // namespace clicktest
