// Players, their numbers and groups, and the session's system messages.

#include <algorithm>

#include "net/SessionManager.h"

// Keeps this machine's records of players and groups in step with the transport's news, hands out
// player numbers and picks the next server. A system message passes through
// PreHandleSystemMessage, then the system callback, then PostHandleSystemMessage, so newcomers are
// on record before the game hears of them and leavers are erased only afterwards. Membership is
// held twice, in the group's member list and in the player's record, so a change has to touch
// both. players_ and groups_ own their records, and a pointer handed out lasts only until its
// record is erased.
KzDPPlayer* SessionManager::GetPlayer(uint32_t id) {
  // An id listed in departed_ stays unknown even if a record carries it. Widening to 64 bits keeps
  // id 4294967295 from matching the -1 that marks a free slot.
  if (id == 0 ||
      std::find(departed_.begin(), departed_.end(), static_cast<int64_t>(id)) != departed_.end()) {
    return nullptr;
  }
  for (auto& player : players_) {
    if (player->id == id) {
      return player.get();
    }
  }
  return nullptr;
}

// Several players may share a negative number while unnumbered, so only 0 to kzMaximumPlayers - 1
// is a meaningful argument.
KzDPPlayer* SessionManager::GetPlayerNumber(int32_t number) {
  for (auto& player : players_) {
    if (player->playerNumber == number) {
      return player.get();
    }
  }
  return nullptr;
}

KzDPGroup* SessionManager::GetGroup(uint32_t id) {
  for (auto& group : groups_) {
    if (group->id == id) {
      return group.get();
    }
  }
  return nullptr;
}

// False means the group is unknown; a known group without members gives true and an empty list.
// Member ids without a player record are skipped.
bool SessionManager::GetPlayerListForGroup(uint32_t group, std::vector<KzDPPlayer*>& list) {
  list.clear();
  KzDPGroup* found = GetGroup(group);
  if (found == nullptr) {
    return false;
  }
  for (uint32_t member : found->members) {
    if (KzDPPlayer* player = GetPlayer(member)) {
      list.push_back(player);
    }
  }
  return true;
}

// The transport goes first because it supplies the id; if it fails, no local record is made. The
// data goes only into the local record, since the transport is given just the name.
int32_t SessionManager::CreateGroup(uint32_t& id, const char* name, const uint8_t* data,
                                    uint32_t size, uint32_t flags) {
  std::lock_guard guard(lock_);
  if (!directPlay_) {
    return netErrorNotConnected;
  }
  int32_t result = directPlay_->createGroup(name != nullptr ? name : "", id);
  if (result != netOk) {
    return result;
  }
  groups_.push_back(std::make_unique<KzDPGroup>(id, 0, name != nullptr ? name : "", "", flags));
  if (data != nullptr && size != 0) {
    groups_.back()->SetGroupData(data, size);
  }
  return netOk;
}

int SessionManager::AddPlayerToGroup(uint32_t group, uint32_t player) {
  std::lock_guard guard(lock_);
  // Player 0 stands for the local player.
  const uint32_t id = player == 0 ? localId_ : player;
  KzDPGroup* found = GetGroup(group);
  KzDPPlayer* record = GetPlayer(id);
  if (found == nullptr || record == nullptr) {
    return 0;
  }
  found->AddPlayer(id);
  record->JoinGroup(group);
  if (directPlay_) {
    directPlay_->addPlayerToGroup(group, id);
  }
  return 1;
}

int SessionManager::RemovePlayerFromGroup(uint32_t group, uint32_t player) {
  std::lock_guard guard(lock_);
  const uint32_t id = player == 0 ? localId_ : player;
  KzDPGroup* found = GetGroup(group);
  // A player who was not a member ends the call here, before the transport is told anything.
  if (found == nullptr || found->RemovePlayer(id) == 0) {
    return 0;
  }
  if (KzDPPlayer* record = GetPlayer(id)) {
    record->LeaveGroup(group);
  }
  if (directPlay_) {
    directPlay_->deletePlayerFromGroup(group, id);
  }
  return 1;
}

