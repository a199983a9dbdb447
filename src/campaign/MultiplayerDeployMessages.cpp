// Deploy (32) and remove (33) messages: building one for a local unit, and taking in a peer's.
// The network layer has checked the message's form and ranges; what needs logistics state is
// checked here. The sender and its side come from the session, never from the message.

#include <cstdio>
#include <string>

#include "campaign/LaunchFile.h"
#include "campaign/Logistics.h"
#include "campaign/MultiplayerDeployment.h"
#include "net/GameMessages.h"
#include "world/MasterComponent.h"

// Turns peers' deploy and remove messages into units, pilots and launch records held per drop
// slot, and builds the same messages for local units. An incoming deploy is checked against the
// session and the name lists before a unit is created, and a failure during creation takes back
// what was added. Each occupied peer slot remembers its owner, which a later removal must match.
// The slot tables and the launch session's remote records share one index and are changed
// together. The front end follows through peerDeployHooks, whose members may be null.
PeerDeployHooks peerDeployHooks;

namespace {

// Indexed by the numeric value of DeployDrop, so the texts must stand in the order of the enum.
constexpr const char* dropTexts[] = {
    "accepted",
    "no multiplayer logistics",
    "Got a deploy message from ourselves!",
    "the sender is on neither team",
    "Wrong commander!",
    "more components than the message buffer holds",
    "the unit's offer position is past the offer list",
    "the pilot's offer position is past the pilot list",
    "a component id no master row defines",
    "the slot is outside the sender's share",
    "the slot already holds a unit",
    "the slot holds another player's unit",
    "no unit list carries the sender's id",
    "the offer's profile could not be read",
};
// Catches a reason added without a text, but not two texts in the wrong order.
static_assert(std::size(dropTexts) == static_cast<size_t>(DeployDrop::Count));

// The pilot goes with its unit (LogVorn::release deletes a pilot it holds): it leaves the
// multiplayer pilot list first.
void unlinkPilot(LogWarriorList* pilots, LogVorn* unit) {
  if (pilots == nullptr || unit == nullptr || unit->pilot == nullptr)
    return;
  // Only receives what extractWarrior hands back. The unit still holds the same pointer, so the
  // pilot is not lost by leaving the list.
  LogWarrior* taken = nullptr;
  const int32_t index = pilots->getWarriorIndex(unit->pilot);
  if (index >= 0)
    pilots->extractWarrior(index, &taken);
}

// The unit's fitted components become one item per entry.
bool rebuildInventory(InventoryList*& components, const std::vector<uint16_t>& ids) {
  // The parameter is a reference to the unit's own pointer, so the inventory loaded with the unit
  // is replaced in place. On failure the unit keeps a partly filled list, which is why the callers
  // then remove the unit.
  delete components;
  components = new InventoryList;
  if (components == nullptr)
    return false;
  for (size_t n = 0; n < ids.size(); ++n) {
    _LogInventoryStat* stat =
        components->createStat(static_cast<int32_t>(n), 0, 255, 0, -1, -1, statNotPlaced);
    // The narrowing to a byte loses nothing, because the deploy handler has already refused ids
    // above 0xFF.
    if (stat == nullptr || components->addItem(static_cast<uint8_t>(ids[n]), stat, -1) < 0)
      return false;
  }
  return true;
}

} // namespace

const char* deployDropText(DeployDrop reason) {
  const size_t n = static_cast<size_t>(reason);
  return n < std::size(dropTexts) ? dropTexts[n] : "?";
}

// Divides the drop slots evenly by whole numbers, each player taking a consecutive run. If there
// were 12 slots and 3 players, index 1 would get first 4 and count 4, so slots 4 to 7; with 5
// players each gets 2 and the last 2 belong to nobody. An index outside the team gets count 0,
// which no slot can satisfy.
void MultiplayerDeployment::shareOf(int32_t index, int32_t teamSize, int32_t& first,
                                    int32_t& count) {
  count = teamSize > 0 ? dropSlotCount / teamSize : 0;
  first = index >= 0 && index < teamSize ? index * count : 0;
  if (index < 0 || index >= teamSize)
    count = 0;
}

