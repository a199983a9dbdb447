// The receive pass: reading everything waiting, acknowledging, resending, and handing complete
// messages upward in order.

#include <algorithm>

#include "net/SessionManager.h"
#include "platform/Clock.h"

namespace {

// Messages read in one pass, so a flood cannot hold the game's loop.
constexpr int readsPerPass = 4096;
// Below the receiver's batch of 40, leaving room for new messages in the same pass.
constexpr int kzResendsPerPass = 24;

} // namespace

void SessionManager::ProcessMessages() {
  if (localId_ == 0 || !directPlay_) {
    return;
  }
  const int64_t now = clockMilliseconds();
  if (numbersAssigned_ && players_.size() > 1 && hostFlag_ && now >= nextPingTime_) {
    SendPing();
    nextPingTime_ = now + kzPingInterval;
  }
  std::lock_guard guard(lock_);
  endPass_ = false;
  ReceiveThread();
  UpdateGuaranteedMessages(clockMilliseconds());
  if (!ProcessSystemMessages() || localId_ == 0) {
    return;
  }
  if (!ProcessApplicationMessages() || localId_ == 0) {
    return;
  }
  UpdateFilesToSend();
}

void SessionManager::ReceiveThread() {
  if (localPlayer_ == nullptr) {
    return;
  }
  for (auto& batch : batches_) {
    kzSetHeader(batch.data(), kzAcknowledgements);
    batch[2] = 0;
  }
  for (int i = 0; i < readsPerPass; ++i) {
    KzDPMessage* message = GetMessageFromEmptyQueue();
    if (message == nullptr) {
      break;
    }
    const int32_t result = message->ReceiveMessage(*directPlay_);
    if (result != netOk) {
      AddMessageToEmptyQueue(message);
      if (result == netErrorTooLarge) {
        Drop(KzDrop::TooLarge);
        continue;
      }
      break;
    }
    if (message->sender == 0) {
      systemQueue_.Add(message);
    } else {
      RTProcessApplicationMessage(message);
    }
  }
  for (int number = 0; number < kzMaximumPlayers; ++number) {
    auto& batch = batches_[static_cast<size_t>(number)];
    KzDPPlayer* player = GetPlayerNumber(number);
    if (batch[2] > 0 && player != nullptr) {
      SendMessageA(player->id, batch.data(), 3 + kzAckEntrySize * batch[2]);
    }
  }
}

void SessionManager::RTProcessApplicationMessage(KzDPMessage* message) {
  KzDPPlayer* sender = GetPlayer(message->sender);
  KzDrop reason{};
  if (sender == nullptr) {
    Drop(KzDrop::UnknownPlayer);
    AddMessageToEmptyQueue(message);
    return;
  }
  if (!CheckSessionMessage(message->data, message->size, reason)) {
    Drop(reason);
    AddMessageToEmptyQueue(message);
    return;
  }
  const uint16_t type = message->type();
  if (!numbersAssigned_) {
    if (type == kzPlayerIds) {
      ApplyPlayerIds(message, sender);
    } else if (message->guaranteed() && type != kzPlayerRemoved) {
      preIdReceived_.Add(message);
    } else if (type == kzAcknowledgements) {
      AddMessageToEmptyQueue(message); // nothing this machine sent can be waiting yet
    } else {
      applicationQueue_.Add(message);
    }
    return;
  }
  if (message->guaranteed() && type != kzPlayerRemoved) {
    RTHandleNewGuaranteedMessage(message, sender);
  } else if (type == kzAcknowledgements) {
    ApplyAcknowledgements(message, sender);
    AddMessageToEmptyQueue(message);
  } else {
    applicationQueue_.Add(message);
  }
}

void SessionManager::ApplyPlayerIds(KzDPMessage* message, KzDPPlayer* sender) {
  if (directPlay_ == nullptr || sender->id != directPlay_->hostId()) {
    Drop(KzDrop::NotFromHost);
    AddMessageToEmptyQueue(message);
    return;
  }
  std::array<uint32_t, 6> ids{};
  for (size_t n = 0; n < ids.size(); ++n) {
    ids[n] = readLE32(message->data + 8 + 4 * n);
  }
  for (auto& player : players_) {
    auto at = std::find(ids.begin(), ids.end(), player->id);
    player->playerNumber = at == ids.end() ? -1 : static_cast<int32_t>(at - ids.begin());
    player->active = true;
  }
  if (ids[message->data[32]] != 0) {
    SetServer(ids[message->data[32]]);
  }
  if (localPlayer_->playerNumber < 0) {
    AddMessageToEmptyQueue(message);
    return;
  }
  numbersAssigned_ = true;
  for (auto& player : players_) {
    if (player->playerNumber < 0) {
      player->playerNumber = GivePlayerAnID(player.get());
    }
  }
  // The table itself is consumed here but acknowledged like any guaranteed message.
  RTHandleNewGuaranteedMessage(message, sender);
  if (KzDPMessage* first = sender->window[sender->nextToProcess]; first == message) {
    sender->NextMessageToProcess();
    AddMessageToEmptyQueue(message);
  }
  while (KzDPMessage* held = preIdReceived_.Head()) {
    preIdReceived_.TossHead();
    if (KzDPPlayer* from = GetPlayer(held->sender)) {
      RTHandleNewGuaranteedMessage(held, from);
    } else {
      AddMessageToEmptyQueue(held);
    }
  }
  SendPreIDGuaranteedMessages();
  UpdateSuccession();
}

