/*
 * Keeps guaranteed delivery in order for one player, in both directions. Incoming messages are
 * parked in a 256-slot window by their count and taken out again in count order. Outgoing copies
 * wait on the verify list until an acknowledgement removes them, which may also give a latency
 * sample. Counts are single bytes and wrap from 255 to 0.
 */
#include "net/KzDPPlayer.h"

#include <algorithm>

#include "net/KzDPMessage.h"

KzDPPlayer::KzDPPlayer(uint32_t id, std::string_view shortName, std::string_view longName,
                       uint32_t flags)
    : shortName(shortName.substr(0, 127)), longName(longName.substr(0, 255)), id(id), flags(flags) {
}

void KzDPPlayer::JoinGroup(uint32_t group) {
  if (!IsInGroup(group)) {
    groups.push_back(group);
  }
}

void KzDPPlayer::LeaveGroup(uint32_t group) { std::erase(groups, group); }

bool KzDPPlayer::IsInGroup(uint32_t group) const {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool KzDPPlayer::HandleIncomingMessage(KzDPMessage* message, uint8_t count) {
  if (message == nullptr || !message->guaranteed()) {
    return false;
  }
  // The byte subtraction wraps: with nextIncoming 250, count 3 gives 9 and can be stored, while
  // the old count 249 gives 255 and is refused.
  const uint8_t offset = static_cast<uint8_t>(count - nextIncoming);
  if (offset >= kzVerifyWindow || window[count] != nullptr) {
    return false;
  }
  window[count] = message;
  ++stored;
  // Only the expected count closes a gap: with 5 expected and 6 and 7 stored, the arrival of 5
  // moves nextIncoming to 8.
  if (count == nextIncoming) {
    // At most 128 slots can be filled ahead, so this walk always ends.
    for (int i = 0; i < 256 && window[nextIncoming] != nullptr; ++i) {
      ++nextIncoming;
    }
  }
  return true;
}

KzDPMessage* KzDPPlayer::NextMessageToProcess() {
  KzDPMessage* message = window[nextToProcess];
  if (message == nullptr) {
    return nullptr;
  }
  // Emptying the slot lets the same count be stored again after the wrap.
  window[nextToProcess] = nullptr;
  ++nextToProcess;
  --stored;
  return message;
}

int KzDPPlayer::VerifyCountDifference() const {
  KzDPMessage* oldest = verifyList.Head();
  if (oldest == nullptr || playerNumber < 0 || playerNumber >= 6) {
    return 0;
  }
  // With sendCount 2 and an oldest count of 250, 3 - 250 wraps to 9.
  return static_cast<uint8_t>(sendCount + 1 - oldest->data[2 + playerNumber]);
}

KzDPMessage* KzDPPlayer::RemoveFromVerifyList(uint8_t count, int64_t now) {
  if (playerNumber < 0 || playerNumber >= 6) {
    return nullptr;
  }
  for (auto at = verifyList.begin(); at != verifyList.end(); ++at) {
    KzDPMessage* message = *at;
    if (message->data[2 + playerNumber] == count) {
      verifyList.erase(at);
      // An acknowledgement of a resent copy could answer either send, so its time is not measured.
      if (!message->resent) {
        AddLatencySample(now - message->lastSendTime);
      }
      return message;
    }
  }
  return nullptr;
}

void KzDPPlayer::AddLatencySample(int64_t milliseconds) {
  // A sample of 0 would read as an empty slot; loopback answers within a millisecond.
  const int32_t sample = static_cast<int32_t>(std::clamp<int64_t>(milliseconds, 1, 600000));
  latency[static_cast<size_t>(ringPosition)] = sample;
  ringPosition = (ringPosition + 1) % static_cast<int32_t>(latency.size());
  lastLatency = sample;
}

int32_t KzDPPlayer::AverageLatency() {
  int64_t sum = 0;
  int count = 0;
  for (int32_t sample : latency) {
    if (sample > 0) {
      sum += sample;
      ++count;
    }
  }
  averageLatency = count == 0 ? kzDefaultLatency : static_cast<int32_t>(sum / count);
  return averageLatency;
}