// Returns the player's position within its own team, which shareOf turns into slots, so the order
// of the session's lists decides who may use which slot. The teammate flag is written only when
// the id is found; at -1 it keeps the caller's value.
int32_t MultiplayerDeployment::placeOf(uint32_t id, bool& teammate) const {
  for (size_t i = 0; i < session.teammates.size(); ++i)
    if (session.teammates[i].id == id) {
      teammate = true;
      return static_cast<int32_t>(i);
    }
  for (size_t j = 0; j < session.opponents.size(); ++j)
    if (session.opponents[j].id == id) {
      teammate = false;
      return static_cast<int32_t>(j);
    }
  return -1;
}

// The result points into the session's own lists and must not be kept across a change to them.
const DeployPlayer* MultiplayerDeployment::playerOf(uint32_t id) const {
  for (const auto* team : {&session.teammates, &session.opponents})
    for (const DeployPlayer& player : *team)
      if (player.id == id)
        return &player;
  return nullptr;
}

// Counts, remembers and logs a refusal, then returns the same reason so that a handler can refuse
// in a single return statement.
DeployDrop MultiplayerDeployment::drop(DeployDrop reason, uint32_t sender, int32_t type) {
  ++drops[static_cast<size_t>(reason)];
  lastDrop = reason;
  std::fprintf(stderr, "Logistics: message %d from player %u dropped: %s\n", static_cast<int>(type),
               static_cast<unsigned>(sender), deployDropText(reason));
  return reason;
}

