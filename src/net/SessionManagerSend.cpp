// Sending: plain sends, guaranteed sends to players and groups, and the queues that hold
// guaranteed sends until the player numbers are known.

#include <algorithm>

#include "net/SessionManager.h"
#include "platform/Clock.h"

// Carries messages to the transport, either once or guaranteed, with a copy kept for resending
// until it is acknowledged. Until numbersAssigned_ is set, server and guaranteed sends wait in two
// queues, which SendPreIDGuaranteedMessages later puts through the same methods. After that a
// guaranteed message goes out through SendGuaranteedNow, or waits in the player's held list until
// ReleaseHeld finds room. These methods call one another while holding lock_, so it must be
// recursive.
int32_t SessionManager::SendMessageA(uint32_t to, const uint8_t* message, uint32_t size) {
  std::lock_guard guard(lock_);
  if (size > kzMessageCapacity) {
    return netErrorTooLarge; // refused rather than cut
  }
  if (!directPlay_) {
    return netErrorNotConnected;
  }
  return directPlay_->send(to, message, size);
}

int32_t SessionManager::BroadcastMessage(const uint8_t* message, uint32_t size) {
  // Recipient 0 goes straight to the transport; players_ is not consulted and no copy is kept.
  return SendMessageA(0, message, size);
}

void SessionManager::QueueCopy(KzDPMsgList& queue, const uint8_t* message, uint32_t size,
                               uint32_t to, bool groupForm) {
  KzDPMessage* copy = GetMessageFromEmptyQueue();
  if (copy == nullptr) {
    return;
  }
  copy->SetMessageBuffer(message, size);
  uint16_t header = kzHeader(copy->data);
  // The flag records whether the destination is a group or a player, which SendMessageFromInfo
  // needs to know when the queue is emptied.
  kzSetHeader(copy->data, groupForm ? header | kzGroupForm : header & ~kzGroupForm);
  copy->destination = to;
  queue.Add(copy);
}

int32_t SessionManager::SendMessageToServer(uint8_t* message, uint32_t size) {
  std::lock_guard guard(lock_);
  // At least the two header bytes must be there, because QueueCopy rewrites them.
  if (size < 2 || size > kzMessageCapacity) {
    return netErrorTooLarge;
  }
  // The server id stored with the copy does not bind it: emptying the queue calls this method
  // again, which uses the server known by then.
  if (!numbersAssigned_) {
    QueueCopy(preIdToServer_, message, size, serverId_, false);
    return netOk;
  }
  if (serverId_ == localId_) {
    return netOk;
  }
  return SendMessageA(serverId_, message, size);
}

int32_t SessionManager::SendMessageToServerGuaranteed(uint8_t* message, uint32_t size) {
  std::lock_guard guard(lock_);
  if (size < kzGuaranteedHeaderSize || size > kzMessageCapacity) {
    return netErrorTooLarge;
  }
  if (!numbersAssigned_) {
    // The caller must have set kzGuaranteed already, since that flag alone decides how the copy is
    // sent later.
    QueueCopy(preIdToServer_, message, size, serverId_, false);
    return netOk;
  }
  return SendMessageToPlayerGuaranteed(serverId_, message, size, 1);
}

int32_t SessionManager::SendMessageToPlayerGuaranteed(uint32_t to, uint8_t* message, uint32_t size,
                                                      int assign) {
  std::lock_guard guard(lock_);
  if (size < kzGuaranteedHeaderSize || size > kzMessageCapacity) {
    return netErrorTooLarge;
  }
  if (!numbersAssigned_) {
    QueueCopy(preIdToSend_, message, size, to, false);
    return netOk;
  }
  KzDPPlayer* player = GetPlayer(to);
  if (player == nullptr || player == localPlayer_) {
    return netErrorNoSuchPlayer;
  }
  if (kzType(message) != kzPlayerRemoved) {
    // A removal notice skips this block, so it reaches a player already marked inactive and passes
    // any held messages.
    if (!player->active) {
      return netErrorNoSuchPlayer;
    }
    // A full window holds further sends, in order, until acknowledgements open it; the player
    // is removed only when it acknowledges nothing for the time-out.
    if (player->IsVerifyListFull() || player->held.Size() > 0) {
      // Messages already held also force holding, or a new one would overtake them. No count is
      // given yet; it is assigned on release.
      KzDPMessage* copy = GetMessageFromEmptyQueue();
      if (copy == nullptr) {
        return netErrorTooLarge;
      }
      copy->SetMessageBuffer(message, size);
      copy->destination = to;
      // Borrowed to carry assign until ReleaseHeld hands it back.
      copy->resendMultiplier = assign;
      player->held.Add(copy);
      return netOk;
    }
  }
  return SendGuaranteedNow(player, message, size, assign);
}