// Finds the first gap in the numbers in use, or one past the highest, and marks the player active.
// Storing the number and checking its range are left to the caller.
int32_t SessionManager::GivePlayerAnID(KzDPPlayer* player) {
  std::vector<int32_t> numbers;
  for (auto& listed : players_) {
    // Unnumbered players count as -1, which lets the gap search find 0: from -1, 1, 2 the first
    // step is 2 wide, so the result is 0.
    numbers.push_back(listed->playerNumber < 0 ? -1 : listed->playerNumber);
  }
  std::sort(numbers.begin(), numbers.end());
  int32_t result = numbers.empty() ? 1 : numbers.back() + 1;
  // With 0, 1, 3 the step from 1 to 3 gives 2; with 0, 1, 2 there is no gap and the 3 set above
  // stands.
  for (size_t i = 1; i < numbers.size(); ++i) {
    if (numbers[i] - numbers[i - 1] > 1) {
      result = numbers[i - 1] + 1;
      break;
    }
  }
  if (player != nullptr) {
    player->active = true;
  }
  return result;
}

int SessionManager::RemovePlayerFromGame(KzDPPlayer* player) {
  // removing_ turns away a removal that starts while another is still sending its notice.
  if (removing_ || player == nullptr) {
    return -1;
  }
  if (!player->active) {
    return -1;
  }
  removing_ = true;
  uint8_t message[12] = {};
  kzSetHeader(message, kzPlayerRemoved | kzGuaranteed);
  writeLE32(message + 8, player->id);
  // The kzPlayerRemoved type skips the active test and the full-window test of the send, so the
  // notice does not queue behind held messages.
  SendMessageToPlayerGuaranteed(player->id, message, sizeof message, 1);
  // The record stays in players_ until the transport reports the player destroyed. While inactive,
  // it is resent nothing but this notice.
  player->active = false;
  removing_ = false;
  return 0;
}

// An unknown id becomes a null player, which gives -1.
int SessionManager::RemovePlayerWithID(uint32_t id) { return RemovePlayerFromGame(GetPlayer(id)); }

// Must run before a player record is destroyed: the record holds plain pointers to pooled
// messages, which would otherwise never return to the pool.
void SessionManager::ReleasePlayerMessages(KzDPPlayer* player) {
  for (KzDPMessage*& slot : player->window) {
    AddMessageToEmptyQueue(slot);
    slot = nullptr;
  }
  for (KzDPMsgList* list : {&player->verifyList, &player->held}) {
    while (KzDPMessage* message = list->Head()) {
      list->TossHead();
      AddMessageToEmptyQueue(message);
    }
  }
}

void SessionManager::ClearPlayers() {
  for (auto& player : players_) {
    ReleasePlayerMessages(player.get());
  }
  players_.clear();
  // Pointed into players_, so it must not outlive the clear.
  localPlayer_ = nullptr;
}

// The table is indexed by player number from byte 8: the id of number 2 lies at byte 16, and a
// free number leaves 0.
void SessionManager::SendPlayerTable(uint32_t to) {
  uint8_t message[33] = {};
  kzSetHeader(message, kzPlayerIds | kzGuaranteed);
  for (auto& player : players_) {
    // Number -1 would write at byte 4, over the per-player count bytes.
    if (player->playerNumber >= 0 && player->playerNumber < kzMaximumPlayers) {
      writeLE32(message + 8 + 4 * player->playerNumber, player->id);
    }
  }
  // The receiver looks this number up in the table to learn which player is the server.
  message[32] = static_cast<uint8_t>(localPlayer_ != nullptr ? localPlayer_->playerNumber : 0);
  SendMessageToPlayerGuaranteed(to, message, sizeof message, 1);
}

// A null player sends the lists to everyone. Each message has room for six members, and with fewer
// the zero after the last one ends the list for ApplyGroupMembers.
void SessionManager::SendPlayersInGroupMessages(KzDPPlayer* player) {
  for (auto& group : groups_) {
    uint8_t message[36] = {};
    kzSetHeader(message, kzGroupMembers | kzGuaranteed);
    writeLE32(message + 8, group->id);
    for (size_t i = 0; i < group->members.size() && i < 6; ++i) {
      writeLE32(message + 12 + 4 * i, group->members[i]);
    }
    if (player != nullptr) {
      SendMessageToPlayerGuaranteed(player->id, message, sizeof message, 1);
    } else {
      SendMessageToGroupGuaranteed(0, message, sizeof message);
    }
  }
}