// Early refusals leave the slots, lists and launch records untouched. Once a unit has been added,
// each failing path must remove it again before returning.
DeployDrop Logistics::HandleDeployForceMessage(uint32_t sender, const DeployForceMessage& message) {
  // Returned directly instead of through drop, since without a deployment there are no counters to
  // write to.
  if (multiplayerInitialised == 0 || deployment == nullptr)
    return DeployDrop::NotInitialised;
  MultiplayerDeployment& mp = *deployment;
  mp.lastDrop = DeployDrop::None;
  const auto drop = [&](DeployDrop reason) { return mp.drop(reason, sender, gmDeployForce); };
  if (sender == mp.session.localId)
    return drop(DeployDrop::FromOurselves);
  bool teammate = false;
  const int32_t place = mp.placeOf(sender, teammate);
  const DeployPlayer* player = mp.playerOf(sender);
  const DeployPlayer* local = mp.playerOf(mp.session.localId);
  if (place < 0 || player == nullptr)
    return drop(DeployDrop::UnknownSender);
  // A sender sharing the local player's number would have its units recorded under the local
  // commander. When the local player is not in the session, only the range 0 to 5 is tested.
  if (player->number < 0 || player->number > 5 ||
      (local != nullptr && local->number == player->number))
    return drop(DeployDrop::WrongCommander);
  if (message.components.size() > deployMaxComponents)
    return drop(DeployDrop::TooManyComponents);
  const bool vorn = message.walkingMachine();
  // The walking units' name list is flat with three variants to a name: name 4, variant 2 is entry
  // 3 * 4 + 2 = 14. Vehicles have no variants and use the name index directly.
  const size_t unitPosition =
      vorn ? 3u * message.nameIndex + static_cast<size_t>(message.variant()) : message.nameIndex;
  if (unitPosition >= (vorn ? mp.vornNames.size() : mp.vehicleNames.size()))
    return drop(DeployDrop::UnitIndex);
  // Vehicles carry no pilot, and their messages are built with 255 here, so the index is tested
  // only for walking units.
  if (vorn && message.pilotNameIndex >= mp.pilotNames.size())
    return drop(DeployDrop::PilotIndex);
  for (const uint16_t id : message.components)
    if (id > 0xFF || masterComponent(id) == nullptr)
      return drop(DeployDrop::MasterId);
  const int32_t zone = message.zone(), slot = message.slot();
  const int32_t index = zone * dropZoneSlots + slot;
  int32_t first = 0, count = 0;
  const int32_t teamSize =
      static_cast<int32_t>(teammate ? mp.session.teammates.size() : mp.session.opponents.size());
  MultiplayerDeployment::shareOf(place, teamSize, first, count);
  // Also bounds the index for the tables below, as a share never reaches past dropSlotCount.
  if (zone >= dropZoneCount || index < first || index >= first + count)
    return drop(DeployDrop::SlotNotShared);
  // Teammates deploy on the same side as the local player, so their slot must also be free of a
  // local unit. Opponents have a separate table.
  PeerSlot& target = (teammate ? mp.teammateSlots : mp.enemySlots)[index];
  if (!target.empty() ||
      (teammate && (dropSlots[index].vorn != nullptr || dropSlots[index].vehicle != nullptr)))
    return drop(DeployDrop::SlotTaken);

  // Filled in along the way but stored only at the end, so a failed deploy leaves no launch record
  // behind.
  LaunchUnit record;
  record.commanderId = player->number;
  if (vorn) {
    int32_t listIndex = -1;
    LogVornList* list = FindMPVornList(sender, teammate ? 1 : 0, &listIndex);
    if (list == nullptr)
      return drop(DeployDrop::NoList);
    LogVorn* unit = nullptr;
    if (list->addVorn(mp.vornNames[unitPosition].c_str(), 0, 0, 0, &unit) != 0)
      return drop(DeployDrop::UnitUnreadable);
    LogWarrior* pilot = nullptr;
    if (multiplayerWarriors == nullptr ||
        multiplayerWarriors->addWarrior(mp.pilotNames[message.pilotNameIndex].c_str(), 0, &pilot) !=
            0 ||
        !rebuildInventory(unit->components, message.components)) {
      // The pilot can already be in the list when the inventory fails. The unit does not hold it
      // yet, so removing the unit would not take the pilot along.
      if (pilot != nullptr)
        multiplayerWarriors->deleteWarrior(pilot, nullptr);
      list->removeVorn(unit);
      return drop(DeployDrop::UnitUnreadable);
    }
    // Zero marks the pilot as held by pointer; otherwise buildDeployMessage looks it up by index
    // among the assigned warriors.
    unit->pilotFromRoster = 0;
    unit->pilot = pilot;
    if (teammate)
      unit->calcStatus();
    target.vorn = unit;
    record.kind = logPartVorn;
    record.objectNumber = unit->chassis;
    record.pilotProfile = pilot->profileFileName;
    record.source = unit;
  } else {
    LogVehicleList* list = FindMPVehicleList(sender, teammate ? 1 : 0);
    if (list == nullptr)
      return drop(DeployDrop::NoList);
    LogVehicle* unit = nullptr;
    if (list->addVehicle(mp.vehicleNames[unitPosition].c_str(), 0, 0, &unit) != 0)
      return drop(DeployDrop::UnitUnreadable);
    if (!rebuildInventory(unit->components, message.components)) {
      list->removeVehicle(unit);
      return drop(DeployDrop::UnitUnreadable);
    }
    unit->furtherFlag = 0;
    target.vehicle = unit;
    record.kind = logPartVehicle;
    record.objectNumber = unit->chassis;
    record.source = unit;
  }
  // RemoveForceAtDropSlot compares this id with the sender's, so only the player who filled the
  // slot can empty it.
  target.owner = sender;
  (teammate ? launchSession.remoteHome : launchSession.remoteEnemy)[index] = record;
  // Only a teammate's unit shows on the briefing screen; an opponent's stays in the lists.
  if (teammate && peerDeployHooks.unitDeployed != nullptr)
    peerDeployHooks.unitDeployed(target.vorn != nullptr ? static_cast<LogPart*>(target.vorn)
                                                        : static_cast<LogPart*>(target.vehicle),
                                 index);
  return DeployDrop::None;
}

