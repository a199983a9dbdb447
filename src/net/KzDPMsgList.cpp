/*
 * Queues message pointers at the back and drops them from the front or by address, without freeing
 * a message.
 */
#include "net/KzDPMsgList.h"

#include <algorithm>

int KzDPMsgList::Add(KzDPMessage* message) {
  if (message == nullptr) {
    return 0;
  }
  links_.push_back(message);
  return 1;
}

void KzDPMsgList::TossHead() {
  if (!links_.empty()) {
    links_.pop_front();
  }
}

// If a message was added twice, only its first entry goes.
bool KzDPMsgList::Remove(KzDPMessage* message) {
  auto found = std::find(links_.begin(), links_.end(), message);
  if (found == links_.end()) {
    return false;
  }
  links_.erase(found);
  return true;
}