// Only adds: members missing from the message stay in the group, and ids without a player record
// are skipped.
void SessionManager::ApplyGroupMembers(KzDPMessage* message) {
  KzDPGroup* group = GetGroup(readLE32(message->data + 8));
  if (group == nullptr) {
    Drop(KzDrop::UnknownGroup);
    return;
  }
  for (uint32_t i = 0; i < 6; ++i) {
    const uint32_t id = readLE32(message->data + 12 + 4 * i);
    if (id == 0) {
      break;
    }
    if (KzDPPlayer* player = GetPlayer(id)) {
      group->AddPlayer(id);
      player->JoinGroup(group->id);
    }
  }
}

void SessionManager::AddPlayerOrGroup(uint32_t kind, uint32_t id, const std::string& name) {
  if (kind == netKindGroup) {
    if (GetGroup(id) == nullptr) {
      groups_.push_back(std::make_unique<KzDPGroup>(id, 0, name, "", 0));
    }
    return;
  }
  if (GetPlayer(id) != nullptr) {
    return;
  }
  auto player = std::make_unique<KzDPPlayer>(id, name, "", 0);
  // Before the number table has arrived the newcomer stays unnumbered; ApplyPlayerIds numbers it
  // later.
  if (numbersAssigned_) {
    // The newcomer is not in players_ yet, so its own unset number does not enter the search.
    const int32_t number = GivePlayerAnID(player.get());
    if (number < 0 || number >= kzMaximumPlayers) {
      // The service admits six players at most, so this needs a confused peer; the player is
      // kept out of the game rather than ending it.
      Drop(KzDrop::Field);
      player->active = false;
    } else {
      player->playerNumber = number;
    }
  }
  // Taken before the move below empties the unique_ptr.
  KzDPPlayer* added = player.get();
  players_.push_back(std::move(player));
  if (current_ != nullptr) {
    current_->currentPlayers = static_cast<uint32_t>(players_.size());
  }
  // Comes after the push_back because guaranteed sends look the recipient up in players_. The
  // table leads, since a newcomer without numbers sets other guaranteed messages aside until it
  // arrives.
  if (hostFlag_ && numbersAssigned_ && added->active) {
    SendPlayerTable(id);
    SendPlayersInGroupMessages(added);
    // Without it the newcomer would choose the next server by another order than the others.
    SendPingOrder(id);
  }
}

void SessionManager::DeletePlayerOrGroup(uint32_t kind, uint32_t id) {
  if (kind == netKindGroup) {
    for (auto& player : players_) {
      player->LeaveGroup(id);
    }
    std::erase_if(groups_, [&](const std::unique_ptr<KzDPGroup>& g) { return g->id == id; });
    return;
  }
  AbortTransfersFrom(id);
  // Runs before the lookup, so the id leaves the groups even when no record is erased.
  for (auto& group : groups_) {
    group->RemovePlayer(id);
  }
  auto found = std::find_if(players_.begin(), players_.end(),
                            [&](const std::unique_ptr<KzDPPlayer>& p) { return p->id == id; });
  // The local player's record is never erased here, as localPlayer_ still points to it.
  if (found == players_.end() || found->get() == localPlayer_) {
    return;
  }
  ReleasePlayerMessages(found->get());
  players_.erase(found);
  if (current_ != nullptr) {
    current_->currentPlayers = static_cast<uint32_t>(players_.size());
  }
  // -1 marks a free slot; when none is left, the id is simply not noted.
  auto slot = std::find(departed_.begin(), departed_.end(), -1);
  if (slot != departed_.end()) {
    *slot = id;
  }
}

