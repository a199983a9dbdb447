// Server choice: memory and latency reports, the switch to the best-equipped machine, and the
// ping order that decides who serves when the server leaves.

#include <algorithm>
#include <cstdio>

#include "net/SessionManager.h"
#include "platform/SystemInfo.h"

// A host writes its own figure straight into its player record. Any other machine sends it as a
// guaranteed 12-byte message, with the memory in bytes 8-11 after the header. SwitchServers later
// compares these totalMemory values.
void SessionManager::SendSystemInformation() {
  // The field is 32-bit: a larger memory is sent saturated, so it still counts as the largest.
  const uint32_t memory = static_cast<uint32_t>(std::min<uint64_t>(totalMemoryBytes(), UINT32_MAX));
  if (hostFlag_) {
    if (localPlayer_ != nullptr) {
      localPlayer_->totalMemory = memory;
    }
    return;
  }
  uint8_t message[12] = {};
  kzSetHeader(message, kzSystemInformation | kzGuaranteed);
  writeLE32(message + 8, memory);
  SendMessageToServerGuaranteed(message, sizeof message);
}

// Averages over every player but the local one. The sum is 64-bit so that adding 32-bit latencies
// cannot overflow, and the division drops the fraction: 40 and 65 give 52. With nobody else in the
// session the result is 0.
int32_t SessionManager::TallyLatencies() {
  int64_t sum = 0;
  int count = 0;
  for (auto& player : players_) {
    if (player.get() != localPlayer_) {
      sum += player->AverageLatency();
      ++count;
    }
  }
  return count == 0 ? 0 : static_cast<int32_t>(sum / count);
}

void SessionManager::SendLatencyInfo() {
  const int32_t latency = TallyLatencies();
  if (hostFlag_) {
    if (localPlayer_ != nullptr) {
      localPlayer_->latencyReport = latency;
    }
    return;
  }
  uint8_t message[12] = {};
  kzSetHeader(message, kzLatencyReport | kzGuaranteed);
  writeLE32(message + 8, static_cast<uint32_t>(latency));
  SendMessageToServerGuaranteed(message, sizeof message);
}

// The read at byte 8 relies on the exact length of 12 that CheckSessionMessage demands of a
// latency report.
void SessionManager::ProcessLatencyMessage(KzDPMessage* message) {
  KzDPPlayer* sender = GetPlayer(message->sender);
  if (sender == nullptr) {
    Drop(KzDrop::UnknownPlayer);
    return;
  }
  sender->latencyReport = static_cast<int32_t>(readLE32(message->data + 8));
  // Zero counts as not yet reported. The local player is tested too, so a host becomes ready only
  // after SendLatencyInfo has put a nonzero average in its own record.
  readyToChoose_ =
      std::all_of(players_.begin(), players_.end(),
                  [](const std::unique_ptr<KzDPPlayer>& p) { return p->latencyReport != 0; });
}

void SessionManager::SwitchServers() {
  std::lock_guard guard(lock_);
  if (!hostFlag_ || players_.empty()) {
    return;
  }
  KzDPPlayer* best = nullptr;
  // The comparison is strict, so on a tie the player listed first wins: with 300, 500 and 500, all
  // above the floor, the second is chosen. A player at or below the floor is passed over.
  for (auto& player : players_) {
    if (player->totalMemory > kzServerMemoryFloor &&
        (best == nullptr || player->totalMemory > best->totalMemory)) {
      best = player.get();
    }
  }
  // With nobody above the floor the first listed player is taken, so best is never null from here
  // on.
  if (best == nullptr) {
    best = players_.front().get();
  }
  if (best == localPlayer_) {
    return;
  }
  SetServer(best->id);
  uint8_t message[12];
  // The buffer takes 12 bytes, so newServerMessage_ must not be longer.
  std::copy(newServerMessage_.begin(), newServerMessage_.end(), message);
  SendMessageToGroupGuaranteed(0, message, sizeof message);
}

