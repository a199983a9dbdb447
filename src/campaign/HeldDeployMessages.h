#pragma once
// Peers' deploy and remove messages that reach this machine before its multiplayer logistics is
// made. The session layer keeps one sender's messages in order, not one sender's against
// another's: a teammate's first deployment can overtake the host's start. Such messages wait
// here, a bounded number in arrival order, and go to logistics once the start has made its
// state, through the same checks as any other.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "net/GameMessages.h"

class Logistics;

class HeldDeployMessages {
public:
  // More than a whole session's quick starts and a few changes of mind: a peer cannot send
  // more than this before the start reaches us unless something is wrong.
  static constexpr size_t capacity = 64;

  // Keeps the message; false when the hold is full (the message is dropped, logged and
  // counted).
  bool hold(uint32_t sender, const DeployForceMessage& message);
  bool hold(uint32_t sender, const RemoveForceMessage& message);

  // Hands every held message to `log` in arrival order and empties the hold. A message whose
  // sender `present` no longer finds in the session is dropped, logged and counted.
  void replay(Logistics& log, const std::function<bool(uint32_t)>& present);

  // Forgets what is held (the session or its round ended); returns how many there were.
  size_t clear();

  size_t size() const { return held_.size(); }
  // Messages refused because the hold was full, and held ones whose sender left first.
  uint64_t overflowed = 0;
  uint64_t senderLeft = 0;

private:
  struct Held {
    uint32_t sender = 0;
    std::variant<DeployForceMessage, RemoveForceMessage> message;
  };
  bool keep(Held&& held, int32_t type);
  std::vector<Held> held_;
};