void SessionManager::ChooseServerAfter(KzDPPlayer* leaving) {
  // Cleared first, because the leaver is still in players_ and could otherwise be chosen again.
  leaving->active = false;
  // Every remaining machine holds the same players, but not always the same ping order (a ping
  // may still be on its way to some when the server goes): the lowest player number still
  // present is the one choice they all make alike.
  KzDPPlayer* lowest = nullptr;
  for (auto& player : players_) {
    if (player->active && player->playerNumber >= 0 &&
        (lowest == nullptr || player->playerNumber < lowest->playerNumber)) {
      lowest = player.get();
    }
  }
  // With nobody left to choose, the server stays as it was.
  if (lowest != nullptr) {
    SetServer(lowest->id);
  }
}

// Every change of server goes through here so that serverId_, hostFlag_, the prepared new-server
// message and the transport's succession agree. Nothing is sent to the players.
void SessionManager::SetServer(uint32_t id) {
  serverId_ = id;
  hostFlag_ = id == localId_;
  writeLE32(newServerMessage_.data() + 8, id);
  UpdateSuccession();
}

void SessionManager::UpdateSuccession() {
  if (!directPlay_) {
    return;
  }
  // The transport's own choice of the next host follows the same rule: the server, then the
  // players by ascending number.
  std::vector<uint32_t> ids{serverId_};
  for (uint8_t number = 0; number < kzMaximumPlayers; ++number) {
    if (KzDPPlayer* player = GetPlayerNumber(number)) {
      ids.push_back(player->id);
    }
  }
  directPlay_->setSuccession(std::move(ids));
}

// Runs before the system callback. A leaver is only marked inactive here, so the callback can
// still look it up.
void SessionManager::PreHandleSystemMessage(KzDPMessage* message) {
  if (message->size < 4) {
    Drop(KzDrop::SystemMessage);
    return;
  }
  const uint8_t* data = message->data;
  switch (readLE32(data)) {
  case netSysCreatePlayerOrGroup:
    // Byte 12 is the name's length, so 13 bytes must exist before it is read. A name of 5
    // characters needs exactly 18.
    if (message->size < 13 || message->size != 13u + data[12]) {
      Drop(KzDrop::SystemMessage);
      return;
    }
    AddPlayerOrGroup(readLE32(data + 4), readLE32(data + 8),
                     std::string(reinterpret_cast<const char*>(data + 13), data[12]));
    return;
  case netSysDestroyPlayerOrGroup:
    if (message->size != 12) {
      Drop(KzDrop::SystemMessage);
      return;
    }
    if (readLE32(data + 4) == netKindPlayer) {
      if (KzDPPlayer* player = GetPlayer(readLE32(data + 8))) {
        player->active = false;
        // The successor is settled before the callback, so the game already sees the new server.
        if (player->id == serverId_) {
          ChooseServerAfter(player);
        }
      }
    }
    return;
  case netSysAddPlayerToGroup: {
    if (message->size != 12) {
      Drop(KzDrop::SystemMessage);
      return;
    }
    KzDPGroup* group = GetGroup(readLE32(data + 4));
    KzDPPlayer* player = GetPlayer(readLE32(data + 8));
    if (group == nullptr || player == nullptr) {
      Drop(KzDrop::UnknownGroup);
      return;
    }
    // Only the records change; the transport is not called, as this news came from it.
    group->AddPlayer(player->id);
    player->JoinGroup(group->id);
    return;
  }
  case netSysSetSessionDesc:
    if (message->size == 12 && current_ != nullptr) {
      current_->flags = readLE32(data + 4);
    }
    return;
  default:
    return;
  }
}

// Runs after the system callback and does the erasing. Each kind handled here is exactly 12 bytes
// long.
void SessionManager::PostHandleSystemMessage(KzDPMessage* message) {
  if (message->size != 12) {
    return;
  }
  const uint8_t* data = message->data;
  switch (readLE32(data)) {
  case netSysDestroyPlayerOrGroup:
    DeletePlayerOrGroup(readLE32(data + 4), readLE32(data + 8));
    return;
  case netSysDeletePlayerFromGroup:
    // Group and player are looked up separately, since either may already be gone.
    if (KzDPGroup* group = GetGroup(readLE32(data + 4))) {
      group->RemovePlayer(readLE32(data + 8));
    }
    if (KzDPPlayer* player = GetPlayer(readLE32(data + 8))) {
      player->LeaveGroup(readLE32(data + 4));
    }
    return;
  default:
    return;
  }
}
