// The bounded hold of peers' deploy and remove messages that came before the start.

#include "campaign/HeldDeployMessages.h"

#include <cstdio>
#include <utility>

#include "campaign/Logistics.h"
#include "campaign/MultiplayerDeployment.h"

// Both hold overloads end here, so they share one limit: the 64th message is kept and the 65th is
// refused. The type serves only the log line.
bool HeldDeployMessages::keep(Held&& held, int32_t type) {
  if (held_.size() >= capacity) {
    ++overflowed;
    std::fprintf(stderr,
                 "Logistics: message %d from player %u dropped: too many before the start\n",
                 static_cast<int>(type), static_cast<unsigned>(held.sender));
    return false;
  }
  held_.push_back(std::move(held));
  return true;
}

bool HeldDeployMessages::hold(uint32_t sender, const DeployForceMessage& message) {
  return keep(Held{sender, message}, gmDeployForce);
}

bool HeldDeployMessages::hold(uint32_t sender, const RemoveForceMessage& message) {
  return keep(Held{sender, message}, gmRemoveForce);
}

void HeldDeployMessages::replay(Logistics& log, const std::function<bool(uint32_t)>& present) {
  // Taken out first: nothing a handler does can reach the entries being walked.
  std::vector<Held> messages = std::move(held_);
  // A moved-from vector has no guaranteed contents, so it is cleared explicitly. Messages held
  // while the loop runs wait for the next replay.
  held_.clear();
  for (const Held& held : messages) {
    const auto* deploy = std::get_if<DeployForceMessage>(&held.message);
    // An empty `present` function skips this test, and every message is then delivered. The test
    // is made just before each delivery, so a player who leaves during the replay is noticed too.
    if (present && !present(held.sender)) {
      ++senderLeft;
      std::fprintf(stderr, "Logistics: message %d from player %u dropped: the player left\n",
                   static_cast<int>(deploy != nullptr ? gmDeployForce : gmRemoveForce),
                   static_cast<unsigned>(held.sender));
      continue;
    }
    if (deploy != nullptr)
      log.HandleDeployForceMessage(held.sender, *deploy);
    else
      log.HandleRemoveForceMessage(held.sender, std::get<RemoveForceMessage>(held.message));
  }
}

// The overflow and departure counters are left alone, so they keep adding up across sessions.
size_t HeldDeployMessages::clear() {
  const size_t count = held_.size();
  held_.clear();
  return count;
}