int32_t SessionManager::SendGuaranteedNow(KzDPPlayer* player, uint8_t* message, uint32_t size,
                                          int assign) {
  // Counts run separately for each recipient, who reads only the byte at 2 plus its own number.
  // For player number 2 with sendCount 7, byte 4 becomes 8. The byte wraps after 255.
  if (assign != 0 && player->playerNumber >= 0 && player->playerNumber < kzMaximumPlayers) {
    ++player->sendCount;
    message[2 + player->playerNumber] = player->sendCount;
  }
  // The group flag matters only in the local queues and is cleared before sending.
  kzSetHeader(message, (kzHeader(message) | kzGuaranteed) & ~kzGroupForm);
  const int32_t result = SendMessageA(player->id, message, size);
  KzDPMessage* copy = GetMessageFromEmptyQueue();
  if (copy == nullptr) {
    return result;
  }
  copy->SetMessageBuffer(message, size);
  copy->destination = player->id;
  const int64_t now = clockMilliseconds();
  // A failed send is dated one interval back, so the next pass sends it again.
  const int64_t sent = result == netOk ? now : now - kzResendInterval;
  copy->lastSendTime = sent;
  if (!copy->resent) {
    copy->firstSendTime = sent;
  }
  copy->resendMultiplier = 1;
  // With nothing outstanding, the silence measured for the time-out starts afresh at this send.
  if (player->verifyList.Size() == 0) {
    player->lastAcknowledged = now;
  }
  player->verifyList.Add(copy);
  // An error tells only of the first attempt. The copy is already listed for resending, so a
  // caller that retries adds a second message with a new count.
  return result;
}

void SessionManager::ReleaseHeld(KzDPPlayer* player) {
  while (KzDPMessage* held = player->held.Head()) {
    // Tested on every turn, as each release fills a place in the window.
    if (player->IsVerifyListFull() || !player->active) {
      return;
    }
    player->held.TossHead();
    // Sent directly, because SendMessageToPlayerGuaranteed would put it back at the end while
    // others are still held.
    SendGuaranteedNow(player, held->data, held->size, held->resendMultiplier);
    AddMessageToEmptyQueue(held);
  }
}

int32_t SessionManager::SendMessageToGroupGuaranteed(uint32_t group, uint8_t* message,
                                                     uint32_t size) {
  std::lock_guard guard(lock_);
  if (size < kzGuaranteedHeaderSize || size > kzMessageCapacity) {
    return netErrorTooLarge;
  }
  if (!numbersAssigned_) {
    QueueCopy(preIdToSend_, message, size, group, true);
    return netOk;
  }
  std::vector<uint32_t> recipients;
  if (group == 0) {
    for (auto& player : players_) {
      recipients.push_back(player->id);
    }
  } else {
    std::vector<KzDPPlayer*> members;
    if (!GetPlayerListForGroup(group, members)) {
      return netErrorNoSuchPlayer;
    }
    for (KzDPPlayer* member : members) {
      recipients.push_back(member->id);
    }
  }
  int32_t result = netOk;
  for (uint32_t id : recipients) {
    // The recipients share one buffer, each send filling in its own recipient's count byte.
    if (id != localId_) {
      int32_t sent = SendMessageToPlayerGuaranteed(id, message, size, 1);
      // Keeps the first error but still tries the rest: ok, error, ok returns the error.
      result = result == netOk ? sent : result;
    }
  }
  return result;
}

int32_t SessionManager::SendMessageFromInfo(KzDPMessage* message) {
  const uint16_t header = message->header();
  // Destination 0 means everyone. The group test must precede the guaranteed test, or a group id
  // would be taken for a player id.
  if (message->destination == 0) {
    return SendMessageToGroupGuaranteed(0, message->data, message->size);
  }
  if (header & kzGroupForm) {
    return SendMessageToGroupGuaranteed(message->destination, message->data, message->size);
  }
  if (header & kzGuaranteed) {
    return SendMessageToPlayerGuaranteed(message->destination, message->data, message->size, 1);
  }
  return SendMessageA(message->destination, message->data, message->size);
}

// Call only once numbersAssigned_ is true; before that each send would queue itself again and the
// loops would not end.
void SessionManager::SendPreIDGuaranteedMessages() {
  std::lock_guard guard(lock_);
  while (KzDPMessage* message = preIdToSend_.Head()) {
    preIdToSend_.TossHead();
    SendMessageFromInfo(message);
    AddMessageToEmptyQueue(message);
  }
  while (KzDPMessage* message = preIdToServer_.Head()) {
    preIdToServer_.TossHead();
    if (message->guaranteed()) {
      SendMessageToServerGuaranteed(message->data, message->size);
    } else {
      SendMessageToServer(message->data, message->size);
    }
    AddMessageToEmptyQueue(message);
  }
}