void SessionManager::RTHandleNewGuaranteedMessage(KzDPMessage* message, KzDPPlayer* player) {
  const int32_t number = player->playerNumber;
  const int32_t own = localPlayer_ != nullptr ? localPlayer_->playerNumber : -1;
  if (number < 0 || number >= kzMaximumPlayers || own < 0 || own >= kzMaximumPlayers) {
    Drop(KzDrop::NoNumber);
    AddMessageToEmptyQueue(message);
    return;
  }
  const uint8_t count = message->data[2 + own];
  auto& batch = batches_[static_cast<size_t>(number)];
  if (batch[2] >= kzAckBatchEntries) {
    Drop(KzDrop::BatchFull); // unacknowledged: the sender sends it again
    AddMessageToEmptyQueue(message);
    return;
  }
  uint8_t* entry = batch.data() + 3 + kzAckEntrySize * batch[2];
  std::fill(entry, entry + kzAckEntrySize, uint8_t{0});
  entry[number] = count;
  ++batch[2];
  if (!player->HandleIncomingMessage(message, count)) {
    AddMessageToEmptyQueue(message); // a duplicate: acknowledged again, not kept
  }
}

void SessionManager::ApplyAcknowledgements(KzDPMessage* message, KzDPPlayer* sender) {
  const int32_t own = localPlayer_ != nullptr ? localPlayer_->playerNumber : -1;
  if (own < 0 || own >= kzMaximumPlayers) {
    return;
  }
  const int64_t now = clockMilliseconds();
  bool any = false;
  for (uint32_t k = 0; k < message->data[2]; ++k) {
    const uint8_t count = message->data[3 + kzAckEntrySize * k + static_cast<uint32_t>(own)];
    if (KzDPMessage* acknowledged = sender->RemoveFromVerifyList(count, now)) {
      AddMessageToEmptyQueue(acknowledged);
      any = true;
    }
  }
  if (any) {
    sender->lastAcknowledged = now;
    sender->AverageLatency();
    ReleaseHeld(sender);
  }
}

void SessionManager::UpdateGuaranteedMessages(int64_t now) {
  std::vector<uint32_t> ids;
  for (auto& player : players_) {
    if (player.get() != localPlayer_) {
      ids.push_back(player->id);
    }
  }
  for (uint32_t id : ids) {
    if (KzDPPlayer* player = GetPlayer(id)) {
      UpdatePlayerGuaranteedMessages(player, now);
    }
  }
}

void SessionManager::UpdatePlayerGuaranteedMessages(KzDPPlayer* player, int64_t now) {
  int resends = 0;
  for (KzDPMessage* message : player->verifyList) {
    // The receiver acknowledges at most 40 messages of a sender per pass and drops the rest;
    // a whole window resent at once would mostly be dropped again, so the resends spread.
    if (resends >= kzResendsPerPass) {
      break;
    }
    if (!player->active && message->type() != kzPlayerRemoved) {
      continue;
    }
    const int64_t gap =
        std::min<int64_t>(kzResendInterval * message->resendMultiplier, kzMaximumResendGap);
    if (now - message->lastSendTime > gap) {
      SendMessageA(player->id, message->data, message->size);
      ++resends;
      message->resent = true;
      ++message->resendMultiplier;
      message->lastSendTime = now;
    }
  }
  // A peer that has gone silent is announced by the network service after its time-out. A
  // live peer is given up only when it acknowledges nothing for that long while its oldest
  // message has been sent many times over: loss alone makes that vanishingly unlikely.
  KzDPMessage* oldest = player->verifyList.Head();
  if (player->active && oldest != nullptr && oldest->resendMultiplier > kzSilentResends &&
      now - std::max(player->lastAcknowledged, oldest->firstSendTime) >
          settings_.timeoutMilliseconds) {
    RemovePlayerFromGame(player);
  }
}

void SessionManager::Dispatch(KzMessageCallback callback, uintptr_t user, KzDPMessage* message) {
  if (callback != nullptr) {
    callback(message, user);
  }
}

bool SessionManager::ProcessSystemMessages() {
  for (int32_t n = systemQueue_.Size(); n > 0; --n) {
    KzDPMessage* message = systemQueue_.Head();
    if (message == nullptr) {
      break;
    }
    // A handler that ends the pass leaves the news at the head, for the next pass.
    if (!DeliverBeforeLeave(message)) {
      return false;
    }
    PreHandleSystemMessage(message);
    systemQueue_.TossHead();
    Dispatch(systemCallback_, systemUser_, message);
    if (message->size >= 4 && readLE32(message->data) == netSysSessionLost) {
      AddMessageToEmptyQueue(message);
      return false;
    }
    PostHandleSystemMessage(message);
    AddMessageToEmptyQueue(message);
  }
  return true;
}

