/*
 * Replaces the mission's hooks with functions that write to one shared recorder, and feeds clicks
 * to the interface. SetUp brings up the interface, empties the recorder and saves the hooks before
 * replacing them; TearDown puts the hooks back before the interface goes. Tests set the recorder's
 * multiplayer and server flags, which the hooks read at each call.
 */
#include "ClickOrdersFixture.h"

#include <algorithm>

#include "ai/VornRider.h"
#include "gui/aEvent.h"
#include "mission/Parser.h"
#include "world/Mover.h"

namespace clicktest {

Recorder& recorder() {
  static Recorder kept;
  return kept;
}

namespace {

void recordEffect(int32_t effect) { recorder().effects.push_back(effect); }
void recordAnnouncer(int32_t bite) { recorder().announcer.push_back(bite); }
bool isMultiplayer() { return recorder().multiplayer; }
bool isServer() { return recorder().server; }
void recordOrder(int32_t origin, const TacticalOrder& order, int32_t sortFlag, int32_t unitCount,
                 const int32_t* unitIds, int32_t lanceCount, MoverGroup* const* lances) {
  SentOrder sent;
  sent.origin = origin;
  sent.order = order;
  sent.sortFlag = sortFlag;
  // A null array leaves its list empty whatever its count. The values are copied, so they outlast
  // the caller's array.
  if (unitIds != nullptr)
    sent.units.assign(unitIds, unitIds + unitCount);
  if (lances != nullptr)
    sent.lances.assign(lances, lances + lanceCount);
  recorder().orders.push_back(sent);
}

} // namespace

void ClickOrdersFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(InterfaceFixture::SetUp());
  recorder() = Recorder{};
  savedHooks = missionHooks;
  missionHooks.playEffect = recordEffect;
  missionHooks.playAnnouncer = recordAnnouncer;
  missionHooks.multiplayer = isMultiplayer;
  missionHooks.isServer = isServer;
  missionHooks.sendPlayerOrder = recordOrder;
  iface->parser = new Parser;
  iface->parser->init();
  iface->mode = modeNone;
  ASSERT_GE(ownUnits().size(), 3u);
  forgetOrders();
}

void ClickOrdersFixture::TearDown() {
  // GoogleTest runs TearDown even after a fatal failure in SetUp, so the interface may not exist
  // here.
  if (iface != nullptr) {
    delete iface->parser;
    iface->parser = nullptr;
  }
  missionHooks = savedHooks;
  InterfaceFixture::TearDown();
}

VornRider* ClickOrdersFixture::pilotOf(Mover* unit) {
  return unit != nullptr ? dynamic_cast<VornRider*>(unit->getPilot()) : nullptr;
}

void ClickOrdersFixture::forgetOrders() {
  for (Mover* unit : ownUnits())
    if (VornRider* pilot = pilotOf(unit))
      pilot->playerOrderPending = 0;
}

// leftClick is called directly, so mode and target must be in place before it.
void ClickOrdersFixture::click(int32_t mode, int32_t kind, GameObject* object, bool shift) {
  iface->mode = mode;
  iface->targetKind = kind;
  iface->targetObject.set(object);
  aEvent event = paneEvent(aEventLeftUp, 10, 10, shift);
  iface->leftClick(&event);
}

std::vector<int32_t> ClickOrdersFixture::selection() const {
  return std::vector<int32_t>(iface->selectedIds, iface->selectedIds + iface->numSelected);
}

int32_t ClickOrdersFixture::count(const std::vector<int32_t>& values, int32_t value) {
  return static_cast<int32_t>(std::count(values.begin(), values.end(), value));
}

} // namespace clicktest