DeployDrop Logistics::HandleRemoveForceMessage(uint32_t sender, const RemoveForceMessage& message) {
  if (multiplayerInitialised == 0 || deployment == nullptr)
    return DeployDrop::NotInitialised;
  MultiplayerDeployment& mp = *deployment;
  mp.lastDrop = DeployDrop::None;
  if (sender == mp.session.localId)
    return mp.drop(DeployDrop::FromOurselves, sender, gmRemoveForce);
  bool teammate = false;
  if (mp.placeOf(sender, teammate) < 0)
    return mp.drop(DeployDrop::UnknownSender, sender, gmRemoveForce);
  // Zone and slot are tested separately because a slot that is too large would otherwise run into
  // the next zone: slot dropZoneSlots of zone 0 has the index of slot 0 in zone 1.
  if (message.zone >= dropZoneCount || message.slot >= dropZoneSlots)
    return mp.drop(DeployDrop::SlotNotShared, sender, gmRemoveForce);
  return RemoveForceAtDropSlot(message.slot + dropZoneSlots * message.zone, sender,
                               teammate ? 1 : 0);
}

// The order matters: the screen is told first, then the unit is removed from its list, and the
// slot is cleared last because its pointers are needed until then.
DeployDrop Logistics::RemoveForceAtDropSlot(int32_t index, uint32_t sender, int32_t teammate) {
  if (multiplayerInitialised == 0 || deployment == nullptr)
    return DeployDrop::NotInitialised;
  MultiplayerDeployment& mp = *deployment;
  if (index < 0 || index >= dropSlotCount)
    return mp.drop(DeployDrop::SlotNotShared, sender, gmRemoveForce);
  PeerSlot& slot = (teammate != 0 ? mp.teammateSlots : mp.enemySlots)[index];
  // An empty slot: nothing to do, nothing sent back.
  if (slot.empty())
    return DeployDrop::None;
  if (slot.owner != sender)
    return mp.drop(DeployDrop::NotOwner, sender, gmRemoveForce);
  // The screen lets go of everything that shows the unit before the unit goes.
  if (teammate != 0 && peerDeployHooks.unitLeaving != nullptr)
    peerDeployHooks.unitLeaving(slot.vorn != nullptr ? static_cast<LogPart*>(slot.vorn)
                                                     : static_cast<LogPart*>(slot.vehicle),
                                index);
  if (slot.vorn != nullptr) {
    // Must come before removeVorn, or the pilot list could keep a pointer to a pilot deleted with
    // its unit.
    unlinkPilot(multiplayerWarriors, slot.vorn);
    if (LogVornList* list = FindMPVornList(sender, teammate, nullptr))
      list->removeVorn(slot.vorn);
  } else if (LogVehicleList* list = FindMPVehicleList(sender, teammate)) {
    list->removeVehicle(slot.vehicle);
  }
  // The launch record's source points at the removed unit, so slot and record are reset together.
  slot = PeerSlot{};
  (teammate != 0 ? launchSession.remoteHome : launchSession.remoteEnemy)[index] = LaunchUnit{};
  if (teammate != 0 && peerDeployHooks.unitRemoved != nullptr)
    peerDeployHooks.unitRemoved(index);
  return DeployDrop::None;
}

// Takes the pilots of both sides' peer units out of the shared list while the units keep them. It
// has to run while the unit lists still exist, since it finds the pilots by walking them.
void Logistics::releasePeerPilots() {
  for (LogVornList* const* lists : {friendlyVorns, enemyVorns})
    for (int32_t i = 0; i < multiplayerListCount; ++i)
      for (LogVorn* unit = lists[i] != nullptr ? lists[i]->head : nullptr; unit != nullptr;
           unit = unit->next)
        unlinkPilot(multiplayerWarriors, unit);
}

