#pragma once
// A player of the session and what guaranteed delivery keeps for it: the send count of the
// messages going to it, the copies it has not yet acknowledged (the verify list), the window
// that puts its messages back in order, and its latency samples.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/KzDPMsgList.h"

class KzDPMessage;

inline constexpr int kzVerifyWindow = 128;
inline constexpr int32_t kzDefaultLatency = 500;
inline constexpr int64_t kzResendInterval = 1500;
// The longest gap between two resends of one message: under heavy loss a message still gets
// through well within the time-out while the peer is alive.
inline constexpr int64_t kzMaximumResendGap = 3000;
// Sends of one message without any acknowledgement after which a peer that still answers
// the network (so is not timed out there) is removed from the game.
inline constexpr int32_t kzSilentResends = 30;

class KzDPPlayer {
public:
  KzDPPlayer(uint32_t id, std::string_view shortName, std::string_view longName, uint32_t flags);
  virtual ~KzDPPlayer() = default;

  void JoinGroup(uint32_t group);
  void LeaveGroup(uint32_t group);
  bool IsInGroup(uint32_t group) const;

  // Offers a received guaranteed message carrying count c: true when it was stored, false for
  // a duplicate or one 128 or more counts away from the next expected count.
  bool HandleIncomingMessage(KzDPMessage* message, uint8_t count);
  // The stored message with the next count to hand upward, taken out; null when it has not
  // arrived.
  KzDPMessage* NextMessageToProcess();

  // How many counts the oldest unacknowledged message lies behind the next one (0 when none).
  int VerifyCountDifference() const;
  bool IsVerifyListFull() const { return VerifyCountDifference() >= kzVerifyWindow; }
  // Takes the first copy on the verify list whose count for this player equals `count`; a
  // copy that was never resent gives a latency sample. Null when none matches.
  KzDPMessage* RemoveFromVerifyList(uint8_t count, int64_t now);
  // The mean of the samples, kzDefaultLatency without any; also kept in averageLatency.
  int32_t AverageLatency();
  void AddLatencySample(int64_t milliseconds);

  std::string shortName;
  std::string longName;
  uint32_t id;
  uint32_t flags;
  int32_t playerNumber = -1;
  bool active = true;

  uint8_t sendCount = 255;
  KzDPMsgList verifyList;
  // Guaranteed messages waiting for the verify list to drop below the window, in order.
  KzDPMsgList held;
  int64_t lastAcknowledged = 0;

  std::array<KzDPMessage*, 256> window{};
  uint8_t nextIncoming = 0;
  uint8_t nextToProcess = 0;
  int32_t stored = 0;

  std::array<int32_t, 5> latency{};
  int32_t ringPosition = 0;
  int32_t lastLatency = 0;
  int32_t averageLatency = kzDefaultLatency;
  int32_t latencyReport = 0;
  uint32_t totalMemory = 0;

  std::vector<uint32_t> groups;
};
