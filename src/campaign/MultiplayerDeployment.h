#pragma once
// The multiplayer state of logistics: who plays on which side (taken from the session, never
// from what a peer's message claims), the three offer lists every machine reads in the same
// order, and the drop slots the other players filled. A peer's deploy and remove messages are
// checked against this state; a message that fails a check is dropped, logged and counted and
// changes nothing.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/Logistics.h"

struct DeployForceMessage;
struct RemoveForceMessage;

inline constexpr int32_t deployTeamSize = 3;
// The most component entries a deploy message may carry (the receivers' 500-byte buffer).
inline constexpr uint32_t deployMaxComponents = 243;
// The offer lists' files in the profile folder, in the order every machine reads them.
inline constexpr const char* deployOfferFiles[3] = {"netvorns.rsp", "netwars.rsp", "netvhcls.rsp"};
// The longest line an offer list keeps.
inline constexpr size_t deployOfferNameSize = 40;

// One player of the session as the session screen placed it.
struct DeployPlayer {
  uint32_t id = 0;
  int32_t number = -1; // player number 0 to 5: the commander of its units
  std::string name;
};

// The session's teams. Both lists are in player-number order, so every teammate computes the
// same share of drop slots for every other.
struct DeploySession {
  uint32_t localId = 0;
  bool onTeam = false;                 // the home group is one of the two sides
  bool localIsKesh = false;            // the home group is the Kesh group
  int32_t techBase = 0;                // the home team's choice on the session screen (1: "qypur")
  std::vector<DeployPlayer> teammates; // the local player included
  std::vector<DeployPlayer> opponents;
};

// Why a deploy or remove message was dropped.
enum class DeployDrop : uint8_t {
  None,
  NotInitialised,    // no multiplayer state
  FromOurselves,     // the sender is the local player
  UnknownSender,     // not a player of either team
  WrongCommander,    // the sender's player number is the local one (or none)
  TooManyComponents, // more than deployMaxComponents entries
  UnitIndex,         // the unit's offer position is past its list
  PilotIndex,        // the pilot's offer position is past the pilot list
  MasterId,          // a component id no master row defines
  SlotNotShared,     // the slot is outside the sender's share
  SlotTaken,         // a unit already stands in the slot
  NotOwner,          // removing a unit another player deployed
  NoList,            // no unit list carries the sender's id
  UnitUnreadable,    // the offer's profile could not be read
  Count
};
const char* deployDropText(DeployDrop reason);

// A drop slot a peer filled: its unit in the peer's list, and whose it is.
struct PeerSlot {
  LogVorn* vorn = nullptr;
  LogVehicle* vehicle = nullptr;
  uint32_t owner = 0;
  bool empty() const { return vorn == nullptr && vehicle == nullptr; }
};

class MultiplayerDeployment {
public:
  DeploySession session;
  std::vector<std::string> vornNames, pilotNames, vehicleNames;
  PeerSlot teammateSlots[dropSlotCount];
  PeerSlot enemySlots[dropSlotCount];
  std::array<uint64_t, static_cast<size_t>(DeployDrop::Count)> drops{};
  DeployDrop lastDrop = DeployDrop::None;

  // The slots [first, first + count) of a team's player: 12 / teammates consecutive slots.
  static void shareOf(int32_t index, int32_t teamSize, int32_t& first, int32_t& count);
  // The player's place in its team (-1 when on neither), and whether that is the local team.
  int32_t placeOf(uint32_t id, bool& teammate) const;
  const DeployPlayer* playerOf(uint32_t id) const;
  // Counts and logs a drop; returns the reason for the caller to return.
  DeployDrop drop(DeployDrop reason, uint32_t sender, int32_t type);
  uint64_t dropped(DeployDrop reason) const { return drops[static_cast<size_t>(reason)]; }
};

// Builds a deploy message for one of the local player's units; false when the unit cannot be
// described (no offer position, too many components), which is logged.
bool buildDeployMessage(const Logistics& log, const LogPart* unit, int32_t zone, int32_t slot,
                        DeployForceMessage& out);

// What the briefing screen does when a teammate's unit comes or goes (null: headless).
struct PeerDeployHooks {
  void (*unitDeployed)(LogPart* unit, int32_t slotIndex) = nullptr;
  void (*unitRemoved)(int32_t slotIndex) = nullptr;
  // One of the local player's units was put into a slot by the quick start.
  void (*ownUnitDeployed)(LogPart* unit, int32_t slotIndex) = nullptr;
  // Send a deploy or remove message to the other players.
  void (*send)(const DeployForceMessage& message) = nullptr;
  void (*sendRemove)(const RemoveForceMessage& message) = nullptr;
  // ---- A teammate's unit is about to be taken out of its slot (it is deleted right after).
  void (*unitLeaving)(LogPart* unit, int32_t slotIndex) = nullptr;
};
extern PeerDeployHooks peerDeployHooks;

// The launch's view of the session: the players in player-number order with their sides, the
// local commander and side, and whether this machine is the server. The peers' units already
// recorded stay.
void fillLaunchSession(const DeploySession& session, bool server);

// Tells the other players that the local player emptied a drop slot (nothing outside a
// multiplayer game).
void sendRemoveForceMessage(const Logistics& log, int32_t zone, int32_t slot);