// The caller must heed the result: when there are too many components, the message is already
// filled in although false is returned.
bool buildDeployMessage(const Logistics& log, const LogPart* unit, int32_t zone, int32_t slot,
                        DeployForceMessage& out) {
  out = DeployForceMessage{};
  if (unit == nullptr || zone < 0 || zone >= dropZoneCount || slot < 0 || slot >= dropZoneSlots)
    return false;
  const bool vorn = unit->kind == logPartVorn;
  const InventoryList* components = vorn ? static_cast<const LogVorn*>(unit)->components
                                         : static_cast<const LogVehicle*>(unit)->components;
  int32_t variant = 0;
  out.pilotNameIndex = 255;
  if (vorn) {
    const LogVorn* v = static_cast<const LogVorn*>(unit);
    variant = v->nameVariant >= 0 && v->nameVariant <= 3 ? v->nameVariant : 0;
    // A pilot not from the roster is held directly; a roster pilot is looked up by index and stays
    // null if the lookup yields nothing. A missing pilot is sent as name index 0.
    const LogWarrior* pilot = v->pilotFromRoster == 0 ? v->pilot : nullptr;
    if (v->pilotFromRoster != 0 && log.assignedWarriors != nullptr) {
      LogWarrior* assigned = nullptr;
      log.assignedWarriors->getWarriorInfo(v->pilotIndex, &assigned);
      pilot = assigned;
    }
    out.pilotNameIndex = static_cast<uint8_t>(pilot != nullptr ? pilot->nameIndex : 0);
  }
  // Bit 0 marks a walking unit, bit 1 the Kesh side, bits 2-3 the variant, bits 4-5 the zone and
  // bits 6-7 the slot. A walking Kesh unit of variant 2 in zone 1, slot 2 gives 1 + 2 + 8 + 16 +
  // 128 = 155.
  out.flags = static_cast<uint8_t>(
      (vorn ? 1 : 0) | (log.deployment != nullptr && log.deployment->session.localIsKesh ? 2 : 0) |
      (variant << 2) | (zone << 4) | (slot << 6));
  out.nameIndex = static_cast<uint8_t>(unit->nameIndex);
  // An item's id is sent once for each of its stats, so an item with three stats appears three
  // times and the receiver creates three entries from it.
  for (const _LogInventoryItem* item = components != nullptr ? components->firstItem : nullptr;
       item != nullptr; item = item->next)
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      out.components.push_back(item->masterId);
  // The receivers' buffer holds 243 entries: a larger inventory is not announced.
  if (out.components.size() > deployMaxComponents) {
    std::fprintf(stderr, "Logistics: a unit with %zu components cannot be announced\n",
                 out.components.size());
    return false;
  }
  return true;
}

// Sends only the place; the receiver takes the owner from the session's sender id. Without a hook
// or with a place out of range, nothing is sent.
void sendRemoveForceMessage(const Logistics& log, int32_t zone, int32_t slot) {
  if (log.multiplayerInitialised == 0 || peerDeployHooks.sendRemove == nullptr || zone < 0 ||
      zone >= dropZoneCount || slot < 0 || slot >= dropZoneSlots)
    return;
  RemoveForceMessage message;
  message.zone = static_cast<uint8_t>(zone);
  message.slot = static_cast<uint8_t>(slot);
  peerDeployHooks.sendRemove(message);
}

void fillLaunchSession(const DeploySession& session, bool server) {
  launchSession.server = server;
  launchSession.localIsKesh = session.localIsKesh;
  launchSession.players.clear();
  // Walking the numbers in order sorts the players by commander number whatever their team; a
  // player numbered outside 0 to 5 is left out. If the local player is not found, localCommanderId
  // keeps its former value.
  for (int32_t number = 0; number < 6; ++number)
    for (const auto* team : {&session.teammates, &session.opponents})
      for (const DeployPlayer& player : *team)
        if (player.number == number) {
          // Opponents are on the other side from the local player.
          const bool kesh = (team == &session.teammates) == session.localIsKesh;
          launchSession.players.push_back({number, kesh});
          if (player.id == session.localId)
            launchSession.localCommanderId = number;
        }
}