bool SessionManager::DeliverBeforeLeave(const KzDPMessage* message) {
  if (message->size < 4) {
    return true;
  }
  // A player's leave (or the session's loss) is read in the same pass as what it sent before
  // it: its last messages, often the end of a mission, reach the game first, in order, while
  // its record still stands. Messages behind a gap in its window never come and are not owed.
  std::vector<uint32_t> senders;
  const uint32_t type = readLE32(message->data);
  if (type == netSysDestroyPlayerOrGroup && message->size == 12 &&
      readLE32(message->data + 4) == netKindPlayer) {
    senders.push_back(readLE32(message->data + 8));
  } else if (type == netSysSessionLost) {
    for (auto& player : players_) {
      if (player.get() != localPlayer_) {
        senders.push_back(player->id);
      }
    }
  }
  for (uint32_t id : senders) {
    if (!DeliverFrom(id)) {
      return false;
    }
  }
  return true;
}

bool SessionManager::DeliverFrom(uint32_t id) {
  for (;;) {
    auto at = std::find_if(applicationQueue_.begin(), applicationQueue_.end(),
                           [&](const KzDPMessage* m) { return m->sender == id; });
    if (at == applicationQueue_.end()) {
      break;
    }
    KzDPMessage* message = *at;
    applicationQueue_.erase(at);
    HandleApplicationMessage(message);
    AddMessageToEmptyQueue(message);
    if (endPass_ || localId_ == 0) {
      return false;
    }
  }
  return DeliverGuaranteedFrom(id);
}

bool SessionManager::DeliverGuaranteedFrom(uint32_t id) {
  // A handler may remove players: look the sender up again for every message.
  while (KzDPPlayer* player = GetPlayer(id)) {
    KzDPMessage* message = player->NextMessageToProcess();
    if (message == nullptr) {
      break;
    }
    HandleApplicationMessage(message);
    AddMessageToEmptyQueue(message);
    if (endPass_ || localId_ == 0) {
      return false;
    }
  }
  return true;
}

bool SessionManager::ProcessApplicationMessages() {
  for (int32_t n = applicationQueue_.Size(); n > 0; --n) {
    KzDPMessage* message = applicationQueue_.Head();
    if (message == nullptr) {
      break;
    }
    applicationQueue_.TossHead();
    HandleApplicationMessage(message);
    AddMessageToEmptyQueue(message);
    if (endPass_ || localId_ == 0) {
      return false;
    }
  }
  std::vector<uint32_t> ids;
  for (auto& player : players_) {
    if (player.get() != localPlayer_) {
      ids.push_back(player->id);
    }
  }
  for (uint32_t id : ids) {
    if (!DeliverGuaranteedFrom(id)) {
      return false;
    }
  }
  return true;
}

bool SessionManager::HandleApplicationMessage(KzDPMessage* message) {
  KzDPPlayer* sender = GetPlayer(message->sender);
  switch (message->type()) {
  case kzGroupMembers:
    ApplyGroupMembers(message);
    return true;
  case kzFileBegin:
    HandleFileBegin(message);
    return true;
  case kzFileChunk:
    HandleFileChunk(message);
    return true;
  case kzPingOrder:
    ApplyPingOrder(message);
    return true;
  case kzSystemInformation:
    if (sender == nullptr) {
      Drop(KzDrop::UnknownPlayer);
      return false;
    }
    // Sent saturated, so a machine with more than 4 GiB still counts as the largest.
    sender->totalMemory = readLE32(message->data + 8);
    return true;
  case kzLatencyReport:
    if (sender == nullptr) {
      Drop(KzDrop::UnknownPlayer);
      return false;
    }
    ProcessLatencyMessage(message);
    break;
  case kzPlayerIds:
    if (directPlay_ == nullptr || message->sender != directPlay_->hostId()) {
      Drop(KzDrop::NotFromHost);
      return false;
    }
    break;
  case kzNewServer: {
    const uint32_t id = readLE32(message->data + 8);
    KzDPPlayer* named = GetPlayer(id);
    if (message->sender != serverId_) {
      Drop(KzDrop::NotFromServer);
      return false;
    }
    if (named == nullptr || !named->active) {
      Drop(KzDrop::UnknownPlayer);
      return false;
    }
    SetServer(id);
    break;
  }
  case kzStartGame:
    gameStarted_ = true;
    break;
  case kzPlayerRemoved:
    if (readLE32(message->data + 8) != localId_) {
      Drop(KzDrop::NotOwnId);
      return false;
    }
    endPass_ = true;
    break;
  default:
    break;
  }
  Dispatch(applicationCallback_, applicationUser_, message);
  return true;
}