void SessionManager::SendPing() {
  std::lock_guard guard(lock_);
  uint8_t message[9 + kzMaximumPlayers] = {};
  kzSetHeader(message, kzPingOrder | kzGuaranteed);
  uint32_t count = 0;
  if (hostFlag_) {
    std::vector<KzDPPlayer*> others;
    for (auto& player : players_) {
      // A number outside the range would make receivers drop the whole message, because
      // CheckSessionMessage tests each listed number.
      if (player.get() != localPlayer_ && player->playerNumber >= 0 &&
          player->playerNumber < kzMaximumPlayers) {
        // The returned value is not used here. The sort below reads the averageLatency field, so
        // this call must stay ahead of it.
        player->AverageLatency();
        others.push_back(player.get());
      }
    }
    // Lowest latency comes first, and equal latencies keep their order in players_. Players 2, 4
    // and 5 with averages 80, 30 and 80 are listed as 4, 2, 5.
    std::stable_sort(others.begin(), others.end(), [](KzDPPlayer* a, KzDPPlayer* b) {
      return a->averageLatency < b->averageLatency;
    });
    for (KzDPPlayer* player : others) {
      message[9 + count++] = static_cast<uint8_t>(player->playerNumber);
    }
  }
  // Elsewhere the ping carries no order: it only draws acknowledgements, and with them
  // latency samples.
  message[8] = static_cast<uint8_t>(count);
  // The local player is not in the list, so completePingOrder adds its number among the missing
  // ones. Receivers run the same function on the same bytes and reach the same order.
  if (hostFlag_) {
    // The server keeps the order it sent, for the machines that join later.
    pingOrder_ = completePingOrder(message + 9, count);
  }
  // Only the used part is sent, since the receiver wants exactly 9 plus the count: three numbers
  // make 12 bytes.
  SendMessageToGroupGuaranteed(0, message, 9 + count);
}

// Sends the completed order rather than a fresh measurement, so a late joiner agrees with the
// others. The count byte says kzMaximumPlayers, which must match the number of entries in
// pingOrder_.
void SessionManager::SendPingOrder(uint32_t to) {
  uint8_t message[9 + kzMaximumPlayers] = {};
  kzSetHeader(message, kzPingOrder | kzGuaranteed);
  message[8] = static_cast<uint8_t>(kzMaximumPlayers);
  std::copy(pingOrder_.begin(), pingOrder_.end(), message + 9);
  SendMessageToPlayerGuaranteed(to, message, sizeof message, 1);
}

// Turns a partial list into a full ordering of the numbers 0 to 5. Listed numbers keep their
// order, and repeats and numbers above 5 are skipped. The missing ones follow in ascending order,
// so 4, 2, 4 becomes 4, 2, 0, 1, 3, 5.
std::array<uint8_t, 6> SessionManager::completePingOrder(const uint8_t* listed, uint32_t count) {
  std::array<uint8_t, 6> order{};
  std::array<bool, 6> placed{};
  size_t at = 0;
  for (uint32_t i = 0; i < count && at < order.size(); ++i) {
    const uint8_t number = listed[i];
    if (number < order.size() && !placed[number]) {
      placed[number] = true;
      order[at++] = number;
    }
  }
  for (uint8_t number = 0; number < order.size(); ++number) {
    if (!placed[number]) {
      order[at++] = number;
    }
  }
  return order;
}

void SessionManager::ApplyPingOrder(KzDPMessage* message) {
  if (message->sender != serverId_) {
    Drop(KzDrop::NotFromServer);
    return;
  }
  // The whole order is replaced: a shorter message than the last must not leave numbers of the
  // old order behind, or machines that heard different pings would choose different servers.
  pingOrder_ = completePingOrder(message->data + 9, message->data[8]);
  UpdateSuccession();
}

// Returns -1 and leaves the text alone when there is no current session. The figures are each
// player's lastLatency, not the averages used for the ping order, and snprintf cuts a long name to
// fit the line.
int SessionManager::GetStats(std::string& text) {
  if (current_ == nullptr) {
    return -1;
  }
  char line[128];
  if (!hostFlag_) {
    KzDPPlayer* server = GetPlayer(serverId_);
    std::snprintf(line, sizeof line, "Latency to server (%s) = %d",
                  server != nullptr ? server->shortName.c_str() : "",
                  server != nullptr ? server->lastLatency : 0);
    text = line;
    return 0;
  }
  text = "Latencies -- ";
  for (auto& player : players_) {
    if (player.get() != localPlayer_) {
      std::snprintf(line, sizeof line, "<%s: %4d> ", player->shortName.c_str(),
                    player->lastLatency);
      text += line;
    }
  }
  return 0;
}
